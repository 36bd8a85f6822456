// The lexicon source rules: which lines are refused, how both sides are ordered and grouped,
// pair numbers and partners, and the comparison with the expected letter groups; and that the
// product's lexicon holds the core terms of every domain.
#include "LexiconSource.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <numeric>

using namespace Termario;
using namespace Termario::Lexicon;
using namespace Qt::StringLiterals;

namespace {

std::vector<TPair> Pairs(std::initializer_list<std::pair<QString, QString>> terms)
{
    std::vector<TPair> pairs;
    for (const auto& [french, italian] : terms)
        pairs.push_back({french, italian, u"rail"_s, int(pairs.size()) + 1});
    return pairs;
}

QString Letters(const std::vector<TLetterGroup>& groups)
{
    QString letters;
    for (const TLetterGroup& g : groups)
        letters += g.letter;
    return letters;
}

QList<int> Firsts(const std::vector<TLetterGroup>& groups)
{
    QList<int> firsts;
    for (const TLetterGroup& g : groups)
        firsts << g.first;
    return firsts;
}

QString FrenchAt(const std::vector<TPair>& pairs, const TOrderedContent& content, int slot)
{
    return pairs[size_t(content.sideA[size_t(slot)].pair)].french;
}

// Partners lead back, share the pair and its number; the numbers are 0..n-1 once each; the
// groups cover every slot in order, each slot under its group's key.
void CheckConsistent(const TOrderedContent& content, size_t count)
{
    QCOMPARE(content.sideA.size(), count);
    QCOMPARE(content.sideB.size(), count);
    std::vector<bool> seen(count, false);
    for (size_t slot = 0; slot < count; ++slot) {
        const TOrderedEntry& a = content.sideA[slot];
        QVERIFY(a.partnerSlot >= 0 && size_t(a.partnerSlot) < count);
        const TOrderedEntry& b = content.sideB[size_t(a.partnerSlot)];
        QCOMPARE(size_t(b.partnerSlot), slot);
        QCOMPARE(b.pair, a.pair);
        QCOMPARE(b.id, a.id);
        QVERIFY(a.id >= 0 && size_t(a.id) < count && !seen[size_t(a.id)]);
        seen[size_t(a.id)] = true;
    }
    for (const auto* side : {&content.sideA, &content.sideB}) {
        const auto& groups = side == &content.sideA ? content.lettersA : content.lettersB;
        int next = 0;
        for (const TLetterGroup& g : groups) {
            QCOMPARE(g.first, next);
            QVERIFY(g.count > 0);
            for (int slot = g.first; slot < g.first + g.count; ++slot)
                QCOMPARE((*side)[size_t(slot)].sortIndex, g.letter);
            next += g.count;
        }
        QCOMPARE(size_t(next), count);
    }
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a domain's core list ("French<TAB>Italian" lines, "#" comments) asks of the lexicon and
// does not find: each pair absent from the domain, named, with the domain it stands under if it
// is elsewhere; a line that is not a pair; a list with no pair at all, or fewer than a domain's
// list must hold to cover a translator's working week.
QStringList CoreTermsProblems(QStringView coreList, const std::vector<TPair>& lexicon, const QString& domain,
                              int minimumTerms)
{
    QHash<QString, QString> domainOfPair;
    for (const TPair& p : lexicon)
        domainOfPair.insert(p.french + u'\t' + p.italian, p.domain);
    QStringList problems;
    int terms = 0;
    int lineNumber = 0;
    for (QStringView line : coreList.split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() != 2 || fields[0].isEmpty() || fields[1].isEmpty()) {
            problems << u"line %1: not a French<TAB>Italian pair"_s.arg(lineNumber);
            continue;
        }
        ++terms;
        const QString pair = fields[0].toString() + u" / "_s + fields[1].toString();
        const auto found = domainOfPair.constFind(fields[0].toString() + u'\t' + fields[1].toString());
        if (found == domainOfPair.cend())
            problems << pair;
        else if (*found != domain)
            problems << pair + u" (under \"%1\")"_s.arg(*found);
    }
    if (terms == 0)
        problems << u"no core terms"_s;
    else if (terms < minimumTerms)
        problems << u"%1 core terms, fewer than %2"_s.arg(terms).arg(minimumTerms);
    return problems;
}

} // namespace

class TestLexicon : public QObject {
    Q_OBJECT

private slots:
    void faultySource_data();
    void faultySource();
    void everyFaultReported();
    void acceptedSource();
    void decodeSource_data();
    void decodeSource();
    void sideAGroups();
    void pairNumbers();
    void severalTranslations();
    void sideBGroups();
    void compareShape_data();
    void compareShape();
    void badShape_data();
    void badShape();
    void productShape();
    void coreTerms_data();
    void coreTerms();
};

void TestLexicon::faultySource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QString good = u"abri\triparo\trail\n"_s;
    QTest::newRow("two fields") << u"abri\triparo\n"_s << 1 << u"3 fields"_s;
    QTest::newRow("four fields") << good + u"abri\triparo\trail\troad\n"_s << 2 << u"3 fields"_s;
    QTest::newRow("no tab") << u"abri riparo rail"_s << 1 << u"3 fields"_s;
    QTest::newRow("empty French term") << u"\triparo\trail"_s << 1 << u"empty French term"_s;
    QTest::newRow("empty Italian term") << good + u"arc\t\trail"_s << 2 << u"empty Italian term"_s;
    QTest::newRow("empty domain") << u"arc\tarco\t"_s << 1 << u"empty domain"_s;
    QTest::newRow("blank before the French term") << u" arc\tarco\trail"_s << 1 << u"French term"_s;
    QTest::newRow("blank after the Italian term") << u"arc\tarco \trail"_s << 1 << u"Italian term"_s;
    QTest::newRow("no-break space after a term") << u"arc\u00A0\tarco\trail"_s << 1 << u"blank"_s;
    QTest::newRow("blank after the domain") << u"arc\tarco\trail "_s << 1 << u"domain"_s;
    QTest::newRow("control character") << u"a\u0001rc\tarco\trail"_s << 1 << u"control character"_s;
    QTest::newRow("DEL") << u"arc\tar\u007Fco\trail"_s << 1 << u"control character"_s;
    QTest::newRow("lone CR inside a line") << u"arc\rb\tarco\trail"_s << 1 << u"control character"_s;
    QTest::newRow("same pair twice") << good + u"arc\tarco\trail\n"_s + good << 3 << u"already on line 1"_s;
    QTest::newRow("same pair twice, other domain") << good + u"abri\triparo\troad"_s << 2 << u"already on line 1"_s;
    QTest::newRow("French term starts with a digit") << good + u"3 voies (f)\ttre corsie (f pl)\troad"_s << 2
                                                     << u"French term \"3 voies (f)\" does not start with a letter"_s;
    QTest::newRow("Italian term starts with a digit")
        << u"trois voies\t3 corsie\troad"_s << 1 << u"Italian term \"3 corsie\" does not start with a letter"_s;
    QTest::newRow("term starts with a bracket")
        << u"(m) abri\triparo\trail"_s << 1 << u"does not start with a letter"_s;
    QTest::newRow("term starts with a quotation mark")
        << u"\u00ABabri\u00BB\triparo\trail"_s << 1 << u"does not start with a letter"_s;
    QTest::newRow("term starts with an apostrophe") << u"arc\t'arco\trail"_s << 1 << u"does not start with a letter"_s;
    QTest::newRow("term starts with a hyphen") << u"-arc\tarco\trail"_s << 1 << u"does not start with a letter"_s;
    QTest::newRow("term starts with a replacement character")
        << u"\uFFFDarc\tarco\trail"_s << 1 << u"does not start with a letter"_s;
    QTest::newRow("term starts with a symbol beyond the first plane")
        << u"\U0001F68Cbus\tautobus\turban"_s << 1 << u"does not start with a letter"_s;
    QTest::newRow("unknown domain") << u"arc\tarco\tspace"_s << 1 << u"unknown domain"_s;
    QTest::newRow("domain in capitals") << u"arc\tarco\tRail"_s << 1 << u"unknown domain"_s;
    QTest::newRow("comments and blank lines counted")
        << u"# heading\n\n"_s + good + u"\narc\tarco"_s << 5 << u"3 fields"_s;
    QTest::newRow("CR LF line ends") << good + u"\r\n# note\r\narc\tarco\r\n"_s << 4 << u"3 fields"_s;
}

void TestLexicon::faultySource()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const TParseResult result = ParseLexicon(source);
    QCOMPARE(result.errors.size(), 1);
    const QString& error = result.errors.front();
    QVERIFY2(error.startsWith(u"line %1: "_s.arg(line)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestLexicon::everyFaultReported()
{
    const TParseResult result
        = ParseLexicon(u"abri\triparo\trail\narc\tarco\nbac\ttraghetto\tsea\nbus\tautobus\troad\n"_s);
    QCOMPARE(result.errors.size(), 2);
    QVERIFY(result.errors[0].startsWith(u"line 2: "_s));
    QVERIFY(result.errors[1].startsWith(u"line 3: "_s));
    QCOMPARE(result.pairs.size(), size_t(2));
}

void TestLexicon::acceptedSource()
{
    const QString source = u"# French\tItalian\tdomain\n"
                           u"\n"
                           u"arr\u00EAt\tfermata\trail\r\n"
                           u"arr\u00EAt\tsosta\troad\n"
                           u"quai\tbanchina\tports\n"
                           u"d\u00E9barcad\u00E8re\tbanchina\tmaritime\n"
                           u"gare routi\u00E8re\tautostazione\troad\n"
                           u"fret a\u00E9rien\ttrasporto aereo\tair\n"_s;
    const TParseResult result = ParseLexicon(source);
    QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors.join(u'\n')));
    QCOMPARE(result.pairs.size(), size_t(6));
    QCOMPARE(result.pairs[0].french, u"arr\u00EAt"_s);
    QCOMPARE(result.pairs[0].italian, u"fermata"_s);
    QCOMPARE(result.pairs[0].domain, u"rail"_s);
    QCOMPARE(result.pairs[0].line, 3);
    QCOMPARE(result.pairs[5].line, 8);
    QCOMPARE(result.pairs[5].italian, u"trasporto aereo"_s);

    for (const QString& domain : KnownDomains())
        QVERIFY2(ParseLexicon(u"a\tb\t"_s + domain).errors.isEmpty(), qPrintable(domain));

    // Any letter may start a term: a capital, an accented letter, a ligature, a letter beyond the
    // first plane.
    const TParseResult letters = ParseLexicon(u"\u00C9cole\tscuola\turban\n\u0153uvre\topera\tinfrastructure\n"
                                              u"\U0001D400x\tA\trail\n"_s);
    QVERIFY2(letters.errors.isEmpty(), qPrintable(letters.errors.join(u'\n')));
}

void TestLexicon::decodeSource_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("badLine");
    QTest::addColumn<QString>("text");

    const QByteArray good = "abri\triparo\trail\n";
    QTest::newRow("UTF-8") << good + "arr\xC3\xAAt\tfermata\trail\n"
                           << 0 << u"abri\triparo\trail\narr\u00EAt\tfermata\trail\n"_s;
    QTest::newRow("byte order mark dropped") << "\xEF\xBB\xBF" + good << 0 << u"abri\triparo\trail\n"_s;
    QTest::newRow("four-byte character") << QByteArray("bus \xF0\x9F\x9A\x8C") << 0 << u"bus \U0001F68C"_s;
    QTest::newRow("empty") << QByteArray() << 0 << QString();
    QTest::newRow("Latin-1 e acute") << good + "abonnement mensuel (m)\tabbonamento mensil\xE9 (m)\turban\n"
                                     << 2 << QString();
    QTest::newRow("Latin-1 on the first line") << QByteArray("caf\xE9\tcaff\xE8\turban\n") + good << 1 << QString();
    QTest::newRow("after CR LF lines") << good + good + "\r\n\r\nx\x80y" << 5 << QString();
    QTest::newRow("lone continuation byte") << good + good + "\x80" << 3 << QString();
    QTest::newRow("byte FF") << good + "\xFF" << 2 << QString();
    QTest::newRow("overlong slash") << good + "a\xC0\xAF" << 2 << QString();
    QTest::newRow("encoded surrogate") << good + "a\xED\xA0\x80" << 2 << QString();
    QTest::newRow("beyond U+10FFFF") << good + "a\xF4\x90\x80\x80" << 2 << QString();
    QTest::newRow("sequence cut by the line end") << good + "a\xC3\nb\n" << 2 << QString();
    QTest::newRow("sequence cut by the file end") << good + "a\xE2\x82" << 2 << QString();
    QTest::newRow("only the first bad line named") << good + "\xE9\n\xE9\n" << 2 << QString();
}

void TestLexicon::decodeSource()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, badLine);
    QFETCH(QString, text);
    QString decoded = u"left over"_s;
    QCOMPARE(DecodeSource(bytes, decoded), badLine);
    QCOMPARE(decoded, text);
}

// "â" and "ê" are groups of their own after "a" and "e"; other accents and cases fold.
void TestLexicon::sideAGroups()
{
    const auto pairs = Pairs({{u"bac"_s, u"traghetto"_s},
                              {u"\u00E2me"_s, u"anima"_s},
                              {u"azur"_s, u"azzurro"_s},
                              {u"\u00C2ge"_s, u"et\u00E0"_s},
                              {u"Abri"_s, u"riparo"_s},
                              {u"\u00EAtre"_s, u"essere"_s},
                              {u"\u00C9cole"_s, u"scuola"_s},
                              {u"fer"_s, u"ferro"_s},
                              {u"\u0153uvre"_s, u"opera"_s}});
    const TOrderedContent content = OrderLexicon(pairs);
    CheckConsistent(content, pairs.size());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Letters(content.lettersA), u"a\u00E2be\u00EAfo"_s);
    QCOMPARE(Firsts(content.lettersA), (QList<int>{0, 2, 4, 5, 6, 7, 8}));
    QStringList order;
    for (int slot = 0; slot < int(pairs.size()); ++slot)
        order << FrenchAt(pairs, content, slot);
    QCOMPARE(order,
             (QStringList{u"Abri"_s, u"azur"_s, u"\u00C2ge"_s, u"\u00E2me"_s, u"bac"_s, u"\u00C9cole"_s, u"\u00EAtre"_s,
                          u"fer"_s, u"\u0153uvre"_s}));
    QCOMPARE(SortIndexA(u"\u00C2ge"_s), QChar(0x00E2));
    QCOMPARE(SortIndexA(u"\u00C9cole"_s), QChar(u'e'));
    QCOMPARE(SortIndexA(QString()), QChar());
}

// A pair's number is its French term's rank in folded order, whatever group the term is in.
void TestLexicon::pairNumbers()
{
    const auto pairs = Pairs({{u"\u00E9cole"_s, u"scuola"_s},
                              {u"azur"_s, u"azzurro"_s},
                              {u"\u00E2me"_s, u"anima"_s},
                              {u"Bac"_s, u"traghetto"_s},
                              {u"eau"_s, u"acqua"_s},
                              {u"abri"_s, u"riparo"_s}});
    const TOrderedContent content = OrderLexicon(pairs);
    CheckConsistent(content, pairs.size());
    if (QTest::currentTestFailed())
        return;
    const QStringList byNumber{u"abri"_s, u"\u00E2me"_s, u"azur"_s, u"Bac"_s, u"eau"_s, u"\u00E9cole"_s};
    for (const TOrderedEntry& e : content.sideA)
        QCOMPARE(pairs[size_t(e.pair)].french, byNumber[e.id]);
    // "âme" is number 1 but stands after "azur", in its own group.
    QCOMPARE(FrenchAt(pairs, content, 2), u"\u00E2me"_s);
    QCOMPARE(content.sideA[2].id, 1);
}

// A French term with several translations fills adjacent slots, ordered by the Italian; each
// points at its own partner. The same holds on side B for an Italian term.
void TestLexicon::severalTranslations()
{
    const auto pairs = Pairs({{u"voie"_s, u"via"_s},
                              {u"abri"_s, u"riparo"_s},
                              {u"voie"_s, u"binario"_s},
                              {u"vo\u00FBte"_s, u"volta"_s},
                              {u"voie"_s, u"Corsia"_s},
                              {u"quai"_s, u"banchina"_s},
                              {u"d\u00E9barcad\u00E8re"_s, u"banchina"_s}});
    const TOrderedContent content = OrderLexicon(pairs);
    CheckConsistent(content, pairs.size());
    if (QTest::currentTestFailed())
        return;
    QStringList italian;
    for (int slot = 3; slot <= 5; ++slot) {
        QCOMPARE(FrenchAt(pairs, content, slot), u"voie"_s);
        italian << pairs[size_t(content.sideA[size_t(slot)].pair)].italian;
    }
    QCOMPARE(italian, (QStringList{u"binario"_s, u"Corsia"_s, u"via"_s}));
    QCOMPARE(FrenchAt(pairs, content, 6), u"vo\u00FBte"_s);
    // Pair numbers follow the same order: voie/binario < voie/Corsia < voie/via.
    QVERIFY(content.sideA[3].id < content.sideA[4].id && content.sideA[4].id < content.sideA[5].id);

    // "banchina" twice on side B, adjacent, the lower pair number first.
    QCOMPARE(pairs[size_t(content.sideB[0].pair)].italian, u"banchina"_s);
    QCOMPARE(pairs[size_t(content.sideB[1].pair)].italian, u"banchina"_s);
    QCOMPARE(pairs[size_t(content.sideB[0].pair)].french, u"d\u00E9barcad\u00E8re"_s);
    QVERIFY(content.sideB[0].id < content.sideB[1].id);
}

// Side B groups by the folded first letter of the Italian term: no groups of accented letters.
void TestLexicon::sideBGroups()
{
    const auto pairs = Pairs({{u"ancre"_s, u"\u00C0ncora"_s},
                              {u"arbre"_s, u"albero"_s},
                              {u"\u00E8re"_s, u"\u00E8ra"_s},
                              {u"\u00E9t\u00E9"_s, u"estate"_s},
                              {u"\u0153uvre"_s, u"Opera"_s},
                              {u"\u00EAtre"_s, u"essere"_s},
                              {u"\u00E9cole"_s, u"Scuola"_s}});
    const TOrderedContent content = OrderLexicon(pairs);
    CheckConsistent(content, pairs.size());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Letters(content.lettersB), u"aeos"_s);
    QCOMPARE(Firsts(content.lettersB), (QList<int>{0, 2, 5, 6}));
    QStringList order;
    for (const TOrderedEntry& e : content.sideB)
        order << pairs[size_t(e.pair)].italian;
    QCOMPARE(order,
             (QStringList{u"albero"_s, u"\u00C0ncora"_s, u"\u00E8ra"_s, u"essere"_s, u"estate"_s, u"Opera"_s,
                          u"Scuola"_s}));
    QCOMPARE(SortIndexB(u"\u00C2ge"_s), QChar(u'a'));
}

void TestLexicon::compareShape_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("differences");

    // The content compared: side A a:2 \u00E2:1 b:1, side B a:2 r:1 t:1.
    const QString sideB = u"B a:2 r:1 t:1\n"_s;
    const QString fixA = u"side A (French): if this move is intended, replace the A line of groups.txt with: "
                         u"A a:2 \u00E2:1 b:1"_s;
    const QString fixB = u"side B (Italian): if this move is intended, replace the B line of groups.txt with: "
                         u"B a:2 r:1 t:1"_s;
    QTest::newRow("same shape") << u"# groups\nA a:2 \u00E2:1 b:1\n"_s + sideB << QStringList();
    QTest::newRow("too many") << u"A a:1 \u00E2:1 b:1\n"_s + sideB
                              << QStringList{u"side A (French), letter \"a\": 1 too many (2 instead of 1)"_s, fixA};
    QTest::newRow("missing") << u"A a:2 \u00E2:1 b:4\n"_s + sideB
                             << QStringList{u"side A (French), letter \"b\": 3 missing (1 instead of 4)"_s, fixA};
    QTest::newRow("letter absent from the content") << u"A a:2 \u00E2:1 b:1 c:5\n"_s
            + sideB << QStringList{u"side A (French), letter \"c\": 5 missing (0 instead of 5)"_s, fixA};
    QTest::newRow("letter absent from the shape") << u"A a:2 b:1\n"_s
            + sideB << QStringList{u"side A (French), letter \"\u00E2\": 1 too many (1 instead of 0)"_s, fixA};
    QTest::newRow("side B") << u"A a:2 \u00E2:1 b:1\nB a:3 r:1 t:1\n"_s
                            << QStringList{u"side B (Italian), letter \"a\": 1 missing (2 instead of 3)"_s, fixB};
    QTest::newRow("a term moved between two groups")
        << u"A a:2 \u00E2:1 b:1\nB a:1 r:2 t:1\n"_s
        << QStringList{u"side B (Italian), letter \"a\": 1 too many (2 instead of 1)"_s,
                       u"side B (Italian), letter \"r\": 1 missing (1 instead of 2)"_s, fixB};
    QTest::newRow("both sides, A first") << u"B a:2 r:1 t:2\nA a:2 \u00E2:1 b:2\n"_s
                                         << QStringList{u"side A (French), letter \"b\": 1 missing (1 instead of 2)"_s,
                                                        fixA,
                                                        u"side B (Italian), letter \"t\": 1 missing (1 instead of 2)"_s,
                                                        fixB};
    QTest::newRow("another order") << u"A \u00E2:1 a:2 b:1\n"_s + sideB
                                   << QStringList{u"side A (French): the letter groups stand in another order"_s, fixA};
}

void TestLexicon::compareShape()
{
    QFETCH(QString, shape);
    QFETCH(QStringList, differences);
    const auto pairs = Pairs(
        {{u"abri"_s, u"riparo"_s}, {u"arc"_s, u"arco"_s}, {u"\u00E2me"_s, u"anima"_s}, {u"bac"_s, u"traghetto"_s}});
    TExpectedShape expected;
    QString error;
    QVERIFY2(ParseShape(shape, expected, error), qPrintable(error));
    QCOMPARE(CompareShape(OrderLexicon(pairs), expected, u"groups.txt"_s), differences);
}

void TestLexicon::badShape_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown side") << u"A a:1\nC a:1"_s << u"line 2: a line must start with A or B"_s;
    QTest::newRow("zero count") << u"A a:0"_s << u"line 1: bad group \"a:0\""_s;
    QTest::newRow("negative count") << u"A a:-2"_s << u"line 1: bad group \"a:-2\""_s;
    QTest::newRow("no count") << u"A a"_s << u"line 1: bad group \"a\""_s;
    QTest::newRow("count not a number") << u"A a:x"_s << u"line 1: bad group \"a:x\""_s;
    QTest::newRow("two letters") << u"A ab:1"_s << u"line 1: bad group \"ab:1\""_s;
    QTest::newRow("no letter") << u"A :1"_s << u"line 1: bad group \":1\""_s;
    QTest::newRow("letter twice, after comments and blank lines")
        << u"# groups\n\nA a:1\n\nB b:1 b:2"_s << u"line 5: letter \"b\" is listed twice"_s;
}

void TestLexicon::badShape()
{
    QFETCH(QString, shape);
    QFETCH(QString, error);
    TExpectedShape expected;
    QString message;
    QVERIFY(!ParseShape(shape, expected, message));
    QVERIFY2(message.startsWith(error), qPrintable(message));
    QVERIFY(expected.groupsA.isEmpty() && expected.groupsB.isEmpty());
}

// The product's expected groups must be reachable: both sides hold every pair once.
void TestLexicon::productShape()
{
    QFile file(QStringLiteral(TERMARIO_TEST_DATA "/../../store/letter-groups.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    TExpectedShape shape;
    QString error;
    QVERIFY2(ParseShape(QString::fromUtf8(file.readAll()), shape, error), qPrintable(error));
    const auto total = [](const QMap<QChar, int>& groups) { return std::accumulate(groups.begin(), groups.end(), 0); };
    QVERIFY(total(shape.groupsA) > 0);
    QCOMPARE(total(shape.groupsA), total(shape.groupsB));
    QCOMPARE(shape.orderA.size(), shape.groupsA.size());
    QCOMPARE(shape.orderB.size(), shape.groupsB.size());
}

void TestLexicon::coreTerms_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("lexicon");
    QTest::addColumn<QString>("coreList");
    QTest::addColumn<int>("minimumTerms");
    QTest::addColumn<QStringList>("problems");

    const QString lexicon = u"d\u00E9raillement (m)\tsvio (m)\trail\nvoie (f)\tbinario (m)\trail\n"
                            u"voie (f)\tcorsia (f)\troad\n"_s;
    QTest::newRow("all present") << u"rail"_s << lexicon
                                 << u"# rail\r\nd\u00E9raillement (m)\tsvio (m)\r\n\nvoie (f)\tbinario (m)\n"_s << 2
                                 << QStringList();
    QTest::newRow("fewer than the minimum")
        << u"rail"_s << lexicon << u"d\u00E9raillement (m)\tsvio (m)\nvoie (f)\tbinario (m)\n"_s << 3
        << QStringList{u"2 core terms, fewer than 3"_s};
    QTest::newRow("absent, another translation, another domain")
        << u"rail"_s << lexicon
        << u"tunnel (m)\tgalleria (f)\nvoie (f)\tvia (f)\nvoie (f)\tcorsia (f)\nd\u00E9raillement (m)\tsvio (m)"_s << 1
        << QStringList{u"tunnel (m) / galleria (f)"_s, u"voie (f) / via (f)"_s,
                       u"voie (f) / corsia (f) (under \"road\")"_s};
    QTest::newRow("the gender is part of the term")
        << u"rail"_s << lexicon << u"voie\tbinario"_s << 1 << QStringList{u"voie / binario"_s};
    QTest::newRow("not a pair") << u"road"_s << lexicon << u"# road\nvoie (f)\tcorsia (f)\troad\nvoie (f)\n"_s << 1
                                << QStringList{u"line 2: not a French<TAB>Italian pair"_s,
                                               u"line 3: not a French<TAB>Italian pair"_s, u"no core terms"_s};
    QTest::newRow("comments only") << u"road"_s << lexicon << u"# road\n"_s << 1 << QStringList{u"no core terms"_s};

    // The product: every domain has its list beside the lexicon, of at least 50 terms, and the
    // lexicon holds all of it.
    const QString productLexicon = ReadText(QStringLiteral(TERMARIO_LEXICON_PATH));
    QVERIFY2(!productLexicon.isEmpty(), TERMARIO_LEXICON_PATH);
    for (const QString& domain : KnownDomains())
        QTest::addRow("product, %s", qPrintable(domain))
            << domain << productLexicon << ReadText(QStringLiteral(TERMARIO_CORE_TERMS_DIR "/") + domain + u".tsv"_s)
            << 50 << QStringList();
}

void TestLexicon::coreTerms()
{
    QFETCH(QString, domain);
    QFETCH(QString, lexicon);
    QFETCH(QString, coreList);
    QFETCH(int, minimumTerms);
    QFETCH(QStringList, problems);
    const TParseResult parsed = ParseLexicon(lexicon);
    QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.join(u'\n')));
    const QStringList found = CoreTermsProblems(coreList, parsed.pairs, domain, minimumTerms);
    QVERIFY2(found == problems,
             qPrintable(u"core terms of \"%1\" missing from the lexicon: %2"_s.arg(domain, found.join(u"; "_s))));
}

QTEST_GUILESS_MAIN(TestLexicon)
#include "tst_lexicon.moc"
