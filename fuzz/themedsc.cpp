// A theme descriptor (ThemeDsc.dat) of theme 1, read as the native and then
// as the learned language's file.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/File.h"
#include "content/ThemeDsc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CThemeDsc dsc;
    for (int part = 0; part < 2; ++part) {
        CFile file;
        if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
        if (!dsc.ReadPart(file, part, 1)) return 0;
        (void)std::strlen(dsc.GetName(part));
    }
    return 0;
}
