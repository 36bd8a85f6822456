// Small text routines shared by the searches, the notes marking and the copy and drag commands.
// Every comparison works on single UTF-16 code units, exactly: no locale, no normalisation.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace Termario {

QString LeftChars(const QString& strText, uint16_t iCount);
bool TextContains(QStringView strText, QStringView strSub);
// 1-based position of the first occurrence; 0 when absent or when either text is empty.
int TextPos(QStringView strText, QStringView strSub);
// Folds the accented letters of a fixed 29-row table; nothing else.
QString RemoveAccents(const QString& strText);
// The part before the first "(" (unchanged when there is none or the text starts with one).
QString RemoveBracketed(const QString& strText);

// Removes leading and trailing code units U+0000 to U+0020, nothing else.
QString TrimControl(const QString& strText);
// Lower-cases "A" to "Z" only.
QString LowerAZ(const QString& strText);
// Unicode lower-casing of every character.
QString LowerFull(const QString& strText);

} // namespace Termario
