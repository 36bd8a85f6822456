#include "PairOpening.h"

#include "ParallelChunks.h"

#include <algorithm>

namespace Termario {

namespace {

const QString kNoText;

// A thread's share is worth its start only from this many slots on.
constexpr qsizetype kMinSlotsPerChunk = 24;

void Reset(TOpenedPairs& pairs, int first, int end)
{
    const size_t size = static_cast<size_t>(std::max(0, end - first));
    pairs.first = first;
    pairs.primaryTerms.assign(size, QString());
    pairs.partnerTerms.assign(size, QString());
    pairs.matches.assign(size, 0);
    pairs.partnerOpened.assign(size, 0);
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

// Opens the listed texts of the closedSlots [begin, end) (offsets into pairs) in one call of the core.
void OpenSlots(const TOpeningRun& run, const TPairTables& tables, bool partners, const TPairSearch* search,
               size_t begin, size_t end, TOpenedPairs& pairs, std::vector<QString>& notes)
{
    std::vector<const QString*> sealed;
    std::vector<QString> opened;
    const size_t perSlot = 1 + (partners ? 1 : 0) + (search && search->notes ? 1 : 0);
    sealed.reserve((end - begin) * perSlot);
    for (size_t k = begin; k < end; ++k) {
        const TDictionaryEntry& entry = tables.primary[static_cast<size_t>(pairs.first) + k];
        sealed.push_back(&entry.SealedTerm());
        if (partners)
            sealed.push_back(&PartnerSealed(tables, entry));
        if (search && search->notes)
            sealed.push_back(&NoteSealed(*search, entry));
    }
    opened.resize(sealed.size());
    run.OpenEach(sealed, opened);
    size_t next = 0;
    for (size_t k = begin; k < end; ++k) {
        pairs.primaryTerms[k] = std::move(opened[next++]);
        if (partners) {
            pairs.partnerTerms[k] = std::move(opened[next++]);
            pairs.partnerOpened[k] = 1;
        }
        if (search && search->notes)
            notes[k] = std::move(opened[next++]);
    }
}

} // namespace

void OpenPairs(const TOpeningRun& run, const TPairTables& tables, int first, int end, TOpenedPairs& pairs)
{
    Reset(pairs, first, end);
    std::vector<QString> noNotes;
    RunInChunks(static_cast<qsizetype>(pairs.primaryTerms.size()), kMinSlotsPerChunk,
                [&](qsizetype begin, qsizetype end) {
                    OpenSlots(run, tables, tables.twoColumns, nullptr, size_t(begin), size_t(end), pairs, noNotes);
                });
}

void SearchPairs(const TOpeningRun& run, const TPairTables& tables, const TPairSearch& search, int first, int end,
                 TOpenedPairs& pairs)
{
    Reset(pairs, first, end);
    const size_t size = pairs.primaryTerms.size();
    std::vector<QString> notes(search.notes ? size : 0);
    // Each chunk opens its slots and tests them on the thread that opened them.
    RunInChunks(static_cast<qsizetype>(size), kMinSlotsPerChunk, [&](qsizetype begin, qsizetype end) {
        OpenSlots(run, tables, tables.twoColumns, &search, size_t(begin), size_t(end), pairs, notes);
        for (size_t k = size_t(begin); k < size_t(end); ++k) {
            const QString& primaryTerm = pairs.primaryTerms[k];
            const QString& partnerTerm = pairs.partnerTerms[k];
            const QString& termA = search.primaryIsA ? primaryTerm : partnerTerm;
            const QString& termB = search.primaryIsA ? partnerTerm : primaryTerm;
            pairs.matches[k]
                = EntryMatches(termA, termB, search.notes ? &notes[k] : nullptr, search.find, search.options);
        }
    });
}

void OpenMatchedPartners(const TOpeningRun& run, const TPairTables& tables, int rowsWanted, TOpenedPairs& pairs)
{
    if (!tables.twoColumns)
        return;
    std::vector<const QString*> sealed;
    std::vector<size_t> closedSlots;
    int rows = 0;
    for (size_t k = 0; k < pairs.matches.size() && rows < rowsWanted; ++k) {
        if (!pairs.matches[k])
            continue;
        ++rows;
        if (!pairs.partnerOpened[k]) {
            sealed.push_back(&PartnerSealed(tables, tables.primary[static_cast<size_t>(pairs.first) + k]));
            closedSlots.push_back(k);
        }
    }
    std::vector<QString> opened(sealed.size());
    RunInChunks(static_cast<qsizetype>(sealed.size()), kMinSlotsPerChunk, [&](qsizetype begin, qsizetype end) {
        run.OpenEach(std::span(sealed).subspan(size_t(begin), size_t(end - begin)),
                     std::span(opened).subspan(size_t(begin), size_t(end - begin)));
    });
    for (size_t i = 0; i < closedSlots.size(); ++i) {
        pairs.partnerTerms[closedSlots[i]] = std::move(opened[i]);
        pairs.partnerOpened[closedSlots[i]] = 1;
    }
}

} // namespace Termario
