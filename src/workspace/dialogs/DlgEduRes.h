// TFrmEduRes: the end of a teach run: every item's success in a table, the
// weakest first, under a heading with the mean success rate. Retry (4) starts
// the run again, End (2) leaves it.
#pragma once

#include <cstdint>
#include <vector>

#include "dialogs/DialogBase.h"
#include "workspace/engine/Teacher.h"

namespace dlgparts {
class TTitleBand;
}  // namespace dlgparts

class QTreeWidget;
class TButtonEx;

// The table of a run: a row per item, from the highest rank (the lowest rate)
// down to rank 0, and the mean of the items' truncated rates. An item that
// was never asked has no rate and is left out of the mean.
struct CTeachResultRow {
    std::uint32_t item = 0;
    bool rated = false;
    std::uint32_t rate = 0;
    std::uint32_t wrong = 0;
    std::uint32_t asked = 0;
};
struct CTeachResults {
    bool rated = false;  // the mean exists
    std::uint32_t mean = 0;
    std::vector<CTeachResultRow> rows;
};
CTeachResults BuildTeachResults(const std::vector<CTWETeacher::CItemStat>& statistics);

class TFrmEduRes : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1003;
    static constexpr int kWidth = 417;

    TFrmEduRes(CWorkspaceHost& host, QWidget* owner);

    void Fill(const std::vector<CTWETeacher::CItemStat>& statistics);

    dlgparts::TTitleBand* m_pSttRes;
    QTreeWidget* m_pLsvRes;
    TButtonEx* m_pBtnExRetry;
    TButtonEx* m_pBtnExEnd;

protected:
    void FormHelp() override;

private:
    void m_pBtnExRetryClick();
    void m_pBtnExEndClick();
};
