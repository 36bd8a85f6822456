// Base64 (RFC 4648, standard alphabet, "=" padding) as the sealed texts use it.
#pragma once

#include <QByteArray>
#include <QStringView>
#include <QVarLengthArray>
#include <cstdint>

namespace Termario {

using TByteBuffer = QVarLengthArray<uint8_t, 256>;

// Decodes whole groups of four characters; characters after the last whole group are ignored.
// A group gives three bytes, two when its fourth character is "=", one when its third is.
// A character outside the alphabet counts as zero bits: a malformed text decodes to some bytes,
// never to an error.
void DecodeBase64(QStringView text, TByteBuffer& bytes);
// The same into out, which holds at least DecodedLengthBound(text) bytes; returns the count.
qsizetype DecodeBase64(QStringView text, uint8_t* out);
constexpr qsizetype DecodedLengthBound(QStringView text)
{
    return text.size() / 4 * 3;
}

QString EncodeBase64(const uint8_t* data, qsizetype length);

} // namespace Termario
