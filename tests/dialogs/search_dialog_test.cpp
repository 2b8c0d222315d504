// The search dialog through its widgets, over a tree of English, German and
// French with a word theme, a phrase theme and user-created themes: what it
// finds in either language, when a search runs again, its limits and
// refusals, playing the hits, and staying with the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/TreePaths.h"
#include "controls/ButtonEx.h"
#include "controls/ImgButton.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DlgParts.h"
#include "dialogs/DlgSearch.h"
#include "lib/ContentWriters.h"
#include "support/FakeHost.h"
#include "support/ModalDriver.h"
#include "support/TreeBuilder.h"
#include "support/UserThemeTree.h"

namespace {

using testsupport::TreeBuilder;

// The interface texts by id. The tests compare the host's messages with these strings, so a change
// to 133, 134 or 191 must be made in the expectations too. Id 126 turns up as the first number of
// a reported error.
const std::map<std::uint32_t, std::string> kTexts = {
    {1, "Cancel"},
    {19, "Search for"},
    {20, "Found"},
    {21, "Whole words only"},
    {22, "Search"},
    {101, "Theme"},
    {126, "Content error"},
    {133, "Nothing was found."},
    {134, "Stopped at 100."},
    {137, "English"},
    {138, "German"},
    {139, "French"},
    {191, "Cannot be searched for."},
};

struct Options {
    // 120 is deliberately more than the 100 hits at which a search stops.
    bool manyWords = false;        // a theme of 120 words that all hold "item"
    bool unreadableTheme = false;  // a phrase theme whose German sentences are missing
    bool cyrillicLearned = false;  // German kept in windows-1251, with a theme of Russian words
};

// English and German share the themes 1 (words and sentences), 1000
// (phrases) and the user-created 2000 to 2002; English and French the first
// two. German is learned; its screen font is DejaVu Serif at 14 points.
class SearchApp {
public:
    // Writes the whole tree to disk first and only then loads it. The options only add themes or
    // change the German font, so the hits in themes 1 and 1000 are the same wherever English is
    // searched.
    explicit SearchApp(const Options& o = {}) {
        TreeBuilder tree(m_host.Services());
        std::vector<std::uint32_t> builtIn{1, 1000};
        if (o.manyWords) builtIn.push_back(2);
        if (o.unreadableTheme) builtIn.push_back(1001);
        if (o.cyrillicLearned) builtIn.push_back(3);
        const std::vector<std::uint32_t> user{2000, 2001, 2002};
        tree.Config(1, 2).Texts(kTexts).Language(1, builtIn, user, true).Language(3, builtIn);
        // German is written by hand instead of through Language, because it needs its own screen
        // font. The font's charset value also follows cyrillicLearned, and the windows-1251
        // reading of German depends on it.
        datatree::LngDscRecord german;
        german.id = 2;
        german.themes = builtIn;
        german.screenFont = {"DejaVu Serif", static_cast<std::uint8_t>(o.cyrillicLearned ? 204 : 0), 14};
        EXPECT_TRUE(datatree::WriteLngDsc(treepaths::LngDscPath(2), german));
        // The user-created themes are listed for English and German only. French gets none, so
        // after a change to French a search has just the built-in themes.
        EXPECT_TRUE(datatree::WriteUTList(treepaths::UTListPath(2), 2, user));

        // Three words, of which "dog" matches the first and third as a part of the text but only
        // the first as a whole word.
        Words(tree, 1, {"Animals", "Tiere", "Les animaux"}, 0,
              {{"the dog", "der Hund", "le chien"},
               {"the cat", "die Katze", "le chat"},
               {"the dogfish", "der Katzenhai", "la roussette"}});
        // No names are passed here, so this second call for theme 1 adds the sentence files and
        // leaves the descriptor of the first call alone. The German literal is split after \xe4
        // because a hex escape takes in every hex digit that follows, and the "f" of "ft." is one.
        Words(tree, 1, {}, 1,
              {{"The dog sleeps.",
                "Der Hund schl\xe4"
                "ft.",
                "Le chien dort."},
               {"The cat eats.", "Die Katze frisst.", "Le chat mange."}});
        // The name is split after \xdf for the same reason: the "e" would otherwise become part of
        // the escape. The bytes are single-byte text, which the tests expect back as "Grüße".
        Words(tree, 1000,
              {"Greetings",
               "Gr\xfc\xdf"
               "e",
               "Salutations"},
              1,
              {{"Good morning", "Guten Morgen", "Bonjour"},
               {"Good night, dog", "Gute Nacht, Hund", "Bonne nuit"}});
        // Only the English texts hold "item", and neither theme name does, so a search for it in
        // English has exactly 120 candidates.
        if (o.manyWords) {
            std::vector<std::vector<std::string>> items;
            for (int i = 1; i <= 120; ++i)
                items.push_back({"item " + std::to_string(i), "Ding " + std::to_string(i), "chose"});
            Words(tree, 2, {"Things", "Dinge", "Choses"}, 0, items);
        }
        // The German texts here are windows-1251 bytes, matching the charset chosen above. The
        // English side stays plain ASCII, so the same item can be checked in both languages.
        if (o.cyrillicLearned)
            Words(tree, 3, {"Pets", "\xCF\xE8\xF2\xEE\xEC\xF6\xFB", "Animaux"}, 0,
                  {{"the dog", "\xF1\xEE\xE1\xE0\xEA\xE0", "le chien"}});  // "собака"
        // Both descriptors promise two sentences, but only the English file is written. The theme
        // is therefore listed normally and fails only when its items are read.
        if (o.unreadableTheme) {
            tree.ThemeDsc(1001, 1, 0, 2, 0x6, "Broken").ThemeDsc(1001, 2, 0, 2, 0x6, "Kaputt");
            tree.ItemFile(1001, 1, 1, TreeBuilder::MakeItems(1, 2, 1));
        }
        // The tests count on what these themes hold: the names "Own <id>" and "Mine <id>", and a
        // second sentence reading s2-1 in English and s2-2 in German.
        for (std::uint32_t id : user)
            EXPECT_TRUE(
                datatree::WriteUserTheme(m_host.Services().GetAppDir(), testsupport::UserTheme(id, 1, 2, 3)));
        // Loading reads the files written above, so it has to come after the last write. Both
        // loads must return 1, or the dialogs would open over an empty model.
        EXPECT_TRUE(tree.Ok());
        EXPECT_EQ(m_host.LoadContent(), 1);
        EXPECT_EQ(Model().GetThemeDscMng()->LoadThemes(), 1);
        m_host.MakeMainWnd();
    }

    testsupport::FakeHost& Host() { return m_host; }
    CAppDscMng& Model() { return m_host.GetDscMng(); }

    // A dialog prepared and shown, not modally: the test drives it from here.
    TFrmSearch& Open() {
        // The dialog is made on the first call and reused after that, while Prepare runs on each
        // call. The wait for exposure matters because the tests click at positions taken from the
        // laid-out widgets.
        if (!m_dlg) m_dlg = std::make_unique<TFrmSearch>(m_host, m_host.GetMainWnd());
        m_dlg->Prepare();
        m_dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
        return *m_dlg;
    }

    // Chooses another learned language, as the language pane does.
    void Learn(std::int32_t lngId) {
        // An id that no language has leaves the current one in place without a failure.
        CLngDscMng& lngs = *Model().GetLngDscMng();
        for (std::uint32_t i = 0; i < lngs.GetCount(); ++i)
            if (lngs.GetAt(i)->GetId() == lngId) lngs.SetCurrent(static_cast<std::int32_t>(i));
        // The themes are loaded again after the switch because the list in memory was read for the
        // previous language.
        ASSERT_EQ(Model().GetThemeDscMng()->LoadThemes(), 1);
    }

private:
    // One kind of a theme in the three languages: rows of English, German, French.
    static void Words(TreeBuilder& tree, std::uint32_t theme, const std::vector<std::string>& names,
                      std::int32_t kind, const std::vector<std::vector<std::string>>& rows) {
        // Each row must have three texts, since language n takes column n - 1. Item ids are the
        // row numbers from 1: the second row, "the cat", is item 2 in all three languages.
        for (std::int32_t lng = 1; lng <= 3; ++lng) {
            TreeBuilder::Items items;
            for (std::size_t i = 0; i < rows.size(); ++i)
                items.push_back(
                    {static_cast<std::uint32_t>(i + 1), rows[i][static_cast<std::size_t>(lng - 1)]});
            tree.ItemFile(theme, lng, kind, items);
        }
        // Without names there is no descriptor to write, so a theme with both kinds must pass its
        // names in exactly one of its calls.
        if (names.empty()) return;
        // Both kinds of theme 1 are counted in its descriptor.
        const std::uint32_t words = theme == 1 ? 3 : kind == 0 ? static_cast<std::uint32_t>(rows.size()) : 0;
        // Theme 1 has fixed counts, 3 words and 2 sentences, which must be changed along with its
        // rows above. The others count the rows of their one kind: theme 1000 gets 0 words and 2
        // sentences, theme 2 gets 120 words and 0 sentences.
        const std::uint32_t sentences = theme == 1  ? 2
                                        : kind == 1 ? static_cast<std::uint32_t>(rows.size())
                                                    : 0;
        for (std::int32_t lng = 1; lng <= 3; ++lng)
            tree.ThemeDsc(theme, lng, words, sentences, 0x6, names[static_cast<std::size_t>(lng - 1)]);
    }

    // The dialog is built on the host and its main window. Members are destroyed in reverse order,
    // so declaring the host first makes the dialog go before it.
    testsupport::FakeHost m_host;
    std::unique_ptr<TFrmSearch> m_dlg;
};

// The rows carry only the numbers of the hits, "01", "02" and so on. This shows how many there are
// and how they are numbered; what a hit says comes from Shown.
std::vector<std::string> Rows(const TFrmSearch& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.m_pLsbRes->count(); ++i) out.push_back(d.m_pLsbRes->item(i)->text().toStdString());
    return out;
}

// The shown hit: native text | learned text | theme.
std::string Shown(const TFrmSearch& d) {
    // With no hit shown the three parts are empty, which gives " |  | " in the expectations.
    return (d.m_pTxtNativeLng->text() + " | " + d.m_pTxtEduLng->text() + " | " + d.m_pSttTheme2->text())
        .toStdString();
}

// Types the text as keys; letters beyond ASCII come as keys of their own.
void Type(QLineEdit* field, const QString& text) {
    // Real key events make the field react as it does to a user. "café" becomes three keyClicks
    // and one separate event for the last letter, as keyClicks is meant for ASCII characters.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(field, QString(c));
        } else {
            // The letter travels as the event's text, since there is no key code for it to be
            // derived from.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Clearing and typing change the field even when the text is the same as before, so this starts a
// new search each time. A test that wants an unchanged search presses Return by itself.
void Search(TFrmSearch& d, const QString& text) {
    d.m_pTxtSearch->clear();
    Type(d.m_pTxtSearch, text);
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
}

void ClickRow(TFrmSearch& d, int row) {
    QListWidgetItem* item = d.m_pLsbRes->item(row);
    // This ends only the helper, not the test that called it: a missing row is reported and the
    // test goes on.
    ASSERT_NE(item, nullptr);
    // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list. The row has to be scrolled into view already.
    QTest::mouseClick(d.m_pLsbRes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      d.m_pLsbRes->visualItemRect(item).center());
}

// The image controls raise their events from the loop.
void Click(QWidget* w) {
    // The point lies near the left edge at half height. The short wait lets the event loop deliver
    // the change, so a caller can check the new state straight away.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
    QTest::qWait(10);
}

// The window system gives a new window the keyboard a little later.
bool GetsTheFocus(QWidget* w) {
    // Polls for about a second at most, 100 times 10 ms, and returns as soon as the focus arrives.
    // The result is the state at the end, so a timeout shows up as false.
    for (int i = 0; i < 100 && !w->hasFocus(); ++i) QTest::qWait(10);
    return w->hasFocus();
}

// Does nothing unless LEXORIN_SHOTS names a folder. The folder must exist already, and a picture
// that cannot be saved does not fail the test.
void SaveShot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

TEST(SearchDialog, FindsNativeTextsWordsFirstAndShowsEachHit) {
    SearchApp app;
    TFrmSearch& d = app.Open();
    EXPECT_FALSE(d.m_pBtnExSearch->isEnabled()) << "nothing to search for yet";
    EXPECT_EQ(d.m_pIRdbNatLng->text(), "English");
    EXPECT_EQ(d.m_pIRdbEduLng->text(), "German");
    EXPECT_EQ(d.m_pSttEduLng->text(), "German:");
    EXPECT_TRUE(d.m_pIRdbNatLng->isChecked());

    // "dog" is in "the dog" and "the dogfish" among the words of theme 1, in "The dog sleeps."
    // among its sentences, and in "Good night, dog" of theme 1000: four hits in that order.
    Search(d, "dog");
    // Each theme's words, then its sentences; the themes in order.
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"01", "02", "03", "04"}));
    // The first hit is selected and shown by the search itself, without a click.
    EXPECT_EQ(d.m_pLsbRes->currentRow(), 0);
    EXPECT_EQ(Shown(d), "the dog | der Hund | Animals");
    ClickRow(d, 1);
    EXPECT_EQ(Shown(d), "the dogfish | der Katzenhai | Animals");
    ClickRow(d, 2);
    EXPECT_EQ(Shown(d), "The dog sleeps. | Der Hund schläft. | Animals");
    ClickRow(d, 3);
    EXPECT_EQ(Shown(d), "Good night, dog | Gute Nacht, Hund | Greetings");
    EXPECT_TRUE(app.Host().messages.empty());
    SaveShot(&d, "search_dialog");

    // Whole words only: the dogfish is no dog.
    Click(d.m_pIChbWholeWord);
    ASSERT_TRUE(d.m_pIChbWholeWord->isChecked());
    // The text has not changed since the last search; ticking the box is what allows this one to
    // run.
    QTest::mouseClick(d.m_pBtnExSearch, Qt::LeftButton);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"01", "02", "03"}));
    ClickRow(d, 1);
    EXPECT_EQ(Shown(d), "The dog sleeps. | Der Hund schläft. | Animals");

    // A theme's name is found as well, after every item.
    Search(d, "Greetings");
    // No item holds this text, so the single hit is the theme itself. Its native name, learned
    // name and theme label fill the three fields, which is why "Greetings" appears twice.
    EXPECT_EQ(Rows(d), std::vector<std::string>{"01"});
    EXPECT_EQ(Shown(d), "Greetings | Grüße | Greetings");
}

TEST(SearchDialog, SearchesTheLearnedLanguageInItsFont) {
    SearchApp app;
    TFrmSearch& d = app.Open();
    // Taken before the switch, so that the way back to English can be compared with it below.
    const QFont nativeFont = d.m_pTxtSearch->font();
    Click(d.m_pIRdbEduLng);
    ASSERT_TRUE(d.m_pIRdbEduLng->isChecked());
    EXPECT_EQ(d.m_pTxtSearch->font().family(), "DejaVu Serif");
    EXPECT_EQ(d.m_pTxtEduLng->font().family(), "DejaVu Serif");
    EXPECT_NE(d.m_pTxtSearch->font(), nativeFont);

    // Typed in lower case on purpose: it finds "der Hund", "Der Hund schläft." and "Gute Nacht,
    // Hund", so case does not count.
    Search(d, "hund");
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"01", "02", "03"}));
    EXPECT_EQ(Shown(d), "the dog | der Hund | Animals");
    ClickRow(d, 2);
    EXPECT_EQ(Shown(d), "Good night, dog | Gute Nacht, Hund | Greetings");
    // A search without hits also empties the list and the three fields that the previous one had
    // filled.
    Search(d, "dog");
    EXPECT_EQ(Rows(d), std::vector<std::string>{}) << "English is not searched now";
    EXPECT_EQ(app.Host().messages, std::vector<std::string>{"Nothing was found."});
    EXPECT_EQ(Shown(d), " |  | ");

    // Back to English: its font, and the next search runs.
    Click(d.m_pIRdbNatLng);
    EXPECT_EQ(d.m_pTxtSearch->font(), nativeFont);
    // "dog" is still in the field. Return alone is enough because the change of language re-armed
    // the search, and the four English hits are back.
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
    EXPECT_EQ(Rows(d).size(), 4u);
}

// Uses the message count to see whether a search ran: each run without hits adds one "Nothing was
// found.", and a skipped run adds none. The texts must therefore stay without a match in both
// languages.
TEST(SearchDialog, TheSameSearchRunsOnceUntilTextOrOptionsChange) {
    SearchApp app;
    TFrmSearch& d = app.Open();
    auto& messages = app.Host().messages;
    Search(d, "zebra");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back(), "Nothing was found.");
    QTest::mouseClick(d.m_pBtnExSearch, Qt::LeftButton);
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
    EXPECT_EQ(messages.size(), 1u) << "unchanged: not searched again";

    Click(d.m_pIChbWholeWord);
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
    EXPECT_EQ(messages.size(), 2u) << "the whole-word box re-arms the search";
    Click(d.m_pIChbWholeWord);
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
    EXPECT_EQ(messages.size(), 3u) << "and so does clearing it";
    Click(d.m_pIRdbEduLng);
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
    EXPECT_EQ(messages.size(), 4u) << "the other language re-arms it";
    // Leaves "zebr", which matches nothing either, so the count still rises by one.
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Backspace);
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
    EXPECT_EQ(messages.size(), 5u) << "typing re-arms it";

    // Enter searches even when the field is empty and Search is disabled.
    d.m_pTxtSearch->selectAll();
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Delete);
    EXPECT_FALSE(d.m_pBtnExSearch->isEnabled());
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
    // The empty text counts as a search without hits; it does not list every item.
    EXPECT_EQ(messages.size(), 6u);
    EXPECT_TRUE(app.Host().errors.empty());
}

TEST(SearchDialog, StopsAtAHundredHitsAndSaysSo) {
    SearchApp app({.manyWords = true});
    TFrmSearch& d = app.Open();
    Search(d, "item");
    const std::vector<std::string> rows = Rows(d);
    // The numbers have at least two digits, so the ninth row is "09" and the hundredth is "100".
    // The other 20 matches are dropped, and the limit is announced once.
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front(), "01");
    EXPECT_EQ(rows[8], "09");
    EXPECT_EQ(rows.back(), "100");
    EXPECT_EQ(app.Host().messages, std::vector<std::string>{"Stopped at 100."});
    EXPECT_EQ(Shown(d), "item 1 | Ding 1 | Things");
}

TEST(SearchDialog, AThemeThatCannotBeReadIsReportedAndListsNothing) {
    SearchApp app({.unreadableTheme = true});
    TFrmSearch& d = app.Open();
    Search(d, "dog");
    // 126 is the id of "Content error". Four hits for "dog" exist in the readable themes, yet the
    // list stays empty: one unreadable theme voids the whole search, and "Nothing was found." is
    // not claimed.
    EXPECT_EQ(app.Host().errors, (std::vector<std::pair<int, int>>{{126, 100}}));
    EXPECT_TRUE(Rows(d).empty());
    EXPECT_EQ(Shown(d), " |  | ");
    EXPECT_TRUE(app.Host().messages.empty());
}

TEST(SearchDialog, RefusesATextItsLanguageCannotHold) {
    SearchApp app;
    TFrmSearch& d = app.Open();
    // Unloading first sets the kind to -1. A search that read any theme would leave 0 or 1 there,
    // so finding -1 afterwards shows that the refusal came before any reading.
    app.Model().GetEduItemsDscMng()->Unload();
    Search(d, QString::fromUtf8("собака"));
    EXPECT_EQ(app.Host().messages, std::vector<std::string>{"Cannot be searched for."});
    EXPECT_TRUE(Rows(d).empty());
    EXPECT_EQ(app.Model().GetEduItemsDscMng()->GetNative().m_kind, -1) << "nothing was searched";
    // Still armed: the same text, Enter, the same answer.
    QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
    EXPECT_EQ(app.Host().messages.size(), 2u);
    // The search field holds at most 32 characters.
    Search(d, QString(40, QLatin1Char('a')));
    EXPECT_EQ(d.m_pTxtSearch->text().size(), TFrmSearch::kTextMax);
}

// Each language is searched in its own code page: a text that the chosen
// language's page cannot hold is refused, whatever the other page holds.
TEST(SearchDialog, EachLanguageIsSearchedInItsOwnCodePage) {
    // English and German now use different code pages, so the same text can be allowed in one and
    // refused in the other.
    SearchApp app({.cyrillicLearned = true});
    TFrmSearch& d = app.Open();
    struct Case {
        bool learned;
        const char* text;
        const char* answer;  // the message, or "" for the hits shown
        const char* shown;
    };
    // Cyrillic fits only the learned page and é only the native one, so each text is tried once on
    // each side. The order matters: the first case leaves one hit in the list, which the two
    // refusals after it must not remove.
    const Case cases[] = {
        {true, "\u0441\u043e\u0431\u0430\u043a\u0430", "",
         "the dog | \u0441\u043e\u0431\u0430\u043a\u0430 | Pets"},
        {false, "\u0441\u043e\u0431\u0430\u043a\u0430", "Cannot be searched for.", ""},
        {true, "caf\u00e9", "Cannot be searched for.", ""},
        {false, "caf\u00e9", "Nothing was found.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Click(c.learned ? static_cast<QWidget*>(d.m_pIRdbEduLng) : d.m_pIRdbNatLng);
        ASSERT_EQ(d.m_pIRdbEduLng->isChecked(), c.learned);
        // The host collects messages over the whole test, so they are cleared to compare those of
        // a single search.
        app.Host().messages.clear();
        const std::vector<std::string> before = Rows(d);
        Search(d, QString::fromUtf8(c.text));
        EXPECT_EQ(app.Host().messages,
                  *c.answer ? std::vector<std::string>{c.answer} : std::vector<std::string>{});
        // An empty answer means no message at all, and then the one hit and its texts are checked.
        if (!*c.answer) {
            EXPECT_EQ(Rows(d), std::vector<std::string>{"01"});
            EXPECT_EQ(Shown(d), c.shown);
        } else if (std::string(c.answer) == "Cannot be searched for.") {
            // A refused text leaves the earlier hits listed, unlike a search that runs and finds
            // nothing.
            EXPECT_EQ(Rows(d), before) << "nothing was searched";
        }
    }
}

TEST(SearchDialog, PlaysTheHitsPronunciationOrTheThemesName) {
    SearchApp app;
    TFrmSearch& d = app.Open();
    auto& calls = app.Host().audio.calls;
    QTest::mouseClick(d.m_pIBtnPlay, Qt::LeftButton, Qt::NoModifier, d.m_pIBtnPlay->rect().center());
    EXPECT_TRUE(calls.empty()) << "no hit to play";

    // Finds the word "the cat" and the sentence "The cat eats.", each the second item of its kind
    // in theme 1.
    Search(d, "the cat");
    ASSERT_EQ(Rows(d).size(), 2u);
    QTest::mouseClick(d.m_pIBtnPlay, Qt::LeftButton, Qt::NoModifier, d.m_pIBtnPlay->rect().center());
    ClickRow(d, 1);
    d.m_pIBtnPlayClick();
    // Both paths are for language 2, although English was searched: what plays is the learned
    // text. They differ only in the kind, 0 for the word and 1 for the sentence.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "play " + treepaths::ItemSoundPath(1, 2, false, 0, 2),
                         "play " + treepaths::ItemSoundPath(1, 2, false, 1, 2),
                     }));

    // While a sound plays, nothing more.
    app.Host().audio.state = CWorkspaceAudio::STATE_PLAYING;
    d.m_pIBtnPlayClick();
    EXPECT_EQ(calls.size(), 2u);
    app.Host().audio.state = 0;

    // A user-created theme's name, and its item: its recording is its sound.
    calls.clear();
    Search(d, "Own 2001");
    ASSERT_EQ(Rows(d).size(), 1u);
    EXPECT_EQ(Shown(d), "Own 2001 | Mine 2001 | Own 2001");
    d.m_pIBtnPlayClick();
    Search(d, "s2-1");
    ASSERT_EQ(Rows(d).size(), 3u);
    d.m_pIBtnPlayClick();
    // A hit on a name plays the theme's own sound, here of 2001. For "s2-1" the first of the three
    // hits belongs to theme 2000, and its path is built with the flag for user-created themes set.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "play " + treepaths::ThemeSoundPath(2001, 2, 0),
                         "play " + treepaths::ItemSoundPath(2000, 2, true, 1, 2),
                     }));
}

// Deletes a theme while its hit is still listed. The remaining hits must follow their own theme
// and not its old position in the list.
TEST(SearchDialog, AHitKeepsItsThemeWhenUserThemesComeAndGo) {
    SearchApp app;
    TFrmSearch& d = app.Open();
    Search(d, "s2-1");  // sentence 2 of each user-created theme
    ASSERT_EQ(Rows(d).size(), 3u);
    // The first of them goes: the others move up among the themes.
    app.Model().GetThemeDscMng()->SetThemeType(2);
    // The index counts within the user-created themes, which is why type 2 is chosen first; 0 is
    // theme 2000. The type is then set back to 3, all themes.
    app.Model().GetThemeDscMng()->DeleteUserTheme(0);
    app.Model().GetThemeDscMng()->SetThemeType(3);
    ClickRow(d, 1);
    // The second hit still belongs to 2001, although that theme has moved up into the place 2000
    // had.
    EXPECT_EQ(Shown(d), "s2-1 | s2-2 | Own 2001");
    app.Host().audio.calls.clear();
    d.m_pIBtnPlayClick();
    EXPECT_EQ(app.Host().audio.calls,
              std::vector<std::string>{"play " + treepaths::ItemSoundPath(2001, 2, true, 1, 2)});
    // The hit of the theme that is gone names no theme and plays nothing.
    ClickRow(d, 0);
    // The hit keeps its two texts and loses only the theme's name. The count below stays at one
    // because there is nothing left to play.
    EXPECT_EQ(Shown(d), "s2-1 | s2-2 | ");
    d.m_pIBtnPlayClick();
    EXPECT_EQ(app.Host().audio.calls.size(), 1u);
}

// Checks positions relative to each other and to the font height, so it holds for whatever font
// the platform supplies. Only the fixed widths come from the dialog's constants.
TEST(SearchDialog, LaysItselfOutFromItsFonts) {
    SearchApp app;
    TFrmSearch& d = app.Open();
    const int h = QFontMetrics(d.font()).height();
    // The first pixel row below a widget, so "bottom + 16" means a gap of 16 pixels and "bottom -
    // 1" an overlap of one.
    auto bottom = [](const QWidget* w) { return w->y() + w->height(); };
    EXPECT_EQ(d.width(), TFrmSearch::kClientWidth);
    EXPECT_EQ(d.m_pTxtSearch->y(), bottom(d.m_pSttSet) + 16);
    EXPECT_EQ(d.m_pBtnExSearch->geometry().top(), d.m_pTxtSearch->y());
    EXPECT_EQ(d.m_pBtnExSearch->height(), h + 8);
    EXPECT_EQ(d.m_pIRdbNatLng->y(), bottom(d.m_pTxtSearch) + 12);
    EXPECT_EQ(d.m_pIRdbEduLng->y(), bottom(d.m_pIRdbNatLng) + 8);
    EXPECT_EQ(d.m_pIChbWholeWord->y(), d.m_pIRdbNatLng->y());
    EXPECT_EQ(d.m_pShpSet->y(), bottom(d.m_pSttSet) - 1);
    EXPECT_EQ(bottom(d.m_pShpSet), d.m_pIRdbEduLng->y() + d.m_pIRdbNatLng->height() + 12);
    EXPECT_EQ(d.m_pSttRes->y(), bottom(d.m_pShpSet) + 16);
    EXPECT_EQ(d.m_pLsbRes->y(), bottom(d.m_pSttRes) + 16);
    EXPECT_EQ(d.m_pLsbRes->width(), TFrmSearch::kListWidth);
    for (const QWidget* label :
         {static_cast<QWidget*>(d.m_pSttNativeLng), static_cast<QWidget*>(d.m_pSttEduLng),
          static_cast<QWidget*>(d.m_pSttTheme1)})
        EXPECT_EQ(label->width(), TFrmSearch::kLabelWidth);
    EXPECT_EQ(d.m_pSttNativeLng->y(), d.m_pLsbRes->y());
    // The division comes first and drops the remainder: a label 20 high puts the field 6 * 2 = 12
    // below its top, not 13. The order has to match the dialog's own calculation.
    EXPECT_EQ(d.m_pTxtNativeLng->y(), d.m_pSttNativeLng->y() + d.m_pSttNativeLng->height() / 3 * 2);
    EXPECT_EQ(d.m_pSttEduLng->y(), bottom(d.m_pTxtNativeLng) + 6);
    EXPECT_EQ(d.m_pTxtEduLng->y(), d.m_pSttEduLng->y() + d.m_pSttEduLng->height() / 3 * 2);
    EXPECT_EQ(d.m_pIBtnPlay->y(),
              d.m_pTxtEduLng->y() + (d.m_pTxtEduLng->height() - d.m_pIBtnPlay->height()) / 2 - 2);
    EXPECT_GT(d.m_pIBtnPlay->x(), d.m_pTxtEduLng->x() + d.m_pTxtEduLng->width());
    EXPECT_EQ(d.m_pSttTheme1->y(), bottom(d.m_pTxtEduLng) + 6);
    EXPECT_EQ(d.m_pSttTheme2->y(), d.m_pSttTheme1->y() + d.m_pSttTheme1->height() / 3 * 2);
    EXPECT_EQ(d.m_pSttTheme2->height(), d.m_pTxtNativeLng->height());
    // The list is stretched to end level with the last field on its right, so its height follows
    // from the fields.
    EXPECT_EQ(bottom(d.m_pLsbRes), bottom(d.m_pSttTheme2));
    EXPECT_EQ(bottom(d.m_pShpRes), bottom(d.m_pLsbRes) + 16);
    EXPECT_EQ(d.m_pBtnExCancel->y(), bottom(d.m_pShpRes) + 8);
    EXPECT_EQ(d.m_pBtnExCancel->height(), h + 8);
    EXPECT_EQ(d.height(), bottom(d.m_pBtnExCancel) + 8);
    // Everything inside the client.
    for (QWidget* w : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
}

// Opened from the toolbar: made once and kept, with its search, until the
// learned language changes.
TEST(SearchDialog, TheMainWindowKeepsItBetweenOpenings) {
    SearchApp app;
    TFrmMain* wnd = app.Host().GetMainWnd();
    wnd->show();
    ASSERT_EQ(wnd->GetSearchDlg(), nullptr);

    // The action has to be armed before the toolbar handler is called, because that call returns
    // only once the dialog is closed. An action may close the dialog itself; Cancel is clicked
    // only if it is still visible.
    auto open = [&](std::function<void(TFrmSearch&)> act) {
        testsupport::OnNextModal([act](QWidget* w) {
            auto* d = qobject_cast<TFrmSearch*>(w);
            ASSERT_NE(d, nullptr);
            act(*d);
            if (d->isVisible()) QTest::mouseClick(d->m_pBtnExCancel, Qt::LeftButton);
        });
        wnd->m_pTlbBtnSearchClick();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    };
    open([](TFrmSearch& d) {
        EXPECT_TRUE(GetsTheFocus(d.m_pTxtSearch));
        Search(d, "dog");
        // Ticked after the search and without a new one, so the list keeps its four hits. A
        // whole-word search would have left three, which is how the next opening can tell kept
        // hits from a repeated search.
        Click(d.m_pIChbWholeWord);
    });
    TFrmSearch* kept = wnd->GetSearchDlg();
    ASSERT_NE(kept, nullptr);
    // Cancel ends the dialog with 2, and the Escape further down must give the same.
    EXPECT_EQ(kept->result(), 2);

    open([&](TFrmSearch& d) {
        EXPECT_EQ(&d, kept);
        EXPECT_EQ(Rows(d).size(), 4u) << "the last search is still there";
        EXPECT_EQ(d.m_pTxtSearch->text(), "dog");
        EXPECT_TRUE(GetsTheFocus(d.m_pTxtSearch));
        // Escape and help.
        QTest::keyClick(&d, Qt::Key_F1);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(app.Host().helpContexts, std::vector<int>{TFrmSearch::kHelpContext});
    EXPECT_EQ(kept->result(), 2);

    // The window still holds the dialog made for German, so the next opening has to notice the
    // change.
    app.Learn(3);
    open([&](TFrmSearch& d) {
        EXPECT_TRUE(Rows(d).empty()) << "another language starts afresh";
        EXPECT_EQ(Shown(d), " |  | ");
        EXPECT_EQ(d.m_pIRdbEduLng->text(), "French");
        EXPECT_EQ(d.m_pSttEduLng->text(), "French:");
        EXPECT_EQ(d.m_pTxtSearch->text(), "dog");
        EXPECT_TRUE(d.m_pIChbWholeWord->isChecked());
        // The same text finds the French items, without a change.
        QTest::keyClick(d.m_pTxtSearch, Qt::Key_Return);
        // The native language is still searched and the box is still ticked, so the dogfish is
        // left out: the word, the sentence and "Good night, dog" remain.
        EXPECT_EQ(Rows(d).size(), 3u);
        EXPECT_EQ(Shown(d), "the dog | le chien | Animals");
    });
    // The change of language refreshed the same dialog object; no second one was made.
    EXPECT_EQ(wnd->GetSearchDlg(), kept);
}

}  // namespace
