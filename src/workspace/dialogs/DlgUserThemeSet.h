// TFrmUserThemeSet: the mixed theme of a teach or test session: the themes
// of the current theme type that have items of the session's kind, to be
// ticked, and how many items to draw from them. The ticks and the number live
// with the themes; the session setup dialog opens this one from its
// mixed-theme button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"

class CThemeDscMng;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;
class TButtonEx;

// The rows, the ticks and the sum of the dialog, apart from its widgets.
class CMixedThemeChoice {
public:
    // The fewest items a mix draws, unless its themes hold fewer.
    static constexpr std::uint32_t kLeastItems = 10;

    struct CRow {
        std::uint32_t themeIndex;  // in the current theme type
        std::uint32_t count;       // items of the kind
        bool ticked;
    };

    // Lists the themes of the current type that offer teach and test and have
    // items of the kind (1 words, 2 sentences) with their ticks. With nothing
    // ticked, the selected theme's row is ticked, or none when it is not
    // listed. Gives the number of items to show: the selected row's count
    // then, else the requested number, lowered to the sum.
    std::uint32_t Fill(CThemeDscMng& themes, std::uint32_t kind);
    // Ticks or unticks a row and keeps the sum; false, with the row ticked,
    // when it is the last ticked row.
    bool Toggle(std::size_t row, bool ticked);
    // The number brought into [min(sum, 10), sum].
    std::uint32_t Clamp(std::uint32_t number) const;
    // Writes the ticks of the listed themes and the requested number.
    void Commit(CThemeDscMng& themes, std::uint32_t number) const;

    const std::vector<CRow>& GetRows() const { return m_rows; }
    std::uint32_t GetSum() const { return m_sum; }
    // The row of the theme selected in the current type, -1 when unlisted.
    int GetSelectedRow() const { return m_selectedRow; }

private:
    std::vector<CRow> m_rows;
    std::uint32_t m_sum = 0;
    int m_selectedRow = -1;
};

// The text `format` with its first integer conversion (%d, %i or %u, with
// flags and a width of up to two digits) filled with n, every other %
// sequence shown as it stands and %% as %; cut at maxBytes bytes. A text read
// from a file is thus never taken as a format of its own.
std::string FormatCount(const char* format, std::uint32_t n, std::size_t maxBytes = 63);

class TFrmUserThemeSet : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 305;
    static constexpr int kHelpContext = 1009;

    static constexpr txt::UiTextId TXT_THEMES = txt::kMixedThemes;
    static constexpr txt::UiTextId TXT_ITEM_COUNT = txt::kItemsInTickedThemes;

    // The owner is the main window.
    TFrmUserThemeSet(CWorkspaceHost& host, QWidget* owner);
    ~TFrmUserThemeSet() override;

    // Lists the themes for the kind (1 words, 2 sentences) with the current
    // ticks and number: 1, or 0 when the rows cannot be held (the dialog is
    // then not to be shown).
    int Fill(std::uint32_t kind);
    // Brings the number of the edit into range.
    void ClampCount();

    void m_pChbLsbThemesClickCheck(QListWidgetItem* item);
    void m_pTxtItemCntExit();
    void m_pBtnExOkClick();
    void m_pBtnExCancelClick();

    const CMixedThemeChoice& GetChoice() const { return m_choice; }

    dlgparts::TShape* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttThemes;
    QListWidget* m_pChbLsbThemes;
    dlgparts::TLabelBand* m_pSttItemCnt;
    QLineEdit* m_pTxtItemCnt;
    TButtonEx* m_pBtnExOk;
    TButtonEx* m_pBtnExCancel;

protected:
    void FormHelp() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Layout();
    void ShowSum();
    std::uint32_t EditNumber() const;

    CThemeDscMng& m_themes;
    CMixedThemeChoice m_choice;
    std::uint32_t m_kind = 1;
    // Set while the code changes a tick, which raises the same signal.
    bool m_ticking = false;
};
