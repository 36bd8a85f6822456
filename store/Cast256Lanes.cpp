#include "Cast256Lanes.h"

#include "SecureWipe.h"

#include <algorithm>
#include <bit>
#include <vector>

// The lane loops are short and fixed: unrolled, the lanes' words stay in registers.
#if defined(__clang__)
#define TERMARIO_UNROLL _Pragma("clang loop unroll(full)")
#elif defined(__GNUC__)
#define TERMARIO_UNROLL _Pragma("GCC unroll 16")
#else
#define TERMARIO_UNROLL
#endif

namespace Termario {

namespace {

const auto& S = kCast256SBoxes;

// The three round functions of RFC 2612 section 2.1 (Ia is the most significant byte).
inline uint32_t Mix1(uint32_t i)
{
    return ((S[0][i >> 24] ^ S[1][(i >> 16) & 0xFF]) - S[2][(i >> 8) & 0xFF]) + S[3][i & 0xFF];
}
inline uint32_t Mix2(uint32_t i)
{
    return ((S[0][i >> 24] - S[1][(i >> 16) & 0xFF]) + S[2][(i >> 8) & 0xFF]) ^ S[3][i & 0xFF];
}
inline uint32_t Mix3(uint32_t i)
{
    return ((S[0][i >> 24] + S[1][(i >> 16) & 0xFF]) ^ S[2][(i >> 8) & 0xFF]) - S[3][i & 0xFF];
}
inline uint32_t F1(uint32_t d, uint32_t km, int kr)
{
    return Mix1(std::rotl(km + d, kr));
}
inline uint32_t F2(uint32_t d, uint32_t km, int kr)
{
    return Mix2(std::rotl(km ^ d, kr));
}
inline uint32_t F3(uint32_t d, uint32_t km, int kr)
{
    return Mix3(std::rotl(km - d, kr));
}

inline uint32_t LoadBig(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline void StoreBig(uint32_t v, uint8_t* p)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// The block words of L lanes, enciphered together: each step of a quad-round is done for every
// lane before the next step, so the lanes' look-ups overlap.
template <size_t L>
struct TLaneBlocks {
    uint32_t a[L], b[L], c[L], d[L];

    // Without the whole block, the last quad-round stops once it has its first word: CFB-8 takes
    // only that word's first byte.
    template <bool wholeBlock = true>
    void Encipher(const TCast256Schedule& k)
    {
        for (size_t r = 0; r < 6; ++r) { // Q
            const auto& km = k.masking[r];
            const auto& kr = k.rotation[r];
            TERMARIO_UNROLL for (size_t l = 0; l < L; ++l) c[l] ^= F1(d[l], km[0], kr[0]);
            TERMARIO_UNROLL for (size_t l = 0; l < L; ++l) b[l] ^= F2(c[l], km[1], kr[1]);
            TERMARIO_UNROLL for (size_t l = 0; l < L; ++l) a[l] ^= F3(b[l], km[2], kr[2]);
            TERMARIO_UNROLL for (size_t l = 0; l < L; ++l) d[l] ^= F1(a[l], km[3], kr[3]);
        }
        for (size_t r = 6; r < 12; ++r) { // QBAR
            const auto& km = k.masking[r];
            const auto& kr = k.rotation[r];
            TERMARIO_UNROLL for (size_t l = 0; l < L; ++l) d[l] ^= F1(a[l], km[3], kr[3]);
            TERMARIO_UNROLL for (size_t l = 0; l < L; ++l) a[l] ^= F3(b[l], km[2], kr[2]);
            if (!wholeBlock && r == 11)
                break;
            TERMARIO_UNROLL for (size_t l = 0; l < L; ++l) b[l] ^= F2(c[l], km[1], kr[1]);
            TERMARIO_UNROLL for (size_t l = 0; l < L; ++l) c[l] ^= F1(d[l], km[0], kr[0]);
        }
    }
};

// A text's bytes from `start` on, to be deciphered; the bytes before it are still cipher bytes
// while the lanes run (they are another text's plain bytes, copied in afterwards).
struct TTextTail {
    uint8_t* text;
    size_t start;
    size_t length; // the whole text's
};

// CFB-8 over L lanes: each lane takes the next text when its own is done; a lane with nothing
// left to take runs idle until the others are done. With evenOnly, only the bytes at even offsets
// of each text are deciphered (each byte's keystream needs only the cipher bytes before it). Its
// frame holds the initial register, the lanes' registers (cipher bytes) and blocks (keystream):
// the caller wipes it once it returns, spilled words included, and taking no address here keeps
// the lanes' words in registers.
template <size_t L, bool evenOnly>
TERMARIO_NOINLINE void DecryptInLanes(const TCast256Schedule& schedule, const std::array<uint8_t, 16>& initialRegister,
                                      std::span<const TTextTail> tails)
{
    uint32_t reg[4][L];
    uint8_t* data[L];
    size_t left[L];
    size_t next = 0;
    size_t active = 0;

    // A lane's register at byte `start` of a text: the 16 bytes before that byte in the initial
    // register followed by the text's cipher bytes (byte `at` of that sequence).
    const auto registerByte = [&](const TTextTail& tail, size_t at) -> uint32_t {
        return at < 16 ? initialRegister[at] : tail.text[at - 16];
    };
    const auto take = [&](size_t l) {
        while (next < tails.size()) {
            const TTextTail& tail = tails[next++];
            // Even bytes only: a tail that begins on an odd byte begins one byte later.
            const size_t start = evenOnly ? tail.start + (tail.start & 1) : tail.start;
            if (start >= tail.length)
                continue;
            for (size_t w = 0; w < 4; ++w) {
                const size_t at = start + 4 * w;
                reg[w][l] = registerByte(tail, at) << 24 | registerByte(tail, at + 1) << 16
                    | registerByte(tail, at + 2) << 8 | registerByte(tail, at + 3);
            }
            data[l] = tail.text + start;
            left[l] = evenOnly ? (tail.length - start + 1) / 2 : tail.length - start;
            ++active;
            return;
        }
        for (size_t w = 0; w < 4; ++w)
            reg[w][l] = 0;
        data[l] = nullptr;
        left[l] = 0;
    };
    for (size_t l = 0; l < L; ++l)
        take(l);

    TLaneBlocks<L> blocks;
    while (active > 0) {
        for (size_t l = 0; l < L; ++l) {
            blocks.a[l] = reg[0][l];
            blocks.b[l] = reg[1][l];
            blocks.c[l] = reg[2][l];
            blocks.d[l] = reg[3][l];
        }
        blocks.template Encipher<false>(schedule);
        for (size_t l = 0; l < L; ++l) {
            if (left[l] == 0)
                continue;
            const uint8_t cipherByte = *data[l];
            *data[l] = uint8_t(cipherByte ^ (blocks.a[l] >> 24));
            if (--left[l] == 0) {
                --active;
                take(l);
            } else if constexpr (evenOnly) {
                // The odd byte after it stays sealed and enters the register as it is.
                const uint32_t two = uint32_t(cipherByte) << 8 | data[l][1];
                reg[0][l] = reg[0][l] << 16 | reg[1][l] >> 16;
                reg[1][l] = reg[1][l] << 16 | reg[2][l] >> 16;
                reg[2][l] = reg[2][l] << 16 | reg[3][l] >> 16;
                reg[3][l] = reg[3][l] << 16 | two;
                data[l] += 2;
            } else {
                reg[0][l] = reg[0][l] << 8 | reg[1][l] >> 24;
                reg[1][l] = reg[1][l] << 8 | reg[2][l] >> 24;
                reg[2][l] = reg[2][l] << 8 | reg[3][l] >> 24;
                reg[3][l] = reg[3][l] << 8 | cipherByte;
                ++data[l];
            }
        }
    }
}

// Idle lanes cost as much as busy ones: few texts take few lanes.
template <bool evenOnly>
void DecryptTails(const TCast256Schedule& schedule, const std::array<uint8_t, 16>& initialRegister,
                  std::span<const TTextTail> tails)
{
    if (tails.size() >= kCast256Lanes)
        DecryptInLanes<kCast256Lanes, evenOnly>(schedule, initialRegister, tails);
    else if (tails.size() >= 4)
        DecryptInLanes<4, evenOnly>(schedule, initialRegister, tails);
    else if (tails.size() >= 2)
        DecryptInLanes<2, evenOnly>(schedule, initialRegister, tails);
    else if (!tails.empty())
        DecryptInLanes<1, evenOnly>(schedule, initialRegister, tails);
}

bool CipherBytesBefore(const TCfb8Text& x, const TCfb8Text& y)
{
    return std::lexicographical_compare(x.data, x.data + x.length, y.data, y.data + y.length);
}

size_t CommonPrefix(const TCfb8Text& x, const TCfb8Text& y)
{
    const size_t shorter = std::min(x.length, y.length);
    return static_cast<size_t>(std::mismatch(x.data, x.data + shorter, y.data).first - x.data);
}

} // namespace

void TCast256Schedule::Wipe()
{
    SecureWipeObject(masking);
    SecureWipeObject(rotation);
}

bool Cast256KeySchedule(const uint8_t* key, size_t length, TCast256Schedule& schedule)
{
    if (length > kCast256MaxKeyLength) {
        schedule.Wipe();
        return false;
    }
    TWipedArray<uint8_t, kCast256MaxKeyLength> padded;
    for (size_t i = 0; i < length; ++i)
        padded[i] = key[i];
    const uint8_t* p = padded.data();
    uint32_t A = LoadBig(p), B = LoadBig(p + 4), C = LoadBig(p + 8), D = LoadBig(p + 12), E = LoadBig(p + 16),
             F = LoadBig(p + 20), G = LoadBig(p + 24), H = LoadBig(p + 28);

    // Section 2.4: the masking and rotation constants of the 24 forward octave steps.
    uint32_t cm = 0x5A827999;
    const uint32_t mm = 0x6ED9EBA1;
    int cr = 19;
    const int mr = 17;
    uint32_t tm[24][8];
    int tr[24][8];
    for (size_t i = 0; i < 24; ++i)
        for (size_t j = 0; j < 8; ++j) {
            tm[i][j] = cm;
            cm += mm;
            tr[i][j] = cr;
            cr = (cr + mr) % 32;
        }

    for (size_t i = 0; i < 12; ++i) {
        for (size_t step = 2 * i; step < 2 * i + 2; ++step) { // W(2i), W(2i+1)
            const uint32_t* m = tm[step];
            const int* r = tr[step];
            G ^= F1(H, m[0], r[0]);
            F ^= F2(G, m[1], r[1]);
            E ^= F3(F, m[2], r[2]);
            D ^= F1(E, m[3], r[3]);
            C ^= F2(D, m[4], r[4]);
            B ^= F3(C, m[5], r[5]);
            A ^= F1(B, m[6], r[6]);
            H ^= F2(A, m[7], r[7]);
        }
        schedule.rotation[i] = {uint8_t(A & 31), uint8_t(C & 31), uint8_t(E & 31), uint8_t(G & 31)};
        schedule.masking[i] = {H, F, D, B};
    }
    return true;
}

void Cast256EncryptBlock(const TCast256Schedule& schedule, const uint8_t* in, uint8_t* out)
{
    TLaneBlocks<1> block{{LoadBig(in)}, {LoadBig(in + 4)}, {LoadBig(in + 8)}, {LoadBig(in + 12)}};
    block.Encipher(schedule);
    StoreBig(block.a[0], out);
    StoreBig(block.b[0], out + 4);
    StoreBig(block.c[0], out + 8);
    StoreBig(block.d[0], out + 12);
    SecureWipeObject(block);
}

void Cast256Cfb8DecryptTexts(const TCast256Schedule& schedule, const std::array<uint8_t, 16>& initialRegister,
                             std::span<const TCfb8Text> texts, TCfb8Part part)
{
    // Under one key and initial register, a byte's keystream depends only on the 16 cipher bytes
    // before it, so equal plain prefixes are equal cipher prefixes and back. Sorted by their
    // cipher bytes, the texts share the most with their neighbours: each one deciphers only what
    // follows the prefix it shares with the text before it, and takes that prefix's plain bytes
    // from that text afterwards. Terms that begin alike (a letter group) share about a quarter of
    // their bytes.
    std::vector<TCfb8Text> sorted;
    sorted.reserve(texts.size());
    for (const TCfb8Text& text : texts)
        if (text.data != nullptr && text.length > 0)
            sorted.push_back(text);
    std::sort(sorted.begin(), sorted.end(), CipherBytesBefore);
    std::vector<size_t> shared(sorted.size(), 0);
    std::vector<TTextTail> tails;
    tails.reserve(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0)
            shared[i] = CommonPrefix(sorted[i - 1], sorted[i]);
        if (shared[i] < sorted[i].length)
            tails.push_back({sorted[i].data, shared[i], sorted[i].length});
    }

    if (part == TCfb8Part::EvenBytes)
        DecryptTails<true>(schedule, initialRegister, tails);
    else
        DecryptTails<false>(schedule, initialRegister, tails);
    WipeCalleesStack();

    // In sorted order, the text before is done by the time a text takes its prefix (with even
    // bytes only, its odd bytes are the same cipher bytes as this text's).
    for (size_t i = 1; i < sorted.size(); ++i)
        std::copy_n(sorted[i - 1].data, shared[i], sorted[i].data);
}

} // namespace Termario
