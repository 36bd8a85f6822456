// The rules of letter browsing and type-ahead that need no window.
#pragma once

#include "clsFirstLetterPosition.h"

#include <QString>
#include <vector>

namespace Termario {

// The first slot of the group whose key equals strLetter among the first iNumbOfFL groups; -1.
int FindLetterGroup(const std::vector<TFirstLetterPosition>& letters, const QString& strLetter, int iNumbOfFL);

// The letter that typing selects: the box's text with its typographic variants folded (and its
// accents when they are ignored), lower-cased A-Z only, trimmed, cut to its first character.
// Empty when nothing is left.
QString BrowsingLetter(const QString& boxText, bool ignoreAccents);

// The text that type-ahead looks for: the box's text with its typographic variants folded,
// lower-cased A-Z only and trimmed.
QString TypeAheadText(const QString& boxText);

// Whether a row's caption begins with the type-ahead text, under the accents option.
bool CaptionStartsWith(const QString& caption, const QString& foldedFindText, bool ignoreAccents);

} // namespace Termario
