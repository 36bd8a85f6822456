// The bodies of the fuzz targets, shared by the libFuzzer programs and by the test that replays
// the kept corpus under the normal build. Each entry takes one input, runs it through the
// routines it covers and checks what must hold for any input; it returns an empty string when
// everything held, else a description of the first broken property.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Termario::Fuzz {

using TEntry = QString (*)(const uint8_t* data, size_t size);

struct TNamedEntry {
    const char* name; // also the corpus folder's name
    TEntry run;
};

// OpenStoredText (sealed and plain form, product key or a key from the input), SealText back.
QString SealedText(const uint8_t* data, size_t size);
QString HexToStr(const uint8_t* data, size_t size);
// Many sealed texts of different lengths (well formed, or cut short of a whole base64 group)
// opened in one run under the product's key, whole and split: each as the cipher library opens it
// alone. The input: texts, each a length byte and that many cipher bytes.
QString OpeningRun(const uint8_t* data, size_t size);
// Our CAST-256 core against the library's: first byte the key length (16, 20, 24, 28 or 32 bytes,
// the lengths the library takes), then the key, then texts, each a length byte and that many bytes (cut at the input's end). Every text
// deciphered side by side in CFB-8 must equal the library's CFB-8 of it alone.
QString Cast256Lanes(const uint8_t* data, size_t size);
// LeftChars, TextContains, TextPos, RemoveAccents, RemoveBracketed, TrimControl, LowerAZ, LowerFull.
QString TextHelpers(const uint8_t* data, size_t size);
// The typographic folding, the matching rules, letter browsing and type-ahead, the notes marks.
// First byte: the search options; the rest: search text, side A term, side B term, note.
QString Matching(const uint8_t* data, size_t size);
// Lexicon::ParseLexicon, OrderLexicon, and the expected-shape rules.
QString Lexicon(const uint8_t* data, size_t size);

std::span<const TNamedEntry> Entries();
TEntry EntryNamed(const char* name);

} // namespace Termario::Fuzz
