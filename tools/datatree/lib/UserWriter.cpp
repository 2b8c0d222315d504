/*
 * Turns a user record into the bytes of its data file and writes them through a CFile that has the
 * data key. The whole image is built in memory first, so the layout can be had without touching
 * the disk.
 */
#include "lib/UserWriter.h"

#include "base/File.h"
#include "lib/Writers.h"

namespace datatree {

namespace {

// Low byte first on any host: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> UserFileBytes(const UserFile& user) {
    std::vector<unsigned char> out;
    PutU32(out, user.version);
    PutU32(out, user.textSet);
    // The length counts the closing zero: "Ann" is stored as 4, and an empty name as 1.
    PutU32(out, static_cast<std::uint32_t>(user.name.size() + 1));
    out.insert(out.end(), user.name.begin(), user.name.end());
    out.push_back(0);
    for (const CEduSettings& s : user.settings) {
        PutU32(out, s.difficulty);
        PutU32(out, s.timeMode);
        PutU32(out, s.timePerTest);
        PutU32(out, s.timePerItem);
        PutU32(out, s.defaultTimePerItem);
    }
    // An override changes only this number; the results below are still all written.
    PutU32(out, user.resultCountOverride >= 0 ? static_cast<std::uint32_t>(user.resultCountOverride)
                                              : static_cast<std::uint32_t>(user.results.size()));
    for (const CUserResDsc& r : user.results) {
        PutU32(out, static_cast<std::uint32_t>(r.langId));
        PutU32(out, r.themeId);
        PutU32(out, r.flags);
        PutU32(out, r.mistakes);
        PutU32(out, r.seconds);
    }
    return out;
}

bool WriteUserFile(const std::string& path, const UserFile& user) {
    std::vector<unsigned char> bytes = UserFileBytes(user);
    CFile file;
    UseDataKey(file);
    if (!file.Open(path.c_str(), CFile::ModeWrite, true)) return false;
    if (!file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) {
        file.Abort();
        return false;
    }
    return file.Close() == 1;
}

}  // namespace datatree
