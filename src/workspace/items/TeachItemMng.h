// CTeachItemMng: a teach session over the teach engine. It owns the engine
// and reaches its dialogs (settings, the popup after an answer that was not
// right, the results) through a port of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "workspace/engine/Teacher.h"
#include "workspace/items/EduItemMng.h"

// The dialogs of a teach session.
class CTeachDialogs {
public:
    virtual ~CTeachDialogs() = default;
    // Makes the dialogs where they are missing and the popup's tile for the
    // session's item kind: 1, or 0 when one of them cannot be made.
    virtual int Init(std::uint32_t sessionFlags) = 0;
    // The popup's tile goes.
    virtual void ClearTile() = 0;
    // The teach settings: 1 Start, anything else End.
    virtual int Settings() = 0;
    // The popup with the item that was asked.
    virtual void ShowItem(std::uint32_t item) = 0;
    // The results table: 4 Retry, anything else End.
    virtual int Results(const std::vector<CTWETeacher::CItemStat>& statistics) = 0;
};

class CTeachItemMng : public CEduItemMng {
public:
    static constexpr std::uint32_t kLevels = 5;

    CTeachItemMng(const CEduPorts& ports, std::unique_ptr<CTeachDialogs> dialogs);
    ~CTeachItemMng() override;

    int Init(CPane* pane) override;
    void Reset() override;
    void FillPage() override;
    int Start() override;
    void SettingsDialog() override;
    void ResultsDialog() override;
    void AnswerByClick(std::uint32_t item) override;
    void AnswerByText(const char* text) override;

    CTWETeacher& GetTeacher() const { return static_cast<CTWETeacher&>(*m_pEngine); }
    CTeachDialogs* GetDialogs() const { return m_pDialogs.get(); }

protected:
    void ShowItemPopup(std::uint32_t item) override;

private:
    std::unique_ptr<CTeachDialogs> m_pDialogs;
};
