#include "PairOpening.h"

#include "ParallelChunks.h"

#include <algorithm>

namespace Termario {

namespace {

const QString kNoText;

// A thread's share is worth its start only from this many slots on; fewer, longer chunks also
// leave fewer lanes of the core idle at their ends.
constexpr qsizetype kMinSlotsPerChunk = 64;

// Which texts of a slot are opened.
struct TWanted {
    bool primary;
    bool partner;
    bool note;
};

void Reset(TOpenedPairs& pairs, int first, int end)
{
    const size_t size = static_cast<size_t>(std::max(0, end - first));
    pairs.first = first;
    pairs.primaryTerms.assign(size, QString());
    pairs.partnerTerms.assign(size, QString());
    pairs.matches.assign(size, 0);
    pairs.primaryOpened.assign(size, 0);
    pairs.partnerOpened.assign(size, 0);
}

const TDictionaryEntry& EntryAt(const TPairTables& tables, const TOpenedPairs& pairs, size_t k)
{
    return tables.primary[static_cast<size_t>(pairs.first) + k];
}

const QString& PartnerSealed(const TPairTables& tables, const TDictionaryEntry& entry)
{
    return tables.partner[static_cast<size_t>(entry.PartnerSlot())].SealedTerm();
}

const QString& NoteSealed(const TPairSearch& search, const TDictionaryEntry& entry)
{
    const int32_t id = entry.ID();
    if (id < 0 || static_cast<size_t>(id) >= search.notes->size())
        return kNoText;
    return (*search.notes)[static_cast<size_t>(id)];
}

std::vector<size_t> SlotRange(size_t begin, size_t end)
{
    std::vector<size_t> chosen(end - begin);
    for (size_t k = begin; k < end; ++k)
        chosen[k - begin] = k;
    return chosen;
}

// The sealed terms of an entry that are wanted, primary before partner.
void AppendSealedTerms(const TPairTables& tables, const TDictionaryEntry& entry, TWanted wanted,
                       std::vector<const QString*>& sealed)
{
    if (wanted.primary)
        sealed.push_back(&entry.SealedTerm());
    if (wanted.partner)
        sealed.push_back(&PartnerSealed(tables, entry));
}

// Opens the wanted texts of the given slots (offsets into pairs) in one call of the core.
void OpenSlots(const TOpeningRun& run, const TPairTables& tables, TWanted wanted, const TPairSearch* search,
               std::span<const size_t> chosen, TOpenedPairs& pairs, std::vector<QString>& notes)
{
    std::vector<const QString*> sealed;
    sealed.reserve(chosen.size() * 3);
    for (const size_t k : chosen) {
        const TDictionaryEntry& entry = EntryAt(tables, pairs, k);
        AppendSealedTerms(tables, entry, wanted, sealed);
        if (wanted.note)
            sealed.push_back(&NoteSealed(*search, entry));
    }
    std::vector<QString> opened(sealed.size());
    run.OpenEach(sealed, opened);
    size_t next = 0;
    for (const size_t k : chosen) {
        if (wanted.primary) {
            pairs.primaryTerms[k] = std::move(opened[next++]);
            pairs.primaryOpened[k] = 1;
        }
        if (wanted.partner) {
            pairs.partnerTerms[k] = std::move(opened[next++]);
            pairs.partnerOpened[k] = 1;
        }
        if (wanted.note)
            notes[k] = std::move(opened[next++]);
    }
}

} // namespace

void OpenPairs(const TOpeningRun& run, const TPairTables& tables, int first, int end, TOpenedPairs& pairs)
{
    Reset(pairs, first, end);
    std::vector<QString> noNotes;
    const TWanted wanted{true, tables.twoColumns, false};
    RunInChunks(static_cast<qsizetype>(pairs.primaryTerms.size()), kMinSlotsPerChunk,
                [&](qsizetype begin, qsizetype end) {
                    OpenSlots(run, tables, wanted, nullptr, SlotRange(size_t(begin), size_t(end)), pairs, noNotes);
                });
}

void SearchPairs(const TOpeningRun& run, const TPairTables& tables, const TPairSearch& search, int first, int end,
                 TOpenedPairs& pairs)
{
    TPairSearchRun(run, tables, search, first, end, pairs).Finish();
}

namespace {

// The slots of a search, prepared: pairs sized, notes given a cell per slot when searched.
size_t PrepareSearch(const TPairSearch& search, int first, int end, TOpenedPairs& pairs, std::vector<QString>& notes)
{
    Reset(pairs, first, end);
    notes.assign(search.notes ? pairs.primaryTerms.size() : 0, QString());
    return pairs.primaryTerms.size();
}

// The slots of [begin, end) that may match: those the low bytes of their searched terms do not
// rule out, or all of them when the filter cannot tell (or the notes are searched too).
std::vector<size_t> CandidateSlots(const TLowByteFilter& filter, const TOpeningRun& run, const TPairTables& tables,
                                   const TPairSearch& search, TWanted wanted, size_t begin, size_t end,
                                   const TOpenedPairs& pairs)
{
    if (!filter.Usable() || wanted.note || !(wanted.primary || wanted.partner))
        return SlotRange(begin, end);
    std::vector<const QString*> sealed;
    sealed.reserve((end - begin) * 2);
    for (size_t k = begin; k < end; ++k)
        AppendSealedTerms(tables, EntryAt(tables, pairs, k), wanted, sealed);
    std::vector<size_t> candidates;
    run.OpenLowBytesEach(sealed, [&](std::span<const TOpeningRun::TLowBytes> terms) {
        size_t next = 0;
        // A searched side that is not opened (no second column) is an empty term.
        const TOpeningRun::TLowBytes empty;
        const auto side = [&](bool searched, const TOpeningRun::TLowBytes* opened) {
            return searched ? (opened ? opened : &empty) : nullptr;
        };
        for (size_t k = begin; k < end; ++k) {
            const TOpeningRun::TLowBytes* primary = wanted.primary ? &terms[next++] : nullptr;
            const TOpeningRun::TLowBytes* partner = wanted.partner ? &terms[next++] : nullptr;
            const TOpeningRun::TLowBytes* termA
                = side(search.options.searchLang1, search.primaryIsA ? primary : partner);
            const TOpeningRun::TLowBytes* termB
                = side(search.options.searchLang2, search.primaryIsA ? partner : primary);
            if (filter.MayMatch(termA, termB))
                candidates.push_back(k);
        }
    });
    return candidates;
}

} // namespace

TPairSearchRun::TPairSearchRun(const TOpeningRun& run, const TPairTables& tables, const TPairSearch& search, int first,
                               int end, TOpenedPairs& pairs)
    : m_filter(search.find, search.options),
      m_chunks(static_cast<qsizetype>(PrepareSearch(search, first, end, pairs, m_notes)), kMinSlotsPerChunk,
               // Each chunk opens its slots and tests them on the thread that opened them.
               [&run, &tables, &search, &pairs, this](qsizetype begin, qsizetype end) {
                   // Only the texts the test reads; a side not searched is opened for its rows alone.
                   const bool sideASearched = search.options.searchLang1;
                   const bool sideBSearched = search.options.searchLang2;
                   const TWanted wanted{search.primaryIsA ? sideASearched : sideBSearched,
                                        tables.twoColumns && (search.primaryIsA ? sideBSearched : sideASearched),
                                        search.notes != nullptr};
                   const std::vector<size_t> chosen
                       = CandidateSlots(m_filter, run, tables, search, wanted, size_t(begin), size_t(end), pairs);
                   OpenSlots(run, tables, wanted, &search, chosen, pairs, m_notes);
                   for (const size_t k : chosen) {
                       const QString& primaryTerm = pairs.primaryTerms[k];
                       const QString& partnerTerm = pairs.partnerTerms[k];
                       const QString& termA = search.primaryIsA ? primaryTerm : partnerTerm;
                       const QString& termB = search.primaryIsA ? partnerTerm : primaryTerm;
                       pairs.matches[k] = EntryMatches(termA, termB, search.notes ? &m_notes[k] : nullptr, search.find,
                                                       search.options);
                   }
               })
{
}

void OpenMatchedRows(const TOpeningRun& run, const TPairTables& tables, int rowsWanted, TOpenedPairs& pairs)
{
    std::vector<const QString*> sealed;
    std::vector<QString*> targets;
    int rows = 0;
    for (size_t k = 0; k < pairs.matches.size() && rows < rowsWanted; ++k) {
        if (!pairs.matches[k])
            continue;
        ++rows;
        const TDictionaryEntry& entry = EntryAt(tables, pairs, k);
        if (!pairs.primaryOpened[k]) {
            sealed.push_back(&entry.SealedTerm());
            targets.push_back(&pairs.primaryTerms[k]);
            pairs.primaryOpened[k] = 1;
        }
        if (tables.twoColumns && !pairs.partnerOpened[k]) {
            sealed.push_back(&PartnerSealed(tables, entry));
            targets.push_back(&pairs.partnerTerms[k]);
            pairs.partnerOpened[k] = 1;
        }
    }
    std::vector<QString> opened(sealed.size());
    RunInChunks(static_cast<qsizetype>(sealed.size()), kMinSlotsPerChunk, [&](qsizetype begin, qsizetype end) {
        run.OpenEach(std::span(sealed).subspan(size_t(begin), size_t(end - begin)),
                     std::span(opened).subspan(size_t(begin), size_t(end - begin)));
    });
    for (size_t i = 0; i < targets.size(); ++i)
        *targets[i] = std::move(opened[i]);
}

} // namespace Termario
