// A page step on the list pane: the tiles of the next page filled (texts and
// pictures read from their files) and the frame painted, for a word theme and
// a sentence theme of the sample tree, on the offscreen platform. One frame of
// the screen is 16 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "base/File.h"
#include "controls/Resources.h"
#include "workspace/ListPane.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/items/ListItemMng.h"

namespace {

// The program on a copy of the sample tree with German learned, its main
// window shown, whatever its start showed answered and put aside.
class Program {
public:
    Program() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "lexorin-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return;
        m_dir = tmpl;
        for (const char* part : {"Data", "Languages", "Themes"})
            fs::copy(fs::path(LEXORIN_SAMPLE_TREE) / part, fs::path(m_dir) / part,
                     fs::copy_options::recursive);
        g_AppFile = &m_file;
        m_app = std::make_unique<CApp>();
        g_App = m_app.get();
        m_app->SetDataRootOverride(m_dir.c_str());
        if (m_app->Init() != 1) return;
        // A message of the start (there may be none) is answered at once.
        QObject::connect(&m_answer, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(1);
        });
        m_answer.start(5);
        m_app->GetMainWnd()->ShowMain();
        for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
        CLngDscMng* lngs = m_app->GetDscMng().GetLngDscMng();
        for (std::uint32_t i = 0; i < lngs->GetCount(); ++i) {
            if (lngs->GetAt(i)->GetId() == 2) lngs->SetCurrent(static_cast<std::int32_t>(i));
        }
        m_ok = lngs->GetCurrent() != -1 && m_app->GetDscMng().GetThemeDscMng()->LoadThemes() == 1;
    }
    ~Program() {
        m_answer.stop();
        m_app.reset();
        g_App = nullptr;
        g_AppFile = nullptr;
        std::error_code ec;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }

    bool Ok() const { return m_ok; }

    // The list pane of a theme's words or sentences; null when it cannot be shown.
    CListPane* Open(std::uint32_t themeId, bool words) {
        CThemeDscMng* themes = m_app->GetDscMng().GetThemeDscMng();
        const std::int32_t index = themes->IndexOfId(themeId);
        if (index < 0) return nullptr;
        themes->SetSelected(static_cast<std::uint32_t>(index));
        if (m_app->GetDscMng().GetEduItemsDscMng()->LoadTheme(static_cast<std::uint32_t>(index),
                                                              words ? kSessionWords : kSessionSentences) != 1)
            return nullptr;
        if (m_app->GetPaneMng().Switch(CAppPaneMng::PANE_LIST, 0) != 1) return nullptr;
        QApplication::processEvents();
        return static_cast<CListPane*>(m_app->GetPaneMng().GetPane(CAppPaneMng::PANE_LIST));
    }

private:
    std::string m_dir;
    CFile m_file;
    std::unique_ptr<CApp> m_app;
    QTimer m_answer;
    bool m_ok = false;
};

Program* g_program = nullptr;

// Back and forth between the first two pages, as Next and Prev do: each
// step fills the page's tiles and paints the frame.
void PageStep(benchmark::State& state, std::uint32_t themeId, bool words) {
    CListPane* pane = g_program->Open(themeId, words);
    if (!pane) {
        state.SkipWithError("the theme cannot be shown");
        return;
    }
    QWidget* frame = pane->GetFrame();
    if (!frame->isVisible()) {
        state.SkipWithError("the frame is not on screen");
        return;
    }
    // A theme of one page shows its page anew.
    const bool paged = pane->GetListItemMng()->GetPageCount() > 1;
    std::int32_t step = paged ? -2 : 0;
    for (auto _ : state) {
        if (pane->ShowPage(step) != 1) {
            state.SkipWithError("the page step failed");
            break;
        }
        frame->repaint();
        if (paged) step = step == -2 ? -1 : -2;
    }
    state.counters["tiles"] = pane->GetListItemMng()->GetTilesPerPage();
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen (its screen may be set, e.g. "offscreen:configfile=hd.json"),
    // at 96 DPI, without sound.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InitAppResources();
    benchmark::Initialize(&argc, argv);
    int rc = 0;
    {
        Program program;
        if (!program.Ok()) {
            fprintf(stderr, "the sample tree could not be opened\n");
            return 1;
        }
        g_program = &program;
        // Animals (22 words with pictures) and Greetings (16 sentences, one
        // page even on a small screen).
        benchmark::RegisterBenchmark("ListPane/PageStep/Words", PageStep, 1u, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("ListPane/PageStep/Sentences", PageStep, 1000u, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RunSpecifiedBenchmarks();
        g_program = nullptr;
    }
    benchmark::Shutdown();
    return rc;
}
