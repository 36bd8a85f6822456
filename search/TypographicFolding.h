// How text pasted from documents is brought to the characters the dictionary's terms use: the
// searches read the search box through this folding, and the content tool refuses a term that
// it would change, since no search could find such a term.
#pragma once

#include <QString>
#include <span>

namespace Termario {

// A character that documents put where the dictionary's terms have a plain one: a typographic
// apostrophe, a no-break or fixed-width space, a hyphen or dash other than "-".
struct TTypographicFold {
    char16_t from;
    char16_t to;
};

// The whole folding table, one row per variant.
std::span<const TTypographicFold> TypographicFolds();

// Invisible characters that copied text carries between letters (hyphenation points of a
// justified text, zero-width spaces and joiners of web pages, a stray byte order mark): dropped.
std::span<const char16_t> DroppedCharacters();

// The line breaks and tabs that text copied from a PDF or a table brings between two words
// (a wrapped line, a cell boundary): the tab, the line feed and the carriage return. Each reads
// as one blank, and so does a carriage return followed by a line feed (one break of a Windows
// text, not two).
std::span<const char16_t> BlankedBreaks();

// Whether the folding replaces or drops this code unit wherever it stands.
bool IsFoldedAway(char16_t c);

// The text with every variant of the table replaced by its plain character, every line break
// and tab by one blank, the dropped characters removed and the accents composed (Unicode NFC:
// "e" followed by a combining acute becomes "é"); nothing else changes. Plain text is returned
// as it is, without a copy.
QString FoldTypography(const QString& text);

// The text with only its line breaks and tabs turned into blanks, as FoldTypography turns them:
// what a single-line box shows of a dropped text, its words kept apart.
QString BlankLineBreaks(const QString& text);

} // namespace Termario
