#include "Base64.h"

#include <array>

namespace Termario {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<uint8_t, 128> MakeDecodeTable()
{
    std::array<uint8_t, 128> table{};
    for (uint8_t i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<uint8_t, 128> kDecode = MakeDecodeTable();

inline uint32_t SextetOf(char16_t c)
{
    return c < 128 ? kDecode[c] : 0;
}

} // namespace

qsizetype DecodeBase64(QStringView text, uint8_t* bytes)
{
    const qsizetype groups = text.size() / 4;
    const char16_t* in = text.utf16();
    qsizetype out = 0;
    for (qsizetype g = 0; g < groups; ++g, in += 4) {
        const uint32_t bits = SextetOf(in[0]) << 18 | SextetOf(in[1]) << 12 | SextetOf(in[2]) << 6 | SextetOf(in[3]);
        bytes[out++] = static_cast<uint8_t>(bits >> 16);
        if (in[2] == u'=')
            continue;
        bytes[out++] = static_cast<uint8_t>(bits >> 8);
        if (in[3] == u'=')
            continue;
        bytes[out++] = static_cast<uint8_t>(bits);
    }
    return out;
}

void DecodeBase64(QStringView text, TByteBuffer& bytes)
{
    bytes.resize(DecodedLengthBound(text));
    bytes.resize(DecodeBase64(text, bytes.data()));
}

QString EncodeBase64(const uint8_t* data, qsizetype length)
{
    QString result;
    result.reserve((length + 2) / 3 * 4);
    for (qsizetype i = 0; i < length; i += 3) {
        const qsizetype left = length - i;
        const uint32_t bits = uint32_t(data[i]) << 16 | (left > 1 ? uint32_t(data[i + 1]) << 8 : 0u)
            | (left > 2 ? uint32_t(data[i + 2]) : 0u);
        result += QLatin1Char(kAlphabet[(bits >> 18) & 63]);
        result += QLatin1Char(kAlphabet[(bits >> 12) & 63]);
        result += left > 1 ? QLatin1Char(kAlphabet[(bits >> 6) & 63]) : QLatin1Char('=');
        result += left > 2 ? QLatin1Char(kAlphabet[bits & 63]) : QLatin1Char('=');
    }
    return result;
}

} // namespace Termario
