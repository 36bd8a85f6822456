// The values of interface set A (French), in declaration order.
#include "modIntLangA.h"

namespace Termario::modIntLangA {

const QString strLang1NameA = QStringLiteral("Français");
const int iLang1NameWidthA = 51;
const int iSearchBtnWidthA = 73;
const QString strSearchA = QStringLiteral("Rechercher");
const QString strSearchInA = QStringLiteral("Rechercher dans");
const QString strSearchOptionsA = QStringLiteral("Options de recherche");
const QString strNotesInfoA = QStringLiteral("Informations supplémentaires");
const QString strNotesDefsA = QStringLiteral("Définition et exemples");
const QString strWholeWordsA = QStringLiteral("Mots entiers uniquement");
const QString strCaseSensitiveA = QStringLiteral("Respecter la casse");
const QString strIgnoreAccentsA = QStringLiteral("Ignorer les accents");
const QString strCopyA = QStringLiteral("Copier");
const QString strMinLen1A = QStringLiteral("Le texte à rechercher doit être au moins ");
const QString strMinLen2A = QStringLiteral(" caractères.");
const QString strMatchesA = QStringLiteral("correspondances");
const QString strMatchA = QStringLiteral("correspondance");
const QString strInterfaceA = QStringLiteral("Interface");
const QString strDisclaimer1A = QStringLiteral(
    "EXCLUSION DE GARANTIE\r\n\r\n"
    "L'auteur de ce logiciel n'assume aucune garantie d'aucune sorte, expresse ou implicite, quant à son "
    "utilisation ni quant aux résultats obtenus par son emploi. ");
const QString strDisclaimer2A
    = QStringLiteral("Étant donné la diversité des environnements matériels et logiciels où ce logiciel pourrait être "
                     "utilisé, aucune garantie d'adéquation à un usage particulier n'est donnée.");
const QString strTooMany1A = QStringLiteral("Trop de correspondances. Seules les premières ");
const QString strTooMany2A = QStringLiteral(" seront affichées.");
const QString strNoMatchA = QStringLiteral("Aucune correspondance pour");

} // namespace Termario::modIntLangA
