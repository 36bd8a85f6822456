// Interface set A (French), in declaration order; set B holds the same values, translated.
#pragma once

#include <QString>

namespace Termario::modIntLangA {

inline const QString strLang1NameA = QStringLiteral("Français");
inline constexpr int iLang1NameWidthA = 51;
inline constexpr int iSearchBtnWidthA = 73;
inline const QString strSearchA = QStringLiteral("Rechercher");
inline const QString strSearchInA = QStringLiteral("Rechercher dans");
inline const QString strSearchOptionsA = QStringLiteral("Options de recherche");
inline const QString strNotesInfoA = QStringLiteral("Informations supplémentaires");
inline const QString strNotesDefsA = QStringLiteral("Définition et exemples");
inline const QString strWholeWordsA = QStringLiteral("Mots entiers uniquement");
inline const QString strCaseSensitiveA = QStringLiteral("Respecter la casse");
inline const QString strIgnoreAccentsA = QStringLiteral("Ignorer les accents");
inline const QString strCopyA = QStringLiteral("Copier");
inline const QString strMinLen1A = QStringLiteral("Le texte à rechercher doit être au moins ");
inline const QString strMinLen2A = QStringLiteral(" caractères.");
inline const QString strMatchesA = QStringLiteral("correspondances");
inline const QString strMatchA = QStringLiteral("correspondance");
inline const QString strInterfaceA = QStringLiteral("Interface");
inline const QString strDisclaimer1A = QStringLiteral(
    "EXCLUSION DE GARANTIE\r\n\r\n"
    "L'auteur de ce logiciel n'assume aucune garantie d'aucune sorte, expresse ou implicite, quant à son "
    "utilisation ni quant aux résultats obtenus par son emploi. ");
inline const QString strDisclaimer2A = QStringLiteral(
    "Étant donné la diversité des environnements matériels et logiciels où ce logiciel pourrait être "
    "utilisé, aucune garantie d'adéquation à un usage particulier n'est donnée.");
inline const QString strTooMany1A = QStringLiteral("Trop de correspondances. Seules les premières ");
inline const QString strTooMany2A = QStringLiteral(" seront affichées.");
inline const QString strNoMatchA = QStringLiteral("Aucune correspondance pour");

} // namespace Termario::modIntLangA
