// Letter browsing and type-ahead: the list shows one whole letter group of the primary side;
// typing more only moves the selection.
#include "frmMain.h"

#include "LetterBrowsing.h"
#include "Matching.h"
#include "PairOpening.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TextHelpers.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

namespace Termario {

bool TfMain::PrimaryIsA() const
{
    return rbDisplayOrder1->isChecked();
}

const std::vector<TDictionaryEntry>& TfMain::PrimaryTable() const
{
    return PrimaryIsA() ? store.arrEntriesA : store.arrEntriesB;
}

const std::vector<TDictionaryEntry>& TfMain::PartnerTable() const
{
    return PrimaryIsA() ? store.arrEntriesB : store.arrEntriesA;
}

// Every listing starts from an empty list: no rows, no columns, a fresh row-to-pair table and
// an empty notes panel. Inside a listing's update, the view sees the empty list only with what
// replaces it.
void TfMain::ClearListing()
{
    TResultsModel* model = lvResults->Model();
    model->BeginUpdate();
    model->ClearRows();
    model->ClearColumns();
    model->EndUpdate();
    arrRowEntry.assign(static_cast<size_t>(store.iNumbOfEntries), 0);
    SetNotesText(QString(), QString());
}

void TfMain::AddEntryRow(const TDictionaryEntry& entry, const QString& primaryTerm, const QString& partnerTerm)
{
    TResultsModel* model = lvResults->Model();
    const int row = model->AddRow(primaryTerm);
    if (P.iNumbOfLang == 2)
        model->SetSubItem(row, partnerTerm);
    arrRowEntry[static_cast<size_t>(row)] = entry.ID();
}

void TfMain::AddListColumns()
{
    lvResults->AddColumn(iColumn1Width);
    if (P.iNumbOfLang == 2)
        lvResults->AddColumn(iColumn2Width);
    NameListColumns();
}

// Each column is named after its side's language, in the interface's language: the names the
// search-in boxes carry.
void TfMain::NameListColumns()
{
    const QString sideA = chkSearchInLang1->text();
    const QString sideB = chkSearchInLang2->text();
    lvResults->Model()->SetColumnNames(PrimaryIsA() ? QStringList{sideA, sideB} : QStringList{sideB, sideA});
}

void TfMain::FirstLetterSearch(bool blnAppStart)
{
    if (P.listsEverything()) {
        if (!blnAllShown)
            ShowAllData();
        return;
    }
    if (!ListLetterGroup(blnAppStart))
        return;
    lvResults->SelectRow(0);
    lblResultsCount->setText(QString());
}

// Steps 2 to 9 of the letter listing: the list emptied, then the group's rows and the columns.
// The view is told once, at the end, whether a group was found or not. False when none was.
bool TfMain::ListLetterGroup(bool blnAppStart)
{
    TResultsModel* model = lvResults->Model();
    const TResultsModel::TUpdate update(*model);
    ClearListing();
    const QString letterText
        = blnAppStart ? P.strStartLetter : BrowsingLetter(EditSearch->text(), chkIgnoreAccents->isChecked());
    if (letterText.isEmpty())
        return false;
    const QString letter = LeftChars(letterText, 1);
    const int first = GetFirstLetterIndexPos(letter, PrimaryIsA() ? store.iNumbOfFLA : store.iNumbOfFLB);
    if (first < 0)
        return false;

    const std::vector<TDictionaryEntry>& primary = PrimaryTable();
    int end = first;
    while (end < store.iNumbOfEntries && primary[static_cast<size_t>(end)].SortIndex() == letter)
        ++end;
    TOpenedPairs pairs;
    OpenPairs(OpeningRun(), {primary, PartnerTable(), P.iNumbOfLang == 2}, first, end, pairs);
    for (int slot = first; slot < end; ++slot) {
        const size_t k = static_cast<size_t>(slot - first);
        AddEntryRow(primary[static_cast<size_t>(slot)], pairs.primaryTerms[k], pairs.partnerTerms[k]);
    }
    AddListColumns();
    return true;
}

int TfMain::GetFirstLetterIndexPos(const QString& strLetter, int iNumbOfFL) const
{
    return FindLetterGroup(PrimaryIsA() ? store.arrLettersA : store.arrLettersB, strLetter, iNumbOfFL);
}

void TfMain::SearchListView(const QString& FindText)
{
    const bool ignoreAccents = chkIgnoreAccents->isChecked();
    // Folding can make capitals ("É" gives "E"): lower-case again, as the captions are.
    const QString find = ignoreAccents ? LowerAZ(RemoveAccents(FindText)) : FindText;
    const TResultsModel* model = lvResults->Model();
    for (int row = 0; row < model->Rows(); ++row) {
        if (CaptionStartsWith(model->Caption(row), find, ignoreAccents)) {
            lvResults->SelectRow(row);
            lvResults->MakeVisible(row, true);
            return;
        }
        // Rows passed over hand the focus back to the box (once is enough: it is idempotent).
        if (row == 0)
            SetEditBoxFocus();
    }
}

void TfMain::SetEditBoxFocus()
{
    EditSearch->setFocus(Qt::OtherFocusReason);
    if (!EditSearch->text().isEmpty()) {
        EditSearch->deselect();
        EditSearch->setCursorPosition(static_cast<int>(EditSearch->text().size()));
    }
}

void TfMain::EditSearchxChange()
{
    lblResultsCount->setText(QString());
    const QString s = TrimmedSearchText(EditSearch->text());
    if (s.isEmpty()) {
        if (!timerFirstLetterSearch->isActive())
            timerFirstLetterSearch->start();
    } else if (s.size() == 1) {
        if (!P.listsEverything())
            FirstLetterSearch(false);
        else
            SearchListView(TypeAheadText(EditSearch->text()));
    } else if (!timerListViewSearch->isActive()) {
        timerListViewSearch->start();
    }
}

void TfMain::timerFirstLetterSearchTimer()
{
    if (TrimmedSearchText(EditSearch->text()).isEmpty()) {
        if (!P.listsEverything()) {
            FirstLetterSearch(true);
        } else if (lvResults->RowCount() > 0) {
            if (!blnAllShown)
                ShowAllData();
            lvResults->SelectRow(0);
            lvResults->MakeVisible(0, false);
        }
    }
    timerFirstLetterSearch->stop();
}

void TfMain::timerListViewSearchTimer()
{
    SearchListView(TypeAheadText(EditSearch->text()));
    timerListViewSearch->stop();
}

// Keys the search box hands on, so the user never has to leave it: the arrows and page keys
// move the list's selection, Escape empties the box.
bool TfMain::SearchBoxKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down: lvResults->MoveSelection(1); return true;
    case Qt::Key_Up: lvResults->MoveSelection(-1); return true;
    case Qt::Key_PageDown: lvResults->MoveSelection(lvResults->RowsPerPage()); return true;
    case Qt::Key_PageUp: lvResults->MoveSelection(-lvResults->RowsPerPage()); return true;
    case Qt::Key_Escape:
        if (EditSearch->text().isEmpty())
            return false;
        EditSearch->clear();
        return true;
    default: return false;
    }
}

} // namespace Termario
