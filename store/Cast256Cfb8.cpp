#include "Cast256Cfb8.h"

#include "SecureWipe.h"

#include <cryptopp/sha.h>
#include <cstring>
#include <vector>

namespace Termario {

void TCast256Cfb8::DeriveKey(QStringView passphrase, uint8_t (&key)[KeyLength])
{
    static_assert(CryptoPP::SHA1::DIGESTSIZE == KeyLength);
    CryptoPP::SHA1 sha;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    sha.Update(reinterpret_cast<const CryptoPP::byte*>(passphrase.utf16()), static_cast<size_t>(passphrase.size()) * 2);
#else
    for (QChar c : passphrase) {
        const CryptoPP::byte le[2]
            = {static_cast<CryptoPP::byte>(c.unicode() & 0xFF), static_cast<CryptoPP::byte>(c.unicode() >> 8)};
        sha.Update(le, 2);
    }
#endif
    sha.Final(key);
}

TCast256Cfb8::TCast256Cfb8(QStringView passphrase)
{
    TWipedArray<uint8_t, KeyLength> key;
    DeriveKey(passphrase, key.values);
    m_cipher.SetKey(key.data(), KeyLength);
    const std::array<uint8_t, 16> zeros{};
    m_cipher.ProcessBlock(zeros.data(), m_initialRegister.data());
    m_register = m_initialRegister;
}

TCast256Cfb8::~TCast256Cfb8()
{
    // The key schedule is wiped by the library itself when the cipher object goes.
    SecureWipeObject(m_initialRegister);
    SecureWipeObject(m_register);
}

void TCast256Cfb8::Decrypt(uint8_t* data, size_t length)
{
    std::array<uint8_t, 16> out;
    for (size_t i = 0; i < length; ++i) {
        m_cipher.ProcessBlock(m_register.data(), out.data());
        const uint8_t cipherByte = data[i];
        data[i] = static_cast<uint8_t>(cipherByte ^ out[0]);
        std::memmove(m_register.data(), m_register.data() + 1, 15);
        m_register[15] = cipherByte;
    }
    SecureWipeObject(out);
}

void TCast256Cfb8::Encrypt(uint8_t* data, size_t length)
{
    std::array<uint8_t, 16> out;
    for (size_t i = 0; i < length; ++i) {
        m_cipher.ProcessBlock(m_register.data(), out.data());
        data[i] = static_cast<uint8_t>(data[i] ^ out[0]);
        std::memmove(m_register.data(), m_register.data() + 1, 15);
        m_register[15] = data[i];
    }
    SecureWipeObject(out);
}

} // namespace Termario
