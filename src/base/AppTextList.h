// CAppTextList: the UI texts of the installed native language by numeric id,
// read from Data/AppText.dat (text-set id, then a read-only text list).
#pragma once

#include <cstdint>

#include "base/TextList.h"

class CFile;

class CAppTextList {
public:
    // The largest Data/AppText.dat read.
    static constexpr std::uint32_t kMaxFileSize = 16u << 20;

    CAppTextList() = default;

    // Reads Data/AppText.dat: 1, or 0 with no texts and text set 0.
    int Load(CFile& file);
    // The same from an opened file.
    int Read(CFile& file);
    // The text with the given id, or null when there is none.
    const char* GetText(std::uint32_t id) const { return m_texts.GetAt(id); }
    std::uint32_t GetTextSetId() const { return m_textSetId; }
    std::uint32_t GetCount() const { return m_texts.GetCount(); }

private:
    CTextListRO m_texts;
    std::uint32_t m_textSetId = 0;
};
