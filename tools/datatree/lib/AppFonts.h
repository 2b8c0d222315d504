// Data/AppFonts.dat: the text set id, then the two UI fonts, each as face
// name (text form), one byte of character set and a signed 32-bit size in
// points.
#pragma once

#include <cstdint>
#include <string>

namespace datatree {

struct FontSource;

bool WriteAppFonts(const std::string& path, std::uint32_t textSetId, const FontSource& first,
                   const FontSource& second);

}  // namespace datatree
