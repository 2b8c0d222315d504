/*
 * Derives the list of picture and sound jobs from the content, and keeps the record that tells
 * which of them were already made. PlanMedia fixes the paths and inputs of the jobs; KeyOf turns
 * the inputs into a text and HashOf shrinks that to the number kept per path in a MediaCache.
 * ReadCache and WriteCache carry the record between builds as lines of hash, blank and path.
 * WriteIfChanged and RemoveFromTree are what touch the media files themselves.
 */
#include "lib/MediaPlan.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "lib/Content.h"
#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

// Raised whenever the renderer or the synthesis changes its output, so that
// every earlier result is made anew.
constexpr int kPictureVersion = 3;
constexpr int kSpeechVersion = 3;

constexpr int kWordRate = 135;
constexpr int kSentenceRate = 150;

// Pads to at least four digits and never cuts: 7 gives "0007" and 12345 gives "12345".
std::string Num(unsigned v) {
    char b[16];
    std::snprintf(b, sizeof b, "%04u", v);
    return b;
}

}  // namespace

MediaPlan PlanMedia(const Content& content) {
    MediaPlan plan;
    plan.pictures.push_back({"Data/UTPic.dat", "\xF0\x9F\x93\x9D", "", kTileWidth, kTileHeight, ""});  // memo
    for (const Language* lng : content.InTree()) {
        std::string dir = "Languages/" + Num(static_cast<unsigned>(lng->id));
        plan.pictures.push_back(
            {dir + "/Pictures/0000.bmp", lng->flag, "", kTileWidth, kTileHeight, lng->flagWhere});
        plan.pictures.push_back(
            {dir + "/Pictures/0001.bmp", lng->flag, lng->name, kLogoWidth, kLogoHeight, lng->flagWhere});
        // Only a language one can learn is heard: its tile in the language
        // pane, and the information box of the learned language.
        if (lng->id == content.nativeId) continue;
        // Both files speak the same name with the same voice and rate, so their keys are equal;
        // the path is what tells them apart in the cache.
        for (const char* n : {"0000", "0001"})
            plan.speech.push_back({dir + "/Sound/" + n + ".wav", lng->voice, lng->name, kWordRate});
    }
    for (const auto& theme : content.themes) {
        std::string dir = "Themes/" + Num(theme.id);
        plan.pictures.push_back(
            {dir + "/Pictures/0000.bmp", theme.emoji, "", kTileWidth, kTileHeight, theme.emojiWhere});
        for (const auto& w : theme.words)
            plan.pictures.push_back({dir + "/Pictures/Words/" + Num(w.id) + ".bmp", w.emoji, "", kTileWidth,
                                     kTileHeight, w.where});
        for (const Language* lng : content.Learned()) {
            // The language's position in the content selects its entry in names and texts, so
            // those lists must keep the order of the languages.
            auto k = static_cast<std::size_t>(content.IndexOfLanguage(lng->id));
            std::string sound = dir + "/Languages/" + Num(static_cast<unsigned>(lng->id)) + "/Sound/";
            plan.speech.push_back({sound + "0000.wav", lng->voice, theme.names[k], kWordRate});
            for (const auto& w : theme.words)
                plan.speech.push_back(
                    {sound + "Words/" + Num(w.id) + ".wav", lng->voice, w.texts[k], kWordRate});
            for (const auto& s : theme.sentences)
                plan.speech.push_back(
                    {sound + "Sentences/" + Num(s.id) + ".wav", lng->voice, s.texts[k], kSentenceRate});
        }
    }
    return plan;
}

// The path and the emoji's source line are left out, so moving a line in a source does not remake
// its picture. The \x1f keeps the emoji and the caption apart; without it, text moved from one to
// the other would give the same key.
std::string KeyOf(const PictureJob& job) {
    return "picture " + std::to_string(kPictureVersion) + " " + std::to_string(job.width) + "x" +
           std::to_string(job.height) + " " + job.emoji + "\x1f" + job.caption;
}

std::string KeyOf(const SpeechJob& job) {
    return "speech " + std::to_string(kSpeechVersion) + " " + job.voice + " " + std::to_string(job.rate) +
           " " + job.text;
}

// The results are stored between builds, so a change to a constant or to the order of the two
// steps makes the recorded hashes useless. The product wraps at 64 bits, which is well defined for
// unsigned numbers.
std::uint64_t HashOf(const std::string& key) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A file that cannot be opened gives an empty cache, and a malformed line is skipped; at worst its
// job counts as not yet made.
MediaCache ReadCache(const std::string& treeDir, const char* name) {
    MediaCache cache;
    std::ifstream in(treeDir + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        // The first blank ends the hash, so a path may itself hold blanks.
        auto sp = line.find(' ');
        if (sp == std::string::npos || sp == 0) continue;
        std::uint64_t h = 0;
        bool ok = true;
        for (std::size_t i = 0; i < sp && ok; ++i) {
            char c = line[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            ok = d >= 0;
            // A bad digit adds -1 here, but ok is already false, so the value is thrown away.
            // Example: "1f" gives 1 * 16 + 15 = 31.
            h = h * 16 + static_cast<std::uint64_t>(d);
        }
        if (ok) cache[line.substr(sp + 1)] = h;
    }
    return cache;
}

bool WriteCache(const std::string& treeDir, const MediaCache& cache, const char* name) {
    std::ostringstream out;
    // The map is sorted by path, so equal caches give identical files.
    for (const auto& [path, h] : cache) {
        char b[24];
        std::snprintf(b, sizeof b, "%016llx ", static_cast<unsigned long long>(h));
        out << b << path << '\n';
    }
    std::string s = out.str();
    return lexorin::os::WriteWholeFile(treeDir + "/" + name, s.data(), s.size());
}

bool RemoveFromTree(const std::string& treeDir, const std::string& path) {
    if (!lexorin::os::RemoveFile(treeDir + "/" + path)) return false;
    // Climbs from the innermost folder: "Themes/0001/Pictures/0000.bmp" tries
    // "Themes/0001/Pictures", then "Themes/0001", then "Themes". It stops at the first folder that
    // cannot be removed, and the tree's own folder is never tried.
    for (auto slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1))
        if (!lexorin::os::RemoveDir(treeDir + "/" + path.substr(0, slash))) break;
    return true;
}

bool WriteIfChanged(const std::string& path, const std::string& bytes, bool* changed) {
    if (changed) *changed = false;
    std::vector<unsigned char> old;
    // The sizes must be compared first, because equal reads as many bytes from the new data as the
    // old file holds. The cast matters where char is signed: 0xE9 would otherwise compare as 233
    // against -23.
    if (lexorin::os::ReadWholeFile(path, old) && old.size() == bytes.size() &&
        std::equal(old.begin(), old.end(), bytes.begin(),
                   [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
        return true;
    auto slash = path.rfind('/');
    if (slash != std::string::npos && !lexorin::os::MakeDirs(path.substr(0, slash))) return false;
    // The bytes go to a temporary file first, so a failed write leaves the old file as it was.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after close, since buffered bytes may fail only when they are flushed.
        if (out.fail()) {
            lexorin::os::RemoveFile(tmp);
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        lexorin::os::RemoveFile(tmp);
        return false;
    }
    if (changed) *changed = true;
    return true;
}

}  // namespace datatree
