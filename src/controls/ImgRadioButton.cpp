#include "controls/ImgRadioButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <typeinfo>

#include "platform/Messages.h"

TImgRadioButton::TImgRadioButton(QWidget* parent) : TImgToggle(parent, true) {
    SetTabStop(false);
}

void TImgRadioButton::nextCheckState() {
    // A click never unchecks.
    SetChecked(true);
}

void TImgRadioButton::CheckedChanged(bool checked) {
    if (checked) SetCheck();
    SetTabStop(checked);
    update();
    const bool assigned = checked ? isSignalConnected(QMetaMethod::fromSignal(&TImgToggle::OnCheck))
                                  : isSignalConnected(QMetaMethod::fromSignal(&TImgToggle::OnUnCheck));
    if (assigned) lexorin::PostMessage(this, checked ? m_WUM_CHECK : m_WUM_UNCHECK);
}

bool TImgRadioButton::IsInGroupOf(const QWidget* w) const {
    // Exactly this class: a button of a derived class under the same parent
    // is no member, whether or not that class has a meta-object of its own.
    return w != this && w->parentWidget() == parentWidget() && typeid(*w) == typeid(TImgRadioButton);
}

void TImgRadioButton::SetCheck() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    const auto siblings = parent->findChildren<TImgRadioButton*>(Qt::FindDirectChildrenOnly);
    for (TImgRadioButton* b : siblings) {
        if (IsInGroupOf(b)) b->SetChecked(false);
    }
}

QList<TImgRadioButton*> TImgRadioButton::Group() const {
    QList<TImgRadioButton*> group;
    group.append(const_cast<TImgRadioButton*>(this));
    if (!parentWidget()) return group;
    // The focus chain is the window's tab order; walk it once round.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (IsInGroupOf(w)) group.append(static_cast<TImgRadioButton*>(w));
    }
    return group;
}

bool TImgRadioButton::event(QEvent* e) {
    if (const auto* m = lexorin::AsPostedMessage(e)) {
        // The handler may have been disconnected since the post; an
        // unconnected signal simply reaches no one.
        if (m->Message() == m_WUM_CHECK) {
            emit OnCheck(this);
            return true;
        }
        if (m->Message() == m_WUM_UNCHECK) {
            emit OnUnCheck(this);
            return true;
        }
    }
    return TImgToggle::event(e);
}

void TImgRadioButton::focusInEvent(QFocusEvent* e) {
    // However the focus arrives (Tab, a click, an arrow key, the window
    // becoming active again), the focused button is the checked one.
    SetChecked(true);
    TImgToggle::focusInEvent(e);
}

void TImgRadioButton::keyPressEvent(QKeyEvent* e) {
    int step = 0;
    switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            TImgToggle::keyPressEvent(e);
            return;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        e->ignore();
        return;
    }
    // The next button of the group that can take the focus, round the end;
    // the focus checks it.
    const QList<TImgRadioButton*> group = Group();
    const auto n = group.size();
    for (qsizetype k = 1; k < n; ++k) {
        TImgRadioButton* b = group[((step * k) % n + n) % n];
        if (b->isEnabled() && b->isVisible()) {
            b->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    e->accept();
}
