#include "SealedText.h"

#include "Base64.h"
#include "Cast256Cfb8.h"
#include "SecureWipe.h"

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

namespace {

// The key material of a run from its passphrase, in a frame of its own that the caller wipes
// once it returns: what SHA-1 and the key schedule left on the stack goes with it. The
// passphrase and the key live only in buffers that wipe themselves.
TERMARIO_NOINLINE void DeriveRunKeys(QStringView keyPrefix, QStringView keyPart, TCast256Schedule& schedule,
                                     std::array<uint8_t, 16>& initialRegister)
{
    TWipedBuffer<char16_t> passphrase(static_cast<size_t>(keyPrefix.size() + keyPart.size()));
    std::copy(keyPrefix.utf16(), keyPrefix.utf16() + keyPrefix.size(), passphrase.data());
    std::copy(keyPart.utf16(), keyPart.utf16() + keyPart.size(), passphrase.data() + keyPrefix.size());
    TWipedArray<uint8_t, TCast256Cfb8::KeyLength> key;
    TCast256Cfb8::DeriveKey(QStringView(passphrase.data(), static_cast<qsizetype>(passphrase.size())), key.values);
    static_assert(TCast256Cfb8::KeyLength <= kCast256MaxKeyLength);
    static_cast<void>(Cast256KeySchedule(key.data(), key.size(), schedule));
    const uint8_t zeros[16] = {};
    Cast256EncryptBlock(schedule, zeros, initialRegister.data());
}

} // namespace

TOpeningRun::TOpeningRun(QStringView keyPrefix, QStringView keyPart) : m_sealed(!keyPart.isEmpty())
{
    if (!m_sealed)
        return;
    DeriveRunKeys(keyPrefix, keyPart, m_schedule, m_initialRegister);
    WipeCalleesStack();
}

TOpeningRun::~TOpeningRun()
{
    m_schedule.Wipe();
    SecureWipeObject(m_initialRegister);
}

QString TOpeningRun::Open(QStringView stored) const
{
    const QString text = stored.toString();
    const QString* texts[] = {&text};
    QString opened;
    OpenEach(texts, std::span(&opened, 1));
    return opened;
}

namespace {

// All the cipher bytes of many sealed texts in one buffer, each text at its own offset; wiped
// when it goes.
struct TCipherBytes {
    std::vector<uint8_t> bytes;
    std::vector<TCfb8Text> texts;

    explicit TCipherBytes(std::span<const QString* const> stored) : texts(stored.size())
    {
        qsizetype total = 0;
        for (const QString* text : stored)
            total += DecodedLengthBound(*text);
        bytes.resize(static_cast<size_t>(total));
        uint8_t* next = bytes.data();
        for (size_t i = 0; i < stored.size(); ++i) {
            const QString& text = *stored[i];
            if (text.size() < 4)
                continue;
            const qsizetype units = DecodeBase64(text, next) / 2;
            texts[i] = {next, static_cast<size_t>(units * 2)};
            next += DecodedLengthBound(text);
        }
    }
    ~TCipherBytes() { SecureWipe(bytes.data(), bytes.size()); }
    TCipherBytes(const TCipherBytes&) = delete;
    TCipherBytes& operator=(const TCipherBytes&) = delete;
};

} // namespace

void TOpeningRun::OpenLowBytesEach(std::span<const QString* const> stored,
                                   const std::function<void(std::span<const TLowBytes>)>& use) const
{
    std::vector<TLowBytes> views(stored.size());
    if (!m_sealed) {
        // The plain form's bytes, laid out as a sealed text's are once opened (UTF-16LE).
        std::vector<std::vector<uint8_t>> plain(stored.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            const QString text = OpenPlainForm(*stored[i]);
            for (const QChar c : text) {
                plain[i].push_back(static_cast<uint8_t>(c.unicode() & 0xFF));
                plain[i].push_back(static_cast<uint8_t>(c.unicode() >> 8));
            }
            views[i] = {plain[i].data(), text.size()};
        }
        use(views);
        return;
    }
    TCipherBytes cipher(stored);
    Cast256Cfb8DecryptTexts(m_schedule, m_initialRegister, cipher.texts, TCfb8Part::EvenBytes);
    for (size_t i = 0; i < stored.size(); ++i)
        views[i] = {cipher.texts[i].data, static_cast<qsizetype>(cipher.texts[i].length / 2)};
    use(views);
}

void TOpeningRun::OpenEach(std::span<const QString* const> stored, std::span<QString> opened) const
{
    if (!m_sealed) {
        for (size_t i = 0; i < stored.size(); ++i)
            opened[i] = OpenPlainForm(*stored[i]);
        return;
    }
    TCipherBytes cipher(stored);
    const std::vector<TCfb8Text>& texts = cipher.texts;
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
