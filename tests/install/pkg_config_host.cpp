// A host built with `pkg-config --cflags --libs redavudeva` alone: prints the
// header's version, then reads the chart it is given and prints the result
// code and the number of patches.
#include <cstdio>
#include <memory>
#include <string>

#include <redavudeva/redavudeva.h>

int main(int argc, char** argv) {
    std::printf("%s\n", REDAVUDEVA_VERSION_STRING);
    std::unique_ptr<CSwatchlogBase> chart(
        CSwatchlogFactory::GetReaderWriter(CSwatchlogFactory::READERWRITER_IT8));
    const std::string path = argc > 1 ? argv[1] : "";
    const int code = chart->ReadChartFile(std::wstring(path.begin(), path.end()));
    std::printf("code %d, %d patches\n", code, chart->GetPatchCount());
    return code == 0 ? 0 : 1;
}
