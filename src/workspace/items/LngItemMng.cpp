#include "workspace/items/LngItemMng.h"

#include <QPointer>
#include <vector>

#include "content/AppDscMng.h"
#include "platform/Messages.h"
#include "workspace/LngPane.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/DlgLngCnfr.h"

CLngItemMng::CLngItemMng(CWorkspaceHost& host) : m_host(host) {}

CLngItemMng::~CLngItemMng() = default;

int CLngItemMng::Init(CPane* pane) {
    AttachPane(pane);
    auto* frame = pane ? dynamic_cast<TFrameLng*>(pane->GetFrame()) : nullptr;
    m_pLngs = m_host.GetDscMng().GetLngDscMng();
    if (!frame) {
        Reset();
        return 0;
    }
    m_count = m_pLngs->GetCount();

    const CFontDsc& font = m_pLngs->GetNative().GetFont(0);
    CGfxItemCreateParams params;
    params.firstFont = &font;
    params.mouseDown = [frame](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        frame->TileMouseDown(sender, button);
    };
    params.mouseMove = [frame](QWidget* sender, Qt::KeyboardModifiers, int, int) {
        frame->TileMouseMove(sender);
    };
    CGfxItemPT prototype;
    CGfxItemMngLayout layout = frame->TileArea(params, prototype, m_count);
    if (m_grid.Create(layout) != 1) {
        Reset();
        return 0;
    }
    m_tilesPerPage = layout.count;
    m_pageCount = (m_count + m_tilesPerPage - 1) / m_tilesPerPage;

    // Alphabetical by name; a language without one sorts as the empty name.
    std::vector<const char*> names(m_count);
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const CLngDsc* lng = m_pLngs->GetAt(i);
        names[i] = lng && lng->GetName() ? lng->GetName() : "";
    }
    if (SortOrder(names.data(), font.GetCharset()) != 1) {
        Reset();
        return 0;
    }
    m_initialised = 1;
    return 1;
}

const CGfxItemContent* CLngItemMng::GetContent(std::uint32_t position) {
    if (!m_pLngs || position >= m_count || position >= m_order.size()) return nullptr;
    const std::int32_t index = m_order[position];
    const CLngDsc* lng = m_pLngs->GetAt(static_cast<std::uint32_t>(index));
    if (!lng || !lng->GetPicturePath(0, m_path)) return nullptr;
    m_content = {position, lng->GetName() ? lng->GetName() : "", m_path.GetText(), nullptr};
    // The learned language's tile shows as chosen until another is clicked.
    if (m_selected == kNone && index == m_pLngs->GetCurrent()) m_selected = position;
    return &m_content;
}

void CLngItemMng::Select(std::uint32_t position) {
    if (!m_pLngs || position >= m_count || position >= m_order.size()) return;
    CItemMngPS::Select(position);
    const std::int32_t index = m_order[position];
    const CLngDsc* lng = m_pLngs->GetAt(static_cast<std::uint32_t>(index));
    if (!lng) return;

    // The name plays on while the learner decides.
    if (lng->GetSoundPath(1, m_path)) m_host.GetAudio().Play(m_path.GetText());
    // The dialog's loop runs whatever was posted before; should that have
    // taken the pane's content (this manager with its frame) away, nothing
    // here is touched after it.
    const QPointer<QWidget> frame = m_pPane ? m_pPane->GetFrame() : nullptr;
    int result = 0;
    {
        TFrmLngCnfr dialog(m_host, m_host.GetMainWnd(), index);
        result = dialog.exec();
    }
    if (!frame || result != 1) return;

    TFrmMain* wnd = m_host.GetMainWnd();
    // The language already learned leads back without a new load, but only
    // while its themes are whole: after a load that failed they are loaded
    // again, as for a new choice.
    if (index == m_pLngs->GetCurrent() && CLngPane::IsPairLoaded(m_host)) {
        lexorin::PostMessage(wnd, lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, 0);
        return;
    }
    if (CLngPane::LoadPair(m_host, index) != 1) {
        // No language is learned now: the toolbar follows.
        if (m_pPane) m_pPane->Update(UPD_PAGE, 0);
        return;
    }
    CThemeDscMng* themes = m_host.GetDscMng().GetThemeDscMng();
    if (themes->GetCountOfType(themes->GetThemeType()) == 0) themes->SetThemeType(CThemeDscMng::kTypeAll);
    lexorin::PostMessage(wnd, lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, 1);
}
