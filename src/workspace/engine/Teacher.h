// CTWETeacher: the teach engine. Items sit in the tiles of one page and move
// through L levels of spaced repetition; level 0 holds items not answered
// yet, level L-1 the learned ones. When enough of the page is learned, the
// items learned longest leave it for new ones. The session ends when every
// item has been on the page and the whole page is learned.
#pragma once

#include "workspace/engine/Education.h"

class CTWETeacher : public CTWEEducation {
public:
    // One tile's state; cell and item come first so a slot is an item reference.
    struct CSlot : CItemRef {
        std::uint32_t stat = 0;  // order position whose statistics this slot feeds
        std::uint32_t level = 0;
        std::uint32_t wait = 0;   // answers to come before the slot is due for review
        std::uint32_t need = 0;   // right answers still needed before the top level
        std::uint32_t asked = 0;  // since the item came onto the page
        std::uint32_t right = 0;
        std::uint32_t age = 0;  // answers since the last change of level or item
    };

    struct CLevel {
        std::uint32_t count = 0;   // slots at this level
        std::uint32_t cursor = 0;  // the slot the level serves next
        std::uint32_t wait = 0;    // wait of a slot entering the level
        std::uint32_t need = 0;    // least need of a slot entering the level
    };

    // Per order position; rank 0 is the best success rate.
    struct CItemStat {
        std::uint32_t item = 0;
        std::uint32_t asked = 0;
        std::uint32_t right = 0;
        std::uint32_t rank = 0;
    };

    explicit CTWETeacher(CPick pick = {});
    ~CTWETeacher() override;

    // Also 0 with fewer than three levels: the rate steps divide by L - 2.
    int Init(const CParams& params) override;
    void Reset() override;
    const CItemRef* Next() override;
    const CItemRef* Current() const override;
    void Answer(const CAnswer& answer) override;
    // Items learned so far; N when the session is complete.
    std::uint32_t Progress() const override;
    void Finish() override;

    const CItemRef* GetRecord(std::uint32_t i) const override;
    std::uint32_t GetRecordCount() const override;

    const std::vector<CSlot>& GetSlots() const { return m_slots; }
    const std::vector<CLevel>& GetLevels() const { return m_levels; }
    // Valid until the next Reset or Init; ranks are set by Finish.
    const std::vector<CItemStat>& GetStatistics() const { return m_stats; }
    std::uint32_t GetLowest() const { return m_lowest; }

private:
    void PickLowest();
    std::int32_t PickReview();
    void AgeAll();
    void Relevel();
    void MoveToLevel(std::uint32_t n);
    void FindLowest();
    void AdvanceCursor(std::uint32_t level);
    void Refill();
    CSlot& Slot() { return m_slots[static_cast<std::size_t>(m_current)]; }

    std::vector<CSlot> m_slots;
    std::vector<CLevel> m_levels;
    std::vector<CItemStat> m_stats;
    std::vector<std::uint32_t> m_refill;  // scratch: top-level slots by seniority
    std::uint32_t m_levelCount = 0;
    std::uint32_t m_lowest = 0;
    std::int32_t m_lastReview = -1;
    bool m_lowestTurn = false;
};
