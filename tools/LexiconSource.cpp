#include "LexiconSource.h"

#include "TextHelpers.h"
#include "TypographicFolding.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>

namespace Termario::Lexicon {

const QStringList& KnownDomains()
{
    static const QStringList domains{QStringLiteral("rail"),    QStringLiteral("road"),
                                     QStringLiteral("urban"),   QStringLiteral("maritime"),
                                     QStringLiteral("ports"),   QStringLiteral("air"),
                                     QStringLiteral("freight"), QStringLiteral("infrastructure"),
                                     QStringLiteral("traffic"), QStringLiteral("regulation")};
    return domains;
}

namespace {

bool HasControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

bool HasOuterBlank(QStringView text)
{
    return text.front().isSpace() || text.back().isSpace();
}

QString FoldedKey(const QString& term)
{
    return RemoveAccents(LowerFull(term));
}

bool StartsWithLetter(QStringView text)
{
    const QChar first = text.front();
    if (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate())
        return QChar::isLetter(QChar::surrogateToUcs4(first, text[1]));
    return first.isLetter();
}

QString CodePoint(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// The code point where the term stops being composed text: the end of its shortest prefix that
// Unicode NFC would write otherwise.
char32_t FirstUncomposed(const QString& term)
{
    for (qsizetype end = 1; end <= term.size(); ++end) {
        if (end < term.size() && term[end - 1].isHighSurrogate() && term[end].isLowSurrogate())
            continue;
        const QString prefix = term.left(end);
        if (prefix.normalized(QString::NormalizationForm_C) != prefix)
            return QStringView(prefix).toUcs4().back();
    }
    return term.isEmpty() ? 0 : QStringView(term).toUcs4().back();
}

// Why no search could find the term as written, as the end of a sentence that starts with the
// term; empty when nothing stands in the way. The search reads pasted text through
// FoldTypography, and a term it would change is never matched.
QString UnsearchableCharacter(const QString& term)
{
    if (term.contains(QChar(0xFFFD)))
        return QStringLiteral("holds U+FFFD, the mark of a character lost in an earlier conversion: write the"
                              " character it stood for");
    for (const QChar c : term) {
        if (!IsFoldedAway(c.unicode()))
            continue;
        const QString plain = FoldTypography(QString(c));
        if (plain.isEmpty())
            return QStringLiteral("holds %1, which the search drops: remove it").arg(CodePoint(c.unicode()));
        return QStringLiteral("holds %1, which the search reads as \"%2\": write \"%2\"")
            .arg(CodePoint(c.unicode()), plain);
    }
    if (term.normalized(QString::NormalizationForm_C) == term)
        return QString();
    const char32_t c = FirstUncomposed(term);
    if (QChar::isMark(c))
        return QStringLiteral("holds %1, an accent apart from its letter: write the term with composed accents"
                              " (Unicode NFC)")
            .arg(CodePoint(c));
    const QString composed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_C);
    return QStringLiteral("holds %1, which composed text (Unicode NFC) writes as %2: write the term in that form")
        .arg(CodePoint(c), CodePoint(QStringView(composed).toUcs4().value(0)));
}

bool IsUtf8(QByteArrayView bytes, QStringConverter::Flags flags)
{
    QStringDecoder decoder(QStringConverter::Utf8, flags | QStringConverter::Flag::Stateless);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

QChar FirstFolded(const QString& term)
{
    const QString folded = FoldedKey(term);
    return folded.isEmpty() ? QChar() : folded.front();
}

} // namespace

int DecodeSource(QByteArrayView bytes, QString& text)
{
    text.clear();
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = decoder(bytes);
    if (!decoder.hasError()) {
        text = std::move(decoded);
        return 0;
    }
    // A line break byte never occurs inside a UTF-8 sequence, so each line can be checked alone.
    int lineNumber = 1;
    for (qsizetype start = 0; start <= bytes.size(); ++lineNumber) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!IsUtf8(bytes.sliced(start, end - start), QStringConverter::Flag::ConvertInitialBom))
            return lineNumber;
        start = end + 1;
    }
    return lineNumber - 1; // not reached: the whole text failed, so one of its lines does
}

TParseResult ParseLexicon(QStringView text)
{
    TParseResult result;
    QHash<QString, int> lineOfPair, lineOfCaseFolded;
    int lineNumber = 0;
    for (QStringView line : text.split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto fail
            = [&](const QString& why) { result.errors << QStringLiteral("line %1: %2").arg(lineNumber).arg(why); };
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() != 3) {
            fail(QStringLiteral("expected 3 fields separated by tabs, found %1").arg(fields.size()));
            continue;
        }
        bool ok = true;
        for (int f = 0; f < 3 && ok; ++f) {
            const QString name = f == 0 ? QStringLiteral("French term")
                : f == 1                ? QStringLiteral("Italian term")
                                        : QStringLiteral("domain");
            if (fields[f].isEmpty()) {
                fail(QStringLiteral("empty %1").arg(name));
                ok = false;
            } else if (HasControlCharacter(fields[f])) {
                fail(QStringLiteral("control character in the %1").arg(name));
                ok = false;
            } else if (HasOuterBlank(fields[f])) {
                fail(QStringLiteral("blank before or after the %1").arg(name));
                ok = false;
            } else if (f < 2 && !StartsWithLetter(fields[f])) {
                fail(QStringLiteral("the %1 \"%2\" does not start with a letter").arg(name, fields[f].toString()));
                ok = false;
            } else if (const QString why = f < 2 ? UnsearchableCharacter(fields[f].toString()) : QString();
                       !why.isEmpty()) {
                fail(QStringLiteral("the %1 \"%2\" %3").arg(name, fields[f].toString(), why));
                ok = false;
            }
        }
        if (!ok)
            continue;
        TPair pair{fields[0].toString(), fields[1].toString(), fields[2].toString(), lineNumber};
        if (!KnownDomains().contains(pair.domain)) {
            fail(QStringLiteral("unknown domain \"%1\"").arg(pair.domain));
            continue;
        }
        const QString key = pair.french + u'\t' + pair.italian;
        if (const auto first = lineOfPair.constFind(key); first != lineOfPair.cend()) {
            fail(QStringLiteral("the pair \"%1\" / \"%2\" is already on line %3: remove one of the two lines")
                     .arg(pair.french, pair.italian)
                     .arg(*first));
            continue;
        }
        // Two lines that differ only in letter case make one pair twice for a search that
        // ignores case, and two different rows in the list.
        const QString caseKey = key.toCaseFolded();
        if (const auto first = lineOfCaseFolded.constFind(caseKey); first != lineOfCaseFolded.cend()) {
            fail(QStringLiteral("the pair \"%1\" / \"%2\" repeats line %3 with another letter case:"
                                " remove one of the two lines")
                     .arg(pair.french, pair.italian)
                     .arg(*first));
            continue;
        }
        lineOfPair.insert(key, lineNumber);
        lineOfCaseFolded.insert(caseKey, lineNumber);
        result.pairs.push_back(std::move(pair));
    }
    return result;
}

QChar SortIndexA(const QString& term)
{
    if (term.isEmpty())
        return QChar();
    const QChar first = term.front().toLower();
    if (first == QChar(0x00E2) || first == QChar(0x00EA))
        return first;
    return FirstFolded(term);
}

QChar SortIndexB(const QString& term)
{
    return FirstFolded(term);
}

namespace {

// Groups come in alphabetical order of their base letter; "â" follows "a" and "ê" follows "e".
std::pair<QChar, int> GroupOrder(QChar key)
{
    const QString folded = RemoveAccents(QString(key));
    return {folded.isEmpty() ? key : folded.front(), folded == QString(key) ? 0 : 1};
}

// Folded text, exact text, then the partner's folded and exact text, then a final number.
using TSortKey = std::tuple<QString, QString, QString, QString, int>;

std::vector<TLetterGroup> GroupsOf(const std::vector<TOrderedEntry>& side)
{
    std::vector<TLetterGroup> groups;
    for (int slot = 0; slot < static_cast<int>(side.size()); ++slot) {
        if (groups.empty() || groups.back().letter != side[slot].sortIndex)
            groups.push_back({side[slot].sortIndex, slot, 0});
        ++groups.back().count;
    }
    return groups;
}

std::vector<int> SortedBy(int count, const std::function<std::tuple<std::pair<QChar, int>, TSortKey>(int)>& keyOf)
{
    std::vector<std::tuple<std::pair<QChar, int>, TSortKey>> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.push_back(keyOf(i));
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    return order;
}

} // namespace

TOrderedContent OrderLexicon(const std::vector<TPair>& pairs)
{
    const int n = static_cast<int>(pairs.size());
    // Pair numbers: alphabetical order of the French terms with accents and case folded.
    const std::vector<int> byFrench = SortedBy(n, [&](int i) {
        const TPair& p = pairs[i];
        return std::make_tuple(std::pair<QChar, int>{},
                               TSortKey{FoldedKey(p.french), p.french, FoldedKey(p.italian), p.italian, i});
    });
    std::vector<int> idOfPair(n);
    for (int rank = 0; rank < n; ++rank)
        idOfPair[byFrench[rank]] = rank;

    const std::vector<int> slotsA = SortedBy(n, [&](int i) {
        const TPair& p = pairs[i];
        return std::make_tuple(GroupOrder(SortIndexA(p.french)),
                               TSortKey{FoldedKey(p.french), p.french, FoldedKey(p.italian), p.italian, i});
    });
    const std::vector<int> slotsB = SortedBy(n, [&](int i) {
        const TPair& p = pairs[i];
        return std::make_tuple(GroupOrder(SortIndexB(p.italian)),
                               TSortKey{FoldedKey(p.italian), p.italian, QString(), QString(), idOfPair[i]});
    });

    std::vector<int> slotAOfPair(n), slotBOfPair(n);
    for (int slot = 0; slot < n; ++slot) {
        slotAOfPair[slotsA[slot]] = slot;
        slotBOfPair[slotsB[slot]] = slot;
    }
    TOrderedContent content;
    for (int slot = 0; slot < n; ++slot) {
        const int a = slotsA[slot];
        content.sideA.push_back({a, slotBOfPair[a], SortIndexA(pairs[a].french), idOfPair[a]});
    }
    for (int slot = 0; slot < n; ++slot) {
        const int b = slotsB[slot];
        content.sideB.push_back({b, slotAOfPair[b], SortIndexB(pairs[b].italian), idOfPair[b]});
    }
    content.lettersA = GroupsOf(content.sideA);
    content.lettersB = GroupsOf(content.sideB);
    return content;
}

bool ParseShape(QStringView text, TExpectedShape& shape, QString& error)
{
    shape = {};
    int lineNumber = 0;
    for (QStringView line : text.split(u'\n')) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto fail = [&](const QString& why) {
            error = QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
            shape = {};
            return false;
        };
        const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
        const bool sideA = words.front() == u"A";
        if (!sideA && words.front() != u"B")
            return fail(QStringLiteral("a line must start with A or B"));
        for (qsizetype w = 1; w < words.size(); ++w) {
            const QList<QStringView> parts = words[w].split(u':');
            bool ok = false;
            const int count = parts.size() == 2 && parts[0].size() == 1 ? parts[1].toInt(&ok) : 0;
            if (!ok || count <= 0)
                return fail(
                    QStringLiteral("bad group \"%1\" (write letter:size, as in a:150)").arg(words[w].toString()));
            if ((sideA ? shape.groupsA : shape.groupsB).contains(parts[0].front()))
                return fail(QStringLiteral("letter \"%1\" is listed twice").arg(parts[0].front()));
            (sideA ? shape.groupsA : shape.groupsB).insert(parts[0].front(), count);
            (sideA ? shape.orderA : shape.orderB).append(parts[0].front());
        }
    }
    return true;
}

namespace {

void CompareSide(const std::vector<TLetterGroup>& groups, const QMap<QChar, int>& expected,
                 const QList<QChar>& expectedOrder, QChar side, const QString& shapeFile, QStringList& out)
{
    const qsizetype before = out.size();
    QMap<QChar, int> actual;
    for (const TLetterGroup& g : groups)
        actual.insert(g.letter, g.count);
    QList<QChar> letters = expectedOrder;
    for (const TLetterGroup& g : groups)
        if (!expected.contains(g.letter))
            letters.append(g.letter);
    for (QChar letter : letters) {
        const int difference = actual.value(letter) - expected.value(letter);
        if (difference > 0)
            out << QStringLiteral("%1, letter \"%2\": %3 too many (%4 instead of %5)")
                       .arg(SideName(side))
                       .arg(letter)
                       .arg(difference)
                       .arg(actual.value(letter))
                       .arg(expected.value(letter));
        else if (difference < 0)
            out << QStringLiteral("%1, letter \"%2\": %3 missing (%4 instead of %5)")
                       .arg(SideName(side))
                       .arg(letter)
                       .arg(-difference)
                       .arg(actual.value(letter))
                       .arg(expected.value(letter));
    }
    if (out.size() == before) {
        QList<QChar> actualOrder;
        for (const TLetterGroup& g : groups)
            actualOrder.append(g.letter);
        if (actualOrder != expectedOrder)
            out << QStringLiteral("%1: the letter groups stand in another order").arg(SideName(side));
    }
    if (out.size() > before)
        out << QStringLiteral("%1: if this move is intended, replace the %2 line of %3 with: %4")
                   .arg(SideName(side), QString(side), shapeFile, ShapeLine(side, groups));
}

} // namespace

QString SideName(QChar side)
{
    return side == u'A' ? QStringLiteral("side A (French)") : QStringLiteral("side B (Italian)");
}

QString ShapeLine(QChar side, const std::vector<TLetterGroup>& groups)
{
    QString line(side);
    for (const TLetterGroup& g : groups)
        line += QStringLiteral(" %1:%2").arg(g.letter).arg(g.count);
    return line;
}

QStringList CompareShape(const TOrderedContent& content, const TExpectedShape& shape, const QString& shapeFile)
{
    QStringList out;
    CompareSide(content.lettersA, shape.groupsA, shape.orderA, QLatin1Char('A'), shapeFile, out);
    CompareSide(content.lettersB, shape.groupsB, shape.orderB, QLatin1Char('B'), shapeFile, out);
    return out;
}

} // namespace Termario::Lexicon
