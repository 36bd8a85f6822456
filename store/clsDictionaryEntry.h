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

    // The entry's own sealed term (whatever side holds it).
    const QString& LanguageA() const { return DELanguageA; }
    // The partner's slot in the other side's table.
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
