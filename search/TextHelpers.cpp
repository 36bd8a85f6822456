#include "TextHelpers.h"

#include <algorithm>
#include <array>

namespace Termario {

namespace {

struct TFold {
    char16_t from;
    const char16_t* to;
};

// Applied in this order; no replacement produces a character that a later row replaces.
constexpr std::array<TFold, 29> kAccentFolds{{
    {u'\u00C5', u"A"}, {u'\u00C0', u"A"}, {u'\u00E5', u"a"},  {u'\u00E2', u"a"},  {u'\u00E1', u"a"}, {u'\u00E0', u"a"},
    {u'\u00E3', u"a"}, {u'\u00E7', u"c"}, {u'\u00C9', u"E"},  {u'\u00C8', u"E"},  {u'\u00E8', u"e"}, {u'\u00E9', u"e"},
    {u'\u00EA', u"e"}, {u'\u00EB', u"e"}, {u'\u00CE', u"I"},  {u'\u00EE', u"i"},  {u'\u00EC', u"i"}, {u'\u00ED', u"i"},
    {u'\u00EF', u"i"}, {u'\u00F1', u"n"}, {u'\u00F4', u"o"},  {u'\u00F3', u"o"},  {u'\u00F6', u"o"}, {u'\u00D9', u"U"},
    {u'\u00F9', u"u"}, {u'\u00FB', u"u"}, {u'\u00E6', u"ae"}, {u'\u0153', u"oe"}, {u'\u0161', u"s"},
}};

// Since the rows never feed one another, one pass over the text gives the same result as the
// rows applied one after the other.
constexpr char16_t kLastFolded
    = std::max_element(kAccentFolds.begin(), kAccentFolds.end(), [](const TFold& x, const TFold& y) {
          return x.from < y.from;
      })->from;

const char16_t* FoldOf(char16_t c)
{
    if (c < 0x00C0 || c > kLastFolded)
        return nullptr;
    for (const TFold& fold : kAccentFolds)
        if (fold.from == c)
            return fold.to;
    return nullptr;
}

constexpr bool IsTrimmed(char16_t c)
{
    return c <= 0x0020;
}

} // namespace

QString LeftChars(const QString& strText, uint16_t iCount)
{
    return strText.left(iCount);
}

bool TextContains(QStringView strText, QStringView strSub)
{
    if (strText.isEmpty() || strSub.isEmpty())
        return false;
    return strText.indexOf(strSub, 0, Qt::CaseSensitive) >= 0;
}

int TextPos(QStringView strText, QStringView strSub)
{
    if (strText.isEmpty() || strSub.isEmpty())
        return 0;
    return static_cast<int>(strText.indexOf(strSub, 0, Qt::CaseSensitive) + 1);
}

QString RemoveAccents(const QString& strText)
{
    qsizetype first = 0;
    while (first < strText.size() && !FoldOf(strText[first].unicode()))
        ++first;
    if (first == strText.size())
        return strText;
    QString result;
    result.reserve(strText.size() + 4);
    result.append(QStringView(strText).left(first));
    for (qsizetype i = first; i < strText.size(); ++i) {
        const char16_t c = strText[i].unicode();
        if (const char16_t* to = FoldOf(c))
            result.append(QStringView(to));
        else
            result.append(QChar(c));
    }
    return result;
}

QString RemoveBracketed(const QString& strText)
{
    const int p = TextPos(strText, u"(");
    if (p <= 1)
        return strText;
    return strText.left(p - 1);
}

QString TrimControl(const QString& strText)
{
    qsizetype begin = 0;
    qsizetype end = strText.size();
    while (begin < end && IsTrimmed(strText[begin].unicode()))
        ++begin;
    while (end > begin && IsTrimmed(strText[end - 1].unicode()))
        --end;
    if (begin == 0 && end == strText.size())
        return strText;
    return strText.mid(begin, end - begin);
}

QString LowerAZ(const QString& strText)
{
    QString result = strText;
    for (QChar& c : result)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(static_cast<char16_t>(c.unicode() + 32));
    return result;
}

QString LowerFull(const QString& strText)
{
    return strText.toLower();
}

} // namespace Termario
