// Where the search text occurs in a note, for the notes panel's marks.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace Termario {

struct TMarkOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool ignoreAccents = false;
};

// Every occurrence of word in text from position start on, overlapping ones included, as
// (position, length) ranges of the text itself. With accents ignored both are folded first and
// the ranges found in the folded copy are carried back to the characters they came from, so a
// letter that folds to two ("œ") does not shift the later marks. Whole words: the characters
// around an occurrence are not letters or digits.
std::vector<std::pair<int, int>> FindMarks(const QString& text, const QString& word, int start,
                                           const TMarkOptions& options);

} // namespace Termario
