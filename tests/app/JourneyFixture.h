// The whole program as a learner meets it: the application object on a copy
// of the sample tree, started up and started as main() does, on the offscreen
// platform, and driven through its real widgets, found by their object names.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/DlgMsgBox.h"
#include "base/File.h"
#include "controls/ButtonEx.h"
#include "support/TempTree.h"
#include "workspace/MainWnd.h"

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
    // Copies the sample tree; the program then runs on the copy, which it may
    // change as it likes.
    Program() {
        namespace fs = std::filesystem;
        const fs::path from = SampleTree();
        if (from.empty() || !fs::exists(from / "Data/AppText.dat")) return;
        for (const char* part : {"Data", "Languages", "Themes", "Users", "Lexorin.chm"}) {
            if (fs::exists(from / part))
                fs::copy(from / part, fs::path(m_dir.Path()) / part, fs::copy_options::recursive);
        }
        m_copied = true;
        // The program's modal dialogs run loops of their own: they are met
        // from a timer, by the handlers the test gave, in turn.
        m_modalWatch.setInterval(5);
        QObject::connect(&m_modalWatch, &QTimer::timeout, [this] { MeetModal(); });
        m_modalWatch.start();
    }
    ~Program() {
        m_modalWatch.stop();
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
    // Waits until every handler given has met its dialog.
    bool ModalsMet(int timeoutMs = 3000) {
        return WaitFor([this] { return m_handlers.empty() && !m_meeting; }, timeoutMs);
    }
    // The texts of the message boxes met so far.
    std::vector<std::string> messages;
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
    // A dialog the program keeps is met again each time it is shown: its
    // mark goes when it hides.
    class THideWatch : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Hide) watched->setProperty("met", false);
            return false;
        }
    };

    void MeetModal() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || m_meeting || w->property("met").toBool()) return;
        w->setProperty("met", true);
        w->removeEventFilter(&m_hideWatch);
        w->installEventFilter(&m_hideWatch);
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

    THideWatch m_hideWatch;
    testsupport::TempDir m_dir;
    bool m_copied = false;
    CFile m_file;
    std::unique_ptr<CApp> m_app;
    QTimer m_modalWatch;
    std::deque<ModalHandler> m_handlers;
    bool m_meeting = false;
};

}  // namespace journey
