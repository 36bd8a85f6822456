// The results list's events, the copy of a term and dragging a term out; the drop of text on
// the search box.
#include "frmMain.h"

#include "ResultsList.h"
#include "SearchEdit.h"
#include "TextHelpers.h"
#include "TypographicFolding.h"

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

// The term of the column that the copy rule does not take: with it, the keyboard reaches both
// terms of a row wherever the pointer last stood.
QString TfMain::OtherTermOfRow() const
{
    const int row = lvResults->SelectedRow();
    if (row < 0 || P.iNumbOfLang == 1)
        return QString();
    const TResultsModel* model = lvResults->Model();
    const QString& term = iListMouseX > iColumn1Width ? model->Caption(row) : model->SubItem(row);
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
        // The press becomes a drag once the pointer leaves the start-drag distance; the term
        // is the press's, wherever the pointer goes meanwhile. A press on no row (below the
        // last one) holds no term.
        if (!lvResults->indexAt(lvResults->viewport()->mapFromGlobal(globalPos)).isValid())
            return;
        m_dragStart = globalPos;
        m_dragTerm = TermUnderPointer();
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

void TfMain::miResultsCopyPartnerClick()
{
    if (lvResults->SelectedRow() < 0 || P.iNumbOfLang == 1)
        return;
    QGuiApplication::clipboard()->setText(OtherTermOfRow());
}

// The term taken at the press is offered for copying; whatever becomes of the drag, the list
// stays as the press left it. The drag and its data are Qt's once it runs: on X11 the target
// asks for the text only after the drop, when exec() has returned, so they must outlive it and
// Qt deletes them when the target is done.
void TfMain::StartTermDrag()
{
    auto* data = new QMimeData;
    data->setText(m_dragTerm);
    auto* drag = new QDrag(lvResults);
    drag->setMimeData(data);
    if (m_dragRunner)
        m_dragRunner(drag, Qt::CopyAction);
    else
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    m_dragTerm.clear();
}

// A text dropped from a wrapped paragraph or a table keeps its words apart in the one-line box:
// its line breaks and tabs stand there as the blanks that the search reads them as.
void TfMain::DropTextTarget1Drop(const QString& droppedText)
{
    EditSearch->setText(
        LeftChars(BlankLineBreaks(droppedText), static_cast<uint16_t>(qBound(0, P.iMaxSearchLen, 0xFFFF))));
    FullSearch();
}

} // namespace Termario
