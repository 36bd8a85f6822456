// Interface languages and window options: applying a string set to every caption, carrying
// the count label over a switch, switching the working controls, always-on-top.
#include "frmMain.h"

#include "CaptionBar.h"
#include "ClickableLabel.h"
#include "InterfaceSet.h"
#include "ResultsList.h"
#include "SearchEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWindow>

namespace Termario {

void TfMain::LoadIntLangA()
{
    ApplyInterfaceSet(InterfaceSetA(P, strLang1), false);
}

void TfMain::LoadIntLangB()
{
    ApplyInterfaceSet(InterfaceSetB(P, strLang2), true);
}

// Each interface puts its own language first in the search bar: A shows order 1 on the left,
// B shows order 2 on the left.
void TfMain::ApplyInterfaceSet(const TInterfaceSet& set, bool interfaceB)
{
    m_qtTranslation.Switch(set.qtLanguage);
    chkSearchInLang1->setText(set.lang1Name);
    chkSearchInLang2->setText(set.lang2Name);
    rbDisplayOrder1->setText(set.lang1Name + QLatin1Char('-') + set.lang2Name);
    rbDisplayOrder2->setText(set.lang2Name + QLatin1Char('-') + set.lang1Name);

    const int listWidth = lvResults->width();
    const int editWidth = P.iNumbOfLang == 1 && !interfaceB
        ? listWidth - (set.searchButtonWidth + 10)
        : listWidth - (2 * (set.lang1Width + set.lang2Width) + set.searchButtonWidth + 34);
    EditSearch->resize(editWidth, EditSearch->height());
    btnSearch1->setGeometry(editWidth + 6, btnSearch1->y(), set.searchButtonWidth, btnSearch1->height());
    QRadioButton* first = interfaceB ? rbDisplayOrder2 : rbDisplayOrder1;
    QRadioButton* second = interfaceB ? rbDisplayOrder1 : rbDisplayOrder2;
    const int orderWidth = set.lang1Width + set.lang2Width + 10;
    first->setGeometry(btnSearch1->x() + set.searchButtonWidth + 4, first->y(), orderWidth, first->height());
    second->setGeometry(first->x() + first->width(), second->y(), orderWidth, second->height());

    rbIntLang1->setText(set.ownLang1Name);
    rbIntLang2->setText(set.ownLang2Name);
    btnSearch1->setText(set.search);
    gbSearchIn->setTitle(set.searchIn + P.strCaptionPad);
    gbSearchOptions->setTitle(set.searchOptions + P.strCaptionPad);
    chkOnTop->setText(set.onTop);
    if (P.blnSearchInNotes == 1)
        chkSearchInNotes->setText(P.blnNotesAreDefs == 1 ? set.notesDefs : set.notesInfo);
    chkWholeWordsOnly->setText(set.wholeWords);
    chkCaseSensitive->setText(set.caseSensitive);
    chkIgnoreAccents->setText(set.ignoreAccents);

    strMsgMinLen = set.minLen1 + QString::number(P.iMinSearchLen) + set.minLen2;
    strMatches = set.matches;
    strMatch = set.match;
    strMsgTooMany = set.tooMany1 + QString::number(P.iMaxResults) + set.tooMany2;
    strMsgNoMatch = set.noMatch;

    setWindowTitle(set.appTitle);
    captionBar->SetCaption(set.appTitle);
    miResultsCopy->setText(set.copy);
    miResultsCopyPartner->setText(set.copyPartner);
    miNotesCopy->setText(set.copy);
    miSelectAll->setText(set.selectAll);
    gbInterface->setTitle(set.interfaceCaption + P.strCaptionPad);
    miAbout->setText(set.about);
    miMinimize->setText(set.minimize);
    miRollUp->setText(set.rollUp);
    miClose->setText(set.close);
    lblAboutTitle->setText(set.appTitle);
    lblAboutDesc->setText(set.appDesc);
    lblAboutDevBy->setText(P.blnFreeware == 1 ? set.freewareBy : set.developedBy);
    memAboutExtraInfo->setPlainText(QString());
    memAboutExtraInfo->setPlainText(memAboutExtraInfo->toPlainText() + set.disclaimer1 + set.disclaimer2);
    lblAboutAppID->setText(set.productName + P.strIDSep + P.strAppID + P.strIDSep + QStringLiteral("Ver ")
                           + P.strVersion + P.strVersionSuffix);
    lblCopyright->setText(P.strRightsNotice);
    for (QAbstractButton* button : CaptionedButtons())
        FitCaption(button);
    NameListColumns();
    ApplyAccessibleNames(interfaceB);
}

std::vector<QAbstractButton*> TfMain::CaptionedButtons() const
{
    return {btnSearch1,       rbDisplayOrder1,  rbDisplayOrder2,  chkWholeWordsOnly, chkCaseSensitive, chkIgnoreAccents,
            chkSearchInLang1, chkSearchInLang2, chkSearchInNotes, rbIntLang1,        rbIntLang2,       chkOnTop};
}

namespace {

// The label's own words are translated; a quoted search text is the user's and stays as typed.
QString TranslateCountLabel(const QString& label, const QString& noMatchFrom, const QString& noMatchTo,
                            const QString& matchesFrom, const QString& matchesTo, const QString& matchFrom,
                            const QString& matchTo)
{
    const qsizetype quote = label.indexOf(QLatin1Char('"'));
    QString words = quote < 0 ? label : label.left(quote);
    const QString quoted = quote < 0 ? QString() : label.mid(quote);
    words.replace(noMatchFrom, noMatchTo, Qt::CaseInsensitive);
    words.replace(matchesFrom, matchesTo, Qt::CaseInsensitive);
    words.replace(matchFrom, matchTo, Qt::CaseInsensitive);
    return words + quoted;
}

} // namespace

void TfMain::SetInterfaceLang()
{
    const TInterfaceSet a = InterfaceSetA(P, strLang1);
    const TInterfaceSet b = InterfaceSetB(P, strLang2);
    const bool toA = rbIntLang1->isChecked();
    if (toA)
        LoadIntLangA();
    else
        LoadIntLangB();
    const int top1 = chkSearchInLang1->y();
    chkSearchInLang1->move(chkSearchInLang1->x(), chkSearchInLang2->y());
    chkSearchInLang2->move(chkSearchInLang2->x(), top1);
    const QString label = lblResultsCount->text();
    lblResultsCount->setText(
        toA ? TranslateCountLabel(label, b.noMatch, a.noMatch, b.matches, a.matches, b.match, a.match)
            : TranslateCountLabel(label, a.noMatch, b.noMatch, a.matches, b.matches, a.match, b.match));
    // The program's title on the desktop is the window's caption, now in the new language. No
    // application display name is set: the window system would add it to the caption.
    // The switch moved the display-order buttons and the search-in boxes.
    SetTabOrder();
    ReadInScreenOrder();
}

void TfMain::rbIntLang1Click()
{
    SetInterfaceLang();
}

void TfMain::rbIntLang2Click()
{
    SetInterfaceLang();
}

void TfMain::EnableControls(bool bAction)
{
    pResults->setEnabled(bAction);
    pSearch->setEnabled(bAction);
    EditSearch->setEnabled(bAction);
    btnSearch1->setEnabled(bAction);
    pOptions->setEnabled(bAction);
    imgInfo->setEnabled(bAction);
    if (P.blnNotes == 1) {
        pNotes->setEnabled(bAction);
        scrNotes->setEnabled(bAction);
    }
    miAbout->setEnabled(bAction);
}

// Qt re-creates the native window when the stays-on-top hint changes; keep its place and
// do not activate it.
void TfMain::chkOnTopClick()
{
    const bool onTop = chkOnTop->isChecked();
    if (QWindow* handle = windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    const QPoint place = pos();
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    move(place);
    if (wasVisible) {
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

} // namespace Termario
