/*
 * Presents the items of the loaded theme on the list pane and lets the user play, record and
 * delete sounds for them. Init comes first: it builds the grid, counts the pages and fills
 * m_order, which turns a position into an item index. ShowPage copies the item flags from m_pCaps
 * to the tile marks, and the base class then asks GetContent for what each tile shows. Recording
 * and deleting change those flags and the marks of shown tiles, and the buttons are refreshed from
 * the audio state, the selection and the number of recordings.
 */
#include "workspace/items/ListItemMng.h"

#include <QLabel>
#include <algorithm>
#include <string>
#include <vector>

#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "controls/ImgButton.h"
#include "controls/ImgRadioButton.h"
#include "platform/os/FileSystem.h"
#include "workspace/ListPane.h"
#include "workspace/MainWnd.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/DlgDelUsrSnd.h"

CListItemMng::CListItemMng(CWorkspaceHost& host) : m_host(host) {}

CListItemMng::~CListItemMng() {
    // Virtual calls no longer reach a derived class from a destructor, so the Reset meant is
    // named. The base destructors run their own Reset afterwards, which only clears the same
    // fields again.
    CListItemMng::Reset();
}

TFrmDelUsrSnd* CListItemMng::GetDelDialog() const {
    return m_pDlgDelUsrSnd.data();
}

TFrameList* CListItemMng::Frame() const {
    // A null pane or one of another class gives null here, which the button updates take as
    // nothing to do.
    auto* pane = dynamic_cast<CListPane*>(m_pPane);
    return pane ? pane->GetFrameList() : nullptr;
}

bool CListItemMng::IsRecording() const {
    return (m_host.GetAudio().GetState() & CWorkspaceAudio::STATE_RECORDING) != 0;
}

bool CListItemMng::SelectedOnPage() const {
    // The comparison with m_count also rules out kNone, the largest 32-bit value.
    return m_selected < m_count && IsOnCurrentPage(m_selected);
}

void CListItemMng::Reset() {
    // If Qt has already deleted the dialog with its owner, the QPointer is null and the delete
    // does nothing, so the dialog is never deleted twice.
    delete m_pDlgDelUsrSnd.data();
    m_pDlgDelUsrSnd = nullptr;
    CItemMngPS::Reset();
}

int CListItemMng::Init(CPane* pane) {
    // This must come before Frame(): it resets the old state and then stores the pane in which
    // Frame() looks.
    AttachPane(pane);
    TFrameList* frame = Frame();
    if (!frame) {
        Reset();
        return 0;
    }
    CAppDscMng& dsc = m_host.GetDscMng();
    m_pItems = dsc.GetEduItemsDscMng();
    m_pCaps = &m_pItems->GetCaps();
    CEduItemsDsc& native = m_pItems->GetNative();
    m_count = native.GetItems().GetViewCount();

    // Words show their picture between the two texts.
    CLngDscMng* lngs = dsc.GetLngDscMng();
    const CLngDsc* learnedLng = lngs->GetCurrentLng();
    CGfxItemCreateParams params;
    // The mouse handlers hold a QPointer, not a plain pointer: it turns null when the frame is
    // destroyed, and a late event is then ignored.
    QPointer<TFrameList> target(frame);
    params.mouseDown = [target](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                int y) {
        if (target) target->TileMouseDown(sender, button, shift, x, y);
    };
    params.mouseMove = [target](QWidget* sender, Qt::KeyboardModifiers shift, int x, int y) {
        if (target) target->TileMouseMove(sender, shift, x, y);
    };
    params.firstFont = &lngs->GetNative().GetFont(0);
    params.secondFont = learnedLng ? &learnedLng->GetFont(0) : nullptr;
    const CGfxItemTPT words;
    const CGfxItemTT sentences;

    const CGfxItem& prototype = native.m_kind == treepaths::kKindWords
                                    ? static_cast<const CGfxItem&>(words)
                                    : static_cast<const CGfxItem&>(sentences);
    CGfxItemMngLayout layout = frame->TileArea(params, prototype, m_count);
    if (m_grid.Create(layout) != 1) {
        Reset();
        return 0;
    }
    m_tilesPerPage = layout.count;
    // Rounds up, so a partly filled last page counts: 25 items on 12 tiles give 2 + 1 = 3 pages. A
    // grid that was created has at least one tile, so the division is never by zero.
    m_pageCount = m_count / m_tilesPerPage + (m_count % m_tilesPerPage ? 1 : 0);

    // The marks of the items the user has recorded, found anew on every entry.
    if (m_pCaps->Init(&m_pItems->GetLearned(), true) != 1) {
        Reset();
        return 0;
    }

    CThemeDscMng* themes = dsc.GetThemeDscMng();
    const CThemeDsc* theme = themes->GetAt(static_cast<std::uint32_t>(themes->GetSelected()));
    if (theme && (theme->GetFlags() & kThemeSorted)) {
        std::vector<const char*> texts(m_count);
        // The texts are gathered in item order, so the numbers that SortOrder puts into m_order
        // are item indices.
        for (std::uint32_t i = 0; i < m_count; ++i) texts[i] = native.GetItems().GetViewItem(i)->m_pText;
        if (SortOrder(texts.data(), lngs->GetNative().GetFont(0).GetCharset()) != 1) {
            Reset();
            return 0;
        }
    } else {
        m_order.resize(m_count);
        // Without sorting, position and item index are the same.
        for (std::uint32_t i = 0; i < m_count; ++i) m_order[i] = static_cast<std::int32_t>(i);
    }

    // Set only after every step has succeeded; each failure above goes through Reset, which leaves
    // it 0. No page is shown yet: m_currentPage stays kNone until ShowPage.
    m_initialised = 1;
    UpdateRecordButton();
    UpdateStopButton();
    UpdateDeleteButton();
    return 1;
}

const CGfxItemContent* CListItemMng::GetContent(std::uint32_t position) {
    // The result points to m_content, which the next call overwrites, and the sound methods reuse
    // m_path. A caller must therefore use it at once, as the base ShowPage does.
    if (!m_pItems || position >= m_count || position >= m_order.size()) return nullptr;
    const auto item = static_cast<std::uint32_t>(m_order[position]);
    const CEduItemsDsc& native = m_pItems->GetNative();
    const CEduItemListRO::CEntry* nativeEntry = native.GetItems().GetViewItem(item);
    const CEduItemListRO::CEntry* learnedEntry = m_pItems->GetLearned().GetItems().GetViewItem(item);
    if (!nativeEntry || !learnedEntry) return nullptr;
    if (native.m_kind == treepaths::kKindWords) {
        if (!native.GetPicturePath(item, m_path)) return nullptr;
        m_content = {position, nativeEntry->m_pText, m_path.GetText(), learnedEntry->m_pText};
    } else {
        m_content = {position, nativeEntry->m_pText, learnedEntry->m_pText, nullptr};
    }
    return &m_content;
}

int CListItemMng::ShowPage(std::uint32_t page) {
    // Each tile of the page takes its item's marks; a recorded item's tile
    // shows the marked background.
    if (m_pCaps && page < m_pageCount) {
        // Marks are set before the base call, because that call sets the tile states that bring up
        // the look. With 30 items on 12 tiles, page 2 runs from position 24 to min(35, 29) = 29
        // and touches tiles 0 to 5.
        const std::uint32_t first = page * m_tilesPerPage;
        const std::uint32_t last = std::min(first + m_tilesPerPage - 1, m_count - 1);
        for (std::uint32_t pos = first; pos <= last; ++pos) {
            if (CGfxItem* tile = m_grid.GetAt(pos - first))
                tile->m_mark = m_pCaps->GetFlags(static_cast<std::uint32_t>(m_order[pos]));
        }
    }
    if (CItemMngPS::ShowPage(page) != 1) return 0;
    // Has to follow the base call, which changes the current page: the selection may have left the
    // page or come back to it.
    UpdateRecordButton();
    return 1;
}

void CListItemMng::Select(std::uint32_t position) {
    CItemMngPS::Select(position);
    // Again on every click, the selected tile's too.
    if (m_pItems && position < m_count &&
        m_pItems->GetLearned().GetSoundPath(static_cast<std::uint32_t>(m_order[position]), m_path, false)) {
        m_host.GetAudio().Play(m_path.GetText());
    }
    UpdateRecordButton();
}

void CListItemMng::PlayRecording(std::uint32_t position) {
    CItemMngPS::Select(position);
    if (m_pItems && position < m_count) {
        const auto item = static_cast<std::uint32_t>(m_order[position]);
        // The flag is tested first, so an item without a recording is selected but stays silent.
        if ((m_pCaps->GetFlags(item) & CEduItemsCaps::kOwnSound) &&
            m_pItems->GetLearned().GetSoundPath(item, m_path, true)) {
            m_host.GetAudio().Play(m_path.GetText());
        }
    }
    UpdateRecordButton();
}

void CListItemMng::Record() {
    // The button offers a recording only for a selected item on the page.
    if (!SelectedOnPage() || IsRecording()) return;
    CWorkspaceAudio& audio = m_host.GetAudio();
    // Without a device or an input nothing starts, and nothing is said.
    if (audio.Record(kRecordMs, kRecordBits, kRecordRate) != 0 || !IsRecording()) return;

    // The selection cannot change meanwhile: clicks on the tiles wait.
    const auto item = static_cast<std::uint32_t>(m_order[m_selected]);
    const std::uint32_t tile = m_selected % m_tilesPerPage;
    UpdateRecordButton();
    UpdateStopButton();
    UpdateDeleteButton();
    if (TFrameList* frame = Frame()) frame->m_pLblRecord->show();

    // The end of the time or the Stop button clears the recording state.
    while (IsRecording()) m_host.Wait(kWaitSliceMs);

    // Stays false when the entry is missing or the save fails; both end in the same message below.
    bool saved = false;
    CEduItemsDsc& learned = m_pItems->GetLearned();
    if (const CEduItemListRO::CEntry* entry = learned.GetItems().GetViewItem(item)) {
        // The whole folder path: a theme may come without any sound folder.
        const std::string folder = treepaths::UserSoundDir(
            learned.m_themeId, static_cast<std::int32_t>(learned.m_lngId), learned.m_kind);
        lexorin::os::MakeDirs(folder);
        saved = audio.SaveRecording(treepaths::UserSoundFile(folder, entry->m_id).c_str()) == 0;
    }
    if (saved) {
        // The flag is what PlayRecording checks. It is set before UpdateDeleteButton runs, which
        // reads the number of recordings.
        m_pCaps->SetFlags(item, CEduItemsCaps::kOwnSound);
        // The tile keeps its selected look; the marked one shows once another
        // tile is selected.
        if (CGfxItem* t = m_grid.GetAt(tile)) t->m_mark = m_pCaps->GetFlags(item);
    }
    audio.CloseFile();
    UpdateRecordButton();
    UpdateStopButton();
    UpdateDeleteButton();
    if (TFrameList* frame = Frame()) frame->m_pLblRecord->hide();
    // The message comes last, when the buttons and the label are already back in their idle state.
    if (!saved) {
        const CAppTextList* texts = AppServices().GetTextList();
        const char* text = texts ? texts->GetText(kTextNotSaved) : nullptr;
        m_host.MsgBox(text ? text : "The recording could not be saved.", MB_OK);
    }
}

void CListItemMng::DeleteRecordings() {
    if (!m_pCaps || m_pCaps->GetRecorded() == 0 || IsRecording()) return;
    if (!m_pDlgDelUsrSnd) m_pDlgDelUsrSnd = new TFrmDelUsrSnd(m_host, m_host.GetMainWnd());
    // The selected item's recording is offered when it has one and is on the page.
    const bool selectedRecorded =
        SelectedOnPage() &&
        (m_pCaps->GetFlags(static_cast<std::uint32_t>(m_order[m_selected])) & CEduItemsCaps::kOwnSound);
    m_pDlgDelUsrSnd->EnableSelected(selectedRecorded);
    m_pDlgDelUsrSnd->CentreOnOwner();
    // exec runs its own event loop, in which the dialog can be destroyed along with its owner, so
    // the QPointer is tested again before the dialog is read.
    if (m_pDlgDelUsrSnd->exec() != 1 || !m_pDlgDelUsrSnd) return;

    if (m_pDlgDelUsrSnd->m_pIRdbAll->isChecked()) {
        m_pCaps->ClearFlags(CEduItemsCaps::kAll, CEduItemsCaps::kOwnSound);
        // Flags are cleared for all items, but only the tiles shown need a new mark now; other
        // pages take theirs in ShowPage. The test also fails for kNone, when no page is shown.
        if (m_currentPage < m_pageCount) {
            const std::uint32_t first = m_currentPage * m_tilesPerPage;
            const std::uint32_t last = std::min(first + m_tilesPerPage - 1, m_count - 1);
            for (std::uint32_t pos = first; pos <= last; ++pos) {
                CGfxItem* t = m_grid.GetAt(pos - first);
                if (!t) continue;
                t->m_mark = m_pCaps->GetFlags(static_cast<std::uint32_t>(m_order[pos]));
                // Setting the state again brings up the unmarked look. The selected tile is left
                // alone and changes when another one is selected.
                if (pos != m_selected)
                    t->SetState(pos == m_hover ? CGfxItem::STATE_HOVER : CGfxItem::STATE_NORMAL);
            }
        }
    } else if (m_selected < m_count) {
        const auto item = static_cast<std::uint32_t>(m_order[m_selected]);
        m_pCaps->ClearFlags(item, CEduItemsCaps::kOwnSound);
        if (IsOnCurrentPage(m_selected)) {
            if (CGfxItem* t = m_grid.GetAt(m_selected % m_tilesPerPage)) t->m_mark = m_pCaps->GetFlags(item);
        }
    }
    UpdateDeleteButton();
}

void CListItemMng::UpdateRecordButton() {
    // Depends on the audio state, the selection and the page, so it must be called after each of
    // them changes.
    if (TFrameList* frame = Frame()) frame->m_pIBtnRecord->setEnabled(!IsRecording() && SelectedOnPage());
}

void CListItemMng::UpdateStopButton() {
    if (TFrameList* frame = Frame()) frame->m_pIBtnStop->setEnabled(IsRecording());
}

void CListItemMng::UpdateDeleteButton() {
    if (TFrameList* frame = Frame())
        frame->m_pIBtnDelete->setEnabled(m_pCaps && m_pCaps->GetRecorded() > 0 && !IsRecording());
}
