/*
 * Turns the source folder into a data tree in two separate steps. ReadSources resolves the native
 * language's code to an id and fills one Sources object; WriteTree then takes everything from that
 * object and creates the Data folder, the text, configuration and font files, the sounds and the
 * content files. Each step stops at its first failure and passes false and a message up to
 * BuildTree.
 */
#include "lib/Build.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "lib/AppFonts.h"
#include "lib/ContentFiles.h"
#include "lib/MediaPlan.h"
#include "lib/Sources.h"
#include "lib/Tones.h"
#include "lib/Wave.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

// The configuration of a new installation; its text set is the native
// language, which the build is given.
bool ReadAppCfg(const std::string& srcDir, std::int32_t nativeId, CAppCfg& cfg, std::string& error) {
    SourceFile src;
    if (!ReadSource(srcDir + "/AppCfg.txt", src, error)) return false;
    for (const auto& l : src.lines) {
        // Unknown keys are refused before any value is used; otherwise a misspelt key would go
        // unnoticed and its default be taken below.
        static const char* const kKeys[] = {"learned", "themetype", "sort", "lastuser"};
        if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return l.key == k; })) {
            error = src.path + ":" + std::to_string(l.line) + ": unknown key \"" + l.key +
                    "\" (learned, themetype, sort, lastuser; the text set is the native language's)";
            return false;
        }
    }
    cfg.SetTextSetId(nativeId);
    // std::stoi throws when the value is no number. There is no check here because ReadSources,
    // the caller, turns the exception into an error message.
    cfg.SetLearnedLngId(std::stoi(src.Get("learned", "-1")));
    cfg.SetThemeType(std::stoi(src.Get("themetype", "3")));
    cfg.SetSortFlag(static_cast<std::uint8_t>(std::stoi(src.Get("sort", "0"))));
    cfg.SetLastUserName(src.Get("lastuser").c_str());
    return true;
}

// Lists only languages that can be native, that is, those that name something to learn, for
// example "de, fr".
std::string Codes(const std::vector<Language>& languages) {
    std::string s;
    for (const auto& l : languages)
        if (!l.learns.empty()) s += (s.empty() ? "" : ", ") + l.code;
    return s;
}

bool WriteTree(const std::string& treeDir, const Content& content, const TextSet& texts, const CAppCfg& cfg,
               ContentFileStats* stats, std::string& error) {
    const std::string dataDir = treeDir + "/Data";
    if (!lexorin::os::MakeDirs(dataDir)) {
        error = dataDir + ": cannot be created";
        return false;
    }
    const auto textSet = static_cast<std::uint32_t>(content.nativeId);
    // Returns false itself, so a failed write can set the message and leave in one statement.
    auto fail = [&](const std::string& path) {
        error = path + ": cannot be written";
        return false;
    };
    if (!WriteAppText(dataDir + "/AppText.dat", textSet, texts.encoded))
        return fail(dataDir + "/AppText.dat");
    if (!WriteAppCfg(dataDir + "/AppCfg.dat", cfg)) return fail(dataDir + "/AppCfg.dat");
    if (!WriteAppFonts(dataDir + "/AppFonts.dat", textSet, content.uiFont1, content.uiFont2))
        return fail(dataDir + "/AppFonts.dat");
    // The sound's number, padded to four digits, is its file name: sound 7 goes to
    // /Data/Sound/0007.wav.
    for (int n = 0; n < kAppSoundCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/Data/Sound/%04d.wav", n);
        if (!WriteIfChanged(treeDir + name, MakeWave(AppSound(n, kSampleRate), kSampleRate)))
            return fail(treeDir + name);
    }
    return WriteContentFiles(PlanContentFiles(content), treeDir, error, stats);
}

}  // namespace

bool ReadSources(const std::string& srcDir, const std::string& nativeCode, Sources& out, std::string& error) {
    try {
        std::vector<Language> languages;
        if (!ReadLanguages(srcDir, languages, error)) return false;
        // The languages are read here just to find the id, which ReadContent needs; it reads them
        // again into the result.
        auto native = std::find_if(languages.begin(), languages.end(), [&](const Language& l) {
            return l.code == nativeCode && !l.learns.empty();
        });
        if (native == languages.end()) {
            error =
                "\"" + nativeCode + "\" is not a native language of the sources (" + Codes(languages) + ")";
            return false;
        }
        // The order matters: ReadTextSets uses the languages and ReadAppCfg the native id, both of
        // which ReadContent fills in.
        return ReadContent(srcDir, native->id, out.content, error) &&
               ReadTextSets(srcDir, out.content.languages, out.texts, error) &&
               ReadAppCfg(srcDir, out.content.nativeId, out.cfg, error);
    } catch (const std::exception& e) {
        error = std::string("a number in the sources cannot be read: ") + e.what();
        return false;
    }
}

bool BuildTree(const std::string& srcDir, const std::string& treeDir, const std::string& nativeCode,
               std::string& error, Content* content, ContentFileStats* stats) {
    Sources sources;
    if (!ReadSources(srcDir, nativeCode, sources, error)) return false;
    const Content& c = sources.content;
    if (!WriteTree(treeDir, c, sources.texts.at(c.nativeId), sources.cfg, stats, error)) return false;
    // Moved out only after WriteTree, because c refers to this same content.
    if (content) *content = std::move(sources.content);
    return true;
}

}  // namespace datatree
