// One interface language as the window applies it: the string set's values together with the
// captions that the applying routine gives itself and the language names of the product.
#pragma once

#include "modGlobal.h"

#include <QString>

namespace Termario {

struct TInterfaceSet {
    QString lang1Name, lang2Name; // the two dictionary languages named in this interface
    int lang1Width = 0, lang2Width = 0;
    int searchButtonWidth = 0;
    QString ownLang1Name, ownLang2Name; // captions of the two interface buttons
    QString search, searchIn, searchOptions, notesInfo, notesDefs, wholeWords, caseSensitive, ignoreAccents;
    QString copy, copyPartner, minLen1, minLen2, matches, match, interfaceCaption, disclaimer1, disclaimer2;
    QString tooMany1, tooMany2, noMatch;
    QString onTop, selectAll, about, close, freewareBy, developedBy;
    QString minimize, rollUp; // system-menu items of the caption bar's buttons
    QString appTitle, appDesc, productName;
    QString qtLanguage; // Qt's own texts (a line edit's menu) follow in this language of Qt's
};

// strLang1 and strLang2 are the two languages named in themselves (set at start).
TInterfaceSet InterfaceSetA(const TProductValues& product, const QString& strLang1);
TInterfaceSet InterfaceSetB(const TProductValues& product, const QString& strLang2);

} // namespace Termario
