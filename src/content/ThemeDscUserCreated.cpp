// The user-created themes of CThemeDscMng: making one with its folders and
// default files, and deleting one with everything that belongs to it.
#include <memory>
#include <new>
#include <string>

#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/TreePaths.h"
#include "content/EduItemsDsc.h"
#include "content/LngDsc.h"
#include "content/ThemeDsc.h"
#include "content/UserDsc.h"
#include "platform/os/FileSystem.h"

namespace {

// The name sound of a new theme is this application sound.
constexpr std::int32_t kUserThemeSound = 6;
// A language's stem of the names of new themes is this UI text plus its id.
constexpr std::uint32_t kStemTextBase = 143;
// Ids of the user-created themes of learned language L: 2000 + 200 (L - 1) + k.
constexpr std::uint32_t kUserThemeIdBase = 2000;
constexpr std::uint32_t kUserThemeIdStride = 200;

// "%s %d" of the language's stem and the theme's number.
std::string DefaultName(std::int32_t lngId, std::uint32_t number) {
    const CAppTextList* texts = AppServices().GetTextList();
    const char* stem = texts ? texts->GetText(kStemTextBase + static_cast<std::uint32_t>(lngId)) : nullptr;
    return std::string(stem ? stem : "") + " " + std::to_string(number);
}

// Saves both lists of user-created themes; one that fails keeps its modified
// mark and is written again at exit.
void SaveLists(CLngDsc& native, CLngDsc& learned) {
    native.GetSuppThemes().SaveUserThemes(native.GetId());
    learned.GetSuppThemes().SaveUserThemes(learned.GetId());
}

}  // namespace

std::int32_t CThemeDscMng::CreateUserTheme() {
    if (m_dscs[2].size() >= kMaxUserThemes) return -1;
    CLngDsc* learned = m_lngs.GetCurrentLng();
    CLngDsc& native = m_lngs.GetNative();
    if (!learned || learned->GetId() < 1 || native.GetId() < 1) return -1;
    const std::uint64_t base64 = kUserThemeIdBase + std::uint64_t{kUserThemeIdStride} *
                                                        static_cast<std::uint64_t>(learned->GetId() - 1);
    if (base64 + kMaxUserThemes > 0x7FFFFFFFu) return -1;
    const auto base = static_cast<std::uint32_t>(base64);

    // The smallest id of the pair's range that no loaded theme uses, that
    // neither language lists (a theme whose descriptor did not load is still
    // listed) and that has no folder on disk, so nothing is written over the
    // files of another theme.
    std::uint32_t id = 0;
    for (std::uint32_t k = 0; k < kMaxUserThemes && id == 0; ++k) {
        const std::uint32_t candidate = base + k;
        bool used = native.GetSuppThemes().IndexOf(candidate) >= 0 ||
                    learned->GetSuppThemes().IndexOf(candidate) >= 0 ||
                    lexorin::os::DirExists(treepaths::ThemeDir(candidate)) ||
                    lexorin::os::FileExists(treepaths::ThemeDir(candidate));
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

    if (CreateUserThemeFiles(*dsc) != 1) {
        // What was made of the theme goes again; its id stays free.
        DeleteUserThemeFiles(*dsc);
        return -1;
    }
    bool listed =
        native.GetSuppThemes().AddUserTheme(id) >= 0 && learned->GetSuppThemes().AddUserTheme(id) >= 0;
    if (listed) {
        try {
            m_dscs[2].push_back(dsc.get());
        } catch (const std::bad_alloc&) {
            listed = false;
        }
    }
    if (!listed) {
        native.GetSuppThemes().RemoveUserTheme(id);
        learned->GetSuppThemes().RemoveUserTheme(id);
        DeleteUserThemeFiles(*dsc);
        return -1;
    }
    dsc.release();
    // The lists are written at once: a theme whose files exist but whose id
    // is in no list would be lost to both languages.
    SaveLists(native, *learned);
    return static_cast<std::int32_t>(m_dscs[2].size()) - 1;
}

int CThemeDscMng::CreateUserThemeFiles(const CThemeDsc& dsc) {
    namespace os = lexorin::os;
    const std::uint32_t id = dsc.GetId();
    const std::int32_t nativeId = dsc.GetLngId(0);
    const std::int32_t learnedId = dsc.GetLngId(1);
    // Folders and copies that fail leave the theme without its picture or
    // its sound; only the descriptors decide.
    os::MakeDir(treepaths::ThemeDir(id));
    os::MakeDir(treepaths::ThemeDir(id) + "/Languages");
    os::MakeDir(treepaths::ThemeLngDir(id, nativeId));
    os::MakeDir(treepaths::ThemeLngDir(id, learnedId));
    os::MakeDir(treepaths::ThemeLngDir(id, learnedId) + "/Sound");
    os::MakeDir(treepaths::ThemeDir(id) + "/Pictures");
    os::CopyFile(treepaths::AppSoundPath(kUserThemeSound), treepaths::ThemeSoundPath(id, learnedId, 0));
    os::CopyFile(treepaths::UserThemePicturePath(), treepaths::ThemePicturePath(id, 0));
    return dsc.Save() == 1 ? 1 : 0;
}

int CThemeDscMng::DeleteUserThemeFiles(const CThemeDsc& dsc) {
    namespace os = lexorin::os;
    const std::uint32_t id = dsc.GetId();
    // Folders go only when empty: whatever else is in one keeps it. No step
    // stops the others.
    const std::string native = treepaths::ThemeLngDir(id, dsc.GetLngId(0));
    os::RemoveFile(native + "/SentencesDsc.dat");
    os::RemoveFile(native + "/ThemeDsc.dat");
    os::RemoveDir(native);

    const std::string learned = treepaths::ThemeLngDir(id, dsc.GetLngId(1));
    os::RemoveDir(learned + "/Sound/User");
    os::RemoveFile(learned + "/Sound/0000.wav");
    os::RemoveDir(learned + "/Sound");
    os::RemoveFile(learned + "/SentencesDsc.dat");
    os::RemoveFile(learned + "/ThemeDsc.dat");
    os::RemoveDir(learned);

    const std::string theme = treepaths::ThemeDir(id);
    os::RemoveDir(theme + "/Languages");
    os::RemoveFile(theme + "/Pictures/0000.bmp");
    os::RemoveDir(theme + "/Pictures");
    return os::RemoveDir(theme) ? 1 : 0;
}

void CThemeDscMng::DeleteUserTheme(std::uint32_t index) {
    if (index >= m_dscs[2].size()) return;
    const std::int32_t previousType = SetThemeType(2);
    CThemeDsc* dsc = m_dscs[2][index];
    const std::uint32_t id = dsc->GetId();
    const std::int32_t learnedId = dsc->GetLngId(1);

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

    DeleteUserThemeFiles(*dsc);
    delete dsc;
    m_dscs[2].erase(m_dscs[2].begin() + index);
    m_selected[2] = -1;
    m_selected[3] = -1;
    // The lists of a deleted theme would pass for those of the next theme
    // that gets its id.
    m_items.Unload();
    if (learned) {
        SaveLists(native, *learned);
    } else {
        native.GetSuppThemes().SaveUserThemes(native.GetId());
    }
    SetThemeType(previousType);
}
