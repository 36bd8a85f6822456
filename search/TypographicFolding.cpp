#include "TypographicFolding.h"

#include <QStringView>
#include <algorithm>
#include <array>

namespace Termario {

namespace {

// Documents and word processors put these where the terms have "'", " " or "-"; no term holds
// any of them, so folding them makes pasted text find what typed text finds.
constexpr std::array<TTypographicFold, 24> kTypographicFolds{{
    // Apostrophes: the typographic one of French word processors, its opening twin, the
    // modifier letter and the prime that stand in for it.
    {u'\u2019', u'\''},
    {u'\u2018', u'\''},
    {u'\u02BC', u'\''},
    {u'\u2032', u'\''},
    // Spaces: no-break, the fixed-width spaces of typesetting (en quad to hair space, the thin
    // no-break space of French punctuation, the medium mathematical and the ideographic space).
    {u'\u00A0', u' '},
    {u'\u2000', u' '},
    {u'\u2001', u' '},
    {u'\u2002', u' '},
    {u'\u2003', u' '},
    {u'\u2004', u' '},
    {u'\u2005', u' '},
    {u'\u2006', u' '},
    {u'\u2007', u' '},
    {u'\u2008', u' '},
    {u'\u2009', u' '},
    {u'\u200A', u' '},
    {u'\u202F', u' '},
    {u'\u205F', u' '},
    {u'\u3000', u' '},
    // Hyphens: the Unicode hyphen, the non-breaking hyphen, the figure dash, the en dash that
    // links two names ("Lyon\u2013Turin") and the minus sign.
    {u'\u2010', u'-'},
    {u'\u2011', u'-'},
    {u'\u2012', u'-'},
    {u'\u2013', u'-'},
    {u'\u2212', u'-'},
}};

// The soft hyphen, the zero-width space, non-joiner and joiner, the word joiner and the
// zero-width no-break space (the byte order mark): none shows between two letters of a term.
constexpr std::array<char16_t, 6> kDroppedCharacters{u'\u00AD', u'\u200B', u'\u200C', u'\u200D', u'\u2060', u'\uFEFF'};

// A wrapped line or a table's cell boundary copied between two words.
constexpr std::array<char16_t, 3> kBlankedBreaks{u'\t', u'\n', u'\r'};

// Every character that the tables name lies at U+00A0 or above (the breaks, below U+0020, aside).
constexpr char16_t kFirstFolded = 0x00A0;
// Below U+0300 there is no combining mark and no character that composition replaces.
constexpr char16_t kFirstComposable = 0x0300;

bool IsBlankedBreak(char16_t c)
{
    return std::find(kBlankedBreaks.begin(), kBlankedBreaks.end(), c) != kBlankedBreaks.end();
}

// The line feed of a CR LF pair: the pair is one break, already a blank.
bool IsSecondOfPair(QStringView text, qsizetype i)
{
    return text[i] == u'\n' && i > 0 && text[i - 1] == u'\r';
}

bool IsDropped(char16_t c)
{
    return std::find(kDroppedCharacters.begin(), kDroppedCharacters.end(), c) != kDroppedCharacters.end();
}

char16_t PlainOf(char16_t c)
{
    for (const TTypographicFold& fold : kTypographicFolds)
        if (fold.from == c)
            return fold.to;
    return c;
}

// Whether the text may change from this unit on. Plain and accented Latin text (the lexicon's
// own letters) is settled: one comparison per plain unit, a short look-up per accented one.
bool NeedsFolding(char16_t c)
{
    return c >= kFirstFolded ? c >= kFirstComposable || IsFoldedAway(c) : c < u' ' && IsBlankedBreak(c);
}

} // namespace

std::span<const TTypographicFold> TypographicFolds()
{
    return kTypographicFolds;
}

std::span<const char16_t> DroppedCharacters()
{
    return kDroppedCharacters;
}

std::span<const char16_t> BlankedBreaks()
{
    return kBlankedBreaks;
}

bool IsFoldedAway(char16_t c)
{
    return c >= kFirstFolded ? IsDropped(c) || PlainOf(c) != c : IsBlankedBreak(c);
}

QString FoldTypography(const QString& text)
{
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return NeedsFolding(c.unicode()); });
    if (first == text.cend())
        return text;
    // One copy, written over in place: each unit kept, replaced or dropped.
    QString result = text;
    QChar* const begin = result.data();
    QChar* out = begin + (first - text.cbegin());
    bool composable = false;
    for (qsizetype i = first - text.cbegin(); i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < kFirstFolded) {
            if (!IsSecondOfPair(text, i))
                *out++ = IsBlankedBreak(c) ? QChar(u' ') : QChar(c);
            continue;
        }
        if (IsDropped(c))
            continue;
        const char16_t plain = PlainOf(c);
        composable = composable || plain >= kFirstComposable;
        *out++ = QChar(plain);
    }
    result.truncate(out - begin);
    // Dropping first lets an accent cut off by a soft hyphen join its letter. Composition
    // yields none of the characters of the tables (the two quads it turns into spaces are
    // folded before), so the result is settled after this one pass.
    return composable ? result.normalized(QString::NormalizationForm_C) : result;
}

QString BlankLineBreaks(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return IsBlankedBreak(c.unicode()); }))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsSecondOfPair(text, i))
            result += IsBlankedBreak(text[i].unicode()) ? QChar(u' ') : text[i];
    return result;
}

} // namespace Termario
