// The start as a learner waits for it: a process of the program on the
// sample tree with German learned runs its start-up and start until the theme
// pane's first page is painted with its pictures. The floor is the same
// process showing an empty window until it is painted. Each run is a process
// of its own, timed from its fork to its first paint; the driver runs both
// several times and prints the medians and the peak memory.
//   bench_start_app            the driver
//   bench_start_app floor      one floor run: "<ms> <peak KiB>"
//   bench_start_app text       the floor showing a line of text
//   bench_start_app start DIR  one start run on the tree DIR
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "base/AppCfg.h"
#include "base/File.h"
#include "controls/Resources.h"
#include "lib/Writers.h"
#include "workspace/MainWnd.h"
#include "workspace/items/GfxItem.h"

namespace {

using Clock = std::chrono::steady_clock;

long PeakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Ends the run once the first paint of a watched widget has been flushed:
// the rest of that paint pass runs before the queued call.
class PaintWatch : public QObject {
public:
    PaintWatch(Clock::time_point t0, bool (*watched)(QObject*)) : m_t0(t0), m_watched(watched) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!m_done && e->type() == QEvent::Paint && m_watched(o)) {
            m_done = true;
            QTimer::singleShot(0, [this] {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - m_t0).count();
                std::printf("%.1f %ld\n", ms, PeakKiB());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    Clock::time_point m_t0;
    bool (*m_watched)(QObject*);
    bool m_done = false;
};

// The floor, and with a line of text the font system's start on top of it,
// which every window with text pays once.
int RunFloor(int argc, char** argv, Clock::time_point t0, bool withText) {
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> shown =
        withText ? std::make_unique<QLabel>(QStringLiteral("Lexorin")) : std::make_unique<QWidget>();
    QWidget& w = *shown;
    PaintWatch watch(t0,
                     [](QObject* o) { return o->isWidgetType() && static_cast<QWidget*>(o)->isWindow(); });
    app.installEventFilter(&watch);
    w.resize(1024, 768);
    w.show();
    return QApplication::exec();
}

// A tile's picture with its bitmap: the first page is on screen.
bool IsTilePicture(QObject* o) {
    auto* image = dynamic_cast<TTileImage*>(o);
    return image && !image->GetPicture().isNull();
}

int RunStart(int argc, char** argv, const char* root, Clock::time_point t0) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle("Fusion");
    InitAppResources();
    PaintWatch watch(t0, IsTilePicture);
    app.installEventFilter(&watch);
    CFile file;
    g_AppFile = &file;
    int rc = 1;
    {
        CApp program;
        g_App = &program;
        program.SetDataRootOverride(root);
        if (program.Init() == 1) {
            program.GetMainWnd()->ShowMain();
            rc = QApplication::exec();
        }
        // No exit: the tree stays as it was for the next run.
    }
    g_App = nullptr;
    g_AppFile = nullptr;
    return rc;
}

// The sample tree beside this program, with German learned: its data in a
// folder of its own, the languages and themes linked.
std::string MakeTree() {
    namespace fs = std::filesystem;
    const fs::path from = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path to = fs::temp_directory_path() / ("lexorin-start-" + std::to_string(getpid()));
    fs::create_directories(to);
    fs::copy(from / "Data", to / "Data", fs::copy_options::recursive);
    fs::create_directory_symlink(from / "Languages", to / "Languages");
    fs::create_directory_symlink(from / "Themes", to / "Themes");
    CAppCfg cfg;
    cfg.SetTextSetId(1);
    cfg.SetLearnedLngId(2);
    cfg.SetThemeType(3);
    if (!datatree::WriteAppCfg((to / "Data/AppCfg.dat").string(), cfg)) return {};
    return to.string();
}

// One run in a process of its own: the time from its start to its first
// paint in ms (the process's own start, its libraries loaded and the Qt
// application object made, included), and its peak in KiB.
bool RunChild(const char* self, std::vector<const char*> args, double& ms, long& peak) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return false;
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        close(pipefd[0]);
        std::vector<char*> argv{const_cast<char*>(self)};
        for (const char* a : args) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        execv(self, argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    char buf[128] = {};
    const ssize_t n = read(pipefd[0], buf, sizeof buf - 1);
    ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    double own = 0;
    return n > 0 && std::sscanf(buf, "%lf %ld", &own, &peak) == 2;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int Drive(const char* self) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string tree = MakeTree();
    if (tree.empty()) return 1;
    constexpr int kRuns = 9;
    std::vector<double> floorMs, textMs, startMs;
    long floorPeak = 0, startPeak = 0;
    for (int i = 0; i < kRuns; ++i) {
        double ms = 0;
        long peak = 0;
        if (!RunChild(self, {"floor"}, ms, peak)) return 1;
        floorMs.push_back(ms);
        floorPeak = std::max(floorPeak, peak);
        if (!RunChild(self, {"text"}, ms, peak)) return 1;
        textMs.push_back(ms);
        if (!RunChild(self, {"start", tree.c_str()}, ms, peak)) return 1;
        startMs.push_back(ms);
        startPeak = std::max(startPeak, peak);
    }
    std::filesystem::remove_all(tree);
    const double f = Median(floorMs), t = Median(textMs), s = Median(startMs);
    std::printf("floor: %.1f ms, peak %.1f MiB\n", f, floorPeak / 1024.0);
    std::printf("floor with a line of text: %.1f ms\n", t);
    std::printf("start: %.1f ms, peak %.1f MiB\n", s, startPeak / 1024.0);
    std::printf("start / floor: %.2f (at most 1.5); start's peak at most 45 MiB\n", s / f);
    return s <= 1.5 * f && startPeak <= 45 * 1024 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point t0 = Clock::now();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "floor") return RunFloor(1, argv, t0, false);
    if (mode == "text") return RunFloor(1, argv, t0, true);
    if (mode == "start" && argc > 2) return RunStart(1, argv, argv[2], t0);
    return Drive(argv[0]);
}
