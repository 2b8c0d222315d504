// The theme pane: the themes of the current language pair and theme type as
// pages of picture tiles, with a side panel that tells the user, the learned
// language, the theme type, the number of themes and the page. CThemePane is
// the pane, TFrameTheme its frame and CThemeItemMng (items/ThemeItemMng.h)
// the manager of its tiles. Frame and manager are made at the first
// preparation and kept until the panes go at exit.
#pragma once

#include <QLabel>
#include <QWidget>
#include <cstdint>

#include "workspace/Pane.h"
#include "workspace/PaneFrame.h"

class CThemeItemMng;
class CThemePane;

class TFrameTheme : public TPaneFrame {
    Q_OBJECT
public:
    // Fills the main window below its toolbar; made hidden.
    TFrameTheme(QWidget* owner, CThemePane* pane);

    // The tiles' mouse: a left press chooses the tile's theme, a move over a
    // tile marks it.
    void TileMouseDown(QWidget* sender, Qt::MouseButton button);
    void TileMouseMove(QWidget* sender);

    TFrameShape* m_pShpUser;
    QLabel* m_pLblUser1;
    QLabel* m_pLblUser2;
    TFrameShape* m_pShpLng;
    QLabel* m_pLblLng1;
    QLabel* m_pLblLng2;
    TFrameShape* m_pShpTType;
    QLabel* m_pLblTType1;
    QLabel* m_pLblTType2;
    TFrameShape* m_pShpCount;
    QLabel* m_pLblCount1;
    QLabel* m_pLblCount2;
    TFrameShape* m_pShpPage;
    QLabel* m_pLblPage1;
    QLabel* m_pLblPage2;

private:
    CThemeItemMng* ItemMng() const;

    CThemePane* m_pPane;
};

class CThemePane : public CPanePS {
public:
    explicit CThemePane(CWorkspaceHost& host);
    ~CThemePane() override;

    int Create() override;
    // 0 rebuilds nothing (back from another pane: the page shown stays), 1
    // rebuilds the tiles from the current themes.
    int Prepare(std::int32_t param) override;
    // 1 shows the first page and greets the user.
    int Show(std::int32_t param) override;
    void Hide() override;
    void Update(std::int32_t code, std::int32_t value) override;

    // The side panel's values, and the page with the toolbar that goes with it.
    void ShowUser();
    void ShowLng();
    void ShowThemeCount();
    void UpdatePage();

    TFrameTheme* GetThemeFrame() const;
    CThemeItemMng* GetThemeItemMng() const;
};
