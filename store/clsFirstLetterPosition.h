// One letter group of a side: its key and the first slot it covers.
#pragma once

#include <QString>
#include <cstdint>

namespace Termario {

class TFirstLetterPosition {
public:
    void SetValues(const QString& Letter, int32_t IndexPosition)
    {
        FLetter = Letter;
        FIndexPosition = IndexPosition;
    }

    const QString& Letter() const { return FLetter; }
    int32_t IndexPosition() const { return FIndexPosition; }

private:
    QString FLetter;
    int32_t FIndexPosition = 0;
};

} // namespace Termario
