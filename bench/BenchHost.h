// The workspace's host of the benchmarks that run its widgets offscreen: a
// content model, a main window and a pane manager of its own, the sample
// tree's UI fonts and no sound. Messages and errors are told on stderr and
// answered at once; waits either let their time pass or return at once.
// The content layer's services (data root, texts, configuration) must stand
// before the host is made.
#pragma once

#include <QCursor>
#include <QFont>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "base/Random.h"
#include "base/Text.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "platform/Fonts.h"
#include "platform/Wait.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/WorkspaceHost.h"

namespace benchhost {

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

class CBenchHost : public CWorkspaceHost {
public:
    struct COptions {
        bool waits = false;             // Wait pumps the loop for its time
        bool severalLanguages = false;  // the toolbar's Language command
    };

    explicit CBenchHost(const COptions& options) : m_options(options), m_paneMng(*this) {}
    ~CBenchHost() override {
        m_paneMng.Destroy();
        m_wnd.reset();
    }
    CBenchHost(const CBenchHost&) = delete;
    CBenchHost& operator=(const CBenchHost&) = delete;

    TFrmMain& MakeMainWnd() {
        m_wnd = std::make_unique<TFrmMain>(*this);
        return *m_wnd;
    }

    int MsgBox(const char* text, int type) override {
        std::fprintf(stderr, "message: %s\n", text ? text : "");
        return type == MB_YESNO ? IDNO : IDOK;
    }
    int ShowError(int header, int code) override {
        std::fprintf(stderr, "error %d: %04d\n", header, code);
        return IDOK;
    }
    void ShowHelp(int) override {}
    void Wait(std::uint32_t ms) override {
        if (m_options.waits) lexorin::TimedWait(ms);
    }
    bool IsWaiting() const override { return false; }
    CWorkspaceAudio& GetAudio() override { return m_audio; }
    void GetAppSndPath(int n, CText& out) override { out = treepaths::AppSoundPath(n).c_str(); }
    bool RandomPick(std::int32_t* out, std::uint32_t count, std::int32_t range) override {
        return m_random.Pick(out, count, range);
    }
    CAppDscMng& GetDscMng() override { return m_dsc; }
    QFont GetUiFont(int i, int extraPt = 0) const override {
        return lexorin::MakeFont("DejaVu Sans", 0, (i == 1 ? 12 : 10) + extraPt);
    }
    QCursor GetBusyCursor() const override { return QCursor(Qt::WaitCursor); }
    TFrmMain* GetMainWnd() const override { return m_wnd.get(); }
    CAppPaneMng& GetPaneMng() override { return m_paneMng; }
    void EnableToolbar(std::uint16_t mask) override {
        if (m_wnd) m_wnd->ApplyToolbarMask(mask, true, m_options.severalLanguages);
    }
    int Start() override { return 1; }
    void Exit() override {}

private:
    COptions m_options;
    SilentAudio m_audio;
    CRandom m_random{7};
    CAppDscMng m_dsc;
    std::unique_ptr<TFrmMain> m_wnd;
    CAppPaneMng m_paneMng;
};

}  // namespace benchhost
