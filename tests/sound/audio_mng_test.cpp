// The sound manager over the real wave-audio device: SDL's disk driver (what is
// played lands in a file, what is recorded comes from one) and its dummy driver.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "app/AudioMng.h"
#include "platform/os/FileSystem.h"

using namespace soundkit;

namespace {

// Short names for the state bits. GetState() returns them combined, so the tests compare the whole
// value and thereby also prove that no other bit is set.
constexpr std::uint32_t kDevice = CAudioMng::STATE_DEVICE;
constexpr std::uint32_t kFile = CAudioMng::STATE_FILE;
constexpr std::uint32_t kPlaying = CAudioMng::STATE_PLAYING;
constexpr std::uint32_t kRecording = CAudioMng::STATE_RECORDING;

class AudioMngTest : public ::testing::Test {
protected:
    // `delay` as for the disk driver; null is real time.
    void Open(const char* delay) {
        // The driver settings are environment variables, so they must be in place before the
        // device is opened.
        UseDiskDriver(dir, delay);
        // Like the main window, the stand-in hands every 953 to the manager.
        wnd.onNotify = [this](std::intptr_t code, std::intptr_t id) { mng.OnNotify(code, id); };
        ASSERT_EQ(mng.OpenDevice(&wnd), 0u);
        ASSERT_EQ(mng.GetState(), kDevice);
    }

    // A 16-bit mono sine wave file of `ms` milliseconds.
    std::string Sound(const std::string& name, int ms, double hz = 440) {
        // Only writes the file and returns its path. The length is converted to frames, so 300 ms
        // become 22050 * 300 / 1000 = 6615.
        const std::string path = dir / name;
        EXPECT_TRUE(WriteWave(path, Sine(22050, 1, 22050 * ms / 1000, hz), 22050, 1));
        return path;
    }

    // Counts all notifications since the test began, not just new ones, so a test waits for 1,
    // then 2. The window records a notification and passes it to the manager within one event, so
    // the manager has handled it by the time this returns.
    bool WaitFor(std::size_t notifications) {
        return PumpUntil([&] { return wnd.got.size() >= notifications; });
    }

    testsupport::TempDir dir;
    NotifyWindow wnd;
    CAudioMng mng;
};

TEST_F(AudioMngTest, PlayFromPathEndsByItsNotificationAndClosesTheFile) {
    // A pause of 1 ms per buffer makes the sound finish sooner than in real time.
    Open("1");
    const int rate = 44100;  // the disk driver takes the format it is asked for
    const auto sine = Sine(rate, 2, rate / 5, 440);
    ASSERT_TRUE(WriteWave(dir / "a.wav", sine, rate, 2));
    ASSERT_EQ(mng.Play((dir / "a.wav").c_str()), 0u);
    // The end of a sound reaches the manager through the event loop, which does not run between
    // Play and this check.
    EXPECT_EQ(mng.GetState(), kDevice | kFile | kPlaying);
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(wnd.got[0].first, lexorin::MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(mng.GetState(), kDevice);
    // That file was closed at its end, so there is nothing to replay.
    EXPECT_EQ(mng.Play(nullptr), 0u);
    EXPECT_EQ(mng.GetState(), kDevice);
    PumpFor(50);
    EXPECT_EQ(wnd.got.size(), 1u);
    // The device is closed first so that the output file is complete when it is read. The sound is
    // searched for and not compared from the start, as silence may surround it.
    mng.CloseDevice();
    EXPECT_NE(testsupport::ReadRaw(dir / "out.raw").find(Bytes(sine)), std::string::npos);
}

TEST_F(AudioMngTest, SecondPlayStopsTheFirstWhoseLateNotificationSparesIt) {
    // Real time keeps the two-second sound playing when the short one replaces it.
    Open(nullptr);
    ASSERT_EQ(mng.Play(Sound("long.wav", 2000).c_str()), 0u);
    // A replay while a sound plays does nothing.
    EXPECT_EQ(mng.Play(nullptr), 0u);
    ASSERT_EQ(mng.Play(Sound("short.wav", 300).c_str()), 0u);
    EXPECT_EQ(mng.GetState(), kDevice | kFile | kPlaying);
    // The abort of the first sound was posted during the second Play but is delivered only now,
    // when the second already owns the playing state.
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(wnd.got[0].first, lexorin::MCI_NOTIFY_ABORTED);
    EXPECT_EQ(mng.GetState(), kDevice | kFile | kPlaying) << "the first sound's end must not end the second";
    ASSERT_TRUE(WaitFor(2));
    EXPECT_EQ(wnd.got[1].first, lexorin::MCI_NOTIFY_SUCCESSFUL);
    // Each notification carries the id of its own wave, which is how a late one can be told from
    // the current one.
    EXPECT_NE(wnd.got[1].second, wnd.got[0].second);
    EXPECT_EQ(mng.GetState(), kDevice);
}

TEST_F(AudioMngTest, RecordingIsKeptForReplayAndSavedWithItsInput) {
    Open("1");
    const auto input = Sine(22050, 1, 22050, 500);
    testsupport::WriteRaw(dir / "in.raw", Bytes(input));
    // 200 ms at 22050 Hz are 4410 frames, the 22050 / 5 expected below; the input holds a full
    // second, so it cannot run out.
    ASSERT_EQ(mng.Record(200, 16, 22050), 0u);
    EXPECT_EQ(mng.GetState(), kDevice | kFile | kRecording);
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(mng.GetState(), kDevice | kFile);
    // The recording replays and stays open after its replay.
    ASSERT_EQ(mng.Play(nullptr), 0u);
    EXPECT_EQ(mng.GetState(), kDevice | kFile | kPlaying);
    // This replay during a replay must start nothing, which the final count of two notifications
    // confirms.
    EXPECT_EQ(mng.Play(nullptr), 0u);
    ASSERT_TRUE(WaitFor(2));
    EXPECT_EQ(mng.GetState(), kDevice | kFile);
    // Saving has to come before CloseFile, which discards the recording.
    ASSERT_EQ(mng.SaveRecording((dir / "own.wav").c_str()), 0u);
    mng.CloseFile();
    EXPECT_EQ(mng.GetState(), kDevice);
    const Wave w = ReadWave(dir / "own.wav");
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.info.samplerate, 22050);
    EXPECT_EQ(w.info.channels, 1);
    EXPECT_EQ(w.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(w.info.frames, 22050 / 5);
    EXPECT_TRUE(std::equal(w.samples.begin(), w.samples.end(), input.begin()));
    PumpFor(50);
    EXPECT_EQ(wnd.got.size(), 2u);
}

TEST_F(AudioMngTest, RecordingStoppedEarlyStaysOpenAndSavesWhatItHas) {
    Open(nullptr);
    const auto input = Sine(22050, 1, 22050 * 6, 500);
    testsupport::WriteRaw(dir / "in.raw", Bytes(input));
    ASSERT_EQ(mng.Record(6000, 16, 22050), 0u);
    PumpFor(300);
    ASSERT_EQ(mng.Stop(), 0u);
    // Stop clears the recording bit at once, before its notification is delivered; the
    // notification then changes nothing more.
    EXPECT_EQ(mng.GetState(), kDevice | kFile);
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(wnd.got[0].first, lexorin::MCI_NOTIFY_ABORTED);
    EXPECT_EQ(mng.GetState(), kDevice | kFile);
    ASSERT_EQ(mng.SaveRecording((dir / "own.wav").c_str()), 0u);
    const Wave w = ReadWave(dir / "own.wav");
    ASSERT_TRUE(w.ok);
    EXPECT_GT(w.info.frames, 0);
    // How much is captured in about 300 ms depends on timing, so only the limits are checked: more
    // than nothing and less than the 132300 frames of the full six seconds.
    EXPECT_LT(w.info.frames, 22050 * 6);
    EXPECT_TRUE(std::equal(w.samples.begin(), w.samples.end(), input.begin()));
}

TEST_F(AudioMngTest, NewRecordingDropsTheUnsavedOne) {
    Open(nullptr);
    testsupport::WriteRaw(dir / "in.raw", Bytes(Sine(22050, 1, 22050 * 6, 500)));
    ASSERT_EQ(mng.Record(6000, 16, 22050), 0u);
    PumpFor(100);
    // The second recording reads other input, from its start.
    const auto second = Sine(22050, 1, 22050 * 6, 900);
    testsupport::WriteRaw(dir / "in2.raw", Bytes(second));
    // The driver reads this variable when an input is opened, so the change affects the next
    // Record and not the one in progress.
    setenv("SDL_DISKAUDIOFILEIN", (dir / "in2.raw").c_str(), 1);
    ASSERT_EQ(mng.Record(6000, 16, 22050), 0u);
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(wnd.got[0].first, lexorin::MCI_NOTIFY_ABORTED);
    EXPECT_EQ(mng.GetState(), kDevice | kFile | kRecording);
    PumpFor(200);
    ASSERT_EQ(mng.Stop(), 0u);
    ASSERT_EQ(mng.SaveRecording((dir / "own.wav").c_str()), 0u);
    const Wave w = ReadWave(dir / "own.wav");
    ASSERT_TRUE(w.ok);
    ASSERT_GT(w.info.frames, 0);
    // The two tones share their first sample, 12000 * sin(0.5) = 5753, and then part. Any
    // remainder of the first recording at the front would therefore break the match.
    EXPECT_TRUE(std::equal(w.samples.begin(), w.samples.end(), second.begin()));
    ASSERT_TRUE(WaitFor(2));
    PumpFor(50);
    EXPECT_EQ(wnd.got.size(), 2u);
}

TEST_F(AudioMngTest, FailuresLeaveTheStateConsistent) {
    Open("1");
    testsupport::WriteRaw(dir / "bad.wav", "RIFF but not a wave at all");
    ASSERT_EQ(mng.Play(Sound("long.wav", 2000).c_str()), 0u);
    // A failed play of a path stops the sound before it and closes nothing more.
    EXPECT_EQ(mng.Play((dir / "bad.wav").c_str()), lexorin::MCIERR_INVALID_FILE);
    EXPECT_EQ(mng.Play((dir / "missing.wav").c_str()), lexorin::MCIERR_FILE_NOT_FOUND);
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(mng.GetState(), kDevice);
    // A format that cannot be recorded, and no input to record from.
    EXPECT_EQ(mng.Record(1000, 12, 22050), lexorin::MCIERR_OUTOFRANGE);
    EXPECT_EQ(mng.GetState(), kDevice);
    EXPECT_EQ(mng.Record(1000, 16, 22050), lexorin::MCIERR_WAVE_INPUTSUNSUITABLE);
    EXPECT_EQ(mng.GetState(), kDevice);
    // A played file open for replay is not saved as the user's recording.
    ASSERT_EQ(mng.OpenFile(Sound("a.wav", 100).c_str()), 0u);
    EXPECT_EQ(mng.SaveRecording((dir / "own.wav").c_str()), lexorin::MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_FALSE(lexorin::os::FileExists(dir / "own.wav"));
    char text[256];
    ASSERT_EQ(CAudioMng::GetErrorText(lexorin::MCIERR_FILE_NOT_FOUND, text, sizeof text), 1);
    EXPECT_GT(std::strlen(text), 0u);
    char small[8];
    ASSERT_EQ(CAudioMng::GetErrorText(lexorin::MCIERR_FILE_NOT_FOUND, small, sizeof small), 1);
    // A text that does not fit is cut to seven characters plus the terminator, and the call still
    // returns 1.
    EXPECT_EQ(std::strlen(small), 7u);
    PumpFor(50);
    // The one notification belongs to long.wav; calls that fail report through their return value
    // alone.
    EXPECT_EQ(wnd.got.size(), 1u);
}

TEST_F(AudioMngTest, SavingWithNoRecordingOpenFailsAndWritesNothing) {
    Open("1");
    EXPECT_EQ(mng.SaveRecording((dir / "none.wav").c_str()), lexorin::MCIERR_FILE_NOT_SAVED);
    EXPECT_FALSE(lexorin::os::FileExists(dir / "none.wav"));
    testsupport::WriteRaw(dir / "in.raw", Bytes(Sine(22050, 1, 22050, 500)));
    ASSERT_EQ(mng.Record(200, 16, 22050), 0u);
    ASSERT_TRUE(WaitFor(1));
    ASSERT_EQ(mng.SaveRecording((dir / "own.wav").c_str()), 0u);
    mng.CloseFile();
    // Once closed, the recording is gone: a second save is no save.
    EXPECT_EQ(mng.SaveRecording((dir / "again.wav").c_str()), lexorin::MCIERR_FILE_NOT_SAVED);
    EXPECT_FALSE(lexorin::os::FileExists(dir / "again.wav"));
    EXPECT_EQ(mng.GetState(), kDevice);
}

TEST_F(AudioMngTest, DummyDriverPlaysInRealTimeAndReportsTheEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Open() would select the disk driver, so the window is connected by hand here.
    wnd.onNotify = [this](std::intptr_t code, std::intptr_t id) { mng.OnNotify(code, id); };
    ASSERT_EQ(mng.OpenDevice(&wnd), 0u);
    ASSERT_EQ(mng.Play(Sound("a.wav", 200).c_str()), 0u);
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(wnd.got[0].first, lexorin::MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(mng.GetState(), kDevice);
    mng.CloseDevice();
    EXPECT_EQ(mng.GetState(), 0u);
}

TEST_F(AudioMngTest, WithoutDeviceEverythingSucceedsSilently) {
    // SDL knows no driver of this name, so opening fails, and the error text must name it.
    setenv("SDL_AUDIODRIVER", "nosuch", 1);
    const std::uint32_t err = mng.OpenDevice(&wnd);
    ASSERT_NE(err, 0u);
    char text[256];
    ASSERT_EQ(CAudioMng::GetErrorText(err, text, sizeof text), 1);
    EXPECT_NE(std::strstr(text, "nosuch"), nullptr) << text;
    const std::string sound = Sound("a.wav", 100);
    // With no device each call returns 0 without acting, so a caller need not test for sound
    // first. The checks at the end show that no file was written and no notification sent.
    EXPECT_EQ(mng.OpenFile(sound.c_str()), 0u);
    EXPECT_EQ(mng.Play(sound.c_str()), 0u);
    EXPECT_EQ(mng.Play(nullptr), 0u);
    EXPECT_EQ(mng.Record(6000, 16, 22050), 0u);
    EXPECT_EQ(mng.Stop(), 0u);
    EXPECT_EQ(mng.SaveRecording((dir / "own.wav").c_str()), 0u);
    // A notification for a wave the manager does not hold must be harmless.
    mng.OnNotify(lexorin::MCI_NOTIFY_SUCCESSFUL, 1);
    mng.CloseFile();
    mng.CloseDevice();
    EXPECT_EQ(mng.GetState(), 0u);
    EXPECT_FALSE(lexorin::os::FileExists(dir / "own.wav"));
    PumpFor(20);
    EXPECT_TRUE(wnd.got.empty());
}

}  // namespace
