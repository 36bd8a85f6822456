// Sealed texts opened through the cipher library alone, text by text, as an independent
// reference for our own opening (which packs many texts into one run and deciphers them side by
// side with our own CAST-256): SHA-1 of the passphrase in UTF-16LE, CAST-256 in CFB-8 with one
// byte of feedback from the encipherment of sixteen zero bytes, base64: all Crypto++. None of
// our store's code is used here.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace Termario::Testing {

// The CFB-8 decipherment of bytes under a CAST-256 key of a length the library takes.
QByteArray DecipherThroughLibrary(const QByteArray& bytes, const uint8_t* key, size_t keyLength);

// The same under the key derived from a passphrase (the SHA-1 digest of its UTF-16LE bytes).
QByteArray DecipherThroughLibrary(const QByteArray& bytes, QStringView passphrase);

// The base64 layer of a stored text: whole groups of four characters only, a character outside
// the alphabet counting as zero bits (as "A"); "=" is taken as padding at the end of a group.
QByteArray DecodeThroughLibrary(QStringView stored);

// A sealed text opened alone: decoded, deciphered, its whole byte pairs read as UTF-16LE.
QString OpenThroughLibrary(QStringView stored, QStringView passphrase);

} // namespace Termario::Testing
