#include "lib/ContentFiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <set>

#include "base/DataKey.h"
#include "lib/ContentWriters.h"
#include "lib/MediaPlan.h"
#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

std::string Num(unsigned v) {
    char b[16];
    std::snprintf(b, sizeof b, "%04u", v);
    return b;
}

FontRecord RecordOf(const FontSource& f) {
    FontRecord record;
    record.face = f.face;
    record.charset = f.charset;
    record.size = f.size;
    return record;
}

// The fields of a record joined into one key.
class Key {
public:
    Key& operator<<(const std::string& v) {
        m_s += v;
        m_s += '\x1f';
        return *this;
    }
    Key& operator<<(long long v) { return *this << std::to_string(v); }
    Key& operator<<(const FontSource& f) { return *this << f.face << f.charset << f.size; }
    const std::string& Str() const { return m_s; }

private:
    std::string m_s;
};

// The builder is an input of every file: another build of it may write the
// same record differently. Empty when it cannot be told; then every file is
// written.
std::string BuilderIdentity() {
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) return "";
    Key k;
    k << static_cast<long long>(st.st_size) << static_cast<long long>(st.st_mtim.tv_sec)
      << static_cast<long long>(st.st_mtim.tv_nsec)
      << std::string(reinterpret_cast<const char*>(lexorin::kDataKey), lexorin::kDataKeyLength);
    return k.Str();
}

}  // namespace

ContentFiles PlanContentFiles(const Content& content) {
    ContentFiles out;
    // Every language holds every built-in theme: each theme source has a
    // column for each language. The tree holds the native language and the
    // languages it learns.
    std::vector<std::uint32_t> themeIds;
    for (const auto& t : content.themes) themeIds.push_back(t.id);
    const std::vector<const Language*> inTree = content.InTree();

    for (const Language* pLng : inTree) {
        const Language& lng = *pLng;
        LanguageFile f;
        f.path = "Languages/" + Num(static_cast<unsigned>(lng.id)) + "/LngDsc.dat";
        f.id = lng.id;
        f.screenFont = lng.screenFont;
        f.printFont = lng.printFont;
        f.text1 = Encoded(lng.text1, lng);
        f.text2 = Encoded(lng.text2, lng);
        f.themes = themeIds;
        out.languages.push_back(std::move(f));
    }

    for (const auto& theme : content.themes) {
        std::string dir = "Themes/" + Num(theme.id) + "/Languages/";
        for (const Language* pLng : inTree) {
            const Language& lng = *pLng;
            const auto k = static_cast<std::size_t>(content.IndexOfLanguage(lng.id));
            std::string lngDir = dir + Num(static_cast<unsigned>(lng.id)) + "/";
            ThemeFile t;
            t.path = lngDir + "ThemeDsc.dat";
            t.themeId = theme.id;
            t.lngId = lng.id;
            t.words = static_cast<std::uint32_t>(theme.words.size());
            t.sentences = static_cast<std::uint32_t>(theme.sentences.size());
            t.flags = theme.flags;
            t.name = Encoded(theme.names[k], lng);
            out.themes.push_back(std::move(t));
            for (int kind = 0; kind < 2; ++kind) {
                const auto& items = kind == 0 ? theme.words : theme.sentences;
                if (items.empty()) continue;
                ItemFile f;
                f.path = lngDir + (kind == 0 ? "WordsDsc.dat" : "SentencesDsc.dat");
                f.themeId = theme.id;
                f.lngId = lng.id;
                for (const auto& item : items) f.items.push_back({item.id, Encoded(item.texts[k], lng)});
                out.items.push_back(std::move(f));
            }
        }
        for (const auto& [learnedId, text] : theme.grammar) {
            GrammarFile g;
            g.path = dir + Num(static_cast<unsigned>(content.nativeId)) + "/Grammar" +
                     Num(static_cast<unsigned>(learnedId)) + "Dsc.dat";
            g.themeId = theme.id;
            g.nativeId = content.nativeId;
            g.learnedId = learnedId;
            // Written in the native language's code page; the learned
            // examples in it fit that one too (checked on reading).
            g.text = Encoded(text, content.Native());
            out.grammar.push_back(std::move(g));
        }
    }
    return out;
}

bool WriteContentFiles(const ContentFiles& files, const std::string& treeDir, std::string& error,
                       ContentFileStats* stats) {
    ContentFileStats own;
    ContentFileStats& count = stats ? *stats : own;
    count = ContentFileStats{};
    const MediaCache old = ReadCache(treeDir, kContentCacheName);
    MediaCache now;
    const std::string builder = BuilderIdentity();
    auto put = [&](const std::string& path, const Key& key,
                   const std::function<bool(const std::string&)>& write) {
        const std::uint64_t hash = HashOf(builder + key.Str());
        const std::string full = treeDir + "/" + path;
        auto it = old.find(path);
        const bool fresh =
            !builder.empty() && it != old.end() && it->second == hash && lexorin::os::FileExists(full);
        if (!fresh && !write(full)) {
            error = full + ": cannot be written";
            return false;
        }
        ++count.files;
        count.written += fresh ? 0 : 1;
        now[path] = hash;
        return true;
    };
    bool ok = true;
    for (const auto& f : files.languages) {
        Key key;
        key << "language" << f.id << f.screenFont << f.printFont << f.text1 << f.text2;
        for (auto id : f.themes) key << id;
        ok = ok && put(f.path, key, [&](const std::string& path) {
                 LngDscRecord record;
                 record.id = f.id;
                 record.screenFont = RecordOf(f.screenFont);
                 record.printFont = RecordOf(f.printFont);
                 record.firstText = f.text1;
                 record.secondText = f.text2;
                 record.themes = f.themes;
                 return WriteLngDsc(path, record);
             });
    }
    for (const auto& f : files.themes) {
        Key key;
        key << "theme" << f.themeId << f.lngId << f.words << f.sentences << f.flags << f.name;
        ok = ok && put(f.path, key, [&](const std::string& path) {
                 ThemeDscRecord record;
                 record.themeId = f.themeId;
                 record.lngId = f.lngId;
                 record.words = f.words;
                 record.sentences = f.sentences;
                 record.flags = f.flags;
                 record.name = f.name;
                 return WriteThemeDsc(path, record);
             });
    }
    for (const auto& f : files.items) {
        Key key;
        key << "items" << f.themeId << f.lngId;
        for (const auto& e : f.items) key << e.id << e.text;
        ok = ok && put(f.path, key, [&](const std::string& path) {
                 std::vector<ItemRecord> items;
                 for (const auto& e : f.items) items.push_back({e.id, e.text});
                 return WriteItemFile(path, f.themeId, static_cast<std::uint32_t>(f.lngId), items);
             });
    }
    for (const auto& f : files.grammar) {
        Key key;
        key << "grammar" << f.themeId << f.nativeId << f.learnedId << f.text;
        ok = ok && put(f.path, key, [&](const std::string& path) {
                 return WriteGrammar(path, f.themeId, f.nativeId, f.learnedId, f.text);
             });
    }
    // After a failure the old record stays: what this build changed differs
    // from it, so the next build writes it again.
    if (!ok) return false;
    for (const auto& [path, hash] : old)
        if (!now.count(path) && RemoveFromTree(treeDir, path)) ++count.removed;
    if (!WriteCache(treeDir, now, kContentCacheName)) {
        error = treeDir + "/" + kContentCacheName + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace datatree
