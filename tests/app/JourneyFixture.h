// The whole program as a learner meets it: the application object on a copy
// of the sample tree, started up and started as main() does, on the offscreen
// platform, and driven through its real widgets, found by their object names;
// and the steps a learner takes through the panes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QScreen>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include "app/App.h"
#include "app/DlgMsgBox.h"
#include "base/File.h"
#include "content/ThemeDsc.h"
#include "controls/ButtonEx.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DlgAbout.h"
#include "support/TempTree.h"
#include "workspace/MainWnd.h"
#include "workspace/ThemePane.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/ThemeItemMng.h"

namespace journey {

// The sample tree the build made beside the program; empty when the build
// makes none.
inline std::string SampleTree() {
#ifdef LEXORIN_SAMPLE_TREE
    return LEXORIN_SAMPLE_TREE;
#else
    return {};
#endif
}

class Program {
public:
    // Copies the sample tree (or another one); the program then runs on the
    // copy, which it may change as it likes.
    Program() : Program(SampleTree()) {}
    explicit Program(const std::string& tree) {
        namespace fs = std::filesystem;
        const fs::path from = tree;
        if (from.empty() || !fs::exists(from / "Data/AppText.dat")) return;
        for (const char* part : {"Data", "Languages", "Themes", "Users", "Lexorin.chm"}) {
            if (fs::exists(from / part))
                fs::copy(from / part, fs::path(m_dir.Path()) / part, fs::copy_options::recursive);
        }
        m_copied = true;
        // The program's modal dialogs run loops of their own: they are met
        // from a timer, by the handlers the test gave, in turn.
        m_showWatch.onShow = [this](QWidget* w) { std::erase(m_met, QPointer<QWidget>(w)); };
        qApp->installEventFilter(&m_showWatch);
        m_modalWatch.setInterval(5);
        QObject::connect(&m_modalWatch, &QTimer::timeout, [this] { MeetModal(); });
        m_modalWatch.start();
    }
    ~Program() {
        m_modalWatch.stop();
        qApp->removeEventFilter(&m_showWatch);
        if (m_app) {
            if (TFrmMain* w = m_app->GetMainWnd(); w && w->isVisible()) m_app->Exit();
            m_app.reset();
        }
        g_App = nullptr;
        g_AppFile = nullptr;
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool HasTree() const { return m_copied; }
    const std::string& Root() const { return m_dir.Path(); }
    std::string operator/(const std::string& rel) const { return m_dir / rel; }

    // Start-up, then the main window's first show, whose start runs from the
    // loop: false when start-up failed.
    bool Start() {
        g_AppFile = &m_file;
        m_app = std::make_unique<CApp>();
        g_App = m_app.get();
        m_app->SetDataRootOverride(m_dir.Path().c_str());
        if (m_app->Init() != 1) return false;
        m_app->GetMainWnd()->ShowMain();
        Pump(50);
        return true;
    }

    // What to do with the next modal dialog the program shows. A dialog
    // nobody expects fails the test and is closed, so no test hangs on one.
    using ModalHandler = std::function<void(QWidget*)>;
    void OnModal(ModalHandler handler) { m_handlers.push_back(std::move(handler)); }
    // Clicks a message box's first (OK, Yes) or second (No) button.
    static ModalHandler AnswerMessage(int button = 1) {
        return [button](QWidget* w) {
            auto* box = qobject_cast<TFrmMsgBox*>(w);
            ASSERT_NE(box, nullptr) << "a message box was expected";
            QTest::mouseClick(button == 2 ? box->m_pBtnEx2 : box->m_pBtnEx1, Qt::LeftButton);
        };
    }
    // Closes the information box that greets on the theme pane's first show
    // and after a new learned language, as a learner closes it.
    static ModalHandler CloseGreeting() {
        return [](QWidget* w) {
            ASSERT_NE(qobject_cast<TFrmAbout*>(w), nullptr) << "the information box was expected";
            QTest::mouseClick(static_cast<TFrmAbout*>(w)->m_pBtnExContinue, Qt::LeftButton);
        };
    }
    // Waits until every handler given has met its dialog.
    bool ModalsMet(int timeoutMs = 3000) {
        return WaitFor([this] { return m_handlers.empty() && !m_meeting; }, timeoutMs);
    }
    // The texts of the message boxes met so far.
    std::vector<std::string> messages;
    // A new application object on the same tree, started as at the first
    // start (the old one must have exited).
    bool Restart() {
        m_app.reset();
        return Start();
    }

    // Closes the main window as the Exit button does and lets the exit run.
    void Exit() {
        if (TFrmMain* w = Wnd()) w->close();
        Pump(20);
    }

    CApp& App() { return *m_app; }
    TFrmMain* Wnd() { return m_app ? m_app->GetMainWnd() : nullptr; }

    static void Pump(int ms = 20) { QTest::qWait(ms); }

    // Waits until the condition holds, letting the program's events run.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 3000) {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > timeoutMs) return false;
            QTest::qWait(10);
        }
        return true;
    }

    // The visible widget of that object name and class, in the modal dialog
    // shown or in any window; null when none appears within the time.
    template <class T = QWidget>
    static T* Find(const QString& name, int timeoutMs = 3000) {
        T* found = nullptr;
        WaitFor(
            [&] {
                found = FindNow<T>(name);
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }
    template <class T = QWidget>
    static T* FindNow(const QString& name) {
        std::vector<QWidget*> windows;
        if (QWidget* modal = QApplication::activeModalWidget()) windows.push_back(modal);
        for (QWidget* w : QApplication::topLevelWidgets()) windows.push_back(w);
        for (QWidget* w : windows) {
            if (!w->isVisible()) continue;
            if (w->objectName() == name) {
                if (T* t = qobject_cast<T*>(w)) return t;
            }
            for (T* t : w->findChildren<T*>(name)) {
                if (t->isVisible()) return t;
            }
        }
        return nullptr;
    }
    // Clicks the visible widget of that name; false when there is none.
    static bool Click(const QString& name, int timeoutMs = 3000) {
        QWidget* w = Find(name, timeoutMs);
        if (!w) return false;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        return true;
    }

private:
    // Tells of every window that is shown.
    class CShowWatch : public QObject {
    public:
        std::function<void(QWidget*)> onShow;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && o->isWidgetType() && onShow) {
                auto* w = static_cast<QWidget*>(o);
                if (w->isWindow()) onShow(w);
            }
            return false;
        }
    };

    void MeetModal() {
        // A dialog is met once while it is shown: one that a message box
        // covers is not met again, one that its owner keeps and shows again is
        // (its show took it off the list).
        std::erase_if(m_met, [](const QPointer<QWidget>& d) { return !d || !d->isVisible(); });
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || m_meeting) return;
        if (std::find(m_met.begin(), m_met.end(), w) != m_met.end()) return;
        m_met.emplace_back(w);
        if (auto* box = qobject_cast<TFrmMsgBox*>(w))
            messages.push_back(box->m_pLblText->text().toStdString());
        m_meeting = true;
        if (m_handlers.empty()) {
            ADD_FAILURE() << "an unexpected dialog " << w->metaObject()->className() << " "
                          << (messages.empty() || !qobject_cast<TFrmMsgBox*>(w) ? "" : messages.back());
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(2);
        } else {
            ModalHandler handler = std::move(m_handlers.front());
            m_handlers.pop_front();
            handler(w);
        }
        m_meeting = false;
    }

    testsupport::TempDir m_dir;
    bool m_copied = false;
    CFile m_file;
    std::unique_ptr<CApp> m_app;
    CShowWatch m_showWatch;
    QTimer m_modalWatch;
    std::deque<ModalHandler> m_handlers;
    bool m_meeting = false;
    std::vector<QPointer<QWidget>> m_met;  // the dialogs met, while they are shown
};

// ---- the steps a learner takes through the panes ----

// Writes a picture of the widget when LEXORIN_SHOTS names a folder, to look at.
inline void SaveShot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// The visible tile captions of a frame (the tile label has no meta-object of
// its own).
inline std::vector<TTileLabel*> TileLabels(QWidget* frame) {
    std::vector<TTileLabel*> labels;
    for (QLabel* l : frame->findChildren<QLabel*>()) {
        if (auto* t = dynamic_cast<TTileLabel*>(l); t && t->isVisible()) labels.push_back(t);
    }
    return labels;
}

// The captions of the visible tiles, in tile order.
inline std::vector<std::string> TileNames(QWidget* frame) {
    std::vector<std::pair<QPoint, std::string>> tiles;
    for (TTileLabel* l : TileLabels(frame)) tiles.emplace_back(l->pos(), l->text().toStdString());
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    std::vector<std::string> names;
    for (const auto& t : tiles) names.push_back(t.second);
    return names;
}

// The visible tile caption with that text.
inline TTileLabel* TileOf(QWidget* frame, const QString& name) {
    for (TTileLabel* l : TileLabels(frame)) {
        if (l->text() == name) return l;
    }
    return nullptr;
}

// Pages to the theme with that id with Next and Prev, as a learner would, and
// presses its tile.
inline bool ClickTheme(Program& program, std::uint32_t themeId) {
    auto* pane = static_cast<CThemePane*>(program.App().GetPaneMng().GetPane(CAppPaneMng::PANE_THEME));
    CThemeItemMng* mng = pane->GetThemeItemMng();
    CThemeDscMng* themes = program.App().GetDscMng().GetThemeDscMng();
    const std::vector<std::int32_t>& order = mng->GetOrder();
    std::uint32_t position = 0;
    while (position < order.size() &&
           themes->GetAt(static_cast<std::uint32_t>(order[position]))->GetId() != themeId)
        ++position;
    if (position == order.size() || mng->GetTilesPerPage() == 0) return false;
    const std::uint32_t page = position / mng->GetTilesPerPage();
    for (int steps = 0; mng->GetCurrentPage() != page && steps < 100; ++steps) {
        TToolButton* b =
            mng->GetCurrentPage() < page ? program.Wnd()->m_pTlbBtnNext : program.Wnd()->m_pTlbBtnPrev;
        if (!b->isEnabled()) return false;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    if (mng->GetCurrentPage() != page) return false;
    QWidget* shape = mng->GetGrid().GetAt(position - page * mng->GetTilesPerPage())->GetShape();
    QTest::mouseClick(shape, Qt::LeftButton, Qt::NoModifier, shape->rect().center());
    return true;
}

// Clicks an image radio button where a learner clicks it, and lets its
// deferred events run, as between two clicks of a learner.
inline void ClickRadio(TImgRadioButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(4, b->height() / 2));
    QTest::qWait(0);
}

// Puts the sound system's variables back as they were, for the tests after.
class SoundEnvironment {
public:
    SoundEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (const char* v = std::getenv(kNames[i])) m_saved[i] = v;
        }
    }
    ~SoundEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (m_saved[i]) {
                setenv(kNames[i], m_saved[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    SoundEnvironment(const SoundEnvironment&) = delete;
    SoundEnvironment& operator=(const SoundEnvironment&) = delete;

private:
    static constexpr std::array<const char*, 4> kNames = {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE",
                                                          "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIODELAY"};
    std::optional<std::string> m_saved[4];
};

}  // namespace journey
