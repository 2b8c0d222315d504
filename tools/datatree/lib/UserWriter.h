// Writer of Users/NN.dat, for the data tree and the tests' fixtures. It lays
// the bytes out field by field on its own, so a test that reads its files back
// through the program checks the format, not a round trip of one piece of code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/EduSettings.h"
#include "content/UserRes.h"

namespace datatree {

struct UserFile {
    std::uint32_t version = 1;
    std::uint32_t textSet = 0;  // the installation's native language id
    std::string name;
    std::array<CEduSettings, CEduSettings::kRecordCount> settings = {
        CEduSettings::Default(0), CEduSettings::Default(1), CEduSettings::Default(2),
        CEduSettings::Default(3)};
    std::vector<CUserResDsc> results;
    // When not -1, the count written before the results in place of their number.
    std::int64_t resultCountOverride = -1;
};

// The plain (unscrambled) bytes of the file.
std::vector<unsigned char> UserFileBytes(const UserFile& user);
// Writes the file scrambled with the build's key.
bool WriteUserFile(const std::string& path, const UserFile& user);

}  // namespace datatree
