#include "app/DlgMsgBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <climits>

#include "base/UiTextIds.h"
#include "controls/ButtonEx.h"
#include "platform/Screen.h"
#include "workspace/UiText.h"

namespace {

constexpr const char* kTagProperty = "modalResult";

// A button's UI text; the box also reports that the UI texts could not be
// read, so without one it still says what the button does.
QString Caption(txt::UiTextId id, const char* fallback) {
    QString text = UiText(id);
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

}  // namespace

TFrmMsgBox::TFrmMsgBox(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpText(new dlgparts::TShape(this)),
      m_pLblText(new QLabel(this)),
      m_pBtnEx1(new TButtonEx(this)),
      m_pBtnEx2(new TButtonEx(this)) {
    // A message is plain text; QLabel would otherwise guess at rich text.
    m_pLblText->setTextFormat(Qt::PlainText);
    m_pLblText->setWordWrap(true);
    m_pShpText->move(8, 8);
    for (TButtonEx* b : {m_pBtnEx1, m_pBtnEx2}) {
        b->SetDialogColors();
        b->resize(kButtonWidth, b->height());
        connect(b, &TButtonEx::clicked, this, [this, b] { OnBtnClick(b); });
    }
}

void TFrmMsgBox::Layout(const char* text, int type) {
    const QFontMetrics fm(font());
    const int h = fm.height();
    const QString message = UiString(text);

    // The label takes the size its wrapped text needs within half the screen;
    // a single longer word widens it.
    const int maxWidth = lexorin::ScreenSize(parentWidget()).width() / 2;
    QRect need = fm.boundingRect(QRect(0, 0, maxWidth, INT_MAX / 2), Qt::TextWordWrap, message);
    m_pLblText->setText(message);
    m_pLblText->resize(need.width(), need.height());
    const int labelTop = 24;

    int w = m_pLblText->width() + 32;
    const int bw = kButtonWidth;
    if (type == 4) {
        m_pBtnEx1->setText(Caption(txt::kYes, "Yes"));
        m_pBtnEx1->setProperty(kTagProperty, 6);
        m_pBtnEx2->setText(Caption(txt::kNo, "No"));
        m_pBtnEx2->setProperty(kTagProperty, 7);
        m_pBtnEx2->show();
        const int a = 2 * bw + 8;
        w = std::max(w, a);
        m_pBtnEx1->move((w - a) / 2 + 8, 0);
        m_pBtnEx2->move(m_pBtnEx1->x() + bw + 8, 0);
    } else {
        m_pBtnEx1->setText(Caption(txt::kOk, "OK"));
        m_pBtnEx1->setProperty(kTagProperty, 1);
        m_pBtnEx2->hide();
        w = std::max(w, bw);
        m_pBtnEx1->move((w - bw) / 2 + 8, 0);
    }

    m_pShpText->resize(w, labelTop - m_pShpText->y() + m_pLblText->height() + 16);
    m_pLblText->move((w - m_pLblText->width()) / 2 + 8, labelTop);
    const int buttonTop = m_pShpText->y() + m_pShpText->height() + 8;
    for (TButtonEx* b : {m_pBtnEx1, m_pBtnEx2}) b->setGeometry(b->x(), buttonTop, bw, h + 8);
    setFixedSize(w + 16, buttonTop + h + 8 + 8);
    CentreOnOwner();
}

int TFrmMsgBox::Run(const char* text, int type) {
    Layout(text, type);
    return exec();
}

void TFrmMsgBox::OnBtnClick(TButtonEx* button) {
    done(button->property(kTagProperty).toInt());
}
