// CTestItemMng: a test over the test engine. It owns the engine and reaches
// its dialogs (settings with the ranking, the result with the mistakes)
// through a port of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "content/UserRes.h"
#include "workspace/engine/Tester.h"
#include "workspace/items/EduItemMng.h"

// The dialogs of a test.
class CTestDialogs {
public:
    virtual ~CTestDialogs() = default;
    // Makes the dialogs where they are missing, the results over the test
    // engine's mistakes: 1, or 0 when one cannot be made.
    virtual int Init(std::uint32_t sessionFlags, const CTWETester& tester) = 0;
    // The test settings with the ranking: 1 Start, anything else End.
    virtual int Settings() = 0;
    // The result beside the stored best, and the mistakes: 4 Retry, else End.
    virtual int Results(const CUserResDsc& result, const CTWETester& tester) = 0;
};

class CTestItemMng : public CEduItemMng {
public:
    CTestItemMng(const CEduPorts& ports, std::unique_ptr<CTestDialogs> dialogs);
    ~CTestItemMng() override;

    int Init(CPane* pane) override;
    void FillPage() override;
    int Start() override;
    void SettingsDialog() override;
    void ResultsDialog() override;
    void AnswerByClick(std::uint32_t item) override;
    void AnswerByText(const char* text) override;

    // What the results dialog gets: the learned language and theme, the
    // session flags with the difficulty, the mistakes and the seconds.
    CUserResDsc MakeResult() const;

    CTWETester& GetTester() const { return static_cast<CTWETester&>(*m_pEngine); }
    CTestDialogs* GetDialogs() const { return m_pDialogs.get(); }

protected:
    std::uint32_t MistakeCount() const override;

private:
    std::unique_ptr<CTestDialogs> m_pDialogs;
};
