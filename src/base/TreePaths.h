// Every path of the data tree, built in one place. Each function names the
// layout it builds; the data root comes first, '/' separates, and the numbers
// are printed as signed four-digit values, as the tree has always been named.
// The root is that of the application's services in force (AppServices()).
#pragma once

#include <cstdint>
#include <string>

namespace treepaths {

// The data root of the services in force.
std::string Root();

// <root>/Data/AppText.dat: the UI texts
std::string AppTextPath();
// <root>/Data/AppCfg.dat: the configuration block
std::string AppCfgPath();
// <root>/Data/AppFonts.dat: the two UI fonts
std::string AppFontsPath();
// <root>/Lexorin.chm: the help file
std::string HelpFilePath();

// <root>/Users
std::string UsersDir();
// <root>/Users/<nn>.dat: the file of user n (00 to 99)
std::string UserFilePath(std::uint32_t index);
// <nn>.dat: the name of user n's file
std::string UserFileName(std::uint32_t index);
// The names of the users' files: two characters and ".dat".
inline constexpr char kUserFilePattern[] = "??.dat";
// <root>/Users/<name>: an entry of the Users folder by its name
std::string UsersEntryPath(const std::string& name);
// <root>/Users/.<name>.new: a user's file written by a save, before the save switches to it
std::string UserStagedPath(const std::string& name);
// The pattern of those names (".??.dat.new").
inline constexpr char kUserStagedPattern[] = ".??.dat.new";
// <root>/Users/.save: the files of a save being switched to
std::string UsersSaveListPath();

// <root>/Data/Sound/<n>.wav: the application's own sounds
std::string AppSoundPath(std::int32_t number);
// <root>/Data/UTPic.dat: the tile picture every new user-created theme starts with
std::string UserThemePicturePath();

// <root>/Languages
std::string LanguagesDir();
// <root>/Languages/<lng>
std::string LngDir(std::int32_t lngId);
// <root>/Languages/<lng>/LngDsc.dat
std::string LngDscPath(std::int32_t lngId);
// <root>/Languages/<lng>/UTList.dat
std::string UTListPath(std::int32_t lngId);
// <root>/Languages/<lng>/Pictures/<n>.bmp
std::string LngPicturePath(std::int32_t lngId, std::int32_t number);
// <root>/Languages/<lng>/Sound/<n>.wav
std::string LngSoundPath(std::int32_t lngId, std::int32_t number);

// <root>/Themes
std::string ThemesDir();
// <root>/Themes/<name>: an entry of the Themes folder by its name
std::string ThemesEntryPath(const std::string& name);
// <root>/Themes/.<theme>.pending: the note of a user-created theme being made or deleted
std::string UserThemeNotePath(std::uint32_t themeId);
// The pattern of those names.
inline constexpr char kUserThemeNotePattern[] = ".*.pending";
// <root>/Themes/<theme>
std::string ThemeDir(std::uint32_t themeId);
// <root>/Themes/<theme>/Languages
std::string ThemeLanguagesDir(std::uint32_t themeId);
// <root>/Themes/<theme>/Pictures
std::string ThemePicturesDir(std::uint32_t themeId);
// <root>/Themes/<theme>/Languages/<lng>/Sound
std::string ThemeLngSoundDir(std::uint32_t themeId, std::int32_t lngId);
// <root>/Themes/<theme>/Languages/<lng>/Sound/User: the own recordings of every kind
std::string ThemeLngUserSoundDir(std::uint32_t themeId, std::int32_t lngId);
// <root>/Themes/<theme>/Languages/<lng>
std::string ThemeLngDir(std::uint32_t themeId, std::int32_t lngId);
// <root>/Themes/<theme>/Languages/<lng>/ThemeDsc.dat
std::string ThemeDscPath(std::uint32_t themeId, std::int32_t lngId);
// <root>/Themes/<theme>/Languages/<native>/Grammar<learned>Dsc.dat
std::string GrammarPath(std::uint32_t themeId, std::int32_t nativeId, std::int32_t learnedId);
// <root>/Themes/<theme>/Pictures/<n>.bmp
std::string ThemePicturePath(std::uint32_t themeId, std::int32_t number);
// <root>/Themes/<theme>/Languages/<lng>/Sound/<n>.wav
std::string ThemeSoundPath(std::uint32_t themeId, std::int32_t lngId, std::int32_t number);

// Item kinds of the item files and media folders.
inline constexpr std::int32_t kKindWords = 0;
inline constexpr std::int32_t kKindSentences = 1;

// <root>/Themes/<theme>/Languages/<lng>/WordsDsc.dat for kind 0, SentencesDsc.dat otherwise
std::string ItemFilePath(std::uint32_t themeId, std::int32_t lngId, std::int32_t kind);
// <root>/Themes/<theme>/Pictures/Words/<item>.bmp
std::string WordPicturePath(std::uint32_t themeId, std::uint32_t itemId);
// <root>/Themes/<theme>/Languages/<lng>/Sound/[User/]Words|Sentences/<item>.wav
std::string ItemSoundPath(std::uint32_t themeId, std::int32_t lngId, bool user, std::int32_t kind,
                          std::uint32_t itemId);
// <root>/Themes/<theme>/Languages/<lng>/Sound/User/Words|Sentences: the own recordings of a kind
std::string UserSoundDir(std::uint32_t themeId, std::int32_t lngId, std::int32_t kind);
// <dir>/<item>.wav
std::string UserSoundFile(const std::string& dir, std::uint32_t itemId);

// <path>.new: where a file is written before it takes the place of <path>,
// so several files can be replaced together once all of them are written
std::string StagedFilePath(const std::string& path);

// "%04d" of a value, as the folder and file names use it.
std::string Number4(std::int32_t v);

}  // namespace treepaths
