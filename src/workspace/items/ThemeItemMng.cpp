/*
 * Shows the themes as tiles and turns a click into a session. Init builds the grid and m_order,
 * which maps a tile position to a theme index; GetContent and Select both go through that map.
 * Select is a chain in which each step can end the click: a user, the setup dialog, the loading of
 * the items, and last the message that asks the main window for the next pane.
 */
#include "workspace/items/ThemeItemMng.h"

#include <new>
#include <vector>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "content/AppDscMng.h"
#include "platform/Messages.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/ThemePane.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/DlgThemeSet.h"

CThemeItemMng::CThemeItemMng(CWorkspaceHost& host)
    : m_host(host), m_pThemes(host.GetDscMng().GetThemeDscMng()) {}

CThemeItemMng::~CThemeItemMng() {
    // The QPointer reads null if the dialog has already been destroyed elsewhere, and deleting
    // null does nothing.
    delete m_pFrmThemeSet.data();
}

TFrmThemeSet* CThemeItemMng::GetSetupDialog() const {
    return m_pFrmThemeSet.data();
}

int CThemeItemMng::Init(CPane* pane) {
    AttachPane(pane);
    const std::uint32_t n = m_pThemes->GetCount();
    // No themes of the type: no tiles and no pages; the page label reads 0 / 0.
    if (n == 0) return 1;
    auto* frame = pane ? dynamic_cast<TFrameTheme*>(pane->GetFrame()) : nullptr;
    if (!frame) {
        Reset();
        return 0;
    }
    m_count = n;

    CLngDscMng* lngs = m_host.GetDscMng().GetLngDscMng();
    const CLngDsc* learned = lngs->GetCurrentLng();
    CGfxItemCreateParams params;
    params.mouseDown = [frame](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        frame->TileMouseDown(sender, button);
    };
    params.mouseMove = [frame](QWidget* sender, Qt::KeyboardModifiers, int, int) {
        frame->TileMouseMove(sender);
    };
    params.firstFont = &lngs->GetNative().GetFont(0);
    // With no learned language there is no second font, and the tiles are still made.
    params.secondFont = learned ? &learned->GetFont(0) : nullptr;

    CGfxItemTPT prototype;
    CGfxItemMngLayout layout = frame->TileArea(params, prototype, n);
    if (m_grid.Create(layout) != 1) {
        Reset();
        return 0;
    }
    m_tilesPerPage = layout.count;
    // Rounds up so that a part-filled last page counts: 13 themes on 12 tiles give (13 + 11) / 12
    // = 2 pages.
    m_pageCount = (n + m_tilesPerPage - 1) / m_tilesPerPage;

    const CAppCfg* cfg = AppServices().GetCfg();
    if (cfg && cfg->GetSortFlag()) {
        std::vector<const char*> names(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const CThemeDsc* dsc = m_pThemes->GetAt(i);
            names[i] = dsc && dsc->GetName(0) ? dsc->GetName(0) : "";
        }
        if (SortOrder(names.data(), lngs->GetNative().GetFont(0).GetCharset()) != 1) {
            Reset();
            return 0;
        }
    } else {
        // Unsorted, position and index are the same, but m_order must still be filled because
        // GetContent and Select refuse positions beyond its size.
        m_order.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) m_order[i] = static_cast<std::int32_t>(i);
    }
    m_initialised = 1;
    return 1;
}

const CGfxItemContent* CThemeItemMng::GetContent(std::uint32_t position) {
    if (position >= m_count || position >= m_order.size()) return nullptr;
    const std::int32_t index = m_order[position];
    const CThemeDsc* dsc = m_pThemes->GetAt(static_cast<std::uint32_t>(index));
    if (!dsc || !dsc->GetPicturePath(0, m_text)) return nullptr;
    // m_content is one shared object, so a caller must be done with the result before the next
    // call overwrites it.
    m_content.id = position;
    m_content.text1 = dsc->GetName(0);
    m_content.text2OrPicture = m_text.GetText();
    m_content.text2 = dsc->GetName(1);
    // The theme chosen last shows as selected once its page is drawn.
    if (m_selected == kNone && index == m_pThemes->GetSelected()) m_selected = position;
    return &m_content;
}

bool CThemeItemMng::NeedsLoad(std::uint32_t flags, const CThemeDsc& theme, std::uint32_t loadedThemeId,
                              std::uint32_t loadedLearnedId, std::int32_t loadedKind) {
    // The grammar flag is tested first, so it wins even when the mixed flag is set too.
    if (flags & kSessionGrammar) return false;
    if (flags & kSessionMixed) return true;
    const std::int32_t kind = (flags & kSessionWords) ? 0 : 1;
    // One difference is enough: the same theme and language loaded as kind 0 are loaded again for
    // a session without kSessionWords, whose kind is 1.
    return loadedThemeId != theme.GetId() ||
           loadedLearnedId != static_cast<std::uint32_t>(theme.GetLngId(1)) || loadedKind != kind;
}

std::uint32_t CThemeItemMng::TargetPane(std::uint32_t flags) {
    if (flags & kSessionGrammar) return CAppPaneMng::PANE_DESCRIPTION;
    if (flags & kSessionList) return CAppPaneMng::PANE_LIST;
    return CAppPaneMng::PANE_LEARNING;
}

void CThemeItemMng::Select(std::uint32_t position) {
    CItemMngPS::Select(position);
    if (position >= m_count || position >= m_order.size()) return;
    const std::int32_t index = m_order[position];
    CThemeDsc* theme = m_pThemes->GetAt(static_cast<std::uint32_t>(index));
    if (!theme) return;
    TFrmMain* wnd = m_host.GetMainWnd();

    // The theme says its name in the learned language; it plays on while the
    // dialogs below are open.
    if (theme->GetSoundPath(1, 0, m_text)) m_host.GetAudio().Play(m_text.GetText());

    // A session needs a user: the User command asks for one, as its button does.
    CUserDscMng* users = m_host.GetDscMng().GetUserDscMng();
    if (users->GetCurrent() == -1) {
        if (wnd) wnd->m_pTlbBtnUser->click();
        // Asked again because the click may have left no user chosen; the theme selection is then
        // untouched.
        if (users->GetCurrent() == -1) return;
    }

    // Stored before the setup opens and kept if it is cancelled; LoadTheme below takes its index
    // from here.
    m_pThemes->SetSelected(static_cast<std::uint32_t>(index));

    if (!m_pFrmThemeSet) {
        m_pFrmThemeSet = new (std::nothrow) TFrmThemeSet(m_host, wnd);
        if (!m_pFrmThemeSet) return;
    }
    // The dialog is kept between clicks, so it has to be prepared for the clicked theme each time.
    if (m_pFrmThemeSet->Prepare(theme) != 1) return;
    m_pFrmThemeSet->CentreOnOwner();
    if (m_pFrmThemeSet->exec() != 1) return;

    const std::uint32_t flags = m_pThemes->GetSessionFlags();
    CEduItemsDscMng* items = m_host.GetDscMng().GetEduItemsDscMng();
    if (NeedsLoad(flags, *theme, items->GetNative().m_themeId, items->GetLearned().m_lngId,
                  items->GetNative().m_kind)) {
        const int rc = items->LoadTheme(static_cast<std::uint32_t>(m_pThemes->GetSelected()), flags);
        // A failed load shows its code and ends here, so no pane switch is asked for.
        if (rc != 1) {
            m_host.ShowError(ERR_HDR_CONTENT, rc);
            return;
        }
    }
    if (wnd) lexorin::PostMessage(wnd, lexorin::WM_APP_PANE_SWITCH, TargetPane(flags), 1);
}
