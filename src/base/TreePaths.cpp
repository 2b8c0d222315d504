/*
 * Builds every path as a plain string and never touches the disk, so a returned path says nothing
 * about whether the file or folder exists. Each call asks the application's services for the root
 * again, so a path follows the services in force at that moment. The longer paths are stacked on
 * the shorter ones: root, then themes folder, theme, language, and last the sound folder or file.
 * A change to one of the lower functions therefore moves everything built on it.
 */
#include "base/TreePaths.h"

#include <cstdio>

#include "base/AppServices.h"

namespace treepaths {

namespace {

const char* KindFolder(std::int32_t kind) {
    // Every value other than kKindWords gives "Sentences", the same rule ItemFilePath uses, so the
    // item file and the sound folder of a kind stay in step.
    return kind == kKindWords ? "Words" : "Sentences";
}

}  // namespace

std::string Number4(std::int32_t v) {
    char buf[16];
    // Four is a minimum width, not a limit: 7 gives "0007", 12345 gives "12345" and -5 gives
    // "-005". The longest 32-bit value takes 11 characters and the zero, which fits the buffer.
    std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(v));
    return buf;
}

std::string Root() {
    const char* dir = AppServices().GetAppDir();
    // Without an application folder the tree is looked for relative to the current directory.
    return dir ? dir : ".";
}

std::string AppTextPath() {
    return Root() + "/Data/AppText.dat";
}

std::string AppCfgPath() {
    return Root() + "/Data/AppCfg.dat";
}

std::string AppFontsPath() {
    return Root() + "/Data/AppFonts.dat";
}

std::string HelpFilePath() {
    return Root() + "/Lexorin.chm";
}

std::string UsersDir() {
    return Root() + "/Users";
}

std::string UserFileName(std::uint32_t index) {
    char name[16];
    // Two digits are the minimum: 5 gives "05.dat", but 100 gives "100.dat", which
    // kUserFilePattern does not match. Callers keep the index below 100 for the file to be found
    // by that pattern.
    std::snprintf(name, sizeof name, "%02u.dat", index);
    return name;
}

std::string UserFilePath(std::uint32_t index) {
    return UsersEntryPath(UserFileName(index));
}

std::string UsersEntryPath(const std::string& name) {
    return UsersDir() + "/" + name;
}

std::string UserStagedPath(const std::string& name) {
    // "05.dat" becomes ".05.dat.new". It fits kUserStagedPattern but not kUserFilePattern, so a
    // half-finished save is not listed as a user.
    return UsersDir() + "/." + name + ".new";
}

std::string UsersSaveListPath() {
    return UsersDir() + "/.save";
}

std::string AppSoundPath(std::int32_t number) {
    return Root() + "/Data/Sound/" + Number4(number) + ".wav";
}

std::string UserThemePicturePath() {
    return Root() + "/Data/UTPic.dat";
}

std::string LanguagesDir() {
    return Root() + "/Languages";
}

std::string LngDir(std::int32_t lngId) {
    return LanguagesDir() + "/" + Number4(lngId);
}

std::string LngDscPath(std::int32_t lngId) {
    return LngDir(lngId) + "/LngDsc.dat";
}

std::string UTListPath(std::int32_t lngId) {
    return LngDir(lngId) + "/UTList.dat";
}

std::string LngPicturePath(std::int32_t lngId, std::int32_t number) {
    return LngDir(lngId) + "/Pictures/" + Number4(number) + ".bmp";
}

std::string LngSoundPath(std::int32_t lngId, std::int32_t number) {
    return LngDir(lngId) + "/Sound/" + Number4(number) + ".wav";
}

// Theme ids are unsigned; the names print them as the signed number they were
// always formatted with, so an id past 2^31 still gives one stable name.
std::string ThemesDir() {
    return Root() + "/Themes";
}

std::string ThemesEntryPath(const std::string& name) {
    return ThemesDir() + "/" + name;
}

std::string UserThemeNotePath(std::uint32_t themeId) {
    return ThemesDir() + "/." + Number4(static_cast<std::int32_t>(themeId)) + ".pending";
}

std::string ThemeDir(std::uint32_t themeId) {
    // The cast is what makes large ids print as negative numbers: 4294967295 becomes -1 and names
    // the folder "-001".
    return ThemesDir() + "/" + Number4(static_cast<std::int32_t>(themeId));
}

std::string ThemeLanguagesDir(std::uint32_t themeId) {
    return ThemeDir(themeId) + "/Languages";
}

std::string ThemePicturesDir(std::uint32_t themeId) {
    return ThemeDir(themeId) + "/Pictures";
}

std::string ThemeLngSoundDir(std::uint32_t themeId, std::int32_t lngId) {
    return ThemeLngDir(themeId, lngId) + "/Sound";
}

std::string ThemeLngUserSoundDir(std::uint32_t themeId, std::int32_t lngId) {
    return ThemeLngSoundDir(themeId, lngId) + "/User";
}

std::string ThemeLngDir(std::uint32_t themeId, std::int32_t lngId) {
    return ThemeLanguagesDir(themeId) + "/" + Number4(lngId);
}

std::string ThemeDscPath(std::uint32_t themeId, std::int32_t lngId) {
    return ThemeLngDir(themeId, lngId) + "/ThemeDsc.dat";
}

std::string GrammarPath(std::uint32_t themeId, std::int32_t nativeId, std::int32_t learnedId) {
    // The file lies in the folder of the native language and only its name carries the learned
    // one: theme 3, native 1, learned 2 end in "0003/Languages/0001/Grammar0002Dsc.dat".
    return ThemeLngDir(themeId, nativeId) + "/Grammar" + Number4(learnedId) + "Dsc.dat";
}

std::string ThemePicturePath(std::uint32_t themeId, std::int32_t number) {
    return ThemePicturesDir(themeId) + "/" + Number4(number) + ".bmp";
}

std::string ThemeSoundPath(std::uint32_t themeId, std::int32_t lngId, std::int32_t number) {
    return ThemeLngSoundDir(themeId, lngId) + "/" + Number4(number) + ".wav";
}

std::string ItemFilePath(std::uint32_t themeId, std::int32_t lngId, std::int32_t kind) {
    return ThemeLngDir(themeId, lngId) + (kind == kKindWords ? "/WordsDsc.dat" : "/SentencesDsc.dat");
}

std::string WordPicturePath(std::uint32_t themeId, std::uint32_t itemId) {
    // The Words subfolder keeps item ids apart from the picture numbers of ThemePicturePath, which
    // may have the same value.
    return ThemeDir(themeId) + "/Pictures/Words/" + Number4(static_cast<std::int32_t>(itemId)) + ".bmp";
}

std::string ItemSoundPath(std::uint32_t themeId, std::int32_t lngId, bool user, std::int32_t kind,
                          std::uint32_t itemId) {
    // With user set, this must give the same path as UserSoundFile on the folder from
    // UserSoundDir. Theme 3, language 2, kind 0 and item 15 end in
    // "0003/Languages/0002/Sound/User/Words/0015.wav" either way.
    return ThemeLngDir(themeId, lngId) + "/Sound/" + (user ? "User/" : "") + KindFolder(kind) + "/" +
           Number4(static_cast<std::int32_t>(itemId)) + ".wav";
}

std::string UserSoundDir(std::uint32_t themeId, std::int32_t lngId, std::int32_t kind) {
    return ThemeLngUserSoundDir(themeId, lngId) + "/" + KindFolder(kind);
}

std::string UserSoundFile(const std::string& dir, std::uint32_t itemId) {
    return dir + "/" + Number4(static_cast<std::int32_t>(itemId)) + ".wav";
}

std::string StagedFilePath(const std::string& path) {
    // The staged file stays in the folder of its target, and unlike UserStagedPath the name gets
    // no leading dot.
    return path + ".new";
}

}  // namespace treepaths
