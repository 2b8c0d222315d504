// A language descriptor (LngDsc.dat) of language 2, with its fonts and the
// built-in theme ids.
#include <cstddef>
#include <cstdint>

#include "base/File.h"
#include "content/LngDsc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFile file;
    if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
    CLngDsc lng;
    if (lng.Read(file, 2)) {
        const CLngSuppThemesDsc& themes = lng.GetSuppThemes();
        for (std::uint32_t i = 0; i <= themes.GetCount(); ++i) (void)themes.IndexOf(themes.GetAt(i));
    }
    return 0;
}
