// CWorkspaceHost: what the main window, the panes and the dialogs need of the
// application, and all they may reach of it. The application object provides
// it; the tests provide their own. The content layer's services (the data
// root, the shared data file, the configuration, the UI texts) stay with
// AppServices().
#pragma once

#include <QCursor>
#include <QFont>
#include <cstdint>

#include "base/UiTextIds.h"

class CAppDscMng;
class CAppPaneMng;
class CText;
class TFrmMain;

// Message box types and results.
inline constexpr int MB_OK = 0;
inline constexpr int MB_YESNO = 4;
inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Error headers (UI text ids); the codes are the reporter's.
enum : int {
    ERR_HDR_TEXTSET = txt::kErrorTextSet,
    ERR_HDR_CONFIG = txt::kErrorConfigFile,
    ERR_HDR_CONTENT = txt::kErrorContent,
    ERR_HDR_UI = txt::kErrorUserInterface,
};

// The program's sound: one wave at a time, played or recorded in the
// background; the end of either arrives at the main window as message 953,
// which it hands to OnNotify. Without a device every operation does nothing
// and reports success.
class CWorkspaceAudio {
public:
    // State bits.
    static constexpr std::uint32_t STATE_DEVICE = 0x1;
    static constexpr std::uint32_t STATE_FILE = 0x2;
    static constexpr std::uint32_t STATE_PLAYING = 0x4;
    static constexpr std::uint32_t STATE_RECORDING = 0x8;

    virtual ~CWorkspaceAudio() = default;
    // Plays the wave file at `path`, or with null replays the open one: 0 or
    // the error code.
    virtual std::uint32_t Play(const char* path) = 0;
    // Records a new mono PCM wave of `durationMs` milliseconds.
    virtual std::uint32_t Record(std::uint32_t durationMs, std::uint16_t bitsPerSample,
                                 std::uint32_t samplesPerSec) = 0;
    virtual std::uint32_t Stop() = 0;
    virtual std::uint32_t SaveRecording(const char* path) = 0;
    // Closes the open wave; a recording not saved by then is dropped.
    virtual void CloseFile() = 0;
    virtual std::uint32_t GetState() const = 0;
    // Message 953: wParam the code, lParam the wave's id.
    virtual void OnNotify(std::intptr_t code, std::intptr_t id) = 0;
};

class CWorkspaceHost {
public:
    virtual ~CWorkspaceHost() = default;

    // The message box: MB_YESNO gives IDYES or IDNO, anything else IDOK; -1
    // when the box cannot be shown.
    virtual int MsgBox(const char* text, int type) = 0;
    // Shows "<header text>: <code as four digits>".
    virtual int ShowError(int header, int code) = 0;
    // Opens the help at a context id.
    virtual void ShowHelp(int context) = 0;

    // Waits ms milliseconds while the window messages keep flowing; the busy
    // flag is set meanwhile.
    virtual void Wait(std::uint32_t ms) = 0;
    virtual bool IsWaiting() const = 0;

    virtual CWorkspaceAudio& GetAudio() = 0;
    // The path of application sound n; 3 stands for one of the three
    // wrong-answer sounds.
    virtual void GetAppSndPath(int n, CText& out) = 0;
    // Fills out[0..count) with distinct values below range; false when the
    // range cannot hold that many.
    virtual bool RandomPick(std::int32_t* out, std::uint32_t count, std::int32_t range) = 0;

    virtual CAppDscMng& GetDscMng() = 0;

    // UI font i (0 or 1), made larger by extraPt points; the application's
    // font before the UI fonts are loaded.
    virtual QFont GetUiFont(int i, int extraPt = 0) const = 0;
    // The program's hourglass, shown while a long piece of work runs.
    virtual QCursor GetBusyCursor() const = 0;
    // Null before the main window exists.
    virtual TFrmMain* GetMainWnd() const = 0;
    virtual CAppPaneMng& GetPaneMng() = 0;
    // Enables the toolbar's buttons by the mask (bits: see TFrmMain).
    virtual void EnableToolbar(std::uint16_t mask) = 0;

    // The main window's first show starts the program, its close exits it.
    virtual int Start() = 0;
    virtual void Exit() = 0;
};
