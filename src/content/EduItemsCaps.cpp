/*
 * Keeps one word of mark bits per view entry of a bound item descriptor, with running counts of
 * recorded and print-marked entries. Init ties the marks to the generation of the item list, and
 * the methods that change marks first call Check, which drops the binding once that generation has
 * moved on. The counts change only when a bit flips, so they equal the number of set bits.
 */
#include "content/EduItemsCaps.h"

#include <new>

#include "base/TreePaths.h"
#include "content/EduItemsDsc.h"
#include "platform/os/FileSystem.h"

CEduItemsCaps::~CEduItemsCaps() {
    Reset();
}

void CEduItemsCaps::Reset() {
    delete[] m_pFlags;
    m_pFlags = nullptr;
    m_n = 0;
    m_recorded = 0;
    m_marked = 0;
    m_pDsc = nullptr;
    m_generation = 0;
}

bool CEduItemsCaps::Bound() const {
    return m_pDsc && m_pDsc->GetItems().GetGeneration() == m_generation;
}

bool CEduItemsCaps::Check() {
    if (Bound()) return true;
    // The view these marks were made for is gone; their indexes would name
    // other items now.
    if (m_pDsc) Reset();
    return false;
}

int CEduItemsCaps::Init(CEduItemsDsc* dsc, bool scan) {
    // Dropping the former binding first means each failure below leaves the object unbound and
    // reading as empty.
    Reset();
    if (!dsc) return 0;
    std::uint32_t n = dsc->GetItems().GetViewCount();
    if (n > 0) {
        // The trailing parentheses zero the words, which matches the counts of 0 left by Reset. An
        // empty view gets no array; m_n is then 0, so the index checks keep the null pointer
        // unused.
        m_pFlags = new (std::nothrow) std::uint32_t[n]();
        if (!m_pFlags) return 0;
    }
    m_n = n;
    m_pDsc = dsc;
    m_generation = dsc->GetItems().GetGeneration();
    if (scan) ScanUserSounds();
    return 1;
}

std::string CEduItemsCaps::Folder() const {
    return treepaths::UserSoundDir(m_pDsc->m_themeId, static_cast<std::int32_t>(m_pDsc->m_lngId),
                                   m_pDsc->m_kind);
}

void CEduItemsCaps::ScanUserSounds() {
    if (!Check()) return;
    const std::string folder = Folder();
    if (!lexorin::os::DirExists(folder)) return;
    const CEduItemListRO& items = m_pDsc->GetItems();
    for (std::uint32_t i = 0; i < m_n; ++i) {
        // Entries already marked are skipped, so a repeated scan does not count them twice.
        if (m_pFlags[i] & kOwnSound) continue;
        if (lexorin::os::FileExists(treepaths::UserSoundFile(folder, items.GetViewItem(i)->m_id))) {
            m_pFlags[i] |= kOwnSound;
            ++m_recorded;
        }
    }
}

void CEduItemsCaps::DeleteUserSound(std::uint32_t index) {
    if (!Check()) return;
    const std::string folder = Folder();
    const CEduItemListRO& items = m_pDsc->GetItems();
    if (index != kAll) {
        if (index >= m_n || !(m_pFlags[index] & kOwnSound)) return;
        lexorin::os::RemoveFile(treepaths::UserSoundFile(folder, items.GetViewItem(index)->m_id));
        m_pFlags[index] &= ~kOwnSound;
        --m_recorded;
    } else {
        // Stops at the last recording: with marks at 1 and 4 of 50 entries, the loop ends after
        // index 4.
        for (std::uint32_t i = 0; i < m_n && m_recorded > 0; ++i) {
            if (!(m_pFlags[i] & kOwnSound)) continue;
            lexorin::os::RemoveFile(treepaths::UserSoundFile(folder, items.GetViewItem(i)->m_id));
            m_pFlags[i] &= ~kOwnSound;
            --m_recorded;
        }
    }
    // Only an empty folder goes; recordings of items outside the view keep it.
    if (m_recorded == 0) lexorin::os::RemoveDir(folder);
}

void CEduItemsCaps::SetFlags(std::uint32_t index, std::uint32_t bits) {
    if (!Check() || index >= m_n) return;
    if ((bits & kOwnSound) && !(m_pFlags[index] & kOwnSound)) ++m_recorded;
    if ((bits & kPrint) && !(m_pFlags[index] & kPrint)) ++m_marked;
    m_pFlags[index] |= bits;
}

void CEduItemsCaps::ClearFlags(std::uint32_t index, std::uint32_t bits) {
    if (!Check()) return;
    // Comes before the range check so that kAll gets through; the check then keeps kAll from
    // indexing the array.
    if (bits & kOwnSound) DeleteUserSound(index);
    if (index >= m_n) return;
    if ((bits & kPrint) && (m_pFlags[index] & kPrint)) --m_marked;
    m_pFlags[index] &= ~bits;
}

std::uint32_t CEduItemsCaps::GetFlags(std::uint32_t index) const {
    return Bound() && index < m_n ? m_pFlags[index] : 0;
}
