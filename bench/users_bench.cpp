// Saving and loading a full house of users with long result lists, and the
// ranking over them that the test settings and user results dialogs build.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Random.h"
#include "content/UserDsc.h"
#include "lib/FolderServices.h"

namespace {

constexpr std::uint32_t kUsers = 100, kResults = 500;

// A fresh temporary folder of its own, removed afterwards.
std::string NewBenchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lexorin-bench-XXXXXX").string();
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}

class BenchServices : public datatree::FolderServices {
public:
    BenchServices() : FolderServices(NewBenchDir(), 7) { GetCfg()->SetTextSetId(1); }
    ~BenchServices() override {
        std::error_code ec;
        if (*GetAppDir()) std::filesystem::remove_all(GetAppDir(), ec);
    }
};

// Each user has a result for themes 1..500 in words-choose; mistakes and
// seconds vary so the ranking has both ties and distinct places.
void Fill(CUserDscMng& users, CRandom& random) {
    users.Clear();
    for (std::uint32_t u = 0; u < kUsers; ++u) {
        CUserDsc* user = users.GetUser(users.Add());
        user->SetName(("User " + std::to_string(u)).c_str());
        for (std::uint32_t t = 1; t <= kResults; ++t) {
            CUserResDsc r;
            r.langId = 2;
            r.themeId = t;
            r.flags = (0x80000000u >> random.Below(3)) | 0x41;
            r.mistakes = static_cast<std::uint32_t>(random.Below(5));
            r.seconds = 30 + static_cast<std::uint32_t>(random.Below(10));
            user->GetResults().Store(r);
        }
    }
}

void BM_SaveUsers(benchmark::State& state) {
    BenchServices services;
    CUserDscMng users;
    Fill(users, services.GetRandom());
    for (auto _ : state) {
        if (!users.Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kUsers);
}
BENCHMARK(BM_SaveUsers)->Unit(benchmark::kMillisecond);

void BM_LoadUsers(benchmark::State& state) {
    BenchServices services;
    CUserDscMng users;
    Fill(users, services.GetRandom());
    if (!users.Save()) state.SkipWithError("save failed");
    for (auto _ : state) {
        users.Load();
        if (users.GetCount() != kUsers) state.SkipWithError("load lost users");
    }
    state.SetItemsProcessed(state.iterations() * kUsers);
}
BENCHMARK(BM_LoadUsers)->Unit(benchmark::kMillisecond);

// One ranking as the test settings dialog uses it: build, the first three
// places and the current user's. The key's theme is the last one stored, so
// every user's list is searched to its end.
void BM_Ranking(benchmark::State& state) {
    BenchServices services;
    CUserDscMng users;
    Fill(users, services.GetRandom());
    CUserResList& ranking = users.GetResList();
    for (auto _ : state) {
        ranking.Build(2, kResults, 0x41);
        for (std::uint32_t p = 1; p <= 3; ++p) {
            CUserResEntry e;
            e.position = p;
            benchmark::DoNotOptimize(ranking.GetByPosition(e));
        }
        CUserResEntry me;
        me.user = static_cast<std::int32_t>(kUsers - 1);
        benchmark::DoNotOptimize(ranking.GetByUser(me));
    }
}
BENCHMARK(BM_Ranking)->Unit(benchmark::kMicrosecond);

// The user results dialog: one ranking per theme, for every theme.
void BM_RankingEveryTheme(benchmark::State& state) {
    BenchServices services;
    CUserDscMng users;
    Fill(users, services.GetRandom());
    CUserResList& ranking = users.GetResList();
    for (auto _ : state) {
        for (std::uint32_t t = 1; t <= kResults; ++t) {
            ranking.Build(2, t, 0x41);
            CUserResEntry me;
            me.user = 0;
            benchmark::DoNotOptimize(ranking.GetByUser(me));
        }
    }
}
BENCHMARK(BM_RankingEveryTheme)->Unit(benchmark::kMillisecond);

}  // namespace
