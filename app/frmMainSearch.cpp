// The full search, the whole-dictionary listing, the display order and the search options.
#include "frmMain.h"

#include "LetterBrowsing.h"
#include "LowByteFilter.h"
#include "Matching.h"
#include "PairOpening.h"
#include "ParallelChunks.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TextHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

namespace Termario {

namespace {

// Entries per progress step, for about 100 steps: rounded to the nearest, halves to even.
// Up to 50 entries the step is 0 and the bar never advances.
int ProgressStep(int entries)
{
    return static_cast<int>(std::nearbyint(entries / 100.0));
}

} // namespace

TSearchOptions TfMain::CurrentSearchOptions() const
{
    TSearchOptions options;
    options.wholeWordsOnly = chkWholeWordsOnly->isChecked();
    options.caseSensitive = chkCaseSensitive->isChecked();
    options.ignoreAccents = chkIgnoreAccents->isChecked();
    options.searchLang1 = chkSearchInLang1->isChecked();
    options.searchLang2 = chkSearchInLang2->isChecked();
    options.searchNotes = P.blnSearchInNotes == 1 && chkSearchInNotes->isChecked();
    return options;
}

void TfMain::btnSearch1Click()
{
    FullSearch();
}

void TfMain::FullSearch()
{
    const int listWidth = lvResults->width();
    // The length counts what the rules search for: a pasted no-break space is a blank too.
    const QString typed = TrimmedSearchText(EditSearch->text());
    if (typed.size() < P.iMinSearchLen) {
        ShowMessage(strMsgMinLen);
        return;
    }
    // What the search tests is read now: the options cannot change until it is over (the
    // controls are disabled, and no timer's handler touches them).
    const TSearchOptions options = CurrentSearchOptions();
    const QString find = NormaliseSearchText(typed, options);
    const bool progress = P.blnSearchProgress == 1 && chkSearchInNotes->isChecked();
    const bool primaryIsA = PrimaryIsA();
    const std::vector<TDictionaryEntry>& primary = PrimaryTable();
    const TPairTables tables{primary, PartnerTable(), P.iNumbOfLang == 2};
    const TPairSearch search{find, options, primaryIsA, options.searchNotes ? &store.arrNotes : nullptr};
    const TOpeningRun run = OpeningRun();
    TOpenedPairs pairs;
    // Without the progress bar the whole table is one batch: its opening and testing begin on the
    // pool's threads here, and go on while the window repaints its disabled controls; the
    // window's thread joins in once the list is cleared. (The tables are not changed by anything
    // that the message loop may run meanwhile.)
    std::optional<TPairSearchRun> ahead;
    if (!progress)
        ahead.emplace(run, tables, search, 0, store.iNumbOfEntries, pairs);

    BeginLongListing(listWidth);
    if (P.blnSearchInNotes == 1) {
        reNotes->clear();
        lblResultsCount->setText(QString());
        RunMessageLoopOnce();
    }
    int stepCounter = 0;
    if (progress) {
        DisableThemesApp();
        progressSearch->setValue(0);
        progressSearch->show();
        iProgressStep = ProgressStep(store.iNumbOfEntries);
    }

    TResultsModel* model = lvResults->Model();
    // The slots are opened and tested a batch at a time, then their rows added in slot order:
    // the whole table at once, or one progress step at a time while the bar is shown, so the
    // message loop still runs between the steps' openings.
    const int batch = progress && iProgressStep > 0 ? iProgressStep : std::max(store.iNumbOfEntries, 1);
    int count = 0;
    bool stopped = false;
    model->BeginUpdate();
    for (int first = 0; first < store.iNumbOfEntries && !stopped; first += batch) {
        const int end = std::min(store.iNumbOfEntries, first + batch);
        if (ahead)
            ahead->Finish(); // (the one batch)
        else
            SearchPairs(run, tables, search, first, end, pairs);
        OpenMatchedRows(run, tables, P.iMaxResults - count, pairs);
        for (int slot = first; slot < end && !stopped; ++slot) {
            if (progress && ++stepCounter == iProgressStep) {
                progressSearch->setValue(progressSearch->value() + 1);
                RunMessageLoopOnce();
                stepCounter = 0;
            }
            const size_t k = static_cast<size_t>(slot - first);
            if (!pairs.matches[k])
                continue;
            AddEntryRow(primary[static_cast<size_t>(slot)], pairs.primaryTerms[k], pairs.partnerTerms[k]);
            if (++count >= P.iMaxResults)
                stopped = true;
        }
    }
    // The columns come with the rows, but after the too-many message when there is one.
    if (!stopped)
        AddListColumns();
    model->EndUpdate();
    if (stopped) {
        // The limit's row is in: say so with the normal cursor, before the columns come.
        QApplication::restoreOverrideCursor();
        ShowMessage(strMsgTooMany);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        AddListColumns();
    }
    lblResultsCount->setText(QString::number(count) + QLatin1Char(' ') + (count == 1 ? strMatch : strMatches));
    if (count > 0)
        lvResults->SelectRow(0);
    if (progress) {
        progressSearch->hide();
        EnableThemesApp();
    }
    if (count > 0) {
        blnAllShown = false;
    } else if (P.listsEverything()) {
        ShowAllData();
        lblResultsCount->setText(strMsgNoMatch + QLatin1Char(' ') + QLatin1Char('"') + typed + QLatin1Char('"'));
    }
    EndLongListing();
    SetEditBoxFocus();
}

// Done once, when the panel that opens at start is put away: the window has been painted and
// nothing can search before. The search's helper threads start (in the background) and are kept
// from then on, else the first search and the first after every pause of the pool's expiry time
// would wait for them; so are the tables of the first test on the terms' low bytes, for the
// options as they are (see TLowByteFilter). The hourglass is read from the desktop's cursor
// theme, a file of several sizes and frames that the first search would read otherwise; it is set
// on a window that is never shown, so that the pointer does not change now.
void TfMain::PrepareSearching()
{
    m_searchPrepared = true;
    PrepareChunkThreads();
    PrepareLowByteFilter(CurrentSearchOptions());
    QWindow cursorProbe;
    cursorProbe.create();
    cursorProbe.setCursor(Qt::WaitCursor);
}

void TfMain::BeginLongListing(int listWidth)
{
    EnableControls(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunMessageLoopOnce();
    ClearListing();
    lvResults->resize(listWidth, lvResults->height());
}

void TfMain::EndLongListing()
{
    QApplication::restoreOverrideCursor();
    RunMessageLoopOnce();
    EnableControls(true);
}

// The coloured bar needs no change of visual styles here: the style sheet gives it its colours.
void TfMain::DisableThemesApp() {}
void TfMain::EnableThemesApp() {}

void TfMain::ShowAllData()
{
    BeginLongListing(lvResults->width());
    const std::vector<TDictionaryEntry>& primary = PrimaryTable();
    TResultsModel* model = lvResults->Model();
    TOpenedPairs pairs;
    OpenPairs(OpeningRun(), {primary, PartnerTable(), P.iNumbOfLang == 2}, 0, store.iNumbOfEntries, pairs);
    model->BeginUpdate();
    for (int slot = 0; slot < store.iNumbOfEntries; ++slot) {
        const size_t k = static_cast<size_t>(slot);
        AddEntryRow(primary[k], pairs.primaryTerms[k], pairs.partnerTerms[k]);
    }
    AddListColumns();
    model->EndUpdate();
    if (lvResults->RowCount() > 0)
        lvResults->SelectRow(0);
    EndLongListing();
    blnAllShown = true;
    lblResultsCount->setText(QString());
    SetEditBoxFocus();
}

void TfMain::rbDisplayOrder1Click()
{
    blnAllShown = false;
    if (!lblResultsCount->text().isEmpty()) {
        FullSearch();
        return;
    }
    const QString s = TrimmedSearchText(EditSearch->text());
    if (s.isEmpty()) {
        FirstLetterSearch(true);
    } else if (lvResults->RowCount() == 0) {
        return;
    } else if (s.size() == 1) {
        FirstLetterSearch(false);
    } else {
        FirstLetterSearch(false);
        SearchListView(TypeAheadText(EditSearch->text()));
    }
}

void TfMain::rbDisplayOrder2Click()
{
    rbDisplayOrder1Click();
}

void TfMain::chkCaseSensitiveClick()
{
    lblResultsCount->setText(QString());
    PrepareLowByteFilter(CurrentSearchOptions()); // (ready before the next search)
}

void TfMain::chkIgnoreAccentsClick()
{
    lblResultsCount->setText(QString());
    PrepareLowByteFilter(CurrentSearchOptions()); // (ready before the next search)
}

void TfMain::chkWholeWordsOnlyClick()
{
    lblResultsCount->setText(QString());
}

void TfMain::chkSearchInLang1Click()
{
    if (!chkSearchInLang1->isChecked() && !chkSearchInLang2->isChecked())
        chkSearchInLang2->setChecked(true);
    lblResultsCount->setText(QString());
}

void TfMain::chkSearchInLang2Click()
{
    if (!chkSearchInLang1->isChecked() && !chkSearchInLang2->isChecked())
        chkSearchInLang1->setChecked(true);
    lblResultsCount->setText(QString());
}

} // namespace Termario
