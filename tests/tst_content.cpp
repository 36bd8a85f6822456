// The product's built-in content: the store it builds, its letter indexes, that every sealed
// term opens to its line of the lexicon, that the executable holds no plain term, that no term
// holds a typographic character the search folds, that every word of the lexicon is spelled
// as the dictionaries (or the reviewed exceptions) say, that every exception is still needed,
// and that our own cipher core opens every text as Crypto++ does.
#include "DictionaryStore.h"
#include "LexiconSource.h"
#include "LibraryOpening.h"
#include "Matching.h"
#include "ProductShape.h"
#include "SealedText.h"
#include "SpellingCheck.h"
#include "modData.h"
#include "modGlobal.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Termario;
using namespace Qt::StringLiterals;
using Termario::Testing::ReadUtf8;

namespace {

std::vector<Lexicon::TPair> LexiconPairs()
{
    return Lexicon::ParseLexicon(ReadUtf8(QStringLiteral(TERMARIO_LEXICON_PATH))).pairs;
}

// A side's letter index as the groups file implies it: each letter with the running total of the
// groups before it ("a0 â150 b151 ...").
QString RunningTotals(const QList<QChar>& order, const QMap<QChar, int>& groups)
{
    QStringList index;
    int first = 0;
    for (QChar letter : order) {
        index << letter + QString::number(first);
        first += groups.value(letter);
    }
    return index.join(QLatin1Char(' '));
}

// The words of one side of the lexicon ("fr" or "it") as the spelling check reads them: without
// the gender remarks, elided forms (l', dell') split at the apostrophe.
QSet<QString> LexiconWords(const std::vector<Lexicon::TPair>& pairs, const QString& language)
{
    static const QRegularExpression remark(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression separators(QStringLiteral("[\\s'’\\-/]+"));
    QSet<QString> words;
    for (const Lexicon::TPair& p : pairs) {
        QString term = language == u"fr" ? p.french : p.italian;
        term.remove(remark);
        for (const QString& w : term.split(separators, Qt::SkipEmptyParts))
            words << w;
    }
    return words;
}

// The reviewed words of one language that Hunspell does not know.
QStringList SpellingExceptions(const QString& language)
{
    QStringList exceptions;
    for (const QString& line : ReadUtf8(QStringLiteral(TERMARIO_SPELLING_EXCEPTIONS)).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 2 && fields[0] == language)
            exceptions << fields[1].trimmed();
    }
    return exceptions;
}

} // namespace

class TestContent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_store.Build(BuiltInContent());
        const TProductValues& p = ThisProduct();
        m_keyPart = HexToStr(p.strKeyHex);
        m_pairs = LexiconPairs();
        QCOMPARE(m_pairs.size(), size_t(1417));
    }

    void storeKeepsEveryInvariant()
    {
        const auto failure = CheckStoreInvariants(m_store);
        QVERIFY2(!failure, failure ? qPrintable(failure->message) : "");
        QCOMPARE(m_store.iNumbOfEntries, 1417);
        QCOMPARE(m_store.iNumbOfFLA, static_cast<int>(ProductShape().orderA.size()));
        QCOMPARE(m_store.iNumbOfFLB, static_cast<int>(ProductShape().orderB.size()));
        for (const QString& note : m_store.arrNotes)
            QVERIFY(note.isEmpty());
    }

    void letterIndexes_data()
    {
        QTest::addColumn<bool>("sideA");
        QTest::addColumn<QString>("expected");
        const Lexicon::TExpectedShape& shape = ProductShape();
        QVERIFY2(!shape.orderA.isEmpty() && !shape.orderB.isEmpty(), "the letter groups file could not be read");
        QTest::newRow("A") << true << RunningTotals(shape.orderA, shape.groupsA);
        QTest::newRow("B") << false << RunningTotals(shape.orderB, shape.groupsB);
    }

    void letterIndexes()
    {
        QFETCH(bool, sideA);
        QFETCH(QString, expected);
        QStringList actual;
        for (const TFirstLetterPosition& g : sideA ? m_store.arrLettersA : m_store.arrLettersB)
            actual << g.Letter() + QString::number(g.IndexPosition());
        QCOMPARE(actual.join(QLatin1Char(' ')), expected);
    }

    // Every pair of the lexicon is in the store, opened from its sealed texts, exactly once.
    void everyTermOpensToItsLexiconLine()
    {
        QSet<QString> expected;
        for (const Lexicon::TPair& p : m_pairs)
            expected.insert(p.french + u'\t' + p.italian);
        QSet<QString> opened;
        const TProductValues& product = ThisProduct();
        for (const TDictionaryEntry& a : m_store.arrEntriesA) {
            const TDictionaryEntry& b = m_store.arrEntriesB[static_cast<size_t>(a.LanguageB())];
            opened.insert(OpenStoredText(a.LanguageA(), product.strKeyPrefix, m_keyPart) + u'\t'
                          + OpenStoredText(b.LanguageA(), product.strKeyPrefix, m_keyPart));
        }
        QCOMPARE(opened.size(), expected.size());
        QCOMPARE(opened, expected);
    }

    // Every stored text, both sides and the notes, opened all at once by our cipher core as the
    // library opens it alone: its own key schedule and register, one byte after another.
    void everyTextOpensAsTheLibraryOpensIt()
    {
        const TProductValues& product = ThisProduct();
        const QString passphrase = product.strKeyPrefix + m_keyPart;
        std::vector<const QString*> stored;
        for (const auto* side : {&m_store.arrEntriesA, &m_store.arrEntriesB})
            for (const TDictionaryEntry& entry : *side)
                stored.push_back(&entry.SealedTerm());
        for (const QString& note : m_store.arrNotes)
            stored.push_back(&note);
        QVERIFY2(stored.size() >= size_t(2 * 1417),
                 qPrintable(u"%1 stored texts, expected both sides' terms of 1417 pairs (2834) and the notes"_s.arg(
                     stored.size())));
        std::vector<QString> opened(stored.size());
        TOpeningRun(product.strKeyPrefix, m_keyPart).OpenEach(stored, opened);
        for (size_t i = 0; i < stored.size(); ++i) {
            const QString alone = Testing::OpenThroughLibrary(*stored[i], passphrase);
            QVERIFY2(opened[i] == alone, qPrintable(u"text %1: "_s.arg(i) + alone));
        }
    }

    // The executable must hold sealed texts only: no term of six characters or more, in UTF-8 or
    // UTF-16, unless the interface itself uses the same text.
    void executableHoldsNoPlainTerm()
    {
        QFile binary(QStringLiteral(TERMARIO_EXECUTABLE));
        QVERIFY(binary.open(QIODevice::ReadOnly));
        const QByteArray image = binary.readAll();
        QStringList found;
        QSet<QString> terms;
        for (const Lexicon::TPair& p : m_pairs)
            terms << p.french << p.italian;
        for (const QString& term : std::as_const(terms)) {
            if (term.size() < 6)
                continue;
            const QByteArray utf8 = term.toUtf8();
            const QByteArray utf16(reinterpret_cast<const char*>(term.utf16()), term.size() * 2);
            if (image.contains(utf8) || image.contains(utf16))
                found << term;
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
    }

    // Text pasted from documents is searched with its typographic apostrophes, spaces and
    // hyphens folded to plain ones, its invisible characters dropped and its accents composed:
    // a term that the folding would change could no longer be found.
    void termsHoldOnlyPlainCharacters()
    {
        for (const Lexicon::TPair& pair : m_pairs) {
            QVERIFY2(FoldTypography(pair.french) == pair.french, qPrintable(pair.french));
            QVERIFY2(FoldTypography(pair.italian) == pair.italian, qPrintable(pair.italian));
        }
    }

    // Each dictionary checks the lexicon's words, and must report a misspelled term put among
    // them (the canary); a dictionary that is not there fails the check instead of passing it.
    void everyWordIsSpelledRight_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QString>("canaryTerm");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QString>("failure");
        QTest::newRow("French") << QStringLiteral("fr") << QStringLiteral("fr_FR") << QString() << QStringList()
                                << QString();
        QTest::newRow("Italian") << QStringLiteral("it") << QStringLiteral("it_IT") << QString() << QStringList()
                                 << QString();
        QTest::newRow("French canary") << QStringLiteral("fr") << QStringLiteral("fr_FR")
                                       << QStringLiteral("voiture de voyajeurs (f)")
                                       << QStringList{QStringLiteral("voyajeurs")} << QString();
        QTest::newRow("Italian canary") << QStringLiteral("it") << QStringLiteral("it_IT")
                                        << QStringLiteral("carrozza viaggiattori (f)")
                                        << QStringList{QStringLiteral("viaggiattori")} << QString();
        QTest::newRow("dictionary missing")
            << QStringLiteral("fr") << QStringLiteral("fr_XX") << QString() << QStringList()
            << QStringLiteral("the Hunspell dictionary fr_XX is missing");
    }

    void everyWordIsSpelledRight()
    {
        QFETCH(QString, language);
        QFETCH(QString, dictionary);
#ifdef Q_OS_WIN
        QSKIP("Hunspell and its dictionaries are Debian's: the spelling checks run in the Linux suite");
#endif
        QFETCH(QString, canaryTerm);
        QFETCH(QStringList, reported);
        QFETCH(QString, failure);
        std::vector<Lexicon::TPair> pairs = m_pairs;
        if (!canaryTerm.isEmpty()) {
            Lexicon::TPair canary;
            (language == u"fr" ? canary.french : canary.italian) = canaryTerm;
            pairs.push_back(canary);
        }
        const QSet<QString> words = LexiconWords(pairs, language);
        const QStringList exceptionList = SpellingExceptions(language);
        const QSet<QString> exceptions(exceptionList.cbegin(), exceptionList.cend());
        QStringList list = words.values();
        list.sort();
        const Testing::TSpellingResult found = Testing::UnknownWords(dictionary, list, exceptions);
        if (!failure.isEmpty()) {
            QVERIFY2(found.failure.startsWith(failure), qPrintable(found.failure));
            return;
        }
        QVERIFY2(found.failure.isEmpty(), qPrintable(found.failure));
        if (!canaryTerm.isEmpty()) {
            QCOMPARE(found.unknown, reported);
            return;
        }
        const QStringList& unknown = found.unknown;
        // Say what to do: each word that is right goes into the exceptions as "language<TAB>word".
        QStringList linesToAdd;
        for (const QString& w : unknown)
            linesToAdd << language + u'\t' + w;
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(QStringLiteral("not in the %1 dictionary nor the exceptions: %2\n"
                                           "Correct the spelling in %3, or, if a word is right, add its line"
                                           " (language, TAB, word) to %4:\n%5")
                                .arg(dictionary, unknown.join(QStringLiteral(", ")),
                                     QStringLiteral(TERMARIO_LEXICON_PATH),
                                     QStringLiteral(TERMARIO_SPELLING_EXCEPTIONS), linesToAdd.join(u'\n'))));
    }

    // An exception that no term uses any more would let that misspelling in unnoticed.
    void everySpellingExceptionIsUsed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("French") << QStringLiteral("fr");
        QTest::newRow("Italian") << QStringLiteral("it");
    }

    void everySpellingExceptionIsUsed()
    {
        QFETCH(QString, language);
        const QSet<QString> words = LexiconWords(m_pairs, language);
        const QStringList exceptions = SpellingExceptions(language);
        QVERIFY2(!exceptions.isEmpty(), TERMARIO_SPELLING_EXCEPTIONS);
        QStringList unused;
        for (const QString& word : exceptions)
            if (!words.contains(word))
                unused << language + u'\t' + word;
        QVERIFY2(unused.isEmpty(),
                 qPrintable(QStringLiteral("no term of the lexicon uses these exceptions; remove"
                                           " their lines from %1:\n%2")
                                .arg(QStringLiteral(TERMARIO_SPELLING_EXCEPTIONS), unused.join(u'\n'))));
    }

private:
    TDictionaryStore m_store;
    QString m_keyPart;
    std::vector<Lexicon::TPair> m_pairs;
};

QTEST_GUILESS_MAIN(TestContent)
#include "tst_content.moc"
