// The values of interface set B (Italian), in declaration order.
#include "modIntLangB.h"

namespace Termario::modIntLangB {

const QString strLang2NameB = QStringLiteral("Italiano");
const int iLang2NameWidthB = 47;
const int iSearchBtnWidthB = 73;
const QString strSearchB = QStringLiteral("Cercare");
const QString strSearchInB = QStringLiteral("Cercare in");
const QString strSearchOptionsB = QStringLiteral("Opzioni di ricerca");
const QString strNotesInfoB = QStringLiteral("Informazioni supplementari");
const QString strNotesDefsB = QStringLiteral("Definizioni ed esempi");
const QString strWholeWordsB = QStringLiteral("Solo parole intere");
const QString strCaseSensitiveB = QStringLiteral("Rispettare le mai./min.");
const QString strIgnoreAccentsB = QStringLiteral("Ignorare gli accenti");
const QString strCopyB = QStringLiteral("Copiare");
const QString strMinLen1B = QStringLiteral("Il testo di ricerca minimo è ");
const QString strMinLen2B = QStringLiteral(" caratteri.");
const QString strMatchesB = QStringLiteral("concordanze");
const QString strMatchB = QStringLiteral("concordanza");
const QString strInterfaceB = QStringLiteral("Interfaccia");
const QString strDisclaimer1B = QStringLiteral(
    "ESCLUSIONE DI GARANZIA\r\n\r\n"
    "L'autore non si assume alcuna garanzia di alcun tipo e per alcuno scopo, espressa o implicita, riguardo "
    "al presente software o al relativo utilizzo. ");
const QString strDisclaimer2B = QStringLiteral(
    "Dati i molteplici ambienti hardware e software nei quali il programma può essere utilizzato, non viene "
    "offerta alcuna garanzia di idoneità ad uno scopo particolare.");
const QString strTooMany1B = QStringLiteral("Troppe concordanze. Solo le prime ");
const QString strTooMany2B = QStringLiteral(" saranno mostrate.");
const QString strNoMatchB = QStringLiteral("Nessuna concordanza per");

} // namespace Termario::modIntLangB
