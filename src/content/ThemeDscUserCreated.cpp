// The user-created themes of CThemeDscMng: making one with its folders and
// default files, and deleting one with everything that belongs to it.
//
// Both are noted under Themes/ before they touch anything (Themes/.NNNN.pending:
// what is done, the theme and its language pair) and the note goes when they
// are done. A kill in between leaves the note, and the next start ends what it
// names: a deletion is finished, a creation undone, so a theme is always whole
// or gone and its id used or free.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/TreePaths.h"
#include "base/UiTextIds.h"
#include "content/EduItemsDsc.h"
#include "content/LngDsc.h"
#include "content/ThemeDsc.h"
#include "content/UserDsc.h"
#include "platform/os/FileSystem.h"

namespace {

namespace os = lexorin::os;

// The name sound of a new theme is this application sound.
constexpr std::int32_t kUserThemeSound = 6;
// Ids of the user-created themes of learned language L: 2000 + 200 (L - 1) + k.
constexpr std::uint32_t kUserThemeIdBase = 2000;
constexpr std::uint32_t kUserThemeIdStride = 200;
// The largest default sound or picture a new theme copies.
constexpr std::uint64_t kMaxDefaultFileSize = 64u << 20;
constexpr std::uint32_t kMaxNoteSize = 4096;

// "%s %d" of the language's stem and the theme's number.
std::string DefaultName(std::int32_t lngId, std::uint32_t number) {
    const CAppTextList* texts = AppServices().GetTextList();
    const char* stem = texts ? texts->GetText(txt::ThemeNameStem(lngId)) : nullptr;
    return std::string(stem ? stem : "") + " " + std::to_string(number);
}

// The first id of a learned language's range; 0 when it has none.
std::uint32_t IdBase(std::int32_t learnedId) {
    if (learnedId < 1) return 0;
    const std::uint64_t base =
        kUserThemeIdBase + std::uint64_t{kUserThemeIdStride} * static_cast<std::uint64_t>(learnedId - 1);
    return base + CThemeDscMng::kMaxUserThemes > 0x7FFFFFFFu ? 0 : static_cast<std::uint32_t>(base);
}

// A creation or deletion under way.
struct Note {
    bool create = false;
    std::uint32_t id = 0;
    std::int32_t nativeId = 0;
    std::int32_t learnedId = 0;
};

std::string FormatNote(const Note& note) {
    return std::string(note.create ? "create " : "delete ") + std::to_string(note.id) + " " +
           std::to_string(note.nativeId) + " " + std::to_string(note.learnedId) + "\n";
}

// Only a note as FormatNote writes it, of an id in its pair's range, is taken.
bool ParseNote(const std::vector<unsigned char>& bytes, Note& note) {
    const std::string text(bytes.begin(), bytes.end());
    char change[8] = {};
    unsigned long id = 0;
    long nativeId = 0, learnedId = 0;
    if (text.size() > 64 ||
        std::sscanf(text.c_str(), "%6s %lu %ld %ld", change, &id, &nativeId, &learnedId) != 4)
        return false;
    const std::string op = change;
    if ((op != "create" && op != "delete") || nativeId < 1 || learnedId < 1 || nativeId == learnedId ||
        nativeId > 0x7FFFFFFF || learnedId > 0x7FFFFFFF)
        return false;
    note.create = op == "create";
    note.id = static_cast<std::uint32_t>(id);
    note.nativeId = static_cast<std::int32_t>(nativeId);
    note.learnedId = static_cast<std::int32_t>(learnedId);
    const std::uint32_t base = IdBase(note.learnedId);
    return base != 0 && id >= base && id < base + CThemeDscMng::kMaxUserThemes && FormatNote(note) == text;
}

bool WriteNote(const Note& note) {
    const std::string text = FormatNote(note);
    return os::MakeDir(treepaths::ThemesDir()) &&
           os::WriteWholeFile(treepaths::UserThemeNotePath(note.id), text.data(), text.size());
}

bool DropNote(std::uint32_t id) {
    const std::string path = treepaths::UserThemeNotePath(id);
    const bool ok = os::RemoveFile(path) || !os::EntryExists(path);
    os::SyncDir(treepaths::ThemesDir());
    return ok;
}

// Saves both lists of user-created themes: true when both are on disk. One
// that fails keeps its modified mark and is written again at exit.
bool SaveLists(CLngDsc& native, CLngDsc& learned) {
    const bool ok = native.GetSuppThemes().SaveUserThemes(native.GetId()) == 1;
    return learned.GetSuppThemes().SaveUserThemes(learned.GetId()) == 1 && ok;
}

// Takes the id off a language's list on disk. A list that is not there, or
// that cannot be read, holds nothing to take off: a damaged list is never
// written over.
bool UnlistOnDisk(std::int32_t lngId, std::uint32_t id) {
    CLngSuppThemesDsc list;
    if (!list.LoadUserThemes(lngId) || list.IndexOf(id) < 0) return true;
    list.RemoveUserTheme(id);
    return list.SaveUserThemes(lngId) == 1;
}

// The theme's own recordings: the files of its recordings folder named as
// the recording of an item is. Used where its sentences may be gone already.
void RemoveRecordings(std::uint32_t id, std::int32_t learnedId) {
    const std::string dir = treepaths::UserSoundDir(id, learnedId, treepaths::kKindSentences);
    for (const std::string& name : os::ListDir(dir, "*.wav", false)) {
        char* end = nullptr;
        const unsigned long item = std::strtoul(name.c_str(), &end, 10);
        const std::string path = treepaths::UserSoundFile(dir, static_cast<std::uint32_t>(item));
        const bool named = path.size() == dir.size() + 1 + name.size() &&
                           path.compare(dir.size() + 1, name.size(), name) == 0;
        if (item <= 0xFFFFFFFFu && named) os::RemoveFile(path);
    }
}

// Removes the files a user-created theme is made of, the temporary files of
// writes to them that were cut short, and every folder left empty. Folders go
// only when empty, so whatever else is in one keeps it, and no step stops the
// others. 1 when the theme folder itself went.
int RemoveThemeFiles(std::uint32_t id, std::int32_t nativeId, std::int32_t learnedId) {
    namespace tp = treepaths;
    const std::string native = tp::ThemeLngDir(id, nativeId);
    os::RemoveFile(tp::ItemFilePath(id, nativeId, tp::kKindSentences));
    os::RemoveFile(tp::ThemeDscPath(id, nativeId));
    os::RemoveStaleTemps(native, "*Dsc.dat");
    os::RemoveDir(native);

    const std::string recordings = tp::UserSoundDir(id, learnedId, tp::kKindSentences);
    os::RemoveStaleTemps(recordings, "*.wav");
    os::RemoveDir(recordings);
    os::RemoveDir(tp::ThemeLngUserSoundDir(id, learnedId));
    const std::string sound = tp::ThemeLngSoundDir(id, learnedId);
    os::RemoveFile(tp::ThemeSoundPath(id, learnedId, 0));
    os::RemoveStaleTemps(sound, "0000.wav");
    os::RemoveDir(sound);
    const std::string learned = tp::ThemeLngDir(id, learnedId);
    os::RemoveFile(tp::ItemFilePath(id, learnedId, tp::kKindSentences));
    os::RemoveFile(tp::ThemeDscPath(id, learnedId));
    os::RemoveStaleTemps(learned, "*Dsc.dat");
    os::RemoveDir(learned);

    os::RemoveDir(tp::ThemeLanguagesDir(id));
    const std::string pictures = tp::ThemePicturesDir(id);
    os::RemoveFile(tp::ThemePicturePath(id, 0));
    os::RemoveStaleTemps(pictures, "0000.bmp");
    os::RemoveDir(pictures);
    return os::RemoveDir(tp::ThemeDir(id)) ? 1 : 0;
}

// Finishes the deletion of a user-created theme whose note was left, or
// undoes a creation: its own recordings, its id from both languages' lists,
// its files. True when neither list holds the id any more and the theme's
// folder is gone.
bool TakeOffDisk(const Note& note) {
    RemoveRecordings(note.id, note.learnedId);
    bool unlisted = UnlistOnDisk(note.nativeId, note.id);
    unlisted = UnlistOnDisk(note.learnedId, note.id) && unlisted;
    RemoveThemeFiles(note.id, note.nativeId, note.learnedId);
    return unlisted && !os::EntryExists(treepaths::ThemeDir(note.id));
}

}  // namespace

int CThemeDscMng::RecoverUserThemes() {
    const std::string dir = treepaths::ThemesDir();
    int handled = 0;
    bool temps = false;
    // One look through the folder finds the notes and the temporaries of notes.
    for (const std::string& name : os::ListDir(dir, ".*", false)) {
        temps = temps || os::IsTempOf(name, treepaths::kUserThemeNotePattern);
        if (!os::MatchesPattern(name, treepaths::kUserThemeNotePattern)) continue;
        const std::string path = treepaths::ThemesEntryPath(name);
        std::vector<unsigned char> bytes;
        Note note;
        // A note that is not one of ours is left alone, and keeps its id from use.
        if (!os::ReadWholeFile(path, bytes, kMaxNoteSize) || !ParseNote(bytes, note) ||
            treepaths::UserThemeNotePath(note.id) != path)
            continue;
        // Made or not, a theme whose creation was cut short goes again, so
        // both ways end with the theme gone. The note stays while anything of
        // the theme does, for the next start.
        if (TakeOffDisk(note)) DropNote(note.id);
        ++handled;
    }
    if (temps) os::RemoveStaleTemps(dir, treepaths::kUserThemeNotePattern);
    return handled;
}

std::int32_t CThemeDscMng::CreateUserTheme() {
    if (m_dscs[2].size() >= kMaxUserThemes) return -1;
    CLngDsc* learned = m_lngs.GetCurrentLng();
    CLngDsc& native = m_lngs.GetNative();
    if (!learned || learned->GetId() < 1 || native.GetId() < 1) return -1;
    const std::uint32_t base = IdBase(learned->GetId());
    if (base == 0) return -1;
    CLngSuppThemesDsc& nativeList = native.GetSuppThemes();
    CLngSuppThemesDsc& learnedList = learned->GetSuppThemes();

    // The smallest id of the pair's range that no loaded theme uses, that
    // neither language lists (a theme whose descriptor did not load is still
    // listed), that has no folder on disk and no change under way, so nothing
    // is written over the files of another theme.
    std::uint32_t id = 0;
    for (std::uint32_t k = 0; k < kMaxUserThemes && id == 0; ++k) {
        const std::uint32_t candidate = base + k;
        bool used = nativeList.IndexOf(candidate) >= 0 || learnedList.IndexOf(candidate) >= 0 ||
                    os::EntryExists(treepaths::ThemeDir(candidate)) ||
                    os::EntryExists(treepaths::UserThemeNotePath(candidate));
        for (const CThemeDsc* d : m_dscs[2]) used = used || d->GetId() == candidate;
        if (!used) id = candidate;
    }
    if (id == 0) return -1;

    std::unique_ptr<CThemeDsc> dsc(new (std::nothrow) CThemeDsc());
    if (!dsc) return -1;
    const std::uint32_t number = id - base + 1;
    dsc->SetId(id);
    dsc->SetFlags(kThemeSorted | kThemeListWork | kThemeTeachTest);
    dsc->SetReserved(0);
    dsc->SetLngId(0, native.GetId());
    dsc->SetLngId(1, learned->GetId());
    dsc->SetName(0, DefaultName(native.GetId(), number).c_str());
    dsc->SetName(1, DefaultName(learned->GetId(), number).c_str());

    // Noted before anything is made: whatever a kill leaves of the theme from
    // here on, the next start takes away.
    Note note;
    note.create = true;
    note.id = id;
    note.nativeId = native.GetId();
    note.learnedId = learned->GetId();
    if (!WriteNote(note)) return -1;

    // What was made of the theme goes again and its id is free: the lists
    // lose it (a list written with it is written anew), then the files go.
    // The note stays while a list cannot be written or a file removed, for
    // the next start.
    auto undo = [&] {
        nativeList.RemoveUserTheme(id);
        learnedList.RemoveUserTheme(id);
        bool lists = !nativeList.IsModified() || nativeList.SaveUserThemes(native.GetId()) == 1;
        lists = (!learnedList.IsModified() || learnedList.SaveUserThemes(learned->GetId()) == 1) && lists;
        RemoveThemeFiles(id, native.GetId(), learned->GetId());
        if (lists && !os::EntryExists(treepaths::ThemeDir(id))) DropNote(id);
        return -1;
    };
    if (CreateUserThemeFiles(*dsc) != 1) return undo();
    bool listed = nativeList.AddUserTheme(id) >= 0 && learnedList.AddUserTheme(id) >= 0;
    if (listed) {
        try {
            m_dscs[2].push_back(dsc.get());
        } catch (const std::bad_alloc&) {
            listed = false;
        }
    }
    if (!listed) return undo();
    // The lists are written at once: the theme is made only when both hold
    // it and the note is gone.
    if (!SaveLists(native, *learned) || !DropNote(id)) {
        m_dscs[2].pop_back();
        return undo();
    }
    dsc.release();
    // Results a user still has of an earlier theme of this id (its deletion
    // cut short before the users were saved) are not the new theme's.
    if (m_pUsers) m_pUsers->RemoveThemeResults(learned->GetId(), id);
    return static_cast<std::int32_t>(m_dscs[2].size()) - 1;
}

int CThemeDscMng::CreateUserThemeFiles(const CThemeDsc& dsc) {
    namespace tp = treepaths;
    const std::uint32_t id = dsc.GetId();
    const std::int32_t nativeId = dsc.GetLngId(0);
    const std::int32_t learnedId = dsc.GetLngId(1);
    // Folders and copies that fail leave the theme without its picture or
    // its sound; only the descriptors decide.
    os::MakeDir(tp::ThemeDir(id));
    os::MakeDir(tp::ThemeLanguagesDir(id));
    os::MakeDir(tp::ThemeLngDir(id, nativeId));
    os::MakeDir(tp::ThemeLngDir(id, learnedId));
    os::MakeDir(tp::ThemeLngSoundDir(id, learnedId));
    os::MakeDir(tp::ThemePicturesDir(id));
    os::CopyFile(tp::AppSoundPath(kUserThemeSound), tp::ThemeSoundPath(id, learnedId, 0),
                 kMaxDefaultFileSize);
    os::CopyFile(tp::UserThemePicturePath(), tp::ThemePicturePath(id, 0), kMaxDefaultFileSize);
    return dsc.Save() == 1 ? 1 : 0;
}

int CThemeDscMng::DeleteUserThemeFiles(const CThemeDsc& dsc) {
    return RemoveThemeFiles(dsc.GetId(), dsc.GetLngId(0), dsc.GetLngId(1));
}

void CThemeDscMng::DeleteUserTheme(std::uint32_t index) {
    if (index >= m_dscs[2].size()) return;
    const std::int32_t previousType = SetThemeType(2);
    CThemeDsc* dsc = m_dscs[2][index];
    const std::uint32_t id = dsc->GetId();
    const std::int32_t learnedId = dsc->GetLngId(1);

    // Noted first: a kill from here on leaves a deletion the next start
    // finishes. Without the note the deletion still goes ahead.
    Note note;
    note.id = id;
    note.nativeId = dsc->GetLngId(0);
    note.learnedId = learnedId;
    const bool noted = WriteNote(note);

    // The user's own recordings of the sentences; a theme whose sentences
    // cannot be loaded keeps them, and with them its folder and its id.
    if (m_items.LoadTheme(index, kSessionSentences) == 1) {
        CEduItemsCaps& caps = m_items.GetCaps();
        if (caps.Init(&m_items.GetLearned(), true) == 1 && caps.GetRecorded() > 0)
            caps.ClearFlags(CEduItemsCaps::kAll, CEduItemsCaps::kOwnSound);
    }
    if (m_pUsers) m_pUsers->RemoveThemeResults(learnedId, id);

    CLngDsc& native = m_lngs.GetNative();
    CLngDsc* learned = m_lngs.GetCurrentLng();
    native.GetSuppThemes().RemoveUserTheme(id);
    if (learned) learned->GetSuppThemes().RemoveUserTheme(id);
    // Without the learned language at hand, the next start takes the id off
    // its list on disk.
    bool listed = false;
    if (learned)
        listed = SaveLists(native, *learned);
    else
        native.GetSuppThemes().SaveUserThemes(native.GetId());

    // While anything of the theme is left (recordings of sentences that did
    // not load among them), the note stays, and the next start ends the
    // deletion.
    DeleteUserThemeFiles(*dsc);
    if (noted && listed && !os::EntryExists(treepaths::ThemeDir(id))) DropNote(id);
    delete dsc;
    m_dscs[2].erase(m_dscs[2].begin() + index);
    m_selected[2] = -1;
    m_selected[3] = -1;
    // The lists of a deleted theme would pass for those of the next theme
    // that gets its id.
    m_items.Unload();
    SetThemeType(previousType);
}
