// The list of user-created themes (UTList.dat) of language 2.
#include <cstddef>
#include <cstdint>

#include "base/File.h"
#include "content/LngDsc.h"

// Feeds arbitrary bytes to the reader of the user-theme list and, when they parse, edits the
// result: each number read gets its successor added, then the first entry is removed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFile file;
    if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
    CLngSuppThemesDsc themes;
    if (themes.ReadUserThemes(file, 2)) {
        const std::uint32_t n = themes.GetCount();
        for (std::uint32_t i = 0; i < n; ++i) themes.AddUserTheme(themes.GetAt(i) + 1);
        if (themes.GetCount() > 0) themes.RemoveUserTheme(themes.GetAt(0));
    }
    return 0;
}
