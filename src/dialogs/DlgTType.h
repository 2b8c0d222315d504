// TFrmTType: which group of themes the theme pane shows (the theme type: 0
// the built-in themes below 1000, 1 those from 1000 to 1999, 2 one's own, 3
// all), whether it orders them by name, and the way to the list of one's own
// themes. The main window makes one for each use of its Theme type button.
#pragma once

#include <cstdint>
#include <memory>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"

class CThemeDscMng;
class QTreeWidget;
class QWidget;
class TButtonEx;
class TFrmUTList;
class TImgCheckBox;
class TImgList;

class TFrmTType : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 393;
    static constexpr int kHelpContext = 1008;
    static constexpr int kTypeCount = 4;
    // The list's flags that tell of themes added or deleted.
    static constexpr std::uint32_t kThemesAddedOrDeleted = 0x2;

    static constexpr txt::UiTextId TXT_TITLE = txt::kThemeTypeTitle;
    static constexpr txt::UiTextId TXT_COL_TYPE = txt::kThemeTypeThemes;
    static constexpr txt::UiTextId TXT_COL_COUNT = txt::kThemeTypeNumber;
    static constexpr txt::UiTextId TXT_SORT = txt::kSortedByName;
    static constexpr txt::UiTextId TXT_USER_THEMES = txt::kMyThemesButton;

    TFrmTType(CWorkspaceHost& host, QWidget* owner);
    ~TFrmTType() override;

    // Whether OK has something to apply: another type than the current one,
    // or another order.
    static bool IsChanged(int row, bool sorted, std::int32_t currentType, std::uint8_t sortFlag);
    // Whether Cancel must go once one's own themes are all gone while they are
    // the type shown: only when another type has themes to go to, so the
    // dialog can always be left (counts: the themes of types 0 to 3).
    static bool LocksCancel(std::int32_t currentType, const std::uint32_t counts[kTypeCount]);

    // The four rows with their counts, the current type's selected, and the
    // stored order.
    void Fill();

    void m_pLsvTTypeSelectItem();
    void m_pLsvTTypeDblClick();
    void m_pBtnExUThemeClick();
    void m_pBtnExOkClick();
    void m_pBtnExCancelClick();

    int GetSelectedRow() const;
    // The list of one's own themes once it was opened, else null.
    TFrmUTList* GetUTList() const { return m_pFrmUTList.get(); }

    dlgparts::TShape* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttTType;
    QTreeWidget* m_pLsvTType;
    TImgCheckBox* m_pIChbSort;
    std::unique_ptr<TImgList> m_pILstMain;
    TButtonEx* m_pBtnExUTheme;
    TButtonEx* m_pBtnExOk;
    TButtonEx* m_pBtnExCancel;

protected:
    void FormHelp() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Layout();
    void Counts(std::uint32_t counts[kTypeCount]);
    void SetCount(int row, std::uint32_t n);

    CThemeDscMng& m_themes;
    std::unique_ptr<TFrmUTList> m_pFrmUTList;
};
