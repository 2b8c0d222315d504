/*
 * Tests the item lists: the read-only list with its text block and its view, the editable list and
 * the stack. Body lays out a file in memory and ReadBody loads it; Match then compares two lists
 * by id and fills the view of both, which the searches and the editor work from. An edited list
 * gets its ids from AssignIds and goes back into a read-only list. A list read from a damaged body
 * must end up empty.
 */
#include <cstring>

#include "ContentFixture.h"
#include "content/EduItemList.h"

namespace {

using Items = testsupport::TreeBuilder::Items;

// Builds an item file body (pool size on) in memory and reads it.
std::vector<unsigned char> Body(std::uint32_t pool, const Items& items) {
    std::vector<unsigned char> b;
    auto put = [&b](std::uint32_t v) {
        // Least significant byte first, whatever the machine's own order, which keeps the byte
        // offsets used by the damage cases fixed.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put(pool);
    put(static_cast<std::uint32_t>(items.size()));
    for (const auto& item : items) {
        put(item.id);
        put(static_cast<std::uint32_t>(item.text.size() + 1));
        b.insert(b.end(), item.text.begin(), item.text.end());
        b.push_back(0);
    }
    return b;
}

int ReadBody(CEduItemListRO& list, const std::vector<unsigned char>& body) {
    CFile file;
    file.OpenBuffer(body.data(), static_cast<std::uint32_t>(body.size()), false);
    return list.Read(file);
}

Items ListOf(std::initializer_list<std::uint32_t> ids) {
    Items items;
    for (std::uint32_t id : ids) items.push_back({id, "t" + std::to_string(id)});
    return items;
}

std::vector<std::uint32_t> ViewIds(const CEduItemListRO& list) {
    std::vector<std::uint32_t> ids;
    // Goes through the view, which can hold fewer items than the list and in another order than
    // the file.
    for (std::uint32_t i = 0; i < list.GetViewCount(); ++i) ids.push_back(list.GetViewItem(i)->m_id);
    return ids;
}

TEST(EduItemListRO, BlockFollowsThePoolSize) {
    CEduItemListRO list;
    // 16 bytes of text in a pool of 16 get 24 bytes; 13 in 13 get 16.
    ASSERT_EQ(ReadBody(list, Body(16, {{1, "abcdefg"}, {2, "1234567"}})), 1);
    // The block is the next multiple of 8 above the pool size, so an exact multiple still gets 8
    // more.
    EXPECT_EQ(list.GetBlockCapacity(), 24);
    CEduItemListRO fresh;
    ASSERT_EQ(ReadBody(fresh, Body(13, {{1, "abcdef"}, {2, "123456"}})), 1);
    EXPECT_EQ(fresh.GetBlockCapacity(), 16);
    ASSERT_EQ(ReadBody(list, Body(0, {})), 1);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetViewCount(), 0u);

    // A block within 1024 bytes above the need is kept, a larger one replaced.
    ASSERT_EQ(ReadBody(list, Body(1500, {{1, std::string(1499, 'x')}})), 1);
    EXPECT_EQ(list.GetBlockCapacity(), 1504);
    // 600 needs 608 bytes, 896 below the 1504 at hand, so the block stays; 400 needs 408, which is
    // 1096 below, so it is replaced.
    ASSERT_EQ(ReadBody(list, Body(600, {{1, std::string(599, 'y')}})), 1);
    EXPECT_EQ(list.GetBlockCapacity(), 1504);
    ASSERT_EQ(ReadBody(list, Body(400, {{1, std::string(399, 'z')}})), 1);
    EXPECT_EQ(list.GetBlockCapacity(), 408);
    EXPECT_EQ(std::strlen(list.GetEntry(0)->m_pText), 399u);
}

// Damaged bodies are rejected whole, whatever came before.
TEST(EduItemListRO, DamagedBodiesAreRejected) {
    struct Case {
        const char* name;
        std::vector<unsigned char> body;
    };
    // Offsets in this body: pool 0, count 4, first id 8, first length 12, first text 16 to 19.
    // Bytes 7 and 15 are the top bytes of count and length, so 0x7F there makes a count of
    // 0x7F000002 and a length of 0x7F000004.
    auto good = Body(8, {{1, "abc"}, {2, "def"}});
    auto cut = good;
    cut.pop_back();
    auto zeroLength = good;
    zeroLength[12] = 0;  // length of the first text
    auto unterminated = good;
    unterminated[19] = 'x';  // the zero of "abc"
    auto hugeCount = good;
    hugeCount[7] = 0x7F;
    auto hugeLength = good;
    hugeLength[15] = 0x7F;
    std::vector<Case> cases = {
        {"cut", cut},
        {"zero length", zeroLength},
        {"unterminated", unterminated},
        {"count beyond the file", hugeCount},
        {"length beyond the file", hugeLength},
        {"texts beyond the pool", Body(4, {{1, "abcdefgh"}, {2, "ijklmnop"}})},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        CEduItemListRO list;
        // A large block from an earlier file must not let more text in.
        ASSERT_EQ(ReadBody(list, Body(1000, {{9, std::string(999, 'q')}})), 1) << c.name;
        EXPECT_EQ(ReadBody(list, c.body), 0) << c.name;
        EXPECT_EQ(list.GetCount(), 0u) << c.name;
        EXPECT_EQ(list.GetBlockCapacity(), 0) << c.name;
    }
    // A pool far beyond the file is served from what the file holds.
    CEduItemListRO list;
    ASSERT_EQ(ReadBody(list, Body(0xFFFFFFF0u, {{1, "abc"}})), 1);
    // Had the pool size been taken at its word, this would ask for almost 4 GiB; the body is only
    // 20 bytes long.
    EXPECT_LT(list.GetBlockCapacity(), 64);
}

TEST(EduItemListRO, MatchTakesTheOrderOfTheLongerList) {
    struct Case {
        Items a, b;
        int result;
        std::vector<std::uint32_t> view;
    };
    std::vector<Case> cases = {
        {ListOf({3, 1, 2}), ListOf({2, 3}), 1, {3, 2}},
        {ListOf({1, 2}), ListOf({2, 1}), 1, {1, 2}},
        {ListOf({5, 7}), ListOf({7, 5, 9}), 1, {7, 5}},
        {ListOf({1, 2}), ListOf({3, 4}), 0, {}},
        {ListOf({4, 4, 5}), ListOf({4}), 1, {4}},  // stops once the inner list is used up
        {ListOf({1, 1, 2, 3}), ListOf({1, 3, 9}), 1, {1, 1, 3}},
    };
    for (const Case& c : cases) {
        CEduItemListRO a, b;
        ASSERT_EQ(ReadBody(a, Body(64, c.a)), 1);
        ASSERT_EQ(ReadBody(b, Body(64, c.b)), 1);
        // One call sets both views to the same ids in the same order, so an index names the same
        // id in either list. Lists of equal length follow the one Match is called on. An id
        // repeated in the longer list can be repeated in the view, as in 1, 1, 3.
        EXPECT_EQ(a.Match(b), c.result);
        EXPECT_EQ(ViewIds(a), c.view);
        EXPECT_EQ(ViewIds(b), c.view);
    }
}

TEST(EduItemListRO, FindText) {
    CEduItemListRO a, b;
    Items items = {{1, "xABy"},
                   {2, "xaby"},
                   {3, "ab1"},
                   {4, "AB \xE9"},
                   {5,
                    "\xE9"
                    "ab"}};
    ASSERT_EQ(ReadBody(a, Body(64, items)), 1);
    ASSERT_EQ(ReadBody(b, Body(64, items)), 1);
    ASSERT_EQ(a.Match(b), 1);
    EXPECT_EQ(a.FindText(0, "ab", false), 0);
    EXPECT_EQ(a.FindText(1, "ab", false), 1);
    // The whole-word search passes over xABy and xaby and takes ab1, as a digit after the match
    // does not belong to the word.
    EXPECT_EQ(a.FindText(0, "ab", true), 2);
    EXPECT_EQ(a.FindText(3, "ab", true), 3);
    EXPECT_EQ(a.FindText(4, "ab", true), -1);  // bytes from 0x80 up are letters
    EXPECT_EQ(a.FindText(0, "", false), -1);
    EXPECT_EQ(a.FindText(0, nullptr, false), -1);
    EXPECT_EQ(a.FindText(5, "ab", false), -1);
    EXPECT_EQ(a.FindText(0xFFFFFFFFu, "ab", false), -1);
}

TEST(EduItemListRO, WriteReadsBack) {
    CEduItemListRO list, back;
    ASSERT_EQ(ReadBody(list, Body(40, {{7, "seven"}, {3, "three"}, {12, ""}})), 1);
    CFile out;
    std::vector<unsigned char> bytes;
    {
        testsupport::TempDir dir;
        const std::string path = dir / "list.dat";
        ASSERT_TRUE(out.Open(path.c_str(), CFile::ModeWrite, false));
        ASSERT_EQ(list.Write(out), 1);
        ASSERT_EQ(out.Close(), 1);
        // The same CFile goes from writing to reading; Close comes first, since the new bytes do
        // not stand under the file's name before.
        ASSERT_TRUE(out.Open(path.c_str(), CFile::ModeRead, false));
        ASSERT_EQ(back.Read(out), 1);
        out.Close();
    }
    ASSERT_EQ(back.GetCount(), 3u);
    EXPECT_EQ(back.GetEntry(1)->m_id, 3u);
    EXPECT_STREQ(back.GetEntry(1)->m_pText, "three");
    EXPECT_STREQ(back.GetEntry(2)->m_pText, "");
    EXPECT_EQ(back.GetBlockCapacity(), list.GetBlockCapacity());
}

TEST(EduItemListRW, EditingAndIds) {
    CEduItemListRO ro;
    ASSERT_EQ(ReadBody(ro, Body(64, ListOf({1, 2, 4, 6}))), 1);
    CEduItemListRO other;
    ASSERT_EQ(ReadBody(other, Body(64, ListOf({1, 2, 4, 6}))), 1);
    ASSERT_EQ(ro.Match(other), 1);

    CEduItemListRW rw;
    ASSERT_EQ(rw.AssignFrom(ro), 1);
    ASSERT_EQ(rw.GetCount(), 4u);
    EXPECT_EQ(rw.GetAt(2)->m_id, 2);  // the view index while editing
    // The deletion is recorded by view index, 3, and not by file id.
    rw.RemoveAt(3);                   // file id 6
    ASSERT_EQ(rw.Add("new a"), 3);
    ASSERT_EQ(rw.Add("new b"), 4);
    rw.RemoveAt(4);  // added in the editor: nothing recorded
    ASSERT_EQ(rw.Add("new c"), 4);
    rw.RemoveAt(99);
    ASSERT_EQ(rw.GetDeletedCount(), 1u);
    EXPECT_EQ(rw.GetDeletedIds()[0], 3u);

    // Kept items 1, 2, 4 and two new ones: the new ones get 3 and 5.
    rw.AssignIds(ro);
    std::vector<std::int32_t> ids;
    for (std::uint32_t i = 0; i < rw.GetCount(); ++i) ids.push_back(rw.GetAt(i)->m_id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 4, 3, 5}));

    // Back into a read-only list: its view is every item in order.
    ASSERT_EQ(ro.AssignFromList(rw), 1);
    EXPECT_EQ(ro.GetCount(), 5u);
    EXPECT_EQ(ViewIds(ro), (std::vector<std::uint32_t>{1, 2, 4, 3, 5}));
    EXPECT_STREQ(ro.GetViewItem(4)->m_pText, "new c");
    rw.RemoveAt(0);
    rw.RemoveAt(0);
    ASSERT_EQ(ro.AssignFromList(rw), 1);
    EXPECT_EQ(ro.GetCount(), 3u);
    EXPECT_EQ(ro.GetViewCount(), 3u);
    rw.Clear();
    ASSERT_EQ(ro.AssignFromList(rw), 1);
    EXPECT_EQ(ro.GetCount(), 0u);

    // 99 items are the limit; a further Add answers -1 and leaves the count alone.
    for (int i = 0; i < 99; ++i) ASSERT_GE(rw.Add("x"), 0);
    EXPECT_EQ(rw.Add("one too many"), -1);
    EXPECT_EQ(rw.GetCount(), 99u);
}

TEST(EduItemStack, CollectsCopiesAndGrows) {
    CEduItemStack stack;
    CEduItemListRO::CEntry entry{5, "five"};
    EXPECT_EQ(stack.Push(&entry), 0);  // not initialised
    ASSERT_EQ(stack.Init(3), 1);
    EXPECT_EQ(stack.GetBlockCapacity(), 40);
    std::string longText(100, 'L');
    CEduItemListRO::CEntry big{6, longText.c_str()};
    ASSERT_EQ(stack.Push(&entry), 1);
    ASSERT_EQ(stack.Push(&big), 1);
    ASSERT_EQ(stack.Push(&entry), 1);
    EXPECT_EQ(stack.Push(&entry), 0);  // full
    EXPECT_EQ(stack.Push(nullptr), 0);
    // These 111 bytes have outgrown the initial 40. Entries are found by offset into the block
    // rather than by pointer, so they stay valid if growing moves it.
    EXPECT_EQ(stack.GetUsedBytes(), 5 + 101 + 5);
    EXPECT_STREQ(stack.GetBlock() + stack.GetAt(0)->m_offset, "five");
    EXPECT_EQ(std::string(stack.GetBlock() + stack.GetAt(1)->m_offset), longText);
    EXPECT_EQ(stack.GetAt(3), nullptr);

    CEduItemListRO list;
    ASSERT_EQ(list.AssignFromStack(stack), 1);
    // Items keep the order of the pushes, and the entry pushed twice appears twice.
    EXPECT_EQ(ViewIds(list), (std::vector<std::uint32_t>{5, 6, 5}));
    EXPECT_EQ(std::string(list.GetViewItem(1)->m_pText), longText);
}

}  // namespace
