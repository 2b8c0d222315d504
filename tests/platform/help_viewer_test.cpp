// The help window on the offscreen platform: the pages of the built help file
// by context id, its contents, index, links, pictures and history, what it
// says about missing and damaged files, and input while a dialog is modal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "HelpPagesFixture.h"
#include "platform/Help.h"
#include "platform/HelpViewer.h"
#include "platform/Translations.h"
#include "support/ModalDriver.h"
#include "support/TempTree.h"

// Failures name the texts rather than their bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using lexorin::CHelpViewer;
using lexorin::HelpViewerWindow;
using lexorin::ShowHelpContext;

namespace {

#ifdef LEXORIN_HELP_FILE
const char* const kBuiltHelp = LEXORIN_HELP_FILE;
const char* const kHelpStage = LEXORIN_HELP_STAGE;
#else
const char* const kBuiltHelp = nullptr;
const char* const kHelpStage = nullptr;
#endif

class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kBuiltHelp) GTEST_SKIP() << "the build made no help file (chmcmd is not installed)";
    }
    void TearDown() override { lexorin::CloseHelpViewer(); }

    // Asks for help as the program does and returns the one help window.
    CHelpViewer* Ask(int context, const std::string& file = kBuiltHelp, QWidget* owner = nullptr) {
        ShowHelpContext(owner, file, context);
        CHelpViewer* viewer = HelpViewerWindow();
        if (viewer) QApplication::processEvents();
        return viewer;
    }

    static QString Text(CHelpViewer* v) { return v->Browser()->toPlainText(); }

    // Everything the window shows in words.
    static QString Shown(CHelpViewer* v) {
        QString all = v->windowTitle() + '\n' + Text(v);
        for (QTreeWidgetItemIterator it(v->ContentsTree()); *it; ++it) all += '\n' + (*it)->text(0);
        for (int i = 0; i < v->IndexList()->count(); ++i) all += '\n' + v->IndexList()->item(i)->text();
        return all;
    }

    static QTreeWidgetItem* ContentsItem(CHelpViewer* v, const QString& text) {
        for (QTreeWidgetItemIterator it(v->ContentsTree()); *it; ++it)
            if ((*it)->text(0) == text) return *it;
        return nullptr;
    }
};

}  // namespace

TEST_F(HelpViewer, OneWindowMovesToThePageOfEachRequest) {
    std::vector<CHelpPage> cases(std::begin(kHelpPages), std::end(kHelpPages));
    cases.push_back(kHelpStartPage);
    CHelpViewer* first = nullptr;
    for (const CHelpPage& c : cases) {
        CHelpViewer* v = Ask(static_cast<int>(c.context));
        ASSERT_NE(v, nullptr);
        if (!first) first = v;
        EXPECT_EQ(v, first) << c.context;
        EXPECT_TRUE(v->isVisible()) << c.context;
        EXPECT_EQ(QApplication::activeWindow(), v) << c.context;
        EXPECT_EQ(v->CurrentContext(), static_cast<int>(c.context));
        EXPECT_EQ(v->CurrentTopic(), c.topic);
        EXPECT_FALSE(v->ShowsMessage());
        EXPECT_EQ(v->CurrentTitle(), c.heading);
        EXPECT_TRUE(Text(v).startsWith(c.heading)) << Text(v).left(80).toStdString();
        EXPECT_EQ(v->windowTitle(), QString("Lexorin Help - %1").arg(c.heading));
        // The compiler wrote the folder it ran in into the file; it is never shown.
        EXPECT_FALSE(Shown(v).contains(kHelpStage)) << c.context;
    }

    // Closed by the user, the window comes back at the next request.
    first->close();
    ASSERT_FALSE(first->isVisible());
    EXPECT_EQ(Ask(1004), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->CurrentTopic(), "/list.htm");
}

TEST_F(HelpViewer, BackAndForwardWalkThePagesShown) {
    CHelpViewer* v = Ask(1001);
    EXPECT_FALSE(v->BackButton()->isEnabled());
    EXPECT_FALSE(v->ForwardButton()->isEnabled());
    Ask(1003);
    Ask(1003);  // the same page again is not a second step back
    Ask(1011);
    QTest::mouseClick(v->BackButton(), Qt::LeftButton);
    EXPECT_EQ(v->CurrentTopic(), "/teach.htm");
    QTest::mouseClick(v->BackButton(), Qt::LeftButton);
    EXPECT_EQ(v->CurrentTopic(), "/search.htm");
    EXPECT_FALSE(v->BackButton()->isEnabled());
    EXPECT_TRUE(v->ForwardButton()->isEnabled());
    QTest::mouseClick(v->ForwardButton(), Qt::LeftButton);
    EXPECT_EQ(v->CurrentTopic(), "/teach.htm");
    EXPECT_TRUE(Text(v).startsWith("Learning a theme"));
    // A new page drops the pages ahead.
    Ask(1008);
    EXPECT_FALSE(v->ForwardButton()->isEnabled());
    QTest::mouseClick(v->BackButton(), Qt::LeftButton);
    EXPECT_EQ(v->CurrentTopic(), "/teach.htm");
}

TEST_F(HelpViewer, APictureAndALinkInsideAPageLoad) {
    CHelpViewer* v = Ask(0);
    v->resize(1000, 720);
    QApplication::processEvents();
    QTextBrowser* b = v->Browser();
    QTextDocument* doc = b->document();

    int pictures = 0;
    QImage toolbar;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QString name = format.toImageFormat().name();
            const QImage image = doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
            EXPECT_FALSE(image.isNull()) << name.toStdString();
            if (name.endsWith("toolbar.png")) toolbar = image;
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 11);  // the toolbar, and its buttons in the table
    ASSERT_FALSE(toolbar.isNull());
    EXPECT_EQ(toolbar.size(), QSize(10 * 71 + 2 * 18 + 4, 88));
    // Its silver background, as the program's toolbar has it.
    EXPECT_EQ(toolbar.pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));

    // Click the link to the recording page where it stands on the screen.
    QTextCursor link = doc->find("Listening and recording");
    ASSERT_FALSE(link.isNull());
    QTextCursor inside(doc);
    inside.setPosition(link.selectionStart() + 3);
    b->setTextCursor(inside);
    b->ensureCursorVisible();
    const QPoint at = b->cursorRect(inside).center();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(v->CurrentTopic(), "/list.htm");
    EXPECT_TRUE(Text(v).startsWith("Listening and recording"));

    // A link to an anchor of another page opens that page.
    emit b->anchorClicked(QUrl("mythemes.htm#editor"));
    EXPECT_EQ(v->CurrentTopic(), "/mythemes.htm");
    // Links that lead out of the file, or to no page in it, open nothing.
    emit b->anchorClicked(QUrl("https://example.org/"));
    EXPECT_EQ(v->CurrentTopic(), "/mythemes.htm");
    emit b->anchorClicked(QUrl("nowhere.htm"));
    EXPECT_TRUE(v->ShowsMessage());
    EXPECT_EQ(v->CurrentTitle(), "This page is missing");
}

TEST_F(HelpViewer, ContentsAndIndexOpenTheirPages) {
    CHelpViewer* v = Ask(1004);
    // The page shown is marked in the contents.
    ASSERT_NE(v->ContentsTree()->currentItem(), nullptr);
    EXPECT_EQ(v->ContentsTree()->currentItem()->text(0), "Listening and recording");

    QTreeWidgetItem* mixed = ContentsItem(v, "The mixed theme");
    ASSERT_NE(mixed, nullptr);
    ASSERT_NE(mixed->parent(), nullptr);
    EXPECT_EQ(mixed->parent()->text(0), "Setting up a session");
    const QRect row = v->ContentsTree()->visualItemRect(mixed);
    QTest::mouseClick(v->ContentsTree()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(v->CurrentTopic(), "/session.htm");

    v->Tabs()->setCurrentIndex(1);
    v->IndexFilter()->setFocus();
    QTest::keyClicks(v->IndexFilter(), "micro");
    ASSERT_NE(v->IndexList()->currentItem(), nullptr);
    EXPECT_EQ(v->IndexList()->currentItem()->text(), "microphone");
    QTest::keyClick(v->IndexFilter(), Qt::Key_Return);
    EXPECT_EQ(v->CurrentTopic(), "/list.htm");
    // Found inside a word when no word starts with it.
    v->IndexFilter()->clear();
    QTest::keyClicks(v->IndexFilter(), "ranking");
    EXPECT_EQ(v->IndexList()->currentItem()->text(), "ranking");
    v->IndexFilter()->clear();
    QTest::keyClicks(v->IndexFilter(), "own time");
    EXPECT_EQ(v->IndexList()->currentItem()->text(), "Use my own time");
}

TEST_F(HelpViewer, MissingDamagedFilesAndUnknownContextsAreSaidInTheWindow) {
    testsupport::TempDir dir;
    const std::string built = testsupport::ReadRaw(kBuiltHelp);
    std::mt19937 random(11);
    std::string noise(40000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    testsupport::WriteRaw(dir / "cut/Lexorin.chm", built.substr(0, built.size() / 3));
    testsupport::WriteRaw(dir / "random/Lexorin.chm", noise);

    struct Case {
        std::string file;
        int context;
        const char* heading;
        const char* says;
    };
    const Case cases[] = {
        {dir / "none/Lexorin.chm", 1001, "The help file is missing", "Lexorin.chm"},
        {dir / "cut/Lexorin.chm", 1003, "The help file cannot be read", "damaged"},
        {dir / "random/Lexorin.chm", 0, "The help file cannot be read", "damaged"},
        {kBuiltHelp, 1002, "No help for this part", "1002"},
        {kBuiltHelp, -5, "No help for this part", "-5"},
    };
    for (const Case& c : cases) {
        CHelpViewer* v = Ask(c.context, c.file);
        ASSERT_NE(v, nullptr) << c.file;
        EXPECT_TRUE(v->isVisible());
        EXPECT_TRUE(v->ShowsMessage()) << c.file;
        EXPECT_EQ(v->CurrentTopic(), "");
        EXPECT_EQ(v->CurrentTitle(), c.heading) << c.file;
        EXPECT_TRUE(Text(v).startsWith(c.heading)) << Text(v).toStdString();
        EXPECT_TRUE(Text(v).contains(c.says)) << Text(v).toStdString();
        EXPECT_EQ(v->ContentsTree()->topLevelItemCount() > 0, c.file == kBuiltHelp) << c.file;
    }

    // From the message about an unknown context, the way to the first page.
    CHelpViewer* v = Ask(1007);
    QTextCursor link = v->Browser()->document()->find("Go to the first page");
    ASSERT_FALSE(link.isNull());
    const QString href = link.charFormat().anchorHref();
    emit v->Browser()->anchorClicked(QUrl(href));
    EXPECT_EQ(v->CurrentTopic(), "/start.htm");
}

TEST_F(HelpViewer, AFileReplacedOnDiskIsReadAgain) {
    testsupport::TempDir dir;
    const std::string path = dir / "Lexorin.chm";
    const std::string built = testsupport::ReadRaw(kBuiltHelp);
    testsupport::WriteRaw(path, built);
    CHelpViewer* v = Ask(1001, path);
    EXPECT_EQ(v->CurrentTopic(), "/search.htm");

    testsupport::WriteRaw(path, built.substr(0, 3000));
    Ask(1001, path);
    EXPECT_EQ(v->CurrentTitle(), "The help file cannot be read");
    EXPECT_EQ(v->ContentsTree()->topLevelItemCount(), 0);

    testsupport::WriteRaw(path, built);
    Ask(1001, path);
    EXPECT_EQ(v->CurrentTopic(), "/search.htm");
    EXPECT_TRUE(Text(v).startsWith("Searching"));
}

TEST_F(HelpViewer, TakesInputWhileTheDialogThatAskedIsModal) {
    QWidget owner;
    owner.show();
    QDialog dialog(&owner);
    dialog.setModal(true);
    QString topicAfterClick;
    QWindow* transientParent = nullptr;
    testsupport::OnNextModal([&](QWidget* modal) {
        // The help key in the dialog asks for its context with the dialog as owner.
        CHelpViewer* v = Ask(1011, kBuiltHelp, modal);
        v->OpenTopic("/list.htm");
        transientParent = v->windowHandle()->transientParent();
        // A click through the window system, which the modal dialog would
        // swallow were the help window not the dialog's own.
        const QPoint back = v->BackButton()->mapTo(v, v->BackButton()->rect().center());
        QTest::mouseClick(v->windowHandle(), Qt::LeftButton, {}, back);
        topicAfterClick = v->CurrentTopic();
        dialog.done(0);
    });
    dialog.exec();
    EXPECT_EQ(transientParent, dialog.windowHandle());
    EXPECT_EQ(topicAfterClick, "/users.htm");
}

// The help window is the system's, and speaks the system's language, as do
// Qt's own texts (the menus of the edit fields); English needs no translation.
TEST_F(HelpViewer, SpeaksTheLanguageOfTheSystem) {
    struct Case {
        const char* locale;
        const char* back;
        const char* contents;
        const char* missing;
        const char* copy;
    };
    const Case cases[] = {
        {"de_DE", "Zurück", "Inhalt", "Die Hilfedatei fehlt", "&Kopieren"},
        {"fr_FR", "Précédent", "Sommaire", "Le fichier d'aide est absent", "Cop&ier"},
        {"es_ES", "Atrás", "Contenido", "Falta el archivo de ayuda", "&Copiar"},
        {"en_GB", "Back", "Contents", "The help file is missing", "&Copy"},
    };
    for (const Case& c : cases) {
        const bool own = lexorin::InstallPlatformTranslations(QLocale(c.locale));
        EXPECT_EQ(own, std::string(c.locale) != "en_GB") << c.locale;
        CHelpViewer* v = Ask(1001);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->BackButton()->text(), QString::fromUtf8(c.back)) << c.locale;
        EXPECT_EQ(v->Tabs()->tabText(0), QString::fromUtf8(c.contents)) << c.locale;
        Ask(1001, "/nonexistent/Lexorin.chm");
        EXPECT_EQ(v->CurrentTitle(), QString::fromUtf8(c.missing)) << c.locale;
        EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QString::fromUtf8(c.copy)) << c.locale;
        lexorin::CloseHelpViewer();
    }
    lexorin::RemovePlatformTranslations();
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copy");
}
