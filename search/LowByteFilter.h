// A first test of a search on the low bytes of the searched terms' code units alone, which the
// store opens at half the cost of the whole terms (TOpeningRun::OpenLowBytesEach). It keeps every
// entry that EntryMatches could accept, whatever the high bytes turn out to be, and rules out
// most of the others; the entries it keeps are opened whole and tested by EntryMatches.
#pragma once

#include "Matching.h"
#include "SealedText.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace Termario {

class TLowByteFilter {
public:
    TLowByteFilter(const QString& normalisedFind, const TSearchOptions& options);

    // False when the filter cannot tell (a search text longer than it follows, or holding
    // surrogates): every entry is then opened whole.
    bool Usable() const { return m_usable; }

    // The searched terms as BuildHaystack takes them: side A's and side B's, null for a side not
    // searched. False only when the entry cannot match.
    bool MayMatch(const TOpeningRun::TLowBytes* termA, const TOpeningRun::TLowBytes* termB) const;

private:
    // The search text is matched by a set of states, bit t for "its first t units are matched";
    // bit m (its length) is a match.
    using TStates = uint64_t;
    static constexpr qsizetype kMaxFindLength = 63;

    // A unit whose image is not one unit (it expands or vanishes), from one state.
    struct TJump {
        int from;
        TStates to;
    };

    TStates Step(TStates states, uint8_t low) const;
    TStates StepSeparator(TStates states) const;
    void AddImage(const QString& find, uint8_t low, const QString& image);

    bool m_usable = false;
    qsizetype m_length = 0;
    // For each low byte: the states reached by one unit of that low byte whose image is one unit
    // (bit t + 1 when unit t of the search text is such an image).
    std::array<TStates, 256> m_advance{};
    TStates m_separatorAdvance = 0; // the space that BuildHaystack puts around each part
    std::array<std::vector<TJump>, 256> m_jumps;
};

// Builds, on a thread of QtCore's pool, what the filter needs to know of every code unit under
// these options (a few milliseconds, once per combination of the case and accent options), so
// that the first search need not.
void PrepareLowByteFilter(const TSearchOptions& options);

} // namespace Termario
