// The matching rules of the searches, as plain functions: how the typed text is folded to the
// characters the terms use, how the search text and each entry's searched text are normalised,
// how the searched text is assembled, and the test.
#pragma once

#include "TypographicFolding.h"

#include <QString>

namespace Termario {

// The search box's text as every search reads it: folded (FoldTypography), then trimmed. The
// minimum length is counted on this, and letter browsing takes its first character.
QString TrimmedSearchText(const QString& boxText);

struct TSearchOptions {
    bool wholeWordsOnly = false;
    bool caseSensitive = false;
    bool ignoreAccents = true;
    bool searchLang1 = true;
    bool searchLang2 = true;
    bool searchNotes = false;
};

// The search text: variants folded and trimmed, then (whole words) padded with one space on
// each side and the separators "-", "_" and ", " turned into spaces; lower-cased unless
// case-sensitive; folded when accents are ignored.
QString NormaliseSearchText(const QString& typedText, const TSearchOptions& options);

// The searched text of one entry: " part " for side A's term, side B's term and the note, in
// that fixed order, each only when its option selects it (notes only when given).
QString BuildHaystack(const QString& termA, const QString& termB, const QString* note, const TSearchOptions& options);

// The searched text normalised like the search text, without the surrounding spaces.
QString NormaliseHaystack(const QString& haystack, const TSearchOptions& options);

// One entry against an already normalised search text.
bool EntryMatches(const QString& termA, const QString& termB, const QString* note, const QString& normalisedFind,
                  const TSearchOptions& options);

} // namespace Termario
