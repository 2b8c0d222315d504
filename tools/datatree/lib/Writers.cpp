/*
 * Writes the application's text and configuration files through a keyed CFile, and reads any such
 * file back as plain bytes. Each function sets the key before opening. A writer reports success
 * only when Close returns 1, and a failed write ends in Abort instead.
 */
#include "lib/Writers.h"

#include "base/AppCfg.h"
#include "base/DataKey.h"
#include "base/File.h"
#include "base/Text.h"

namespace datatree {

void UseDataKey(CFile& file) {
    file.SetKey(lexorin::kDataKey, lexorin::kDataKeyLength);
}

bool WriteAppText(const std::string& path, std::uint32_t textSetId,
                  const std::map<std::uint32_t, std::string>& texts) {
    // The map is sorted, so its last key is the highest id. Ids 0 and 3 give a count of 4, with 1
    // and 2 written as empty texts.
    std::uint32_t count = texts.empty() ? 0 : texts.rbegin()->first + 1;
    // The block is every text in its file form, one after another by id.
    std::int64_t blockSize = 0;
    for (std::uint32_t id = 0; id < count; ++id) {
        auto it = texts.find(id);
        // A length word, the characters and a closing zero: "Yes" takes 8 bytes, an empty text 5.
        // The total precedes the texts in the file, hence this first pass.
        blockSize += 4 + static_cast<std::int64_t>(it == texts.end() ? 0 : it->second.size()) + 1;
    }
    CFile file;
    UseDataKey(file);
    if (!file.Open(path.c_str(), CFile::ModeWrite, true)) return false;
    bool ok = file.WriteU32(textSetId) && file.WriteI32(static_cast<std::int32_t>(blockSize)) &&
              file.WriteU32(count);
    for (std::uint32_t id = 0; ok && id < count; ++id) {
        auto it = texts.find(id);
        CText text(it == texts.end() ? "" : it->second.c_str());
        ok = text.Write(file);
    }
    if (!ok) {
        file.Abort();
        return false;
    }
    return file.Close() == 1;
}

bool WriteAppCfg(const std::string& path, const CAppCfg& cfg) {
    CFile file;
    UseDataKey(file);
    if (!file.Open(path.c_str(), CFile::ModeWrite, true)) return false;
    if (!file.Write(cfg.GetBlock(), CAppCfg::kSize)) {
        file.Abort();
        return false;
    }
    return file.Close() == 1;
}

bool ReadUnscrambled(const std::string& path, std::vector<unsigned char>& out) {
    CFile file;
    UseDataKey(file);
    if (!file.Open(path.c_str(), CFile::ModeRead, true)) return false;
    out.resize(file.Remaining());
    bool ok = file.Read(out.data(), static_cast<std::uint32_t>(out.size()));
    file.Close();
    return ok;
}

}  // namespace datatree
