// The terms a listing or a search needs for a run of slots of the primary table, opened together
// (and, for a search, tested) before the window adds its rows in slot order. Each slot's texts
// are opened again by every call: nothing is kept from one listing or search to the next.
#pragma once

#include "LowByteFilter.h"
#include "Matching.h"
#include "ParallelChunks.h"
#include "SealedText.h"
#include "clsDictionaryEntry.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace Termario {

struct TPairTables {
    const std::vector<TDictionaryEntry>& primary;
    const std::vector<TDictionaryEntry>& partner;
    bool twoColumns; // rows show the partner's term
};

// What a search tests: the normalised search text, the options, which side the primary is, and
// the notes when they are searched (else null).
struct TPairSearch {
    const QString& find;
    const TSearchOptions& options;
    bool primaryIsA;
    const std::vector<QString>* notes;
};

// The slots [first, first + size) and their texts; a term is empty until opened.
struct TOpenedPairs {
    int first = 0;
    std::vector<QString> primaryTerms;
    std::vector<QString> partnerTerms;
    std::vector<uint8_t> matches;
    std::vector<uint8_t> primaryOpened;
    std::vector<uint8_t> partnerOpened;
};

// A listing: the term of every slot of [first, end) and, with two columns, its partner's.
void OpenPairs(const TOpeningRun& run, const TPairTables& tables, int first, int end, TOpenedPairs& pairs);

// A search over [first, end): opens only what the test reads (the terms of the searched sides,
// the notes when searched) and tests each slot. A term whose side is not searched stays closed.
void SearchPairs(const TOpeningRun& run, const TPairTables& tables, const TPairSearch& search, int first, int end,
                 TOpenedPairs& pairs);

// SearchPairs in two steps (see TChunkRun): the constructor begins the opening and testing on
// the pool's threads, Finish completes it. run, tables, search and pairs must outlive the object.
class TPairSearchRun {
public:
    TPairSearchRun(const TOpeningRun& run, const TPairTables& tables, const TPairSearch& search, int first, int end,
                   TOpenedPairs& pairs);
    TPairSearchRun(const TPairSearchRun&) = delete;
    TPairSearchRun& operator=(const TPairSearchRun&) = delete;
    void Finish() { m_chunks.Finish(); }

private:
    std::vector<QString> m_notes; // the opened notes of the slots, when they are searched
    TLowByteFilter m_filter;      // (before m_chunks, whose chunks use it)
    TChunkRun m_chunks;
};

// Opens the terms still closed of the first rowsWanted matching slots (the partner's only with
// two columns): the rows the window will add.
void OpenMatchedRows(const TOpeningRun& run, const TPairTables& tables, int rowsWanted, TOpenedPairs& pairs);

} // namespace Termario
