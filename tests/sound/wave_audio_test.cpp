// The wave-audio device on SDL's disk driver: what is played lands in a file,
// what is recorded comes from one.
#include <gtest/gtest.h>

#include <csignal>

#include "SoundFixture.h"
#include "platform/WaveAudio.h"
#include "platform/os/FileSystem.h"

using namespace lexorin;
using namespace soundkit;

namespace {

// Opens one device per test on the disk driver. A fatal failure in SetUp keeps the test body from
// running, so the tests can rely on a valid deviceId.
class WaveAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseDiskDriver(dir, "1");
        ASSERT_EQ(dev.Open(&deviceId), 0u) << WaveAudioErrorText(MCIERR_WAVE_OUTPUTSUNSUITABLE);
        ASSERT_NE(deviceId, 0u);
    }

    // Closes the device so that the output file is complete, then reads it. Call it last: the
    // device and the waves opened on it are unusable afterwards.
    std::string Output() {
        dev.Close(deviceId);
        return testsupport::ReadRaw(dir / "out.raw");
    }

    testsupport::TempDir dir;
    CWaveAudioDevice dev;
    MCIDEVICEID deviceId = 0;
    NotifyWindow wnd;
};

TEST_F(WaveAudioTest, PlayedFileReachesTheOutputAndReportsItsEndOnce) {
    // Writing the file in the device's own rate and channel count avoids any conversion, so its
    // exact bytes can be searched for in the output.
    const int rate = dev.OutputRate(), channels = dev.OutputChannels();
    const auto sine = Sine(rate, channels, rate / 4, 440);
    ASSERT_TRUE(WriteWave(dir / "a.wav", sine, rate, channels));
    MCIDEVICEID id = 0;
    ASSERT_EQ(dev.OpenElement((dir / "a.wav").c_str(), &id), 0u);
    ASSERT_EQ(dev.Play(id, &wnd), 0u);
    ASSERT_TRUE(PumpUntil([&] { return !wnd.got.empty(); }));
    // The extra time would let a second, unwanted report arrive.
    PumpFor(100);
    ASSERT_EQ(wnd.got.size(), 1u);
    EXPECT_EQ(wnd.got[0].first, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(wnd.got[0].second, static_cast<std::intptr_t>(id));
    const std::string out = Output();
    EXPECT_NE(out.find(Bytes(sine)), std::string::npos)
        << "the sound is not in the output, bytes: " << out.size();
}

TEST_F(WaveAudioTest, FileOfAnotherFormatIsConvertedToTheOutput) {
    // A mono float wave at half the rate: it arrives in every channel, at the
    // output's rate, with its pitch.
    const int rate = dev.OutputRate(), channels = dev.OutputChannels();
    // 4410 frames at 22050 Hz last 0.2 s. Played without conversion at 44100 Hz, for example, they
    // would last 0.1 s and sound an octave higher, which the duration and crossing checks below
    // would catch.
    const int frames = 22050 / 5;
    ASSERT_TRUE(WriteWave(dir / "f.wav", Sine(22050, 1, frames, 441), 22050, 1, SF_FORMAT_FLOAT));
    MCIDEVICEID id = 0;
    ASSERT_EQ(dev.OpenElement((dir / "f.wav").c_str(), &id), 0u);
    ASSERT_EQ(dev.Play(id, &wnd), 0u);
    ASSERT_TRUE(PumpUntil([&] { return !wnd.got.empty(); }));
    const auto out = Samples(Output());
    // Start values that no frame can satisfy: if nothing louder than the threshold is found, first
    // stays at or above last and the assertion below fails.
    std::size_t first = out.size(), last = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // 200 is far below the amplitude of 12000, so it passes over silence and slight residue
        // yet finds the edges of the tone. Dividing by the channel count turns a sample index into
        // a frame index.
        if (std::abs(out[i]) > 200) {
            first = std::min(first, i / channels);
            last = i / channels;
        }
    }
    ASSERT_LT(first, last);
    const double seconds = static_cast<double>(last - first + 1) / rate;
    EXPECT_NEAR(seconds, 0.2, 0.01);
    int crossings = 0;
    // Starts one frame late because each step compares a frame with the one before it.
    for (std::size_t f = first + 1; f <= last; ++f) {
        const auto a = out[(f - 1) * channels], b = out[f * channels];
        if ((a < 0) != (b < 0)) ++crossings;
        for (int c = 1; c < channels; ++c) EXPECT_EQ(out[f * channels + c], b);
    }
    // A sine changes sign twice per period, so 441 Hz over 0.2 s gives 176.4 crossings; the
    // tolerance accepts 174 to 179.
    EXPECT_NEAR(crossings, 2 * 441 * 0.2, 3);
}

TEST_F(WaveAudioTest, LongFileOfManyChannelsOpens) {
    // Six channels make frames of 12 bytes, which do not divide the pieces
    // the converter is fed in; the file is longer than one such piece.
    const int frames = 22050 * 5;
    // 110250 frames of 12 bytes make 1323000 bytes of samples.
    ASSERT_TRUE(WriteWave(dir / "surround.wav", Sine(22050, 6, frames, 441), 22050, 6));
    MCIDEVICEID id = 0;
    ASSERT_EQ(dev.OpenElement((dir / "surround.wav").c_str(), &id), 0u)
        << WaveAudioErrorText(MCIERR_INVALID_FILE);
    ASSERT_NE(id, 0u);
}

TEST_F(WaveAudioTest, EveryPlayReportsOnceWithTheCodeOfItsEnd) {
    const int rate = dev.OutputRate(), channels = dev.OutputChannels();
    // Three seconds are long compared with the calls below. A wave that reached its end would
    // report success and not the codes listed.
    ASSERT_TRUE(WriteWave(dir / "long.wav", Sine(rate, channels, rate * 3, 300), rate, channels));
    MCIDEVICEID a = 0, b = 0, c = 0;
    // Opening the same path three times must give three independent waves, each with its own id.
    ASSERT_EQ(dev.OpenElement((dir / "long.wav").c_str(), &a), 0u);
    ASSERT_EQ(dev.OpenElement((dir / "long.wav").c_str(), &b), 0u);
    ASSERT_EQ(dev.OpenElement((dir / "long.wav").c_str(), &c), 0u);
    EXPECT_TRUE(a != b && b != c && a != c && a != deviceId);
    ASSERT_EQ(dev.Play(a, &wnd), 0u);
    ASSERT_EQ(dev.Play(a, &wnd), 0u);  // anew: the first play is superseded
    ASSERT_EQ(dev.Play(b, &wnd), 0u);  // another wave takes the output
    ASSERT_EQ(dev.Stop(b), 0u);
    ASSERT_EQ(dev.Stop(b), 0u);  // stopped already: nothing to report
    ASSERT_EQ(dev.Play(c, &wnd), 0u);
    ASSERT_EQ(dev.Close(c), 0u);  // closed while it plays
    ASSERT_EQ(dev.Play(b, &wnd), 0u);
    ASSERT_EQ(dev.Close(deviceId), 0u);  // the device closed under it
    // The event loop has not run until now, so all the reports arrive here, in the order in which
    // the calls caused them.
    PumpFor(100);
    // Restarting the same wave reports it as superseded, while losing the output to another wave,
    // a stop or a close reports it as aborted. The second Stop(b) adds no entry.
    const std::vector<std::pair<std::intptr_t, std::intptr_t>> want = {{MCI_NOTIFY_SUPERSEDED, a},
                                                                       {MCI_NOTIFY_ABORTED, a},
                                                                       {MCI_NOTIFY_ABORTED, b},
                                                                       {MCI_NOTIFY_ABORTED, c},
                                                                       {MCI_NOTIFY_ABORTED, b}};
    EXPECT_EQ(wnd.got, want);
    // Closing the device also closed the waves opened on it, so an id that was never closed itself
    // is invalid too.
    EXPECT_EQ(dev.Play(a, &wnd), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(WaveAudioTest, RecordingOfKnownInputIsSavedAsPcmWave) {
    struct Case {
        std::uint16_t bits;
        std::uint32_t rate;
    };
    for (const Case k : {Case{16, 22050}, Case{8, 11025}}) {
        SCOPED_TRACE(k.bits);
        // The wait below ends as soon as the list is not empty, so the previous case's report must
        // go first.
        wnd.got.clear();
        const auto sine = Sine(static_cast<int>(k.rate), 1, static_cast<int>(k.rate), 500);
        std::string input;
        if (k.bits == 16) {
            input = Bytes(sine);
        } else {
            // Eight-bit wave samples are unsigned with silence at 128. The high byte is kept and
            // shifted up: 5753 >> 8 is 22, stored as 150.
            for (auto v : sine) input += static_cast<char>((v >> 8) + 128);
        }
        testsupport::WriteRaw(dir / "in.raw", input);
        MCIDEVICEID id = 0;
        ASSERT_EQ(dev.OpenElement("", &id), 0u);
        // For one channel a block is one sample, 2 bytes or 1, and the byte rate follows from it:
        // 44100 or 11025.
        const auto align = static_cast<std::uint16_t>(k.bits / 8);
        ASSERT_EQ(dev.SetFormat(id, CWaveFormat{1, 1, k.rate, align * k.rate, align, k.bits}), 0u);
        ASSERT_EQ(dev.Record(id, 500, &wnd), 0u);
        ASSERT_TRUE(PumpUntil([&] { return !wnd.got.empty(); }));
        EXPECT_EQ(wnd.got[0], std::make_pair(MCI_NOTIFY_SUCCESSFUL, static_cast<std::intptr_t>(id)));
        ASSERT_EQ(dev.Save(id, (dir / "rec.wav").c_str()), 0u);
        const Wave w = ReadWave(dir / "rec.wav");
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.info.samplerate, static_cast<int>(k.rate));
        EXPECT_EQ(w.info.channels, 1);
        EXPECT_EQ(w.info.format, SF_FORMAT_WAV | (k.bits == 16 ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_U8));
        // Half a second is 11025 frames at the higher rate and 5512 at the lower, where the
        // division drops the half frame.
        ASSERT_EQ(w.info.frames, static_cast<sf_count_t>(k.rate / 2));
        for (std::size_t i = 0; i < w.samples.size(); ++i) {
            // libsndfile returns 8-bit samples scaled to 16 bits with the low byte zero, so 5753
            // comes back as 22 * 256 = 5632.
            const std::int16_t want =
                k.bits == 16 ? sine[i] : static_cast<std::int16_t>((sine[i] >> 8) * 256);
            ASSERT_EQ(w.samples[i], want) << "at " << i;
        }
        EXPECT_EQ(dev.Close(id), 0u);
    }
    PumpFor(50);
    // Just the second case's report remains, as the list was cleared between cases; closing a
    // finished recording adds none.
    EXPECT_EQ(wnd.got.size(), 1u);
}

TEST_F(WaveAudioTest, FailuresGiveTheirCodes) {
    ASSERT_TRUE(WriteWave(dir / "a.wav", Sine(8000, 1, 800, 440), 8000, 1));
    testsupport::WriteRaw(dir / "text.wav", "this is not a sound");
    MCIDEVICEID file = 0, fresh = 0, none = 0;
    ASSERT_EQ(dev.OpenElement((dir / "a.wav").c_str(), &file), 0u);
    ASSERT_EQ(dev.OpenElement("", &fresh), 0u);
    EXPECT_EQ(dev.OpenElement((dir / "missing.wav").c_str(), &none), MCIERR_FILE_NOT_FOUND);
    // A failed open must not hand out an id.
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(dev.OpenElement((dir / "text.wav").c_str(), &none), MCIERR_INVALID_FILE);
    EXPECT_GT(WaveAudioErrorText(MCIERR_INVALID_FILE).size(), 30u) << "the text carries libsndfile's words";
    // A played file is never saved as if it were a recording.
    EXPECT_EQ(dev.Save(file, (dir / "x.wav").c_str()), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_FALSE(os::FileExists(dir / "x.wav"));
    EXPECT_EQ(dev.Record(file, 100, &wnd), MCIERR_UNSUPPORTED_FUNCTION);
    for (const std::uint16_t bits : {0, 12, 24}) {
        // Block size and byte rate are derived from the bits, so they agree with each other and
        // the sample size is what gets refused.
        const auto align = static_cast<std::uint16_t>(bits / 8);
        EXPECT_EQ(dev.SetFormat(fresh, CWaveFormat{1, 1, 22050, align * 22050u, align, bits}),
                  MCIERR_OUTOFRANGE);
    }
    // Here the sample size is fine, but a block of 1 byte cannot hold a 16-bit sample.
    EXPECT_EQ(dev.SetFormat(fresh, CWaveFormat{1, 1, 22050, 44100, 1, 16}), MCIERR_OUTOFRANGE);
    EXPECT_EQ(dev.SetFormat(file, CWaveFormat{}), MCIERR_UNSUPPORTED_FUNCTION);
    // This is almost 50 days of sound. It is refused for its size before the missing input file is
    // noticed.
    EXPECT_EQ(dev.Record(fresh, 0xFFFFFFFFu, &wnd), MCIERR_OUT_OF_MEMORY);
    // The disk driver has no input file to capture from.
    EXPECT_EQ(dev.Record(fresh, 100, &wnd), MCIERR_WAVE_INPUTSUNSUITABLE);
    EXPECT_NE(WaveAudioErrorText(MCIERR_WAVE_INPUTSUNSUITABLE).find("in.raw"), std::string::npos);
    EXPECT_EQ(dev.Play(12345678, &wnd), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(dev.Stop(file), 0u);
    EXPECT_EQ(dev.Save(fresh, ""), MCIERR_FILE_NOT_SAVED);
    EXPECT_EQ(dev.Save(fresh, (dir / "no/such/folder/x.wav").c_str()), MCIERR_FILE_NOT_SAVED);
    MCIDEVICEID second = 0;
    // SetUp already holds the device open, and a second open is refused.
    EXPECT_EQ(dev.Open(&second), MCIERR_DEVICE_OPEN);
    PumpFor(20);
    EXPECT_TRUE(wnd.got.empty());
}

// A plain TEST needs a suite name other than the fixture's, and the fixture would open the device
// before the handlers could be set.
TEST(WaveAudioDevice, SoundSystemKeepsTheProgramsSignalHandlers) {
    testsupport::TempDir dir;
    UseDiskDriver(dir, "1");
    // With both signals at their defaults before Open, a handler installed while the sound system
    // starts would show up below.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    CWaveAudioDevice dev;
    MCIDEVICEID id = 0;
    ASSERT_EQ(dev.Open(&id), 0u);
    struct sigaction sa {};
    // A null new action makes sigaction report the current one without changing it.
    sigaction(SIGINT, nullptr, &sa);
    EXPECT_EQ(sa.sa_handler, SIG_DFL);
    sigaction(SIGTERM, nullptr, &sa);
    EXPECT_EQ(sa.sa_handler, SIG_DFL);
}

TEST(WaveAudioDevice, WithoutSoundSystemOpenFailsWithItsText) {
    setenv("SDL_AUDIODRIVER", "nosuch", 1);
    CWaveAudioDevice dev;
    // A nonzero start value proves that a failed Open writes 0 to the id.
    MCIDEVICEID id = 77;
    const MCIERROR err = dev.Open(&id);
    EXPECT_EQ(err, MCIERR_CANNOT_LOAD_DRIVER);
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(dev.IsOpen());
    const std::string text = WaveAudioErrorText(err);
    EXPECT_NE(text.find("nosuch"), std::string::npos) << text;
    // Leaves room for the terminator in a 256-byte buffer.
    EXPECT_LE(text.size(), 255u);
    MCIDEVICEID wave = 0;
    EXPECT_EQ(dev.OpenElement("", &wave), MCIERR_INVALID_DEVICE_ID);
}

}  // namespace
