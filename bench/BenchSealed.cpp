// The sealed texts and the search module without a window: one opening through our chain and
// through bare Crypto++ calls (the floor), every text of the built-in store, and the matching
// rules over the whole dictionary.
#include "BenchSupport.h"
#include "Matching.h"
#include "SealedText.h"

#include <benchmark/benchmark.h>
#include <cryptopp/base64.h>
#include <cryptopp/cast.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>

#include <array>
#include <vector>

namespace Termario::Bench {

namespace {

// Terms of the two lengths measured: a common one and a long one.
const QString& TermOfLength(int length)
{
    static const QString term14 = QStringLiteral("abonnement (m)");
    static const QString term44 = QStringLiteral("certificat d'immatriculation du véhicule (m)");
    return length == 14 ? term14 : term44;
}

const QString& SealedTermOfLength(int length)
{
    static const QString sealed14 = SealText(TermOfLength(14), ProductKey().passphrase);
    static const QString sealed44 = SealText(TermOfLength(44), ProductKey().passphrase);
    return length == 14 ? sealed14 : sealed44;
}

// The same opening with nothing of ours: SHA-1 of the UTF-16LE passphrase, CAST-256 keyed with
// it, the register from sixteen enciphered zero bytes, CFB with one byte of feedback, base64.
QString OpenBare(const QString& stored, const QString& passphrase)
{
    using namespace CryptoPP;
    const QByteArray ascii = stored.toLatin1();
    Base64Decoder decoder;
    decoder.Put(reinterpret_cast<const byte*>(ascii.constData()), static_cast<size_t>(ascii.size()));
    decoder.MessageEnd();
    SecByteBlock bytes(static_cast<size_t>(decoder.MaxRetrievable()));
    decoder.Get(bytes, bytes.size());

    byte key[SHA1::DIGESTSIZE];
    SHA1().CalculateDigest(key, reinterpret_cast<const byte*>(passphrase.utf16()),
                           static_cast<size_t>(passphrase.size()) * 2);
    CAST256::Encryption cast(key, sizeof key);
    std::array<byte, 16> iv{};
    cast.ProcessBlock(iv.data());
    CFB_Mode_ExternalCipher::Decryption cfb(cast, iv.data(), 1);
    cfb.ProcessData(bytes, bytes, bytes.size());
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()),
                              static_cast<qsizetype>(bytes.size() / 2));
}

void DecryptThis(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    const QString& sealed = SealedTermOfLength(length);
    const TKey& key = ProductKey();
    if (OpenStoredText(sealed, key.prefix, key.part) != TermOfLength(length))
        state.SkipWithError("the sealed term does not open to itself");
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenStoredText(sealed, key.prefix, key.part));
}
BENCHMARK(DecryptThis)->Arg(14)->Arg(44);

void BareCryptoChain(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    const QString& sealed = SealedTermOfLength(length);
    const QString& passphrase = ProductKey().passphrase;
    if (OpenBare(sealed, passphrase) != TermOfLength(length))
        state.SkipWithError("the bare chain does not open the sealed term");
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenBare(sealed, passphrase));
}
BENCHMARK(BareCryptoChain)->Arg(14)->Arg(44);

void OpenAllStoredTexts(benchmark::State& state)
{
    const TDictionaryStore& store = BuiltInStore();
    const TKey& key = ProductKey();
    qsizetype units = 0;
    for (auto _ : state) {
        units = 0;
        for (const auto* side : {&store.arrEntriesA, &store.arrEntriesB})
            for (const TDictionaryEntry& entry : *side)
                units += OpenStoredText(entry.SealedTerm(), key.prefix, key.part).size();
        benchmark::DoNotOptimize(units);
    }
    state.counters["texts"] = static_cast<double>(store.arrEntriesA.size() + store.arrEntriesB.size());
    state.counters["units"] = static_cast<double>(units);
}
BENCHMARK(OpenAllStoredTexts)->Unit(benchmark::kMillisecond);

// The floors the window is measured against: every text a full search opens (each pair's two
// terms, side A as primary) and every text of side B's "c" group with its partners, opened one
// after another by the bare chain, key schedule and register per text. Each floor's opening is a
// function of its own, as RelistLetterGroup (BenchWindow.cpp), for callgrind's --dump-before and
// --dump-after.

// Returns the UTF-16 units opened.
[[gnu::noinline]] qsizetype OpenAllPairsBare(const TDictionaryStore& store, const QString& passphrase)
{
    qsizetype units = 0;
    for (int slot = 0; slot < store.iNumbOfEntries; ++slot) {
        const TDictionaryEntry& entry = store.arrEntriesA[static_cast<size_t>(slot)];
        units += OpenBare(entry.SealedTerm(), passphrase).size();
        units += OpenBare(store.arrEntriesB[static_cast<size_t>(entry.PartnerSlot())].SealedTerm(), passphrase).size();
    }
    return units;
}

void BareFloorFullSearch(benchmark::State& state)
{
    const TDictionaryStore& store = BuiltInStore();
    const QString& passphrase = ProductKey().passphrase;
    qsizetype units = 0;
    for (auto _ : state) {
        units = OpenAllPairsBare(store, passphrase);
        benchmark::DoNotOptimize(units);
    }
    state.counters["units"] = static_cast<double>(units);
}
BENCHMARK(BareFloorFullSearch)->Unit(benchmark::kMillisecond);

// Returns the rows opened.
[[gnu::noinline]] int OpenLetterGroupBare(const TDictionaryStore& store, const QString& passphrase)
{
    int rows = 0;
    for (const TDictionaryEntry& entry : store.arrEntriesB) {
        if (entry.SortIndex() != u"c")
            continue;
        benchmark::DoNotOptimize(OpenBare(entry.SealedTerm(), passphrase));
        benchmark::DoNotOptimize(
            OpenBare(store.arrEntriesA[static_cast<size_t>(entry.PartnerSlot())].SealedTerm(), passphrase));
        ++rows;
    }
    return rows;
}

void BareFloorLetterGroupBc(benchmark::State& state)
{
    const TDictionaryStore& store = BuiltInStore();
    const QString& passphrase = ProductKey().passphrase;
    int rows = 0;
    for (auto _ : state)
        rows = OpenLetterGroupBare(store, passphrase);
    state.counters["rows"] = rows;
    if (rows != 208)
        state.SkipWithError("side B's \"c\" group should hold 208 entries");
}
BENCHMARK(BareFloorLetterGroupBc)->Unit(benchmark::kMicrosecond);

// The full search's work without the window: normalise the search text, open both terms of
// every pair (side A as primary), test the pair.
void SearchModule(benchmark::State& state)
{
    const TDictionaryStore& store = BuiltInStore();
    const TKey& key = ProductKey();
    TSearchOptions options;
    options.wholeWordsOnly = state.range(0) != 0;
    options.caseSensitive = state.range(0) != 0;
    const QString typed = QStringLiteral("gare");
    int matches = 0;
    for (auto _ : state) {
        const QString find = NormaliseSearchText(typed, options);
        matches = 0;
        for (int slot = 0; slot < store.iNumbOfEntries; ++slot) {
            const TDictionaryEntry& entry = store.arrEntriesA[static_cast<size_t>(slot)];
            const QString termA = OpenStoredText(entry.SealedTerm(), key.prefix, key.part);
            const QString termB
                = OpenStoredText(store.arrEntriesB[static_cast<size_t>(entry.PartnerSlot())].SealedTerm(), key.prefix,
                                 key.part);
            if (EntryMatches(termA, termB, nullptr, find, options))
                ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["pairs"] = store.iNumbOfEntries;
    state.counters["matches"] = matches;
}
BENCHMARK(SearchModule)->ArgName("whole_case")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The search box's text as every search reads it, once per keystroke and per search: plain
// text (the usual case), accented text, and text pasted from documents (typographic apostrophe
// and no-break space; soft hyphen, zero-width space and decomposed accents).
void FoldSearchBox(benchmark::State& state)
{
    static const QString samples[] = {
        QStringLiteral("chef de gare"),
        QStringLiteral("\u00E9cluse \u00E0 sas"),
        QStringLiteral("aide d\u2019\u00C9tat\u00A0"),
        QStringLiteral("e\u0301cluse \u00E0 sas\u00ADremor\u00ADque\u200B"),
    };
    const QString& text = samples[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(TrimmedSearchText(text));
}
BENCHMARK(FoldSearchBox)->ArgName("plain_accented_typographic_pasted")->DenseRange(0, 3);

} // namespace

} // namespace Termario::Bench
