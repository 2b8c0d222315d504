// TFrmTestRes: the end of a test. The result beside the current user's stored
// best for the same language, theme, item kind and variant; a better result
// is stored (not for the mixed theme), and the result sound plays. Mistakes
// opens the list of mistakes, Retry (4) starts the test again, End (2) leaves.
#pragma once

#include <QString>
#include <cstdint>

#include "base/Text.h"
#include "content/UserRes.h"
#include "dialogs/DialogBase.h"
#include "workspace/dialogs/DlgMistakeList.h"
#include "workspace/dialogs/EduDialogParts.h"

namespace dlgparts {
class TLabelBand;
class TShape;
class TTitleBand;
}  // namespace dlgparts

class CTWETester;
class QLabel;
class TButtonEx;
class TFrmMistakeList;

// What the dialog makes of a result: the three figures of this test and of
// the stored best ("?" without one), the verdict, whether to store the result
// and which application sound to play.
struct CTestVerdict {
    enum EVerdict { NONE, BETTER, NOT_BETTER };
    QString mistakes, success, time;
    QString bestMistakes, bestSuccess, bestTime;
    EVerdict verdict = NONE;
    bool store = false;
    int sound = 7;
};
// `best` is the stored best before this test (null when none), `better`
// whether the result beats it by the better-result rule, n the theme's items.
CTestVerdict DecideTestResult(const CUserResDsc& result, const CUserResDsc* best, bool better,
                              std::uint32_t n);

class TFrmTestRes : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1006;
    static constexpr int kWidth = 393;
    static constexpr std::uint32_t kBetterColor = 0x0000FF;
    static constexpr std::uint32_t kNotBetterColor = 0x000000;

    TFrmTestRes(CWorkspaceHost& host, QWidget* owner, const CTWETester& tester);
    ~TFrmTestRes() override;

    // Fills both columns, decides, stores a better result and starts the sound.
    void ShowResult(const CUserResDsc& result);

    TFrmMistakeList* GetMistakeList() const { return m_pMistakeList.get(); }

    dlgparts::TShape* m_pBvlFrame;
    dlgparts::TTitleBand* m_pSttTestRes;
    dlgparts::TTitleBand* m_pSttBestRes;
    edudlg::TGroupPanel* m_pShpTestRes;
    edudlg::TGroupPanel* m_pShpBestRes;
    dlgparts::TLabelBand* m_pSttTRMistake1;
    dlgparts::TLabelBand* m_pSttTRSuccess1;
    dlgparts::TLabelBand* m_pSttTRTime1;
    edudlg::TStaticBox* m_pSttTRMistake2;
    edudlg::TStaticBox* m_pSttTRSuccess2;
    edudlg::TStaticBox* m_pSttTRTime2;
    dlgparts::TLabelBand* m_pSttBRMistake1;
    dlgparts::TLabelBand* m_pSttBRSuccess1;
    dlgparts::TLabelBand* m_pSttBRTime1;
    edudlg::TStaticBox* m_pSttBRMistake2;
    edudlg::TStaticBox* m_pSttBRSuccess2;
    edudlg::TStaticBox* m_pSttBRTime2;
    QLabel* m_pLblInfo;
    TButtonEx* m_pBtnExMistake;
    TButtonEx* m_pBtnExRetry;
    TButtonEx* m_pBtnExEnd;

protected:
    void FormHelp() override;

private:
    void InitLayout();
    void m_pBtnExMistakeClick();
    void m_pBtnExRetryClick();
    void m_pBtnExEndClick();

    edudlg::CKeptDialog<TFrmMistakeList> m_pMistakeList;
    CText m_soundPath;
};
