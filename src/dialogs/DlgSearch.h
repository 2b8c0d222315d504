// TFrmSearch: searches the item texts of every theme, and the themes' names,
// in the native or the learned language; lists the hits by number, shows the
// chosen hit's two texts and its theme, and plays its pronunciation. The main
// window makes it on first use and keeps it, so the search text, the options
// and the hits stay from one opening to the next while the learned language
// stays the same.
#pragma once

#include <cstdint>
#include <memory>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"

class QLabel;
class QLineEdit;
class QListWidget;
class TButtonEx;
class TImgButton;
class TImgCheckBox;
class TImgList;
class TImgRadioButton;

class TFrmSearch : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 377;
    static constexpr int kHelpContext = 1001;
    // What the search field takes, in characters.
    static constexpr int kTextMax = 32;
    static constexpr int kListWidth = 65;
    static constexpr int kLabelWidth = 241;

    static constexpr txt::UiTextId TXT_SETTINGS = txt::kSearchFor;
    static constexpr txt::UiTextId TXT_RESULTS = txt::kFound;
    static constexpr txt::UiTextId TXT_WHOLE_WORD = txt::kWholeWordsOnly;
    static constexpr txt::UiTextId TXT_SEARCH = txt::kSearch;
    static constexpr txt::UiTextId TXT_THEME = txt::kBoxTheme;
    static constexpr txt::UiTextId TXT_NO_HIT = txt::kNothingFound;
    static constexpr txt::UiTextId TXT_HIT_LIMIT = txt::kHitLimit;
    static constexpr txt::UiTextId TXT_TEXT_UNFIT = txt::kSearchTextUnfit;

    TFrmSearch(CWorkspaceHost& host, QWidget* owner);
    ~TFrmSearch() override;

    // Before every showing: adapts the dialog to a learned language other
    // than the last one, and then starts it afresh.
    void Prepare();
    // The learned language the dialog was last prepared for; 0 before.
    std::int32_t GetPreparedLngId() const { return m_preparedLngId; }

    // Handlers of the controls.
    void OnChangeSrcLng();
    void m_pIChbWholeWordCheck();
    void m_pTxtSearchChange();
    void m_pTxtSearchKeyDown(int key);
    void m_pBtnExSearchClick();
    void m_pLsbResClick();
    void m_pIBtnPlayClick();
    // Plays the hit's pronunciation, or its theme's name for a hit in a name.
    void PlayItemSnd(std::int32_t index);
    void m_pBtnExCancelClick();

    // Every way out leaves the search field with the focus for the next showing.
    void done(int result) override;

    dlgparts::TShape* m_pShpSet;
    dlgparts::TTitleBand* m_pSttSet;
    QLineEdit* m_pTxtSearch;
    TButtonEx* m_pBtnExSearch;
    TImgRadioButton* m_pIRdbNatLng;
    TImgRadioButton* m_pIRdbEduLng;
    TImgCheckBox* m_pIChbWholeWord;
    dlgparts::TShape* m_pShpRes;
    dlgparts::TTitleBand* m_pSttRes;
    QListWidget* m_pLsbRes;
    dlgparts::TLabelBand* m_pSttNativeLng;
    QLineEdit* m_pTxtNativeLng;
    dlgparts::TLabelBand* m_pSttEduLng;
    QLineEdit* m_pTxtEduLng;
    TImgButton* m_pIBtnPlay;
    dlgparts::TLabelBand* m_pSttTheme1;
    QLabel* m_pSttTheme2;
    TButtonEx* m_pBtnExCancel;
    std::unique_ptr<TImgList> m_pILstMain;

protected:
    void FormHelp() override;
    void showEvent(QShowEvent* e) override;

private:
    void InitLayout();
    // The layout below the learned text, whose font sets its height.
    void LayoutLearned();
    void ClearHits();
    void ClearFields();
    // The character set the texts of a language are kept in: its screen font's.
    std::uint8_t NativeCharset();
    std::uint8_t LearnedCharset();

    std::int32_t m_preparedLngId = 0;
};
