// The results list's events, the copy of a term and dragging a term out; the drop of text on
// the search box.
#include "frmMain.h"

#include "ResultsList.h"
#include "SearchEdit.h"
#include "TextHelpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMenu>
#include <QMimeData>

namespace Termario {

QString TfMain::TermUnderPointer() const
{
    const int row = lvResults->SelectedRow();
    if (row < 0)
        return QString();
    const TResultsModel* model = lvResults->Model();
    const QString& term = iListMouseX > iColumn1Width ? model->SubItem(row) : model->Caption(row);
    return RemoveBracketed(term);
}

void TfMain::lvResultsMouseMove(int X)
{
    iListMouseX = X;
}

void TfMain::lvResultsMouseDown(Qt::MouseButton Button, QPoint globalPos)
{
    if (lvResults->SelectedRow() < 0)
        return;
    if (Button == Qt::RightButton) {
        menuResults->popup(globalPos);
    } else if (Button == Qt::LeftButton) {
        // The press becomes a drag once the pointer leaves the start-drag distance.
        m_dragStart = globalPos;
        m_dragArmed = true;
    }
}

void TfMain::lvResultsSelectItem()
{
    GetNotes();
}

void TfMain::miResultsCopyClick()
{
    if (lvResults->SelectedRow() < 0)
        return;
    QGuiApplication::clipboard()->setText(TermUnderPointer());
}

void TfMain::StartTermDrag()
{
    if (lvResults->SelectedRow() < 0)
        return;
    auto* data = new QMimeData;
    data->setText(TermUnderPointer());
    auto* drag = new QDrag(lvResults);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void TfMain::DropTextTarget1Drop(const QString& droppedText)
{
    EditSearch->setText(LeftChars(droppedText, static_cast<uint16_t>(qBound(0, P.iMaxSearchLen, 0xFFFF))));
    FullSearch();
}

} // namespace Termario
