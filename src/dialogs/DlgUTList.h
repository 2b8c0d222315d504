// TFrmUTList: one's own themes of the language pair with their sentence
// counts; makes new ones, deletes them and opens them in the editor. The
// theme type dialog makes it on first use and keeps it; it clears the change
// flags before each showing and reads them after. Every way out tells the
// theme pane what changed.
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
class TFrmUTEdit;

class TFrmUTList : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 481;
    static constexpr int kHelpContext = 1012;

    // Change flags: the editor's (names, texts, pairs) and this dialog's own.
    static constexpr std::uint32_t FLAG_NAMES = 0x1;
    static constexpr std::uint32_t FLAG_THEMES = 0x2;  // themes added or deleted here
    static constexpr std::uint32_t FLAG_TEXTS = 0x4;
    static constexpr std::uint32_t FLAG_ITEMS = 0x8;

    static constexpr txt::UiTextId TXT_TITLE = txt::kMyThemesTitle;
    static constexpr txt::UiTextId TXT_COL_THEME = txt::kMyThemesTheme;
    static constexpr txt::UiTextId TXT_COL_SENTENCES = txt::kMyThemesSentences;
    static constexpr txt::UiTextId TXT_ADD = txt::kNew;
    static constexpr txt::UiTextId TXT_DELETE = txt::kDelete;
    static constexpr txt::UiTextId TXT_EDIT = txt::kEdit;
    static constexpr txt::UiTextId TXT_DELETE_ASK = txt::kDeleteThemeAsk;

    TFrmUTList(CWorkspaceHost& host, QWidget* owner);
    ~TFrmUTList() override;

    // What the theme pane is to do after these changes while it shows theme
    // type `type`: 0 rebuild its tiles, 1 show its page again, -1 nothing.
    static int PaneUpdateFor(std::uint32_t flags, std::int32_t type);

    void ResetFlags() { m_flags = 0; }
    std::uint32_t GetFlags() const { return m_flags; }

    void m_pLsvUsrThemesSelectItem();
    void m_pLsvUsrThemesDblClick();
    void m_pBtnExAddClick();
    void m_pBtnExDelClick();
    void m_pBtnExEditClick();
    void m_pBtnExOkClick();

    int GetSelectedRow() const;
    // The editor once it was opened, else null.
    TFrmUTEdit* GetEditor() const { return m_pFrmUTEdit.get(); }

    // OK, Escape and the window manager's close all leave through here: the
    // lists of one's own themes are written if they changed, and the theme
    // pane hears of it.
    void done(int result) override;

    dlgparts::TShape* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttUsrThemes;
    QTreeWidget* m_pLsvUsrThemes;
    TButtonEx* m_pBtnExAdd;
    TButtonEx* m_pBtnExDel;
    TButtonEx* m_pBtnExEdit;
    TButtonEx* m_pBtnExOk;

protected:
    void FormHelp() override;
    void showEvent(QShowEvent* e) override;

private:
    void Layout();
    // One row per theme of type 2, the first selected.
    void Fill();
    void ShowRow(int row);
    void SelectRow(int row);
    void UpdateAddButton();

    CThemeDscMng& m_themes;
    std::unique_ptr<TFrmUTEdit> m_pFrmUTEdit;
    std::uint32_t m_flags = 0;
};
