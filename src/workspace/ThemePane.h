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

class CThemeItemMng;
class CThemePane;
class TFrameShape;

class TFrameTheme : public QWidget {
    Q_OBJECT
public:
    static constexpr std::uint32_t kPanelColor = 0xD1A18E;
    static constexpr std::uint32_t kInfoColor = 0x3EB5F4;
    static constexpr std::uint32_t kBoxColor = 0xF0F0F0;
    static constexpr std::uint32_t kValueColor = 0x000080;
    static constexpr int kPanelWidth = 169;
    static constexpr int kInfoLeft = 140;
    static constexpr int kBoxLeft = 8;
    static constexpr int kBoxWidth = 153;
    static constexpr int kBoxTop = 16;
    static constexpr int kLabelLeft = 10;
    static constexpr int kLabelWidth = 149;

    // Fills the main window below its toolbar; made hidden.
    TFrameTheme(QWidget* owner, CThemePane* pane);

    // The tiles' mouse: a left press chooses the tile's theme, a move over a
    // tile marks it.
    void TileMouseDown(QWidget* sender, Qt::MouseButton button);
    void TileMouseMove(QWidget* sender);

    TFrameShape* m_pShpInfo;
    QLabel* m_pLblInfo;
    TFrameShape* m_pShpPanel;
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
