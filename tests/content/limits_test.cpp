// The bounds of the data files: each kind is read up to the largest size its
// format can sensibly hold, a larger file is refused unread as a damaged one,
// and a file there is no memory for is refused the same way.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "ContentFixture.h"
#include "base/AppCfg.h"
#include "base/AppTextList.h"
#include "lib/UserWriter.h"
#include "platform/os/FileSystem.h"

// Allocations larger than this fail while it is not 0, as they would with no
// memory left. Everything in this test program allocates through here.
namespace {
std::atomic<std::size_t> g_failAbove{0};
}  // namespace

void* operator new(std::size_t n) {
    const std::size_t limit = g_failAbove.load(std::memory_order_relaxed);
    if (limit != 0 && n > limit) throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return operator new(n, std::nothrow);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class NoMemoryAbove {
public:
    explicit NoMemoryAbove(std::size_t bytes) { g_failAbove = bytes; }
    ~NoMemoryAbove() { g_failAbove = 0; }
    NoMemoryAbove(const NoMemoryAbove&) = delete;
    NoMemoryAbove& operator=(const NoMemoryAbove&) = delete;
};

class FileLimits : public ContentTest {
protected:
    void SetUp() override {
        services.GetCfg()->SetTextSetId(1);
        tree.Texts({{0, "OK"}});
        tree.Language(1, {1}, {2200}, true).Language(2, {1}, {2200}, true);
        tree.Theme(1, {1, 2}, 3, 2, 0xE).Grammar(1, 1, 2, "Nouns take articles.");
        ASSERT_TRUE(tree.Ok());
        datatree::UserFile user;
        user.textSet = 1;
        user.name = "Anna";
        ASSERT_TRUE(lexorin::os::MakeDirs(services / "Users"));
        ASSERT_TRUE(datatree::WriteUserFile(services / "Users/00.dat", user));
    }
};

// The kinds, each with its file and its reader's verdict on it.
struct Kind {
    const char* what;
    std::function<std::string()> path;
    std::uint32_t bound;
    std::function<bool()> reads;
};

TEST_F(FileLimits, EachKindIsReadUpToItsBoundAndRefusedBeyondIt) {
    const std::vector<Kind> kinds = {
        {"AppCfg.dat", treepaths::AppCfgPath, CAppCfg::kMaxFileSize,
         [&] {
             CAppCfg cfg;
             return cfg.Load(services.GetAppFile()) == 1;
         }},
        {"AppText.dat", treepaths::AppTextPath, CAppTextList::kMaxFileSize,
         [&] {
             CAppTextList texts;
             return texts.Load(services.GetAppFile()) == 1;
         }},
        {"LngDsc.dat", [] { return treepaths::LngDscPath(2); }, CLngDsc::kMaxFileSize,
         [] {
             CLngDsc lng;
             return lng.Load(2) == 1;
         }},
        {"UTList.dat", [] { return treepaths::UTListPath(2); }, CLngSuppThemesDsc::kMaxListFileSize,
         [] {
             CLngSuppThemesDsc list;
             return list.LoadUserThemes(2) == 1 && list.GetCount() == 1;
         }},
        {"ThemeDsc.dat", [] { return treepaths::ThemeDscPath(1, 2); }, CThemeDsc::kMaxFileSize,
         [] {
             CThemeDsc dsc;
             return dsc.Load(1, 1, 2) == 1;
         }},
        {"grammar", [] { return treepaths::GrammarPath(1, 1, 2); }, CThemeDsc::kMaxGrammarFileSize,
         [] {
             CThemeDsc dsc;
             return dsc.Load(1, 1, 2) == 1 && dsc.LoadGrammar() != nullptr;
         }},
        {"SentencesDsc.dat", [] { return treepaths::ItemFilePath(1, 2, 1); }, CEduItemsDsc::kMaxFileSize,
         [] {
             CEduItemsDsc items;
             return items.Load(1, 2, 1) == 1;
         }},
        {"Users/00.dat", [&] { return services / "Users/00.dat"; }, CUserDsc::kMaxFileSize,
         [&] {
             CUserDsc user;
             return user.Load((services / "Users/00.dat").c_str()) == 1;
         }},
    };
    ASSERT_TRUE(datatree::WriteAppCfg(treepaths::AppCfgPath(), *services.GetCfg()));
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const std::string path = k.path();
        const std::string bytes = testsupport::ReadRaw(path);
        EXPECT_TRUE(k.reads());
        // Bytes past the fields are ignored, so only the size tells.
        ASSERT_EQ(::truncate(path.c_str(), k.bound), 0);
        EXPECT_TRUE(k.reads());
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(k.bound) + 1), 0);
        EXPECT_FALSE(k.reads());
        testsupport::WriteRaw(path, bytes);
    }
}

// A user file too large for any user, or there is no memory for, stays
// unloaded, and so stays on disk.
TEST_F(FileLimits, AUserFileThatDoesNotFitInMemoryIsKeptUnloaded) {
    datatree::UserFile ben;
    ben.textSet = 1;
    ben.name = "Ben";
    const std::string benPath = services / "Users/01.dat";
    ASSERT_TRUE(datatree::WriteUserFile(benPath, ben));
    ASSERT_EQ(::truncate(benPath.c_str(), 3 << 20), 0);
    lexorin::os::FileStamp before;
    ASSERT_TRUE(lexorin::os::GetFileStamp(benPath, before));
    CUserDscMng& users = *model.GetUserDscMng();
    {
        NoMemoryAbove full(1 << 20);
        ASSERT_EQ(users.Load(), 1);
        ASSERT_EQ(users.GetCount(), 1u);
        EXPECT_STREQ(users.GetUser(0)->GetName(), "Anna");
        ASSERT_EQ(users.Save(), 1);
    }
    lexorin::os::FileStamp after;
    ASSERT_TRUE(lexorin::os::GetFileStamp(benPath, after));
    EXPECT_EQ(after, before);
    ASSERT_EQ(users.Load(), 1);
    EXPECT_EQ(users.GetCount(), 2u);
}

// Without memory for its item file a theme is left out, as a damaged one is.
TEST_F(FileLimits, AThemeWhoseItemsDoNotFitInMemoryIsLeftOut) {
    std::vector<datatree::ItemRecord> many;
    for (std::uint32_t i = 1; i <= 20000; ++i) many.push_back({i, "item number " + std::to_string(i)});
    tree.Language(1, {1, 2}).Language(2, {1, 2});
    tree.Theme(2, {1, 2}, 1, 0).ItemFile(2, 1, 0, many).ItemFile(2, 2, 0, many);
    ASSERT_TRUE(tree.Ok());
    ASSERT_EQ(model.Load(), 1);
    {
        NoMemoryAbove full(256 << 10);
        ASSERT_EQ(Themes().LoadThemes(), 1);
        ASSERT_EQ(Themes().GetCount(), 1u);
        EXPECT_EQ(Themes().GetAt(0)->GetId(), 1u);
    }
    ASSERT_EQ(Themes().LoadThemes(), 1);
    EXPECT_EQ(Themes().GetCount(), 2u);
}

}  // namespace
