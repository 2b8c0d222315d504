// TFrmPrint1: the first step of printing from the theme pane. The user
// chooses words or sentences and a theme that has them; Continue loads it and
// shows its items in the second dialog, which prints them. Printing closes
// both; cancelling the second comes back here for another choice.
#pragma once

#include <cstdint>
#include <vector>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"

class QComboBox;
class QListWidget;
class TButtonEx;
class TFrmPrint2;

class TFrmPrint1 : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 305;
    static constexpr int kListRows = 12;

    static constexpr txt::UiTextId TXT_KIND = txt::kItems;
    static constexpr txt::UiTextId TXT_WORDS = txt::kWords;
    static constexpr txt::UiTextId TXT_SENTENCES = txt::kSentences;
    static constexpr txt::UiTextId TXT_THEMES = txt::kPrintThemes;

    // The second dialog is the caller's; it outlives this one.
    TFrmPrint1(CWorkspaceHost& host, QWidget* owner, TFrmPrint2* second);
    ~TFrmPrint1() override;

    // The themes with items of the chosen kind that offer teaching and
    // testing, by their native names; the first selected.
    void Fill();

    void m_pCmbTypeChange();
    void m_pBtnExContinueClick();
    void m_pBtnExCancelClick();

    // The theme of a row, as its index among all themes; -1 for none.
    std::int32_t GetThemeOfRow(int row) const;

    dlgparts::TShape* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttType;
    QComboBox* m_pCmbType;
    dlgparts::TTitleBand* m_pSttThemes;
    QListWidget* m_pLsbThemes;
    TButtonEx* m_pBtnExContinue;
    TButtonEx* m_pBtnExCancel;

private:
    void Layout();

    // Row of the theme list -> index of the theme among all themes.
    std::vector<std::int32_t> m_map;
    TFrmPrint2* m_pFrmPrint2;
};
