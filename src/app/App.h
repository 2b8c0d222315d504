// CApp: the application object. It runs start-up, start and exit in their
// fixed order and offers the services every window uses: the message box, the
// error report, help, sound paths, random picks and the timed wait.
#pragma once

#include <cstdint>
#include <string>

#include "app/AppUI.h"
#include "app/AudioMng.h"
#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/Random.h"
#include "base/Text.h"
#include "content/AppDscMng.h"
#include "workspace/WorkspaceHost.h"

class CFile;
class QWidget;

// The application is both the content layer's services and the workspace's host.
class CApp : public CAppServices, public CWorkspaceHost {
public:
    CApp();
    ~CApp() override;
    CApp(const CApp&) = delete;
    CApp& operator=(const CApp&) = delete;

    // Start-up: 1 when the program can run, 0 after its failure was shown.
    int Init();
    void SetAppDir();
    // Run once, on the first show of the main window: the themes of the
    // learned language, then the theme pane, or the language pane without one.
    int Start() override;
    // Run when the main window closes; every failure is shown and exit goes on.
    void Exit() override;

    // 1 (OK), 6 (Yes), 7 (No), or -1 when the box cannot be shown.
    int MsgBox(const char* text, int type) override;
    int ShowError(int header, int code) override;
    void ShowHelp(int context) override;
    // The path of application sound n; 3 stands for one of the three wrong-answer sounds.
    void GetAppSndPath(int n, CText& out) override;
    // Fills out[0..count) with distinct values below range; false when the
    // range cannot hold that many.
    bool RandomPick(std::int32_t* out, std::uint32_t count, std::int32_t range) override;
    // Waits ms milliseconds while the window messages keep flowing.
    void Wait(std::uint32_t ms) override;
    bool IsWaiting() const override { return m_waitDepth > 0; }

    const char* GetAppDir() const override { return m_dataRoot.GetText() ? m_dataRoot.GetText() : "."; }
    CFile& GetAppFile() override;
    CAppCfg* GetCfg() override { return &m_cfg; }
    CAppTextList* GetTextList() override { return &m_texts; }
    CRandom& GetRandom() override { return m_random; }

    CAppDscMng& GetDscMng() override { return m_dscMng; }
    CAudioMng* GetAudioMng() { return &m_audioMng; }
    CWorkspaceAudio& GetAudio() override { return m_audioMng; }
    CAppUI* GetAppUI() { return &m_appUI; }

    QFont GetUiFont(int i, int extraPt = 0) const override { return m_appUI.GetUiFont(i, extraPt); }
    QCursor GetBusyCursor() const override { return m_appUI.GetCursor(CAppUI::CUR_BUSY); }
    // The window that owns message boxes and dialogs (none before it exists).
    TFrmMain* GetMainWnd() const override { return m_appUI.GetMainWnd(); }
    CAppPaneMng& GetPaneMng() override { return *m_appUI.GetPaneMng(); }
    void EnableToolbar(std::uint16_t mask) override { m_appUI.EnableToolbar(mask); }

    // The data root to use in place of the executable's folder (tests run
    // the program on their own trees).
    void SetDataRootOverride(const char* root) { m_rootOverride = root ? root : ""; }

    // The error message that ShowError shows.
    std::string ErrorText(int header, int code) const;

private:
    // Provides the application's services for as long as any member may use
    // them: it is built first and destroyed last, after the content model,
    // whose languages may still write their lists of user-created themes.
    class CServicesScope {
    public:
        explicit CServicesScope(CAppServices* s) { SetAppServices(s); }
        ~CServicesScope() { SetAppServices(nullptr); }
    };

    void OpenAudio(QObject* notifyWnd);

    CServicesScope m_servicesScope;
    CText m_dataRoot;
    CAppTextList m_texts;
    CAppCfg m_cfg;
    int m_waitDepth = 0;  // a depth, so a wait inside a wait keeps the flag set
    CRandom m_random;
    CAppDscMng m_dscMng;
    std::string m_rootOverride;
    // After the content model, which the panes show, and before the sound,
    // whose notifications go to the main window.
    CAppUI m_appUI;
    // Last, so it is destroyed first: it closes its wave and the device.
    CAudioMng m_audioMng;
};

// The one application object and the one data-file object; both live in
// main()'s scope, the file object first, and are destroyed before QApplication.
extern CApp* g_App;
extern CFile* g_AppFile;
