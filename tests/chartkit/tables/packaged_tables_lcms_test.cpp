// Every table of the packaged files that hold several (argyll-ref and
// colord-data) reads to the values Little CMS reads from the same table.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <map>
#include <memory>

#include "chartkit/tables/chart_tables.h"

namespace chartkit {
namespace {

const char* const kMultiTableFiles[] = {
    "/usr/share/color/argyll/ref/FograStrip2.ti1",    "/usr/share/color/argyll/ref/FograStrip3.ti1",
    "/usr/share/color/argyll/ref/RefMediumGamut.gam", "/usr/share/colord/ti1/display-long.ti1",
    "/usr/share/colord/ti1/display-normal.ti1",       "/usr/share/colord/ti1/display-short.ti1",
    "/usr/share/colord/ti1/printer-long.ti1",         "/usr/share/colord/ti1/printer-normal.ti1",
    "/usr/share/colord/ti1/printer-short.ti1"};

// Our value of a field of patch `sample`, for the fields whose value the library keeps.
bool OurValue(CSwatchlogBase& chart, int sample, const std::string& field, double& value) {
    int result = -1;
    const CColorPatch patch = chart.GetPatch(sample, result);
    const tagCMYK cmyk = patch.GetCMYK();
    const tagXYZ xyz = patch.GetXYZ();
    const tagLAB lab = patch.GetLAB();
    const tagRGB rgb = patch.GetRGB();
    const std::map<std::string, double> values{
        {"CMYK_C", cmyk.c}, {"CMYK_M", cmyk.m}, {"CMYK_Y", cmyk.y}, {"CMYK_K", cmyk.k},
        {"XYZ_X", xyz.x},   {"XYZ_Y", xyz.y},   {"XYZ_Z", xyz.z},   {"LAB_L", lab.l},
        {"LAB_A", lab.a},   {"LAB_B", lab.b},   {"RGB_R", rgb.r},   {"RGB_G", rgb.g},
        {"RGB_B", rgb.b}};
    const auto found = values.find(field);
    if (found == values.end()) {
        return false;
    }
    value = found->second;
    return true;
}

TEST(PackagedTables, EveryTableReadsLikeLittleCmsReadsIt) {
    int tablesCompared = 0;
    for (const char* file : kMultiTableFiles) {
        SCOPED_TRACE(file);
        std::vector<TableExtent> tables;
        try {
            tables = ListTables(file);
        } catch (const ChartError&) {
            continue; // package not installed
        }
        EXPECT_GE(tables.size(), 2u);
        std::unique_ptr<void, decltype(&cmsIT8Free)> lcms(cmsIT8LoadFromFile(nullptr, file),
                                                          cmsIT8Free);
        for (const auto& extent : tables) {
            SCOPED_TRACE("table " + std::to_string(extent.number));
            if (lcms == nullptr) {
                // Little CMS refuses FograStrip3.ti1 whole: its first table
                // declares 9 fields and names 8. We read that table by its
                // data format, as the program that wrote it does, and warn.
                const LoadedTable table = LoadTable(file, extent.number);
                EXPECT_EQ(table.Warnings().empty(), extent.number != 1);
                continue;
            }
            ASSERT_GE(cmsIT8SetTable(lcms.get(), static_cast<cmsUInt32Number>(extent.number - 1)),
                      0);
            const LoadedTable table = LoadTable(file, extent.number);
            CSwatchlogBase& chart = table.Chart();
            const int sets = static_cast<int>(cmsIT8GetPropertyDbl(lcms.get(), "NUMBER_OF_SETS"));
            ASSERT_EQ(chart.GetPatchCount(), sets);
            char** names = nullptr;
            const int fields = cmsIT8EnumDataFormat(lcms.get(), &names);
            for (int row = 0; row < sets; ++row) {
                for (int col = 0; col < fields; ++col) {
                    double ours = 0.0;
                    if (!OurValue(chart, row + 1, names[col], ours)) {
                        continue;
                    }
                    double theirs = cmsIT8GetDataRowColDbl(lcms.get(), row, col);
                    if (std::string(names[col]).rfind("RGB_", 0) == 0) {
                        theirs = std::trunc(theirs); // RGB is kept as whole numbers
                    }
                    EXPECT_NEAR(ours, theirs, 1e-9 * std::max(1.0, std::fabs(theirs)))
                        << names[col] << " of row " << row;
                }
            }
            ++tablesCompared;
        }
    }
    EXPECT_GE(tablesCompared, 20) << "install Debian's argyll-ref and colord-data packages";
}

} // namespace
} // namespace chartkit
