// Kill run: a child process saves the users, or makes or deletes a
// user-created theme, and is killed with SIGKILL at a random moment of it;
// then a start (a load of the content model, as the program does it) looks at
// what the kill left. Prints, for each kind of change, the kills, the states
// the start found (the old one, the new one, or another), the temporary files
// the kills left and those still there after the start, and for the themes
// the ids neither used by a whole theme nor free.
//
//   bench_killrun_sim [kills per kind, default 200] [seed, default 1]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/AppCfg.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "lib/ContentWriters.h"
#include "lib/FolderServices.h"
#include "lib/UserThemeFiles.h"
#include "lib/UserWriter.h"
#include "lib/Writers.h"
#include "platform/os/FileSystem.h"

namespace {

namespace fs = std::filesystem;
namespace os = lexorin::os;
using Clock = std::chrono::steady_clock;

std::string NewDir() {
    std::string tmpl = (fs::temp_directory_path() / "lexorin-killrun-XXXXXX").string();
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}

class RunServices : public datatree::FolderServices {
public:
    RunServices() : FolderServices(NewDir(), 3) {
        GetCfg()->SetTextSetId(1);
        GetCfg()->SetLearnedLngId(2);
    }
    ~RunServices() override {
        std::error_code ec;
        fs::remove_all(GetAppDir(), ec);
    }
};

// Files a cut-short write, save or change of a theme leaves below the root.
int CountLeftovers(const std::string& root) {
    int n = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        n += os::IsTempOf(name, "*") || os::MatchesPattern(name, treepaths::kUserStagedPattern) ||
             name == ".save" || os::MatchesPattern(name, treepaths::kUserThemeNotePattern);
    }
    return n;
}

// Forks a child that makes ready, then runs the change and is killed the
// delay after it began; true when the kill came before the child was done.
template <typename Ready, typename Change>
bool RunAndKill(Ready ready, Change change, std::chrono::microseconds delay) {
    int go[2];
    if (::pipe(go) != 0) return false;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(go[0]);
        ready();
        const char c = 1;
        if (::write(go[1], &c, 1) != 1) ::_exit(2);
        change();
        ::_exit(0);
    }
    ::close(go[1]);
    char c = 0;
    const bool began = ::read(go[0], &c, 1) == 1;
    ::close(go[0]);
    if (began) std::this_thread::sleep_for(delay);
    const bool alive = ::waitpid(pid, nullptr, WNOHANG) == 0;
    if (alive) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, alive ? 0 : WNOHANG);
    return alive;
}

// The median of the times the change took.
template <typename Measure>
long MedianMicroseconds(int runs, Measure measure) {
    std::vector<long> times;
    for (int i = 0; i < runs; ++i) times.push_back(measure(i));
    std::sort(times.begin(), times.end());
    return std::max(times[times.size() / 2], 1L);
}

struct Figures {
    int kills = 0, finishedFirst = 0, old = 0, fresh = 0, other = 0;
    int leftByKills = 0;       // temporaries right after the kills, summed
    int startsWithLeft = 0;    // starts after which temporaries were still there
    int leftAtEnd = 0;         // temporaries in the tree after the last start
    int startsWithBroken = 0;  // starts that found an id neither used nor free
    int brokenAtEnd = 0;       // such ids after the last start
    int othersChanged = 0;     // starts that found a file the change must not touch changed
};

void Print(const char* what, const Figures& f, const char* others) {
    std::printf(
        "%s: %d kills (%d came after the change was done); the next start found the old state %d times, "
        "the new one %d, another %d\n",
        what, f.kills, f.finishedFirst, f.old, f.fresh, f.other);
    std::printf("  temporaries: %d left by the kills, still there after %d starts, %d at the end\n",
                f.leftByKills, f.startsWithLeft, f.leftAtEnd);
    if (std::string(what).find("theme") != std::string::npos)
        std::printf("  ids neither used by a whole theme nor free: after %d starts, %d at the end\n",
                    f.startsWithBroken, f.brokenAtEnd);
    std::printf("  %s changed: %d times\n", others, f.othersChanged);
}

// ---- users ----

// The two sets of users the saves go back and forth between: one set is the
// other renumbered, with users gone, new ones and changed results.
std::vector<std::string> UserSet(bool second) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        if (!second || (i != 0 && i != 5)) names.push_back("User " + std::to_string(i));
    if (second) {
        names.push_back("New 1");
        names.push_back("New 2");
    }
    return names;
}

void MakeUsers(CUserDscMng& users, bool second) {
    users.Clear();
    int k = 0;
    for (const std::string& name : UserSet(second)) {
        CUserDsc* u = users.GetUser(users.Add());
        u->SetName(name.c_str());
        const std::uint32_t results = second ? 300 : 100 + static_cast<std::uint32_t>(k++);
        for (std::uint32_t t = 1; t <= results; ++t) u->GetResults().Store({2, t, 0x41, t % 5, 30});
    }
}

std::vector<std::string> Names(const CUserDscMng& users) {
    std::vector<std::string> v;
    for (std::uint32_t i = 0; i < users.GetCount(); ++i)
        v.push_back(users.GetUser(static_cast<int>(i))->GetName());
    return v;
}

Figures UsersRun(int kills, std::mt19937& rng) {
    RunServices services;
    const std::string root = services.GetAppDir();
    os::MakeDirs(treepaths::UsersDir());
    // A file that does not load, which every save must leave as it is.
    const std::string foreign = treepaths::UserFilePath(3);
    datatree::WritePlainFile(foreign, std::string(333, 'z'));
    {
        CUserDscMng users;
        users.Load();
        MakeUsers(users, false);
        users.Save();
    }
    // How long a save takes, for the moments of the kills.
    const long span = MedianMicroseconds(9, [](int i) {
        CUserDscMng users;
        users.Load();
        MakeUsers(users, i % 2 == 0);
        const auto t0 = Clock::now();
        users.Save();
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count());
    });
    std::uniform_int_distribution<long> when(0, span * 5 / 4);

    Figures f;
    for (int i = 0; i < kills; ++i) {
        CUserDscMng before;
        before.Load();
        const bool second = Names(before) != UserSet(true);
        const std::vector<std::string> old = Names(before);
        CUserDscMng users;
        const bool killed = RunAndKill(
            [&] {
                users.Load();
                MakeUsers(users, second);
            },
            [&] { users.Save(); }, std::chrono::microseconds(when(rng)));
        ++f.kills;
        f.finishedFirst += killed ? 0 : 1;
        f.leftByKills += CountLeftovers(root);
        CUserDscMng next;
        next.Load();
        const std::vector<std::string> found = Names(next);
        if (found == old)
            ++f.old;
        else if (found == UserSet(second))
            ++f.fresh;
        else
            ++f.other;
        const int left = CountLeftovers(root);
        f.startsWithLeft += left > 0;
        f.leftAtEnd = left;
        std::vector<unsigned char> bytes;
        if (!os::ReadWholeFile(foreign, bytes) || bytes != std::vector<unsigned char>(333, 'z'))
            ++f.othersChanged;
    }
    return f;
}

// ---- user-created themes ----

std::vector<std::uint32_t> Listed(std::int32_t lng) {
    CLngSuppThemesDsc list;
    list.LoadUserThemes(lng);
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i));
    return ids;
}

std::vector<std::uint32_t> TypeTwo(CAppDscMng& m) {
    std::vector<std::uint32_t> ids;
    CThemeDscMng& themes = *m.GetThemeDscMng();
    for (std::uint32_t i = 0; i < themes.GetCountOfType(2); ++i)
        ids.push_back(themes.GetAtOfType(i, 2)->GetId());
    return ids;
}

// The ids of the pair 1-2 that are neither used by a whole theme nor free.
int BrokenIds(const std::vector<std::uint32_t>& loaded) {
    const auto n = Listed(1), l = Listed(2), other = Listed(3);
    auto has = [](const std::vector<std::uint32_t>& v, std::uint32_t id) {
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    int broken = 0;
    for (std::uint32_t id = 2200; id < 2300; ++id) {
        if (has(other, id)) continue;
        CThemeDsc dsc;
        const bool whole = has(n, id) && has(l, id) && dsc.Load(id, 1, 2) == 1 && has(loaded, id);
        const bool free = !has(n, id) && !has(l, id) && !os::EntryExists(treepaths::ThemeDir(id)) &&
                          !os::EntryExists(treepaths::UserThemeNotePath(id));
        broken += whole || free ? 0 : 1;
    }
    return broken;
}

std::string OtherPairs() {
    std::string all;
    for (const char* dir : {"Themes/2400", "Themes/2250"}) {
        const std::string path = treepaths::Root() + "/" + dir;
        for (auto it = fs::recursive_directory_iterator(path); it != fs::recursive_directory_iterator();
             ++it) {
            std::vector<unsigned char> bytes;
            if (it->is_regular_file()) os::ReadWholeFile(it->path().string(), bytes);
            all += it->path().string() + ":" + std::string(bytes.begin(), bytes.end()) + "\n";
        }
    }
    std::vector<std::uint32_t> three = Listed(3);
    for (std::uint32_t id : three) all += std::to_string(id) + ",";
    return all;
}

// What the theme editor gives a new theme: sentences, and recordings of some.
void Fill(std::uint32_t id) {
    datatree::UserThemeRecord r;
    r.themeId = id;
    r.nativeId = 1;
    r.learnedId = 2;
    r.nativeName = "Own " + std::to_string(id);
    r.learnedName = "Mine " + std::to_string(id);
    for (std::uint32_t i = 1; i <= 5; ++i) {
        r.nativeSentences.push_back({i, "Satz " + std::to_string(i)});
        r.learnedSentences.push_back({i, "Sentence " + std::to_string(i)});
    }
    r.recordings = {1, 3, 4};
    datatree::WriteUserTheme(treepaths::Root(), r);
}

Figures ThemesRun(int kills, bool create, std::mt19937& rng) {
    RunServices services;
    const std::string root = services.GetAppDir();
    datatree::WriteAppText(treepaths::AppTextPath(), 1, {{144, "Thema"}, {145, "Topic"}, {146, "Tema"}});
    services.GetTextList()->Load(services.GetAppFile());
    for (std::int32_t lng = 1; lng <= 3; ++lng) {
        datatree::LngDscRecord record;
        record.id = lng;
        record.themes = {1};
        datatree::WriteLngDsc(treepaths::LngDscPath(lng), record);
        datatree::WriteThemeDsc(treepaths::ThemeDscPath(1, lng), {1, lng, 0, 0, 0x6, 0, "Built in"});
    }
    datatree::WriteUTList(treepaths::UTListPath(1), 1, {2400});
    datatree::WriteUTList(treepaths::UTListPath(2), 2, {2250});
    datatree::WriteUTList(treepaths::UTListPath(3), 3, {2400, 2250});
    datatree::WriteUserThemeDefaults(root, datatree::SmallWave(200), datatree::SmallBitmap(64, 48, 0x336699));
    for (auto [id, native, learned] : {std::tuple{2400u, 1, 3}, std::tuple{2250u, 3, 2}}) {
        datatree::UserThemeRecord r;
        r.themeId = id;
        r.nativeId = native;
        r.learnedId = learned;
        r.nativeName = r.learnedName = "Other pair";
        r.nativeSentences = {{1, "a"}};
        r.learnedSentences = {{1, "b"}};
        datatree::WriteUserTheme(root, r);
    }
    const std::string others = OtherPairs();

    // Themes to delete, or room to make new ones.
    {
        CAppDscMng m;
        m.Load();
        m.GetThemeDscMng()->LoadThemes();
        for (int i = 0; i < (create ? 2 : 60); ++i) m.GetThemeDscMng()->CreateUserTheme();
        for (std::uint32_t id : TypeTwo(m)) Fill(id);
    }
    auto change = [create](CAppDscMng& m, std::uint32_t index) {
        if (create)
            m.GetThemeDscMng()->CreateUserTheme();
        else
            m.GetThemeDscMng()->DeleteUserTheme(index);
    };
    const long span = MedianMicroseconds(9, [&](int) {
        CAppDscMng m;
        m.Load();
        m.GetThemeDscMng()->LoadThemes();
        const auto t0 = Clock::now();
        change(m, 0);
        const auto t = Clock::now() - t0;
        if (create) m.GetThemeDscMng()->DeleteUserTheme(m.GetThemeDscMng()->GetCountOfType(2) - 1);
        if (!create) {
            m.GetThemeDscMng()->CreateUserTheme();
            Fill(TypeTwo(m).back());
        }
        return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(t).count());
    });
    std::uniform_int_distribution<long> when(0, span * 5 / 4);

    Figures f;
    for (int i = 0; i < kills; ++i) {
        std::vector<std::uint32_t> old;
        std::uint32_t index = 0;
        {
            CAppDscMng m;
            m.Load();
            m.GetThemeDscMng()->LoadThemes();
            old = TypeTwo(m);
            if (!create && old.size() < 5) {
                // Refilled between kills, so there is always a theme to delete.
                for (int k = 0; k < 40; ++k) m.GetThemeDscMng()->CreateUserTheme();
                for (std::uint32_t id : TypeTwo(m)) Fill(id);
                old = TypeTwo(m);
            }
            if (create && old.size() > 90)
                while (m.GetThemeDscMng()->GetCountOfType(2) > 2) m.GetThemeDscMng()->DeleteUserTheme(0);
            old = TypeTwo(m);
            index = static_cast<std::uint32_t>(rng() % std::max<std::size_t>(old.size(), 1));
        }
        CAppDscMng m;
        const bool killed = RunAndKill(
            [&] {
                m.Load();
                m.GetThemeDscMng()->LoadThemes();
            },
            [&] { change(m, index); }, std::chrono::microseconds(when(rng)));
        ++f.kills;
        f.finishedFirst += killed ? 0 : 1;
        f.leftByKills += CountLeftovers(root);
        CAppDscMng next;
        next.Load();
        next.GetThemeDscMng()->LoadThemes();
        const std::vector<std::uint32_t> found = TypeTwo(next);
        std::vector<std::uint32_t> fresh = old;
        if (create) {
            // The new theme takes the smallest free id and stands last.
            const bool grown =
                found.size() == old.size() + 1 && std::equal(old.begin(), old.end(), found.begin());
            if (grown) fresh = found;
        } else if (!old.empty()) {
            fresh.erase(fresh.begin() + index);
        }
        if (found == old)
            ++f.old;
        else if (found == fresh)
            ++f.fresh;
        else
            ++f.other;
        const int broken = BrokenIds(found);
        f.startsWithBroken += broken > 0;
        f.brokenAtEnd = broken;
        f.othersChanged += OtherPairs() == others ? 0 : 1;
        const int left = CountLeftovers(root);
        f.startsWithLeft += left > 0;
        f.leftAtEnd = left;
        // A theme made gets its sentences and recordings, as its editor would give them.
        for (std::uint32_t id : found)
            if (!os::FileExists(treepaths::ItemFilePath(id, 2, 1))) Fill(id);
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
    std::mt19937 rng(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
    Print("Users save", UsersRun(kills, rng), "A user file that does not load");
    Print("User-created theme made", ThemesRun(kills, true, rng), "Other pairs' themes");
    Print("User-created theme deleted", ThemesRun(kills, false, rng), "Other pairs' themes");
    return 0;
}
