#include "SealedText.h"

#include "Base64.h"
#include "Cast256Cfb8.h"

#include <algorithm>
#include <iterator>
#include <vector>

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

TOpeningRun::TOpeningRun(QStringView keyPrefix, QStringView keyPart) : m_sealed(!keyPart.isEmpty())
{
    if (!m_sealed)
        return;
    // The passphrase is short: build it on the stack rather than in a heap string.
    char16_t passphrase[64];
    const qsizetype passLength = keyPrefix.size() + keyPart.size();
    uint8_t key[TCast256Cfb8::KeyLength];
    if (passLength <= qsizetype(std::size(passphrase))) {
        std::copy(keyPrefix.utf16(), keyPrefix.utf16() + keyPrefix.size(), passphrase);
        std::copy(keyPart.utf16(), keyPart.utf16() + keyPart.size(), passphrase + keyPrefix.size());
        TCast256Cfb8::DeriveKey(QStringView(passphrase, passLength), key);
    } else {
        QString longPassphrase = keyPrefix.toString() + keyPart.toString();
        TCast256Cfb8::DeriveKey(longPassphrase, key);
        longPassphrase.fill(QChar(0xFFFF));
    }
    std::fill(passphrase, passphrase + std::size(passphrase), char16_t(0xFFFF));
    Cast256KeySchedule(key, sizeof key, m_schedule);
    std::fill(std::begin(key), std::end(key), uint8_t(0xFF));
    const uint8_t zeros[16] = {};
    Cast256EncryptBlock(m_schedule, zeros, m_initialRegister.data());
}

TOpeningRun::~TOpeningRun()
{
    m_schedule.Wipe();
    m_initialRegister.fill(0xFF);
    const auto volatile sink = m_initialRegister[0];
    static_cast<void>(sink);
}

QString TOpeningRun::Open(QStringView stored) const
{
    const QString text = stored.toString();
    const QString* texts[] = {&text};
    QString opened;
    OpenEach(texts, std::span(&opened, 1));
    return opened;
}

void TOpeningRun::OpenEach(std::span<const QString* const> stored, std::span<QString> opened) const
{
    if (!m_sealed) {
        for (size_t i = 0; i < stored.size(); ++i)
            opened[i] = OpenPlainForm(*stored[i]);
        return;
    }
    // All the cipher bytes in one buffer, each text at its own offset.
    qsizetype total = 0;
    for (const QString* text : stored)
        total += DecodedLengthBound(*text);
    std::vector<uint8_t> bytes(static_cast<size_t>(total));
    std::vector<TCfb8Text> texts(stored.size());
    uint8_t* next = bytes.data();
    for (size_t i = 0; i < stored.size(); ++i) {
        const QString& text = *stored[i];
        if (text.size() < 4)
            continue;
        const qsizetype units = DecodeBase64(text, next) / 2;
        texts[i] = {next, static_cast<size_t>(units * 2)};
        next += DecodedLengthBound(text);
    }
    Cast256Cfb8DecryptTexts(m_schedule, m_initialRegister, texts);
    for (size_t i = 0; i < stored.size(); ++i) {
        const qsizetype units = static_cast<qsizetype>(texts[i].length / 2);
        QString result(units, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(result.data());
        const uint8_t* in = texts[i].data;
        for (qsizetype u = 0; u < units; ++u)
            out[u] = static_cast<char16_t>(in[2 * u] | in[2 * u + 1] << 8);
        opened[i] = std::move(result);
    }
    std::fill(bytes.begin(), bytes.end(), uint8_t(0xFF));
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
