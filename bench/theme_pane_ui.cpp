// A page step on the theme pane, painted: the sample tree beside the program
// with German learned and all themes shown, the main window at 1024 x 768 on
// the offscreen platform. Each step is the toolbar's Next or Prev (the tiles
// of the old page hidden, those of the new one filled with their names and
// pictures read from disk) and a repaint of the whole window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <cstdio>
#include <memory>
#include <string>

#include "base/AppCfg.h"
#include "base/AppTextList.h"
#include "base/Text.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "controls/Resources.h"
#include "lib/FolderServices.h"
#include "platform/Fonts.h"
#include "platform/Wait.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/ThemePane.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/ThemeItemMng.h"

namespace {

class SilentAudio : public CWorkspaceAudio {
public:
    std::uint32_t Play(const char*) override { return 0; }
    std::uint32_t Record(std::uint32_t, std::uint16_t, std::uint32_t) override { return 0; }
    std::uint32_t Stop() override { return 0; }
    std::uint32_t SaveRecording(const char*) override { return 0; }
    void CloseFile() override {}
    std::uint32_t GetState() const override { return 0; }
    void OnNotify(std::intptr_t, std::intptr_t) override {}
};

// The workspace's host over the tree beside the program, with the sample
// tree's UI fonts and no sound.
class BenchHost : public CWorkspaceHost {
public:
    explicit BenchHost(const std::string& root) : m_services(root), m_paneMng(*this) {}
    ~BenchHost() override {
        m_paneMng.Destroy();
        m_wnd.reset();
    }

    // The texts, the configuration and the content with German learned.
    bool Load() {
        if (!m_services.GetTextList()->Load(m_services.GetAppFile())) return false;
        if (m_services.GetCfg()->Load(m_services.GetAppFile()) != 1) return false;
        m_services.GetCfg()->SetLearnedLngId(2);
        if (m_dscMng.Load() != 1) return false;
        m_dscMng.GetThemeDscMng()->SetThemeType(3);
        return m_dscMng.GetThemeDscMng()->LoadThemes() == 1;
    }
    TFrmMain& MakeMainWnd() {
        m_wnd = std::make_unique<TFrmMain>(*this);
        return *m_wnd;
    }

    int MsgBox(const char* text, int) override {
        std::fprintf(stderr, "message: %s\n", text ? text : "");
        return IDOK;
    }
    int ShowError(int header, int code) override {
        std::fprintf(stderr, "error %d: %04d\n", header, code);
        return IDOK;
    }
    void ShowHelp(int) override {}
    void Wait(std::uint32_t ms) override { lexorin::TimedWait(ms); }
    bool IsWaiting() const override { return false; }
    CWorkspaceAudio& GetAudio() override { return m_audio; }
    void GetAppSndPath(int n, CText& out) override { out = treepaths::AppSoundPath(n).c_str(); }
    bool RandomPick(std::int32_t* out, std::uint32_t count, std::int32_t range) override {
        return m_services.GetRandom().Pick(out, count, range);
    }
    CAppDscMng& GetDscMng() override { return m_dscMng; }
    QFont GetUiFont(int i, int extraPt = 0) const override {
        return lexorin::MakeFont("DejaVu Sans", 0, (i == 1 ? 12 : 10) + extraPt);
    }
    QCursor GetBusyCursor() const override { return QCursor(Qt::WaitCursor); }
    TFrmMain* GetMainWnd() const override { return m_wnd.get(); }
    CAppPaneMng& GetPaneMng() override { return m_paneMng; }
    void EnableToolbar(std::uint16_t mask) override {
        if (m_wnd) m_wnd->ApplyToolbarMask(mask, true, true);
    }
    int Start() override { return 1; }
    void Exit() override {}

private:
    datatree::FolderServices m_services;
    CAppDscMng m_dscMng;
    SilentAudio m_audio;
    std::unique_ptr<TFrmMain> m_wnd;
    CAppPaneMng m_paneMng;
};

BenchHost* g_host = nullptr;

// The theme pane shown on its first page; null when the tree is not there.
CThemePane* ThemePane() {
    static CThemePane* pane = []() -> CThemePane* {
        auto* host = new BenchHost(QCoreApplication::applicationDirPath().toStdString());
        g_host = host;
        if (!host->Load()) return nullptr;
        TFrmMain& wnd = host->MakeMainWnd();
        wnd.setGeometry(0, 0, 1024, 768);
        wnd.show();
        if (host->GetPaneMng().Create() != 1) return nullptr;
        // Shown as on a return from another pane: its first page, without
        // the greeting, whose information box would wait for a click.
        if (host->GetPaneMng().Switch(CAppPaneMng::PANE_THEME, 0) != 1) return nullptr;
        QCoreApplication::processEvents();
        wnd.repaint();
        return static_cast<CThemePane*>(host->GetPaneMng().GetPane(CAppPaneMng::PANE_THEME));
    }();
    return pane;
}

void Step(TFrmMain* wnd, bool next) {
    if (next) {
        wnd->m_pTlbBtnNextClick();
    } else {
        wnd->m_pTlbBtnPrevClick();
    }
    wnd->repaint();
}

// Arg 1: to the last page (the full page's tiles hidden); arg 0: back to
// the full first page (every tile filled and its picture read).
void BM_ThemePageStep(benchmark::State& state) {
    CThemePane* pane = ThemePane();
    if (!pane) {
        state.SkipWithError("no sample tree beside the program (build with LEXORIN_BUILD_DATA)");
        return;
    }
    TFrmMain* wnd = pane->GetOwner();
    CThemeItemMng* mng = pane->GetThemeItemMng();
    if (mng->GetPageCount() < 2) {
        state.SkipWithError("the themes fill a single page");
        return;
    }
    const bool forward = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        Step(wnd, !forward);
        state.ResumeTiming();
        Step(wnd, forward);
    }
    state.counters["tiles"] = static_cast<double>(mng->GetTilesPerPage());
    state.counters["themes"] = static_cast<double>(mng->GetCount());
    state.SetLabel(forward ? "to the last page" : "to the first page");
}
BENCHMARK(BM_ThemePageStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (auto [name, value] : {std::pair{"QT_QPA_PLATFORM", "offscreen"}, std::pair{"QT_FONT_DPI", "96"}}) {
        if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
    }
    QApplication app(argc, argv);
    InitAppResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
