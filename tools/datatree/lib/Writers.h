// Writers of the data files, shared by the data-tree builder and the tests'
// fixture trees. Every writer goes through CFile with the build's key, so what
// it writes is exactly what the program reads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CAppCfg;
class CFile;

namespace datatree {

// A CFile that scrambles with the build's key.
void UseDataKey(CFile& file);

// Data/AppText.dat: the texts by id; ids without a text get the empty text.
bool WriteAppText(const std::string& path, std::uint32_t textSetId,
                  const std::map<std::uint32_t, std::string>& texts);

// Data/AppCfg.dat: the 32 raw bytes of the block.
bool WriteAppCfg(const std::string& path, const CAppCfg& cfg);

// The whole file unscrambled; false when it cannot be read.
bool ReadUnscrambled(const std::string& path, std::vector<unsigned char>& out);

}  // namespace datatree
