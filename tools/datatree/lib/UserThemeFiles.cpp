/*
 * Writes a user-made theme as a tree of folders and files under a data root, and lists that same
 * tree path by path. Writing and listing share the two folder helpers but spell out the file names
 * separately, so a file added to one must be added to the other. What exists depends on the
 * record: sentence files need sentences, and the User sound folders need recordings. A failed
 * write ends the work and leaves the earlier files in place.
 */
#include "lib/UserThemeFiles.h"

#include <cstdio>

#include "platform/os/FileSystem.h"

namespace datatree {

namespace {

std::string N4(std::int64_t v) {
    // Four digits are a minimum: 7 gives 0007 and 12345 stays 12345. The buffer has room for any
    // int.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(v));
    return buf;
}

std::string ThemeDir(const std::string& root, const UserThemeRecord& s) {
    return root + "/Themes/" + N4(s.themeId);
}
std::string LngDir(const std::string& root, const UserThemeRecord& s, std::int32_t lng) {
    return ThemeDir(root, s) + "/Languages/" + N4(lng);
}

}  // namespace

bool WriteUserTheme(const std::string& root, const UserThemeRecord& s) {
    const std::string native = LngDir(root, s, s.nativeId);
    const std::string learned = LngDir(root, s, s.learnedId);
    // The native list alone sets the count in both languages' ThemeDsc.dat, so the two sentence
    // lists must have the same length.
    const auto count = static_cast<std::uint32_t>(s.nativeSentences.size());
    bool ok = lexorin::os::MakeDirs(native) && lexorin::os::MakeDirs(learned + "/Sound") &&
              WritePlainFile(learned + "/Sound/0000.wav", s.sound.empty() ? SmallWave(30) : s.sound) &&
              WritePlainFile(ThemeDir(root, s) + "/Pictures/0000.bmp",
                             s.picture.empty() ? SmallBitmap(8, 6, 0x00A0C0) : s.picture) &&
              WriteThemeDsc(native + "/ThemeDsc.dat",
                            {s.themeId, s.nativeId, 0, count, s.flags, 0, s.nativeName}) &&
              WriteThemeDsc(learned + "/ThemeDsc.dat",
                            {s.themeId, s.learnedId, 0, count, s.flags, 0, s.learnedName});
    if (ok && !s.nativeSentences.empty())
        ok = WriteItemFile(native + "/SentencesDsc.dat", s.themeId, static_cast<std::uint32_t>(s.nativeId),
                           s.nativeSentences) &&
             WriteItemFile(learned + "/SentencesDsc.dat", s.themeId, static_cast<std::uint32_t>(s.learnedId),
                           s.learnedSentences);
    // The sentence id names the file, so id 12 becomes 0012.wav. Testing ok in the condition ends
    // the loop at the first failed write.
    for (std::size_t i = 0; ok && i < s.recordings.size(); ++i)
        ok = WritePlainFile(learned + "/Sound/User/Sentences/" + N4(s.recordings[i]) + ".wav", SmallWave(20));
    return ok;
}

std::vector<std::string> UserThemePaths(const std::string& root, const UserThemeRecord& s) {
    const std::string theme = ThemeDir(root, s);
    const std::string native = LngDir(root, s, s.nativeId);
    const std::string learned = LngDir(root, s, s.learnedId);
    std::vector<std::string> paths;
    // Files come before their folder and folders before their parent, so a caller that removes the
    // paths in this order finds each folder already emptied of the theme's own files.
    for (std::uint32_t id : s.recordings)
        paths.push_back(learned + "/Sound/User/Sentences/" + N4(id) + ".wav");
    if (!s.recordings.empty()) {
        paths.push_back(learned + "/Sound/User/Sentences");
        paths.push_back(learned + "/Sound/User");
    }
    paths.push_back(learned + "/Sound/0000.wav");
    paths.push_back(learned + "/Sound");
    if (!s.nativeSentences.empty()) {
        paths.push_back(native + "/SentencesDsc.dat");
        paths.push_back(learned + "/SentencesDsc.dat");
    }
    paths.push_back(native + "/ThemeDsc.dat");
    paths.push_back(learned + "/ThemeDsc.dat");
    paths.push_back(native);
    paths.push_back(learned);
    paths.push_back(theme + "/Languages");
    paths.push_back(theme + "/Pictures/0000.bmp");
    paths.push_back(theme + "/Pictures");
    paths.push_back(theme);
    return paths;
}

bool WriteUserThemeDefaults(const std::string& root, const std::string& sound, const std::string& picture) {
    return WritePlainFile(root + "/Data/Sound/0006.wav", sound) &&
           WritePlainFile(root + "/Data/UTPic.dat", picture);
}

}  // namespace datatree
