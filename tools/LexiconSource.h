// The editorial source of the dictionary and the rules that turn it into store content:
// parsing and checking the lines, ordering and grouping both sides, pair numbers and partners.
#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace Termario::Lexicon {

struct TPair {
    QString french;
    QString italian;
    QString domain;
    int line = 0;
};

struct TParseResult {
    std::vector<TPair> pairs;
    QStringList errors; // each names its line
};

// The text of a source file, decoded strictly as UTF-8 (a leading byte order mark is dropped).
// Returns 0 and sets text, or returns the number of the first line that is not UTF-8 and leaves
// text empty: a byte that is not UTF-8 must never reach the content as a replacement character.
int DecodeSource(QByteArrayView bytes, QString& text);

// One pair per line: French term, TAB, Italian term, TAB, domain. Lines that are empty or start
// with "#" are comments. Both terms must start with a letter and be found by a search as they
// are written: no U+FFFD, no character that the search folds away (FoldTypography), composed
// accents (Unicode NFC). A pair may stand only once, whatever its letter case.
TParseResult ParseLexicon(QStringView text);

const QStringList& KnownDomains();

// Letter-group key of a term: side A keeps "â" and "ê" as groups of their own.
QChar SortIndexA(const QString& term);
QChar SortIndexB(const QString& term);

struct TOrderedEntry {
    int pair;        // index into the pairs
    int partnerSlot; // slot on the other side
    QChar sortIndex;
    int id;
};

struct TLetterGroup {
    QChar letter;
    int first;
    int count;
};

struct TOrderedContent {
    std::vector<TOrderedEntry> sideA, sideB;
    std::vector<TLetterGroup> lettersA, lettersB;
};

TOrderedContent OrderLexicon(const std::vector<TPair>& pairs);

// Expected group sizes, one side per line: "A a:150 â:1 b:60 ...". On a parse error, false with
// the shape empty and an error that names the line.
struct TExpectedShape {
    QMap<QChar, int> groupsA, groupsB;
    QList<QChar> orderA, orderB;
};
bool ParseShape(QStringView text, TExpectedShape& shape, QString& error);

// "side A (French)" or "side B (Italian)": the language each side of the content holds.
QString SideName(QChar side);

// One side's groups written as a line of the shape file: "B a:147 b:51 ...".
QString ShapeLine(QChar side, const std::vector<TLetterGroup>& groups);

// Differences between the content and the expected shape: one message per letter and side, then,
// for each side that differs, the line of shapeFile that describes the content as it is (to put
// there when the move of a term to another group is intended).
QStringList CompareShape(const TOrderedContent& content, const TExpectedShape& shape, const QString& shapeFile);

} // namespace Termario::Lexicon
