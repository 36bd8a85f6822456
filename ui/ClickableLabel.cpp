#include "ClickableLabel.h"

#include <QMouseEvent>

namespace Termario {

// The press is ours: it must not reach the window, where a click closes the about panel.
void TClickableLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace Termario
