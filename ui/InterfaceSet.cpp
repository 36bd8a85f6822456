#include "InterfaceSet.h"

#include "modIntLangA.h"
#include "modIntLangB.h"

namespace Termario {

TInterfaceSet InterfaceSetA(const TProductValues& product, const QString& strLang1)
{
    using namespace modIntLangA;
    TInterfaceSet s;
    s.lang1Name = strLang1;
    s.lang2Name = product.strLang2NameA;
    s.lang1Width = product.iLang1NameWidthA;
    s.lang2Width = product.iLang2NameWidthA;
    s.searchButtonWidth = iSearchBtnWidthA;
    s.ownLang1Name = product.strLang1NameA;
    s.ownLang2Name = product.strLang2NameA;
    s.search = strSearchA;
    s.searchIn = strSearchInA;
    s.searchOptions = strSearchOptionsA;
    s.notesInfo = strNotesInfoA;
    s.notesDefs = strNotesDefsA;
    s.wholeWords = strWholeWordsA;
    s.caseSensitive = strCaseSensitiveA;
    s.ignoreAccents = strIgnoreAccentsA;
    s.copy = strCopyA;
    s.copyPartner = QStringLiteral("Copier l'autre terme");
    s.minLen1 = strMinLen1A;
    s.minLen2 = strMinLen2A;
    s.matches = strMatchesA;
    s.match = strMatchA;
    s.interfaceCaption = strInterfaceA;
    s.disclaimer1 = strDisclaimer1A;
    s.disclaimer2 = strDisclaimer2A;
    s.tooMany1 = strTooMany1A;
    s.tooMany2 = strTooMany2A;
    s.noMatch = strNoMatchA;
    s.onTop = QStringLiteral("Toujours visible");
    s.selectAll = QStringLiteral("Sélectionner tout");
    s.about = QStringLiteral("A propos de...");
    s.close = QStringLiteral("Fermer");
    s.minimize = QStringLiteral("Réduire");
    s.rollUp = QStringLiteral("Enrouler");
    s.freewareBy = QStringLiteral("Logiciel gratuit par :");
    s.developedBy = QStringLiteral("Développé par :");
    s.appTitle = product.strAppTitleA;
    s.appDesc = product.strAppDescA;
    s.productName = product.strProductNameA;
    s.qtLanguage = QStringLiteral("fr");
    return s;
}

TInterfaceSet InterfaceSetB(const TProductValues& product, const QString& strLang2)
{
    using namespace modIntLangB;
    TInterfaceSet s;
    s.lang1Name = product.strLang1NameB;
    s.lang2Name = strLang2;
    s.lang1Width = product.iLang1NameWidthB;
    s.lang2Width = product.iLang2NameWidthB;
    s.searchButtonWidth = iSearchBtnWidthB;
    s.ownLang1Name = product.strLang1NameB;
    s.ownLang2Name = product.strLang2NameB;
    s.search = strSearchB;
    s.searchIn = strSearchInB;
    s.searchOptions = strSearchOptionsB;
    s.notesInfo = strNotesInfoB;
    s.notesDefs = strNotesDefsB;
    s.wholeWords = strWholeWordsB;
    s.caseSensitive = strCaseSensitiveB;
    s.ignoreAccents = strIgnoreAccentsB;
    s.copy = strCopyB;
    s.copyPartner = QStringLiteral("Copiare l'altro termine");
    s.minLen1 = strMinLen1B;
    s.minLen2 = strMinLen2B;
    s.matches = strMatchesB;
    s.match = strMatchB;
    s.interfaceCaption = strInterfaceB;
    s.disclaimer1 = strDisclaimer1B;
    s.disclaimer2 = strDisclaimer2B;
    s.tooMany1 = strTooMany1B;
    s.tooMany2 = strTooMany2B;
    s.noMatch = strNoMatchB;
    s.onTop = QStringLiteral("Sempre visibile");
    s.selectAll = QStringLiteral("Selezionare tutto");
    s.about = QStringLiteral("A proposito di...");
    s.close = QStringLiteral("Chiudere");
    s.minimize = QStringLiteral("Ridurre a icona");
    s.rollUp = QStringLiteral("Arrotolare");
    s.freewareBy = QStringLiteral("Software gratuito da:");
    s.developedBy = QStringLiteral("Sviluppato da:");
    s.appTitle = product.strAppTitleB;
    s.appDesc = product.strAppDescB;
    s.productName = product.strProductNameB;
    s.qtLanguage = QStringLiteral("it");
    return s;
}

} // namespace Termario
