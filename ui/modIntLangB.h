// Interface set B (Italian), in the declaration order of set A.
#pragma once

#include <QString>

namespace Termario::modIntLangB {

inline const QString strLang2NameB = QStringLiteral("Italiano");
inline constexpr int iLang2NameWidthB = 47;
inline constexpr int iSearchBtnWidthB = 73;
inline const QString strSearchB = QStringLiteral("Cercare");
inline const QString strSearchInB = QStringLiteral("Cercare in");
inline const QString strSearchOptionsB = QStringLiteral("Opzioni di ricerca");
inline const QString strNotesInfoB = QStringLiteral("Informazioni supplementari");
inline const QString strNotesDefsB = QStringLiteral("Definizioni ed esempi");
inline const QString strWholeWordsB = QStringLiteral("Solo parole intere");
inline const QString strCaseSensitiveB = QStringLiteral("Rispettare le mai./min.");
inline const QString strIgnoreAccentsB = QStringLiteral("Ignorare gli accenti");
inline const QString strCopyB = QStringLiteral("Copiare");
inline const QString strMinLen1B = QStringLiteral("Il testo di ricerca minimo è ");
inline const QString strMinLen2B = QStringLiteral(" caratteri.");
inline const QString strMatchesB = QStringLiteral("concordanze");
inline const QString strMatchB = QStringLiteral("concordanza");
inline const QString strInterfaceB = QStringLiteral("Interfaccia");
inline const QString strDisclaimer1B = QStringLiteral(
    "ESCLUSIONE DI GARANZIA\r\n\r\n"
    "L'autore non si assume alcuna garanzia di alcun tipo e per alcuno scopo, espressa o implicita, riguardo "
    "al presente software o al relativo utilizzo. ");
inline const QString strDisclaimer2B = QStringLiteral(
    "Dati i molteplici ambienti hardware e software nei quali il programma può essere utilizzato, non viene "
    "offerta alcuna garanzia di idoneità ad uno scopo particolare.");
inline const QString strTooMany1B = QStringLiteral("Troppe concordanze. Solo le prime ");
inline const QString strTooMany2B = QStringLiteral(" saranno mostrate.");
inline const QString strNoMatchB = QStringLiteral("Nessuna concordanza per");

} // namespace Termario::modIntLangB
