// The content model on a large tree: loading the themes of a language pair
// (with the item count of every theme), a search through every item and
// theme name, and the cost of unscrambling a data file against a plain read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/File.h"
#include "base/Random.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "lib/ContentWriters.h"
#include "lib/FolderServices.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"

namespace {

// Six languages give 6 * (1 + 500 * 3) = 9006 files: a language list each, then a description, a
// word file and a sentence file for each theme. The stamp records only that a tree was finished,
// so after a change to these numbers the kept tree must be deleted by hand to be written anew.
constexpr int kLanguages = 6;
constexpr std::uint32_t kThemes = 500;
constexpr std::uint32_t kItems = 100;

// The content layer's services over the kept tree, native English, learned German.
class BenchServices : public datatree::FolderServices {
public:
    // Both ids are set here, so they stand before Model() loads anything that depends on the pair.
    explicit BenchServices(std::string dir) : FolderServices(std::move(dir)) {
        GetCfg()->SetTextSetId(1);
        GetCfg()->SetLearnedLngId(2);
    }
};

// The tree is written once and kept between runs: writing its nine thousand
// files, each safely on disk, takes far longer than the measurements.
BenchServices& Services() {
    static BenchServices* services = [] {
        const std::string dir = (std::filesystem::temp_directory_path() / "lexorin-bench-tree").string();
        auto* s = new BenchServices(dir);
        const std::string stamp = dir + "/complete";
        // The stamp vouches for the whole tree. A run cut short leaves none, and the next run
        // writes everything again.
        if (lexorin::os::FileExists(stamp)) return s;
        std::vector<std::uint32_t> ids;
        for (std::uint32_t t = 1; t <= kThemes; ++t) ids.push_back(t);
        bool ok = true;
        for (std::int32_t lng = 1; lng <= kLanguages; ++lng) {
            datatree::LngDscRecord record;
            record.id = lng;
            record.themes = ids;
            // Once a write fails, ok stays false and short-circuits the later writes; the loops
            // only run out.
            ok = ok && datatree::WriteLngDsc(treepaths::LngDscPath(lng), record);
            for (std::uint32_t t = 1; t <= kThemes; ++t) {
                // Theme 7 in language 2 gets the suffix " 7.2", so its third word reads "word3
                // 7.2" and no two themes or languages share a text.
                std::string suffix = " ";
                suffix += std::to_string(t);
                suffix += '.';
                suffix += std::to_string(lng);
                ok = ok && datatree::WriteThemeDsc(treepaths::ThemeDscPath(t, lng),
                                                   {t, lng, kItems, kItems, 0x7, 0, "Theme" + suffix});
                std::vector<datatree::ItemRecord> words, sentences;
                for (std::uint32_t i = 1; i <= kItems; ++i) {
                    words.push_back({i, "word" + std::to_string(i) + suffix});
                    sentences.push_back(
                        {i, "This is the sentence number " + std::to_string(i) + suffix + "."});
                }
                ok = ok && datatree::WriteItemFile(treepaths::ItemFilePath(t, lng, 0), t, lng, words) &&
                     datatree::WriteItemFile(treepaths::ItemFilePath(t, lng, 1), t, lng, sentences);
            }
        }
        // The stamp must come last, and only after every write succeeded, or a partial tree would
        // be taken for a finished one.
        if (!ok || !datatree::WritePlainFile(stamp, "")) {
            std::fprintf(stderr, "the benchmark tree could not be written under %s\n", dir.c_str());
            std::exit(1);
        }
        return s;
    }();
    return *services;
}

CAppDscMng& Model() {
    // Made on first use and never deleted. Services() runs first because the model reads the tree
    // through it.
    static CAppDscMng* model = [] {
        Services();
        auto* m = new CAppDscMng();
        if (m->Load() != 1 || m->GetThemeDscMng()->LoadThemes() != 1) {
            std::fprintf(stderr, "the benchmark tree does not load\n");
            std::exit(1);
        }
        return m;
    }();
    return *model;
}

// Model() has loaded the themes once before the loop, so each timed pass is a reload into the same
// manager, and writing the tree is not timed.
void BM_LoadThemes(benchmark::State& state) {
    CThemeDscMng& themes = *Model().GetThemeDscMng();
    for (auto _ : state) benchmark::DoNotOptimize(themes.LoadThemes());
    themes.SetThemeType(3);
    state.counters["themes"] = themes.GetCount();
}
BENCHMARK(BM_LoadThemes)->Unit(benchmark::kMillisecond);

// Argument 1 searches for the absent text, argument 0 for one with hits. The space after the 7
// matters: it matches "sentence number 7 3.2." but not "sentence number 70 3.2.".
void BM_FindEverywhere(benchmark::State& state) {
    CEduItemsDscMng& items = *Model().GetEduItemsDscMng();
    // A text found nowhere, so the search reads every list and name.
    for (auto _ : state)
        benchmark::DoNotOptimize(items.Find(state.range(0) ? "nowhere" : "sentence number 7 ", false, true));
    state.counters["hits"] = items.GetFindCount();
}
BENCHMARK(BM_FindEverywhere)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Kept between runs like the tree: a new item count takes effect only once the old big.dat is
// gone.
const std::string& BigFile() {
    static const std::string path = [] {
        Services();
        const std::string p = std::string(Services().GetAppDir()) + "/big.dat";
        if (!lexorin::os::FileExists(p)) {
            std::vector<datatree::ItemRecord> items;
            for (std::uint32_t i = 1; i <= 100000; ++i)
                items.push_back({i, "item text number " + std::to_string(i)});
            datatree::WriteItemFile(p, 1, 1, items);
        }
        return p;
    }();
    return path;
}

// Both variants read the same bytes of the same file, so their difference is the unscrambling. The
// buffer lives outside the loop and is allocated only in the first pass.
void ReadWhole(benchmark::State& state, bool scramble) {
    CFile file;
    datatree::UseDataKey(file);
    std::vector<unsigned char> out;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        if (!file.Open(BigFile().c_str(), CFile::ModeRead, scramble)) state.SkipWithError("cannot open");
        out.resize(file.Remaining());
        file.Read(out.data(), static_cast<std::uint32_t>(out.size()));
        file.Close();
        benchmark::DoNotOptimize(out.data());
        bytes += static_cast<std::int64_t>(out.size());
    }
    state.SetBytesProcessed(bytes);
}

void BM_ReadScrambled(benchmark::State& state) {
    ReadWhole(state, true);
}
void BM_ReadPlain(benchmark::State& state) {
    ReadWhole(state, false);
}
BENCHMARK(BM_ReadScrambled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlain)->Unit(benchmark::kMillisecond);

}  // namespace
