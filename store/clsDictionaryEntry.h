// One dictionary entry: a sealed term of one side, its partner's slot on the other side,
// the key of its letter group and the pair number it shares with its partner.
#pragma once

#include <QString>
#include <cstdint>

namespace Termario {

class TDictionaryEntry {
public:
    void SetValues(const QString& LanguageA, int32_t LanguageB, const QString& SortIndex, int32_t ID)
    {
        DELanguageA = LanguageA;
        DELanguageB = LanguageB;
        DESortIndex = SortIndex;
        DEID = ID;
    }

    // The entry's own sealed term, whichever side's table holds the entry: the field LanguageA.
    const QString& SealedTerm() const { return DELanguageA; }
    // The slot of the entry's partner in the other side's table: the field LanguageB.
    int32_t PartnerSlot() const { return DELanguageB; }

    // The two fields under the record's own names, which name no side: LanguageA is the term
    // and LanguageB the partner's slot on both sides. Code reads them through the two above.
    const QString& LanguageA() const { return DELanguageA; }
    int32_t LanguageB() const { return DELanguageB; }
    const QString& SortIndex() const { return DESortIndex; }
    int32_t ID() const { return DEID; }

private:
    QString DELanguageA;
    int32_t DELanguageB = 0;
    QString DESortIndex;
    int32_t DEID = 0;
};

} // namespace Termario
