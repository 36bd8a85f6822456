#include "SealedText.h"

#include "Base64.h"
#include "Cast256Cfb8.h"

#include <algorithm>
#include <iterator>

namespace Termario {

namespace {

constexpr int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 0;
}

const QString kLineBreakMarker = QStringLiteral("#13#10");

QString OpenPlainForm(QStringView stored)
{
    QString text = stored.toString();
    text.replace(kLineBreakMarker, QStringLiteral("\r\n"), Qt::CaseInsensitive);
    return text;
}

} // namespace

QString HexToStr(QStringView hex)
{
    QString result;
    result.reserve((hex.size() + 1) / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        int value = HexDigit(hex[i].unicode());
        if (i + 1 < hex.size())
            value = value * 16 + HexDigit(hex[i + 1].unicode());
        result += QChar(static_cast<char16_t>(value));
    }
    return result;
}

TOpeningRun::TOpeningRun(QStringView keyPrefix, QStringView keyPart)
{
    if (keyPart.isEmpty())
        return;
    // The passphrase is short: build it on the stack rather than in a heap string.
    char16_t passphrase[64];
    const qsizetype passLength = keyPrefix.size() + keyPart.size();
    if (passLength <= qsizetype(std::size(passphrase))) {
        std::copy(keyPrefix.utf16(), keyPrefix.utf16() + keyPrefix.size(), passphrase);
        std::copy(keyPart.utf16(), keyPart.utf16() + keyPart.size(), passphrase + keyPrefix.size());
        m_cipher = std::make_unique<TCast256Cfb8>(QStringView(passphrase, passLength));
    } else {
        QString longPassphrase = keyPrefix.toString() + keyPart.toString();
        m_cipher = std::make_unique<TCast256Cfb8>(longPassphrase);
        longPassphrase.fill(QChar(0xFFFF));
    }
    std::fill(passphrase, passphrase + std::size(passphrase), char16_t(0xFFFF));
}

TOpeningRun::~TOpeningRun() = default;

QString TOpeningRun::Open(QStringView stored) const
{
    if (!m_cipher)
        return OpenPlainForm(stored);
    if (stored.size() < 4)
        return QString();

    TByteBuffer bytes;
    DecodeBase64(stored, bytes);
    const qsizetype units = bytes.size() / 2;
    m_cipher->Restart();
    m_cipher->Decrypt(bytes.data(), static_cast<size_t>(units * 2));

    QString result(units, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    for (qsizetype i = 0; i < units; ++i)
        out[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    std::fill(bytes.begin(), bytes.end(), uint8_t(0xFF));
    return result;
}

QString OpenStoredText(QStringView stored, QStringView keyPrefix, QStringView keyPart)
{
    // An empty or short text needs no key.
    if (!keyPart.isEmpty() && stored.size() < 4)
        return QString();
    return TOpeningRun(keyPrefix, keyPart).Open(stored);
}

QString SealText(QStringView plain, QStringView passphrase)
{
    TByteBuffer bytes(plain.size() * 2);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        bytes[2 * i] = static_cast<uint8_t>(plain[i].unicode() & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(plain[i].unicode() >> 8);
    }
    TCast256Cfb8 cipher(passphrase);
    cipher.Encrypt(bytes.data(), static_cast<size_t>(bytes.size()));
    return EncodeBase64(bytes.data(), bytes.size());
}

QString PlainFormOf(QStringView plain)
{
    QString text = plain.toString();
    text.replace(QStringLiteral("\r\n"), kLineBreakMarker);
    return text;
}

} // namespace Termario
