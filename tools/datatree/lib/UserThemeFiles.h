// A user-created theme on disk, as the program makes it and its editor fills
// it: the theme's folders, its name sound and tile picture, both languages'
// ThemeDsc.dat and, once it has sentences, their SentencesDsc.dat, with the
// user's own recordings of the learned sentences. The layout is spelled out
// here on its own, so the fixtures check the program's paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ContentWriters.h"

namespace datatree {

struct UserThemeRecord {
    std::uint32_t themeId = 0;
    std::int32_t nativeId = 0;
    std::int32_t learnedId = 0;
    std::string nativeName;
    std::string learnedName;
    std::uint32_t flags = 0x7;
    // Sentences in both languages; none: the theme has no item files yet.
    std::vector<ItemRecord> nativeSentences;
    std::vector<ItemRecord> learnedSentences;
    // Sentence ids the user recorded in the learned language.
    std::vector<std::uint32_t> recordings;
    // The plain name sound and tile picture; empty: a small one of each.
    std::string sound;
    std::string picture;
};

// Writes the theme under the data root; its id is not listed anywhere (the
// languages' UTList.dat are written on their own).
bool WriteUserTheme(const std::string& root, const UserThemeRecord& record);

// Every file and folder of the theme under the data root, deepest first.
std::vector<std::string> UserThemePaths(const std::string& root, const UserThemeRecord& record);

// The application's defaults a new theme copies: Data/Sound/0006.wav and Data/UTPic.dat.
bool WriteUserThemeDefaults(const std::string& root, const std::string& sound, const std::string& picture);

}  // namespace datatree
