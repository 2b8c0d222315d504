/*
 * Writes the UI font file through a CFile in one pass and drops it with Abort as soon as one value
 * cannot be written.
 */
#include "lib/AppFonts.h"

#include "base/File.h"
#include "base/Text.h"
#include "lib/Content.h"
#include "lib/Writers.h"

namespace datatree {

namespace {

bool WriteFont(CFile& file, const FontSource& font) {
    CText face(font.face.c_str());
    return face.Write(file) && file.WriteU8(font.charset) && file.WriteI32(font.size);
}

}  // namespace

bool WriteAppFonts(const std::string& path, std::uint32_t textSetId, const FontSource& first,
                   const FontSource& second) {
    CFile file;
    UseDataKey(file);
    if (!file.Open(path.c_str(), CFile::ModeWrite, true)) return false;
    if (!(file.WriteU32(textSetId) && WriteFont(file, first) && WriteFont(file, second))) {
        file.Abort();
        return false;
    }
    // Close can still fail after all the writes went well, so its result decides.
    return file.Close() == 1;
}

}  // namespace datatree
