// TFrmThemeSet: the session setup a click on a theme tile opens. It offers
// the item kind (words, sentences or the grammar description), the work
// (list, teach or test) and, for teach and test, the variant (choose or type)
// and the mixed theme; it enables only what the theme offers and writes the
// choice as the session flags of the themes on OK. The theme pane makes it
// once and keeps it, so the choices carry over from one theme to the next.
//
// The radio buttons' check and uncheck events arrive through the event queue
// once a change is complete; the changes Prepare makes are handled when the
// dialog runs.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "controls/ButtonEx.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgList.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DialogBase.h"
#include "workspace/dialogs/DlgUserThemeSet.h"

class CThemeDsc;
class CThemeDscMng;

class TFrmThemeSet : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 369;
    static constexpr int kGroupLeft = 8;
    static constexpr int kGroupTop = 8;
    static constexpr int kGroupWidth = 353;
    static constexpr int kRadioLeft = 16;
    static constexpr int kEduLeft = 184;
    static constexpr int kEduWidth = 161;
    static constexpr int kButtonWidth = 113;
    static constexpr int kHelpContext = 1009;

    // The owner is the main window.
    TFrmThemeSet(CWorkspaceHost& host, QWidget* owner);
    ~TFrmThemeSet() override;

    // Sets the dialog up for the theme: 1, or 0 when it offers no item kind
    // at all (the dialog is then not to be shown).
    int Prepare(CThemeDsc* theme);

    QFrame* m_pGrbItem;
    QLabel* m_pSttItem;
    TImgRadioButton* m_pIRdbItem1;
    TImgRadioButton* m_pIRdbItem2;
    TImgRadioButton* m_pIRdbItem3;
    QFrame* m_pGrbWork;
    QLabel* m_pSttWork;
    TImgRadioButton* m_pIRdbWork1;
    TImgRadioButton* m_pIRdbWork2;
    TImgRadioButton* m_pIRdbWork3;
    QWidget* m_pPnlEdu;
    TImgRadioButton* m_pIRdbEdu1;
    TImgRadioButton* m_pIRdbEdu2;
    TImgCheckBox* m_pIChbUserTheme;
    TButtonEx* m_pBtnExUTSet;
    TButtonEx* m_pBtnExOk;
    TButtonEx* m_pBtnExCancel;

    // The mixed-theme dialog lives only while this one is open.
    void done(int result) override;

protected:
    void FormHelp() override;

private:
    void UpdateItemChoices();
    void UpdateWorkChoices();
    void UpdateVariantChoices();
    void UpdateOkButton();
    void RestoreChoices();

    void m_pIRdbItemCheck(QObject* sender);
    void m_pIRdbItem3Check();
    void m_pIRdbWork1Check();
    void m_pIChbUserThemeCheck();
    void m_pBtnExUTSetClick();
    void m_pBtnExOkClick();
    void m_pBtnExCancelClick();

    std::unique_ptr<TImgList> m_pILstMain;
    std::unique_ptr<TFrmUserThemeSet> m_pFrmUserThemeSet;
    CThemeDscMng* m_pThemes;
    CThemeDsc* m_pTheme = nullptr;
    std::uint8_t m_restored = 0;
};
