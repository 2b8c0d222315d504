// Ports of the tests' own for a learning session: a clock that moves only
// when told, a wait that moves it and runs what the test scripted for that
// moment, sounds that play for a set time, and tiles, pane, dialogs and
// posted requests that only note what they are asked. A whole session then
// runs without a window, in exact, repeatable time. Also used by the
// benchmarks, so it needs nothing of the test framework.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "base/Text.h"
#include "base/UiTextIds.h"
#include "content/EduSettings.h"
#include "content/ThemeDsc.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/EduPorts.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/TeachItemMng.h"
#include "workspace/items/TestItemMng.h"

namespace edufakes {

class Clock : public CEduClock {
public:
    std::uint32_t NowMs() override { return now; }
    std::uint32_t now = 1000;
};

// Each wait moves the clock by its length, with the busy flag set; the hook
// runs in the middle of it, as events do that arrive while the program waits.
class Waiter : public CEduWaiter {
public:
    explicit Waiter(Clock& clock) : m_clock(clock) {}
    void Wait(std::uint32_t ms) override {
        ++depth;
        waits.push_back(ms);
        total += ms;
        m_clock.now += ms;
        if (during) {
            auto hook = during;
            hook();
        }
        --depth;
    }
    bool IsWaiting() const override { return depth > 0; }

    std::function<void()> during;
    std::vector<std::uint32_t> waits;
    std::uint64_t total = 0;
    int depth = 0;

private:
    Clock& m_clock;
};

// A sound plays for `durationMs` of the clock from its start; "Data/Sound/n"
// stands for application sound n.
class Audio : public CEduAudio {
public:
    explicit Audio(Clock& clock) : m_clock(clock) {}
    std::uint32_t Play(const char* path) override {
        played.push_back(path ? path : "");
        // Opening the file takes its time before the sound starts.
        m_clock.now += playCostMs;
        if (result != 0) return result;
        m_end = m_clock.now + durationMs;
        m_playing = durationMs > 0;
        return 0;
    }
    std::uint32_t GetState() const override {
        if (endless) return STATE_PLAYING;
        return m_playing && static_cast<std::int32_t>(m_end - m_clock.now) > 0 ? STATE_PLAYING : 0;
    }
    void AppSoundPath(int n, CText& out) override {
        if (n == 3) n = 3 + (wrongSound++ % 3);
        out = ("app" + std::to_string(n)).c_str();
    }
    // Sounds played since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> p;
        p.swap(played);
        return p;
    }

    std::vector<std::string> played;
    std::uint32_t durationMs = 0;  // 0: as without a device, nothing plays
    std::uint32_t playCostMs = 0;  // what starting a sound takes of the clock
    std::uint32_t result = 0;
    bool endless = false;
    int wrongSound = 0;

private:
    Clock& m_clock;
    std::uint32_t m_end = 0;
    bool m_playing = false;
};

class Timer : public CEduTimer {
public:
    explicit Timer(Clock& clock) : m_clock(clock) {}
    void Start() override {
        active = true;
        ++starts;
        startedAt = m_clock.now;
    }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }
    bool active = false;
    int starts = 0;
    std::uint32_t startedAt = 0;

private:
    Clock& m_clock;
};

class Grid : public CEduGrid {
public:
    struct Tile {
        std::uint32_t id = 0xFFFFFFFF;
        std::string text;
        std::string picture;
        std::uint32_t state = 0;  // the last flags set
        bool shown = false;
    };
    std::uint32_t Create(bool wordTiles, std::uint32_t maximum) override {
        words = wordTiles;
        ++creates;
        const std::uint32_t n = std::min(maximum, capacity);
        tiles.assign(n, Tile());
        return n;
    }
    void Destroy() override { tiles.clear(); }
    void SetContent(std::uint32_t cell, const CGfxItemContent& c) override {
        if (cell >= tiles.size()) return;
        Tile& t = tiles[cell];
        t.id = c.id;
        t.text = c.text1 ? c.text1 : "";
        t.picture = c.text2OrPicture ? c.text2OrPicture : "";
        ++contents;
    }
    int SetStateRange(std::uint32_t first, std::uint32_t last, std::uint32_t flags) override {
        if (last < first || last >= tiles.size()) return 0;
        for (std::uint32_t i = first; i <= last; ++i) {
            tiles[i].state = flags;
            if (flags & CGfxItem::STATE_HIDE) tiles[i].shown = false;
            if (flags & CGfxItem::STATE_SHOW) tiles[i].shown = true;
            log.push_back({i, flags});
        }
        return 1;
    }
    std::uint32_t ShownCount() const {
        std::uint32_t n = 0;
        for (const Tile& t : tiles) n += t.shown;
        return n;
    }

    std::uint32_t capacity = 12;  // how many fit the pane
    bool words = false;
    int creates = 0;
    int contents = 0;
    std::vector<Tile> tiles;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> log;  // (cell, flags)
};

class View : public CEduView {
public:
    void Update(std::int32_t code, std::int32_t value) override {
        updates.push_back({code, value});
        last[code] = value;
    }
    void SetAnswerText(const std::string& text, std::int32_t caret) override {
        answer = text;
        cursor = caret;
        if (!text.empty()) {
            lines.push_back(text);
            readOnly = false;
        }
    }
    void SetAnswerReadOnly(bool ro) override { readOnly = ro; }
    int Ask(txt::UiTextId textId) override {
        asked.push_back(textId);
        if (during) during();
        int a = IDNO;
        if (!answers.empty()) {
            a = answers.front();
            answers.pop_front();
        }
        return a;
    }
    // The last value of an update code; -1000 when never given.
    std::int32_t Last(std::int32_t code) const {
        auto it = last.find(code);
        return it == last.end() ? -1000 : it->second;
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> updates;
    std::map<std::int32_t, std::int32_t> last;
    std::string answer;
    std::int32_t cursor = 0;
    bool readOnly = true;
    std::vector<std::string> lines;  // every answer line presented
    std::vector<std::uint32_t> asked;
    std::deque<int> answers;
    std::function<void()> during;  // while the question is open
};

// The requests wait in a queue, as posted messages do, until Deliver.
class Poster : public CEduPoster {
public:
    struct Message {
        bool settings;
        std::uint32_t generation;
    };
    void PostSettingsRequest(std::uint32_t generation) override { queue.push_back({true, generation}); }
    void PostSwitchToThemes(std::uint32_t generation) override { queue.push_back({false, generation}); }

    std::deque<Message> queue;
};

// N items: native "n<i>", learned texts as given (default "l<i>"), a picture
// and a sound path for each unless listed as missing.
class Items : public CEduItems {
public:
    explicit Items(std::uint32_t n = 6) { SetCount(n); }
    void SetCount(std::uint32_t n) {
        native.clear();
        learned.clear();
        for (std::uint32_t i = 0; i < n; ++i) {
            native.push_back("n" + std::to_string(i));
            learned.push_back("l" + std::to_string(i));
        }
    }
    std::uint32_t GetSessionFlags() const override { return flags; }
    CEduSettings* GetSettings() override { return hasUser ? &settings : nullptr; }
    std::uint32_t GetCount() const override { return static_cast<std::uint32_t>(native.size()); }
    const char* GetNative(std::uint32_t i) const override {
        return i < native.size() ? native[i].c_str() : nullptr;
    }
    const char* GetLearned(std::uint32_t i) const override {
        return i < learned.size() ? learned[i].c_str() : nullptr;
    }
    bool GetPicturePath(std::uint32_t i, CText& out) const override {
        if (i >= native.size() || noPicture.count(i)) return false;
        out = ("pic" + std::to_string(i)).c_str();
        return true;
    }
    bool GetSoundPath(std::uint32_t i, CText& out) const override {
        if (i >= native.size() || noSound.count(i)) return false;
        out = ("snd" + std::to_string(i)).c_str();
        return true;
    }
    std::int32_t GetLearnedLngId() const override { return 2; }
    std::uint32_t GetThemeId() const override { return themeId; }

    std::uint32_t flags = kSessionWords | kSessionTeach | kSessionChoose;
    CEduSettings settings{kDifficultyLevel1, kTimeModeNone, 0, 20, 20};
    bool hasUser = true;
    std::uint32_t themeId = 7;
    std::vector<std::string> native, learned;
    std::set<std::uint32_t> noPicture, noSound;
};

class TeachDialogs : public CTeachDialogs {
public:
    int Init(std::uint32_t sessionFlags) override {
        ++inits;
        flags = sessionFlags;
        return initResult;
    }
    void ClearTile() override { ++clears; }
    int Settings() override {
        ++settings;
        if (onSettings) onSettings();
        return Next(settingsResults, 1);
    }
    void ShowItem(std::uint32_t item) override {
        popups.push_back(item);
        if (onPopup) onPopup();
    }
    int Results(const std::vector<CTWETeacher::CItemStat>& s) override {
        stats = s;
        ++results;
        return Next(resultsResults, 2);
    }

    int initResult = 1;
    int inits = 0, clears = 0, settings = 0, results = 0;
    std::uint32_t flags = 0;
    std::deque<int> settingsResults, resultsResults;
    std::vector<std::uint32_t> popups;
    std::vector<CTWETeacher::CItemStat> stats;
    std::function<void()> onSettings, onPopup;

private:
    static int Next(std::deque<int>& q, int otherwise) {
        if (q.empty()) return otherwise;
        const int r = q.front();
        q.pop_front();
        return r;
    }
};

class TestDialogs : public CTestDialogs {
public:
    struct Mistake {
        std::uint32_t item;
        std::string answer;
    };
    int Init(std::uint32_t sessionFlags, const CTWETester&) override {
        ++inits;
        flags = sessionFlags;
        return initResult;
    }
    int Settings() override {
        ++settings;
        if (onSettings) onSettings();
        return Next(settingsResults, 1);
    }
    int Results(const CUserResDsc& r, const CTWETester& tester) override {
        ++results;
        result = r;
        mistakes.clear();
        for (std::uint32_t i = 0; i < tester.GetMistakeCount(); ++i)
            mistakes.push_back({tester.GetMistake(i)->item, tester.GetMistake(i)->answer.GetText()
                                                                ? tester.GetMistake(i)->answer.GetText()
                                                                : ""});
        return Next(resultsResults, 2);
    }

    int initResult = 1;
    int inits = 0, settings = 0, results = 0;
    std::uint32_t flags = 0;
    std::deque<int> settingsResults, resultsResults;
    CUserResDsc result;
    std::vector<Mistake> mistakes;
    std::function<void()> onSettings;

private:
    static int Next(std::deque<int>& q, int otherwise) {
        if (q.empty()) return otherwise;
        const int r = q.front();
        q.pop_front();
        return r;
    }
};

// One session's world: the ports, a seeded random source and the manager.
class Session {
public:
    explicit Session(std::uint32_t seed = 1) : waiter(clock), audio(clock), timer(clock), random(seed) {
        ports.clock = &clock;
        ports.waiter = &waiter;
        ports.audio = &audio;
        ports.timer = &timer;
        ports.grid = &grid;
        ports.view = &view;
        ports.poster = &poster;
        ports.items = &items;
        ports.pick = [this](std::int32_t* out, std::uint32_t count, std::int32_t range) {
            return random.Pick(out, count, range);
        };
    }

    // The manager the session flags ask for, initialised: 1 or 0.
    int Init() {
        if (items.flags & kSessionTest) {
            auto d = std::make_unique<TestDialogs>();
            testDialogs = d.get();
            mng = std::make_unique<CTestItemMng>(ports, std::move(d));
        } else {
            auto d = std::make_unique<TeachDialogs>();
            teachDialogs = d.get();
            mng = std::make_unique<CTeachItemMng>(ports, std::move(d));
        }
        return mng->Init(nullptr);
    }
    // Init, Start and the settings request answered: the clock runs.
    bool Begin() {
        if (Init() != 1 || mng->Start() != 1) return false;
        Deliver();
        return timer.active;
    }
    // Hands the posted requests to the manager as the frame does: those of
    // another generation are dropped. The switches are counted.
    void Deliver() {
        while (!poster.queue.empty()) {
            const Poster::Message m = poster.queue.front();
            poster.queue.pop_front();
            if (m.generation != mng->GetGeneration()) {
                ++dropped;
                continue;
            }
            if (m.settings)
                mng->SettingsDialog();
            else
                ++switches;
        }
    }
    // One second passes and the timer ticks.
    void Tick() {
        clock.now += 1000;
        m_beat = clock.now;
        m_beatStarts = timer.starts;
        if (timer.active) mng->Tick();
    }
    // The timer's next tick `ms` after its last one (or after its start): a
    // timer keeps its own beat, whatever time its handlers took in between.
    void TickAfter(std::uint32_t ms) {
        if (m_beatStarts != timer.starts) m_beat = timer.startedAt;
        m_beatStarts = timer.starts;
        m_beat += ms;
        if (static_cast<std::int32_t>(m_beat - clock.now) > 0) clock.now = m_beat;
        if (timer.active) mng->Tick();
    }
    int ResultsShown() const {
        return teachDialogs ? teachDialogs->results : testDialogs ? testDialogs->results : 0;
    }
    // The item being asked; kNone when none is.
    std::uint32_t Asked() const {
        if (mng->IsPending() || !mng->GetEngine().IsRunning()) return CItemMng::kNone;
        const CTWEEducation::CItemRef* r = mng->GetEngine().Current();
        return r ? r->item : CItemMng::kNone;
    }
    // The item of a shown tile other than the asked one (another learned text).
    std::uint32_t WrongItem() const {
        const std::uint32_t asked = Asked();
        for (const Grid::Tile& t : grid.tiles)
            if (t.shown && t.id != asked && items.learned[t.id] != items.learned[asked]) return t.id;
        return CItemMng::kNone;
    }
    // Answers the asked item, right or not, as the variant answers.
    void AnswerAsked(bool right) {
        const std::uint32_t asked = Asked();
        if (mng->IsTypeVariant())
            mng->AnswerByText(right ? items.learned[asked].c_str() : "wrong");
        else
            mng->AnswerByClick(right ? asked : WrongItem());
    }
    // Ticks until an item is asked or the session is over; false at the end.
    bool NextItem(int maxTicks = 100) {
        for (int i = 0; i < maxTicks; ++i) {
            Deliver();
            if (!mng->GetEngine().IsRunning() && mng->IsPending()) return false;
            if (Asked() != CItemMng::kNone) return true;
            Tick();
        }
        return false;
    }
    // Answers until the session ends, right by the learner's rule; the
    // number of answers given.
    // It stops at the results, also when Retry starts the next session.
    int Run(const std::function<bool(int)>& right, int maxAnswers = 10000) {
        int n = 0;
        const int results = ResultsShown();
        while (n < maxAnswers && ResultsShown() == results && NextItem()) {
            AnswerAsked(right(n));
            ++n;
        }
        Deliver();
        return n;
    }

    Clock clock;
    Waiter waiter;
    Audio audio;
    Timer timer;
    Grid grid;
    View view;
    Poster poster;
    Items items;
    CRandom random;
    CEduPorts ports;
    std::unique_ptr<CEduItemMng> mng;
    TeachDialogs* teachDialogs = nullptr;
    TestDialogs* testDialogs = nullptr;
    int switches = 0;
    int dropped = 0;

private:
    std::uint32_t m_beat = 0;
    int m_beatStarts = 0;
};

}  // namespace edufakes
