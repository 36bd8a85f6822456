// The dictionary held in memory for the whole run: both sides' entry tables, their letter
// indexes and the notes. Built once from a content, then only read.
#pragma once

#include "DictionaryContent.h"

#include <QString>
#include <optional>
#include <vector>

namespace Termario {

struct TDictionaryStore {
    int32_t iNumbOfEntries = 0;
    int32_t iNumbOfFLA = 0;
    int32_t iNumbOfFLB = 0;
    std::vector<TDictionaryEntry> arrEntriesA;
    std::vector<TDictionaryEntry> arrEntriesB;
    std::vector<TFirstLetterPosition> arrLettersA;
    std::vector<TFirstLetterPosition> arrLettersB;
    std::vector<QString> arrNotes; // indexed by pair number

    // The content's texts are wrapped, not copied: it must outlive the store.
    void Build(const TDictionaryContent& content);
};

struct TInvariantFailure {
    int invariant; // 1 to 6 (the seventh, nothing reorders, is a property of the code)
    char side;     // 'A', 'B', or ' ' when the failure concerns no single side
    int position;  // slot or group number, -1 when none applies
    QString message;
};

// Checks every invariant the readers of the store rely on; reports the first one that fails.
std::optional<TInvariantFailure> CheckStoreInvariants(const TDictionaryStore& store);

} // namespace Termario
