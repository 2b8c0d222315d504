#include "lib/ContentFiles.h"

#include <cstdio>

#include "lib/ContentWriters.h"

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

}  // namespace

ContentFiles PlanContentFiles(const Content& content) {
    ContentFiles out;
    // Every language holds every built-in theme: each theme source has a
    // column for each language.
    std::vector<std::uint32_t> themeIds;
    for (const auto& t : content.themes) themeIds.push_back(t.id);

    for (const auto& lng : content.languages) {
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
        for (std::size_t k = 0; k < content.languages.size(); ++k) {
            const Language& lng = content.languages[k];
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

bool WriteContentFiles(const ContentFiles& files, const std::string& treeDir, std::string& error) {
    auto fail = [&](const std::string& path) {
        error = treeDir + "/" + path + ": cannot be written";
        return false;
    };
    for (const auto& f : files.languages) {
        LngDscRecord record;
        record.id = f.id;
        record.screenFont = RecordOf(f.screenFont);
        record.printFont = RecordOf(f.printFont);
        record.firstText = f.text1;
        record.secondText = f.text2;
        record.themes = f.themes;
        if (!WriteLngDsc(treeDir + "/" + f.path, record)) return fail(f.path);
    }
    for (const auto& f : files.themes) {
        ThemeDscRecord record;
        record.themeId = f.themeId;
        record.lngId = f.lngId;
        record.words = f.words;
        record.sentences = f.sentences;
        record.flags = f.flags;
        record.name = f.name;
        if (!WriteThemeDsc(treeDir + "/" + f.path, record)) return fail(f.path);
    }
    for (const auto& f : files.items) {
        std::vector<ItemRecord> items;
        for (const auto& e : f.items) items.push_back({e.id, e.text});
        if (!WriteItemFile(treeDir + "/" + f.path, f.themeId, static_cast<std::uint32_t>(f.lngId), items))
            return fail(f.path);
    }
    for (const auto& f : files.grammar)
        if (!WriteGrammar(treeDir + "/" + f.path, f.themeId, f.nativeId, f.learnedId, f.text))
            return fail(f.path);
    return true;
}

}  // namespace datatree
