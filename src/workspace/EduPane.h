// The learning pane: pane 3 of the main window, where teach and test
// sessions run. CEduPane owns a test and a teach manager and uses the one the
// session flags ask for; TFrameEdu is its frame: status boxes in a side panel
// on the left, the answer box at the top right and the tiles below it. The
// frame hands the tiles' mouse, the Enter key of the answer field, the
// replay button, its one-second timer and the posted requests to the active
// manager.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "workspace/Pane.h"
#include "workspace/items/EduPorts.h"
#include "workspace/items/GfxItemMng.h"

class CEduItemMng;
class CEduPane;
class CTeachItemMng;
class CTestItemMng;
class QLabel;
class QTimer;
class TImgButton;
class TMaskEdit;

// A rounded rectangle with a black pen inside its edge.
class TEduShape : public QWidget {
public:
    TEduShape(QWidget* parent, std::uint32_t brush, int pen);
    void SetBrushColor(std::uint32_t color);
    std::uint32_t GetBrushColor() const { return m_brush; }
    int GetPenWidth() const { return m_pen; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::uint32_t m_brush;
    int m_pen;
};

class TFrameEdu : public QWidget {
    Q_OBJECT
public:
    static constexpr std::uint32_t kInfoColor = 0x3EB5F4;
    static constexpr std::uint32_t kPanelColor = 0xD1A18E;
    static constexpr std::uint32_t kBoxColor = 0xF0F0F0;
    static constexpr std::uint32_t kValueColor = 0x000080;
    static constexpr std::uint32_t kAlertColor = 0x0000FF;
    static constexpr std::uint32_t kAnswerColor = 0xFFFFFF;
    static constexpr int kLabelWidth = 149;

    TFrameEdu(QWidget* owner, CEduPane* pane);
    ~TFrameEdu() override;

    // The theme's name box, on one line or two, and the boxes below it.
    void ShowTheme();
    // The answer box for the learned language, the item kind and the variant;
    // the side boxes for a teach run or a test.
    void Layout();

    void TileMouseDown(QWidget* sender, Qt::MouseButton button);
    void TileMouseMove(QWidget* sender);

    TEduShape* m_pShpInfo;
    TEduShape* m_pShpPanel;
    TEduShape* m_pShpFrame;
    QLabel* m_pLblText;
    TMaskEdit* m_pMskTxtText;
    TImgButton* m_pIBtnReplay;
    TEduShape* m_pShpUser;
    TEduShape* m_pShpTheme;
    TEduShape* m_pShpPos;
    TEduShape* m_pShpMistake;
    TEduShape* m_pShpTime;
    QLabel* m_pLblUser1;
    QLabel* m_pLblUser2;
    QLabel* m_pLblTheme1;
    QLabel* m_pLblTheme2;
    QLabel* m_pLblPos1;
    QLabel* m_pLblPos2;
    QLabel* m_pLblMistake1;
    QLabel* m_pLblMistake2;
    QLabel* m_pLblTime1;
    QLabel* m_pLblTime2;
    QTimer* m_pTmrEdu;

protected:
    bool event(QEvent* e) override;

private:
    void m_pMskTxtTextKeyDown(int key);
    void m_pTmrEduTimer();
    void m_pIBtnReplayClick();
    // Message 1124 to the frame: wParam 0 the settings request, 1 the switch
    // back to the themes; lParam the session's generation.
    void DefaultHandler(std::intptr_t wParam, std::intptr_t lParam);

    CEduPane* m_pPane;
};

class CEduPane : public CPane {
public:
    explicit CEduPane(CWorkspaceHost& host);
    ~CEduPane() override;

    int Create() override;
    void DestroyContent() override;
    int Prepare(std::int32_t param) override;
    int Show(std::int32_t param) override;
    void Hide() override;
    void Update(std::int32_t code, std::int32_t value) override;
    void Back() override;

    void Refresh();
    void ShowPosition(std::int32_t n);
    void ShowTime(std::int32_t seconds);
    void ShowMistakes(std::int32_t n);
    void ShowAlert(bool on);
    void SetAnswerText(const std::string& text, std::int32_t cursor);

    TFrameEdu* GetEduFrame() const;
    CEduItemMng* GetActive() const { return m_pActive; }
    CTestItemMng* GetTestMng() const { return m_pTestMng.get(); }
    CTeachItemMng* GetTeachMng() const { return m_pTeachMng.get(); }

private:
    class CServices;
    class CTileGrid;

    CEduItemMng* m_pActive = nullptr;
    // The services and the grids first: the managers use them to their end.
    std::unique_ptr<CServices> m_pServices;
    std::unique_ptr<CTileGrid> m_pTestGrid;
    std::unique_ptr<CTileGrid> m_pTeachGrid;
    std::unique_ptr<CTestItemMng> m_pTestMng;
    std::unique_ptr<CTeachItemMng> m_pTeachMng;
};
