/*
 * Finds the code page of a character set by a linear search of a constant table, with one Western
 * entry as the fallback.
 */
#include "base/CodePageTable.h"

namespace {

// The multi-byte ones under the names converters know them by.
constexpr CCodePageDsc kCodePages[] = {
    {238, 1250, "windows-1250"}, {204, 1251, "windows-1251"}, {161, 1253, "windows-1253"},
    {162, 1254, "windows-1254"}, {177, 1255, "windows-1255"}, {178, 1256, "windows-1256"},
    {186, 1257, "windows-1257"}, {222, 874, "windows-874"},   {163, 1258, "windows-1258"},
    {128, 932, "Shift_JIS"},     {129, 949, "windows-949"},   {134, 936, "GBK"},
    {136, 950, "Big5"},
};

constexpr CCodePageDsc kWestern = {0, 1252, "windows-1252"};

}  // namespace

const CCodePageDsc& FindCodePage(std::uint8_t charset) {
    for (const auto& cp : kCodePages) {
        if (cp.charset == charset) return cp;
    }
    // Sets 0 and 1 both end here, so the returned charset can differ from the one asked for.
    return kWestern;
}
