#include "lib/Build.h"

#include <cstdio>
#include <map>

#include "base/AppCfg.h"
#include "lib/AppFonts.h"
#include "lib/CodePage.h"
#include "lib/Content.h"
#include "lib/ContentFiles.h"
#include "lib/MediaPlan.h"
#include "lib/Sources.h"
#include "lib/Tones.h"
#include "lib/Wave.h"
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

// The content, the UI fonts, the application sounds and the scrambled
// content files; the pictures and pronunciations are the media steps'.
bool BuildContent(const std::string& srcDir, const std::string& treeDir, Content& content,
                  ContentFileStats* stats, std::string& error) {
    SourceFile cfg;
    if (!ReadSource(srcDir + "/AppCfg.txt", cfg, error)) return false;
    if (!ReadContent(srcDir, std::stoi(cfg.Get("textset", "1")), content, error)) return false;
    const std::string fonts = treeDir + "/Data/AppFonts.dat";
    if (!WriteAppFonts(fonts, content.fontsTextSet, content.uiFont1, content.uiFont2)) {
        error = fonts + ": cannot be written";
        return false;
    }
    for (int n = 0; n < kAppSoundCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/Data/Sound/%04d.wav", n);
        if (!WriteIfChanged(treeDir + name, MakeWave(AppSound(n, kSampleRate), kSampleRate))) {
            error = treeDir + name + ": cannot be written";
            return false;
        }
    }
    return WriteContentFiles(PlanContentFiles(content), treeDir, error, stats);
}

}  // namespace

bool BuildTree(const std::string& srcDir, const std::string& treeDir, std::string& error, Content* content,
               ContentFileStats* stats) {
    const std::string dataDir = treeDir + "/Data";
    if (!lexorin::os::MakeDirs(dataDir)) {
        error = dataDir + ": cannot be created";
        return false;
    }
    try {
        Content own;
        return BuildAppText(srcDir, dataDir, error) && BuildAppCfg(srcDir, dataDir, error) &&
               BuildContent(srcDir, treeDir, content ? *content : own, stats, error);
    } catch (const std::exception& e) {
        error = std::string("a number in the sources cannot be read: ") + e.what();
        return false;
    }
}

}  // namespace datatree
