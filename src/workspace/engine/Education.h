// CTWEEducation: what the teach and the test engine share. An engine knows
// items only as indexes into the loaded item lists and tiles only as cell
// indexes of the page; it does not draw, play sounds or keep time.
//
// Every random draw goes through one injected pick function, so a session is
// replayed exactly from the seed of the generator behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

#include "base/Random.h"

class CTWEEducation {
public:
    // The item reference that Next and Current hand out: the tile and the
    // item index shown in it.
    struct CItemRef {
        std::uint32_t cell = 0;
        std::uint32_t item = 0;
    };

    // What Init needs. The caller keeps the order; the engine copies it.
    struct CParams {
        std::uint32_t count = 0;              // N, the number of items
        std::uint32_t pageSize = 0;           // requested tiles; the engine uses min(pageSize, count)
        std::span<const std::int32_t> order;  // the item index at each position
        bool pad = false;                     // order padded up to a multiple of the page
        std::uint32_t levels = 0;             // teach engine only
    };

    // One answer: whether it was right, and what the user gave (may be null).
    struct CAnswer {
        bool right = false;
        const char* text = nullptr;
    };

    using CPick = CRandomPick;

    // A pick function drawing from the given generator, which must outlive it.
    static CPick PickFrom(CRandom& random);

    // Without a pick function the engine draws from a generator of its own.
    explicit CTWEEducation(CPick pick = {});
    CTWEEducation(const CTWEEducation&) = delete;
    CTWEEducation& operator=(const CTWEEducation&) = delete;
    virtual ~CTWEEducation() = 0;

    // The base part that every override runs first: Reset, then the copy of
    // the counts and the order. 0, after a Reset, when there is no item, no
    // tile, the order is too short or memory runs out.
    virtual int Init(const CParams& params) = 0;
    virtual void Reset();
    // The item to ask now; null when the session does not run.
    virtual const CItemRef* Next() = 0;
    // The item being asked; null when none is (before the first item, after
    // the last answer of a test).
    virtual const CItemRef* Current() const;
    virtual void Answer(const CAnswer& answer) = 0;
    virtual std::uint32_t Progress() const = 0;
    virtual void Finish();

    // The record of cell slot i (teach: active slot, test: item of the group),
    // null past GetRecordCount.
    virtual const CItemRef* GetRecord(std::uint32_t i) const;
    virtual std::uint32_t GetRecordCount() const;
    // How many records are new since the last Next; their cells need filling.
    std::uint32_t GetNewCount() const { return m_newCount; }
    void Stop() { m_running = false; }
    bool IsRunning() const { return m_running; }

    std::uint32_t GetItemCount() const { return m_count; }
    std::uint32_t GetPageSize() const { return m_pageSize; }
    std::uint32_t GetIntroduced() const { return m_introduced; }
    const std::vector<std::int32_t>& GetItems() const { return m_items; }

    void SetPick(CPick pick) { m_pick = std::move(pick); }

protected:
    // A random arrangement of 0..count-1 into out. When the pick fails or
    // gives no arrangement (repeated or out-of-range values), out holds
    // 0..count-1 in order and the result is false.
    bool Arrange(std::int32_t* out, std::uint32_t count);
    template <class V>
    static void Free(V& v) {
        V().swap(v);
    }
    // Sizes v to n default entries; false when memory runs out.
    template <class V>
    static bool Allocate(V& v, std::size_t n) {
        try {
            v.assign(n, typename V::value_type{});
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
        return true;
    }

    std::uint32_t m_count = 0;
    std::uint32_t m_pageSize = 0;
    bool m_pad = false;
    std::vector<std::int32_t> m_items;
    std::vector<CItemRef> m_records;  // the test engine's; the teach engine keeps slots
    std::uint32_t m_recordCount = 0;  // records of the current group
    std::uint32_t m_askable = 0;      // records that can be current
    std::uint32_t m_introduced = 0;
    std::int32_t m_current = 0;
    std::uint32_t m_newCount = 0;
    bool m_running = false;

private:
    CPick m_pick;
    CRandom m_ownRandom;
    std::vector<std::uint8_t> m_seen;  // scratch of Arrange
};
