// The UI texts (Data/AppText.dat) as read at start-up: the text set, then the
// texts looked up by id. A list that reads has a text, ending with its zero,
// for every id below its count and none from there on; one that does not
// read leaves no text and text set 0.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/AppTextList.h"
#include "base/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    CFile file;
    if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
    CAppTextList texts;
    if (!texts.Read(file)) {
        if (texts.GetCount() != 0 || texts.GetTextSetId() != 0 || texts.GetText(0)) __builtin_trap();
        return 0;
    }
    const std::uint32_t count = texts.GetCount();
    std::size_t total = 0;
    for (std::uint32_t id = 0; id < count; ++id) {
        const char* text = texts.GetText(id);
        if (!text) __builtin_trap();
        total += std::strlen(text) + 1;
    }
    // The texts lie in the file, each with its length before it.
    if (total + 4 * std::size_t{count} > size) __builtin_trap();
    if (texts.GetText(count) || texts.GetText(0xFFFFFFFFu)) __builtin_trap();
    return 0;
}
