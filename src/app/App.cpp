/*
 * Brings the program up, starts it and shuts it down around one shared data-file object. Init
 * comes first: it loads texts, configuration, content and user interface in that order and stops
 * at the first failure, after showing it. Start then picks the first pane, and Exit writes content
 * and configuration back. Errors go through ErrorText into the modal message box.
 */
#include "app/App.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "app/DlgMsgBox.h"
#include "base/DataKey.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "base/UiTextIds.h"
#include "platform/CodePage.h"
#include "platform/Help.h"
#include "platform/Wait.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Tick.h"
#include "workspace/MainWnd.h"
#include "workspace/UiText.h"

CApp* g_App = nullptr;
CFile* g_AppFile = nullptr;

namespace {
constexpr const char* kTextFileError = "Error occured while loading application text file.";
constexpr const char* kUnknownError = "Unknow error occured.";
}  // namespace

CApp::CApp() : m_servicesScope(this), m_random(lexorin::os::TickCount()), m_appUI(*this) {}

CApp::~CApp() = default;

CFile& CApp::GetAppFile() {
    return *g_AppFile;
}

void CApp::SetAppDir() {
    m_dataRoot = m_rootOverride.empty() ? lexorin::os::ExecutableDir().c_str() : m_rootOverride.c_str();
}

int CApp::Init() {
    SetAppDir();
    // The key has to be in place before the first load, since the texts and the configuration are
    // both read through this object.
    g_AppFile->SetKey(lexorin::kDataKey, lexorin::kDataKeyLength);

    if (m_texts.Load(*g_AppFile) != 1) {
        // Without texts no header can be worded, so -1 selects the built-in English message.
        ShowError(-1, 0);
        return 0;
    }
    if (int rc = m_cfg.Load(*g_AppFile); rc != 1) {
        ShowError(ERR_HDR_CONFIG, rc);
        return 0;
    }
    // Texts and configuration must carry the same text set number; LoadFonts later holds the font
    // file to it as well.
    if (static_cast<std::int32_t>(m_texts.GetTextSetId()) != m_cfg.GetTextSetId()) {
        ShowError(ERR_HDR_TEXTSET, 32);
        return 0;
    }
    if (int rc = m_dscMng.Load(); rc != 1) {
        ShowError(ERR_HDR_CONTENT, rc);
        return 0;
    }
    // The content manager owns the theme type while the program runs; Exit copies it back into the
    // configuration.
    m_dscMng.GetThemeDscMng()->SetThemeType(m_cfg.GetThemeType());
    if (int rc = m_appUI.Init(); rc != 1) {
        ShowError(ERR_HDR_UI, rc);
        return 0;
    }
    // Sound comes last: it needs the main window for its notifications, and its error box needs
    // the charset that m_appUI.Init sets.
    OpenAudio(m_appUI.GetMainWnd());
    return 1;
}

// Without a device the program goes on silent, after saying why once.
void CApp::OpenAudio(QObject* notifyWnd) {
    if (std::uint32_t err = m_audioMng.OpenDevice(notifyWnd); err != 0) {
        char text[256];
        CAudioMng::GetErrorText(err, text, sizeof text);
        // The sound system words its part in UTF-8; the box shows UI texts.
        std::string shown;
        if (!lexorin::Encode(QString::fromUtf8(text), GetUiCharset(), shown)) shown = text;
        MsgBox(shown.c_str(), MB_OK);
    }
}

int CApp::Start() {
    // A current language of -1 means none is learned yet, so there are no themes to load.
    const bool learned = m_dscMng.GetLngDscMng()->GetCurrent() != -1;
    if (learned && m_dscMng.GetThemeDscMng()->LoadThemes() != 1) {
        ShowError(ERR_HDR_CONTENT, 99);
        return 0;
    }
    if (m_appUI.GetPaneMng()->Switch(learned ? CAppPaneMng::PANE_THEME : CAppPaneMng::PANE_LANGUAGE, 1) !=
        1) {
        ShowError(ERR_HDR_UI, 131);
        return 0;
    }
    return 1;
}

void CApp::Exit() {
    if (int rc = m_dscMng.Save(); rc != 1) ShowError(ERR_HDR_CONTENT, rc);
    // This has to precede m_cfg.Save, or the theme type chosen in this session would be lost.
    m_cfg.SetThemeType(m_dscMng.GetThemeDscMng()->GetThemeType());
    if (int rc = m_cfg.Save(*g_AppFile); rc != 1) ShowError(ERR_HDR_CONFIG, rc);
    m_appUI.Exit();
}

int CApp::MsgBox(const char* text, int type) {
    TFrmMsgBox box(*this, GetMainWnd());
    return box.Run(text ? text : "", type);
}

std::string CApp::ErrorText(int header, int code) const {
    if (header == -1) return kTextFileError;
    const char* head = header < 0 ? nullptr : m_texts.GetText(txt::ErrorHeader(header));
    if (!head) return kUnknownError;
    char digits[16];
    // Pads the code to four digits: code 32 appends ": 0032" to the header text.
    std::snprintf(digits, sizeof digits, "%04d", code);
    return std::string(head) + ": " + digits;
}

int CApp::ShowError(int header, int code) {
    return MsgBox(ErrorText(header, code).c_str(), MB_OK);
}

void CApp::ShowHelp(int context) {
    lexorin::ShowHelpContext(QApplication::activeWindow(), treepaths::HelpFilePath(), context);
}

void CApp::GetAppSndPath(int n, CText& out) {
    // The remainder is 0, 1 or 2, so sound 3 becomes 3, 4 or 5.
    if (n == 3) n = 3 + m_random.Next() % 3;
    out = treepaths::AppSoundPath(n).c_str();
}

bool CApp::RandomPick(std::int32_t* out, std::uint32_t count, std::int32_t range) {
    return m_random.Pick(out, count, range);
}

void CApp::Wait(std::uint32_t ms) {
    ++m_waitDepth;
    lexorin::TimedWait(ms);
    --m_waitDepth;
}
