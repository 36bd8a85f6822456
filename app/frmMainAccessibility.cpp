// Names that assistive technology reads for the controls, in the interface's language.
#include "frmMain.h"

#include "CaptionBar.h"
#include "ClickableLabel.h"
#include "ResultsList.h"
#include "SearchEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

namespace Termario {

void TfMain::ApplyAccessibleNames(bool interfaceB)
{
    const auto text = [interfaceB](const char* french, const char* italian) {
        return QString::fromUtf8(interfaceB ? italian : french);
    };
    const auto name
        = [&text](QWidget* w, const char* french, const char* italian) { w->setAccessibleName(text(french, italian)); };
    name(EditSearch, "Texte à rechercher", "Testo da cercare");
    name(lvResults, "Résultats", "Risultati");
    name(scrResults, "Défilement des résultats", "Scorrimento dei risultati");
    name(progressSearch, "Progression de la recherche", "Avanzamento della ricerca");
    name(reNotes, "Notes", "Note");
    name(scrNotes, "Défilement des notes", "Scorrimento delle note");
    name(pAbout, "A propos", "Informazioni");
    name(memAboutExtraInfo, "Exclusion de garantie", "Esclusione di garanzia");
    name(scrAbout, "Défilement de l'exclusion de garantie", "Scorrimento dell'esclusione di garanzia");
    name(imgInfo, "A propos de...", "A proposito di...");
    name(Image1, "Illustration", "Illustrazione");
    name(Image2, "Site web de l'éditeur", "Sito web dell'editore");
    name(captionBar, "Barre de titre", "Barra del titolo");
    name(menuResults, "Menu des résultats", "Menu dei risultati");
    name(menuNotes, "Menu des notes", "Menu delle note");
    name(menuSystem, "Menu système", "Menu di sistema");
    // The caption buttons are named as their system-menu items, in the same form.
    captionBar->SetAccessibleNames(text("Menu système", "Menu di sistema"), miMinimize->text(), miRollUp->text(),
                                   text("Dérouler", "Srotolare"));
    // The count and the rights notice are read by their own words (a fixed name would hide
    // them, and a label announces its new text only while it has no name of its own); what
    // they are goes in the description.
    lblResultsCount->setAccessibleName(QString());
    lblResultsCount->setAccessibleDescription(text("Nombre de correspondances", "Numero di concordanze"));
    lblCopyright->setAccessibleName(QString());
    lblCopyright->setAccessibleDescription(text("Droits", "Diritti"));
    // Controls with a caption are named by it.
    for (QAbstractButton* b : CaptionedButtons())
        b->setAccessibleName(b->text());
    for (QGroupBox* g : {gbSearchOptions, gbSearchIn, gbInterface})
        g->setAccessibleName(g->title().trimmed());
    for (QLabel* l : std::initializer_list<QLabel*>{lblAboutTitle, lblAboutDesc, lblAboutAppID, lblAboutDevBy})
        l->setAccessibleName(l->text());
    pResults->setAccessibleName(lvResults->accessibleName());
    pSearch->setAccessibleName(EditSearch->accessibleName());
    pOptions->setAccessibleName(gbSearchOptions->accessibleName());
    pNotes->setAccessibleName(reNotes->accessibleName());
}

std::pair<QWidget*, QWidget*> TfMain::InReadingOrder(QWidget* a, QWidget* b)
{
    const bool aFirst = a->y() < b->y() || (a->y() == b->y() && a->x() <= b->x());
    return aFirst ? std::pair{a, b} : std::pair{b, a};
}

// Assistive technology reads a parent's controls in the order of its children: the controls
// that an interface switch moves are put back in the order that the screen shows them.
void TfMain::ReadInScreenOrder()
{
    for (const auto& [a, b] : {std::pair<QWidget*, QWidget*>{rbDisplayOrder1, rbDisplayOrder2},
                               std::pair<QWidget*, QWidget*>{chkSearchInLang1, chkSearchInLang2}}) {
        const auto [first, second] = InReadingOrder(a, b);
        const QObjectList& siblings = first->parentWidget()->children();
        if (siblings.indexOf(first) > siblings.indexOf(second))
            first->stackUnder(second); // just before it among the children; they do not overlap
    }
}

} // namespace Termario
