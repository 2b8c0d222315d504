#include "content/UTEditSession.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "base/AppServices.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "content/EduItemsDsc.h"
#include "content/ThemeDsc.h"
#include "platform/os/FileSystem.h"

namespace {

constexpr std::int32_t kUserThemeType = 2;

// Files written beside the ones they replace, then moved over them together.
// What was staged but not committed is removed again.
class CStagedFiles {
public:
    CStagedFiles() = default;
    ~CStagedFiles() { Discard(); }
    CStagedFiles(const CStagedFiles&) = delete;
    CStagedFiles& operator=(const CStagedFiles&) = delete;

    // Writes the file under its staged name; the file at `target` is not
    // touched. False when it could not be written whole.
    bool Stage(const std::string& target, const std::function<int(CFile&)>& write) {
        try {
            m_targets.push_back(target);
        } catch (const std::bad_alloc&) {
            return false;
        }
        CFile& file = AppServices().GetAppFile();
        if (!file.Open(treepaths::StagedFilePath(target).c_str(), CFile::ModeWrite, true)) return false;
        if (!write(file)) {
            file.Abort();
            return false;
        }
        return file.Close() == 1;
    }

    // Moves every staged file over its target, in the order staged. A rename
    // in one folder does not need room on the disk, so once everything is
    // staged this does not fail for want of it.
    bool Commit() {
        bool ok = true;
        std::size_t done = 0;
        for (; done < m_targets.size() && ok; ++done) {
            const std::string& target = m_targets[done];
            ok = std::rename(treepaths::StagedFilePath(target).c_str(), target.c_str()) == 0;
        }
        if (ok) m_targets.clear();
        return ok;
    }

    void Discard() {
        for (const std::string& target : m_targets)
            lexorin::os::RemoveFile(treepaths::StagedFilePath(target));
        m_targets.clear();
    }

private:
    std::vector<std::string> m_targets;
};

// The pairs as a save writes them: a copy of the edited list with the file
// ids the list it was loaded from gives back, and new ids for new items. The
// edited list keeps its own ids, so a save that fails can be tried again.
bool Numbered(const CEduItemListRW& edited, const CEduItemListRO& loaded, CEduItemListRW& out) {
    out.Clear();
    for (std::uint32_t i = 0; i < edited.GetCount(); ++i) {
        const CEduItemListRW::CEduItem* item = edited.GetAt(i);
        const std::int32_t at = out.Add(item->m_text.GetText());
        if (at < 0) return false;
        out.GetAt(static_cast<std::uint32_t>(at))->m_id = item->m_id;
    }
    out.AssignIds(loaded);
    return true;
}

// A theme has no sentences yet when neither language has a sentence file, or
// the files there hold no item: only then may the editor start it empty.
bool HasNoSentences(const CThemeDsc& theme) {
    for (int part = 0; part < 2; ++part) {
        const std::int32_t lng = theme.GetLngId(part);
        if (!lexorin::os::FileExists(treepaths::ItemFilePath(theme.GetId(), lng, treepaths::kKindSentences)))
            continue;
        CEduItemsDsc probe;
        if (probe.Load(theme.GetId(), static_cast<std::uint32_t>(lng), treepaths::kKindSentences) != 1 ||
            probe.GetItems().GetCount() != 0)
            return false;
    }
    return true;
}

}  // namespace

CUTEditSession::CUTEditSession(CEduItemsDscMng& items) : m_items(items), m_themes(items.GetThemeDscMng()) {}

bool CUTEditSession::Fits(const std::string& bytes, std::size_t maxBytes) {
    return bytes.size() <= maxBytes && bytes.find('\0') == std::string::npos;
}

int CUTEditSession::Load(std::uint32_t index) {
    m_pTheme = nullptr;
    m_native.Clear();
    m_learned.Clear();
    m_flags = 0;

    const std::int32_t previousType = m_themes.SetThemeType(kUserThemeType);
    CThemeDsc* theme = m_themes.GetAt(index);
    int result = 100;
    if (theme) {
        CEduItemsDsc& native = m_items.GetNative();
        CEduItemsDsc& learned = m_items.GetLearned();
        result = m_items.LoadTheme(index, kSessionSentences);
        if (result == 1) {
            if (!m_native.AssignFrom(native.GetItems()) || !m_learned.AssignFrom(learned.GetItems())) {
                m_native.Clear();
                m_learned.Clear();
                result = 0;
            }
        } else if (HasNoSentences(*theme)) {
            // A new theme: the lists it will be saved from name it, and
            // each its side's language.
            native.m_themeId = theme->GetId();
            native.m_lngId = static_cast<std::uint32_t>(theme->GetLngId(0));
            learned.m_themeId = theme->GetId();
            learned.m_lngId = static_cast<std::uint32_t>(theme->GetLngId(1));
            result = 1;
        }
        if (result == 1) {
            m_pTheme = theme;
            m_nativeGeneration = native.GetItems().GetGeneration();
            m_learnedGeneration = learned.GetItems().GetGeneration();
        }
    }
    m_themes.SetThemeType(previousType);
    return result;
}

const char* CUTEditSession::GetNativeText(std::uint32_t i) const {
    const CEduItemListRW::CEduItem* item = m_native.GetAt(i);
    return item ? item->m_text.GetText() : nullptr;
}

const char* CUTEditSession::GetLearnedText(std::uint32_t i) const {
    const CEduItemListRW::CEduItem* item = m_learned.GetAt(i);
    return item ? item->m_text.GetText() : nullptr;
}

bool CUTEditSession::IsUnique(const char* native, const char* learned, std::int32_t skip) const {
    const char* n = native ? native : "";
    const char* l = learned ? learned : "";
    for (std::uint32_t i = 0; i < GetCount(); ++i) {
        if (static_cast<std::int32_t>(i) == skip) continue;
        const char* ni = GetNativeText(i);
        const char* li = GetLearnedText(i);
        if (std::strcmp(ni ? ni : "", n) == 0 && std::strcmp(li ? li : "", l) == 0) return false;
    }
    return true;
}

std::int32_t CUTEditSession::Add(const char* native, const char* learned) {
    const std::int32_t at = m_native.Add(native);
    if (at < 0) return -1;
    if (m_learned.Add(learned) < 0) {
        // A new item carries no id, so taking it back records no deletion.
        m_native.RemoveAt(static_cast<std::uint32_t>(at));
        return -1;
    }
    m_flags |= FLAG_ITEMS;
    return at;
}

void CUTEditSession::Remove(std::uint32_t i) {
    if (i >= GetCount()) return;
    m_native.RemoveAt(i);
    m_learned.RemoveAt(i);
    m_flags |= FLAG_ITEMS;
}

int CUTEditSession::Set(std::uint32_t i, const char* native, const char* learned) {
    CEduItemListRW::CEduItem* n = m_native.GetAt(i);
    CEduItemListRW::CEduItem* l = m_learned.GetAt(i);
    if (!n || !l) return 0;
    CText nativeText, learnedText;
    if (!nativeText.Set(native ? native : "") || !learnedText.Set(learned ? learned : "")) return 0;
    n->m_text = std::move(nativeText);
    l->m_text = std::move(learnedText);
    m_flags |= FLAG_TEXTS;
    return 1;
}

int CUTEditSession::Save(const std::string& nativeName, const std::string& learnedName) {
    if (!m_pTheme) return SAVE_FAILED;
    const bool names = (m_flags & (FLAG_NAMES | FLAG_ITEMS)) != 0;
    const bool items = (m_flags & (FLAG_TEXTS | FLAG_ITEMS)) != 0;
    if (!names && !items) return SAVE_OK;

    // Everything is checked before anything is written.
    if (names && (!IsValidName(nativeName) || !IsValidName(learnedName))) return SAVE_UNFIT;
    if (items) {
        for (std::uint32_t i = 0; i < GetCount(); ++i) {
            const char* n = GetNativeText(i);
            const char* l = GetLearnedText(i);
            if (!n || !l || !IsValidText(n) || !IsValidText(l)) return SAVE_UNFIT;
        }
    }
    CEduItemsDsc& loadedNative = m_items.GetNative();
    CEduItemsDsc& loadedLearned = m_items.GetLearned();
    // The ids of the pairs name entries of the lists loaded with the theme;
    // against any other lists they would name other items and recordings.
    if (items && (loadedNative.GetItems().GetGeneration() != m_nativeGeneration ||
                  loadedLearned.GetItems().GetGeneration() != m_learnedGeneration))
        return SAVE_FAILED;

    const std::uint32_t id = m_pTheme->GetId();
    const std::int32_t nativeId = m_pTheme->GetLngId(0);
    const std::int32_t learnedId = m_pTheme->GetLngId(1);

    CThemeDsc dsc(*m_pTheme);
    dsc.SetName(0, nativeName.c_str());
    dsc.SetName(1, learnedName.c_str());
    dsc.SetSentenceCount(GetCount());

    CEduItemListRW savedNative, savedLearned;
    CEduItemsDsc fileNative, fileLearned;
    if (items) {
        if (!Numbered(m_native, loadedNative.GetItems(), savedNative) ||
            !Numbered(m_learned, loadedLearned.GetItems(), savedLearned))
            return SAVE_FAILED;
        fileNative.m_themeId = fileLearned.m_themeId = id;
        fileNative.m_lngId = static_cast<std::uint32_t>(nativeId);
        fileLearned.m_lngId = static_cast<std::uint32_t>(learnedId);
        fileNative.m_kind = fileLearned.m_kind = treepaths::kKindSentences;
        if (!fileNative.GetItems().AssignFromList(savedNative) ||
            !fileLearned.GetItems().AssignFromList(savedLearned))
            return SAVE_FAILED;
    }

    CStagedFiles staged;
    bool ok = true;
    if (names) {
        ok = ok && staged.Stage(treepaths::ThemeDscPath(id, nativeId),
                                [&dsc](CFile& f) { return dsc.WritePart(f, 0); });
        ok = ok && staged.Stage(treepaths::ThemeDscPath(id, learnedId),
                                [&dsc](CFile& f) { return dsc.WritePart(f, 1); });
    }
    if (items) {
        ok = ok && staged.Stage(treepaths::ItemFilePath(id, nativeId, treepaths::kKindSentences),
                                [&fileNative](CFile& f) { return fileNative.Write(f); });
        ok = ok && staged.Stage(treepaths::ItemFilePath(id, learnedId, treepaths::kKindSentences),
                                [&fileLearned](CFile& f) { return fileLearned.Write(f); });
    }
    if (!ok) return SAVE_FAILED;

    // The own recordings of deleted pairs go before the new files can give
    // their ids to new pairs, which would otherwise inherit them.
    if (items && m_learned.GetDeletedCount() > 0) {
        CEduItemsCaps& caps = m_items.GetCaps();
        if (caps.Init(&loadedLearned, true) == 1 && caps.GetRecorded() > 0) {
            for (std::uint32_t k = 0; k < m_learned.GetDeletedCount(); ++k)
                caps.ClearFlags(m_learned.GetDeletedIds()[k], CEduItemsCaps::kOwnSound);
        }
        caps.Reset();
    }
    if (!staged.Commit()) return SAVE_FAILED;

    // The theme and the loaded lists follow the files.
    if (names) {
        m_pTheme->SetName(0, nativeName.c_str());
        m_pTheme->SetName(1, learnedName.c_str());
        m_pTheme->SetSentenceCount(GetCount());
    }
    if (items) {
        m_items.GetCaps().Reset();
        if (!loadedNative.GetItems().AssignFromList(savedNative) ||
            !loadedLearned.GetItems().AssignFromList(savedLearned) ||
            !m_native.AssignFrom(loadedNative.GetItems()) ||
            !m_learned.AssignFrom(loadedLearned.GetItems())) {
            // Saved, but without the lists to go on from: the theme is
            // closed rather than saved again from lists that lost their ids.
            m_items.Unload();
            m_native.Clear();
            m_learned.Clear();
            m_pTheme = nullptr;
            return SAVE_OK;
        }
        loadedNative.m_kind = loadedLearned.m_kind = treepaths::kKindSentences;
        m_nativeGeneration = loadedNative.GetItems().GetGeneration();
        m_learnedGeneration = loadedLearned.GetItems().GetGeneration();
    }
    return SAVE_OK;
}
