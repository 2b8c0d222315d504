// The workspace's host for tests: the content model of a tree of the test's
// own, the real main window and pane manager, and every message, error, help
// request, sound, start and exit recorded instead of carried out.
#pragma once

#include <QFont>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "platform/Fonts.h"
#include "platform/Wait.h"
#include "support/TempTree.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/WorkspaceHost.h"

namespace testsupport {

// The sound the workspace asks for, logged: "play <path>", "replay",
// "record <ms>", "stop", "save <path>", "close", "notify <code> <id>".
class FakeAudio : public CWorkspaceAudio {
public:
    std::uint32_t Play(const char* path) override {
        calls.push_back(path ? "play " + std::string(path) : "replay");
        return result;
    }
    std::uint32_t Record(std::uint32_t durationMs, std::uint16_t, std::uint32_t) override {
        calls.push_back("record " + std::to_string(durationMs));
        return result;
    }
    std::uint32_t Stop() override {
        calls.push_back("stop");
        return result;
    }
    std::uint32_t SaveRecording(const char* path) override {
        calls.push_back("save " + std::string(path ? path : ""));
        return result;
    }
    void CloseFile() override { calls.push_back("close"); }
    std::uint32_t GetState() const override { return state; }
    void OnNotify(std::intptr_t code, std::intptr_t id) override {
        calls.push_back("notify " + std::to_string(code) + " " + std::to_string(id));
    }

    std::vector<std::string> calls;
    std::uint32_t state = 0;
    std::uint32_t result = 0;  // what every operation answers
};

class FakeHost : public CWorkspaceHost {
public:
    FakeHost() : m_paneMng(*this) {}
    ~FakeHost() override {
        m_paneMng.Destroy();
        m_wnd.reset();
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // The tree: its files go below Services(), which are in force meanwhile.
    TestServices& Services() { return m_services; }
    // Loads the content model of the tree, as start-up does: 1 or its error code.
    int LoadContent() {
        const int rc = m_dscMng.Load();
        if (rc == 1) m_dscMng.GetThemeDscMng()->SetThemeType(m_services.GetCfg()->GetThemeType());
        return rc;
    }
    // The main window; the pane manager's panes come from the factory.
    TFrmMain& MakeMainWnd() {
        m_wnd = std::make_unique<TFrmMain>(*this);
        return *m_wnd;
    }

    int MsgBox(const char* text, int type) override {
        messages.push_back(text ? text : "");
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return type == MB_YESNO ? IDNO : IDOK;
    }
    int ShowError(int header, int code) override {
        errors.emplace_back(header, code);
        return IDOK;
    }
    void ShowHelp(int context) override { helpContexts.push_back(context); }
    void Wait(std::uint32_t ms) override {
        ++m_waitDepth;
        lexorin::TimedWait(ms);
        --m_waitDepth;
    }
    bool IsWaiting() const override { return m_waitDepth > 0; }
    CWorkspaceAudio& GetAudio() override { return audio; }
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
        CLngDscMng* lngs = m_dscMng.GetLngDscMng();
        if (m_wnd) m_wnd->ApplyToolbarMask(mask, lngs->GetCurrent() != -1, lngs->GetCount() > 1);
    }
    int Start() override {
        ++starts;
        return onStart ? onStart() : 1;
    }
    void Exit() override {
        ++exits;
        m_paneMng.Destroy();
    }

    std::vector<std::string> messages;
    std::deque<int> answers;  // the message box's answers, in turn; then OK or No
    std::vector<std::pair<int, int>> errors;
    std::vector<int> helpContexts;
    FakeAudio audio;
    int starts = 0;
    int exits = 0;
    std::function<int()> onStart;

private:
    TestServices m_services;  // first, so the content model can still write while it goes
    CAppDscMng m_dscMng;
    int m_waitDepth = 0;
    std::unique_ptr<TFrmMain> m_wnd;
    CAppPaneMng m_paneMng;
};

}  // namespace testsupport
