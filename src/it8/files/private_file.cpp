#include "it8/files/private_file.h"

namespace it8::files {

std::error_code MakePrivateCopy(const std::string& bytes, PrivateFile& file) {
    if (std::error_code error = file.Create()) {
        return error;
    }
    if (std::error_code error = file.Write(BytesContent(bytes))) {
        return error;
    }
    return file.Seal();
}

} // namespace it8::files
