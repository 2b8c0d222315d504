// The pure parts of the media: the plan of pictures and pronunciations, the
// record of what a build made, the application sounds and the UI fonts file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataTreeFixture.h"
#include "base/File.h"
#include "base/Text.h"
#include "lib/AppFonts.h"
#include "lib/Content.h"
#include "lib/MediaPlan.h"
#include "lib/Tones.h"
#include "lib/Wave.h"
#include "lib/Writers.h"
#include "support/TempTree.h"

namespace {

using testsupport::TempDir;

// Checks the media library by calling its functions directly and comparing the results with
// literal values. The two plan tests write the fixture sources to a temporary folder, read them
// with ReadContent for native language 1 or 2, and turn the content into jobs with PlanMedia. The
// others go out and back: cache records and the fonts file are written and read again, and samples
// are packed as waves whose headers and levels ReadWaveInfo reports. Each test builds its own
// data, so they can run in any order.
TEST(MediaPlan, NamesEveryPictureAndPronunciationAtTheProgramsPaths) {
    TempDir dir;
    datatreetest::WriteFixture(dir);
    datatree::Content c;
    std::string error;
    ASSERT_TRUE(datatree::ReadContent(dir.Path(), 1, c, error)) << error;
    auto plan = datatree::PlanMedia(c);

    std::map<std::string, std::pair<int, int>> pictures;
    for (const auto& p : plan.pictures) pictures[p.path] = {p.width, p.height};
    // Comparing whole maps fails on a missing path as well as on an extra one, and keying by path
    // leaves the order of the plan free.
    EXPECT_EQ(pictures, (std::map<std::string, std::pair<int, int>>{
                            {"Data/UTPic.dat", {128, 96}},
                            {"Languages/0001/Pictures/0000.bmp", {128, 96}},
                            {"Languages/0001/Pictures/0001.bmp", {256, 96}},
                            {"Languages/0002/Pictures/0000.bmp", {128, 96}},
                            {"Languages/0002/Pictures/0001.bmp", {256, 96}},
                            {"Themes/0001/Pictures/0000.bmp", {128, 96}},
                            {"Themes/0001/Pictures/Words/0001.bmp", {128, 96}},
                            {"Themes/0001/Pictures/Words/0002.bmp", {128, 96}},
                            {"Themes/1000/Pictures/0000.bmp", {128, 96}},
                        }));

    // Pronunciations in the learned language only, its name among them.
    std::map<std::string, std::string> speech;
    // Voice and text are joined so that one comparison catches the right words planned for the
    // wrong voice.
    for (const auto& s : plan.speech) speech[s.path] = s.voice + ":" + s.text;
    EXPECT_EQ(speech, (std::map<std::string, std::string>{
                          {"Languages/0002/Sound/0000.wav", "de:Deutsch"},
                          {"Languages/0002/Sound/0001.wav", "de:Deutsch"},
                          {"Themes/0001/Languages/0002/Sound/0000.wav", "de:Essen"},
                          {"Themes/0001/Languages/0002/Sound/Words/0001.wav", "de:der Käse"},
                          {"Themes/0001/Languages/0002/Sound/Words/0002.wav", "de:das Brot"},
                          {"Themes/0001/Languages/0002/Sound/Sentences/0001.wav", "de:Ich habe Hunger."},
                          {"Themes/1000/Languages/0002/Sound/0000.wav", "de:Grüße"},
                          {"Themes/1000/Languages/0002/Sound/Sentences/0001.wav", "de:Guten Morgen!"},
                          {"Themes/1000/Languages/0002/Sound/Sentences/0002.wav", "de:Hallo!"},
                      }));
}

// For German speakers the same sources give English pronunciations and
// none in German.
TEST(MediaPlan, SpeaksTheLanguagesTheNativeLanguageLearns) {
    TempDir dir;
    datatreetest::WriteFixture(dir);
    datatree::Content c;
    std::string error;
    // The second argument is the native language's id: 2 is German here, which leaves English as
    // the learned language.
    ASSERT_TRUE(datatree::ReadContent(dir.Path(), 2, c, error)) << error;
    std::map<std::string, std::string> speech;
    for (const auto& s : datatree::PlanMedia(c).speech) speech[s.path] = s.voice + ":" + s.text;
    EXPECT_EQ(speech, (std::map<std::string, std::string>{
                          {"Languages/0001/Sound/0000.wav", "en-gb:English"},
                          {"Languages/0001/Sound/0001.wav", "en-gb:English"},
                          {"Themes/0001/Languages/0001/Sound/0000.wav", "en-gb:Food"},
                          {"Themes/0001/Languages/0001/Sound/Words/0001.wav", "en-gb:the cheese"},
                          {"Themes/0001/Languages/0001/Sound/Words/0002.wav", "en-gb:the bread"},
                          {"Themes/0001/Languages/0001/Sound/Sentences/0001.wav", "en-gb:I am hungry."},
                          {"Themes/1000/Languages/0001/Sound/0000.wav", "en-gb:Greetings"},
                          {"Themes/1000/Languages/0001/Sound/Sentences/0001.wav", "en-gb:Good morning!"},
                          {"Themes/1000/Languages/0001/Sound/Sentences/0002.wav", "en-gb:Hello!"},
                      }));
    ASSERT_EQ(c.themes[1].grammar.size(), 1u);
    // Grammar notes are keyed by the id of the learned language, while their text is in the native
    // one: key 1 holds the German note about English.
    EXPECT_EQ(c.themes[1].grammar.at(1), "Begrüßungen auf Englisch\n\nGood morning! - am Morgen");
}

TEST(MediaPlan, KeysChangeWithEveryInputAndTheRecordReadsBack) {
    datatree::SpeechJob a{"x.wav", "de", "der Hund", 135};
    datatree::SpeechJob b = a;
    b.voice = "fr-fr";
    datatree::SpeechJob d = a;
    d.rate = 150;
    // The picture's text is an emoji, so the key is also made from characters outside ASCII.
    datatree::PictureJob p{"y.bmp", "🐕", "", 128, 96, ""};
    datatree::PictureJob q = p;
    q.width = 256;
    std::set<std::uint64_t> hashes;
    // Each variant differs from its base in one field: b in the voice, d in the rate, q in the
    // width. If the key left such a field out, two hashes would coincide, the set would hold fewer
    // than five, and a changed input would look already made.
    for (const auto& k :
         {datatree::KeyOf(a), datatree::KeyOf(b), datatree::KeyOf(d), datatree::KeyOf(p), datatree::KeyOf(q)})
        hashes.insert(datatree::HashOf(k));
    EXPECT_EQ(hashes.size(), 5u);

    TempDir dir;
    // The first hash has its top bit set, so it does not fit a signed 64-bit number, and the
    // second path contains a space. Both must survive the record's file format unchanged.
    datatree::MediaCache cache{{"Themes/0001/Pictures/Words/0001.bmp", 0xFEDCBA9876543210ull},
                               {"a b.wav", 1}};
    ASSERT_TRUE(datatree::WriteCache(dir.Path(), cache));
    EXPECT_EQ(datatree::ReadCache(dir.Path()), cache);
    // A folder without a record reads as an empty one, not as an error.
    EXPECT_TRUE(datatree::ReadCache(dir / "missing").empty());
    // The content files keep a record of their own beside it.
    ASSERT_TRUE(datatree::WriteCache(dir.Path(), {{"Languages/0002/LngDsc.dat", 7}}, ".other"));
    // Writing the record with the suffix must leave the default one as it was.
    EXPECT_EQ(datatree::ReadCache(dir.Path()), cache);
    EXPECT_EQ(datatree::ReadCache(dir.Path(), ".other").size(), 1u);
}

TEST(AppSounds, AreNineShortCleanAndDistinctWaves) {
    std::set<std::string> distinct;
    for (int n = 0; n < datatree::kAppSoundCount; ++n) {
        SCOPED_TRACE(n);
        std::string wave = datatree::MakeWave(datatree::AppSound(n, 22050), 22050);
        datatree::WaveInfo info;
        ASSERT_TRUE(datatree::ReadWaveInfo(wave, info));
        EXPECT_EQ(info.rate, 22050);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.bits, 16);
        EXPECT_EQ(info.format, datatree::kWavePcm);
        // At 22050 frames a second, the limits below come to 2205 frames for sounds 0 and 1, 44100
        // for the rest, and at least 662 for all.
        double seconds = info.frames / 22050.0;
        // Ticks fall inside a second of the clock; the rest stay short.
        EXPECT_LT(seconds, n <= 1 ? 0.1 : 2.0);
        EXPECT_GT(seconds, 0.03);
        // Loud enough to hear, never clipped.
        EXPECT_GT(info.peak, 32767 * 3 / 10);
        // Integer arithmetic makes the two bounds 9830 and 29490, both exclusive.
        EXPECT_LT(info.peak, 32767 * 9 / 10);
        distinct.insert(wave);
    }
    EXPECT_EQ(distinct.size(), 9u);
    // The index just past the last sound gives no samples.
    EXPECT_TRUE(datatree::AppSound(9, 22050).empty());
}

// G.711 mu-law keeps a sample within half a step of its segment, and the
// steps grow with the level: 8 bits that hear like 14.
TEST(Pronunciations, MuLawKeepsEverySampleCloseAndTheWaveReadsBack) {
    // The counter is an int because a 16-bit one could never pass 32767 to end the loop. Steps of
    // 7 from -32768 go from -1 to 6 and skip zero, hence the separate check after the loop.
    for (int v = -32768; v <= 32767; v += 7) {
        const auto s = static_cast<std::int16_t>(v);
        const int back = datatree::SampleOfMuLaw(datatree::MuLawOf(s));
        // Mu-law reaches no further than 32124 either way, so louder samples are measured against
        // that limit: -32768 is expected back as -32124.
        const int err = std::abs(back - std::max(-32124, std::min(32124, v)));
        // The step of the segment the sample falls in: 8 near zero, 1024 at the top.
        const int step = std::max(8, std::abs(v) / 16);
        // For example, 1000 comes back as 988, an error of 12 where 1000 / 16 allows 62.
        EXPECT_LE(err, step) << v;
    }
    EXPECT_EQ(datatree::SampleOfMuLaw(datatree::MuLawOf(0)), 0);
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        // Mu-law has two codes for zero, 0x7F and 0xFF. Both decode to 0, which encodes as 0xFF,
        // so 0x7F is the one code that cannot return to itself.
        EXPECT_EQ(datatree::MuLawOf(datatree::SampleOfMuLaw(c)), code == 0x7F ? 0xFF : c) << code;
    }

    // An odd number of samples: the data chunk gets its pad byte.
    std::vector<std::int16_t> samples;
    // A tenth of a second of a 441 Hz sine, 50 samples to the period. At one byte a sample the
    // data is 2205 bytes long.
    for (int i = 0; i < 2205; ++i)
        samples.push_back(static_cast<std::int16_t>(20000 * std::sin(i * 2 * 3.14159265 * 441 / 22050)));
    const std::string wave = datatree::MakeMuLawWave(samples, 22050);
    EXPECT_EQ(wave.size() % 2, 0u);
    datatree::WaveInfo info;
    ASSERT_TRUE(datatree::ReadWaveInfo(wave, info));
    EXPECT_EQ(info.format, datatree::kWaveMuLaw);
    EXPECT_EQ(info.rate, 22050);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bits, 8);
    // The pad byte must not be counted as a sample, which would give 2206.
    EXPECT_EQ(info.frames, 2205u);
    EXPECT_NEAR(info.peak, 20000, 20000 / 16);
    // A sine's RMS is its peak divided by the square root of two, here about 14142.
    EXPECT_NEAR(info.rms, 20000 / std::sqrt(2.0), 200);
}

TEST(AppFonts, FileReadsBackFieldByField) {
    TempDir dir;
    // Charset 238 needs all eight bits of its unsigned byte, and the fonts differ in every field,
    // so swapped entries would show.
    datatree::FontSource first{"DejaVu Sans", 0, 10}, second{"DejaVu Sans Mono", 238, 12};
    ASSERT_TRUE(datatree::WriteAppFonts(dir / "AppFonts.dat", 7, first, second));

    CFile f;
    // The key is set before the file is opened and read.
    datatree::UseDataKey(f);
    ASSERT_EQ(f.Open((dir / "AppFonts.dat").c_str(), CFile::ModeRead, true), 1);
    std::uint32_t textSet = 0;
    ASSERT_EQ(f.ReadU32(textSet), 1);
    EXPECT_EQ(textSet, 7u);
    // The fields carry no labels, so they are read in the order and widths of the file: face, one
    // byte of charset, four bytes of size. A wrong width would shift everything after it.
    for (const auto* font : {&first, &second}) {
        CText face;
        std::uint8_t charset = 0;
        std::int32_t size = 0;
        ASSERT_EQ(face.Read(f), 1);
        ASSERT_EQ(f.ReadU8(charset), 1);
        ASSERT_EQ(f.ReadI32(size), 1);
        EXPECT_STREQ(face.GetText(), font->face.c_str());
        EXPECT_EQ(charset, font->charset);
        EXPECT_EQ(size, font->size);
    }
    // Nothing may follow the second font.
    EXPECT_EQ(f.Remaining(), 0u);
}

}  // namespace
