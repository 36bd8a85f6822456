#include "LibraryOpening.h"

#include <array>
#include <cryptopp/base64.h>
#include <cryptopp/cast.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>
#include <string>

namespace Termario::Testing {

QByteArray DecipherThroughLibrary(const QByteArray& bytes, const uint8_t* key, size_t keyLength)
{
    CryptoPP::CAST256::Encryption cipher(key, keyLength);
    std::array<CryptoPP::byte, 16> initialRegister{};
    cipher.ProcessBlock(initialRegister.data());
    CryptoPP::CFB_Mode_ExternalCipher::Decryption cfb(cipher, initialRegister.data(), 1);
    QByteArray plain = bytes;
    auto* data = reinterpret_cast<CryptoPP::byte*>(plain.data());
    cfb.ProcessData(data, data, static_cast<size_t>(plain.size()));
    return plain;
}

QByteArray DecipherThroughLibrary(const QByteArray& bytes, QStringView passphrase)
{
    std::string utf16le;
    for (QChar c : passphrase) {
        utf16le += static_cast<char>(c.unicode() & 0xFF);
        utf16le += static_cast<char>(c.unicode() >> 8);
    }
    std::array<CryptoPP::byte, CryptoPP::SHA1::DIGESTSIZE> key{};
    CryptoPP::SHA1().CalculateDigest(key.data(), reinterpret_cast<const CryptoPP::byte*>(utf16le.data()),
                                     utf16le.size());
    return DecipherThroughLibrary(bytes, key.data(), key.size());
}

QByteArray DecodeThroughLibrary(QStringView stored)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    std::string text;
    for (QChar c : stored.left(stored.size() / 4 * 4))
        text += c == u'=' || alphabet.contains(c) ? static_cast<char>(c.unicode()) : 'A';
    std::string decoded;
    CryptoPP::StringSource source(text, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(decoded)));
    return QByteArray(decoded.data(), static_cast<qsizetype>(decoded.size()));
}

QString OpenThroughLibrary(QStringView stored, QStringView passphrase)
{
    const QByteArray plain = DecipherThroughLibrary(DecodeThroughLibrary(stored), passphrase);
    const qsizetype units = plain.size() / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(static_cast<char16_t>(uint8_t(plain[2 * i]) | uint8_t(plain[2 * i + 1]) << 8));
    return text;
}

} // namespace Termario::Testing
