// CEduItemsCaps: one mark word per item of the loaded theme (by view index):
// 0x1 the user recorded his own pronunciation, 0x2 marked for printing, with
// the count of each. It finds the user's recordings and deletes them.
#pragma once

#include <cstdint>
#include <string>

class CEduItemsDsc;

class CEduItemsCaps {
public:
    static constexpr std::uint32_t kOwnSound = 0x1;
    static constexpr std::uint32_t kPrint = 0x2;
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;  // every item, as the index -1

    CEduItemsCaps() = default;
    ~CEduItemsCaps();
    CEduItemsCaps(const CEduItemsCaps&) = delete;
    CEduItemsCaps& operator=(const CEduItemsCaps&) = delete;

    // Binds the descriptor with one clear word per view entry, and with scan
    // set marks the items whose recording exists: 1, or 0 with nothing bound.
    int Init(CEduItemsDsc* dsc, bool scan);
    void ScanUserSounds();
    // Deletes the recording of one item, or of every item with kAll; the
    // folder goes when no recording is left.
    void DeleteUserSound(std::uint32_t index);
    void Reset();
    void SetFlags(std::uint32_t index, std::uint32_t bits);
    void ClearFlags(std::uint32_t index, std::uint32_t bits);

    // The marks act only on the list they were built for: once its items
    // changed, the instance reads as empty and deletes nothing.
    std::uint32_t GetFlags(std::uint32_t index) const;
    std::uint32_t GetCount() const { return Bound() ? m_n : 0; }
    std::uint32_t GetRecorded() const { return Bound() ? m_recorded : 0; }
    std::uint32_t GetMarked() const { return Bound() ? m_marked : 0; }
    const CEduItemsDsc* GetDsc() const { return Bound() ? m_pDsc : nullptr; }

private:
    bool Bound() const;
    // Resets a binding whose list has changed; true when still bound.
    bool Check();
    std::string Folder() const;

    std::uint32_t* m_pFlags = nullptr;
    std::uint32_t m_n = 0;
    std::uint32_t m_recorded = 0;
    std::uint32_t m_marked = 0;
    CEduItemsDsc* m_pDsc = nullptr;
    std::uint64_t m_generation = 0;
};
