#include "DictionaryStore.h"

#include <QHash>
#include <QSet>

namespace Termario {

void TDictionaryStore::Build(const TDictionaryContent& content)
{
    content.GetDictionaryCounts(iNumbOfEntries, iNumbOfFLA, iNumbOfFLB);
    arrEntriesA.assign(static_cast<size_t>(iNumbOfEntries), TDictionaryEntry());
    arrEntriesB.assign(static_cast<size_t>(iNumbOfEntries), TDictionaryEntry());
    arrNotes.assign(static_cast<size_t>(iNumbOfEntries), QString());
    content.LoadDictionaryEntries(arrEntriesA, arrEntriesB, arrNotes);
    arrLettersA.assign(static_cast<size_t>(iNumbOfFLA), TFirstLetterPosition());
    arrLettersB.assign(static_cast<size_t>(iNumbOfFLB), TFirstLetterPosition());
    content.LoadFirstLettersA(arrLettersA);
    content.LoadFirstLettersB(arrLettersB);
}

namespace {

using Failure = std::optional<TInvariantFailure>;

Failure Fail(int invariant, char side, int position, const QString& message)
{
    return TInvariantFailure{invariant, side, position, message};
}

Failure CheckPartners(const std::vector<TDictionaryEntry>& from, const std::vector<TDictionaryEntry>& to, char side)
{
    const int n = static_cast<int>(from.size());
    for (int slot = 0; slot < n; ++slot) {
        const int partner = from[slot].PartnerSlot();
        if (partner < 0 || partner >= n)
            return Fail(2, side, slot, QStringLiteral("partner slot %1 is outside the other table").arg(partner));
        if (to[partner].PartnerSlot() != slot)
            return Fail(2, side, slot,
                        QStringLiteral("partner slot %1 points back to %2")
                            .arg(partner)
                            .arg(to[partner].PartnerSlot()));
        if (to[partner].ID() != from[slot].ID())
            return Fail(3, side, slot,
                        QStringLiteral("pair number %1 differs from its partner's %2")
                            .arg(from[slot].ID())
                            .arg(to[partner].ID()));
    }
    return std::nullopt;
}

Failure CheckIds(const std::vector<TDictionaryEntry>& table, char side)
{
    std::vector<bool> seen(table.size(), false);
    for (size_t slot = 0; slot < table.size(); ++slot) {
        const int id = table[slot].ID();
        if (id < 0 || id >= static_cast<int>(table.size()))
            return Fail(4, side, static_cast<int>(slot), QStringLiteral("pair number %1 is out of range").arg(id));
        if (seen[static_cast<size_t>(id)])
            return Fail(4, side, static_cast<int>(slot), QStringLiteral("pair number %1 occurs twice").arg(id));
        seen[static_cast<size_t>(id)] = true;
    }
    return std::nullopt;
}

Failure CheckGroups(const std::vector<TDictionaryEntry>& table, const std::vector<TFirstLetterPosition>& letters,
                    char side)
{
    const int n = static_cast<int>(table.size());
    if (letters.empty())
        return n == 0 ? std::nullopt : Fail(5, side, -1, QStringLiteral("entries but no letter group"));
    if (letters.front().IndexPosition() != 0)
        return Fail(5, side, 0, QStringLiteral("the first group does not begin at slot 0"));
    QSet<QString> keys;
    for (size_t g = 0; g < letters.size(); ++g) {
        const int first = letters[g].IndexPosition();
        const int end = g + 1 < letters.size() ? letters[g + 1].IndexPosition() : n;
        const QString& key = letters[g].Letter();
        if (key.size() != 1)
            return Fail(5, side, static_cast<int>(g), QStringLiteral("group key \"%1\" is not one character").arg(key));
        if (keys.contains(key))
            return Fail(5, side, static_cast<int>(g), QStringLiteral("group key \"%1\" occurs twice").arg(key));
        keys.insert(key);
        if (first >= end || first < 0 || end > n)
            return Fail(5, side, static_cast<int>(g), QStringLiteral("group \"%1\" is empty or out of range").arg(key));
        for (int slot = first; slot < end; ++slot) {
            if (table[slot].SortIndex() != key)
                return Fail(5, side, slot,
                            QStringLiteral("key \"%1\" inside group \"%2\"").arg(table[slot].SortIndex(), key));
        }
    }
    return std::nullopt;
}

// A term with several translations occupies one run of adjacent slots.
Failure CheckRuns(const std::vector<TDictionaryEntry>& table, char side)
{
    QHash<QString, int> lastSlot;
    for (int slot = 0; slot < static_cast<int>(table.size()); ++slot) {
        const QString& sealed = table[slot].SealedTerm();
        const auto it = lastSlot.constFind(sealed);
        if (it != lastSlot.constEnd() && it.value() != slot - 1)
            return Fail(6, side, slot,
                        QStringLiteral("the same term also stands at slot %1, not adjacent").arg(it.value()));
        lastSlot.insert(sealed, slot);
    }
    return std::nullopt;
}

} // namespace

std::optional<TInvariantFailure> CheckStoreInvariants(const TDictionaryStore& store)
{
    const auto n = static_cast<size_t>(store.iNumbOfEntries);
    if (store.arrEntriesA.size() != n)
        return Fail(1, 'A', -1, QStringLiteral("table has %1 slots, not %2").arg(store.arrEntriesA.size()).arg(n));
    if (store.arrEntriesB.size() != n)
        return Fail(1, 'B', -1, QStringLiteral("table has %1 slots, not %2").arg(store.arrEntriesB.size()).arg(n));
    if (store.arrNotes.size() != n)
        return Fail(1, ' ', -1, QStringLiteral("notes table has %1 cells, not %2").arg(store.arrNotes.size()).arg(n));
    if (store.arrLettersA.size() != static_cast<size_t>(store.iNumbOfFLA))
        return Fail(5, 'A', -1, QStringLiteral("letter index length differs from its count"));
    if (store.arrLettersB.size() != static_cast<size_t>(store.iNumbOfFLB))
        return Fail(5, 'B', -1, QStringLiteral("letter index length differs from its count"));
    for (size_t slot = 0; slot < n; ++slot) {
        if (store.arrEntriesA[slot].SortIndex().isEmpty())
            return Fail(1, 'A', static_cast<int>(slot), QStringLiteral("slot holds no entry"));
        if (store.arrEntriesB[slot].SortIndex().isEmpty())
            return Fail(1, 'B', static_cast<int>(slot), QStringLiteral("slot holds no entry"));
    }
    // In order, stopping at the first failure: later checks rely on the earlier ones.
    Failure f = CheckPartners(store.arrEntriesA, store.arrEntriesB, 'A');
    if (!f)
        f = CheckPartners(store.arrEntriesB, store.arrEntriesA, 'B');
    if (!f)
        f = CheckIds(store.arrEntriesA, 'A');
    if (!f)
        f = CheckIds(store.arrEntriesB, 'B');
    if (!f)
        f = CheckGroups(store.arrEntriesA, store.arrLettersA, 'A');
    if (!f)
        f = CheckGroups(store.arrEntriesB, store.arrLettersB, 'B');
    if (!f)
        f = CheckRuns(store.arrEntriesA, 'A');
    if (!f)
        f = CheckRuns(store.arrEntriesB, 'B');
    return f;
}

} // namespace Termario
