/*
 * Shows the themes as pages of tiles beside a side panel of five values. The first Prepare goes to
 * Create, which builds the frame and the tile manager; later ones reuse both. Show then asks for a
 * page where one is needed and makes the frame visible. Mouse input runs from the frame through
 * the pane to the tile manager, while Update leads the other way, from a code to the labels it
 * refreshes. Both parts exist only once Create has succeeded, and m_created guards the entry
 * points until then.
 */
#include "workspace/ThemePane.h"

#include <new>

#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "platform/Messages.h"
#include "workspace/MainWnd.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/ThemeItemMng.h"

namespace {

// The toolbar of the theme pane: Search, Print, User, Language, Exit and
// Theme type, with Prev and Next where there is a page to go to.
constexpr std::uint16_t kThemeToolbar = TFrmMain::TLB_SEARCH | TFrmMain::TLB_PRINT | TFrmMain::TLB_USER |
                                        TFrmMain::TLB_LANGUAGE | TFrmMain::TLB_EXIT |
                                        TFrmMain::TLB_THEME_TYPE;
// Print adds the bit 0x10 to the 0x1E8 that the pane manager leaves enabled when no pane is shown.
static_assert(kThemeToolbar == 0x1F8);

}  // namespace

// ---- TFrameTheme ----

TFrameTheme::TFrameTheme(QWidget* owner, CThemePane* pane)
    : TPaneFrame(owner, pane->GetHost(), txt::kChooseThemeHeading), m_pPane(pane) {
    hide();
    setObjectName(QStringLiteral("TFrameTheme"));

    // The first three members are references, so the assignments in the loop below set the frame's
    // own pointers.
    struct Box {
        TFrameShape*& shape;
        QLabel*& caption;
        QLabel*& value;
        const char* names[3];
        txt::UiTextId text;
    };
    Box boxes[] = {
        {m_pShpUser, m_pLblUser1, m_pLblUser2, {"m_pShpUser", "m_pLblUser1", "m_pLblUser2"}, txt::kBoxUser},
        {m_pShpLng, m_pLblLng1, m_pLblLng2, {"m_pShpLng", "m_pLblLng1", "m_pLblLng2"}, txt::kBoxLanguage},
        {m_pShpTType,
         m_pLblTType1,
         m_pLblTType2,
         {"m_pShpTType", "m_pLblTType1", "m_pLblTType2"},
         txt::kBoxThemeType},
        {m_pShpCount,
         m_pLblCount1,
         m_pLblCount2,
         {"m_pShpCount", "m_pLblCount1", "m_pLblCount2"},
         txt::kBoxCount},
        {m_pShpPage, m_pLblPage1, m_pLblPage2, {"m_pShpPage", "m_pLblPage1", "m_pLblPage2"}, txt::kBoxPage},
    };
    // Five boxes down the side panel, each a caption over a value.
    int top = kBoxTop;
    for (Box& b : boxes) {
        b.shape = NewBox(b.names[0]);
        b.caption = NewBoxLabel(b.names[1], false);
        b.value = NewBoxLabel(b.names[2], true);
        b.caption->setText(UiText(b.text));
        PlaceBox(b.shape, b.caption, b.value, top, BoxHeight());
        // With a line height of 16 a box is 2 * 16 + 8 = 40 high, so the tops run 16, 62, 108 and
        // so on.
        top = Bottom(b.shape) + kBoxGap;
    }
}

CThemeItemMng* TFrameTheme::ItemMng() const {
    // Null while Create has made the frame but not yet the manager, so both mouse handlers test
    // the result.
    return m_pPane ? m_pPane->GetThemeItemMng() : nullptr;
}

void TFrameTheme::TileMouseDown(QWidget* sender, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    if (CThemeItemMng* mng = ItemMng()) mng->Select(GfxItemTag(sender));
}

void TFrameTheme::TileMouseMove(QWidget* sender) {
    if (CThemeItemMng* mng = ItemMng()) mng->Hover(GfxItemTag(sender));
}

// ---- CThemePane ----

CThemePane::CThemePane(CWorkspaceHost& host) : CPanePS(host) {}

CThemePane::~CThemePane() = default;

TFrameTheme* CThemePane::GetThemeFrame() const {
    // The cast holds because Create stores nothing but a TFrameTheme here.
    return static_cast<TFrameTheme*>(m_pFrame.data());
}

CThemeItemMng* CThemePane::GetThemeItemMng() const {
    return static_cast<CThemeItemMng*>(m_pItemMng.get());
}

int CThemePane::Create() {
    auto* frame = new (std::nothrow) TFrameTheme(m_pOwner, this);
    m_pFrame = frame;
    auto* mng = frame ? new (std::nothrow) CThemeItemMng(m_host) : nullptr;
    m_pItemMng.reset(mng);
    // On failure m_created is not set, so a later Prepare comes back to Create.
    if (!mng || mng->Init(this) != 1) {
        DestroyContent();
        return 0;
    }
    // Must come before Update, which returns at once while this is 0 and would leave the labels
    // without values.
    m_created = 1;
    Update(UPD_LABELS, 0);
    return 1;
}

int CThemePane::Prepare(std::int32_t param) {
    // The first preparation builds everything whatever the parameter is.
    if (!m_created) return Create();
    if (param == 0) {
        Update(UPD_USER, 0);
        Update(UPD_PAGE, 0);
    } else if (param == 1) {
        // A 0 from here makes the pane manager's Switch keep the old pane and restore its toolbar.
        if (m_pItemMng->Init(this) != 1) return 0;
        Update(UPD_LABELS, 0);
    }
    return 1;
}

int CThemePane::Show(std::int32_t param) {
    if (m_pOwner) m_pOwner->SetHelpContext(HELP_THEME);
    if (!m_created) return 0;
    // A pane that never showed a page (made by a preparation with 0) starts
    // at the first, as after a rebuild.
    if (param == 1 || GetThemeItemMng()->GetCurrentPage() == CItemMng::kNone) {
        if (ShowPage(0) != 1) return 0;
    }
    // Reached only when any page asked for above was shown, so a failure does not bring up the
    // frame.
    m_pFrame->show();
    // The learned language greets the user after start and after a new
    // language was chosen.
    if (param == 1 && m_pOwner) lexorin::PostMessage(m_pOwner, lexorin::WM_APP_REQUEST);
    return 1;
}

void CThemePane::Hide() {
    // The content stays, which lets a return with 0 find its page again.
    if (m_created && m_pFrame) m_pFrame->hide();
}

void CThemePane::Update(std::int32_t code, std::int32_t value) {
    if (!m_created) return;
    switch (code) {
        case UPD_LABELS:
            ShowUser();
            ShowLng();
            ShowThemeCount();
            break;
        case UPD_USER:
            ShowUser();
            break;
        case UPD_PAGE:
            UpdatePage();
            break;
        case UPD_THEMES:
            // 0 builds the tiles anew and goes to the first page; any other value asks for the
            // current page again and leaves the count alone.
            if (value == 0) {
                m_pItemMng->Init(this);
                ShowThemeCount();
                ShowPage(0);
            } else {
                CThemeItemMng* mng = GetThemeItemMng();
                mng->ShowPage(mng->GetCurrentPage());
            }
            break;
        default:
            break;
    }
}

void CThemePane::ShowUser() {
    TFrameTheme* frame = GetThemeFrame();
    frame->m_pLblUser2->setText(frame->UserName());
}

void CThemePane::ShowLng() {
    const CLngDsc* lng = m_host.GetDscMng().GetLngDscMng()->GetCurrentLng();
    GetThemeFrame()->m_pLblLng2->setText(lng ? UiString(lng->GetName()) : QString());
}

// Fills two boxes, the count and the theme type, so UPD_LABELS covers all but the page box.
void CThemePane::ShowThemeCount() {
    CThemeDscMng* themes = m_host.GetDscMng().GetThemeDscMng();
    TFrameTheme* frame = GetThemeFrame();
    frame->m_pLblCount2->setText(QString::number(themes->GetCount()));
    frame->m_pLblTType2->setText(UiText(txt::ThemeTypeName(themes->GetThemeType())));
}

void CThemePane::UpdatePage() {
    // The mask passed is the base without Prev and Next, which depend on the page.
    ShowPageState(GetThemeFrame()->m_pLblPage2, kThemeToolbar);
}
