// The sealed-text chain (passphrase, key, register, CAST-256 in CFB-8, base64, UTF-16LE) against
// known answers from tests/data/sealed-text.tsv, and its behaviour on plain-form and malformed
// stored texts.
#include "Cast256Cfb8.h"
#include "Cast256Lanes.h"
#include "LibraryOpening.h"
#include "SealedText.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <cryptopp/cast.h>
#include <cryptopp/modes.h>

using namespace Termario;
using namespace Termario::Testing;
using namespace Qt::StringLiterals;

namespace {

struct TKnownAnswers {
    QString prefix;
    QString keyHex;
    QByteArray key;
    QByteArray iv;
    QList<std::pair<QString, QString>> texts; // plain, sealed
    QList<QList<QByteArray>> blocks;          // key, plain, cipher
    QString error;
};

// Lines are TAB-separated; "#" starts a comment line. A plain text writes CR LF as "\r\n".
TKnownAnswers ReadKnownAnswers()
{
    TKnownAnswers answers;
    QFile file(QStringLiteral(TERMARIO_TEST_DATA "/sealed-text.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        answers.error = u"cannot read "_s + file.fileName();
        return answers;
    }
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 4 && fields[0] == u"cast256")
            answers.blocks.append({QByteArray::fromHex(fields[1].toLatin1()), QByteArray::fromHex(fields[2].toLatin1()),
                                   QByteArray::fromHex(fields[3].toLatin1())});
        else if (fields.size() != 2)
            answers.error = u"unexpected line: "_s + line;
        else if (fields[0] == u"prefix")
            answers.prefix = fields[1];
        else if (fields[0] == u"key_hex")
            answers.keyHex = fields[1];
        else if (fields[0] == u"key")
            answers.key = QByteArray::fromHex(fields[1].toLatin1());
        else if (fields[0] == u"iv")
            answers.iv = QByteArray::fromHex(fields[1].toLatin1());
        else
            answers.texts.append({QString(fields[0]).replace(u"\\r\\n"_s, u"\r\n"_s), fields[1]});
    }
    return answers;
}

const TKnownAnswers& KnownAnswers()
{
    static const TKnownAnswers answers = ReadKnownAnswers();
    return answers;
}

QString KeyPart()
{
    return HexToStr(KnownAnswers().keyHex);
}

QString Passphrase()
{
    return KnownAnswers().prefix + KeyPart();
}

QString Codes(const QString& text)
{
    QStringList codes;
    for (QChar c : text)
        codes << QString::number(c.unicode(), 16);
    return codes.join(u' ');
}

} // namespace

class TestSealedText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keyAndInitialRegister();
    void cast256Block_data();
    void cast256Block();
    void ownCoreBlock_data();
    void ownCoreBlock();
    void ownCoreAgainstLibrary_data();
    void ownCoreAgainstLibrary();
    void sharedBeginningsAsTheLibrary_data();
    void sharedBeginningsAsTheLibrary();
    void keyLengthAsTheLibrary_data();
    void keyLengthAsTheLibrary();
    void openEachAsTheLibraryOpensEach();
    void knownTexts_data();
    void knownTexts();
    void wrongPassphrase_data();
    void wrongPassphrase();
    void roundTrip_data();
    void roundTrip();
    void longPassphrase();
    void plainForm_data();
    void plainForm();
    void sealedFormKeepsMarker();
    void hexToStr_data();
    void hexToStr();
    void malformedSealed_data();
    void malformedSealed();
};

void TestSealedText::initTestCase()
{
    const TKnownAnswers& answers = KnownAnswers();
    QVERIFY2(answers.error.isEmpty(), qPrintable(answers.error));
    QCOMPARE(answers.prefix.size(), 10);
    QCOMPARE(answers.keyHex.size(), 20);
    QCOMPARE(answers.key.size(), qsizetype(TCast256Cfb8::KeyLength));
    QCOMPARE(answers.iv.size(), 16);
    QVERIFY(!answers.texts.isEmpty());
    QCOMPARE(answers.blocks.size(), 3);
}

void TestSealedText::keyAndInitialRegister()
{
    const QString passphrase = Passphrase();
    QCOMPARE(passphrase.size(), 20);

    uint8_t key[TCast256Cfb8::KeyLength];
    TCast256Cfb8::DeriveKey(passphrase, key);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex(), KnownAnswers().key.toHex());

    const TCast256Cfb8 cipher(passphrase);
    const auto& reg = cipher.InitialRegister();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(reg.data()), qsizetype(reg.size())).toHex(),
             KnownAnswers().iv.toHex());
}

// The cipher library's CAST-256 itself, on the published block vectors (128-, 192-, 256-bit keys).
void TestSealedText::cast256Block_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    for (const QList<QByteArray>& block : KnownAnswers().blocks)
        QTest::addRow("%d-bit key", int(block[0].size() * 8)) << block[0] << block[1] << block[2];
}

void TestSealedText::cast256Block()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    QCOMPARE(plain.size(), 16);

    const auto* keyBytes = reinterpret_cast<const CryptoPP::byte*>(key.constData());
    CryptoPP::CAST256::Encryption encryption(keyBytes, size_t(key.size()));
    QByteArray out(16, '\0');
    encryption.ProcessBlock(reinterpret_cast<const CryptoPP::byte*>(plain.constData()),
                            reinterpret_cast<CryptoPP::byte*>(out.data()));
    QCOMPARE(out.toHex(), cipher.toHex());

    CryptoPP::CAST256::Decryption decryption(keyBytes, size_t(key.size()));
    QByteArray back(16, '\0');
    decryption.ProcessBlock(reinterpret_cast<const CryptoPP::byte*>(out.constData()),
                            reinterpret_cast<CryptoPP::byte*>(back.data()));
    QCOMPARE(back.toHex(), plain.toHex());
}

// Our own core on the same vectors.
void TestSealedText::ownCoreBlock_data()
{
    cast256Block_data();
}

void TestSealedText::ownCoreBlock()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    TCast256Schedule schedule;
    QVERIFY(Cast256KeySchedule(reinterpret_cast<const uint8_t*>(key.constData()), size_t(key.size()), schedule));
    QByteArray out(16, '\0');
    Cast256EncryptBlock(schedule, reinterpret_cast<const uint8_t*>(plain.constData()),
                        reinterpret_cast<uint8_t*>(out.data()));
    QCOMPARE(out.toHex(), cipher.toHex());
}

// Random keys of every length the library takes and sets of random texts, as many as fill no lane up to many
// rounds of all of them: every text deciphered side by side equals the library's CFB-8 of it
// alone, from the register the library enciphers under the same key.
void TestSealedText::ownCoreAgainstLibrary_data()
{
    QTest::addColumn<int>("texts");
    for (int texts : {1, 2, 3, 5, 8, 9, 17, 100})
        QTest::addRow("%d texts", texts) << texts;
}

void TestSealedText::ownCoreAgainstLibrary()
{
    QFETCH(int, texts);
    QRandomGenerator random(static_cast<quint32>(texts));
    for (int keyLength = 16; keyLength <= 32; keyLength += 4) {
        QByteArray key(keyLength, '\0');
        for (char& b : key)
            b = char(random.bounded(256));
        const auto* keyBytes = reinterpret_cast<const CryptoPP::byte*>(key.constData());
        CryptoPP::CAST256::Encryption library(keyBytes, size_t(keyLength));
        std::array<uint8_t, 16> initialRegister{};
        library.ProcessBlock(initialRegister.data());

        std::vector<QByteArray> sealed(static_cast<size_t>(texts));
        std::vector<QByteArray> expected(static_cast<size_t>(texts));
        std::vector<TCfb8Text> lanes;
        for (int t = 0; t < texts; ++t) {
            QByteArray& bytes = sealed[size_t(t)];
            bytes.resize(random.bounded(t % 7 == 3 ? 1 : 90));
            for (char& b : bytes)
                b = char(random.bounded(256));
            expected[size_t(t)]
                = DecipherThroughLibrary(bytes, reinterpret_cast<const uint8_t*>(key.constData()), size_t(keyLength));
            lanes.push_back({reinterpret_cast<uint8_t*>(bytes.data()), size_t(bytes.size())});
        }
        TCast256Schedule schedule;
        QVERIFY(Cast256KeySchedule(reinterpret_cast<const uint8_t*>(key.constData()), size_t(keyLength), schedule));
        Cast256Cfb8DecryptTexts(schedule, initialRegister, lanes);
        for (int t = 0; t < texts; ++t)
            QVERIFY2(sealed[size_t(t)] == expected[size_t(t)],
                     qPrintable(u"key of %1 bytes, text %2"_s.arg(keyLength).arg(t)));
    }
}

// Texts that begin alike, sealed by the library under one key and deciphered together by our
// core: each is its own plain text again, whatever it shares with the others (all of it, a part
// shorter or longer than the cipher's 16-byte register, nothing) and in whatever order they come.
void TestSealedText::sharedBeginningsAsTheLibrary_data()
{
    QTest::addColumn<QList<QByteArray>>("plains");
    const QByteArray register16 = "0123456789abcdef";
    QTest::newRow("the same text twice") << QList<QByteArray>{"chemin de fer", "chemin de fer"};
    QTest::newRow("one the beginning of another") << QList<QByteArray>{"quai de chargement", "quai",
                                                                       "quai de chargement et de d\xc3\xa9"
                                                                       "chargement",
                                                                       "q"};
    QTest::newRow("sharing less than a register") << QList<QByteArray>{"voie 1", "voie 2", "voie", "vo"};
    QTest::newRow("sharing a register exactly")
        << QList<QByteArray>{register16 + "x", register16 + "y", register16, register16 + "xy"};
    QTest::newRow("sharing more than a register")
        << QList<QByteArray>{register16 + register16 + "tail one", register16 + register16 + "tail two",
                             register16 + register16 + "t", register16 + "other"};
    QTest::newRow("sharing nothing") << QList<QByteArray>{"abc", "bcd", "cde"};
    QTest::newRow("empty texts among them") << QList<QByteArray>{"", "ab", "", "abc", "a", ""};

    // A letter group's worth: many texts built from a few words, so that they share beginnings of
    // every length, some are the same, and there are more of them than lanes.
    const QList<QByteArray> words{"wagon", "wagon-citerne", " de ", "voie", "ferr\xc3\xa9", "e", " ", "chargement"};
    QRandomGenerator random(2612);
    QList<QByteArray> group;
    for (int t = 0; t < 120; ++t) {
        QByteArray text;
        for (int w = random.bounded(6); w > 0; --w)
            text += words[random.bounded(int(words.size()))];
        group << text;
    }
    QTest::newRow("a letter group") << group;
}

void TestSealedText::sharedBeginningsAsTheLibrary()
{
    QFETCH(QList<QByteArray>, plains);
    QByteArray key(32, '\0');
    QRandomGenerator random(128);
    for (char& b : key)
        b = char(random.bounded(256));
    const auto* keyBytes = reinterpret_cast<const CryptoPP::byte*>(key.constData());
    CryptoPP::CAST256::Encryption library(keyBytes, size_t(key.size()));
    std::array<uint8_t, 16> initialRegister{};
    library.ProcessBlock(initialRegister.data());

    QList<QByteArray> sealed;
    for (const QByteArray& plain : plains) {
        CryptoPP::CFB_Mode_ExternalCipher::Encryption cfb(library, initialRegister.data(), 1);
        QByteArray bytes = plain;
        auto* data = reinterpret_cast<CryptoPP::byte*>(bytes.data());
        cfb.ProcessData(data, data, size_t(bytes.size()));
        sealed << bytes;
    }
    TCast256Schedule schedule;
    QVERIFY(Cast256KeySchedule(keyBytes, size_t(key.size()), schedule));
    // Every byte, or those at even offsets alone: then the odd ones are still the cipher bytes.
    for (const TCfb8Part part : {TCfb8Part::All, TCfb8Part::EvenBytes}) {
        QList<QByteArray> opened = sealed;
        std::vector<TCfb8Text> texts;
        for (QByteArray& bytes : opened)
            texts.push_back({reinterpret_cast<uint8_t*>(bytes.data()), size_t(bytes.size())});
        Cast256Cfb8DecryptTexts(schedule, initialRegister, texts, part);
        for (qsizetype t = 0; t < plains.size(); ++t) {
            QByteArray expected = plains[t];
            if (part == TCfb8Part::EvenBytes)
                for (qsizetype i = 1; i < expected.size(); i += 2)
                    expected[i] = sealed[t][i];
            QVERIFY2(opened[t] == expected,
                     qPrintable(u"text %1 (%2): "_s.arg(t).arg(int(part)) + QString::fromUtf8(plains[t])));
        }
    }
}

// A key longer than 256 bits is refused, as the library refuses it, and leaves no schedule
// behind; the longest key the library takes is taken.
void TestSealedText::keyLengthAsTheLibrary_data()
{
    QTest::addColumn<int>("length");
    for (int length : {16, 20, 32, 33, 36, 64})
        QTest::addRow("%d bytes", length) << length;
}

void TestSealedText::keyLengthAsTheLibrary()
{
    QFETCH(int, length);
    const QByteArray key(length, '\x5A');
    bool libraryTakes = true;
    try {
        CryptoPP::CAST256::Encryption library(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(length));
    } catch (const CryptoPP::InvalidKeyLength&) {
        libraryTakes = false;
    }
    TCast256Schedule schedule;
    QVERIFY(Cast256KeySchedule(reinterpret_cast<const uint8_t*>("0123456789abcdef"), 16, schedule));
    const bool taken = Cast256KeySchedule(reinterpret_cast<const uint8_t*>(key.constData()), size_t(length), schedule);
    QCOMPARE(taken, libraryTakes);
    if (!taken)
        QVERIFY(schedule.masking == TCast256Schedule().masking && schedule.rotation == TCast256Schedule().rotation);
}

// Many texts opened in one run (packed into one buffer, several at a time in our core), of every
// kind the tests know, are what the library opens from each alone; in plain form, the markers
// become line breaks.
void TestSealedText::openEachAsTheLibraryOpensEach()
{
    QStringList stored;
    for (const auto& [plain, sealed] : KnownAnswers().texts)
        stored << sealed;
    stored << u"AbCdEfGh"_s << u"AbCdEf=="_s << u"!@\u00E9\u20AC-_.~"_s << u"AbC"_s << u"Ab=="_s << QString()
           << u"AbCdEfGhIj=="_s << SealText(QString(300, u'x'), Passphrase()) << u"AbCdEfGhIjK"_s;
    for (const QString& part : {KeyPart(), QString()}) {
        std::vector<const QString*> texts;
        for (const QString& text : stored)
            texts.push_back(&text);
        std::vector<QString> opened(texts.size());
        const TOpeningRun run(KnownAnswers().prefix, part);
        run.OpenEach(texts, opened);
        QStringList expected;
        for (size_t i = 0; i < texts.size(); ++i) {
            expected << (part.isEmpty() ? QString(*texts[i]).replace(u"#13#10"_s, u"\r\n"_s, Qt::CaseInsensitive)
                                        : OpenThroughLibrary(*texts[i], Passphrase()));
            QVERIFY2(opened[i] == expected.back(), qPrintable(u"text %1: "_s.arg(i) + *texts[i]));
        }
        // The low bytes alone: as many units, each the low byte of the opened unit.
        QStringList lows;
        run.OpenLowBytesEach(texts, [&](std::span<const TOpeningRun::TLowBytes> views) {
            for (const TOpeningRun::TLowBytes& view : views) {
                QString low;
                for (qsizetype k = 0; k < view.units; ++k)
                    low += QChar(view.Low(k));
                lows << low;
            }
        });
        QCOMPARE(lows.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QString low = expected[i];
            for (QChar& c : low)
                c = QChar(c.unicode() & 0xFF);
            QVERIFY2(lows[i] == low, qPrintable(u"low bytes of text %1: "_s.arg(i) + *texts[i]));
        }
    }
}

void TestSealedText::knownTexts_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("sealed");
    for (const auto& [plain, sealed] : KnownAnswers().texts) {
        const QString tag = plain.isEmpty() ? u"(empty)"_s : QString(plain).replace(u"\r\n"_s, u"\\r\\n"_s);
        QTest::newRow(qPrintable(tag)) << plain << sealed;
    }
}

void TestSealedText::knownTexts()
{
    QFETCH(QString, plain);
    QFETCH(QString, sealed);
    const QString opened = OpenStoredText(sealed, KnownAnswers().prefix, KeyPart());
    QVERIFY2(opened == plain, qPrintable(Codes(opened)));
    QCOMPARE(SealText(plain, Passphrase()), sealed);
}

// An empty text opens to itself under any passphrase: only the others are listed.
void TestSealedText::wrongPassphrase_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("sealed");
    for (const auto& [plain, sealed] : KnownAnswers().texts)
        if (!plain.isEmpty())
            QTest::newRow(qPrintable(sealed)) << plain << sealed;
}

void TestSealedText::wrongPassphrase()
{
    QFETCH(QString, plain);
    QFETCH(QString, sealed);
    QString keyPart = KeyPart();
    keyPart[0] = QChar(keyPart[0].unicode() ^ 1);
    const QString opened = OpenStoredText(sealed, KnownAnswers().prefix, keyPart);
    QCOMPARE(opened.size(), plain.size());
    QVERIFY(opened != plain);
}

void TestSealedText::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("one character") << u"x"_s;
    QTest::newRow("line break") << u"ligne 1\r\nligne 2\r\n"_s;
    QTest::newRow("literal marker") << u"#13#10"_s;
    QTest::newRow("outside the BMP") << u"quai \U0001F686"_s;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    QTest::newRow("nul and U+FFFF") << (QString(QChar(0)) + QChar(0xFFFF));
    QTest::newRow("long") << QString(500, QChar(0x00E9));
}

void TestSealedText::roundTrip()
{
    QFETCH(QString, plain);
    const QString sealed = SealText(plain, Passphrase());
    QCOMPARE(sealed.size(), (plain.size() * 2 + 2) / 3 * 4);
    QCOMPARE(OpenStoredText(sealed, KnownAnswers().prefix, KeyPart()), plain);
}

// Passphrases of any length, short and long, open what they sealed.
void TestSealedText::longPassphrase()
{
    const QString plain = u"aiguillage"_s;
    for (int length : {63, 64, 65, 200}) {
        const QString prefix = KnownAnswers().prefix;
        const QString keyPart(length - prefix.size(), QChar(u'k'));
        const QString sealed = SealText(plain, prefix + keyPart);
        QVERIFY2(OpenStoredText(sealed, prefix, keyPart) == plain, qPrintable(QString::number(length)));
    }
}

// An empty key part means the stored text is the plain form: "#13#10" markers become CR LF.
void TestSealedText::plainForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no marker") << u"wagon (m)"_s << u"wagon (m)"_s;
    QTest::newRow("no marker, sealed look") << u"EmX2c7EXB7mD43/sqfwjcwHK"_s << u"EmX2c7EXB7mD43/sqfwjcwHK"_s;
    QTest::newRow("one marker") << u"ligne 1#13#10ligne 2"_s << u"ligne 1\r\nligne 2"_s;
    QTest::newRow("several markers") << u"#13#10a#13#10#13#10b#13#10"_s << u"\r\na\r\n\r\nb\r\n"_s;
    QTest::newRow("incomplete marker") << u"a#13#1b#13"_s << u"a#13#1b#13"_s;
    QTest::newRow("short text") << u"ab"_s << u"ab"_s;
    QTest::newRow("plain form of a line break") << PlainFormOf(u"x\r\ny") << u"x\r\ny"_s;
}

void TestSealedText::plainForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, opened);
    QCOMPARE(OpenStoredText(stored, KnownAnswers().prefix, QString()), opened);
    QCOMPARE(OpenStoredText(stored, QString(), QString()), opened);
}

void TestSealedText::sealedFormKeepsMarker()
{
    const QString plain = u"a#13#10b"_s;
    QCOMPARE(OpenStoredText(SealText(plain, Passphrase()), KnownAnswers().prefix, KeyPart()), plain);
    QCOMPARE(PlainFormOf(u"a\r\nb\nc"), u"a#13#10b\nc"_s);
}

void TestSealedText::hexToStr_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("twenty digits") << u"4A6B3F7E21C5E9A04142"_s << u"Jk?~!\u00C5\u00E9\u00A0AB"_s;
    QTest::newRow("lower case") << u"4a6b3f7e21c5e9a04142"_s << u"Jk?~!\u00C5\u00E9\u00A0AB"_s;
    QTest::newRow("extremes") << u"00FFff"_s << (QString(QChar(0)) + QChar(0xFF) + QChar(0xFF));
    QTest::newRow("lone last digit") << u"414"_s << (u"A"_s + QChar(4));
    QTest::newRow("non-hex digits count as zero") << u"G1zZ4g"_s << (QString(QChar(1)) + QChar(0) + QChar(0x40));
    QTest::newRow("non-ASCII input") << u"\u00E9\u00E9\U0001F600"_s << (QString(QChar(0)) + QChar(0));
}

void TestSealedText::hexToStr()
{
    QFETCH(QString, hex);
    QFETCH(QString, text);
    const QString result = HexToStr(hex);
    QVERIFY2(result == text, qPrintable(Codes(result)));
}

// Whatever is stored, opening gives one character per two decoded bytes and never fails.
void TestSealedText::malformedSealed_data()
{
    QTest::addColumn<QString>("sealed");
    QTest::addColumn<int>("bytes");
    QTest::newRow("8 chars, no padding") << u"AbCdEfGh"_s << 6;
    QTest::newRow("8 chars ending in ==") << u"AbCdEf=="_s << 4;
    QTest::newRow("8 chars ending in =") << u"AbCdEfG="_s << 5;
    QTest::newRow("outside the alphabet") << u"!@\u00E9\u20AC-_.~"_s << 6;
    QTest::newRow("surrogates") << u"\U0001F600\U0001F600"_s << 3;
    QTest::newRow("= in the middle") << u"Ab=dEfGh"_s << 4;
    QTest::newRow("= in the fourth place of the first group") << u"AbC=EfGh"_s << 5;
    QTest::newRow("only =") << u"========"_s << 2;
    QTest::newRow("length 3") << u"AbC"_s << 0;
    QTest::newRow("length 6") << u"AbCdEf"_s << 3;
    QTest::newRow("length 11") << u"AbCdEfGhIjK"_s << 6;
    QTest::newRow("odd byte count") << u"AbCdEfGhIj=="_s << 7;
    QTest::newRow("one byte") << u"Ab=="_s << 1;
    QTest::newRow("1 MB") << QString(1 << 20, QChar(u'Q')) << (1 << 20) / 4 * 3;
}

void TestSealedText::malformedSealed()
{
    QFETCH(QString, sealed);
    QFETCH(int, bytes);
    QCOMPARE(OpenStoredText(sealed, KnownAnswers().prefix, KeyPart()).size(), bytes / 2);
}

QTEST_GUILESS_MAIN(TestSealedText)
#include "tst_sealedtext.moc"
