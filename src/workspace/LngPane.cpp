/*
 * Lets the learner pick the language to learn, or go back to the one learned before. Create notes
 * the current language in m_openingLng and builds the frame and the tiles; Hide removes them, so
 * each Show needs a Prepare before it. That noted language decides whether Back is offered and
 * what Back restores. LoadPair and IsPairLoaded are static and work on the host alone, so they can
 * be used without a pane.
 */
#include "workspace/LngPane.h"

#include <memory>
#include <new>
#include <tuple>

#include "content/AppDscMng.h"
#include "platform/Messages.h"
#include "workspace/MainWnd.h"
#include "workspace/PaneMng.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/LngItemMng.h"

// ---- TFrameLng ----

TFrameLng::TFrameLng(TFrmMain* owner, CLngPane* pane)
    : TPaneFrame(owner, pane->GetHost(), txt::kChooseLanguageHeading),
      m_pShpUser(NewBox("m_pShpUser")),
      m_pShpCount(NewBox("m_pShpCount")),
      m_pShpPage(NewBox("m_pShpPage")),
      m_pLblUser1(NewBoxLabel("m_pLblUser1", false)),
      m_pLblUser2(NewBoxLabel("m_pLblUser2", true)),
      m_pLblCount1(NewBoxLabel("m_pLblCount1", false)),
      m_pLblCount2(NewBoxLabel("m_pLblCount2", true)),
      m_pLblPage1(NewBoxLabel("m_pLblPage1", false)),
      m_pLblPage2(NewBoxLabel("m_pLblPage2", true)),
      m_pPane(pane) {
    setObjectName(QStringLiteral("TFrameLng"));
    m_pLblUser1->setText(UiText(txt::kBoxUser));
    m_pLblCount1->setText(UiText(txt::kBoxCount));
    m_pLblPage1->setText(UiText(txt::kBoxPage));

    // The side panel's three boxes, each a caption over a value.
    int top = kBoxTop;
    for (auto [shape, caption, value] : {std::tuple{m_pShpUser, m_pLblUser1, m_pLblUser2},
                                         std::tuple{m_pShpCount, m_pLblCount1, m_pLblCount2},
                                         std::tuple{m_pShpPage, m_pLblPage1, m_pLblPage2}}) {
        // Placed first, measured after: Bottom reads the shape's new position to find the top of
        // the next box.
        PlaceBox(shape, caption, value, top, BoxHeight());
        top = Bottom(shape) + kBoxGap;
    }
}

void TFrameLng::TileMouseDown(QWidget* sender, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    // The tile's tag goes to Select, so the frame itself never changes the learned language.
    if (CItemMng* mng = m_pPane->GetItemMng()) mng->Select(GfxItemTag(sender));
}

void TFrameLng::TileMouseMove(QWidget* sender) {
    if (CItemMng* mng = m_pPane->GetItemMng()) mng->Hover(GfxItemTag(sender));
}

// ---- CLngPane ----

CLngPane::~CLngPane() = default;

TFrameLng* CLngPane::GetLngFrame() const {
    // Create stores only a TFrameLng here, so the cast holds; without content the result is null.
    return static_cast<TFrameLng*>(m_pFrame.data());
}

int CLngPane::Create() {
    // Leftovers of an earlier or half-finished build go first, so a second call cannot leave two
    // frames behind.
    if (m_created || m_pFrame || m_pItemMng) DestroyContent();
    // Read before any tile exists, so a choice made in this pane cannot change it.
    m_openingLng = m_host.GetDscMng().GetLngDscMng()->GetCurrent();

    auto* frame = new (std::nothrow) TFrameLng(m_pOwner, this);
    if (!frame) {
        DestroyContent();
        return 0;
    }
    frame->hide();
    // Stored before Init, which is handed the pane and can reach the frame through it.
    m_pFrame = frame;
    m_pItemMng.reset(new (std::nothrow) CLngItemMng(m_host));
    if (!m_pItemMng || m_pItemMng->Init(this) != 1) {
        DestroyContent();
        return 0;
    }
    // Must come before Update, which ignores every code while m_created is 0.
    m_created = 1;
    Update(UPD_LABELS, 0);
    return 1;
}

int CLngPane::Prepare(std::int32_t) {
    // A full rebuild each time, since Hide has removed the content.
    return Create();
}

int CLngPane::Show(std::int32_t) {
    // ShowPage is not reached without content, and the frame appears only once its first page
    // stands.
    if (!m_created || ShowPage(0) != 1) return 0;
    m_pFrame->show();
    return 1;
}

void CLngPane::Hide() {
    if (!m_created) return;
    m_pFrame->hide();
    // m_openingLng is left alone here; the next Create reads it afresh.
    DestroyContent();
}

void CLngPane::Update(std::int32_t code, std::int32_t) {
    if (!m_created) return;
    switch (code) {
        case UPD_LABELS:
            ShowUser();
            ShowLngCount();
            break;
        case UPD_USER:
            // A change of user touches the name alone; the number of languages does not depend on
            // it.
            ShowUser();
            break;
        case UPD_PAGE:
            UpdatePage();
            break;
        default:
            break;
    }
}

void CLngPane::ShowUser() {
    TFrameLng* frame = GetLngFrame();
    frame->m_pLblUser2->setText(frame->UserName());
}

void CLngPane::ShowLngCount() {
    GetLngFrame()->m_pLblCount2->setText(QString::number(m_host.GetDscMng().GetLngDscMng()->GetCount()));
}

std::uint16_t CLngPane::ToolbarMask(std::int32_t openingLng, std::uint32_t page, std::uint32_t pageCount) {
    std::uint16_t mask = TFrmMain::TLB_SEARCH | TFrmMain::TLB_USER | TFrmMain::TLB_EXIT;
    // Only -1 means none. Index 0 is a language like the others and gets its Back button.
    if (openingLng != -1) mask |= TFrmMain::TLB_BACK;
    return static_cast<std::uint16_t>(mask | PageSteps(page, pageCount));
}

void CLngPane::UpdatePage() {
    // Uses the language of the opening, not the current one, so Back stays offered after a failed
    // load.
    ShowPageState(GetLngFrame()->m_pLblPage2, ToolbarMask(m_openingLng, CItemMng::kNone, 0));
}

bool CLngPane::IsPairLoaded(CWorkspaceHost& host) {
    CAppDscMng& dsc = host.GetDscMng();
    const CLngDsc* lng = dsc.GetLngDscMng()->GetCurrentLng();
    // Compares ids, not list positions. Without a current language the answer is false.
    return lng && dsc.GetThemeDscMng()->GetLoadedLngId() == lng->GetId();
}

int CLngPane::LoadPair(CWorkspaceHost& host, std::int32_t index) {
    CAppDscMng& dsc = host.GetDscMng();
    // The language must be current before LoadThemes, which takes no argument and loads for the
    // pair now set.
    dsc.GetLngDscMng()->SetCurrent(index);
    if (dsc.GetThemeDscMng()->LoadThemes() == 1) return 1;
    host.ShowError(ERR_HDR_CONTENT, 99);
    // Reset after the message, so the language that failed is still current while the error shows.
    dsc.GetLngDscMng()->SetCurrent(-1);
    return 0;
}

void CLngPane::Back() {
    // Back is offered only when a language was learned as the pane opened.
    if (m_openingLng == -1) return;
    // If the pane opened with language 2 and 2 is still current with its themes loaded, nothing is
    // loaded again. If 5 is current, or the themes of 2 are missing, LoadPair runs for 2.
    const bool same = m_host.GetDscMng().GetLngDscMng()->GetCurrent() == m_openingLng;
    if (same && IsPairLoaded(m_host)) {
        lexorin::PostMessage(m_pOwner, lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, 0);
        return;
    }
    // The opening's language again, or its themes once more when they could
    // not be loaded whole before (the theme pane then starts anew).
    if (LoadPair(m_host, m_openingLng) != 1) {
        // No language is learned now: the toolbar follows.
        Update(UPD_PAGE, 0);
        // The pane stays open. m_openingLng is unchanged, so another Back tries the same language
        // again.
        return;
    }
    // The theme pane gets 1 when the same language was loaded again and 0 when the language
    // changed back.
    lexorin::PostMessage(m_pOwner, lexorin::WM_APP_PANE_SWITCH, CAppPaneMng::PANE_THEME, same ? 1 : 0);
}
