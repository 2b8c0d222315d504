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

FontSpec SpecOf(const FontSource& f) {
    FontSpec spec;
    spec.face = f.face;
    spec.charset = f.charset;
    spec.size = f.size;
    return spec;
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
        LngDscSpec spec;
        spec.id = f.id;
        spec.screenFont = SpecOf(f.screenFont);
        spec.printFont = SpecOf(f.printFont);
        spec.firstText = f.text1;
        spec.secondText = f.text2;
        spec.themes = f.themes;
        if (!WriteLngDsc(treeDir + "/" + f.path, spec)) return fail(f.path);
    }
    for (const auto& f : files.themes) {
        ThemeDscSpec spec;
        spec.themeId = f.themeId;
        spec.lngId = f.lngId;
        spec.words = f.words;
        spec.sentences = f.sentences;
        spec.flags = f.flags;
        spec.name = f.name;
        if (!WriteThemeDsc(treeDir + "/" + f.path, spec)) return fail(f.path);
    }
    for (const auto& f : files.items) {
        std::vector<ItemSpec> items;
        for (const auto& e : f.items) items.push_back({e.id, e.text});
        if (!WriteItemFile(treeDir + "/" + f.path, f.themeId, static_cast<std::uint32_t>(f.lngId), items))
            return fail(f.path);
    }
    for (const auto& f : files.grammar)
        if (!WriteGrammar(treeDir + "/" + f.path, f.themeId, f.nativeId, f.learnedId, f.text)) return fail(f.path);
    return true;
}

}  // namespace datatree
