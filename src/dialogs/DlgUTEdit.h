// TFrmUTEdit: one of one's own themes: its name in both languages and up to
// 99 pairs of a native and a learned sentence. Each text is held in its
// language's code page, so an edit takes only the characters that page has,
// within the field's bytes. OK saves both languages at once through the
// theme's edit session. The list of one's own themes makes it on the first
// Edit, keeps it and loads the chosen theme before each showing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"

class CUTEditSession;
class QLineEdit;
class QListWidget;
class QWidget;
class TButtonEx;

class TFrmUTEdit : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 505;
    static constexpr int kHelpContext = 1012;
    static constexpr int kBandWidth = 249;

    static constexpr txt::UiTextId TXT_NAMES = txt::kNameOfTheTheme;
    static constexpr txt::UiTextId TXT_ITEMS = txt::kThemeSentences;
    static constexpr txt::UiTextId TXT_ADD = txt::kAdd;
    static constexpr txt::UiTextId TXT_DELETE = txt::kDelete;
    static constexpr txt::UiTextId TXT_SET = txt::kChange;
    static constexpr txt::UiTextId TXT_PAIR_EXISTS = txt::kPairExists;
    static constexpr txt::UiTextId TXT_UNFIT = txt::kThemeTextUnfit;
    static constexpr txt::UiTextId TXT_NOT_SAVED = txt::kThemeNotSaved;

    TFrmUTEdit(CWorkspaceHost& host, QWidget* owner);
    ~TFrmUTEdit() override;

    // Once, after creation: the learned language's labels and fonts, the layout.
    void InitLayout();
    // Loads one's own theme at that index: 1, or the error of a theme whose
    // sentences exist but cannot be read (it is then not to be shown).
    int Load(std::uint32_t index);
    // What was changed: names 1, texts replaced 4, pairs added or deleted 8.
    std::uint32_t GetFlags() const;
    // True when no pair but the skipped one (-1: none) has exactly the two
    // texts of the fields.
    bool IsUnique(std::int32_t skip) const;

    void OnUTNameChange();
    void m_pLsbUTItemsClick();
    void OnUTItemChange();
    void OnUTItemKeyDown(int key);
    void m_pBtnExAddClick();
    void m_pBtnExDelClick();
    void m_pBtnExSetClick();
    void m_pBtnExOkClick();
    void m_pBtnExCancelClick();

    int GetSelectedRow() const;
    CUTEditSession& GetSession() { return *m_pSession; }

    dlgparts::TShape* m_pShpUTName;
    dlgparts::TTitleBand* m_pSttUTName;
    dlgparts::TLabelBand* m_pSttUTName1;
    QLineEdit* m_pTxtUTName1;
    dlgparts::TLabelBand* m_pSttUTName2;
    QLineEdit* m_pTxtUTName2;
    dlgparts::TShape* m_pShpUTItems;
    dlgparts::TTitleBand* m_pSttUTItems;
    QListWidget* m_pLsbUTItems;
    dlgparts::TLabelBand* m_pSttUTItem1;
    QLineEdit* m_pTxtUTItem1;
    dlgparts::TLabelBand* m_pSttUTItem2;
    QLineEdit* m_pTxtUTItem2;
    TButtonEx* m_pBtnExAdd;
    TButtonEx* m_pBtnExDel;
    TButtonEx* m_pBtnExSet;
    TButtonEx* m_pBtnExOk;
    TButtonEx* m_pBtnExCancel;

protected:
    void FormHelp() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The two text fields as bytes of their code pages: false, after saying
    // so, when one is empty, too long or holds what its page lacks.
    bool FieldTexts(std::string& native, std::string& learned);
    void SelectRow(int row);
    QString NativeString(const char* bytes) const;
    QString LearnedString(const char* bytes) const;

    std::unique_ptr<CUTEditSession> m_pSession;
    std::uint8_t m_nativeCharset = 0;
    std::uint8_t m_learnedCharset = 0;
};
