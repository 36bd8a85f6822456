// Names that assistive technology reads for the controls, in the interface's language.
#include "frmMain.h"

#include "ClickableLabel.h"
#include "ResultsList.h"
#include "SearchEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

namespace Termario {

void TfMain::ApplyAccessibleNames(bool interfaceB)
{
    const auto name = [interfaceB](QWidget* w, const char* french, const char* italian) {
        w->setAccessibleName(QString::fromUtf8(interfaceB ? italian : french));
    };
    name(EditSearch, "Texte à rechercher", "Testo da cercare");
    name(lvResults, "Résultats", "Risultati");
    name(scrResults, "Défilement des résultats", "Scorrimento dei risultati");
    name(lblResultsCount, "Nombre de correspondances", "Numero di concordanze");
    name(progressSearch, "Progression de la recherche", "Avanzamento della ricerca");
    name(reNotes, "Notes", "Note");
    name(scrNotes, "Défilement des notes", "Scorrimento delle note");
    name(pAbout, "A propos", "Informazioni");
    name(memAboutExtraInfo, "Exclusion de garantie", "Esclusione di garanzia");
    name(scrAbout, "Défilement de l'exclusion de garantie", "Scorrimento dell'esclusione di garanzia");
    name(imgInfo, "A propos de...", "A proposito di...");
    name(Image1, "Illustration", "Illustrazione");
    name(Image2, "Site web de l'éditeur", "Sito web dell'editore");
    name(lblCopyright, "Droits", "Diritti");
    // Controls with a caption are named by it.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             btnSearch1, rbDisplayOrder1, rbDisplayOrder2, chkWholeWordsOnly, chkCaseSensitive, chkIgnoreAccents,
             chkSearchInLang1, chkSearchInLang2, chkSearchInNotes, rbIntLang1, rbIntLang2, chkOnTop})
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

} // namespace Termario
