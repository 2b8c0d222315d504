#include "content/EduSettings.h"

#include "base/File.h"

CEduSettings CEduSettings::Default(int record) {
    // Words and sentences start alike in the choose variant; the type variant
    // starts one level harder and with more time for the longer answers.
    switch (record) {
        case 1:
            return {kDifficultyLevel2, kTimeModePerTest, 0, 30, 30};
        case 2:
            return {kDifficultyLevel1, kTimeModePerTest, 0, 20, 20};
        case 3:
            return {kDifficultyLevel2, kTimeModePerTest, 0, 40, 40};
        default:
            return {kDifficultyLevel1, kTimeModePerTest, 0, 20, 20};
    }
}

int CEduSettings::Read(CFile& file) {
    if (file.Remaining() < kStoredSize) return 0;
    CEduSettings s;
    if (!file.ReadU32(s.difficulty) || !file.ReadU32(s.timeMode) || !file.ReadU32(s.timePerTest) ||
        !file.ReadU32(s.timePerItem) || !file.ReadU32(s.defaultTimePerItem))
        return 0;
    *this = s;
    return 1;
}

int CEduSettings::Write(CFile& file) const {
    return file.WriteU32(difficulty) && file.WriteU32(timeMode) && file.WriteU32(timePerTest) &&
                   file.WriteU32(timePerItem) && file.WriteU32(defaultTimePerItem)
               ? 1
               : 0;
}
