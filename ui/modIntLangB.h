// Interface set B (Italian), in the declaration order of set A.
// The values are in modIntLangB.cpp, so that changing a caption compiles that one file again.
#pragma once

#include <QString>

namespace Termario::modIntLangB {

extern const QString strLang2NameB;
extern const int iLang2NameWidthB;
extern const int iSearchBtnWidthB;
extern const QString strSearchB;
extern const QString strSearchInB;
extern const QString strSearchOptionsB;
extern const QString strNotesInfoB;
extern const QString strNotesDefsB;
extern const QString strWholeWordsB;
extern const QString strCaseSensitiveB;
extern const QString strIgnoreAccentsB;
extern const QString strCopyB;
extern const QString strMinLen1B;
extern const QString strMinLen2B;
extern const QString strMatchesB;
extern const QString strMatchB;
extern const QString strInterfaceB;
extern const QString strDisclaimer1B;
extern const QString strDisclaimer2B;
extern const QString strTooMany1B;
extern const QString strTooMany2B;
extern const QString strNoMatchB;

} // namespace Termario::modIntLangB
