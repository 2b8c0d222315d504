// One font descriptor, as the language descriptors and the UI font file keep it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/File.h"
#include "content/FontDsc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFile file;
    if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
    CFontDsc font;
    while (font.Read(file)) (void)std::strlen(font.GetFaceName());
    return 0;
}
