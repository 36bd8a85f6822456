#include "ClickableLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Termario {

namespace {

bool IsClickKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

} // namespace

// The click keys are the focused label's own, before any window shortcut on the same keys.
bool TClickableLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsClickKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void TClickableLabel::keyPressEvent(QKeyEvent* event)
{
    if (IsClickKey(event) && !event->isAutoRepeat()) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

QColor TClickableLabel::FocusFrameColor() const
{
    return m_focusFrameColor.isValid() ? m_focusFrameColor : palette().color(QPalette::Highlight);
}

void TClickableLabel::SetFocusFrameColor(const QColor& color)
{
    m_focusFrameColor = color;
    update();
}

// Two pixels inside the edge, over the picture: a frame of the style's own would vanish on a
// dark picture.
void TClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(FocusFrameColor(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

// The press is ours: it must not reach the window, where a click closes the about panel.
void TClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (m_clickButtons & event->button())
        m_pressed = true;
    event->accept();
}

// The pointer over the label is the label's: the panel below must not undo the label's cursor.
void TClickableLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    event->accept();
}

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool pressed = m_pressed;
    const bool clickButton = m_clickButtons & event->button();
    if (clickButton)
        m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (pressed && clickButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace Termario
