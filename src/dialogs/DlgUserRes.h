// TFrmUserRes: one user's best test results, one row per theme, for one of
// four result types (words or sentences, each chosen or typed), with his
// place among all users. The users dialog makes it on the first use of its
// Results button, keeps it and fills it for the selected user each time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"

class CThemeDsc;
class CThemeDscMng;
class CUserDscMng;
class QComboBox;
class QTreeWidget;
class QWidget;
class TButtonEx;

// One row of the results: a theme and the user's best for it, if any.
struct CUserResRow {
    const CThemeDsc* pTheme = nullptr;
    bool hasResult = false;
    std::uint32_t position = 0;  // from 1
    std::uint32_t mistakes = 0;
    std::uint32_t success = 0;  // whole per cent
    std::uint32_t seconds = 0;
    txt::UiTextId difficultyText{};  // the UI text of the level (0 without a result)
};

class TFrmUserRes : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 545;
    static constexpr int kHelpContext = 1011;
    static constexpr int kTypeCount = 4;

    static constexpr txt::UiTextId TXT_WORDS = txt::kWords;
    static constexpr txt::UiTextId TXT_SENTENCES = txt::kSentences;
    static constexpr txt::UiTextId TXT_CHOOSE = txt::kChoose;
    static constexpr txt::UiTextId TXT_TYPE = txt::kType;
    static constexpr txt::UiTextId TXT_POSITION = txt::kPlace;
    static constexpr txt::UiTextId TXT_MISTAKES = txt::kMistakes;
    static constexpr txt::UiTextId TXT_SUCCESS = txt::kSuccess;
    static constexpr txt::UiTextId TXT_TIME = txt::kTime;
    static constexpr txt::UiTextId TXT_DIFFICULTY = txt::kDifficultyColumn;
    static constexpr txt::UiTextId TXT_TITLE_TYPE = txt::kKindOfTest;
    static constexpr txt::UiTextId TXT_TITLE_RESULTS = txt::kUserBestResults;
    static constexpr txt::UiTextId TXT_THEME = txt::kUserResultsTheme;

    TFrmUserRes(CWorkspaceHost& host, QWidget* owner);
    ~TFrmUserRes() override;

    // The result flags of a row of the result types: kind 0x1 words or 0x2
    // sentences, variant 0x40 choose or 0x80 type.
    static std::uint32_t ResultFlags(int row);
    // The rows for a user: every theme (all types, in their order) that
    // offers teach and test and has items of the kind, with the user's best
    // under (language, theme, flags) and his place among all users.
    static std::vector<CUserResRow> BuildRows(CThemeDscMng& themes, CUserDscMng& users, std::int32_t lngId,
                                              std::int32_t user, std::uint32_t flags);
    // "%02u:%02u" of minutes and seconds; minutes are not folded into hours.
    static std::string FormatTime(std::uint32_t seconds);

    // Fills the list for the user at that index and the chosen result type.
    void Fill(std::int32_t user);

    void m_pCmbTypeChange();
    void m_pBtnExOkClick();

    int GetChosenRow() const { return m_row; }
    std::int32_t GetUser() const { return m_user; }
    // How often the list was filled: a choice of the same row fills nothing.
    int GetFillCount() const { return m_fills; }

    dlgparts::TShape* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttType;
    QComboBox* m_pCmbType;
    dlgparts::TTitleBand* m_pSttRes;
    QTreeWidget* m_pLsvRes;
    TButtonEx* m_pBtnExOk;

protected:
    void FormHelp() override;
    void showEvent(QShowEvent* e) override;

private:
    void Layout();

    int m_row = 0;
    std::int32_t m_user = -1;
    int m_fills = 0;
};
