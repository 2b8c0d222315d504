// The configuration block (Data/AppCfg.dat) as read at start-up, with the
// fields the program takes from it. Whatever its bytes, the last user's name
// stays within its field, and a name stored goes back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/AppCfg.h"
#include "base/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    CFile file;
    if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
    CAppCfg cfg;
    const int rc = cfg.Read(file);
    if ((rc == 1) != (size >= static_cast<std::size_t>(CAppCfg::kSize))) __builtin_trap();
    if (rc != 1) {
        // A block cut short leaves the defaults.
        if (cfg.GetTextSetId() != -1 || cfg.GetLearnedLngId() != -1 || cfg.GetThemeType() != 3)
            __builtin_trap();
        return 0;
    }
    if (std::memcmp(cfg.GetBlock(), data, CAppCfg::kSize) != 0) __builtin_trap();
    (void)cfg.GetTextSetId();
    (void)cfg.GetLearnedLngId();
    (void)cfg.GetThemeType();
    (void)cfg.GetSortFlag();

    char name[CAppCfg::kLastUserField];
    if (!cfg.GetLastUserName(name, sizeof name) || std::strlen(name) > CAppCfg::kLastUserMax)
        __builtin_trap();
    char shortName[5];
    if (!cfg.GetLastUserName(shortName, sizeof shortName) || std::strncmp(shortName, name, 4) != 0)
        __builtin_trap();
    cfg.SetLastUserName(name);
    char again[CAppCfg::kLastUserField];
    cfg.GetLastUserName(again, sizeof again);
    if (std::strcmp(again, name) != 0 ||
        cfg.GetBlock()[CAppCfg::kLastUserOffset + CAppCfg::kLastUserMax] != 0)
        __builtin_trap();
    return 0;
}
