// The whole program as a learner meets it: the application object on a copy
// of the sample tree, started up and started as main() does, on the offscreen
// platform, and driven through its real widgets, found by their object names;
// the steps a learner takes through the panes and the dialogs on the way to a
// session; and the learning pane as he answers on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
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
#include "content/EduItemsDsc.h"
#include "content/ThemeDsc.h"
#include "controls/ButtonEx.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DlgAbout.h"
#include "dialogs/DlgUsers.h"
#include "platform/CodePage.h"
#include "support/TempTree.h"
#include "workspace/EduPane.h"
#include "workspace/LngPane.h"
#include "workspace/MainWnd.h"
#include "workspace/MaskEdit.h"
#include "workspace/PaneMng.h"
#include "workspace/ThemePane.h"
#include "workspace/dialogs/DlgLngCnfr.h"
#include "workspace/dialogs/DlgThemeSet.h"
#include "workspace/items/EduItemMng.h"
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

// The program as the journeys run it: the application object itself, with
// the sounds it starts written down and, where a journey asks for it, its
// pauses cut short. A learning session pauses a second and more after every
// answer; a journey through dozens of answers controls that time, as a test
// controls a clock, and changes nothing else.
class CJourneyApp : public CApp {
public:
    explicit CJourneyApp(std::uint32_t pauseDivisor) : m_divisor(pauseDivisor ? pauseDivisor : 1) {}

    void Wait(std::uint32_t ms) override { CApp::Wait(ms / m_divisor); }
    CWorkspaceAudio& GetAudio() override { return m_log; }

    // The files played so far, below the data root ("Data/Sound/0006.wav").
    const std::vector<std::string>& Played() const { return m_log.played; }
    void ForgetPlayed() { m_log.played.clear(); }

private:
    class CPlayLog : public CWorkspaceAudio {
    public:
        explicit CPlayLog(CApp& app) : m_app(app) {}
        std::uint32_t Play(const char* path) override {
            if (path) {
                std::string p = path;
                const std::string root = std::string(m_app.GetAppDir()) + "/";
                if (p.rfind(root, 0) == 0) p.erase(0, root.size());
                played.push_back(p);
            }
            return Real().Play(path);
        }
        std::uint32_t Record(std::uint32_t durationMs, std::uint16_t bits, std::uint32_t rate) override {
            return Real().Record(durationMs, bits, rate);
        }
        std::uint32_t Stop() override { return Real().Stop(); }
        std::uint32_t SaveRecording(const char* path) override { return Real().SaveRecording(path); }
        void CloseFile() override { Real().CloseFile(); }
        std::uint32_t GetState() const override { return m_app.GetAudioMng()->GetState(); }
        void OnNotify(std::intptr_t code, std::intptr_t id) override { Real().OnNotify(code, id); }

        std::vector<std::string> played;

    private:
        CAudioMng& Real() { return *m_app.GetAudioMng(); }
        CApp& m_app;
    };

    std::uint32_t m_divisor;
    CPlayLog m_log{*this};
};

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
        m_app = std::make_unique<CJourneyApp>(m_pauseDivisor);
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

    // From the next start on, the program's pauses (the feedback after an
    // answer, the waits of a recording) last that fraction of their time.
    void QuickPauses(std::uint32_t divisor = 50) { m_pauseDivisor = divisor; }
    // The sounds the program started, below the data root, in turn.
    const std::vector<std::string>& Played() const { return m_app->Played(); }
    void ForgetPlayed() { m_app->ForgetPlayed(); }

    CApp& App() { return *m_app; }
    TFrmMain* Wnd() { return m_app ? m_app->GetMainWnd() : nullptr; }

    static void Pump(int ms = 20) { QTest::qWait(ms); }

    // Waits until the condition holds, letting the program's events run and
    // looking again every `stepMs`.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 3000, int stepMs = 10) {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > timeoutMs) return false;
            QTest::qWait(stepMs);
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
    std::unique_ptr<CJourneyApp> m_app;
    std::uint32_t m_pauseDivisor = 1;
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

// A new learner's first step: the language to learn, its tile clicked and
// confirmed, and the greeting that follows closed. False when the language
// pane does not show it.
inline bool PickLanguage(Program& program, const QString& name) {
    auto* frame = Program::Find<TFrameLng>("TFrameLng");
    TTileLabel* tile = frame ? TileOf(frame, name) : nullptr;
    if (!tile) return false;
    program.OnModal([](QWidget* d) {
        auto* dialog = qobject_cast<TFrmLngCnfr*>(d);
        ASSERT_NE(dialog, nullptr) << "the language confirmation was expected";
        QTest::mouseClick(dialog->m_pBtnExOk, Qt::LeftButton);
    });
    program.OnModal(Program::CloseGreeting());
    QTest::mouseClick(tile, Qt::LeftButton);
    return program.ModalsMet() && Program::Find<TFrameTheme>("TFrameTheme") != nullptr;
}

// The users dialog's answer when no user is current: the name typed, Enter
// adds it, OK takes it.
inline Program::ModalHandler AddUser(const QString& name) {
    return [name](QWidget* w) {
        auto* users = qobject_cast<TFrmUsers*>(w);
        ASSERT_NE(users, nullptr) << "the users dialog was expected";
        QTest::keyClicks(users->m_pTxtUser, name);
        QTest::keyClick(users->m_pTxtUser, Qt::Key_Return);
        ASSERT_TRUE(users->m_pBtnExOk->isEnabled()) << "the user was not added";
        QTest::mouseClick(users->m_pBtnExOk, Qt::LeftButton);
    };
}

// The session setup's answer: the radio buttons named, then OK.
inline Program::ModalHandler AnswerSetup(std::vector<const char*> radios) {
    return [radios](QWidget* w) {
        auto* dlg = qobject_cast<TFrmThemeSet*>(w);
        ASSERT_NE(dlg, nullptr) << "the session setup was expected";
        QTest::qWait(0);
        for (const char* name : radios) {
            auto* b = dlg->findChild<TImgRadioButton*>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            ClickRadio(b);
        }
        ASSERT_TRUE(dlg->m_pBtnExOk->isEnabled());
        QTest::mouseClick(dlg->m_pBtnExOk, Qt::LeftButton);
    };
}

// The learning pane as the learner meets it, and what he knows: the word
// asked and the tiles that show the words.
class Session {
public:
    explicit Session(Program& program)
        : m_program(program), m_items(*program.App().GetDscMng().GetEduItemsDscMng()) {}

    CEduPane* Pane() {
        return static_cast<CEduPane*>(m_program.App().GetPaneMng().GetPane(CAppPaneMng::PANE_LEARNING));
    }
    TFrameEdu* Frame() { return Pane() ? Pane()->GetEduFrame() : nullptr; }
    CEduItemMng* Mng() { return Pane() ? Pane()->GetActive() : nullptr; }
    bool OnThemes() { return m_program.App().GetPaneMng().GetActive() == CAppPaneMng::PANE_THEME; }

    // Waits for the settings' Start; from then on the clock ticks every few
    // milliseconds. The seconds it shows still pass in real time.
    bool Started() {
        if (!Program::WaitFor([&] { return Frame() && Frame()->m_pTmrEdu->isActive(); })) return false;
        Frame()->m_pTmrEdu->setInterval(5);
        return true;
    }

    // Waits until an item is asked and the learner may answer, and answers
    // at once; false when `done` (the session's end) comes first or nothing
    // comes.
    bool Asked(const bool& done) {
        const bool asked = Program::WaitFor(
            [&] {
                if (done) return true;
                CEduItemMng* m = Mng();
                return m && m->GetEngine().IsRunning() && !m->IsPending() && !m->IsBusy() &&
                       !m_program.App().IsWaiting();
            },
            3000, 1);
        return asked && !done;
    }

    // The item asked. In the choose variant the answer line shows its learned
    // text, in full at level 1; in the type variant its tile is the marked one.
    std::uint32_t AskedItem() {
        if (!Mng()->IsTypeVariant()) {
            const QString shown = Frame()->m_pLblText->text();
            for (std::uint32_t i = 0; i < Count(); ++i)
                if (Learned(i) == shown) return i;
            return CItemMng::kNone;
        }
        // The marked tile wears the thick pen (the tile classes have no
        // meta-object of their own); its controls carry the item's index.
        std::uint32_t marked = CItemMng::kNone;
        for (QWidget* w : Frame()->findChildren<QWidget*>()) {
            auto* shape = dynamic_cast<TTileShape*>(w);
            if (!shape || !shape->isVisible() || shape->GetPenWidth() != 4) continue;
            if (marked != CItemMng::kNone) return CItemMng::kNone;  // two marked tiles
            marked = GfxItemTag(shape);
        }
        return marked;
    }

    std::uint32_t Count() { return m_items.GetNative().GetItems().GetViewCount(); }
    QString Native(std::uint32_t i) { return Text(m_items.GetNative(), i); }
    QString Learned(std::uint32_t i) { return Text(m_items.GetLearned(), i); }
    // The item's pronunciation, below the data root.
    std::string SoundOf(std::uint32_t i) {
        CText path;
        if (m_items.GetLearned().GetSoundPath(i, path, false) != 1 || !path.GetText()) return {};
        return std::string(path.GetText()).substr(m_program.Root().size() + 1);
    }

    // The visible tile captions: the native texts shown.
    std::vector<TTileLabel*> Tiles() { return journey::TileLabels(Frame()); }

    // Clicks the tile that shows the item, or with `right` false another
    // tile; the native text clicked, empty when no such tile is shown.
    QString ClickTile(std::uint32_t item, bool right) {
        const QString native = Native(item);
        for (TTileLabel* l : Tiles()) {
            if ((l->text() == native) != right) continue;
            const QString clicked = l->text();
            QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
            return clicked;
        }
        return {};
    }

    // Types the item's hidden letters into the answer field, each one right
    // or, with `right` false, one letter off, and presses Enter; what the
    // field held then.
    QString Type(std::uint32_t item, bool right) {
        TMaskEdit* edit = Frame()->m_pMskTxtText;
        const QString learned = Learned(item);
        const QString mask = edit->text();
        EXPECT_EQ(mask.size(), learned.size()) << mask.toStdString();
        edit->setFocus();
        for (int i = 0; i < std::min(mask.size(), learned.size()); ++i) {
            if (mask[i] != QChar('*')) continue;
            QChar c = learned[i];
            if (!right) {
                const char l = c.toLatin1();
                c = QChar(l == 'z' ? 'y' : l == 'Z' ? 'Y' : l + 1);
            }
            QTest::keyClicks(edit, QString(c));
        }
        const QString typed = edit->text();
        if (right) {
            EXPECT_EQ(typed, learned);
        }
        QTest::keyClick(edit, Qt::Key_Return);
        return typed;
    }

private:
    static QString Text(CEduItemsDsc& list, std::uint32_t i) {
        const CEduItemListRO::CEntry* e = list.GetItems().GetViewItem(i);
        return e ? lexorin::Decode(e->m_pText, 0) : QString();
    }

    Program& m_program;
    CEduItemsDscMng& m_items;
};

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

// The program's sounds played by SDL's disk driver into nothing, each buffer
// of 23 ms in 1 ms: they play whole and report their end, as on a device, in
// a twentieth of their time. Set before the program starts, which opens the
// device.
class QuickSound : public SoundEnvironment {
public:
    QuickSound() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
};

}  // namespace journey
