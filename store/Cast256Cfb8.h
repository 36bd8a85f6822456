// Our one door to the cipher library: CAST-256 keyed with the SHA-1 digest of a passphrase
// (UTF-16LE), run in cipher feedback mode with one byte of feedback. The initial shift register
// is the encipherment of sixteen zero bytes under the key. Nothing of the key or the register
// outlives the object.
#pragma once

#include <QStringView>
#include <array>
#include <cryptopp/cast.h>
#include <cstddef>
#include <cstdint>

namespace Termario {

class TCast256Cfb8 {
public:
    explicit TCast256Cfb8(QStringView passphrase);
    ~TCast256Cfb8();
    TCast256Cfb8(const TCast256Cfb8&) = delete;
    TCast256Cfb8& operator=(const TCast256Cfb8&) = delete;

    void Decrypt(uint8_t* data, size_t length);
    void Encrypt(uint8_t* data, size_t length);
    // Back to the initial register, for the next text under the same key.
    void Restart() { m_register = m_initialRegister; }

    // The register the stream starts from (for known-answer tests).
    const std::array<uint8_t, 16>& InitialRegister() const { return m_initialRegister; }

    static constexpr size_t KeyLength = 20;
    static void DeriveKey(QStringView passphrase, uint8_t (&key)[KeyLength]);

private:
    CryptoPP::CAST256::Encryption m_cipher;
    std::array<uint8_t, 16> m_initialRegister{};
    std::array<uint8_t, 16> m_register{};
};

} // namespace Termario
