// Replays every kept fuzz input (tests/fuzz-corpus/<entry>/) through the same entry the fuzzer
// runs, under the normal build: inputs that once broke something stay fixed, and the seeds keep
// the entries' own checks honest.
#include "FuzzEntries.h"
#include "modGlobal.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Termario;

class TstFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
    void everyEntryHasInputs();
    void noInputHoldsThePassphrase();
};

namespace {

QDir CorpusDir()
{
    return QDir(QStringLiteral(TERMARIO_FUZZ_CORPUS));
}

} // namespace

void TstFuzzCorpus::replay_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("path");
    for (const Fuzz::TNamedEntry& entry : Fuzz::Entries()) {
        const QDir dir(CorpusDir().filePath(QLatin1String(entry.name)));
        for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
            QTest::addRow("%s/%s", entry.name, qPrintable(file))
                << QString::fromLatin1(entry.name) << dir.filePath(file);
    }
}

void TstFuzzCorpus::replay()
{
    QFETCH(QString, entry);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray input = file.readAll();
    const Fuzz::TEntry run = Fuzz::EntryNamed(qPrintable(entry));
    QVERIFY(run);
    const QString broken = run(reinterpret_cast<const uint8_t*>(input.constData()), static_cast<size_t>(input.size()));
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

// A corpus folder that is missing or empty would make the replay pass without replaying.
void TstFuzzCorpus::everyEntryHasInputs()
{
    for (const Fuzz::TNamedEntry& entry : Fuzz::Entries()) {
        const QDir dir(CorpusDir().filePath(QLatin1String(entry.name)));
        QVERIFY2(!dir.entryList(QDir::Files).isEmpty(), entry.name);
    }
}

// The passphrase pieces are a build setting: a kept input must not carry a copy of them, in
// UTF-8 or UTF-16, in any letter case.
void TstFuzzCorpus::noInputHoldsThePassphrase()
{
    const TProductValues& product = ThisProduct();
    QList<QByteArray> pieces;
    for (const QString& piece : {product.strKeyPrefix, product.strKeyHex}) {
        if (piece.isEmpty())
            continue;
        const QString lower = piece.toLower();
        pieces << lower.toUtf8() << QByteArray(reinterpret_cast<const char*>(lower.utf16()), lower.size() * 2);
    }
    for (const Fuzz::TNamedEntry& entry : Fuzz::Entries()) {
        const QDir dir(CorpusDir().filePath(QLatin1String(entry.name)));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray input = file.readAll().toLower();
            for (const QByteArray& piece : std::as_const(pieces))
                QVERIFY2(!input.contains(piece),
                         qPrintable(QStringLiteral("%1/%2 holds a piece of the product's passphrase: use another key")
                                        .arg(QLatin1String(entry.name), name)));
        }
    }
}

QTEST_APPLESS_MAIN(TstFuzzCorpus)
#include "tst_fuzz_corpus.moc"
