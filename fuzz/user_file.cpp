// A user file as read at start-up, from its plain bytes. A file that reads is
// also ranked, so the results it brings go through the better-result order.
#include <cstddef>
#include <cstdint>

#include "base/File.h"
#include "content/UserDsc.h"

namespace {
// The native language the seeds were written for.
constexpr std::uint32_t kTextSet = 1;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    CFile file;
    if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
    CUserDscMng users;
    std::int32_t a = users.Add(), b = users.Add();
    if (a < 0 || b < 0) return 0;
    if (!users.GetUser(a)->Read(file, kTextSet)) {
        // A rejected file leaves nothing of itself behind.
        if (users.GetUser(a)->GetResults().GetCount() != 0 || users.GetUser(a)->GetName()[0] != '\0')
            __builtin_trap();
        return 0;
    }
    file.Close();
    const CUserResDscList& results = users.GetUser(a)->GetResults();
    CUserResDscList& other = users.GetUser(b)->GetResults();
    for (std::uint32_t i = 0; i < results.GetCount(); ++i) {
        const CUserResDsc& r = *results.GetAt(i);
        if (other.IsBetter(r)) other.Store(r);
        if (!users.GetResList().Build(r.langId, r.themeId, r.flags)) continue;
        std::uint32_t count = users.GetResList().GetCount();
        // Every position is held by exactly one entry.
        std::uint32_t seen = 0;
        for (std::uint32_t p = 1; p <= count; ++p) {
            CUserResEntry e;
            e.position = p;
            if (!users.GetResList().GetByPosition(e) || e.user < 0 || e.user > b) __builtin_trap();
            seen |= 1u << e.user;
            SuccessPercent(e.pResult->mistakes, r.seconds);
        }
        if (count != static_cast<std::uint32_t>(__builtin_popcount(seen))) __builtin_trap();
    }
    users.GetUser(a)->GetSettings(results.GetCount() ? results.GetAt(0)->flags : 0);
    return 0;
}
