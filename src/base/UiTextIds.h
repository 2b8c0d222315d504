// Every UI text the program shows, by the id its text sets give it (the
// English texts in data/ui/AppText.txt and their translations). The program
// names a text only through these: the functions that show a text take a
// UiTextId, which no number turns into by itself, and a test holds every
// text set to the ids listed here, so a text the program uses cannot be
// missing from one.
#pragma once

#include <cstdint>

namespace txt {

enum UiTextId : std::uint32_t {
    // Buttons shared by the dialogs.
    kOk = 0,
    kCancel = 1,
    kYes = 2,
    kNo = 3,
    kEnd = 4,
    kStart = 5,
    kRetry = 6,
    kContinue = 7,

    // The search dialog.
    kSearchFor = 19,
    kFound = 20,
    kWholeWordsOnly = 21,
    kSearch = 22,

    // The users dialog.
    kUsers = 23,
    kName = 24,
    kResults = 25,

    kLearnThisLanguage = 26,

    // The session setup dialog (27, 29 and 30 also print; 29, 30, 35 and 36
    // also a user's results).
    kItems = 27,
    kActivity = 28,
    kWords = 29,
    kSentences = 30,
    kGrammar = 31,
    kList = 32,
    kTeach = 33,
    kTest = 34,
    kChoose = 35,
    kType = 36,
    kMixedTheme = 37,
    kMixedThemeButton = 38,

    // The mixed-theme dialog.
    kMixedThemes = 39,
    kItemsInTickedThemes = 40,  // "%d"

    // The teach and test settings (44 to 49 also a user's results).
    kBestResults = 41,
    kTimeLimit = 42,
    kDifficulty = 43,
    kPlace = 44,
    kUser = 45,
    kMistakes = 46,
    kSuccess = 47,
    kTime = 48,
    kDifficultyColumn = 49,
    kNoTimeLimit = 50,
    kTimePerTest = 51,
    kTimePerItem = 52,
    kUseMyOwnTime = 53,

    // The test results and the mistakes.
    kThisTest = 54,
    kYourBest = 55,
    kNewBestResult = 56,
    kBestResultStands = 57,
    kResultMistakes = 58,
    kResultSuccess = 59,
    kResultTime = 60,
    kMistakesButton = 61,
    kYourMistakes = 62,
    kYourAnswer = 63,
    kMistake = 64,

    // The teach results and the item box.
    kAverageSuccess = 65,
    kItem = 66,
    kAsked = 67,
    kTheRightAnswer = 68,

    // Deleting one's own recordings.
    kDeleteMyRecordings = 69,
    kOfTheSelectedItem = 70,
    kOfAllItemsInTheList = 71,

    // A user's results.
    kKindOfTest = 72,
    kUserBestResults = 73,
    kUserResultsTheme = 74,

    // The list of one's own themes and its editor.
    kMyThemesTitle = 75,
    kMyThemesTheme = 76,
    kMyThemesSentences = 77,
    kNew = 78,
    kDelete = 79,
    kEdit = 80,
    kNameOfTheTheme = 81,
    kThemeSentences = 82,
    kAdd = 83,
    kChange = 84,

    // The theme type dialog.
    kThemeTypeTitle = 85,
    kThemeTypeThemes = 86,
    kThemeTypeNumber = 87,
    kSortedByName = 88,
    kMyThemesButton = 89,

    // The printing dialogs.
    kPrintThemes = 90,
    kItemsToPrint = 91,
    kPrint = 92,

    // The headings of the panes.
    kChooseLanguageHeading = 93,
    kChooseThemeHeading = 94,
    kListenAndRecordHeading = 95,
    kGrammarHeading = 96,

    // The side boxes of the panes.
    kBoxUser = 97,
    kBoxLanguage = 98,
    kBoxThemeType = 99,
    kBoxPage = 100,
    kBoxTheme = 101,
    kBoxCount = 102,
    kBoxMistakes = 103,
    kBoxPosition = 104,
    kBoxTime = 105,
    kBoxRecording = 106,

    // The difficulty levels.
    kEasy = 107,
    kMedium = 108,
    kHard = 109,

    // The names of the theme types, from 0: ThemeTypeName.
    kThemeTypeNames = 110,

    // The captions of the toolbar, in its order.
    kToolbarPrev = 114,
    kToolbarNext = 115,
    kToolbarBack = 116,
    kToolbarSearch = 117,
    kToolbarPrint = 118,
    kToolbarThemeType = 119,
    kToolbarUser = 120,
    kToolbarLanguage = 121,
    kToolbarAbout = 122,
    kToolbarExit = 123,

    // The headers of the error messages.
    kErrorTextSet = 124,
    kErrorConfigFile = 125,
    kErrorContent = 126,
    kErrorUserInterface = 127,

    // Messages and questions.
    kRecordingNotSaved = 128,
    kStopTheTest = 129,
    kStopTeaching = 130,
    kNameTaken = 131,
    kDeleteUserAsk = 132,
    kNothingFound = 133,
    kHitLimit = 134,
    kPairExists = 135,
    kDeleteThemeAsk = 136,

    // The names of the languages by their id (from 1): LanguageName.
    kLanguageNames = 136,
    // The stems of the names of a new own theme in the language of each id
    // (from 1): ThemeNameStem.
    kThemeNameStems = 143,

    // The lines of the information box: AboutLine.
    kAboutLines = 176,

    kNameUnfit = 190,
    kSearchTextUnfit = 191,
    kPrintFailed = 192,
    kCharsetRefused = 200,
    kTooLong = 201,
    kThemeTextUnfit = 202,
    kThemeNotSaved = 203,
};

// The texts that come in runs, each from its first id.
inline constexpr int kThemeTypeCount = 4;
inline constexpr int kAboutLineCount = 5;

constexpr UiTextId ThemeTypeName(std::int32_t type) {
    return static_cast<UiTextId>(kThemeTypeNames + static_cast<std::uint32_t>(type));
}
constexpr UiTextId LanguageName(std::int32_t lngId) {
    return static_cast<UiTextId>(kLanguageNames + static_cast<std::uint32_t>(lngId));
}
constexpr UiTextId ThemeNameStem(std::int32_t lngId) {
    return static_cast<UiTextId>(kThemeNameStems + static_cast<std::uint32_t>(lngId));
}
constexpr UiTextId AboutLine(int line) {
    return static_cast<UiTextId>(kAboutLines + static_cast<std::uint32_t>(line));
}
// The header of an error message, one of the four above, as the message box
// service is given it.
constexpr UiTextId ErrorHeader(int header) {
    return static_cast<UiTextId>(static_cast<std::uint32_t>(header));
}

}  // namespace txt
