#include "ClickableLabel.h"

#include <QMouseEvent>

namespace Termario {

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
