// CTWETester: the test engine. Every item is asked exactly once, in groups of
// at most one page, each group's items in random cells. Answers that were not
// right are kept with the text the user gave; a test ended early turns every
// item not yet asked into a mistake with an empty answer.
#pragma once

#include <memory>

#include "base/Text.h"
#include "workspace/engine/Education.h"

class CTWETester : public CTWEEducation {
public:
    struct CMistake {
        std::uint32_t item = 0;  // the item that was asked
        CText answer;            // what the user gave; empty for no answer
    };

    explicit CTWETester(CPick pick = {});
    ~CTWETester() override;

    // The levels of the params are not read.
    int Init(const CParams& params) override;
    void Reset() override;
    // The record to ask now; the engine moves on in Answer, not here.
    const CItemRef* Next() override;
    void Answer(const CAnswer& answer) override;
    // Items answered so far: N after the last answer.
    std::uint32_t Progress() const override;
    // Every item not asked becomes a mistake with an empty answer.
    void Finish() override;

    std::uint32_t GetMistakeCount() const { return static_cast<std::uint32_t>(m_mistakes.size()); }
    const CMistake* GetMistake(std::uint32_t i) const {
        return i < m_mistakes.size() ? m_mistakes[i].get() : nullptr;
    }
    // How many records of the current group are asked; records beyond them
    // (padded tests only) are shown as further choices.
    std::uint32_t GetToAsk() const { return m_toAsk; }

private:
    bool NextGroup();
    void AddMistake(std::uint32_t item, const char* answer);

    std::uint32_t m_toAsk = 0;
    std::vector<std::int32_t> m_cells;
    std::vector<std::unique_ptr<CMistake>> m_mistakes;
};
