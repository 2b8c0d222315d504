// Pictures of the tree: an emoji on a light card, saved as a 24-bit bitmap.
#pragma once

#include <string>

namespace datatree {

struct PictureJob;

// Needs a QGuiApplication. False when the file cannot be written.
bool RenderPicture(const PictureJob& job, const std::string& path);

}  // namespace datatree
