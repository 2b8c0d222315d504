// What a learning session needs of the world around it, each in a small
// interface of its own: the clock, the wait that keeps the windows alive, the
// sound, the one-second timer, the tiles, the pane, the posted requests and
// the loaded items. The learning pane gives the real ones; tests give their
// own and run whole sessions without a window.
#pragma once

#include <cstdint>
#include <string>

#include "base/Random.h"
#include "base/Text.h"
#include "base/UiTextIds.h"

struct CEduSettings;
struct CGfxItemContent;

// Milliseconds of a monotonic clock that wraps at 2^32, as tick counts do.
class CEduClock {
public:
    virtual ~CEduClock() = default;
    virtual std::uint32_t NowMs() = 0;
};

// A wait during which the window messages keep flowing, and the busy flag
// it sets.
class CEduWaiter {
public:
    virtual ~CEduWaiter() = default;
    virtual void Wait(std::uint32_t ms) = 0;
    virtual bool IsWaiting() const = 0;
};

class CEduAudio {
public:
    static constexpr std::uint32_t STATE_PLAYING = 0x4;

    virtual ~CEduAudio() = default;
    // Starts the wave file: 0, or an error code.
    virtual std::uint32_t Play(const char* path) = 0;
    virtual std::uint32_t GetState() const = 0;
    // The path of application sound n; 3 stands for one of the three
    // wrong-answer sounds.
    virtual void AppSoundPath(int n, CText& out) = 0;
};

// The session's one-second tick.
class CEduTimer {
public:
    virtual ~CEduTimer() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// The tiles of the session, addressed by cell.
class CEduGrid {
public:
    virtual ~CEduGrid() = default;
    // Builds at most `maximum` tiles, all hidden: a picture with a text for
    // words, a text for sentences. The number built; 0 when none could be.
    virtual std::uint32_t Create(bool words, std::uint32_t maximum) = 0;
    virtual void Destroy() = 0;
    virtual void SetContent(std::uint32_t cell, const CGfxItemContent& content) = 0;
    // 0 and nothing done unless first <= last < the number of tiles.
    virtual int SetStateRange(std::uint32_t first, std::uint32_t last, std::uint32_t flags) = 0;
    int SetState(std::uint32_t cell, std::uint32_t flags) { return SetStateRange(cell, cell, flags); }
};

// The learning pane as the session sees it.
class CEduView {
public:
    virtual ~CEduView() = default;
    // The pane's update codes: position, clock, mistakes, alert.
    virtual void Update(std::int32_t code, std::int32_t value) = 0;
    // The answer line: the text to show (choose variant) or the edit mask of
    // the answer field with the caret position (type variant); an empty text
    // clears it.
    virtual void SetAnswerText(const std::string& text, std::int32_t cursor) = 0;
    virtual void SetAnswerReadOnly(bool readOnly) = 0;
    // The Yes/No question with the UI text of that id: IDYES or IDNO.
    virtual int Ask(txt::UiTextId textId) = 0;
};

// The session's posted requests. Each carries the session's generation; the
// receiver drops one whose session is no longer the current one.
class CEduPoster {
public:
    virtual ~CEduPoster() = default;
    // The settings dialog, once the current message is done.
    virtual void PostSettingsRequest(std::uint32_t generation) = 0;
    // Back to the theme pane.
    virtual void PostSwitchToThemes(std::uint32_t generation) = 0;
};

// The loaded items, the session flags and the current user's settings.
class CEduItems {
public:
    virtual ~CEduItems() = default;
    virtual std::uint32_t GetSessionFlags() const = 0;
    // The current user's record for the session flags; null without a user.
    virtual CEduSettings* GetSettings() = 0;
    // N: the items shown in both languages.
    virtual std::uint32_t GetCount() const = 0;
    // The texts of item i; null past the end.
    virtual const char* GetNative(std::uint32_t i) const = 0;
    virtual const char* GetLearned(std::uint32_t i) const = 0;
    // The picture of word i and its learned pronunciation (never the own
    // recording): false when no path can be built.
    virtual bool GetPicturePath(std::uint32_t i, CText& out) const = 0;
    virtual bool GetSoundPath(std::uint32_t i, CText& out) const = 0;
    // What a test result is stored under: the learned list's language and
    // theme (0 for the mixed theme).
    virtual std::int32_t GetLearnedLngId() const = 0;
    virtual std::uint32_t GetThemeId() const = 0;
};

// Everything together; none of the pointers is owned, and all must outlive
// the manager that uses them.
struct CEduPorts {
    CEduClock* clock = nullptr;
    CEduWaiter* waiter = nullptr;
    CEduAudio* audio = nullptr;
    CEduTimer* timer = nullptr;
    CEduGrid* grid = nullptr;
    CEduView* view = nullptr;
    CEduPoster* poster = nullptr;
    CEduItems* items = nullptr;
    // The random draws of the order and of the engine.
    CRandomPick pick;
};
