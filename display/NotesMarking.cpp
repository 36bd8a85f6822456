/*
 * Finds a word in a text and returns ranges that index the text as given, even when the search ran
 * on an accent-free copy. FindMarks gets that copy from FoldWithOrigins together with a table of
 * source positions, scans it from the start position, and maps the hits back through the table.
 */
#include "NotesMarking.h"

#include "TextHelpers.h"

namespace Termario {

namespace {

// The folded text, and for each of its characters the position it came from.
QString FoldWithOrigins(const QString& text, std::vector<int>& origins)
{
    QString folded;
    folded.reserve(text.size() + 8);
    origins.clear();
    origins.reserve(static_cast<size_t>(text.size()) + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Folding one character at a time keeps origins as long as the result: a two-character
        // piece from position 3 pushes 3 twice.
        const QString piece = RemoveAccents(QString(text[i]));
        folded += piece;
        for (qsizetype k = 0; k < piece.size(); ++k)
            origins.push_back(static_cast<int>(i));
    }
    return folded;
}

// An index outside the text is no word character, so both ends of the text count as word
// boundaries.
bool IsWordCharacter(const QString& text, qsizetype index)
{
    return index >= 0 && index < text.size() && text[index].isLetterOrNumber();
}

} // namespace

std::vector<std::pair<int, int>> FindMarks(const QString& text, const QString& word, int start,
                                           const TMarkOptions& options)
{
    std::vector<std::pair<int, int>> marks;
    if (word.isEmpty() || text.isEmpty())
        return marks;
    std::vector<int> origins;
    const QString haystack = options.ignoreAccents ? FoldWithOrigins(text, origins) : text;
    const QString needle = options.ignoreAccents ? RemoveAccents(word) : word;
    // Positions before the start are those of the shown text: find where they begin in the copy.
    qsizetype from = qMax(0, start);
    if (options.ignoreAccents) {
        qsizetype folded = 0;
        while (folded < haystack.size() && origins[static_cast<size_t>(folded)] < start)
            ++folded;
        from = folded;
    }
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    while (from <= haystack.size() - needle.size()) {
        const qsizetype p = haystack.indexOf(needle, from, cs);
        if (p < 0)
            break;
        // Set before the whole-word test, whose continue would otherwise find the same hit
        // forever. Stepping by one keeps overlaps: "aa" in "aaa" gives 0 and 1.
        from = p + 1;
        if (options.wholeWord && (IsWordCharacter(haystack, p - 1) || IsWordCharacter(haystack, p + needle.size())))
            continue;
        if (options.ignoreAccents) {
            // With "cœur" folded to "coeur", origins are 0,1,1,2,3; "oeu" is found at 1, so first
            // is 1, last is 2 and the length is 2.
            const int first = origins[static_cast<size_t>(p)];
            const int last = origins[static_cast<size_t>(p + needle.size() - 1)];
            marks.emplace_back(first, last - first + 1);
        } else {
            marks.emplace_back(static_cast<int>(p), static_cast<int>(needle.size()));
        }
    }
    return marks;
}

} // namespace Termario
