// The builder as the build runs it: the whole installed tree in a temporary
// folder, with every item's picture and pronunciation, and rebuilds that
// make only what changed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "DataTreeFixture.h"
#include "base/File.h"
#include "content/AppDscMng.h"
#include "lib/Build.h"
#include "lib/Content.h"
#include "lib/ContentFiles.h"
#include "lib/MediaPlan.h"
#include "lib/Wave.h"
#include "lib/Writers.h"
#include "platform/WaveAudio.h"
#include "platform/os/FileSystem.h"
#include "support/TempTree.h"

namespace {

using testsupport::ReadRaw;
using testsupport::TempDir;
using testsupport::WriteRaw;

struct BuildRun {
    int status = -1;
    std::string out;
};

BuildRun Build(const std::string& sources, const std::string& tree, const std::string& native = "") {
    std::string cmd = std::string("'") + DATATREE_EXE + "' build " +
                      (native.empty() ? "" : "--native " + native) + " '" + sources + "' '" + tree + "' 2>&1";
    BuildRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    r.status = pclose(p);
    return r;
}

bool Contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// The letters and digits of a UTF-8 text, each character of several bytes
// counted once.
double Letters(const std::string& text) {
    double n = 0;
    for (unsigned char c : text) n += std::isalnum(c) || c >= 0xC0 ? 1 : 0;
    return n;
}

TEST(DataTree, EveryItemHasItsPictureAndSoundAndARebuildMakesNothing) {
    TempDir tree;
    BuildRun first = Build(LEXORIN_DATA_SOURCES, tree.Path());
    ASSERT_EQ(first.status, 0) << first.out;

    datatree::Content c;
    std::string error;
    ASSERT_TRUE(datatree::ReadContent(LEXORIN_DATA_SOURCES, 1, c, error)) << error;
    auto plan = datatree::PlanMedia(c);
    std::size_t words = 0, learned = c.Learned().size(), items = 0;
    for (const auto& t : c.themes) {
        words += t.words.size();
        items += t.words.size() + t.sentences.size();
    }
    // Each word a picture, each item and theme name a pronunciation per
    // learned language: the plan misses none.
    EXPECT_EQ(plan.pictures.size(), 1 + 2 * c.languages.size() + c.themes.size() + words);
    EXPECT_EQ(plan.speech.size(), 2 * learned + learned * (c.themes.size() + items));

    for (const auto& job : plan.pictures) {
        datatree::BitmapInfo bmp;
        ASSERT_TRUE(datatree::ReadBitmapInfo(ReadRaw(tree / job.path), bmp)) << job.path;
        EXPECT_EQ(bmp.width, job.width) << job.path;
        EXPECT_EQ(bmp.height, job.height) << job.path;
        EXPECT_EQ(bmp.bits, 24) << job.path;
    }
    for (const auto& job : plan.speech) {
        SCOPED_TRACE(job.path + " \"" + job.text + "\"");
        datatree::WaveInfo wav;
        ASSERT_TRUE(datatree::ReadWaveInfo(ReadRaw(tree / job.path), wav));
        EXPECT_EQ(wav.format, datatree::kWaveMuLaw);
        EXPECT_EQ(wav.rate, 22050);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 8);
        // Even "un" lasts a fifth of a second, and the longest sentence less
        // than six; a text takes the time its letters need, no less (cut
        // off) and not much more (a word spelt out, a long silence).
        const double seconds = wav.frames / 22050.0;
        const double letters = Letters(job.text);
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 6.0);
        EXPECT_GT(seconds, 0.035 * letters);
        EXPECT_LT(seconds, 0.3 + 0.15 * letters);
        // Every voice at one level, loud enough, and nothing clipped.
        EXPECT_GT(wav.peak, 20000);
        EXPECT_LT(wav.peak, 30000);
        EXPECT_GT(wav.rms, 1000.0);
    }
    for (int n = 0; n < 9; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Data/Sound/%04d.wav", n);
        datatree::WaveInfo wav;
        EXPECT_TRUE(datatree::ReadWaveInfo(ReadRaw(tree / name), wav)) << name;
    }
    for (const char* scrambled : {"Data/AppText.dat", "Data/AppCfg.dat", "Data/AppFonts.dat"}) {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(datatree::ReadUnscrambled(tree / scrambled, bytes)) << scrambled;
    }

    BuildRun again = Build(LEXORIN_DATA_SOURCES, tree.Path());
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_TRUE(Contains(again.out, "(0 written, 0 removed)")) << again.out;
    EXPECT_TRUE(Contains(again.out, "pictures " + std::to_string(plan.pictures.size()) + " (0 made)"))
        << again.out;
    EXPECT_TRUE(Contains(again.out, "sounds " + std::to_string(plan.speech.size()) + " (0 made)"))
        << again.out;
}

// The tree of each native language as the program reads it: its UI texts,
// every learned language paired with the native one, every theme loaded in
// both languages with all its items and its grammar note, and every item's
// picture and pronunciation where the program looks, in a form its sound
// device plays.
class NativeTree : public ::testing::TestWithParam<const char*> {};

TEST_P(NativeTree, TheContentModelLoadsEveryThemeWithItsMedia) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    lexorin::CWaveAudioDevice audio;
    lexorin::MCIDEVICEID device = 0;
    ASSERT_EQ(audio.Open(&device), 0u) << lexorin::WaveAudioErrorText(lexorin::MCIERR_WAVE_OUTPUTSUNSUITABLE);

    const char* native = GetParam();
    testsupport::TestServices services;
    BuildRun run = Build(LEXORIN_DATA_SOURCES, services.Dir().Path(), native);
    ASSERT_EQ(run.status, 0) << run.out;
    datatree::Sources sources;
    std::string error;
    ASSERT_TRUE(datatree::ReadSources(LEXORIN_DATA_SOURCES, native, sources, error)) << error;
    const datatree::Content& c = sources.content;
    const std::int32_t nativeId = c.Native().id;

    // The start-up's check: the UI texts and the configuration name the
    // native language.
    CAppTextList& texts = *services.GetTextList();
    ASSERT_EQ(texts.Load(services.GetAppFile()), 1);
    EXPECT_EQ(texts.GetTextSetId(), static_cast<std::uint32_t>(nativeId));
    EXPECT_EQ(std::string(texts.GetText(122)), sources.texts.at(nativeId).encoded.at(122));
    ASSERT_EQ(services.GetCfg()->Load(services.GetAppFile()), 1);
    EXPECT_EQ(services.GetCfg()->GetTextSetId(), nativeId);

    CAppDscMng model;
    CLngDscMng& lngs = *model.GetLngDscMng();
    CThemeDscMng& themes = *model.GetThemeDscMng();
    CEduItemsDscMng& items = *model.GetEduItemsDscMng();
    ASSERT_EQ(lngs.Load(), 1);
    EXPECT_EQ(lngs.GetNative().GetId(), nativeId);
    ASSERT_EQ(lngs.GetCount(), 3u);
    for (std::uint32_t l = 0; l < lngs.GetCount(); ++l) {
        lngs.SetCurrent(static_cast<std::int32_t>(l));
        const std::int32_t learnedId = lngs.GetAt(l)->GetId();
        ASSERT_NE(learnedId, nativeId);
        const datatree::Language& learned =
            c.languages[static_cast<std::size_t>(c.IndexOfLanguage(learnedId))];
        SCOPED_TRACE(learned.code);
        EXPECT_STREQ(
            lngs.GetAt(l)->GetName(),
            sources.texts.at(nativeId).encoded.at(136 + static_cast<std::uint32_t>(learnedId)).c_str());
        CText sound;
        ASSERT_EQ(lngs.GetAt(l)->GetSoundPath(1, sound), 1);
        EXPECT_TRUE(lexorin::os::FileExists(sound.GetText())) << sound.GetText();
        ASSERT_EQ(themes.LoadThemes(), 1);
        themes.SetThemeType(CThemeDscMng::kTypeAll);
        ASSERT_EQ(themes.GetCount(), c.themes.size());
        for (std::uint32_t t = 0; t < themes.GetCount(); ++t) {
            const CThemeDsc& dsc = *themes.GetAt(t);
            const datatree::Theme& src = c.themes[t];
            SCOPED_TRACE(src.file);
            ASSERT_EQ(dsc.GetId(), src.id);
            EXPECT_EQ(dsc.GetFlags(), src.flags);
            auto k = static_cast<std::size_t>(c.IndexOfLanguage(learnedId));
            EXPECT_EQ(dsc.GetName(1), datatree::Encoded(src.names[k], learned));
            for (int kind = 0; kind < 2; ++kind) {
                const auto& list = kind == 0 ? src.words : src.sentences;
                if (list.empty()) continue;
                ASSERT_EQ(items.LoadTheme(t, kind == 0 ? 1u : 2u), 1);
                ASSERT_EQ(items.GetLearned().GetItems().GetViewCount(), list.size());
                for (std::uint32_t i = 0; i < list.size(); ++i) {
                    CText path;
                    if (kind == 0) {
                        ASSERT_EQ(items.GetNative().GetPicturePath(i, path), 1);
                        EXPECT_TRUE(lexorin::os::FileExists(path.GetText())) << path.GetText();
                    }
                    ASSERT_EQ(items.GetLearned().GetSoundPath(i, path, false), 1);
                    // The program's own sound device reads it.
                    lexorin::MCIDEVICEID wave = 0;
                    EXPECT_EQ(audio.OpenElement(path.GetText(), &wave), 0u) << path.GetText();
                    audio.Close(wave);
                }
            }
            auto grammar = dsc.LoadGrammar();
            EXPECT_EQ(grammar != nullptr, (src.flags & datatree::kThemeGrammar) != 0);
            if (grammar) {
                EXPECT_EQ(std::string(grammar.get()),
                          datatree::Encoded(src.grammar.at(learnedId), c.Native()));
            }
        }
    }
    // No pronunciation of the native language itself.
    EXPECT_FALSE(lexorin::os::FileExists(
        services.Dir() / ("Themes/0001/Languages/000" + std::to_string(nativeId) + "/Sound/Words/0001.wav")));
}

INSTANTIATE_TEST_SUITE_P(EachNativeLanguage, NativeTree, ::testing::Values("en", "de", "fr", "es"),
                         [](const auto& p) { return std::string(p.param); });

TEST(DataTree, AChangedSourceRemakesOnlyItsMediaAndRemovesWhatIsGone) {
    TempDir src, tree;
    datatreetest::WriteFixture(src);
    BuildRun first = Build(src.Path(), tree.Path());
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_TRUE(Contains(first.out, "content files 13 (13 written, 0 removed)")) << first.out;
    EXPECT_TRUE(Contains(first.out, "pictures 9 (9 made), sounds 9 (9 made)")) << first.out;
    std::string cheese = ReadRaw(tree / "Themes/0001/Languages/0002/Sound/Words/0001.wav");

    std::string food = datatreetest::kFood;
    food.replace(food.find("der Käse"), 8, "der Bergkäse");
    food.erase(food.find("2 | 🍞"), food.find("[sentences]") - food.find("2 | 🍞"));
    WriteRaw(src / "themes/0001-food.txt", food);
    BuildRun second = Build(src.Path(), tree.Path());
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_TRUE(Contains(second.out, "pictures 8 (0 made), sounds 8 (1 made), 2 removed")) << second.out;
    // The word files and descriptors (their word count) of the food theme
    // in both languages; nothing of the greetings.
    EXPECT_TRUE(Contains(second.out, "content files 13 (4 written, 0 removed)")) << second.out;
    EXPECT_NE(ReadRaw(tree / "Themes/0001/Languages/0002/Sound/Words/0001.wav"), cheese);
    EXPECT_FALSE(lexorin::os::FileExists(tree / "Themes/0001/Pictures/Words/0002.bmp"));
    EXPECT_FALSE(lexorin::os::FileExists(tree / "Themes/0001/Languages/0002/Sound/Words/0002.wav"));

    // A file lost from the tree is made again even though its inputs are not new.
    std::remove((tree / "Themes/0001/Pictures/Words/0001.bmp").c_str());
    std::remove((tree / "Themes/0001/Languages/0001/WordsDsc.dat").c_str());
    BuildRun third = Build(src.Path(), tree.Path());
    EXPECT_TRUE(Contains(third.out, "content files 13 (1 written, 0 removed)")) << third.out;
    EXPECT_TRUE(Contains(third.out, "pictures 8 (1 made), sounds 8 (0 made)")) << third.out;

    // A theme taken out takes its files with it; the languages list one
    // theme less.
    std::remove((src / "themes/1000-greetings.txt").c_str());
    std::remove((src / "grammar/en/1000-de.txt").c_str());
    std::remove((src / "grammar/de/1000-en.txt").c_str());
    BuildRun fourth = Build(src.Path(), tree.Path());
    ASSERT_EQ(fourth.status, 0) << fourth.out;
    EXPECT_TRUE(Contains(fourth.out, "content files 8 (2 written, 5 removed)")) << fourth.out;
    EXPECT_TRUE(Contains(fourth.out, "pictures 7 (0 made), sounds 5 (0 made), 4 removed")) << fourth.out;
    EXPECT_FALSE(lexorin::os::FileExists(tree / "Themes/1000/Languages/0002/ThemeDsc.dat"));
    EXPECT_FALSE(lexorin::os::FileExists(tree / "Themes/1000/Languages/0001/Grammar0002Dsc.dat"));
    EXPECT_TRUE(lexorin::os::FileExists(tree / "Themes/0001/Languages/0002/ThemeDsc.dat"));
}

// Every entry of a tree by its path: a file's bytes, a folder's mark.
std::map<std::string, std::string> TreeOf(const std::string& root) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        out[rel] = e.is_directory() ? std::string("<folder>") : ReadRaw(e.path().string());
    }
    return out;
}

// One build folder, another native language: the tree is the one a fresh
// build for that language makes, file for file and byte for byte, and no
// folder of the other is left behind; and so on the way back.
TEST(DataTree, ASwitchedNativeLanguageGivesTheTreeOfAFreshBuild) {
    TempDir src, tree;
    datatreetest::WriteFixture(src);
    ASSERT_EQ(Build(src.Path(), tree.Path(), "en").status, 0);
    for (const char* native : {"de", "en"}) {
        SCOPED_TRACE(native);
        TempDir fresh;
        BuildRun switched = Build(src.Path(), tree.Path(), native);
        ASSERT_EQ(switched.status, 0) << switched.out;
        EXPECT_TRUE(Contains(switched.out, "datatree: " + std::string(native) + ",")) << switched.out;
        ASSERT_EQ(Build(src.Path(), fresh.Path(), native).status, 0);
        const auto a = TreeOf(tree.Path()), b = TreeOf(fresh.Path());
        EXPECT_EQ(a.size(), b.size());
        for (const auto& [path, bytes] : b) {
            auto it = a.find(path);
            if (it == a.end())
                ADD_FAILURE() << path << " is missing after the switch";
            else
                EXPECT_TRUE(it->second == bytes) << path << " differs after the switch";
        }
        for (const auto& [path, bytes] : a)
            if (!b.count(path)) ADD_FAILURE() << path << " was left behind by the switch";
    }
}

// The pictures come from the emoji font; an emoji it has no picture for (one
// newer than the font, or a joined sequence it does not know) would show as
// an empty box, so the build stops at it.
TEST(DataTree, AnEmojiTheFontCannotDrawFailsTheBuildNamingFileAndLine) {
    for (const char* emoji : {"\xF0\x9F\xAB\xA9", "🐕\u200D🍕"}) {
        SCOPED_TRACE(emoji);
        TempDir src, tree;
        datatreetest::WriteFixture(src);
        std::string food = datatreetest::kFood;
        food.replace(food.find("🍞"), std::string("🍞").size(), emoji);
        WriteRaw(src / "themes/0001-food.txt", food);
        BuildRun r = Build(src.Path(), tree.Path());
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(Contains(r.out, src / "themes/0001-food.txt:10")) << r.out;
        EXPECT_TRUE(Contains(r.out, "the emoji font has no picture for")) << r.out;
    }
}

TEST(DataTree, ABadSourceFailsTheBuildNamingFileAndLine) {
    TempDir src, tree;
    datatreetest::WriteFixture(src);
    WriteRaw(src / "themes/0001-food.txt",
             "id = 1\nflags = list\npicture = x\ncolumns = en de\nname = a | Ωmega\n");
    BuildRun r = Build(src.Path(), tree.Path());
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(Contains(r.out, src / "themes/0001-food.txt:5")) << r.out;
}

}  // namespace
