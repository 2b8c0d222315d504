// The grammar description of theme 1000 for native language 1 and learned 2.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/File.h"
#include "content/ThemeDsc.h"

// Feeds the raw bytes to the grammar reader and traps when the returned text, measured up to its
// first zero, is longer than the length reported with it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFile file;
    if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
    std::uint32_t length = 0;
    std::unique_ptr<char[]> text = CThemeDsc::ReadGrammar(file, 1000, 1, 2, &length);
    if (text && std::strlen(text.get()) > length) __builtin_trap();
    return 0;
}
