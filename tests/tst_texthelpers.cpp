// The small text routines the searches rely on: exact code-unit work, no locale.
#include "TextHelpers.h"

#include <QTest>

using namespace Termario;
using namespace Qt::StringLiterals;

class TestTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void leftChars_data();
    void leftChars();
    void textSearch_data();
    void textSearch();
    void removeAccents_data();
    void removeAccents();
    void removeBracketed_data();
    void removeBracketed();
    void trimControl_data();
    void trimControl();
    void lowerCase_data();
    void lowerCase();
};

void TestTextHelpers::leftChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shorter") << u"aiguillage"_s << 3 << u"aig"_s;
    QTest::newRow("exact length") << u"quai"_s << 4 << u"quai"_s;
    QTest::newRow("longer than the text") << u"quai"_s << 40 << u"quai"_s;
    QTest::newRow("zero") << u"quai"_s << 0 << QString();
    QTest::newRow("empty text") << QString() << 5 << QString();
    QTest::newRow("counts code units") << u"\u00E9l\u00E8ve"_s << 2 << u"\u00E9l"_s;
    QTest::newRow("largest count") << u"quai"_s << 65535 << u"quai"_s;
}

void TestTextHelpers::leftChars()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(LeftChars(text, static_cast<uint16_t>(count)), expected);
}

// TextContains and TextPos agree: found exactly when the 1-based position is positive.
void TestTextHelpers::textSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<int>("pos");
    QTest::newRow("at the start") << u"voie ferr\u00E9e"_s << u"voie"_s << 1;
    QTest::newRow("in the middle") << u"voie ferr\u00E9e"_s << u"ferr"_s << 6;
    QTest::newRow("at the end") << u"voie ferr\u00E9e"_s << u"\u00E9e"_s << 10;
    QTest::newRow("first of several") << u"abcabc"_s << u"bc"_s << 2;
    QTest::newRow("whole text") << u"quai"_s << u"quai"_s << 1;
    QTest::newRow("absent") << u"quai"_s << u"gare"_s << 0;
    QTest::newRow("longer than the text") << u"qu"_s << u"quai"_s << 0;
    QTest::newRow("case differs") << u"Quai"_s << u"quai"_s << 0;
    QTest::newRow("accent differs") << u"\u00E9l\u00E8ve"_s << u"eleve"_s << 0;
    QTest::newRow("decomposed accent differs") << u"\u00E9l\u00E8ve"_s << u"e\u0301l"_s << 0;
    QTest::newRow("empty sub") << u"quai"_s << QString() << 0;
    QTest::newRow("empty text") << QString() << u"quai"_s << 0;
    QTest::newRow("both empty") << QString() << QString() << 0;
}

void TestTextHelpers::textSearch()
{
    QFETCH(QString, text);
    QFETCH(QString, sub);
    QFETCH(int, pos);
    QCOMPARE(TextPos(text, sub), pos);
    QCOMPARE(TextContains(text, sub), pos > 0);
}

void TestTextHelpers::removeAccents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Every row of the folding table, alone.
    const std::pair<char16_t, const char16_t*> rows[] = {
        {u'\u00C5', u"A"}, {u'\u00C0', u"A"},  {u'\u00E5', u"a"},  {u'\u00E2', u"a"}, {u'\u00E1', u"a"},
        {u'\u00E0', u"a"}, {u'\u00E3', u"a"},  {u'\u00E7', u"c"},  {u'\u00C9', u"E"}, {u'\u00C8', u"E"},
        {u'\u00E8', u"e"}, {u'\u00E9', u"e"},  {u'\u00EA', u"e"},  {u'\u00EB', u"e"}, {u'\u00CE', u"I"},
        {u'\u00EE', u"i"}, {u'\u00EC', u"i"},  {u'\u00ED', u"i"},  {u'\u00EF', u"i"}, {u'\u00F1', u"n"},
        {u'\u00F4', u"o"}, {u'\u00F3', u"o"},  {u'\u00F6', u"o"},  {u'\u00D9', u"U"}, {u'\u00F9', u"u"},
        {u'\u00FB', u"u"}, {u'\u00E6', u"ae"}, {u'\u0153', u"oe"}, {u'\u0161', u"s"},
    };
    for (const auto& [from, to] : rows)
        QTest::addRow("U+%04X", unsigned(from)) << QString(QChar(from)) << QString::fromUtf16(to);

    QTest::newRow("Eleve") << u"\u00C9l\u00E8ve"_s << u"Eleve"_s;
    QTest::newRow("coeur") << u"c\u0153ur"_s << u"coeur"_s;
    QTest::newRow("ex aequo") << u"ex \u00E6quo"_s << u"ex aequo"_s;
    QTest::newRow("accents in a row") << u"\u00E2\u00EA\u00EE\u00F4\u00FB"_s << u"aeiou"_s;
    QTest::newRow("ETRE with circumflex unchanged") << u"\u00CATRE"_s << u"\u00CATRE"_s;
    QTest::newRow("pero with grave unchanged") << u"per\u00F2"_s << u"per\u00F2"_s;
    QTest::newRow("decomposed accent unchanged") << u"e\u0301l\u0300"_s << u"e\u0301l\u0300"_s;
    QTest::newRow("other Latin-1 letters unchanged") << u"\u00D1\u00DF\u00FF\u00D6"_s << u"\u00D1\u00DF\u00FF\u00D6"_s;
    QTest::newRow("ASCII unchanged") << u"wagon (m)"_s << u"wagon (m)"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestTextHelpers::removeAccents()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveAccents(text), expected);
}

void TestTextHelpers::removeBracketed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keeps the blank before") << u"wagon (m)"_s << u"wagon "_s;
    QTest::newRow("starts with a bracket") << u"(m) wagon"_s << u"(m) wagon"_s;
    QTest::newRow("cut at the first bracket") << u"a(b)c(d)"_s << u"a"_s;
    QTest::newRow("only a closing bracket") << u"a)b"_s << u"a)b"_s;
    QTest::newRow("unclosed bracket") << u"gare (f"_s << u"gare "_s;
    QTest::newRow("no bracket") << u"quai"_s << u"quai"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestTextHelpers::removeBracketed()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveBracketed(text), expected);
}

void TestTextHelpers::trimControl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << u"  quai  "_s << u"quai"_s;
    QTest::newRow("tab, CR, LF") << u"\t\r\nquai\r\n"_s << u"quai"_s;
    QTest::newRow("U+0000 and U+001F") << (QChar(0) + u"quai"_s + QChar(0x1F)) << u"quai"_s;
    QTest::newRow("inner blanks stay") << u" voie  ferr\u00E9e "_s << u"voie  ferr\u00E9e"_s;
    QTest::newRow("U+00A0 stays") << u"\u00A0quai\u00A0"_s << u"\u00A0quai\u00A0"_s;
    QTest::newRow("U+3000 stays") << u"\u3000quai\u3000"_s << u"\u3000quai\u3000"_s;
    QTest::newRow("U+007F stays") << u"\u007Fquai"_s << u"\u007Fquai"_s;
    QTest::newRow("U+0021 stays") << u"!quai!"_s << u"!quai!"_s;
    QTest::newRow("only blanks") << u" \t "_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestTextHelpers::trimControl()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TrimControl(text), expected);
}

void TestTextHelpers::lowerCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("az");
    QTest::addColumn<QString>("full");
    QTest::newRow("ASCII") << u"Gare SNCF"_s << u"gare sncf"_s << u"gare sncf"_s;
    QTest::newRow("A and Z") << u"AZ@[`{"_s << u"az@[`{"_s << u"az@[`{"_s;
    QTest::newRow("accented capital") << u"\u00C9COLE"_s << u"\u00C9cole"_s << u"\u00E9cole"_s;
    QTest::newRow("OE ligature and A circumflex")
        << u"\u0152UVRE \u00C2ME"_s << u"\u0152uvre \u00C2me"_s << u"\u0153uvre \u00E2me"_s;
    QTest::newRow("already lower") << u"per\u00F2"_s << u"per\u00F2"_s << u"per\u00F2"_s;
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestTextHelpers::lowerCase()
{
    QFETCH(QString, text);
    QFETCH(QString, az);
    QFETCH(QString, full);
    QCOMPARE(LowerAZ(text), az);
    QCOMPARE(LowerFull(text), full);
}

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
