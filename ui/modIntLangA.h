// Interface set A (French), in declaration order; set B holds the same values, translated.
// The values are in modIntLangA.cpp, so that changing a caption compiles that one file again.
#pragma once

#include <QString>

namespace Termario::modIntLangA {

extern const QString strLang1NameA;
extern const int iLang1NameWidthA;
extern const int iSearchBtnWidthA;
extern const QString strSearchA;
extern const QString strSearchInA;
extern const QString strSearchOptionsA;
extern const QString strNotesInfoA;
extern const QString strNotesDefsA;
extern const QString strWholeWordsA;
extern const QString strCaseSensitiveA;
extern const QString strIgnoreAccentsA;
extern const QString strCopyA;
extern const QString strMinLen1A;
extern const QString strMinLen2A;
extern const QString strMatchesA;
extern const QString strMatchA;
extern const QString strInterfaceA;
extern const QString strDisclaimer1A;
extern const QString strDisclaimer2A;
extern const QString strTooMany1A;
extern const QString strTooMany2A;
extern const QString strNoMatchA;

} // namespace Termario::modIntLangA
