// The session settings of one item kind and variant, and the difficulty word
// they carry. A difficulty word has exactly one bit set; the smaller word is
// the harder level, so difficulties compare as unsigned numbers.
#pragma once

#include <cstdint>

#include "base/UiTextIds.h"

class CFile;

inline constexpr std::uint32_t kDifficultyLevel1 = 0x80000000u;  // the easiest
inline constexpr std::uint32_t kDifficultyLevel2 = 0x40000000u;
inline constexpr std::uint32_t kDifficultyLevel3 = 0x20000000u;  // the hardest
// Where a difficulty shares a word with other bits, it holds the top four.
inline constexpr std::uint32_t kDifficultyMask = 0xF0000000u;

// The UI text that names the difficulty held in a word: level 1 when bit 31 is
// set, else level 2 when bit 30 is set, else level 3.
constexpr txt::UiTextId DifficultyTextId(std::uint32_t word) {
    if (word & kDifficultyLevel1) return txt::kEasy;
    if (word & kDifficultyLevel2) return txt::kMedium;
    return txt::kHard;
}

// Time-mode bits: exactly one of the first three, plus the own-times bit.
inline constexpr std::uint32_t kTimeModePerTest = 0x1;
inline constexpr std::uint32_t kTimeModePerItem = 0x2;
inline constexpr std::uint32_t kTimeModeNone = 0x4;
inline constexpr std::uint32_t kTimeModeOwnTimes = 0x8;

// One settings record; stored as its five words in order, little-endian.
struct CEduSettings {
    static constexpr std::uint32_t kStoredSize = 20;
    // Records of a user: words choose, words type, sentences choose, sentences type.
    static constexpr int kRecordCount = 4;

    std::uint32_t difficulty = kDifficultyLevel1;
    std::uint32_t timeMode = kTimeModePerTest;
    std::uint32_t timePerTest = 0;  // seconds for a whole test
    std::uint32_t timePerItem = 0;  // seconds per item
    // What the settings dialogs propose when the own times are not used; fixed.
    std::uint32_t defaultTimePerItem = 0;

    // The defaults of record 0 to 3 of a new or reset user.
    static CEduSettings Default(int record);

    // Reads the 20 bytes: 1, or 0 with the record unchanged when fewer are left.
    int Read(CFile& file);
    int Write(CFile& file) const;

    bool operator==(const CEduSettings&) const = default;
};
static_assert(sizeof(CEduSettings) == CEduSettings::kStoredSize,
              "a settings record is a plain 20-byte record");
