/*
 * Handles drags over the line edit: the enter, move and drop handlers each repeat the same test
 * and choice of action, and only an accepted drop emits textDropped. None of them calls the
 * QLineEdit handler, so the box's own text stays as it was.
 */
#include "SearchEdit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace Termario {

TSearchEdit::TSearchEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(true);
}

bool TSearchEdit::Acceptable(const QDropEvent* event)
{
    // A move-only offer is refused here even when it carries text.
    return event->mimeData() && event->mimeData()->hasText()
        && (event->possibleActions() & (Qt::CopyAction | Qt::LinkAction));
}

void TSearchEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (!Acceptable(event)) {
        event->ignore();
        return;
    }
    // An offer of both copy and link becomes copy.
    event->setDropAction(event->possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event->accept();
}

void TSearchEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (Acceptable(event)) {
        event->setDropAction(event->possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TSearchEdit::dropEvent(QDropEvent* event)
{
    if (!Acceptable(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(event->possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event->accept();
    emit textDropped(event->mimeData()->text());
}

} // namespace Termario
