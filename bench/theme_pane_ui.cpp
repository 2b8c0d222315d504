// A page step on the theme pane, painted: the sample tree beside the program
// with German learned and all themes shown, the main window at 1024 x 768 on
// the offscreen platform. Each step is the toolbar's Next or Prev (the tiles
// of the old page hidden, those of the new one filled with their names and
// pictures read from disk) and a repaint of the whole window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "BenchHost.h"
#include "base/AppCfg.h"
#include "base/AppTextList.h"
#include "content/AppDscMng.h"
#include "controls/Resources.h"
#include "lib/FolderServices.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/ThemePane.h"
#include "workspace/items/ThemeItemMng.h"

namespace {

// The content layer's services over the tree beside the program, and the
// host with German learned and every theme shown.
datatree::FolderServices* g_services = nullptr;
benchhost::CBenchHost* g_host = nullptr;

bool Load(datatree::FolderServices& services, benchhost::CBenchHost& host) {
    if (!services.GetTextList()->Load(services.GetAppFile())) return false;
    if (services.GetCfg()->Load(services.GetAppFile()) != 1) return false;
    services.GetCfg()->SetLearnedLngId(2);
    CAppDscMng& dsc = host.GetDscMng();
    if (dsc.Load() != 1) return false;
    dsc.GetThemeDscMng()->SetThemeType(3);
    return dsc.GetThemeDscMng()->LoadThemes() == 1;
}

// The theme pane shown on its first page; null when the tree is not there.
CThemePane* ThemePane() {
    static CThemePane* pane = []() -> CThemePane* {
        g_services = new datatree::FolderServices(QCoreApplication::applicationDirPath().toStdString());
        auto* host = new benchhost::CBenchHost({.waits = true, .severalLanguages = true});
        g_host = host;
        if (!Load(*g_services, *host)) return nullptr;
        TFrmMain& wnd = host->MakeMainWnd();
        wnd.setGeometry(0, 0, 1024, 768);
        wnd.show();
        if (host->GetPaneMng().Create() != 1) return nullptr;
        if (host->GetPaneMng().Switch(CAppPaneMng::PANE_THEME, 1) != 1) return nullptr;
        // The greeting the pane asks for at its first show (a modal
        // information box) is no part of a page step.
        QCoreApplication::removePostedEvents(&wnd);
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
    delete g_services;
    return 0;
}
