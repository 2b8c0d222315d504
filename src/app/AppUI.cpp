/*
 * Draws the program's cursors, loads its two fonts and owns the main window and the panes. Init
 * builds these in order of dependence: cursors and their event filter, fonts and text charset,
 * window, panes. An application-wide filter then keeps the drawn cursors on windows and text
 * inputs. Exit takes the filter and the panes away but leaves the window, which lives until the
 * destructor.
 */
#include "app/AppUI.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <new>
#include <string>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/File.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "platform/Fonts.h"
#include "workspace/MainWnd.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

namespace {

// Installed on the application object, so it sees the events of the widgets before they do.
// Polish, which Qt sends before a widget is first shown, sets the starting cursor; CursorChange
// swaps a platform shape set later.
class TCursorFilter : public QObject {
public:
    TCursorFilter(const QCursor& arrow, const QCursor& busy, const QCursor& ibeam)
        : m_arrow(arrow), m_busy(busy), m_ibeam(ibeam) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Events of plain objects come through here too; this test makes the casts to QWidget
        // below valid.
        if (!watched->isWidgetType()) return false;
        if (e->type() == QEvent::Polish) {
            Apply(static_cast<QWidget*>(watched));
        } else if (e->type() == QEvent::CursorChange) {
            Replace(static_cast<QWidget*>(watched));
        }
        // False lets the event travel on, so the widget still handles it.
        return false;
    }

private:
    static bool IsTextInput(const QWidget* w) {
        if (qobject_cast<const QLineEdit*>(w)) return true;
        // The text of an edit box is its viewport.
        const QWidget* parent = w->parentWidget();
        // Only the viewport counts: scroll bars and other children of an edit box must not get the
        // I-beam.
        if (parent &&
            (qobject_cast<const QTextEdit*>(parent) || qobject_cast<const QPlainTextEdit*>(parent))) {
            return static_cast<const QAbstractScrollArea*>(parent)->viewport() == w;
        }
        return false;
    }

    void Apply(QWidget* w) {
        if (IsTextInput(w)) {
            // A text input gets the I-beam even if it already has a cursor, while a window keeps
            // one that was set on it.
            w->setCursor(m_ibeam);
        } else if (w->isWindow() && !w->testAttribute(Qt::WA_SetCursor)) {
            // Children without a cursor of their own inherit the window's.
            w->setCursor(m_arrow);
        }
    }

    // Qt sets cursors of its own as well (a line edit takes the platform's
    // arrow when it turns read-only and the platform's I-beam when it turns
    // editable again); the program's stand in for the shapes it has. Ours
    // are bitmaps, so setting one here does not come back to this.
    void Replace(QWidget* w) {
        // A widget without its own cursor shows its parent's; setting one here would end that
        // inheritance.
        if (!w->testAttribute(Qt::WA_SetCursor)) return;
        switch (w->cursor().shape()) {
            case Qt::ArrowCursor:
                w->setCursor(m_arrow);
                break;
            case Qt::WaitCursor:
            case Qt::BusyCursor:
                w->setCursor(m_busy);
                break;
            case Qt::IBeamCursor:
                w->setCursor(m_ibeam);
                break;
            default:
                break;
        }
    }

    QCursor m_arrow, m_busy, m_ibeam;
};

// The arrow's outline, tip at (1, 1).
QPainterPath ArrowPath() {
    QPainterPath p;
    p.moveTo(1, 1);
    p.lineTo(1, 22);
    p.lineTo(6, 17);
    p.lineTo(10, 26);
    p.lineTo(14, 24);
    p.lineTo(10, 16);
    p.lineTo(17, 16);
    p.closeSubpath();
    return p;
}

QPixmap NewCursorImage() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    return pm;
}

const QColor kInk(0x2A, 0x24, 0x40);  // the program's dark slate

}  // namespace

// Paints on a transparent 32 by 32 image. Each case ends the painter before the image goes into
// the cursor, and the last two numbers passed to QCursor are the hot spot: the centre for the
// hourglass and the beam, the tip for the arrow.
QCursor CAppUI::MakeCursor(int id) {
    QPixmap pm = NewCursorImage();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
        case 201: {
            // Busy: an hourglass with warm sand.
            QPainterPath glass;
            glass.moveTo(8, 4);
            glass.lineTo(24, 4);
            glass.lineTo(24, 8);
            // The outline narrows to a neck 3 wide, from 17.5 to 14.5, centred on x = 16.
            glass.lineTo(17.5, 16);
            glass.lineTo(24, 24);
            glass.lineTo(24, 28);
            glass.lineTo(8, 28);
            glass.lineTo(8, 24);
            glass.lineTo(14.5, 16);
            glass.lineTo(8, 8);
            glass.closeSubpath();
            p.setPen(QPen(kInk, 1.6));
            p.setBrush(QColor(0xF6, 0xF4, 0xFA));
            p.drawPath(glass);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE0, 0x8A, 0x30));
            // Drawn without a pen and inside the glass: the upper sand narrows from y = 8 to a
            // point at 14, the lower heap rises from 26.5 to 21.
            p.drawPolygon(QPolygonF() << QPointF(11, 8) << QPointF(21, 8) << QPointF(16, 14));
            p.drawPolygon(QPolygonF() << QPointF(10, 26.5) << QPointF(22, 26.5) << QPointF(16, 21));
            p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, 3.5), QPointF(26, 3.5));
            p.drawLine(QPointF(6, 28.5), QPointF(26, 28.5));
            p.end();
            return QCursor(pm, 16, 16);
        }
        case 202: {
            // Text input: a slim I-beam with a light halo, so it shows on dark
            // and light text alike.
            QPainterPath beam;
            beam.moveTo(11, 4);
            beam.lineTo(14, 4);
            beam.cubicTo(15, 4, 16, 5, 16, 6);
            beam.lineTo(16, 26);
            beam.cubicTo(16, 27, 15, 28, 14, 28);
            beam.lineTo(11, 28);
            // Mirrors the left side about x = 16, so 11 becomes 21. Only the two curved ends are
            // added, because the left side already drew the stem.
            beam.moveTo(21, 4);
            beam.lineTo(18, 4);
            beam.cubicTo(17, 4, 16, 5, 16, 6);
            beam.moveTo(21, 28);
            beam.lineTo(18, 28);
            beam.cubicTo(17, 28, 16, 27, 16, 26);
            beam.moveTo(13, 16);
            beam.lineTo(19, 16);
            p.setBrush(Qt::NoBrush);
            // The same path is stroked twice. The ink line of 1.6 over this one of 4 leaves a halo
            // of 1.2 on either side.
            p.setPen(QPen(QColor(255, 255, 255, 230), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(beam);
            p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(beam);
            p.end();
            return QCursor(pm, 16, 16);
        }
        case 200:
        // An unknown id also gets the arrow, so a valid cursor comes back for any number.
        default: {
            // The arrow: light face, dark slate outline and a soft shadow.
            const QPainterPath arrow = ArrowPath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 60));
            // The shadow goes first, so that the face covers all but its lower right edge.
            p.drawPath(arrow.translated(1.5, 1.5));
            p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(0xFC, 0xFC, 0xFF));
            p.drawPath(arrow);
            p.end();
            return QCursor(pm, 1, 1);
        }
    }
}

CAppUI::CAppUI(CWorkspaceHost& host) : m_host(host), m_paneMng(host) {}

CAppUI::~CAppUI() {
    Exit();
    m_paneMng.Destroy();
    // Qt frees no top-level window by itself; the window goes here, after
    // its panes and before the application object of Qt.
    m_pMainWnd.reset();
}

int CAppUI::Init() {
    for (int i = 0; i < 3; ++i) m_cursors[i] = MakeCursor(kCursorIds[i]);
    // The filter copies the cursors, so they must be made before it. It is installed ahead of the
    // window to catch that window's Polish event, and a repeated Init does not install a second
    // one.
    if (!m_pCursorFilter && qApp) {
        m_pCursorFilter =
            std::make_unique<TCursorFilter>(m_cursors[CUR_ARROW], m_cursors[CUR_BUSY], m_cursors[CUR_IBEAM]);
        qApp->installEventFilter(m_pCursorFilter.get());
    }

    if (LoadFonts() != 1) {
        Exit();
        return kErrFonts;
    }
    // UiString decodes with this charset, so it is set before the window and the panes are built.
    SetUiCharset(m_fonts[0].GetCharset());

    // The nothrow form yields null when memory for the window runs out, which becomes error 129. A
    // window left from an earlier Init is kept.
    if (!m_pMainWnd) m_pMainWnd.reset(new (std::nothrow) TFrmMain(m_host, nullptr));
    if (!m_pMainWnd) {
        Exit();
        return kErrMainWnd;
    }
    if (m_paneMng.Create() != 1) {
        Exit();
        return kErrPanes;
    }
    return 1;
}

int CAppUI::LoadFonts() {
    // The file object is shared with the rest of the program, so it is closed below whether or not
    // the reads succeed.
    CFile& file = AppServices().GetAppFile();
    if (!file.Open(treepaths::AppFontsPath().c_str(), CFile::ModeRead, true)) return 0;
    std::uint32_t textSet = 0;
    // The text set number leads the file and the two fonts follow. The && chain reads them in that
    // order and stops at the first mismatch or short read. The configuration must be loaded by
    // then.
    const bool ok = file.ReadU32(textSet) &&
                    static_cast<std::int32_t>(textSet) == AppServices().GetCfg()->GetTextSetId() &&
                    m_fonts[0].Read(file) && m_fonts[1].Read(file);
    file.Close();
    m_fontsLoaded = ok;
    return ok ? 1 : 0;
}

void CAppUI::Exit() {
    // The pointer is null after the first call, so the destructor can call Exit again after a
    // normal shutdown.
    if (m_pCursorFilter) {
        if (qApp) qApp->removeEventFilter(m_pCursorFilter.get());
        m_pCursorFilter.reset();
    }
    m_paneMng.Destroy();
}

QFont CAppUI::GetUiFont(int i, int extraPt) const {
    if (!m_fontsLoaded) return QApplication::font();
    const CFontDsc& f = GetFontDsc(i);
    // The extra points are added to the stored size: size 9 with extraPt 2 asks for 11.
    return lexorin::MakeFont(f.GetFaceName(), f.GetCharset(), f.GetSize() + extraPt);
}

void CAppUI::EnableToolbar(std::uint16_t mask) {
    // Without a main window the request is dropped, not remembered for later.
    if (!m_pMainWnd) return;
    CLngDscMng* lngs = m_host.GetDscMng().GetLngDscMng();
    m_pMainWnd->ApplyToolbarMask(mask, lngs->GetCurrent() != -1, lngs->GetCount() > 1);
}
