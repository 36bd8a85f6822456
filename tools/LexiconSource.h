// The editorial source of the dictionary and the rules that turn it into store content:
// parsing and checking the lines, ordering and grouping both sides, pair numbers and partners.
#pragma once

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

// One pair per line: French term, TAB, Italian term, TAB, domain. Lines that are empty or start
// with "#" are comments.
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

// Expected group sizes, one side per line: "A a:150 â:1 b:60 ...". Empty on a parse error.
struct TExpectedShape {
    QMap<QChar, int> groupsA, groupsB;
    QList<QChar> orderA, orderB;
};
bool ParseShape(QStringView text, TExpectedShape& shape, QString& error);

// Differences between the content and the expected shape, one message per letter and side.
QStringList CompareShape(const TOrderedContent& content, const TExpectedShape& shape);

} // namespace Termario::Lexicon
