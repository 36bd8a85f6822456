// The fixed values that make this product this product. Every member of the dictionary family
// shares the window and the code; only these values differ. They are gathered in one record so
// that a test (or another product) can start from this product's values and change a few.
#pragma once

#include <QString>
#include <cstdint>

#include "ProductSecrets.h"
#include "modIntLangA.h"
#include "modIntLangB.h"

namespace Termario {

struct TProductValues {
    // Product identity
    QString strAppTitleA = QStringLiteral("Termaro Rudaviduvu (italien-français)");
    QString strAppTitleB = QStringLiteral("Termario Trasporti (francese-italiano)");
    QString strProductNameA = QStringLiteral("Termaro Bilingue");
    QString strProductNameB = QStringLiteral("Termario Bilingue");
    QString strAppID = QStringLiteral("Vokan006");
    QString strVersion = QStringLiteral("2.0.07");
    QString strVersionSuffix = QStringLiteral("a");
    QString strIDSep = QStringLiteral(", ");
    QString strAppDescA
        = QStringLiteral("Ce glossaire rassemble plus de 1400 termes et expressions du monde des transports ; "
                         "il a été rédigé par l'équipe des terminologues de Termario, à Grenoble.");
    QString strAppDescB
        = QStringLiteral("Questo lessico raccoglie oltre 1400 termini ed espressioni del mondo dei trasporti; "
                         "è stato curato dal gruppo dei terminologi di Termario, a Grenoble.");
    QString strRightsNotice = QStringLiteral("© 2026 Termario SARL. Tous droits réservés.");
    QString strLaunchTitle = QStringLiteral("Termaro Rudaviduvu");
    QString strMakerAddress = QStringLiteral("https://termario.example.org/");

    // Languages: each interface names both dictionary languages. The interface sets hold the
    // names of their own language; the product holds the other two.
    QString strLang1NameA = modIntLangA::strLang1NameA;
    int32_t iLang1NameWidthA = modIntLangA::iLang1NameWidthA;
    QString strLang2NameB = modIntLangB::strLang2NameB;
    int32_t iLang2NameWidthB = modIntLangB::iLang2NameWidthB;
    QString strLang2NameA = QStringLiteral("Italien");
    int32_t iLang2NameWidthA = 41;
    QString strLang1NameB = QStringLiteral("Francese");
    int32_t iLang1NameWidthB = 55;

    // Feature switches
    uint8_t iNumbOfLang = 2;
    uint8_t blnNotes = 0;
    uint8_t blnSearchInNotes = 0;
    uint8_t blnNotesAreDefs = 1;
    uint8_t blnSearchProgress = 0;
    uint8_t blnAccentsOption = 1;
    uint8_t blnCompactLayout = 0;
    uint8_t blnSearchInGroup = 1;
    uint8_t blnFreeware = 1;

    // Limits, sizes and start values
    int32_t iMinSearchLen = 3;
    int32_t iMaxResults = 2000;
    int32_t iMaxSearchLen = 40;
    int32_t iNotesWidthScroll = 281;
    int32_t iNotesWidthFull = 298;
    QString strCaptionPad = QString(61, QLatin1Char(' '));
    QString strStartLetter = QStringLiteral("a");
    QString strAllLetters = QStringLiteral("*");

    // The passphrase pieces come from the build settings.
    QString strKeyPrefix = QString::fromUtf16(Secrets::strKeyPrefix);
    QString strKeyHex = QString::fromUtf16(Secrets::strKeyHex);

    bool listsEverything() const { return strStartLetter == strAllLetters; }
};

// This product's values.
inline const TProductValues& ThisProduct()
{
    static const TProductValues values;
    return values;
}

} // namespace Termario
