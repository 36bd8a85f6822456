#include "LowByteFilter.h"

#include "TextHelpers.h"

#include <QThreadPool>
#include <algorithm>
#include <mutex>

namespace Termario {

namespace {

// Marks a unit whose image is not one unit. It is a surrogate, which a usable search text holds
// none of, so no advance ever takes it.
constexpr char16_t kNotOneUnit = 0xD800;

constexpr bool IsSurrogate(uint32_t u)
{
    return u >= 0xD800 && u <= 0xDFFF;
}

// What the normalisation of the searched text (lower case, accents folded) makes of each code
// unit. Both steps work unit by unit, without context, so a text of many units, each followed by
// a mark, gives all their images at once. A surrogate is its own image: a pair's lower case is a
// pair again, which a search text without surrogates never matches.
struct TUnitImages {
    std::vector<char16_t> single;                         // per unit: its image when it is one unit
    std::vector<std::pair<char16_t, QString>> others;     // the units whose image is not one unit
    std::vector<std::pair<char16_t, char16_t>> preimages; // (image, unit) for one other unit, sorted
    bool complete = false;
};

TUnitImages BuildUnitImages(bool caseSensitive, bool ignoreAccents)
{
    TUnitImages images;
    images.single.resize(0x10000);
    for (uint32_t u = 0; u < 0x10000; ++u)
        images.single[u] = char16_t(u);
    // A block of units at a time, so that the texts stay small (a few pages that the next block
    // uses again, rather than a megabyte that the thread's heap keeps once freed).
    constexpr char16_t kMark = 0x0001; // its own image in both steps, between the units
    constexpr uint32_t kBlock = 0x1000;
    QString block;
    for (uint32_t first = 0; first < 0x10000; first += kBlock) {
        block.clear();
        for (uint32_t u = first; u < first + kBlock; ++u)
            if (!IsSurrogate(u) && u != kMark) {
                block += QChar(char16_t(u));
                block += QChar(kMark);
            }
        if (!caseSensitive)
            block = LowerFull(block);
        if (ignoreAccents)
            block = RemoveAccents(block);

        qsizetype at = 0;
        for (uint32_t u = first; u < first + kBlock; ++u) {
            if (IsSurrogate(u) || u == kMark)
                continue;
            const qsizetype end = block.indexOf(QChar(kMark), at);
            if (end < 0)
                return images; // (not complete: the filter is not used)
            const QStringView image = QStringView(block).mid(at, end - at);
            at = end + 1;
            if (image.size() == 1) {
                images.single[u] = image[0].unicode();
                if (image[0].unicode() != u)
                    images.preimages.push_back({image[0].unicode(), char16_t(u)});
            } else {
                images.single[u] = kNotOneUnit;
                images.others.push_back({char16_t(u), image.toString()});
            }
        }
    }
    std::sort(images.preimages.begin(), images.preimages.end());
    images.complete = true;
    return images;
}

// Built once per pair of options, on first use.
const TUnitImages& UnitImages(bool caseSensitive, bool ignoreAccents)
{
    static std::once_flag built[4];
    static TUnitImages images[4];
    const int which = (caseSensitive ? 2 : 0) + (ignoreAccents ? 1 : 0);
    std::call_once(built[which], [&] { images[which] = BuildUnitImages(caseSensitive, ignoreAccents); });
    return images[which];
}

} // namespace

void PrepareLowByteFilter(const TSearchOptions& options)
{
    const bool caseSensitive = options.caseSensitive;
    const bool ignoreAccents = options.ignoreAccents;
    try {
        QThreadPool::globalInstance()->start(
            [caseSensitive, ignoreAccents] { UnitImages(caseSensitive, ignoreAccents); });
    } catch (...) {
        // (not started: the first search builds them)
    }
}

TLowByteFilter::TLowByteFilter(const QString& normalisedFind, const TSearchOptions& options)
{
    const QString& find = normalisedFind;
    m_length = find.size();
    if (m_length == 0 || m_length > kMaxFindLength)
        return;
    for (const QChar c : find)
        if (c.isSurrogate())
            return;
    const TUnitImages& images = UnitImages(options.caseSensitive, options.ignoreAccents);
    if (!images.complete)
        return;

    // With whole words, "-" and "_" become spaces before the other steps, and a comma followed
    // by a space goes: it may vanish anywhere.
    const char16_t space = images.single[u' '];
    const auto imageOf
        = [&](char16_t u) { return options.wholeWordsOnly && (u == u'-' || u == u'_') ? space : images.single[u]; };
    for (qsizetype t = 0; t < m_length; ++t) {
        const char16_t c = find[t].unicode();
        const TStates reached = TStates(1) << (t + 1);
        const auto advanceOn = [&](char16_t unit) { m_advance[unit & 0xFF] |= reached; };
        if (imageOf(c) == c)
            advanceOn(c);
        const auto others
            = std::equal_range(images.preimages.begin(), images.preimages.end(), std::pair<char16_t, char16_t>{c, 0},
                               [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto it = others.first; it != others.second; ++it)
            if (imageOf(it->second) == c)
                advanceOn(it->second);
        if (options.wholeWordsOnly && c == space) {
            advanceOn(u'-');
            advanceOn(u'_');
        }
        if (c == space)
            m_separatorAdvance |= reached;
    }
    for (const auto& [unit, image] : images.others)
        AddImage(find, uint8_t(unit & 0xFF), image);
    if (options.wholeWordsOnly)
        AddImage(find, uint8_t(u','), QString());
    m_usable = true;
}

void TLowByteFilter::AddImage(const QString& find, uint8_t low, const QString& image)
{
    const qsizetype n = image.size();
    std::vector<TJump>& jumps = m_jumps[low];
    const auto add = [&](qsizetype from, qsizetype to) {
        for (TJump& jump : jumps)
            if (jump.from == from) {
                jump.to |= TStates(1) << to;
                return;
            }
        jumps.push_back({int(from), TStates(1) << to});
    };
    if (n == 0) {
        for (qsizetype t = 0; t < m_length; ++t)
            add(t, t); // it vanishes: every state stays
        return;
    }
    const QStringView whole(find);
    // The image goes on with a match of t units (and may complete it).
    for (qsizetype t = 0; t < m_length; ++t) {
        const qsizetype k = std::min(n, m_length - t);
        if (whole.mid(t, k) == QStringView(image).left(k))
            add(t, t + k == m_length ? m_length : t + n);
    }
    // A match begins inside the image.
    for (qsizetype s = 1; s < n; ++s) {
        const qsizetype k = std::min(n - s, m_length);
        if (whole.left(k) == QStringView(image).mid(s, k))
            add(0, k == m_length ? m_length : n - s);
    }
}

TLowByteFilter::TStates TLowByteFilter::Step(TStates states, uint8_t low) const
{
    TStates next = ((states << 1) & m_advance[low]) | 1;
    for (const TJump& jump : m_jumps[low])
        if (states >> jump.from & 1)
            next |= jump.to;
    return next;
}

TLowByteFilter::TStates TLowByteFilter::StepSeparator(TStates states) const
{
    return ((states << 1) & m_separatorAdvance) | 1;
}

bool TLowByteFilter::MayMatch(const TOpeningRun::TLowBytes* termA, const TOpeningRun::TLowBytes* termB) const
{
    const TStates matched = TStates(1) << m_length;
    TStates states = 1;
    // " term " for each searched side, as BuildHaystack puts them one after the other.
    const auto part = [&](const TOpeningRun::TLowBytes* term) {
        if (term == nullptr)
            return false;
        states = StepSeparator(states);
        for (qsizetype k = 0; k < term->units && !(states & matched); ++k)
            states = Step(states, term->Low(k));
        if (!(states & matched))
            states = StepSeparator(states);
        return (states & matched) != 0;
    };
    return part(termA) || part(termB);
}

} // namespace Termario
