/*
 * Prints a small word theme to PDF through Qt and reads it back with pdftotext to check which text
 * landed on which page. The test writes the theme's files to disk, loads them through the manager
 * classes and marks the words to print. The layout figures left by the print job then predict the
 * page of each word. The same printer object goes on to a job with one word unmarked and another
 * whose path cannot be written, so the steps depend on their order.
 */
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "dialogs/QtPrintSurface.h"
#include "lib/ContentWriters.h"
#include "platform/CodePage.h"
#include "platform/os/FileSystem.h"
#include "support/TreeBuilder.h"

namespace {

using testsupport::TreeBuilder;

struct Word {
    const char* native;
    const char* learned;  // UTF-8 here, CP1251 in the item file
};

const Word kWords[] = {
    {"apple", "яблоко"},  {"bear", "медведь"},   {"cat", "кошка"},   {"dog", "собака"},  {"egg", "яйцо"},
    {"frog", "лягушка"},  {"goose", "гусь"},     {"house", "дом"},   {"ice", "лёд"},     {"jam", "варенье"},
    {"kite", "змей"},     {"lamp", "лампа"},     {"milk", "молоко"}, {"nut", "орех"},    {"owl", "сова"},
    {"pear", "груша"},    {"queen", "королева"}, {"rose", "роза"},   {"sun", "солнце"},  {"tree", "дерево"},
    {"umbrella", "зонт"}, {"vase", "ваза"},      {"wolf", "волк"},   {"box", "коробка"}, {"yacht", "яхта"},
    {"zebra", "зебра"},
};
constexpr std::uint32_t kCount = sizeof kWords / sizeof kWords[0];
// Counts from 1 like the item ids, so it stands for kWords[4]; compare it with i + 1, not with the
// array index.
constexpr std::uint32_t kNoPicture = 5;  // "egg" has no picture file

std::string Cp1251(const char* utf8) {
    std::string out;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(lexorin::Encode(QString::fromUtf8(utf8), 204, out)) << utf8;
    return out;
}

bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    // A short last block is still appended; the loop ends when fread returns 0.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
    return out;
}

// A word theme of English and Russian (printed in code page 1251) with a
// coloured picture for every word but one, printed to a PDF file through the
// real printer surface.
TEST(PrintPdf, MarkedWordsPrintToPdf) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    testsupport::TestServices services;
    TreeBuilder tree(services);
    tree.Config(1, 2);
    for (std::int32_t id : {1, 2}) {
        datatree::LngDscRecord record;
        record.id = id;
        record.themes = {1};
        record.screenFont = {"DejaVu Sans", static_cast<std::uint8_t>(id == 1 ? 0 : 204), 10};
        record.printFont = {"DejaVu Sans", static_cast<std::uint8_t>(id == 1 ? 0 : 204), 11};
        ASSERT_TRUE(datatree::WriteLngDsc(treepaths::LngDscPath(id), record));
    }
    tree.ThemeDsc(1, 1, kCount, 0, 0x6, "Animals and things")
        .ThemeDsc(1, 2, kCount, 0, 0x6, Cp1251("Животные и вещи"));
    TreeBuilder::Items native, learned;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        native.push_back({i + 1, kWords[i].native});
        learned.push_back({i + 1, Cp1251(kWords[i].learned)});
        // The word is already in both lists by now, so it still has to print, just without a
        // picture.
        if (i + 1 == kNoPicture) continue;
        // The remainders keep each part within one byte, so the shifted parts never overlap, and
        // neighbouring words get different colours. For i = 6 they are 64 + 222 % 192 = 94, 240 -
        // 138 = 102 and 48 + 366 % 208 = 206, which gives 0xCE665E.
        const std::uint32_t color =
            (0x40 + 37 * i % 0xC0) | ((0xF0 - 23 * i % 0xB0) << 8) | ((0x30 + 61 * i % 0xD0) << 16);
        ASSERT_TRUE(datatree::WritePlainFile(treepaths::WordPicturePath(1, i + 1),
                                             datatree::SmallBitmap(68, 50, color)));
    }
    tree.ItemFile(1, 1, 0, native).ItemFile(1, 2, 0, learned);
    ASSERT_TRUE(tree.Ok());

    CAppDscMng model;
    ASSERT_EQ(model.Load(), 1);
    CThemeDscMng& themes = *model.GetThemeDscMng();
    ASSERT_EQ(themes.LoadThemes(), 1);
    themes.SetThemeType(3);
    CEduItemsDscMng& items = *model.GetEduItemsDscMng();
    ASSERT_EQ(items.LoadTheme(0, 0x1), 1);
    ASSERT_EQ(items.GetCaps().Init(&items.GetNative(), false), 1);
    // Flags go by position from 0, while the item ids start at 1.
    for (std::uint32_t i = 0; i < kCount; ++i) items.GetCaps().SetFlags(i, CEduItemsCaps::kPrint);

    const std::string pdf = services / "words.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Makes printer.width() span the whole sheet and not just the area inside the margins. The
    // scale check below divides by A4's full 210 mm; a width of 2480 dots, for example, gives
    // 11809 thousandths of a dot per mm.
    printer.setFullPage(true);
    {
        CQtPrintSurface surface(printer);
        ASSERT_EQ(items.GetPrintMng().Print(surface), 1);
    }
    CEduItemsPrintMng& print = items.GetPrintMng();
    EXPECT_EQ(print.GetColumns(), 4);
    EXPECT_EQ(print.GetXPerMm(), std::int64_t{printer.width()} * 1000 / 210);
    EXPECT_GT(print.GetTextHeight(), 0);
    const std::int32_t perPage = print.GetColumns() * print.GetRows();
    ASSERT_GT(perPage, 0);
    ASSERT_LT(perPage, static_cast<std::int32_t>(kCount));  // the words fill more than one page
    // The copy must be made here, since the file is removed before the second job.
    if (const char* keep = std::getenv("LEXORIN_KEEP_PRINT_PDF")) lexorin::os::CopyFile(pdf, keep);

    // The text of the pages, one form feed after each.
    const std::string text = Output("pdftotext -enc UTF-8 '" + pdf + "' -");
    std::vector<std::string> pages;
    for (std::size_t start = 0, ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    // Rounds up so that a partly filled last page counts: 20 words a page would give (26 + 19) /
    // 20 = 2.
    const std::size_t expectedPages = (kCount + perPage - 1) / perPage;
    ASSERT_EQ(pages.size(), expectedPages) << text;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_NE(pages[p].find("Animals and things"), std::string::npos);
        EXPECT_NE(pages[p].find("Животные и вещи"), std::string::npos);
        EXPECT_NE(pages[p].find(std::to_string(p + 1)), std::string::npos);
    }
    for (std::uint32_t i = 0; i < kCount; ++i) {
        // Words fill the pages in list order. The page count asserted above keeps this index in
        // range.
        const std::size_t page = i / static_cast<std::uint32_t>(perPage);
        EXPECT_NE(pages[page].find(kWords[i].native), std::string::npos) << kWords[i].native;
        EXPECT_NE(pages[page].find(kWords[i].learned), std::string::npos) << kWords[i].learned;
    }

    // Printing again on the same printer writes the file anew.
    lexorin::os::RemoveFile(pdf);
    items.GetCaps().ClearFlags(0, CEduItemsCaps::kPrint);
    {
        CQtPrintSurface surface(printer);
        ASSERT_EQ(items.GetPrintMng().Print(surface), 1);
    }
    const std::string again = Output("pdftotext -enc UTF-8 '" + pdf + "' -");
    // An unreadable or empty PDF would pass this check too, so the next line also requires a word
    // that is still marked.
    EXPECT_EQ(again.find("apple"), std::string::npos);
    EXPECT_NE(again.find("bear"), std::string::npos);

    // A file that cannot be written is a job the device refuses.
    printer.setOutputFileName(QString::fromStdString(services / "no/such/folder/x.pdf"));
    CQtPrintSurface surface(printer);
    EXPECT_EQ(items.GetPrintMng().Print(surface), 0);
}

}  // namespace
