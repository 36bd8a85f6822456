#include "Matching.h"

#include "TextHelpers.h"

namespace Termario {

namespace {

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
