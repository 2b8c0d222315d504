// CEduItemMng: one teach or test session as it runs on screen. It builds the
// tiles of the loaded items, keeps the session's clock and the item's clock
// with the one-second tick, its warning sounds and time-outs, presents each
// item the engine picks with its answer line, takes the answer (a click on a
// tile or a typed text), gives the feedback sound and pause, asks before a
// session is stopped, replays the pronunciation and ends the session. It
// reaches everything through its ports (workspace/items/EduPorts.h); the
// teach and the test manager own the engine and the session's dialogs.
//
// Items are addressed by their index among the loaded items, tiles by cell.
// The clocks are tick counts in milliseconds while they run; while an answer
// is processed or the stop question is open they hold the milliseconds
// elapsed instead ("frozen"), so feedback and dialogs do not count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "workspace/engine/Education.h"
#include "workspace/items/EduPorts.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/ItemMng.h"

struct CEduSettings;

class CEduItemMng : public CItemMng {
public:
    // Feedback kinds.
    enum : int { FEEDBACK_RIGHT = 0, FEEDBACK_WRONG = 1, FEEDBACK_NONE = 2 };
    // The application sounds of a session.
    enum : int {
        SND_EVEN_SECONDS = 0,
        SND_ODD_SECONDS = 1,
        SND_NO_ANSWER = 2,
        SND_WRONG = 3,
        SND_RIGHT = 6,
    };
    // The feedback waits in steps of this while its sound plays, at most this
    // many times: a sound whose end is never reported cannot hold the
    // program busy for longer.
    static constexpr std::uint32_t kFeedbackStepMs = 500;
    static constexpr std::uint32_t kFeedbackMaxSteps = 60;
    // A tick may come this much before the whole second it stands for (the
    // timer's own jitter, the work of the tick that started the clock): the
    // clocks count that second already, so none shows twice or is skipped.
    static constexpr std::uint32_t kTickSlackMs = 100;
    // At most this many tiles in the choose variant.
    static constexpr std::uint32_t kMaxChooseWords = 20;
    static constexpr std::uint32_t kMaxChooseSentences = 10;

    explicit CEduItemMng(const CEduPorts& ports);
    ~CEduItemMng() override;

    // The tile of item i: its native text and, for words, its picture (an
    // empty path when none can be built); null past the items.
    const CGfxItemContent* GetContent(std::uint32_t item) override;
    // The settings, the tiles and the cell table: 1, or 0 with the manager reset.
    int Init(CPane* pane) override;
    void Reset() override;
    void Select(std::uint32_t) override {}
    void Hover(std::uint32_t item) override;

    // Fills the cells of the items that are new since the last answer.
    virtual void FillPage() = 0;
    // A new session on the tiles: order, engine, first page, and the request
    // for the settings dialog. 1, or 0 when it cannot start.
    virtual int Start() = 0;
    virtual void SettingsDialog() = 0;
    virtual void ResultsDialog() = 0;
    // A click on the tile of an item, or kNone for a time-out (choose variant).
    virtual void AnswerByClick(std::uint32_t item) = 0;
    // The answer field's text, or "" for a time-out (type variant).
    virtual void AnswerByText(const char* text) = 0;

    // A random order of the items, padded in a test of the choose variant;
    // the session's length back to 0. 1 or 0.
    int PrepareOrder();
    // The settings dialog said Start: the first item comes with the next tick.
    void StartClock();
    // The one-second tick.
    void Tick();
    // The engine's next item, presented at `now`: the tick that brought it,
    // so the work of presenting does not eat into the item's time.
    void PresentNext(std::uint32_t now);
    void Feedback(std::uint32_t item, int kind);
    void AfterAnswer();
    void EndSession();
    // The toolbar's Back.
    void QueryStop();
    // The replay button.
    void Replay();
    // The first cell that shows the item; -1 (kNone) when none does.
    std::uint32_t CellOfItem(std::uint32_t item) const;

    // The answer line for a learned text at a difficulty (see AnswerMask.h).
    static std::int32_t BuildAnswerMask(std::string_view learned, std::uint32_t difficulty, bool typeVariant,
                                        std::string& out);

    CTWEEducation& GetEngine() const { return *m_pEngine; }
    std::uint32_t GetSessionFlags() const { return m_flags; }
    bool IsTest() const;
    bool IsTypeVariant() const;
    bool IsPending() const { return m_pending != 0; }
    bool IsBusy() const { return m_busy != 0; }
    // The session's length in whole seconds, set when it ends.
    std::uint32_t GetElapsed() const { return m_elapsed; }
    // Changes with every start and reset; the posted requests carry it.
    std::uint32_t GetGeneration() const { return m_generation; }
    const std::vector<std::uint32_t>& GetCellTable() const { return m_cells; }
    CEduSettings* GetSettings() const { return m_pSettings; }

protected:
    // The answer procedure the four answer operations share: by a click
    // (clicked item or kNone) or by a text.
    void Answer(bool byClick, std::uint32_t clicked, const char* text);
    // What the test and the teach manager add to it.
    virtual std::uint32_t MistakeCount() const { return 0; }
    virtual void ShowItemPopup(std::uint32_t /*item*/) {}
    // The start both managers make: a new order (padded in a test of the
    // choose variant), the engine over it, the first page filled and shown,
    // the session's first labels, and the request for the settings. 1, or 0
    // when it cannot start.
    int StartSession(std::uint32_t levels);
    // Whether a settings request is to be answered now: a session waits for
    // its settings, and no stop question is open.
    bool SettingsDue();
    // The settings dialog's result: 1 starts the clock, anything else stops
    // the session before any item and goes back to the themes.
    void SettingsDone(int result);
    // The results dialog's result: Retry (4) starts anew on the same tiles;
    // anything else, or a Retry that cannot start, goes back to the themes.
    void ResultsDone(int result);
    // Both clocks between running and frozen.
    void FlipClocks();
    // The clock's value in seconds at `now`: counting up without a limit,
    // else the seconds left of the test or of the item.
    std::int64_t ClockValue(std::uint32_t now) const;
    // The whole seconds a clock shows for the milliseconds it ran.
    static std::uint32_t ClockSeconds(std::uint32_t ms) {
        return static_cast<std::uint32_t>((std::uint64_t{ms} + kTickSlackMs) / 1000);
    }
    // The settings request came while the stop question is open: it waits
    // for the answer (true) instead of opening a dialog over the question.
    bool DeferSettings();
    const char* Native(std::uint32_t item) const;
    const char* Learned(std::uint32_t item) const;

    std::unique_ptr<CTWEEducation> m_pEngine;
    CEduPorts m_ports;
    CEduSettings* m_pSettings = nullptr;
    CText m_path;
    // The item shown in each cell; kNone for a hidden cell.
    std::vector<std::uint32_t> m_cells;
    std::uint32_t m_sessionStart = 0;
    std::uint32_t m_itemStart = 0;
    std::uint32_t m_elapsed = 0;
    std::uint8_t m_pending = 1;
    std::uint8_t m_busy = 0;
    bool m_asking = false;           // the stop question is open
    bool m_settingsWaiting = false;  // a settings request waits for its answer
    std::uint32_t m_flags = 0;
    std::uint32_t m_generation = 0;

private:
    CText m_picture;
    CGfxItemContent m_wordContent;
    CGfxItemContent m_sentenceContent;
};
