// CAppUI: the user-interface state of the whole program: the program's own
// cursors, the two UI fonts of Data/AppFonts.dat, the main window and the
// pane manager. It makes the main window and the panes at start-up, removes
// the panes at exit, and enables the main toolbar by a bit mask.
#pragma once

#include <QCursor>
#include <QFont>
#include <cstdint>
#include <memory>

#include "content/FontDsc.h"
#include "workspace/PaneMng.h"

class CWorkspaceHost;
class QObject;
class TFrmMain;

class CAppUI {
public:
    // The program's cursors: arrow, busy and text input.
    enum Cursor { CUR_ARROW = 0, CUR_BUSY = 1, CUR_IBEAM = 2 };
    static constexpr int kCursorIds[3] = {200, 201, 202};

    // Failures of Init (under the user-interface header).
    static constexpr int kErrFonts = 128;
    static constexpr int kErrMainWnd = 129;
    static constexpr int kErrPanes = 130;

    // The main window and the panes reach the application through the host.
    explicit CAppUI(CWorkspaceHost& host);
    ~CAppUI();
    CAppUI(const CAppUI&) = delete;
    CAppUI& operator=(const CAppUI&) = delete;

    // Cursors, fonts, main window, panes: 1, 128, 129 or 130. A failure has
    // undone the cursors and the panes.
    int Init();
    // Reads Data/AppFonts.dat: 1, or 0 when it is missing, of another text
    // set or short.
    int LoadFonts();
    // Gives the platform's cursors back and removes the panes.
    void Exit();
    // Enables the toolbar's buttons by the mask (TFrmMain::TLB_*); Search
    // also needs a learned language, Language more than one learnable
    // language; About stays.
    void EnableToolbar(std::uint16_t mask);

    const CFontDsc& GetFontDsc(int i) const { return m_fonts[i == 1 ? 1 : 0]; }
    // The UI font i, made larger by extraPt points; before the fonts are
    // loaded, the application's font.
    QFont GetUiFont(int i, int extraPt = 0) const;
    bool HasFonts() const { return m_fontsLoaded; }
    const QCursor& GetCursor(Cursor c) const { return m_cursors[c]; }

    TFrmMain* GetMainWnd() const { return m_pMainWnd.get(); }
    CAppPaneMng* GetPaneMng() { return &m_paneMng; }

    // The program's own cursor images, drawn here.
    static QCursor MakeCursor(int id);

private:
    CWorkspaceHost& m_host;
    QCursor m_cursors[3];
    // In place of the platform's cursors while the program runs: an
    // application filter puts ours on the windows and text inputs, so no
    // other program's cursors change.
    std::unique_ptr<QObject> m_pCursorFilter;
    CFontDsc m_fonts[2];
    bool m_fontsLoaded = false;
    std::unique_ptr<TFrmMain> m_pMainWnd;
    CAppPaneMng m_paneMng;
};
