// CAST-256 (RFC 2612) of our own, for opening many sealed texts at once. The texts of one run
// share the key and the initial register and are independent of one another; CFB-8 is
// sequential only within a text. So the core runs several texts side by side, one per lane, and
// enciphers the lanes' registers round by round together: the S-box look-ups of one lane do not
// wait for those of another. Plain C++: no cipher library below it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Termario {

// S1 to S4, shared with CAST-128.
extern const std::array<std::array<uint32_t, 256>, 4> kCast256SBoxes;

// The round keys of one key: masking and rotation keys of the twelve quad-rounds.
struct TCast256Schedule {
    std::array<std::array<uint32_t, 4>, 12> masking{};
    std::array<std::array<uint8_t, 4>, 12> rotation{};
    void Wipe(); // (SecureWipe: the compiler keeps it)
};

// A key of at most 32 bytes, padded with zero bytes to 256 bits as RFC 2612 pads a shorter key.
// A longer key is refused, as the cipher library refuses it: false, and the schedule left wiped.
inline constexpr size_t kCast256MaxKeyLength = 32;
[[nodiscard]] bool Cast256KeySchedule(const uint8_t* key, size_t length, TCast256Schedule& schedule);

void Cast256EncryptBlock(const TCast256Schedule& schedule, const uint8_t* in, uint8_t* out);

// One text, deciphered in place.
struct TCfb8Text {
    uint8_t* data = nullptr;
    size_t length = 0;
};

// Texts run side by side when there are this many or more.
inline constexpr size_t kCast256Lanes = 8;

// Which bytes of each text are deciphered: all, or those at even offsets alone (the low bytes
// of UTF-16LE code units), the others left as cipher bytes, for half the work.
enum class TCfb8Part { All, EvenBytes };

// Deciphers every text in CFB-8 (one byte of feedback), each from the same initial register,
// several texts at a time; the beginning a text shares with another is deciphered once. The
// results are those of one text after another. The texts must not overlap.
void Cast256Cfb8DecryptTexts(const TCast256Schedule& schedule, const std::array<uint8_t, 16>& initialRegister,
                             std::span<const TCfb8Text> texts, TCfb8Part part = TCfb8Part::All);

} // namespace Termario
