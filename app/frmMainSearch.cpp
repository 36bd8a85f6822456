// The full search, the whole-dictionary listing, the display order and the search options.
#include "frmMain.h"

#include "LetterBrowsing.h"
#include "Matching.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TextHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <cmath>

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
    BeginLongListing(listWidth);
    const TSearchOptions options = CurrentSearchOptions();
    if (P.blnSearchInNotes == 1) {
        reNotes->clear();
        lblResultsCount->setText(QString());
        RunMessageLoopOnce();
    }
    const QString find = NormaliseSearchText(typed, options);

    const bool progress = P.blnSearchProgress == 1 && chkSearchInNotes->isChecked();
    int stepCounter = 0;
    if (progress) {
        DisableThemesApp();
        progressSearch->setValue(0);
        progressSearch->show();
        iProgressStep = ProgressStep(store.iNumbOfEntries);
    }

    const bool primaryIsA = PrimaryIsA();
    const std::vector<TDictionaryEntry>& primary = PrimaryTable();
    TResultsModel* model = lvResults->Model();
    const TOpeningRun run = OpeningRun();
    int count = 0;
    bool stopped = false;
    model->BeginUpdate();
    for (int slot = 0; slot < store.iNumbOfEntries && !stopped; ++slot) {
        if (progress && ++stepCounter == iProgressStep) {
            progressSearch->setValue(progressSearch->value() + 1);
            RunMessageLoopOnce();
            stepCounter = 0;
        }
        const TDictionaryEntry& entry = primary[static_cast<size_t>(slot)];
        const QString primaryTerm = run.Open(entry.SealedTerm());
        const QString partnerTerm = PartnerTerm(entry, run);
        QString note;
        if (options.searchNotes && entry.ID() >= 0 && static_cast<size_t>(entry.ID()) < store.arrNotes.size())
            note = run.Open(store.arrNotes[static_cast<size_t>(entry.ID())]);
        const QString& termA = primaryIsA ? primaryTerm : partnerTerm;
        const QString& termB = primaryIsA ? partnerTerm : primaryTerm;
        if (!EntryMatches(termA, termB, options.searchNotes ? &note : nullptr, find, options))
            continue;
        AddEntryRow(entry, primaryTerm, partnerTerm);
        if (++count >= P.iMaxResults)
            stopped = true;
    }
    model->EndUpdate();
    if (stopped) {
        // The limit's row is in: say so with the normal cursor, before the columns come.
        QApplication::restoreOverrideCursor();
        ShowMessage(strMsgTooMany);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    AddListColumns();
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
    const TOpeningRun run = OpeningRun();
    model->BeginUpdate();
    for (int slot = 0; slot < store.iNumbOfEntries; ++slot) {
        const TDictionaryEntry& entry = primary[static_cast<size_t>(slot)];
        AddEntryRow(entry, run.Open(entry.SealedTerm()), PartnerTerm(entry, run));
    }
    model->EndUpdate();
    AddListColumns();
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
}

void TfMain::chkIgnoreAccentsClick()
{
    lblResultsCount->setText(QString());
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
