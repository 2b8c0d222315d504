#include "lib/Build.h"

#include <map>

#include "base/AppCfg.h"
#include "lib/CodePage.h"
#include "lib/Sources.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

bool BuildAppText(const std::string& srcDir, const std::string& dataDir, std::string& error) {
    SourceFile src;
    if (!ReadSource(srcDir + "/ui/AppText.txt", src, error)) return false;
    // The UI texts come with their own header lines ("textset", "codepage");
    // the rest are numeric ids.
    SourceFile texts = src;
    std::erase_if(texts.lines, [](const SourceLine& l) { return l.key == "textset" || l.key == "codepage"; });
    std::map<std::uint32_t, std::string> byId;
    int codePage = std::stoi(src.Get("codepage", "1252"));
    if (!ReadTexts(texts, codePage, byId, error)) return false;
    auto textSet = static_cast<std::uint32_t>(std::stoul(src.Get("textset", "1")));
    if (!WriteAppText(dataDir + "/AppText.dat", textSet, byId)) {
        error = dataDir + "/AppText.dat: cannot be written";
        return false;
    }
    return true;
}

bool BuildAppCfg(const std::string& srcDir, const std::string& dataDir, std::string& error) {
    SourceFile src;
    if (!ReadSource(srcDir + "/AppCfg.txt", src, error)) return false;
    CAppCfg cfg;
    cfg.SetTextSetId(std::stoi(src.Get("textset", "1")));
    cfg.SetLearnedLngId(std::stoi(src.Get("learned", "-1")));
    cfg.SetThemeType(std::stoi(src.Get("themetype", "3")));
    cfg.SetSortFlag(static_cast<std::uint8_t>(std::stoi(src.Get("sort", "0"))));
    cfg.SetLastUserName(src.Get("lastuser").c_str());
    if (!WriteAppCfg(dataDir + "/AppCfg.dat", cfg)) {
        error = dataDir + "/AppCfg.dat: cannot be written";
        return false;
    }
    return true;
}

}  // namespace

bool BuildTree(const std::string& srcDir, const std::string& treeDir, std::string& error) {
    const std::string dataDir = treeDir + "/Data";
    if (!lexorin::os::MakeDirs(dataDir)) {
        error = dataDir + ": cannot be created";
        return false;
    }
    try {
        return BuildAppText(srcDir, dataDir, error) && BuildAppCfg(srcDir, dataDir, error);
    } catch (const std::exception& e) {
        error = std::string("a number in the sources cannot be read: ") + e.what();
        return false;
    }
}

}  // namespace datatree
