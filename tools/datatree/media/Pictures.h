// Pictures of the tree: an emoji on a light card, saved as a 24-bit bitmap.
#pragma once

#include <string>

namespace datatree {

struct PictureJob;

// Needs a QGuiApplication. False with a message when the emoji font has no
// picture for an emoji of the job (its place named) or the file cannot be
// written.
bool RenderPicture(const PictureJob& job, const std::string& path, std::string& error);

}  // namespace datatree
