// Building the store from a content, and the invariant check that guards it.
#include "DictionaryStore.h"
#include "SealedText.h"
#include "TestContent.h"

#include <QTest>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

// A French term with two translations (arrêt), a run of three (voie), an Italian term shared by
// two pairs (banchina), and "âme", whose pair number 1 is not its slot (3, in the "â" group).
const TTestContent::TPairs kPairs = {
    {u"abri"_s, u"riparo"_s},          {u"\u00E2me"_s, u"anima"_s},
    {u"arr\u00EAt"_s, u"fermata"_s},   {u"arr\u00EAt"_s, u"sosta"_s},
    {u"bac"_s, u"traghetto"_s},        {u"voie"_s, u"binario"_s},
    {u"voie"_s, u"corsia"_s},          {u"voie"_s, u"via"_s},
    {u"quai"_s, u"banchina"_s},        {u"d\u00E9barcad\u00E8re"_s, u"banchina"_s},
    {u"wagon (m)"_s, u"vagone (m)"_s},
};
constexpr int kAme = 1;

// Content written out by hand, to break one invariant at a time.
struct TRawContent {
    QList<TContentEntry> a, b;
    QList<TContentLetter> lettersA, lettersB;
};

// Four pairs; side A holds "bac" twice in adjacent slots.
TRawContent IntactContent()
{
    return {
        {{u"abri", 2, u'a', 0}, {u"arc", 0, u'a', 1}, {u"bac", 1, u'b', 2}, {u"bac", 3, u'b', 3}},
        {{u"arco", 1, u'a', 1}, {u"chiatta", 2, u'c', 2}, {u"riparo", 0, u'r', 0}, {u"traghetto", 3, u't', 3}},
        {{u'a', 0}, {u'b', 2}},
        {{u'a', 0}, {u'c', 1}, {u'r', 2}, {u't', 3}},
    };
}

} // namespace

Q_DECLARE_METATYPE(TRawContent)

class TestStore : public QObject {
    Q_OBJECT

private slots:
    void builtFromPairs_data();
    void builtFromPairs();
    void notesByPairNumber();
    void brokenContent_data();
    void brokenContent();
};

void TestStore::builtFromPairs_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("keyPart");
    QTest::newRow("sealed") << u"Xq7Lm2Rv9K"_s << HexToStr(u"4A6B3F7E21C5E9A04142");
    QTest::newRow("plain form") << QString() << QString();
}

void TestStore::builtFromPairs()
{
    QFETCH(QString, prefix);
    QFETCH(QString, keyPart);
    const TTestContent data(kPairs, keyPart.isEmpty() ? QString() : prefix + keyPart);
    TDictionaryStore store;
    store.Build(data.Content());

    const auto failure = CheckStoreInvariants(store);
    QVERIFY2(!failure, failure ? qPrintable(failure->message) : "");

    const int n = int(kPairs.size());
    QCOMPARE(store.iNumbOfEntries, n);
    QCOMPARE(store.arrEntriesA.size(), size_t(n));
    QCOMPARE(store.arrEntriesB.size(), size_t(n));

    // Each pair is found through either side, and its partner leads back with the same number.
    std::vector<bool> idSeen(size_t(n), false);
    for (int pair = 0; pair < n; ++pair) {
        const int slotA = data.SlotAOf(pair);
        const int slotB = data.SlotBOf(pair);
        const TDictionaryEntry& a = store.arrEntriesA[size_t(slotA)];
        const TDictionaryEntry& b = store.arrEntriesB[size_t(slotB)];
        QCOMPARE(a.LanguageB(), slotB);
        QCOMPARE(b.LanguageB(), slotA);
        QCOMPARE(a.ID(), data.IdOf(pair));
        QCOMPARE(b.ID(), a.ID());
        QVERIFY(!idSeen[size_t(a.ID())]);
        idSeen[size_t(a.ID())] = true;
        QCOMPARE(OpenStoredText(a.LanguageA(), prefix, keyPart), kPairs[size_t(pair)].first);
        QCOMPARE(OpenStoredText(b.LanguageA(), prefix, keyPart), kPairs[size_t(pair)].second);
    }
    QCOMPARE(data.IdOf(kAme), 1);
    QCOMPARE(data.SlotAOf(kAme), 3);

    // A repeated term is stored identically in each slot of its run.
    QCOMPARE(store.arrEntriesA[1].LanguageA(), store.arrEntriesA[2].LanguageA());
    QCOMPARE(store.arrEntriesA[7].LanguageA(), store.arrEntriesA[9].LanguageA());
    QCOMPARE(store.arrEntriesB[1].LanguageA(), store.arrEntriesB[2].LanguageA());

    // Letter indexes: key and first slot of each group, every slot of a group under its key.
    const auto checkLetters
        = [](const std::vector<TFirstLetterPosition>& letters, const std::vector<TDictionaryEntry>& entries,
             const QString& keys, const QList<int>& firsts) {
              QCOMPARE(letters.size(), size_t(keys.size()));
              for (size_t g = 0; g < letters.size(); ++g) {
                  QCOMPARE(letters[g].Letter(), QString(keys[qsizetype(g)]));
                  QCOMPARE(letters[g].IndexPosition(), firsts[qsizetype(g)]);
                  const int end = g + 1 < letters.size() ? letters[g + 1].IndexPosition() : int(entries.size());
                  for (int slot = letters[g].IndexPosition(); slot < end; ++slot)
                      QCOMPARE(entries[size_t(slot)].SortIndex(), letters[g].Letter());
              }
          };
    QCOMPARE(store.iNumbOfFLA, 7);
    checkLetters(store.arrLettersA, store.arrEntriesA, u"a\u00E2bdqvw"_s, {0, 3, 4, 5, 6, 7, 10});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(store.iNumbOfFLB, 8);
    checkLetters(store.arrLettersB, store.arrEntriesB, u"abcfrstv"_s, {0, 1, 4, 5, 6, 7, 8, 9});
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(store.arrNotes.size(), size_t(n));
    for (const QString& note : store.arrNotes)
        QVERIFY(note.isEmpty());
}

void TestStore::notesByPairNumber()
{
    const QString prefix = u"Xq7Lm2Rv9K"_s;
    const QString keyPart = u"part"_s;
    // By pair number: 0 abri, 1 âme, 2 arrêt (fermata); the later pairs have none.
    const std::vector<QString> notes = {u"abri: riparo"_s, QString(), u"arr\u00EAt\r\nfermata"_s};
    const TTestContent data(kPairs, prefix + keyPart, notes);
    TDictionaryStore store;
    store.Build(data.Content());
    QVERIFY(!CheckStoreInvariants(store));
    QCOMPARE(store.arrNotes.size(), kPairs.size());
    for (size_t id = 0; id < store.arrNotes.size(); ++id)
        QCOMPARE(OpenStoredText(store.arrNotes[id], prefix, keyPart), id < notes.size() ? notes[id] : QString());
}

void TestStore::brokenContent_data()
{
    QTest::addColumn<TRawContent>("content");
    QTest::addColumn<int>("invariant"); // 0: none fails
    QTest::addColumn<char>("side");
    QTest::addColumn<int>("position");

    QTest::newRow("intact") << IntactContent() << 0 << ' ' << 0;

    TRawContent c = IntactContent();
    c.b.removeLast();
    QTest::newRow("side B shorter") << c << 1 << 'B' << 3;

    c = IntactContent();
    c.a[1].partnerSlot = 2;
    QTest::newRow("partner does not point back") << c << 2 << 'A' << 1;
    c = IntactContent();
    c.a[3].partnerSlot = 4;
    QTest::newRow("partner past the end") << c << 2 << 'A' << 3;
    c = IntactContent();
    c.a[0].partnerSlot = -1;
    QTest::newRow("negative partner") << c << 2 << 'A' << 0;

    c = IntactContent();
    c.a[2].id = 3;
    QTest::newRow("pair number differs from the partner's") << c << 3 << 'A' << 2;
    c = IntactContent();
    c.a[3].id = c.b[3].id = 2;
    QTest::newRow("pair number twice") << c << 4 << 'A' << 3;
    c = IntactContent();
    c.a[0].id = c.b[2].id = 4;
    QTest::newRow("pair number out of range") << c << 4 << 'A' << 0;

    c = IntactContent();
    c.lettersA[0].indexPosition = 1;
    QTest::newRow("first group not at slot 0") << c << 5 << 'A' << 0;
    c = IntactContent();
    c.lettersA.insert(1, {u'\u00E2', 2});
    QTest::newRow("empty group") << c << 5 << 'A' << 1;
    c = IntactContent();
    c.lettersB[3].indexPosition = 2;
    QTest::newRow("empty group, side B") << c << 5 << 'B' << 2;
    c = IntactContent();
    c.lettersA[1].indexPosition = 1;
    QTest::newRow("group begins a slot early") << c << 5 << 'A' << 1;
    c = IntactContent();
    c.lettersA[1].indexPosition = 3;
    QTest::newRow("group begins a slot late") << c << 5 << 'A' << 2;
    c = IntactContent();
    c.lettersB[3].indexPosition = 4;
    QTest::newRow("last group past the end") << c << 5 << 'B' << 3;
    c = IntactContent();
    c.b[1].sortIndex = u'r';
    QTest::newRow("entry under another group's key") << c << 5 << 'B' << 1;
    c = IntactContent();
    c.lettersB[3].letter = u'a';
    QTest::newRow("group key twice") << c << 5 << 'B' << 3;
    c = IntactContent();
    c.lettersB.clear();
    QTest::newRow("no letter group") << c << 5 << 'B' << -1;

    c = IntactContent();
    c.a[0].sealed = u"bac";
    QTest::newRow("repeated term not adjacent") << c << 6 << 'A' << 2;
    c = IntactContent();
    c.b[3].sealed = u"arco";
    QTest::newRow("repeated term not adjacent, side B") << c << 6 << 'B' << 3;
}

void TestStore::brokenContent()
{
    QFETCH(TRawContent, content);
    QFETCH(int, invariant);
    QFETCH(char, side);
    QFETCH(int, position);

    const TDictionaryContent dictionaryContent(std::span<const TContentEntry>(content.a.constData(),
                                                                              size_t(content.a.size())),
                                               std::span<const TContentEntry>(content.b.constData(),
                                                                              size_t(content.b.size())),
                                               std::span<const TContentLetter>(content.lettersA.constData(),
                                                                               size_t(content.lettersA.size())),
                                               std::span<const TContentLetter>(content.lettersB.constData(),
                                                                               size_t(content.lettersB.size())));
    TDictionaryStore store;
    store.Build(dictionaryContent);

    const auto failure = CheckStoreInvariants(store);
    if (invariant == 0) {
        QVERIFY2(!failure, failure ? qPrintable(failure->message) : "");
        return;
    }
    QVERIFY(failure);
    QCOMPARE(failure->invariant, invariant);
    QCOMPARE(failure->side, side);
    QCOMPARE(failure->position, position);
    QVERIFY(!failure->message.isEmpty());
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
