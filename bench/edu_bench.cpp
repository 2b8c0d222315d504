// Learning sessions: what the learning manager costs beside its engine, and
// the work of one answer on the real widgets.
//
// BM_EngineTest / BM_ManagerTest: a whole test of 99 items, the engine alone
// and then through CTestItemMng on quiet ports (no window, no sound, the
// clock and the waits simulated). BM_EngineTeach / BM_ManagerTeach: the same
// for a teach run of 99 items answered right nine times in ten. The same
// seeds give the same sessions, so the differences are the manager's.
//
// BM_AnswerOnWidgets: the learning pane offscreen with a test of twenty
// pictured words: from the click on a tile to the next item presented and
// the pane repainted, the feedback pauses left out (the waits return at once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "base/AppCfg.h"
#include "base/Random.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "content/EduSettings.h"
#include "content/ThemeDsc.h"
#include "lib/ContentWriters.h"
#include "lib/FolderServices.h"
#include "lib/Writers.h"
#include "platform/Fonts.h"
#include "workspace/EduPane.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/EduItemMng.h"
#include "workspace/items/TeachItemMng.h"
#include "workspace/items/TestItemMng.h"

namespace {

// EngineSession passes kPage as the page size and QuietPorts::Create caps its grid at it; the two
// must agree for the sessions to be comparable.
constexpr std::uint32_t kItems = 99;
constexpr std::uint32_t kPage = 12;

// ---- quiet ports: the least a session needs, nothing noted ----

class QuietPorts : public CEduClock,
                   public CEduWaiter,
                   public CEduAudio,
                   public CEduTimer,
                   public CEduGrid,
                   public CEduView,
                   public CEduPoster,
                   public CEduItems {
public:
    // The seed goes into a CRandom just as in EngineSession. The texts are made here once, so
    // building them is no part of a later call to GetNative or GetLearned.
    QuietPorts(std::uint32_t flags, std::uint32_t seed) : m_flags(flags), m_random(seed) {
        for (std::uint32_t i = 0; i < kItems; ++i) {
            m_native.push_back("native text " + std::to_string(i));
            m_learned.push_back("Gelerntes Wort " + std::to_string(i));
        }
    }
    // Each port points back at this object and pick captures it, so it must outlive the manager.
    // ManagerSession declares ports before mng for that reason: locals are destroyed in reverse
    // order.
    CEduPorts Ports() {
        CEduPorts p;
        p.clock = this;
        p.waiter = this;
        p.audio = this;
        p.timer = this;
        p.grid = this;
        p.view = this;
        p.poster = this;
        p.items = this;
        p.pick = [this](std::int32_t* out, std::uint32_t count, std::int32_t range) {
            return m_random.Pick(out, count, range);
        };
        return p;
    }

    std::uint32_t NowMs() override { return now; }
    // Moves the simulated clock instead of sleeping: Wait(500) at 1000 leaves NowMs() at 1500. The
    // manager sees its pauses pass, but they cost no measured time.
    void Wait(std::uint32_t ms) override { now += ms; }
    bool IsWaiting() const override { return false; }
    std::uint32_t Play(const char*) override { return 0; }
    std::uint32_t GetState() const override { return 0; }
    // Only a path is made up, with a file of its own for sound 6 and one for the rest; Play opens
    // nothing.
    void AppSoundPath(int n, CText& out) override {
        out = n == 6 ? "Data/Sound/0006.wav" : "Data/Sound/0003.wav";
    }
    // No timer stands behind this flag. ManagerSession calls Tick itself.
    void Start() override { active = true; }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }
    // Gives at most a page of tiles and returns how many were made: asked for 99 it makes 12,
    // asked for 5 it makes 5.
    std::uint32_t Create(bool, std::uint32_t maximum) override {
        m_tiles.assign(std::min(maximum, kPage), 0);
        return static_cast<std::uint32_t>(m_tiles.size());
    }
    void Destroy() override { m_tiles.clear(); }
    // Keeps just the id of the content; a cell outside the grid is ignored.
    void SetContent(std::uint32_t cell, const CGfxItemContent& c) override {
        if (cell < m_tiles.size()) m_tiles[cell] = c.id;
    }
    // Succeeds only for an ordered range inside the grid: with 12 tiles 0 to 11 gives 1, 0 to 12
    // gives 0, and an empty grid gives 0 for any range.
    int SetStateRange(std::uint32_t first, std::uint32_t last, std::uint32_t) override {
        return first <= last && last < m_tiles.size() ? 1 : 0;
    }
    // The value is marked as used, so the compiler can't drop the work of computing it.
    void Update(std::int32_t, std::int32_t value) override { benchmark::DoNotOptimize(value); }
    void SetAnswerText(const std::string& text, std::int32_t) override {
        benchmark::DoNotOptimize(text.data());
    }
    void SetAnswerReadOnly(bool) override {}
    // Questions are answered no and posted requests are dropped, so a session runs on without an
    // event loop.
    int Ask(std::uint32_t) override { return IDNO; }
    void PostSettingsRequest(std::uint32_t) override {}
    void PostSwitchToThemes(std::uint32_t) override {}
    std::uint32_t GetSessionFlags() const override { return m_flags; }
    CEduSettings* GetSettings() override { return &m_settings; }
    std::uint32_t GetCount() const override { return kItems; }
    // The pointer leads into a vector that does not change after the constructor, so it holds as
    // long as the ports do. An index of 99 or more gives null.
    const char* GetNative(std::uint32_t i) const override {
        return i < kItems ? m_native[i].c_str() : nullptr;
    }
    const char* GetLearned(std::uint32_t i) const override {
        return i < kItems ? m_learned[i].c_str() : nullptr;
    }
    // Builds a path for whatever index it gets and looks at no disk. The string work is part of
    // what the manager's benchmarks measure.
    bool GetPicturePath(std::uint32_t i, CText& out) const override {
        out = ("Themes/0010/Pictures/Words/" + std::to_string(i) + ".bmp").c_str();
        return true;
    }
    bool GetSoundPath(std::uint32_t i, CText& out) const override {
        out = ("Themes/0010/Languages/0002/Sound/Words/" + std::to_string(i) + ".wav").c_str();
        return true;
    }
    std::int32_t GetLearnedLngId() const override { return 2; }
    std::uint32_t GetThemeId() const override { return 10; }

    // Public because ManagerSession moves the clock on between answers.
    std::uint32_t now = 1000;
    bool active = false;

private:
    std::uint32_t m_flags;
    CRandom m_random;
    // The same values as PaneBench gives its user.
    CEduSettings m_settings{kDifficultyLevel2, kTimeModeNone, 0, 20, 20};
    std::vector<std::string> m_native, m_learned;
    std::vector<std::uint32_t> m_tiles;
};

// Each dialog returns at once, so no session waits for a person. The statistics handed to Results
// are marked as used to keep their computation in the measurement.
class QuietTeachDialogs : public CTeachDialogs {
public:
    int Init(std::uint32_t) override { return 1; }
    void ClearTile() override {}
    int Settings() override { return 1; }
    void ShowItem(std::uint32_t) override {}
    int Results(const std::vector<CTWETeacher::CItemStat>& s) override {
        benchmark::DoNotOptimize(s.data());
        return 2;
    }
};

class QuietTestDialogs : public CTestDialogs {
public:
    int Init(std::uint32_t, const CTWETester&) override { return 1; }
    int Settings() override { return 1; }
    int Results(const CUserResDsc& r, const CTWETester&) override {
        benchmark::DoNotOptimize(r.mistakes);
        return 2;
    }
};

// A learner who is right nine times in ten, the same for every seed.
struct Learner {
    // The learner has a generator of its own, so its answers take no draws from the session's
    // CRandom. Engine and manager sessions of one seed therefore hear the same run of right and
    // wrong.
    explicit Learner(std::uint32_t seed) : rng(seed ^ 0x9E3779B9u) {}
    // Draws 0 to 9, and only 0 is a wrong answer.
    bool Right() { return std::uniform_int_distribution<int>(0, 9)(rng) != 0; }
    std::mt19937 rng;
};

// The engine alone: the order, the session, the statistics.
std::uint32_t EngineSession(bool test, std::uint32_t seed) {
    // One generator serves the item order first and the engine's own draws after it; changing that
    // sequence changes the session a seed stands for. It is declared before the engine, so it
    // outlives it.
    CRandom random(seed);
    Learner learner(seed);
    std::vector<std::int32_t> order(kItems);
    random.Pick(order.data(), kItems, static_cast<std::int32_t>(kItems));
    std::unique_ptr<CTWEEducation> engine;
    if (test)
        engine = std::make_unique<CTWETester>(CTWEEducation::PickFrom(random));
    else
        engine = std::make_unique<CTWETeacher>(CTWEEducation::PickFrom(random));
    CTWEEducation::CParams p;
    p.count = kItems;
    p.pageSize = kPage;
    p.order = order;
    p.levels = 5;
    engine->Init(p);
    std::uint32_t answers = 0;
    // The cap ends a session that would never finish, since a teach run goes on for as long as the
    // engine asks.
    while (engine->IsRunning() && answers < 100000) {
        // Next must precede Answer, which applies to the item just presented.
        engine->Next();
        engine->Answer({learner.Right(), "an answer"});
        ++answers;
    }
    engine->Finish();
    return answers;
}

// The same through the learning manager: each item presented by a tick and
// answered by a click, right or on another tile.
std::uint32_t ManagerSession(bool test, std::uint32_t seed) {
    const std::uint32_t flags = kSessionWords | kSessionChoose | (test ? kSessionTest : kSessionTeach);
    QuietPorts ports(flags, seed);
    Learner learner(seed);
    std::unique_ptr<CEduItemMng> mng;
    if (test)
        mng = std::make_unique<CTestItemMng>(ports.Ports(), std::make_unique<QuietTestDialogs>());
    else
        mng = std::make_unique<CTeachItemMng>(ports.Ports(), std::make_unique<QuietTeachDialogs>());
    // The session is opened in this order before the first tick. The quiet dialogs return 1 from
    // Init and Settings, so nothing blocks here.
    mng->Init(nullptr);
    mng->Start();
    mng->SettingsDialog();
    std::uint32_t answers = 0;
    CTWEEducation& engine = mng->GetEngine();
    while (engine.IsRunning() && answers < 100000) {
        // A simulated second passes before each tick, so the manager sees time move between
        // answers.
        ports.now += 1000;
        mng->Tick();
        const CTWEEducation::CItemRef* r = engine.Current();
        if (!r) break;
        const std::uint32_t asked = r->item;
        // The wrong answer is the item on the next cell, wrapping at the end: with 12 tiles, an
        // item on cell 11 is answered with the one on cell 0. It takes at least two tiles for this
        // to be another cell.
        const std::uint32_t wrong =
            mng->GetCellTable()[(mng->CellOfItem(asked) + 1) % mng->GetTilesPerPage()];
        // Right() is drawn exactly once per answer, as in EngineSession, which keeps the two
        // learners in step.
        mng->AnswerByClick(learner.Right() ? asked : wrong);
        ++answers;
    }
    return answers;
}

// Shared by the four session benchmarks; the function pointer chooses engine or manager. Seeds run
// 1 to 8 and then 8 % 8 + 1 = 1 again, so runs of different length still average over the same
// sessions.
void Run(benchmark::State& state, std::uint32_t (*session)(bool, std::uint32_t), bool test) {
    std::uint32_t seed = 1, answers = 0, sessions = 0;
    for (auto _ : state) {
        answers += session(test, seed);
        ++sessions;
        seed = seed % 8 + 1;  // the same eight sessions over and over
    }
    // A whole-number mean per session; the max avoids a division by zero when no pass ran.
    state.counters["answers"] = benchmark::Counter(answers / std::max(1u, sessions));
    // The rate is answers per second and the inversion makes it seconds per answer: 1980 answers
    // in 0.0198 s show as 10 microseconds.
    state.counters["per_answer"] = benchmark::Counter(
        static_cast<double>(answers), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineTest(benchmark::State& state) {
    Run(state, EngineSession, true);
}
void BM_ManagerTest(benchmark::State& state) {
    Run(state, ManagerSession, true);
}
void BM_EngineTeach(benchmark::State& state) {
    Run(state, EngineSession, false);
}
void BM_ManagerTeach(benchmark::State& state) {
    Run(state, ManagerSession, false);
}
BENCHMARK(BM_EngineTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineTeach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerTeach)->Unit(benchmark::kMicrosecond);

// ---- the real pane, offscreen ----

struct PaneBench {
    static constexpr std::uint32_t kWords = 20;
    static constexpr std::uint32_t kFlags = kSessionWords | kSessionTest | kSessionChoose;

    PaneBench() {
        // Both variables must be set before the QApplication is made, since Qt reads them while
        // starting up.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_FONT_DPI", "96");
        // QApplication keeps references to argc and argv, so they are static and outlive this
        // constructor.
        static int argc = 1;
        static char name[] = "bench_edu_bench";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        const std::string dir = (std::filesystem::temp_directory_path() / "lexorin-bench-edu").string();
        // Unlike the content benchmark's tree, this one is made afresh for each process.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/Data");
        services = new datatree::FolderServices(dir);
        services->GetCfg()->SetTextSetId(1);
        services->GetCfg()->SetLearnedLngId(2);
        bool ok = datatree::WriteAppText(treepaths::AppTextPath(), 1, {{97, "User"}, {101, "Theme"}}) &&
                  services->GetTextList()->Load(services->GetAppFile());
        std::vector<datatree::ItemRecord> native, learned;
        // The third bitmap argument differs for each word, from 0x204084 for the first to 0x2040D0
        // for the twentieth, so no two pictures are alike.
        for (std::uint32_t i = 1; i <= kWords; ++i) {
            native.push_back({i, "word " + std::to_string(i)});
            learned.push_back({i, "Wort " + std::to_string(i)});
            ok = ok && datatree::WritePlainFile(treepaths::WordPicturePath(10, i),
                                                datatree::SmallBitmap(128, 96, 0x204080 + i * 4));
        }
        // The theme is written for both languages of the pair, with the same item ids on each
        // side, so that word 5 and Wort 5 belong together.
        for (std::int32_t lng : {1, 2}) {
            datatree::LngDscRecord record;
            record.id = lng;
            record.themes = {10};
            ok = ok && datatree::WriteLngDsc(treepaths::LngDscPath(lng), record) &&
                 datatree::WriteThemeDsc(treepaths::ThemeDscPath(10, lng),
                                         {10, lng, kWords, 0, 0x6, 0, "Things"}) &&
                 datatree::WriteItemFile(treepaths::ItemFilePath(10, lng, 0), 10,
                                         static_cast<std::uint32_t>(lng), lng == 1 ? native : learned);
        }
        // Its waits return at once: the feedback pauses are left out.
        host = new benchhost::CBenchHost({});
        CAppDscMng& dsc = host->GetDscMng();
        // Nothing is loaded after a failed write, and either failure ends the process below.
        ok = ok && dsc.Load() == 1 && dsc.GetThemeDscMng()->LoadThemes() == 1;
        if (!ok) {
            std::fprintf(stderr, "the benchmark tree could not be made under %s\n", dir.c_str());
            std::exit(1);
        }
        // This 0 is a position in the theme list, not an id: theme 10 is the only one in the tree.
        dsc.GetThemeDscMng()->SetSelected(0);
        const std::int32_t u = dsc.GetUserDscMng()->Add();
        dsc.GetUserDscMng()->SetCurrent(u);
        // Add returned the new user's index. The settings are stored under kFlags, the same flags
        // the session and the loaded items use.
        dsc.GetUserDscMng()->GetUser(u)->GetSettings(kFlags) = {kDifficultyLevel2, kTimeModeNone, 0, 20, 20};
        dsc.GetThemeDscMng()->SetSessionFlags(kFlags);
        dsc.GetEduItemsDscMng()->LoadTheme(0, kFlags);
        host->MakeMainWnd();
        // The factory must be set before Create. It makes only the learning pane, returns null for
        // the others, and keeps the pointer through which the benchmark reaches the widgets.
        host->GetPaneMng().SetPaneFactory([this](std::uint32_t i, CWorkspaceHost& h) -> CPane* {
            return i == CAppPaneMng::PANE_LEARNING ? pane = new CEduPane(h) : nullptr;
        });
        host->GetPaneMng().Create();
        host->GetMainWnd()->show();
        // Runs the event loop for 50 ms, so that the window's show and layout events are handled
        // before the first test.
        QTest::qWait(50);
    }

    // A new test on the pane, its clock started by hand: no dialog comes up.
    void Begin() {
        host->GetPaneMng().Switch(CAppPaneMng::PANE_LEARNING, 1);
        // Events the switch posted to the frame are thrown away before an event loop can deliver
        // them; StartClock then does by hand what is needed to begin.
        QCoreApplication::removePostedEvents(pane->GetEduFrame());
        pane->GetActive()->StartClock();
        // With the timer stopped, only the explicit Tick calls move the session on. The Tick and
        // the repaint here put the first item on screen before an answer is timed.
        pane->GetEduFrame()->m_pTmrEdu->stop();
        pane->GetActive()->Tick();
        pane->GetEduFrame()->repaint();
    }

    QApplication* app = nullptr;
    datatree::FolderServices* services = nullptr;
    benchhost::CBenchHost* host = nullptr;
    CEduPane* pane = nullptr;
};

// Built on first use and never deleted, so Qt's objects are not torn down during static
// destruction.
PaneBench& Pane() {
    static PaneBench* bench = new PaneBench();
    return *bench;
}

void BM_AnswerOnWidgets(benchmark::State& state) {
    PaneBench& b = Pane();
    b.Begin();
    double worst = 0;
    std::uint32_t answers = 0;
    for (auto _ : state) {
        // Fetched anew in each pass, since Begin switches the pane and may leave another manager
        // active.
        CEduItemMng* mng = b.pane->GetActive();
        const CTWEEducation::CItemRef* r =
            mng->GetEngine().IsRunning() ? mng->GetEngine().Current() : nullptr;
        // The last answer would bring up the results: a new test starts instead.
        if (!r || mng->GetEngine().Progress() + 1 >= mng->GetCount()) {
            // Starting over is not timed but still uses up a pass, so the answers counter stays
            // below the number of iterations whenever a test was restarted.
            state.PauseTiming();
            b.Begin();
            state.ResumeTiming();
            continue;
        }
        // The benchmark library reports a mean over the passes; this clock of its own finds the
        // slowest single answer.
        const auto t0 = std::chrono::steady_clock::now();
        // The tile is looked up from the item asked for, so each click here is a right answer.
        QWidget* tile = mng->GetGrid().GetAt(mng->CellOfItem(r->item))->GetShape();
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        // The stopped timer would not present the next item, so the tick is made by hand.
        mng->Tick();
        // repaint draws before it returns; update would only post a request, and the painting
        // would fall outside the measured time.
        b.pane->GetEduFrame()->repaint();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        ++answers;
    }
    state.counters["worst_ms"] = worst;
    state.counters["tiles"] = b.pane->GetActive()->GetTilesPerPage();
    state.counters["answers"] = answers;
}
// The fixed count keeps worst_ms comparable between runs, as a maximum tends to grow with the
// number of passes.
BENCHMARK(BM_AnswerOnWidgets)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
