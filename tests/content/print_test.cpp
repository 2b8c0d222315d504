/*
 * Prints loaded themes onto a recording printer and checks where every text and picture lands. A
 * test loads a theme, marks view indexes for printing and calls Print, which lays out a grid from
 * the page size and draws through the surface. The surface keeps the operations of the latest job
 * only, so results must be read before the next Print. Expected positions are in pixels and follow
 * from the fixed text size and page scale of the fake printer.
 */
#include <cstring>

#include "ContentFixture.h"
#include "content/PrintSurface.h"
#include "platform/os/FileSystem.h"

namespace {

using testsupport::TreeBuilder;

// A printer that records what is drawn. Text is 10 pixels a character and 20
// high; the page is 10 pixels a millimetre, A4 unless a test changes it.
class RecordingSurface : public CPrintSurface {
public:
    // For a picture, text holds the file path, and charset and color stay 0. For a text, w and h
    // stay 0. Pages count from 1.
    struct Op {
        enum Kind { Text, Picture } kind;
        int page;
        std::int32_t x, y, w, h;
        std::string text;
        std::uint8_t charset;
        std::uint32_t color;
    };

    // Identifies the printer to the code under test. Changing the sizes below has no effect on a
    // printer already measured unless the key changes too.
    std::string key = "printer A";
    std::int32_t width = 2100, height = 2970;
    // The page size in tenths of a millimetre. Together with the pixel size it sets the scale:
    // 2100 pixels over 210.0 mm is 10 pixels a millimetre.
    std::int32_t tenthsW = 2100, tenthsH = 2970;
    bool beginOk = true, newPageOk = true;
    // BeginDoc resets newPages, ended and aborted, so they describe one job. The count in measured
    // runs on across jobs, which is what shows that a printer is not measured twice.
    int begun = 0, newPages = 0, ended = 0, aborted = 0, measured = 0;
    std::string face;
    std::int32_t size = 0;
    std::vector<Op> ops;

    std::string GetPrinterKey() const override { return key; }
    // Clears the previous job even when it is about to fail, so nothing old can be taken for
    // output of the new job. The first page starts here without a NewPage call, hence newPages is
    // one less than the number of pages.
    bool BeginDoc() override {
        ops.clear();
        page = 1;
        newPages = ended = aborted = 0;
        ++begun;
        return beginOk;
    }
    bool NewPage() override {
        ++newPages;
        ++page;
        return newPageOk;
    }
    bool EndDoc() override {
        ++ended;
        return true;
    }
    void AbortDoc() override { ++aborted; }
    std::int32_t GetPageWidth() const override { return width; }
    std::int32_t GetPageHeight() const override { return height; }
    // The interface makes this method const, so counting the call needs the cast. It is well
    // defined because the fixture's printer is not a const object.
    void GetPageSizeLoMetric(std::int32_t& w, std::int32_t& h) const override {
        ++const_cast<RecordingSurface*>(this)->measured;
        w = tenthsW;
        h = tenthsH;
    }
    void SetFont(const char* f, std::uint8_t, std::int32_t s) override {
        face = f ? f : "";
        size = s;
    }
    std::int32_t GetTextHeight() override { return 20; }
    // The width ignores font and character set and counts bytes, so a test can work out positions
    // from string lengths alone.
    std::int32_t GetTextWidth(const char* text, std::uint8_t) override {
        return 10 * static_cast<std::int32_t>(std::strlen(text));
    }
    void DrawText(std::int32_t x, std::int32_t y, const char* text, std::uint8_t charset,
                  std::uint32_t color) override {
        ops.push_back({Op::Text, page, x, y, 0, 0, text, charset, color});
    }
    bool DrawPicture(const char* path, std::int32_t x, std::int32_t y, std::int32_t w,
                     std::int32_t h) override {
        // A missing file is refused and not recorded, so a picture in ops means that its file
        // existed.
        if (!lexorin::os::FileExists(path)) return false;
        ops.push_back({Op::Picture, page, x, y, w, h, path, 0, 0});
        return true;
    }

    // Returns the first exact match in drawing order, or null; page 0 means any page. Texts that
    // must be told apart therefore have to differ. The pointer is valid only until ops changes, at
    // the latest with the next job.
    const Op* FindText(const std::string& text, int onPage = 0) const {
        for (const Op& op : ops)
            if (op.kind == Op::Text && op.text == text && (onPage == 0 || op.page == onPage)) return &op;
        return nullptr;
    }
    std::vector<Op> Of(Op::Kind kind, int onPage = 0) const {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.kind == kind && (onPage == 0 || op.page == onPage)) out.push_back(op);
        return out;
    }

private:
    int page = 0;
};

// Native 1 prints in character set 0, learned 2 in 204. Theme 1 has 30
// words, with a picture for every word but word 4; theme 1000 sentences.
class PrintTest : public ContentTest {
protected:
    RecordingSurface printer;

    void SetUp() override {
        tree.Config(1, 2);
        // The descriptors are written here directly so that the two languages get different print
        // faces and character sets. A mix-up between native and learned then shows in the recorded
        // operations.
        for (std::int32_t id : {1, 2}) {
            datatree::LngDscRecord record;
            record.id = id;
            record.themes = {1, 1000};
            record.printFont = {id == 1 ? "Print Face" : "Other Face",
                                static_cast<std::uint8_t>(id == 1 ? 0 : 204), 11};
            ASSERT_TRUE(datatree::WriteLngDsc(treepaths::LngDscPath(id), record));
        }
        tree.Theme(1, {1, 2}, 30, 0, 0x6, "Words");
        for (std::uint32_t id = 1; id <= 30; ++id)
            if (id != 4) tree.WordPicture(1, id);
        tree.Theme(1000, {1, 2}, 0, 3, 0x6, "Sentences");
        ASSERT_TRUE(tree.Ok());
        LoadPair();
        // With this type both themes are in the list, so index 0 is the word theme and index 1 the
        // sentence theme in the tests below.
        Themes().SetThemeType(3);
    }

    CEduItemsPrintMng& Print() { return Items().GetPrintMng(); }

    // Loads a theme (index among all) and marks the view indexes for printing.
    void LoadAndMark(std::uint32_t theme, std::uint32_t flags, const std::vector<std::uint32_t>& marked) {
        // The order matters: the marks belong to the items just loaded, so the load comes first,
        // then Init on those items, then the flags.
        ASSERT_EQ(Items().LoadTheme(theme, flags), 1);
        ASSERT_EQ(Items().GetCaps().Init(&Items().GetNative(), false), 1);
        for (std::uint32_t i : marked) Items().GetCaps().SetFlags(i, CEduItemsCaps::kPrint);
    }
    void LoadAndMarkAll(std::uint32_t theme, std::uint32_t flags) {
        // This first load only tells how many items the view has; LoadAndMark loads the theme
        // again before marking.
        ASSERT_EQ(Items().LoadTheme(theme, flags), 1);
        std::vector<std::uint32_t> all(Items().GetNative().GetItems().GetViewCount());
        for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
        LoadAndMark(theme, flags, all);
    }
    // Replaces the sentence files of theme 1000, numbering ids from 1 and pairing them with the
    // learned texts l1, l2 and so on. It changes only the files, so the theme has to be loaded
    // afterwards.
    void Sentences(const std::vector<std::string>& native) {
        TreeBuilder::Items n, l;
        for (std::uint32_t i = 0; i < native.size(); ++i) {
            n.push_back({i + 1, native[i]});
            l.push_back({i + 1, "l" + std::to_string(i + 1)});
        }
        tree.ItemFile(1000, 1, 1, n).ItemFile(1000, 2, 1, l);
        ASSERT_TRUE(tree.Ok());
    }
};

TEST_F(PrintTest, GridOfThePage) {
    struct Case {
        const char* what;
        std::int32_t w, h;
        bool words;
        std::int32_t columns, columnWidth, rows, top, rowHeight, learnedOffset;
    };
    // On A4, 185 of the 210 mm are shared by the columns: 1850 / 4 gives 462 and 1850 / 2 gives
    // 925. The top is half of what the rows leave over: 6 rows of 430 are 2580, and (2970 - 2580)
    // / 2 is 195. A page of 2 cm has no width left, so the column falls back to 1 pixel. Without a
    // page only the two text heights remain, a row of 40, and (0 - 40) / 2 puts the top at -20.
    const Case cases[] = {
        // 4 columns of 46.25 mm and 2 of 92.5 mm on A4, the rows centred.
        {"A4 words", 2100, 2970, true, 4, 462, 6, 195, 430, 310},
        {"A4 sentences", 2100, 2970, false, 2, 925, 16, 205, 160, 40},
        // Narrower than one sentence column: one column of what there is.
        {"A6 sentences", 1050, 1480, false, 1, 800, 7, 180, 160, 40},
        {"2 cm square", 200, 200, false, 1, 1, 1, 20, 160, 40},
        {"no page at all", 0, 0, true, 1, 1, 1, -20, 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printer.width = printer.tenthsW = c.w;
        printer.height = printer.tenthsH = c.h;
        printer.key = c.what;  // a new printer, measured anew
        LoadAndMark(c.words ? 0 : 1, c.words ? kSessionWords : kSessionSentences, {0, 1, 2});
        ASSERT_EQ(Print().Print(printer), 1);
        EXPECT_EQ(Print().GetColumns(), c.columns);
        EXPECT_EQ(Print().GetColumnWidth(), c.columnWidth);
        EXPECT_EQ(Print().GetRows(), c.rows);
        EXPECT_EQ(Print().GetTop(), c.top);
        EXPECT_EQ(Print().GetRowHeight(), c.rowHeight);
        EXPECT_EQ(Print().GetLearnedOffset(), c.learnedOffset);
        if (c.w > 0) {
            EXPECT_EQ(Print().GetLeft(), 150);
            EXPECT_EQ(Print().GetNativeOffset(), c.words ? 270 : 0);
        }
        // Three items always end, one cell to a page at worst; every page
        // has its header (three texts) and its number.
        const int cells = c.columns * c.rows;
        // The page count is 3 divided by the cells, rounded up, less the page that BeginDoc
        // opened. With a single cell that is (3 + 0) / 1 - 1 = 2 new pages.
        EXPECT_EQ(printer.newPages, cells >= 3 ? 0 : (3 + cells - 1) / cells - 1);
        EXPECT_EQ(printer.ended, 1);
        // A word draws two texts, a sentence three because of its number, and every page adds
        // four. The 2 cm square has three pages of sentences: 3 * 3 + 4 * 3 = 21 texts.
        EXPECT_EQ(printer.Of(RecordingSurface::Op::Text).size(),
                  3u * (c.words ? 2 : 3) + 4u * static_cast<unsigned>(printer.newPages + 1));
    }
    // The surface remembers only the last font set, here the native language's print font.
    EXPECT_EQ(printer.face, "Print Face");
    EXPECT_EQ(printer.size, 11);
}

// Where the items of a sentence theme go on a page of three 85 mm columns,
// and how many columns they cover.
TEST_F(PrintTest, ItemsSpanColumnsAndWrapToTheNextRow) {
    // 280 mm less the same 25 mm leaves 255 mm, which makes three columns of 850 pixels.
    printer.width = printer.tenthsW = 2800;
    const std::string wide(120, 'w');  // 1230 pixels with its number: two columns
    // A different letter keeps FindText from returning the first wide text for both items.
    const std::string wide2(120, 'v');
    const std::string huge(400, 'h');  // wider than the row
    const std::string exact(82, 'e');  // exactly one column with its number: covers two
    struct Case {
        std::vector<std::string> texts;
        std::vector<std::pair<int, int>> cells;  // (row, column) of each item
    };
    // An item moves to the next row when its columns do not fit in the rest of the current one. In
    // the second case wide covers columns 0 and 1, wide2 needs two but finds one, so it opens row
    // 1 and leaves column 2 there for c. The huge text would need five columns; it is held to the
    // whole row, and c starts row 2. The exact text measures 820 + 30 = 850 and takes two columns,
    // so b goes to column 2.
    const Case cases[] = {
        {{"a", wide, "c"}, {{0, 0}, {0, 1}, {1, 0}}},
        {{wide, wide2, "c"}, {{0, 0}, {1, 0}, {1, 2}}},
        {{"a", huge, "c"}, {{0, 0}, {1, 0}, {2, 0}}},
        {{exact, "b", "c", "d"}, {{0, 0}, {0, 2}, {1, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0].substr(0, 5) + "/" + c.texts[1].substr(0, 5));
        Sentences(c.texts);
        LoadAndMarkAll(1, kSessionSentences);
        ASSERT_EQ(Print().Print(printer), 1);
        ASSERT_EQ(Print().GetColumns(), 3);
        ASSERT_EQ(Print().GetColumnWidth(), 850);
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            // The number is three characters long, 30 pixels, which is why both texts start at x +
            // 30. This holds for the one-digit numbers used here.
            const std::string numberText = std::to_string(i + 1) + ". ";
            const auto* number = printer.FindText(numberText);
            const auto* native = printer.FindText(c.texts[i]);
            const auto* learned = printer.FindText("l" + std::to_string(i + 1));
            ASSERT_TRUE(number && native && learned) << i;
            const std::int32_t x = 150 + c.cells[i].second * 850;
            const std::int32_t y = Print().GetTop() + c.cells[i].first * Print().GetRowHeight();
            EXPECT_EQ(number->x, x) << i;
            EXPECT_EQ(number->y, y) << i;
            EXPECT_EQ(number->color, 0u);
            EXPECT_EQ(native->x, x + 30) << i;
            EXPECT_EQ(native->y, y);
            EXPECT_EQ(native->color, 0x404040u);
            EXPECT_EQ(native->charset, 0);
            EXPECT_EQ(learned->x, x + 30);
            EXPECT_EQ(learned->y, y + 40);
            EXPECT_EQ(learned->charset, 204);
        }
    }
}

TEST_F(PrintTest, OnlyMarkedWordsPrintInViewOrderWithTheirPictures) {
    std::vector<std::uint32_t> marked;
    // Ten view indexes, 1 to 19. The gaps between them must not leave empty cells on the page.
    for (std::uint32_t i = 1; i < 20; i += 2) marked.push_back(i);  // includes word 4 without a picture
    LoadAndMark(0, kSessionWords, marked);
    ASSERT_EQ(Print().Print(printer), 1);
    EXPECT_EQ(printer.newPages, 0);
    const CEduItemListRO& view = Items().GetNative().GetItems();
    std::size_t pictures = 0;
    for (std::size_t j = 0; j < marked.size(); ++j) {
        SCOPED_TRACE(j);
        // The id is read through the view, so the check does not depend on which word stands at
        // which index.
        const std::uint32_t id = view.GetViewItem(marked[j])->m_id;
        const auto* native = printer.FindText(TreeBuilder::ItemText(0, id, 1));
        const auto* learned = printer.FindText(TreeBuilder::ItemText(0, id, 2));
        ASSERT_TRUE(native && learned);
        // The cell follows from the place among the marked items, not from the view index. The
        // sixth marked word, j = 5, sits in column 1 of row 1, at x = 612 and y = 625.
        const std::int32_t x = 150 + static_cast<std::int32_t>(j % 4) * 462;
        const std::int32_t y = 195 + static_cast<std::int32_t>(j / 4) * 430;
        EXPECT_EQ(native->x, x);
        EXPECT_EQ(native->y, y + 270);
        EXPECT_EQ(learned->y, y + 310);
        const auto shown = printer.Of(RecordingSurface::Op::Picture);
        auto it = std::find_if(shown.begin(), shown.end(),
                               [&](const auto& op) { return op.text == treepaths::WordPicturePath(1, id); });
        // A word without a picture still keeps its cell and both its texts; just the picture is
        // left out.
        if (id == 4) {
            EXPECT_EQ(it, shown.end());
            continue;
        }
        ASSERT_NE(it, shown.end());
        ++pictures;
        EXPECT_EQ(it->x, x);
        EXPECT_EQ(it->y, y);
        EXPECT_EQ(it->w, 340);
        EXPECT_EQ(it->h, 250);
    }
    // One fewer than the marked words also proves that word 4 was among them and that its branch
    // was taken.
    EXPECT_EQ(pictures, marked.size() - 1);
    // Two texts per word, the header's three parts and the page number; no numbers.
    EXPECT_EQ(printer.Of(RecordingSurface::Op::Text).size(), 2 * marked.size() + 4);
    EXPECT_EQ(printer.FindText("1. "), nullptr);
}

TEST_F(PrintTest, PagesCarryTheHeaderAndTheirNumber) {
    // Thirty words on a grid of 4 by 6 cells fill page 1 with 24 and leave 6 for page 2.
    LoadAndMarkAll(0, kSessionWords);
    ASSERT_EQ(Print().Print(printer), 1);
    EXPECT_EQ(printer.newPages, 1);
    EXPECT_EQ(printer.ended, 1);
    EXPECT_EQ(printer.Of(RecordingSurface::Op::Picture, 1).size(), 23u);  // 24 cells, word 4 without
    EXPECT_EQ(printer.Of(RecordingSurface::Op::Picture, 2).size(), 6u);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        // "Words 1 - Words 2" centred above the rows: 170 pixels wide.
        const auto* native = printer.FindText("Words 1", page);
        const auto* separator = printer.FindText(" - ", page);
        const auto* learned = printer.FindText("Words 2", page);
        ASSERT_TRUE(native && separator && learned);
        // (2100 - 170) / 2 is 965; the separator follows after seven characters, 70 pixels, and
        // the learned name after another 30. Vertically the text is centred in the space above the
        // rows: (195 - 20) / 2 rounds down to 87.
        EXPECT_EQ(native->x, 965);
        EXPECT_EQ(native->y, 87);
        EXPECT_EQ(separator->x, 1035);
        EXPECT_EQ(learned->x, 1065);
        EXPECT_EQ(learned->charset, 204);
        const auto* number = printer.FindText(std::to_string(page), page);
        ASSERT_NE(number, nullptr);
        // The one-digit number is centred by itself, (2100 - 10) / 2 = 1045. The rows end at 2970
        // - 195 = 2775, and the number stands 20 pixels below that.
        EXPECT_EQ(number->x, 1045);
        EXPECT_EQ(number->y, 2970 - 195 + 20);
    }

    // No marked item: one page with the header and its number.
    LoadAndMark(0, kSessionWords, {});
    ASSERT_EQ(Print().Print(printer), 1);
    EXPECT_EQ(printer.newPages, 0);
    EXPECT_EQ(printer.Of(RecordingSurface::Op::Text).size(), 4u);
    EXPECT_NE(printer.FindText("Words 1"), nullptr);
    EXPECT_NE(printer.FindText("1"), nullptr);
}

// The header goes with the loaded theme: a theme printed after a mixed
// session has one, the mixed theme itself has none.
TEST_F(PrintTest, HeaderFollowsTheLoadedTheme) {
    // The session flags say mixed while the load flags do not. The header must go by the load, so
    // it is printed here.
    Themes().SetSessionFlags(kSessionWords | kSessionTest | kSessionChoose | kSessionMixed);
    LoadAndMark(0, kSessionWords, {0, 1});
    ASSERT_EQ(Print().Print(printer), 1);
    EXPECT_NE(printer.FindText("Words 1"), nullptr);

    Themes().SetThemeType(0);
    // The tick and the request have to be set before the load, because the load draws the mixed
    // items from them.
    Themes().GetAt(0)->SetTicked(true);
    Themes().GetUserThemeMng().SetRequested(5);
    LoadAndMarkAll(0, kSessionWords | kSessionMixed);
    ASSERT_EQ(Items().GetNative().GetItems().GetViewCount(), 5u);
    ASSERT_EQ(Print().Print(printer), 1);
    EXPECT_EQ(printer.FindText("Words 1"), nullptr);
    EXPECT_EQ(printer.FindText(" - "), nullptr);
    EXPECT_NE(printer.FindText("1"), nullptr);
    // Five words with two texts each and the page number: 5 * 2 + 1 = 11, with nothing left over
    // for a header.
    EXPECT_EQ(printer.Of(RecordingSurface::Op::Text).size(), 11u);
}

TEST_F(PrintTest, APrinterIsMeasuredOnce) {
    LoadAndMark(0, kSessionWords, {0});
    ASSERT_EQ(Print().Print(printer), 1);
    // Measurements are kept in thousandths: 10 pixels a millimetre reads as 10000 and a text
    // height of 20 pixels as 20000.
    EXPECT_EQ(Print().GetXPerMm(), 10000);
    EXPECT_EQ(Print().GetTextHeight(), 20000);
    // The same printer keeps its measurements; the grid follows the kind.
    printer.tenthsW = 1050;
    // The changed page size would double the scale if it were read, but the key is the same, so
    // the old values stay. The columns still go from four to two, because the grid is worked out
    // for the kind of item being printed.
    LoadAndMark(1, kSessionSentences, {0});
    ASSERT_EQ(Print().Print(printer), 1);
    EXPECT_EQ(printer.measured, 1);
    EXPECT_EQ(Print().GetXPerMm(), 10000);
    EXPECT_EQ(Print().GetColumns(), 2);
    // Another printer is measured again.
    printer.key = "printer B";
    // Now the width of 105.0 mm is read: 2100 pixels over 105 mm is 20 a millimetre, kept as
    // 20000.
    ASSERT_EQ(Print().Print(printer), 1);
    EXPECT_EQ(printer.measured, 2);
    EXPECT_EQ(Print().GetXPerMm(), 20000);
}

TEST_F(PrintTest, ADeviceThatFailsEndsTheJob) {
    // All thirty words are needed, since fewer than 25 would fit on one page and NewPage would not
    // be called.
    LoadAndMarkAll(0, kSessionWords);
    printer.beginOk = false;
    EXPECT_EQ(Print().Print(printer), 0);
    EXPECT_TRUE(printer.ops.empty());
    printer.beginOk = true;
    printer.newPageOk = false;
    EXPECT_EQ(Print().Print(printer), 0);
    // A failed page stops the job at once: no second try, and the document is aborted instead of
    // ended. The counters belong to this job alone, as BeginDoc reset them.
    EXPECT_EQ(printer.newPages, 1);
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_EQ(printer.ended, 0);
}

}  // namespace
