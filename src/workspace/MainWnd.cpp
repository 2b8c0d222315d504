/*
 * Runs the program's top-level window: it draws and drives the toolbar, receives posted messages
 * and opens the dialogs. Messages arrive in event and go through DefaultHandler to the audio, the
 * pane switch or the information box, while toolbar clicks go to the active pane or to a dialog.
 * One button order, 0 to 9, is shared by the captions, the images, GetToolButton and the bits of
 * the saved toolbar state, so a change to it must be made in all of them. The host is started
 * once, after the first show, and the program ends only through FormClose.
 */
#include "workspace/MainWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

#include "base/Text.h"
#include "base/UiTextIds.h"
#include "content/AppDscMng.h"
#include "dialogs/DlgAbout.h"
#include "dialogs/DlgPrint1.h"
#include "dialogs/DlgPrint2.h"
#include "dialogs/DlgSearch.h"
#include "dialogs/DlgTType.h"
#include "dialogs/DlgUsers.h"
#include "dialogs/PrinterSetup.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "workspace/Colors.h"
#include "workspace/Pane.h"
#include "workspace/PaneMng.h"
#include "workspace/ToolbarImages.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

using lexorin::ColorFromRef;

namespace {

// The toolbar's background, with a light line above and a shadow below.
class TToolBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The fill comes first, since it would cover the lines. On a bar 50 pixels high the light line
    // lies at y 0 and the two shadow lines at y 48 and 49.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), ColorFromRef(TFrmMain::kToolbarColor));
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(0, height() - 2, width() - 1, height() - 2);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

// Leaves the light line at the top of the bar uncovered by the buttons.
constexpr int kButtonTop = 2;
constexpr int kButtonLeft = 2;
// The captions' UI texts, in toolbar order.
constexpr txt::UiTextId kCaptionIds[lexorin::kToolbarImageCount] = {
    txt::kToolbarPrev,      txt::kToolbarNext, txt::kToolbarBack,     txt::kToolbarSearch, txt::kToolbarPrint,
    txt::kToolbarThemeType, txt::kToolbarUser, txt::kToolbarLanguage, txt::kToolbarAbout,  txt::kToolbarExit};

}  // namespace

// ---- TFrmMain ----

TFrmMain::TFrmMain(CWorkspaceHost& host, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint),
      m_pTlbMain(new TToolBar(this)),
      m_pILstEnabled(std::make_unique<TImageList>()),
      m_pILstDisabled(std::make_unique<TImageList>()),
      m_pILstHotLight(std::make_unique<TImageList>()),
      m_host(host) {
    setWindowTitle(QStringLiteral("Lexorin"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromRef(lexorin::kFormColor));
    setPalette(pal);
    setAutoFillBackground(true);

    // Position (0, 0) and the size of the primary screen.
    QRect screen(0, 0, 1024, 768);
    // Without a primary screen the size stays at 1024 by 768.
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry();
    setGeometry(screen);

    const lexorin::ToolbarImages images = lexorin::AllToolbarImages();
    for (const auto& looks : images) {
        // The order of adding gives each picture its index. All three lists grow together, so
        // entry k is the same button in each of them.
        m_pILstDisabled->Add(looks[static_cast<int>(lexorin::ToolbarLook::Disabled)]);
        m_pILstEnabled->Add(looks[static_cast<int>(lexorin::ToolbarLook::Enabled)]);
        m_pILstHotLight->Add(looks[static_cast<int>(lexorin::ToolbarLook::Hot)]);
    }

    // The toolbar speaks in the first UI font.
    m_pTlbMain->setFont(m_host.GetUiFont(0));

    // The index k picks the caption and all three pictures. As children of the bar the buttons
    // inherit its font, which is why that is set before they are made.
    auto makeButton = [this](int k) {
        auto* b = new TToolButton(m_pTlbMain, m_pILstEnabled->Get(k), m_pILstDisabled->Get(k),
                                  m_pILstHotLight->Get(k));
        b->setText(UiText(kCaptionIds[k]));
        return b;
    };
    // A separator is a plain widget that only takes up width; it has no index and no bit in the
    // toolbar state.
    auto makeSeparator = [this] {
        auto* w = new QWidget(m_pTlbMain);
        w->setFixedSize(kSeparatorWidth, TToolButton::kHeight);
        return w;
    };
    m_pTlbBtnPrev = makeButton(0);
    m_pTlbBtnNext = makeButton(1);
    m_pTlbBtnBack = makeButton(2);
    // Separators do not count: Search, right after this one, is button 3.
    m_pTlbBtnSep1 = makeSeparator();
    m_pTlbBtnSearch = makeButton(3);
    m_pTlbBtnPrint = makeButton(4);
    m_pTlbBtnTType = makeButton(5);
    m_pTlbBtnUser = makeButton(6);
    m_pTlbBtnLng = makeButton(7);
    m_pTlbBtnSep3 = makeSeparator();
    m_pTlbBtnAbout = makeButton(8);
    m_pTlbBtnExit = makeButton(9);

    int x = kButtonLeft;
    for (QWidget* w :
         {static_cast<QWidget*>(m_pTlbBtnPrev), static_cast<QWidget*>(m_pTlbBtnNext),
          static_cast<QWidget*>(m_pTlbBtnBack), m_pTlbBtnSep1, static_cast<QWidget*>(m_pTlbBtnSearch),
          static_cast<QWidget*>(m_pTlbBtnPrint), static_cast<QWidget*>(m_pTlbBtnTType),
          static_cast<QWidget*>(m_pTlbBtnUser), static_cast<QWidget*>(m_pTlbBtnLng), m_pTlbBtnSep3,
          static_cast<QWidget*>(m_pTlbBtnAbout), static_cast<QWidget*>(m_pTlbBtnExit)}) {
        // Each piece starts where the one before ends, so this list is the order on screen. With
        // buttons 60 pixels wide the first three stand at x 2, 62 and 122.
        w->move(x, kButtonTop);
        x += w->width();
    }
    // The width is already that of the screen, because setGeometry ran above; resizeEvent keeps
    // the bar in step later.
    m_pTlbMain->setGeometry(0, 0, width(), kToolbarHeight);

    connect(m_pTlbBtnPrev, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnPrevClick);
    connect(m_pTlbBtnNext, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnNextClick);
    connect(m_pTlbBtnBack, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnBackClick);
    connect(m_pTlbBtnSearch, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnSearchClick);
    connect(m_pTlbBtnPrint, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnPrintClick);
    connect(m_pTlbBtnTType, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnTTypeClick);
    connect(m_pTlbBtnUser, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnUserClick);
    connect(m_pTlbBtnLng, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnLngClick);
    connect(m_pTlbBtnAbout, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnAboutClick);
    connect(m_pTlbBtnExit, &QAbstractButton::clicked, this, &TFrmMain::m_pTlbBtnExitClick);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // The context is read when F1 is pressed, not now, so the help follows what the panes set
    // through SetHelpContext.
    connect(help, &QShortcut::activated, this, [this] { FormHelp(m_helpContext); });
}

// Defaulted here, where TFrmSearch and CPrinterSetup are complete types, as their unique_ptr
// members need. Those members go before the QWidget base, so the search dialog, which is also a
// child of this window, has left the child list before Qt deletes the remaining children.
TFrmMain::~TFrmMain() = default;

void TFrmMain::ShowMain() {
    // Qt's offscreen platform has no real screen to fill, so the window keeps the geometry set in
    // the constructor.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        show();
    } else {
        showFullScreen();
    }
}

QRect TFrmMain::GetPaneArea() const {
    // A window lower than the toolbar gives an area of height 0 instead of a negative one.
    return QRect(0, kToolbarHeight, width(), std::max(0, height() - kToolbarHeight));
}

TToolButton* TFrmMain::GetToolButton(int k) const {
    TToolButton* const buttons[] = {m_pTlbBtnPrev,  m_pTlbBtnNext,  m_pTlbBtnBack, m_pTlbBtnSearch,
                                    m_pTlbBtnPrint, m_pTlbBtnTType, m_pTlbBtnUser, m_pTlbBtnLng,
                                    m_pTlbBtnAbout, m_pTlbBtnExit};
    // An index outside the toolbar gives null. The separators are not in the table and cannot be
    // reached here.
    return k >= 0 && k < lexorin::kToolbarImageCount ? buttons[k] : nullptr;
}

// Packs the buttons into bits, button k into bit k: with only Prev (0) and Back (2) enabled the
// result is 1 + 4 = 5. Qt reports a button under a disabled parent as disabled, so the state must
// be taken before the bar or the window is disabled.
std::uint16_t TFrmMain::GetToolbarState() const {
    std::uint16_t state = 0;
    for (int k = 0; k < lexorin::kToolbarImageCount; ++k) {
        if (GetToolButton(k)->isEnabled()) state = static_cast<std::uint16_t>(state | (1u << k));
    }
    return state;
}

// The counterpart of GetToolbarState. It sets every button from its bit and does not ask again for
// a learned language or for several languages, as ApplyToolbarMask does.
void TFrmMain::SetToolbarState(std::uint16_t state) {
    for (int k = 0; k < lexorin::kToolbarImageCount; ++k) GetToolButton(k)->setEnabled((state >> k) & 1u);
}

// The mask says what the pane offers; the two flags can only take away from it. A pane that offers
// Search still gets it disabled while no language is learned. About is not touched and keeps its
// state.
void TFrmMain::ApplyToolbarMask(std::uint16_t mask, bool learned, bool severalLanguages) {
    m_pTlbBtnPrev->setEnabled(mask & TLB_PREV);
    m_pTlbBtnNext->setEnabled(mask & TLB_NEXT);
    m_pTlbBtnBack->setEnabled(mask & TLB_BACK);
    m_pTlbBtnSearch->setEnabled((mask & TLB_SEARCH) && learned);
    m_pTlbBtnPrint->setEnabled(mask & TLB_PRINT);
    m_pTlbBtnUser->setEnabled(mask & TLB_USER);
    m_pTlbBtnLng->setEnabled((mask & TLB_LANGUAGE) && severalLanguages);
    m_pTlbBtnExit->setEnabled(mask & TLB_EXIT);
    m_pTlbBtnTType->setEnabled(mask & TLB_THEME_TYPE);
}

void TFrmMain::resizeEvent(QResizeEvent* e) {
    // Only the width follows the window; the height is fixed, as GetPaneArea relies on.
    m_pTlbMain->setGeometry(0, 0, width(), kToolbarHeight);
    QWidget::resizeEvent(e);
}

// ---- events ----

void TFrmMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FormShow();
}

void TFrmMain::FormShow() {
    // Qt sends a show event each time the window appears again, but the host may be started only
    // once.
    if (!m_firstShow) return;
    m_firstShow = false;
    // Start once the window is on screen: its messages then have an owner
    // that shows, and the loop that runs them is the program's own.
    QMetaObject::invokeMethod(
        this, [this] { m_host.Start(); }, Qt::QueuedConnection);
}

void TFrmMain::closeEvent(QCloseEvent* e) {
    FormClose(e);
}

void TFrmMain::FormClose(QCloseEvent* e) {
    // Not while a wait runs, and not under a dialog: its loop still runs
    // inside this one and would be left over a program that has exited.
    if (m_host.IsWaiting() || QApplication::activeModalWidget()) {
        // An ignored close event leaves the window open and the program running.
        e->ignore();
        return;
    }
    // Runs while the window and its panes still exist. The quit below only asks the event loop to
    // end, so this handler still returns normally.
    m_host.Exit();
    e->accept();
    QCoreApplication::quit();
}

bool TFrmMain::event(QEvent* e) {
    if (const lexorin::CPostedMessage* m = lexorin::AsPostedMessage(e)) {
        // A posted message is unpacked and handled here, and the event then goes on to the base
        // class like any other.
        DefaultHandler(m->Message(), m->WParam(), m->LParam());
    }
    return QWidget::event(e);
}

void TFrmMain::DefaultHandler(std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case lexorin::MM_MCINOTIFY:
            m_host.GetAudio().OnNotify(wParam, lParam);
            break;
        case lexorin::WM_APP_PANE_SWITCH:
            // wParam is the index of the pane and lParam the parameter for it, as the panes' Back
            // methods post them.
            SwitchPane(static_cast<std::uint32_t>(wParam), static_cast<std::int32_t>(lParam));
            break;
        case lexorin::WM_APP_REQUEST: {
            // The learned language greets the user while the information box
            // shows. Without a learned language there is nothing to play, and
            // the box shows all the same.
            CText path;
            // A language without a sound path is passed over in the same way as no language at
            // all.
            if (CLngDsc* lng = m_host.GetDscMng().GetLngDscMng()->GetCurrentLng();
                lng && lng->GetSoundPath(0, path)) {
                // Started before the dialog, because exec does not return until the box is closed.
                m_host.GetAudio().Play(path.GetText());
            }
            TFrmAbout dlg(m_host, this);
            dlg.Prepare();
            dlg.exec();
            break;
        }
        default:
            break;
    }
}

void TFrmMain::SwitchPane(std::uint32_t index, std::int32_t param) {
    // Both the posted switches and the Language button come through here, so a failed switch is
    // reported in one place.
    if (m_host.GetPaneMng().Switch(index, param) != 1) m_host.ShowError(ERR_HDR_UI, 131);
}

// ---- toolbar ----

CPane* TFrmMain::ActivePane() const {
    const CAppPaneMng& mng = m_host.GetPaneMng();
    // The click handlers test the result for null before they use it.
    return mng.GetPane(static_cast<std::uint32_t>(mng.GetActive()));
}

void TFrmMain::m_pTlbBtnPrevClick() {
    if (m_host.IsWaiting()) return;
    // -1 is a step back, not a page number; the panes pass 0 to ShowPage for their first page.
    if (CPane* pane = ActivePane()) pane->ShowPage(-1);
}

void TFrmMain::m_pTlbBtnNextClick() {
    if (m_host.IsWaiting()) return;
    // -2 is the step forward.
    if (CPane* pane = ActivePane()) pane->ShowPage(-2);
}

void TFrmMain::m_pTlbBtnBackClick() {
    if (m_host.IsWaiting()) return;
    // Each pane decides for itself where Back leads; the language pane, for one, may first load
    // themes again.
    if (CPane* pane = ActivePane()) pane->Back();
}

void TFrmMain::m_pTlbBtnSearchClick() {
    // The search needs a learned language; the button waits for one.
    if (!m_host.GetDscMng().GetLngDscMng()->GetCurrentLng()) return;
    // Kept, so the last search is still there at the next opening.
    if (!m_pDlgSearch) m_pDlgSearch = std::make_unique<TFrmSearch>(m_host, this);
    // Prepared at every opening, although the dialog object is made only once.
    m_pDlgSearch->Prepare();
    m_pDlgSearch->exec();
}

// Made at first use and then kept, so both ways of printing work with the same setup and choices
// last from one print to the next.
CPrinterSetup& TFrmMain::GetPrinterSetup() {
    if (!m_pPrinterSetup) m_pPrinterSetup = std::make_unique<CPrinterSetup>();
    return *m_pPrinterSetup;
}

void TFrmMain::SetPrinterSetup(std::unique_ptr<CPrinterSetup> setup) {
    // The old setup is destroyed here, so a reference taken earlier from GetPrinterSetup must not
    // be used afterwards. A null setup makes the next GetPrinterSetup create a new one.
    m_pPrinterSetup = std::move(setup);
}

void TFrmMain::m_pTlbBtnPrintClick() {
    // Printing is offered from the theme and the list pane only: the theme
    // pane chooses the theme first, the list pane prints its own.
    const std::int32_t active = m_host.GetPaneMng().GetActive();
    if (active == CAppPaneMng::PANE_THEME) {
        // Declared before the theme dialog, which keeps a pointer to it: locals are destroyed in
        // reverse order, so it outlives that dialog.
        TFrmPrint2 items(m_host, this, GetPrinterSetup());
        TFrmPrint1 themes(m_host, this, &items);
        themes.Fill();
        themes.exec();
    } else if (active == CAppPaneMng::PANE_LIST) {
        TFrmPrint2 items(m_host, this, GetPrinterSetup());
        // The item dialog is filled here because no theme dialog runs before it.
        items.Fill();
        items.exec();
    }
}

void TFrmMain::m_pTlbBtnTTypeClick() {
    // Made anew for each use: it counts the themes as they are now.
    TFrmTType dlg(m_host, this);
    dlg.exec();
}

void TFrmMain::m_pTlbBtnUserClick() {
    // Made anew for each use: it shows the users as they are now.
    TFrmUsers dlg(m_host, this);
    dlg.exec();
}

void TFrmMain::m_pTlbBtnLngClick() {
    // Called directly, not posted: the click comes from the toolbar and not from the pane that is
    // about to be replaced.
    SwitchPane(CAppPaneMng::PANE_LANGUAGE, 0);
}

void TFrmMain::m_pTlbBtnAboutClick() {
    // Opens the help for the current context; the information box comes with WM_APP_REQUEST
    // instead.
    m_host.ShowHelp(m_helpContext);
}

// Queued, so the button has finished handling its click before the window closes.
void TFrmMain::m_pTlbBtnExitClick() {
    // Through the close, so the same test decides.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFrmMain::FormHelp(int context) {
    // A context of 0 stands for no help topic, and F1 then does nothing.
    if (context != 0) m_host.ShowHelp(context);
}
