// The list pane: the loaded theme's items as pages of tiles beside a side
// panel with the user, the theme, the number of items, the page, and the
// buttons that record, stop and delete the user's own pronunciation.
#pragma once

#include <QWidget>
#include <cstdint>

#include "workspace/Pane.h"
#include "workspace/PaneFrame.h"

class CListItemMng;
class QLabel;
class TFrameList;
class TFrmMain;
class TImgButton;

class CListPane : public CPanePS {
public:
    using CPanePS::CPanePS;

    int Create() override;
    // The parameter is not used.
    int Prepare(std::int32_t param) override;
    int Show(std::int32_t param) override;
    void Hide() override;
    // UPD_LABELS refreshes the labels, UPD_PAGE the page label and the
    // toolbar; other codes do nothing.
    void Update(std::int32_t code, std::int32_t value) override;
    // Back to the theme pane.
    void Back() override;

    void ShowLabels();
    void UpdatePage();

    TFrameList* GetFrameList() const;
    CListItemMng* GetListItemMng() const;
};

class TFrameList : public TPaneFrame {
    Q_OBJECT
public:
    // Fills the main window below its toolbar.
    TFrameList(TFrmMain* owner, CListPane* pane);

    // The tiles' mouse.
    void TileMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void TileMouseMove(QWidget* sender, Qt::KeyboardModifiers shift, int x, int y);
    void m_pIBtnRecordClick();
    void m_pIBtnStopClick();
    void m_pIBtnDeleteClick();
    // The selected theme's name, on two lines when it is long; the boxes
    // below it move to make room.
    void ShowTheme();

    TFrameShape* m_pShpUser;
    QLabel* m_pLblUser1;
    QLabel* m_pLblUser2;
    TFrameShape* m_pShpTheme;
    QLabel* m_pLblTheme1;
    QLabel* m_pLblTheme2;
    TFrameShape* m_pShpItemCnt;
    QLabel* m_pLblItemCnt1;
    QLabel* m_pLblItemCnt2;
    TFrameShape* m_pShpPage;
    QLabel* m_pLblPage1;
    QLabel* m_pLblPage2;
    TFrameShape* m_pShpRecord;
    TImgButton* m_pIBtnRecord;
    TImgButton* m_pIBtnStop;
    TImgButton* m_pIBtnDelete;
    QLabel* m_pLblRecord;

private:
    CListPane* m_pPane;
};
