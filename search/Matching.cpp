#include "Matching.h"

#include "TextHelpers.h"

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

// Every variant lies at U+00A0 or above: plain text passes through with one comparison a unit.
char16_t PlainOf(char16_t c)
{
    if (c < 0x00A0)
        return c;
    for (const TTypographicFold& fold : kTypographicFolds)
        if (fold.from == c)
            return fold.to;
    return c;
}

void ReplaceSeparators(QString& text)
{
    text.replace(QLatin1Char('-'), QLatin1Char(' '));
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    text.replace(QStringLiteral(", "), QStringLiteral(" "));
}

QString Normalise(QString text, const TSearchOptions& options)
{
    if (options.wholeWordsOnly)
        ReplaceSeparators(text);
    if (!options.caseSensitive)
        text = LowerFull(text);
    if (options.ignoreAccents)
        text = RemoveAccents(text);
    return text;
}

void AppendPart(QString& haystack, const QString& part)
{
    haystack += QLatin1Char(' ');
    haystack += part;
    haystack += QLatin1Char(' ');
}

} // namespace

std::span<const TTypographicFold> TypographicFolds()
{
    return kTypographicFolds;
}

QString FoldTypography(const QString& text)
{
    // Read through at(): the shared copy is detached only when a character really changes.
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t plain = PlainOf(result.at(i).unicode());
        if (plain != result.at(i).unicode())
            result[i] = QChar(plain);
    }
    return result;
}

QString TrimmedSearchText(const QString& boxText)
{
    return TrimControl(FoldTypography(boxText));
}

QString NormaliseSearchText(const QString& typedText, const TSearchOptions& options)
{
    QString find = TrimmedSearchText(typedText);
    if (options.wholeWordsOnly)
        find = QLatin1Char(' ') + find + QLatin1Char(' ');
    return Normalise(std::move(find), options);
}

QString BuildHaystack(const QString& termA, const QString& termB, const QString* note, const TSearchOptions& options)
{
    QString haystack;
    haystack.reserve(termA.size() + termB.size() + (note ? note->size() : 0) + 6);
    if (options.searchLang1)
        AppendPart(haystack, termA);
    if (options.searchLang2)
        AppendPart(haystack, termB);
    if (note)
        AppendPart(haystack, *note);
    return haystack;
}

QString NormaliseHaystack(const QString& haystack, const TSearchOptions& options)
{
    return Normalise(haystack, options);
}

bool EntryMatches(const QString& termA, const QString& termB, const QString* note, const QString& normalisedFind,
                  const TSearchOptions& options)
{
    return TextContains(NormaliseHaystack(BuildHaystack(termA, termB, note, options), options), normalisedFind);
}

} // namespace Termario
