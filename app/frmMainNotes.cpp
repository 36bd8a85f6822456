// The notes panel of the products that carry notes: the note of the selected row, its title in
// the one-column layout, its scroll bar, and the marks of the search text.
#include "frmMain.h"

#include "Matching.h"
#include "NotesMarking.h"
#include "ResultsList.h"
#include "SearchEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>

namespace Termario {

namespace {

const QColor kMarkColour(139, 0, 0);

int TitlePointSize(qsizetype length)
{
    return length <= 35 ? 11 : length <= 40 ? 10 : 8;
}

// New text takes the format of the character at the cursor: after a title or a mark that is
// the title's or the mark's. Each note starts from the plain format instead.
void ShowPlainText(QTextEdit* edit, const QString& text)
{
    edit->setCurrentCharFormat(QTextCharFormat());
    if (text.isEmpty())
        edit->clear();
    else
        edit->setPlainText(text);
}

int DisplayLines(QTextEdit* edit)
{
    QTextDocument* document = edit->document();
    document->setTextWidth(edit->viewport()->width());
    document->documentLayout()->documentSize(); // lays the text out
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? qMax(1, block.layout()->lineCount()) : 1;
    // A final empty line is not counted.
    if (document->lastBlock().text().isEmpty() && lines > 0 && document->blockCount() > 1)
        --lines;
    return lines;
}

} // namespace

void TfMain::GetNotes()
{
    if (P.blnNotes != 1)
        return;
    const int row = lvResults->SelectedRow();
    if (row < 0)
        return;
    const int32_t id = arrRowEntry[static_cast<size_t>(row)];
    const QString note = id >= 0 && static_cast<size_t>(id) < store.arrNotes.size()
        ? DecryptThis(store.arrNotes[static_cast<size_t>(id)])
        : QString();
    const QString caption = lvResults->Model()->Caption(row);
    SetNotesText(note, caption);
    if (chkSearchInNotes->isChecked()) {
        // Without a title line the note starts at 0.
        const int start = P.iNumbOfLang == 1 ? static_cast<int>(caption.size()) + 1 : 0;
        MarkAllWords(reNotes, TrimmedSearchText(EditSearch->text()), kMarkColour, chkCaseSensitive->isChecked(),
                     chkWholeWordsOnly->isChecked(), start, chkIgnoreAccents->isChecked());
    }
}

void TfMain::SetNotesText(const QString& strTmp, const QString& strItem)
{
    if (P.blnNotes != 1)
        return;
    if (strTmp.size() > 100)
        reNotes->resize(P.iNotesWidthScroll, reNotes->height());
    if (strTmp.isEmpty()) {
        scrNotes->hide();
        reNotes->resize(P.iNotesWidthFull, reNotes->height());
        ShowPlainText(reNotes, QString()); // no note of another pair stays on display
        return;
    }
    QString note = strTmp;
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (P.iNumbOfLang == 1) {
        ShowPlainText(reNotes, strItem + QStringLiteral("\n\n") + note);
        QTextCursor cursor(reNotes->document());
        cursor.setPosition(0);
        cursor.setPosition(static_cast<int>(strItem.size()), QTextCursor::KeepAnchor);
        QTextCharFormat title;
        title.setForeground(kMarkColour);
        title.setFontWeight(QFont::Bold);
        title.setFontPointSize(TitlePointSize(strItem.size()));
        cursor.mergeCharFormat(title);
        QTextCursor start(reNotes->document());
        reNotes->setTextCursor(start);
    } else {
        ShowPlainText(reNotes, note);
    }
    const int lineHeight = fontMetrics().boundingRect(QStringLiteral("Jj")).height();
    if (DisplayLines(reNotes) * lineHeight > reNotes->height()) {
        scrNotes->show();
        reNotes->resize(P.iNotesWidthScroll, reNotes->height());
    } else {
        scrNotes->hide();
        reNotes->resize(P.iNotesWidthFull, reNotes->height());
    }
}

void TfMain::MarkAllWords(QTextEdit* RE, const QString& TheWord, const QColor& Color, bool matchCase, bool wholeWord,
                          int iStartFrom, bool blnIgnoreAccents)
{
    if (TheWord.size() < P.iMinSearchLen)
        return;
    const QString text = RE->toPlainText();
    QTextCharFormat mark;
    mark.setForeground(Color);
    mark.setFontUnderline(true);
    mark.setFontWeight(QFont::Normal);
    mark.setFontItalic(false);
    for (const auto& [position, length] :
         FindMarks(text, TheWord, iStartFrom, {matchCase, wholeWord, blnIgnoreAccents})) {
        QTextCursor cursor(RE->document());
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mark);
    }
}

void TfMain::reNotesEnter()
{
    if (!pAbout->isHidden())
        CloseAboutPanel();
}

void TfMain::reNotesMouseDown(Qt::MouseButton Button, QPoint globalPos)
{
    if (Button != Qt::RightButton || reNotes->toPlainText().isEmpty())
        return;
    miNotesCopy->setEnabled(reNotes->textCursor().hasSelection());
    menuNotes->popup(globalPos);
}

void TfMain::miSelectAllClick()
{
    reNotes->selectAll();
}

void TfMain::miNotesCopyClick()
{
    const QTextCursor cursor = reNotes->textCursor();
    if (cursor.hasSelection())
        QGuiApplication::clipboard()->setText(cursor.selection().toPlainText());
}

} // namespace Termario
