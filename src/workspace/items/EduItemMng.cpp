#include "workspace/items/EduItemMng.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/UiTextIds.h"
#include "content/EduSettings.h"
#include "content/ThemeDsc.h"
#include "workspace/Pane.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/AnswerMask.h"

namespace {

// Generations are unique across the managers, so a request of one never
// passes for the other's.
std::uint32_t NewGeneration() {
    static std::uint32_t last = 0;
    if (++last == 0) ++last;
    return last;
}

constexpr txt::UiTextId kStopTestText = txt::kStopTheTest;
constexpr txt::UiTextId kStopTeachText = txt::kStopTeaching;

}  // namespace

CEduItemMng::CEduItemMng(const CEduPorts& ports) : m_ports(ports), m_generation(NewGeneration()) {}

CEduItemMng::~CEduItemMng() {
    // The base's own Reset: a subclass's has already gone with its members.
    CEduItemMng::Reset();
}

bool CEduItemMng::IsTest() const {
    return (m_flags & kSessionTest) != 0;
}

bool CEduItemMng::IsTypeVariant() const {
    return (m_flags & kSessionType) != 0;
}

const char* CEduItemMng::Native(std::uint32_t item) const {
    const char* t = m_ports.items->GetNative(item);
    return t ? t : "";
}

const char* CEduItemMng::Learned(std::uint32_t item) const {
    const char* t = m_ports.items->GetLearned(item);
    return t ? t : "";
}

const CGfxItemContent* CEduItemMng::GetContent(std::uint32_t item) {
    if (item >= m_count) return nullptr;
    if (m_flags & kSessionWords) {
        // A word without a picture path still gets its tile, with no picture.
        if (!m_ports.items->GetPicturePath(item, m_picture) || !m_picture.GetText()) m_picture = "";
        m_wordContent = {item, Native(item), m_picture.GetText(), nullptr};
        return &m_wordContent;
    }
    m_sentenceContent = {item, Native(item), nullptr, nullptr};
    return &m_sentenceContent;
}

int CEduItemMng::Init(CPane* pane) {
    AttachPane(pane);
    m_flags = m_ports.items->GetSessionFlags();
    m_pSettings = m_ports.items->GetSettings();
    m_count = m_ports.items->GetCount();
    if (!m_pSettings || m_count == 0) {
        Reset();
        return 0;
    }
    const bool words = (m_flags & kSessionWords) != 0;
    std::uint32_t maximum = m_count;
    if (m_flags & kSessionChoose) maximum = std::min(maximum, words ? kMaxChooseWords : kMaxChooseSentences);
    const std::uint32_t built = m_ports.grid->Create(words, maximum);
    if (built == 0) {
        Reset();
        return 0;
    }
    m_tilesPerPage = std::min(built, m_count);
    try {
        m_cells.assign(m_tilesPerPage, kNone);
    } catch (const std::bad_alloc&) {
        Reset();
        return 0;
    }
    m_initialised = 1;
    return 1;
}

void CEduItemMng::Reset() {
    if (m_pEngine) m_pEngine->Reset();
    m_cells.clear();
    if (m_ports.timer) m_ports.timer->Stop();
    if (m_ports.grid) m_ports.grid->Destroy();
    m_pending = 1;
    m_busy = 0;
    m_asking = false;
    m_settingsWaiting = false;
    // Whatever this session still has posted goes unanswered.
    m_generation = NewGeneration();
    CItemMng::Reset();
}

void CEduItemMng::Hover(std::uint32_t item) {
    if (!(m_flags & kSessionChoose) || item == m_hover) return;
    if (m_hover != kNone && m_hover != m_selected)
        m_ports.grid->SetState(CellOfItem(m_hover), CGfxItem::STATE_NORMAL);
    if (item == m_selected) {
        // The tile being answered keeps its look.
        m_hover = kNone;
        return;
    }
    m_ports.grid->SetState(CellOfItem(item), CGfxItem::STATE_HOVER);
    m_hover = item;
}

std::uint32_t CEduItemMng::CellOfItem(std::uint32_t item) const {
    for (std::size_t c = 0; c < m_cells.size(); ++c)
        if (m_cells[c] == item) return static_cast<std::uint32_t>(c);
    return kNone;
}

std::int32_t CEduItemMng::BuildAnswerMask(std::string_view learned, std::uint32_t difficulty,
                                          bool typeVariant, std::string& out) {
    return ::BuildAnswerMask(learned, difficulty, typeVariant, out);
}

int CEduItemMng::PrepareOrder() {
    const bool pad = (m_flags & kSessionTest) && (m_flags & kSessionChoose);
    m_elapsed = 0;
    return RandomOrder(pad, m_ports.pick);
}

int CEduItemMng::StartSession(std::uint32_t levels) {
    if (!m_initialised || PrepareOrder() != 1) return 0;
    CTWEEducation::CParams params;
    params.count = m_count;
    params.pageSize = m_tilesPerPage;
    params.order = m_order;
    params.pad = (m_flags & kSessionTest) && (m_flags & kSessionChoose);
    params.levels = levels;
    if (m_pEngine->Init(params) != 1) return 0;
    std::fill(m_cells.begin(), m_cells.end(), kNone);
    FillPage();
    const std::uint32_t shown = m_pEngine->GetNewCount();
    // Shown and normal: a tile marked in the last session does not keep its look.
    if (shown == 0 ||
        m_ports.grid->SetStateRange(0, shown - 1, CGfxItem::STATE_SHOW | CGfxItem::STATE_NORMAL) != 1)
        return 0;
    if (IsTest()) m_ports.view->Update(UPD_MISTAKES, 0);
    m_ports.view->Update(UPD_POSITION, 0);
    m_ports.view->Update(UPD_CLOCK, 0);
    m_ports.view->SetAnswerText(std::string(), 0);
    // Nothing is presented until the settings dialog has started the clock.
    m_pending = 1;
    m_busy = 0;
    m_selected = kNone;
    m_hover = kNone;
    m_generation = NewGeneration();
    m_ports.poster->PostSettingsRequest(m_generation);
    return 1;
}

bool CEduItemMng::SettingsDue() {
    // Stopped before its settings came up: the session is over.
    return m_initialised && m_pEngine->IsRunning() && !DeferSettings();
}

void CEduItemMng::SettingsDone(int result) {
    if (result == 1) {
        StartClock();
        return;
    }
    m_pEngine->Stop();
    m_ports.poster->PostSwitchToThemes(m_generation);
}

void CEduItemMng::ResultsDone(int result) {
    if (result == 4 && Start() == 1) return;
    m_ports.poster->PostSwitchToThemes(m_generation);
}

void CEduItemMng::StartClock() {
    m_pending = 1;
    m_busy = 0;
    m_ports.timer->Start();
    m_sessionStart = m_ports.clock->NowMs();
}

void CEduItemMng::FlipClocks() {
    // Running: a tick count; frozen: the milliseconds elapsed. The same
    // subtraction goes either way, and wraps as the tick count does.
    const std::uint32_t now = m_ports.clock->NowMs();
    m_sessionStart = now - m_sessionStart;
    m_itemStart = now - m_itemStart;
}

std::int64_t CEduItemMng::ClockValue(std::uint32_t now) const {
    const std::uint32_t mode = m_pSettings->timeMode;
    const std::int64_t session = ClockSeconds(now - m_sessionStart);
    if (mode & kTimeModeNone) return session;
    if (mode & kTimeModePerTest) return std::int64_t{m_pSettings->timePerTest} - session;
    return std::int64_t{m_pSettings->timePerItem} - std::int64_t{ClockSeconds(now - m_itemStart)};
}

void CEduItemMng::Tick() {
    if (m_ports.waiter->IsWaiting() || !m_initialised || !m_pEngine->IsRunning() || m_busy) return;
    // One reading for the whole tick: what it does takes time of its own.
    const std::uint32_t now = m_ports.clock->NowMs();
    const std::uint32_t mode = m_pSettings->timeMode;
    const bool perTest = !(mode & kTimeModeNone) && (mode & kTimeModePerTest) && !(mode & kTimeModePerItem);
    auto show = [this](std::int64_t v) {
        m_ports.view->Update(UPD_CLOCK,
                             static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)));
    };
    // The test's time out: it ends before another item is presented.
    if (perTest && m_pending && ClockValue(now) <= 0) {
        show(ClockValue(now));
        EndSession();
        return;
    }
    if (m_pending) {
        PresentNext(now);
        m_pending = 0;
    }
    const std::int64_t v = ClockValue(now);
    show(v);
    if (mode & kTimeModeNone) return;
    if (v >= 1 && v <= 5 && !(m_ports.audio->GetState() & CEduAudio::STATE_PLAYING)) {
        // Every second another of the two warnings.
        m_ports.audio->AppSoundPath(static_cast<int>(v & 1), m_path);
        if (m_path.GetText()) m_ports.audio->Play(m_path.GetText());
    }
    if (v > 0) return;
    if (mode & kTimeModePerItem) {
        if (IsTypeVariant())
            AnswerByText("");
        else
            AnswerByClick(kNone);
    } else {
        EndSession();
    }
}

void CEduItemMng::PresentNext(std::uint32_t now) {
    const CTWEEducation::CItemRef* ref = m_pEngine->Next();
    if (!ref) return;
    const CTWEEducation::CItemRef asked = *ref;
    std::string line;
    const std::int32_t first =
        BuildAnswerMask(Learned(asked.item), m_pSettings->difficulty, IsTypeVariant(), line);
    if (IsTypeVariant()) {
        m_ports.grid->SetState(asked.cell, CGfxItem::STATE_SELECTED);
    } else if (m_ports.items->GetSoundPath(asked.item, m_path) && m_path.GetText()) {
        // Without a path nothing plays: the scratch path may still name
        // another item's sound.
        m_ports.audio->Play(m_path.GetText());
    }
    m_ports.view->SetAnswerText(line, first);
    m_itemStart = now;
}

void CEduItemMng::Feedback(std::uint32_t item, int kind) {
    bool built = true;
    if (kind == FEEDBACK_RIGHT) {
        if (IsTypeVariant())
            built = item != kNone && m_ports.items->GetSoundPath(item, m_path);
        else
            m_ports.audio->AppSoundPath(SND_RIGHT, m_path);
    } else {
        m_ports.audio->AppSoundPath(kind == FEEDBACK_WRONG ? SND_WRONG : SND_NO_ANSWER, m_path);
    }
    built = built && m_path.GetText() && *m_path.GetText();
    const std::uint32_t rc = built ? m_ports.audio->Play(m_path.GetText()) : 1;
    if (rc != 0) {
        m_ports.waiter->Wait(kFeedbackStepMs);
    } else {
        for (std::uint32_t n = 0;
             n < kFeedbackMaxSteps && (m_ports.audio->GetState() & CEduAudio::STATE_PLAYING); ++n)
            m_ports.waiter->Wait(kFeedbackStepMs);
    }
    m_ports.waiter->Wait(kFeedbackStepMs);
    if (!m_initialised) return;
    if (kind != FEEDBACK_RIGHT) m_ports.view->Update(UPD_ALERT, 0);
    if (item != kNone) m_ports.grid->SetState(CellOfItem(item), CGfxItem::STATE_NORMAL);
}

void CEduItemMng::Answer(bool byClick, std::uint32_t clicked, const char* text) {
    if (m_ports.waiter->IsWaiting() || !m_initialised) return;
    if (byClick ? !(m_flags & kSessionChoose) : !IsTypeVariant()) return;
    // Nothing is being asked: the next item is still to come, the session
    // has not started or has ended.
    if (m_pending || !m_pEngine->IsRunning()) return;
    const CTWEEducation::CItemRef* current = m_pEngine->Current();
    if (!current) return;
    if (byClick && clicked != kNone && clicked >= m_count) return;
    const CTWEEducation::CItemRef ref = *current;
    const bool test = IsTest();

    m_busy = 1;
    if (byClick) m_selected = clicked;
    FlipClocks();
    if (!byClick) m_ports.view->SetAnswerReadOnly(true);

    const char* asked = Learned(ref.item);
    const char* typed = text ? text : "";
    bool right = false;
    const char* given = nullptr;
    if (byClick) {
        // Two items of the same learned text are both right.
        right = clicked != kNone && std::strcmp(Learned(clicked), asked) == 0;
        if (test) given = clicked == kNone ? "" : Native(clicked);
    } else {
        // An empty answer is never right, even for an empty learned text.
        right = *typed != 0 && std::strcmp(typed, asked) == 0;
        if (test) given = typed;
    }
    m_pEngine->Answer({right, given});
    m_ports.view->Update(UPD_POSITION, static_cast<std::int32_t>(m_pEngine->Progress()));

    const std::uint32_t clickedCell = byClick ? CellOfItem(clicked) : kNone;
    if (byClick && !test) {
        if (right) {
            m_ports.grid->SetState(clickedCell, CGfxItem::STATE_SELECTED);
        } else {
            m_ports.view->Update(UPD_ALERT, 1);
            m_ports.grid->SetState(clickedCell, CGfxItem::STATE_WRONG);
        }
    } else if (byClick) {
        m_ports.grid->SetState(clickedCell, right ? CGfxItem::STATE_SELECTED : CGfxItem::STATE_WRONG);
    } else if (!right && !test) {
        m_ports.view->Update(UPD_ALERT, 1);
    }
    if (test && !right) {
        m_ports.view->Update(UPD_MISTAKES, static_cast<std::int32_t>(MistakeCount()));
        m_ports.view->Update(UPD_ALERT, 1);
    }

    const bool none = byClick ? clicked == kNone : *typed == 0;
    Feedback(byClick ? clicked : ref.item, none ? FEEDBACK_NONE : right ? FEEDBACK_RIGHT : FEEDBACK_WRONG);
    if (m_initialised && !test && !right) ShowItemPopup(ref.item);
    // The session was taken down while the feedback or the popup waited.
    if (!m_initialised) {
        m_busy = 0;
        m_selected = kNone;
        return;
    }
    FlipClocks();
    AfterAnswer();
    m_busy = 0;
    if (byClick) m_selected = kNone;
}

void CEduItemMng::AfterAnswer() {
    if (!m_pEngine->IsRunning()) {
        EndSession();
        return;
    }
    m_ports.view->SetAnswerText(std::string(), 0);
    if (m_pEngine->GetNewCount() != 0) {
        // A tile hovered during the feedback does not keep its highlight.
        if (m_hover != kNone) m_ports.grid->SetState(CellOfItem(m_hover), CGfxItem::STATE_NORMAL);
        FillPage();
        m_hover = kNone;
    }
    m_pending = 1;
}

void CEduItemMng::EndSession() {
    // The seconds the clock showed, also when the test's time ran out.
    m_elapsed = ClockSeconds(m_ports.clock->NowMs() - m_sessionStart);
    m_ports.timer->Stop();
    m_pEngine->Finish();
    m_pending = 1;
    ResultsDialog();
}

void CEduItemMng::QueryStop() {
    // Nothing runs (the session ended or never started): back without asking.
    if (!m_initialised || !m_pEngine->IsRunning()) {
        m_ports.poster->PostSwitchToThemes(m_generation);
        return;
    }
    const bool ticking = m_ports.timer->IsActive();
    FlipClocks();
    m_ports.timer->Stop();
    m_asking = true;
    const int answer = m_ports.view->Ask(IsTest() ? kStopTestText : kStopTeachText);
    m_asking = false;
    const bool settingsWaiting = m_settingsWaiting;
    m_settingsWaiting = false;
    if (answer == IDYES) {
        m_pEngine->Stop();
        m_ports.poster->PostSwitchToThemes(m_generation);
        return;
    }
    // Before the settings dialog has started the clock there is no tick to resume.
    if (ticking) m_ports.timer->Start();
    FlipClocks();
    if (settingsWaiting) m_ports.poster->PostSettingsRequest(m_generation);
}

bool CEduItemMng::DeferSettings() {
    if (!m_asking) return false;
    m_settingsWaiting = true;
    return true;
}

void CEduItemMng::Replay() {
    if (m_busy || !m_initialised || (m_ports.audio->GetState() & CEduAudio::STATE_PLAYING)) return;
    // Until the next tick presents the next item nothing is asked: before
    // the first item and between an answer and the next (a test's engine has
    // moved on to an item not shown yet).
    if (m_pending) return;
    const CTWEEducation::CItemRef* ref = m_pEngine->Current();
    if (!ref) return;
    if (m_ports.items->GetSoundPath(ref->item, m_path) && m_path.GetText())
        m_ports.audio->Play(m_path.GetText());
}
