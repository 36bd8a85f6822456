#include "ProductShape.h"

#include <QFile>

namespace Termario {

const Lexicon::TExpectedShape& ProductShape()
{
    static const Lexicon::TExpectedShape shape = [] {
        Lexicon::TExpectedShape parsed;
        QFile file(QStringLiteral(TERMARIO_LETTER_GROUPS_PATH));
        QString text, error;
        if (!file.open(QIODevice::ReadOnly) || Lexicon::DecodeSource(file.readAll(), text) != 0
            || !Lexicon::ParseShape(text, parsed, error))
            return Lexicon::TExpectedShape();
        return parsed;
    }();
    return shape;
}

} // namespace Termario
