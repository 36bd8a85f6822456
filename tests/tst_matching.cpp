// The matching rules of the full search, without a window: how the search text and an entry's
// searched text are normalised, in which order the parts of the searched text stand, and what
// that means for the words a user types.
#include "LowByteFilter.h"
#include "Matching.h"
#include "TypographicVariants.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <vector>

using namespace Termario;
using namespace Termario::Test;
using namespace Qt::StringLiterals;

namespace {

// Options as one column: each flag moves one box away from its default (case-insensitive,
// accents ignored, both languages searched, not whole words).
enum TOption {
    // The values are separate bits so that a row can combine boxes with |, for example
    // CaseSensitive | KeepAccents gives 6. Plain has no bit set and therefore stands for the
    // defaults; or-ing it with another flag changes nothing.
    Plain = 0,
    WholeWords = 1,
    CaseSensitive = 2,
    KeepAccents = 4,
    // Named for the side that stays searched, so each of these two switches off the other side in
    // OptionsOf. Setting both would leave neither term searched, which is why the random test
    // picks at most one of them per round.
    OnlySideA = 8,
    OnlySideB = 16,
};

// Turns the one-column flags of the data rows into the options the search functions take. Two of
// the boxes are set by their bit directly; the accent and side boxes are on by default, so their
// bits are read negated. CaseSensitive | OnlySideB, for example, gives caseSensitive true,
// searchLang1 false, and ignoreAccents and searchLang2 true.
TSearchOptions OptionsOf(int flags)
{
    TSearchOptions options;
    options.wholeWordsOnly = flags & WholeWords;
    options.caseSensitive = flags & CaseSensitive;
    options.ignoreAccents = !(flags & KeepAccents);
    options.searchLang1 = !(flags & OnlySideB);
    options.searchLang2 = !(flags & OnlySideA);
    return options;
}

// A null QString stands for "no note given".
const QString* NoteOrNull(const QString& note)
{
    // The test is isNull, not isEmpty: u""_s is an empty note that was given and yields a pointer,
    // while QString() yields nullptr. The pointer refers to the caller's string, which must stay
    // alive for as long as the pointer is used.
    return note.isNull() ? nullptr : &note;
}

// A term as the store hands its low bytes over: UTF-16LE bytes, of which the filter reads the
// even ones alone. Here the odd ones are zero, so a fault that read them would show.
struct TLowBytesOf {
    // Holds the memory that the view is built on, so the object has to outlive any call that is
    // handed its view. FilterKeeps keeps both terms in named locals for that reason.
    std::vector<uint8_t> bytes;
    TOpeningRun::TLowBytes view;
    explicit TLowBytesOf(const QString& text)
    {
        for (const QChar c : text) {
            // Only the low half of the unit survives. U+0153 becomes 0x53, the same byte as a
            // capital S, and this kind of clash is what the filter has to cope with.
            bytes.push_back(uint8_t(c.unicode() & 0xFF));
            bytes.push_back(0);
        }
        // Set after the loop because push_back may move the buffer and leave an earlier data()
        // pointer dangling. The size counts code units and not bytes: "ab" fills four bytes but is
        // passed as 2.
        view = {bytes.data(), text.size()};
    }
};

// Answers whether the low-byte filter would let an entry through to the full match. The typed text
// is normalised with the same options the filter gets, so both sides of the comparison follow one
// set of rules. True means "may match" and not "matches": EntryMatches has the last word.
bool FilterKeeps(const QString& typed, int flags, const QString& termA, const QString& termB)
{
    const TSearchOptions options = OptionsOf(flags);
    const TLowByteFilter filter(NormaliseSearchText(typed, options), options);
    // A filter that is not usable for this text cannot rule anything out, so the entry counts as
    // kept. MayMatch is asked only once Usable has said yes.
    if (!filter.Usable())
        return true;
    const TLowBytesOf a(termA), b(termB);
    // A side that is not searched goes in as nullptr, so its term cannot be the reason an entry is
    // kept.
    return filter.MayMatch(options.searchLang1 ? &a.view : nullptr, options.searchLang2 ? &b.view : nullptr);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and before a test it calls the
// slot of the same name ending in _data, whose rows it then feeds to the test one by one. The
// order here climbs from the folding of single characters through the normalised search text and
// haystack to whole matches, and ends with the low-byte filter, which is judged against those
// matches. A failure near the top therefore often explains the ones below it.
class TestMatching : public QObject {
    Q_OBJECT

private slots:
    void foldTypography_data();
    void foldTypography();
    void everyFoldIsTested();
    void foldComposesAccents_data();
    void foldComposesAccents();
    void trimmedSearchText_data();
    void trimmedSearchText();
    void variantsMatchLikePlain_data();
    void variantsMatchLikePlain();
    void normaliseSearchText_data();
    void normaliseSearchText();
    void buildHaystack_data();
    void buildHaystack();
    void normaliseHaystack_data();
    void normaliseHaystack();
    void entryMatches_data();
    void entryMatches();
    void lowByteFilterKeepsTheMatches_data();
    void lowByteFilterKeepsTheMatches();
    void lowByteFilterRulesOut_data();
    void lowByteFilterRulesOut();
    void lowByteFilterKeepsEveryMatchOfRandomTerms();
    void lowByteFilterKeepsEveryUnit();
};

// Gives four kinds of rows: a variant that becomes one plain character, an invisible character
// that becomes nothing, a break or tab that becomes a space, and characters that must come back
// unchanged. The first three come from shared tables, so a new entry there gets its row here
// without further work.
void TestMatching::foldTypography_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("expected");

    for (const TVariant& v : TypographicVariants())
        QTest::addRow("U+%04X %s", unsigned(v.variant), v.name) << QString(QChar(v.variant)) << QString(QChar(v.plain));

    for (const TInvisible& d : InvisibleCharacters())
        QTest::addRow("U+%04X %s dropped", unsigned(d.character), d.name) << QString(QChar(d.character)) << QString();

    // The text of a break is read up to its terminating zero because it may be longer than one
    // unit. Whatever its length, one break must come out as exactly one space.
    for (const TBreak& b : LineBreaksAndTabs())
        QTest::addRow("%s", b.name) << QString::fromUtf16(b.text) << u" "_s;

    // Left alone: they stand for something else than an apostrophe, a space or a hyphen, or
    // would join or split words if they became one or were dropped.
    for (const char16_t kept : {u'\u2014', u'\u2015', u'\u201C', u'\u201D', u'\u00AB', u'\u00BB', u'\u0060', u'\u00B4',
                                u'\u2033', u'\u1680', u'\u180E', u'\u00E9', u'\u0153', u'\''})
        QTest::addRow("U+%04X kept", unsigned(kept)) << QString(QChar(kept)) << QString(QChar(kept));
}

// Each variant alone, inside a word, and several in a row; nothing around them moves.
void TestMatching::foldTypography()
{
    QFETCH(QString, character);
    QFETCH(QString, expected);
    QCOMPARE(FoldTypography(character), expected);
    // The capital and the accented letters around the character show that folding touches neither
    // case nor accents. For a dropped character the expected text closes up to the two neighbours
    // side by side.
    QCOMPARE(FoldTypography(u"d"_s + character + u"\u00C9t\u00E9"_s), u"d"_s + expected + u"\u00C9t\u00E9"_s);
    // Two in a row must give the replacement twice, so neighbouring spaces are not merged into
    // one. The third, after the letter, shows that positions are still right once earlier
    // characters were replaced or dropped.
    QCOMPARE(FoldTypography(character + character + u"A"_s + character), expected + expected + u"A"_s + expected);
}

// Ties the tables of the program to the tables the tests draw their rows from. The comparison
// works both ways: a fold added to the program without a test entry fails here, and so does a test
// entry the program does not know. Being sets, they ignore order and repeated entries.
void TestMatching::everyFoldIsTested()
{
    QSet<QPair<char16_t, char16_t>> program;
    // Source and target are compared as a pair, so a character folded to the wrong plain one shows
    // up as well as one that is absent.
    for (const TTypographicFold& fold : TypographicFolds())
        program.insert({fold.from, fold.to});
    QSet<QPair<char16_t, char16_t>> tested;
    for (const TVariant& v : TypographicVariants())
        tested.insert({v.variant, v.plain});
    QCOMPARE(program, tested);

    QSet<char16_t> programDropped(DroppedCharacters().begin(), DroppedCharacters().end());
    QSet<char16_t> testedDropped;
    for (const TInvisible& d : InvisibleCharacters())
        testedDropped.insert(d.character);
    QCOMPARE(programDropped, testedDropped);

    QSet<char16_t> programBlanked(BlankedBreaks().begin(), BlankedBreaks().end());
    QSet<char16_t> testedBlanked;
    // BlankedBreaks is compared unit by unit, so a break made of several units has no single
    // counterpart in it and is passed over. Such a break is still covered by its own row in
    // foldTypography_data.
    for (const TBreak& b : LineBreaksAndTabs())
        if (QStringView(b.text).size() == 1)
            testedBlanked.insert(b.text[0]);
    QCOMPARE(programBlanked, testedBlanked);
}

// Accents apart from their letter, as macOS and many PDFs give them, join it (Unicode NFC), also
// across a dropped character; what has no composed form stays as it is.
void TestMatching::foldComposesAccents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("e and acute") << u"e\u0301cluse"_s << u"\u00E9cluse"_s;
    QTest::newRow("capital E and acute") << u"aide d'E\u0301tat"_s << u"aide d'\u00C9tat"_s;
    QTest::newRow("a and grave") << u"passage a\u0300 niveau"_s << u"passage \u00E0 niveau"_s;
    QTest::newRow("a and circumflex") << u"a\u0302me"_s << u"\u00E2me"_s;
    QTest::newRow("c and cedilla") << u"grac\u0327ia"_s << u"gra\u00E7ia"_s;
    QTest::newRow("o and grave, Italian") << u"pero\u0300"_s << u"per\u00F2"_s;
    QTest::newRow("e and diaeresis") << u"Noe\u0308l"_s << u"No\u00EBl"_s;
    QTest::newRow("several in a row") << u"e\u0301le\u0300ve"_s << u"\u00E9l\u00E8ve"_s;
    QTest::newRow("soft hyphen between letter and accent") << u"e\u00AD\u0301cluse"_s << u"\u00E9cluse"_s;
    QTest::newRow("no-break space and decomposed accent") << u"passage\u00A0a\u0300"_s << u"passage \u00E0"_s;
    // There is no loose accent here: NFC replaces this one character by another, so composition
    // can also change text that looks composed already.
    QTest::newRow("Angstrom sign") << u"\u212B"_s << u"\u00C5"_s;
    QTest::newRow("two accents on one letter") << u"e\u0301\u0301"_s << u"\u00E9\u0301"_s;
    QTest::newRow("accent alone stays") << u"\u0301"_s << u"\u0301"_s;
    QTest::newRow("accent after a space stays") << u"a \u0301"_s << u"a \u0301"_s;
    QTest::newRow("accent with no composed form stays") << u"x\u0301"_s << u"x\u0301"_s;
    QTest::newRow("already composed") << u"\u00E9cluse"_s << u"\u00E9cluse"_s;
    // The literal is split in two on purpose: a \x escape takes in every hexadecimal digit that
    // follows, and the letter e is one, so a single literal would read \xD800e. The half pair must
    // neither be replaced nor keep the letter after it from composing.
    QTest::newRow("lone surrogate kept") << (u"\xD800"_s + u"e\u0301"_s) << (u"\xD800"_s + u"\u00E9"_s);
}

void TestMatching::foldComposesAccents()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FoldTypography(text), expected);
    // Folding a folded text again must change nothing. Text can then pass through the folding more
    // than once, and the plain form compares equal to itself.
    QCOMPARE(FoldTypography(expected), expected);
}

// Folded, then trimmed: a variant of a space at either end is a blank like any other.
void TestMatching::trimmedSearchText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u" wagon "_s << u"wagon"_s;
    QTest::newRow("no-break spaces around") << u"\u00A0\u00A0wa\u202F"_s << u"wa"_s;
    QTest::newRow("mixed with blanks") << u"\t\u2009x\u2009 \r\n"_s << u"x"_s;
    // QString() compares equal to any empty string, so this row asks only that nothing is left
    // over and not whether the result is null.
    QTest::newRow("only variants of a space") << u"\u00A0\u3000\u202F"_s << QString();
    QTest::newRow("inside kept as a space") << u"passage\u00A0\u00E0\u00A0niveau"_s << u"passage \u00E0 niveau"_s;
    QTest::newRow("apostrophe at the end") << u"l\u2019"_s << u"l'"_s;
    // The two non-breaking hyphens become plain ones and stay, since only blanks are trimmed from
    // the ends.
    QTest::newRow("case and accents untouched") << u"\u2011\u00C9T\u00C9\u2011"_s << u"-\u00C9T\u00C9-"_s;
}

void TestMatching::trimmedSearchText()
{
    QFETCH(QString, box);
    QFETCH(QString, expected);
    QCOMPARE(TrimmedSearchText(box), expected);
}

// Every variant in place of its plain character finds what the plain text finds, whatever the
// options: the folding comes before case, accents and word separators.
void TestMatching::variantsMatchLikePlain_data()
{
    // Crosses each variant, break and invisible character with the shared option combinations. The
    // option name is part of the row name, so a failure tells which character broke under which
    // boxes.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plainTyped");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("termA");
    QTest::addColumn<QString>("termB");

    // The search text of each plain character, with %1 where the character stands.
    const auto sample = [](char16_t plain) {
        // One search text with the two terms of an entry that it finds. The type is local to the
        // lambda, and the callers take it apart by structured binding in this member order.
        struct TSample {
            QString typed, termA, termB;
        };
        if (plain == u'\'')
            return TSample{u"aide d%1\u00C9tat"_s, u"aide d'\u00C9tat (f)"_s, u"aiuto di Stato (m)"_s};
        // %1 stands twice, and arg replaces both places, so one row tests the variant in two gaps
        // of the same text.
        if (plain == u' ')
            return TSample{u"passage%1\u00E0%1niveau"_s, u"passage \u00E0 niveau (m)"_s, u"passaggio a livello (m)"_s};
        // Used for whatever is neither an apostrophe nor a space, and its term holds a hyphen. A
        // fold to some further plain character needs a branch of its own above, otherwise its
        // typed text would not be found in "semi-remorque" and its rows would fail.
        return TSample{u"semi%1remorque"_s, u"semi-remorque (f)"_s, u"semirimorchio (m)"_s};
    };
    for (const TVariant& v : TypographicVariants()) {
        const auto [typed, termA, termB] = sample(v.plain);
        for (const TOptionCombination& options : FoldOptionCombinations())
            QTest::addRow("U+%04X %s, %s", unsigned(v.variant), v.name, options.name)
                << typed.arg(QChar(v.variant)) << typed.arg(QChar(v.plain)) << options.flags << termA << termB;
    }
    // A line break or a tab between two words, as a wrapped line or a table gives them.
    for (const TBreak& b : LineBreaksAndTabs()) {
        // Breaks fold to a space, so they borrow the space sample. The break goes in as a string
        // because it may be several units long.
        const auto [typed, termA, termB] = sample(u' ');
        for (const TOptionCombination& options : FoldOptionCombinations())
            QTest::addRow("%s, %s", b.name, options.name)
                << typed.arg(QString::fromUtf16(b.text)) << typed.arg(QChar(u' ')) << options.flags << termA << termB;
    }
    // Invisible characters inside a word, and accents apart from their letter.
    for (const TInvisible& d : InvisibleCharacters())
        for (const TOptionCombination& options : FoldOptionCombinations())
            QTest::addRow("U+%04X %s, %s", unsigned(d.character), d.name, options.name)
                << u"semi-remor%1que"_s.arg(QChar(d.character)) << u"semi-remorque"_s << options.flags
                << u"semi-remorque (f)"_s << u"semirimorchio (m)"_s;
    for (const TOptionCombination& options : FoldOptionCombinations()) {
        QTest::addRow("decomposed e acute, %s", options.name)
            << u"e\u0301cluse"_s << u"\u00E9cluse"_s << options.flags << u"\u00E9cluse (f)"_s << u"conca (f)"_s;
        QTest::addRow("decomposed capital E acute, %s", options.name)
            << u"aide d'E\u0301tat"_s << u"aide d'\u00C9tat"_s << options.flags << u"aide d'\u00C9tat (f)"_s
            << u"aiuto di Stato (m)"_s;
    }
    // The Italian side, and a capitalised search text.
    QTest::newRow("Italian side, no-break space")
        << u"passaggio\u00A0a\u00A0livello"_s << u"passaggio a livello"_s << int(WholeWords)
        << u"passage \u00E0 niveau (m)"_s << u"passaggio a livello (m)"_s;
    QTest::newRow("capitals, apostrophe") << u"AIDE D\u2019\u00C9TAT"_s << u"AIDE D'\u00C9TAT"_s << int(Plain)
                                          << u"aide d'\u00C9tat (f)"_s << u"aiuto di Stato (m)"_s;
}

void TestMatching::variantsMatchLikePlain()
{
    QFETCH(QString, typed);
    QFETCH(QString, plainTyped);
    QFETCH(int, flags);
    QFETCH(QString, termA);
    QFETCH(QString, termB);
    const TSearchOptions options = OptionsOf(flags);
    const QString find = NormaliseSearchText(typed, options);
    // The stronger claim comes first: the two normalised texts are identical, so no later step can
    // treat the variant differently from the plain character.
    QCOMPARE(find, NormaliseSearchText(plainTyped, options));
    // Checks that the plain text does find the entry. Without this the row could pass on two texts
    // that are equal but match nothing.
    QVERIFY(EntryMatches(termA, termB, nullptr, NormaliseSearchText(plainTyped, options), options));
    QVERIFY(EntryMatches(termA, termB, nullptr, find, options));
}

void TestMatching::normaliseSearchText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected");

    QTest::newRow("lower-cased") << u"Rail"_s << int(Plain) << u"rail"_s;
    QTest::newRow("trimmed of blanks and controls") << u" \t rail \r\n"_s << int(Plain) << u"rail"_s;
    QTest::newRow("no-break spaces trimmed as blanks") << u"\u00A0rail\u202F"_s << int(Plain) << u"rail"_s;
    QTest::newRow("no-break space inside becomes a space") << u"passage\u00A0\u00E0"_s << int(Plain) << u"passage a"_s;
    QTest::newRow("typographic apostrophe, case-sensitive")
        << u"d\u2019\u00C9tat"_s << int(CaseSensitive) << u"d'Etat"_s;
    QTest::newRow("non-breaking hyphen, whole words")
        << u"semi\u2011remorque"_s << int(WholeWords) << u" semi remorque "_s;
    QTest::newRow("non-breaking hyphen kept as a hyphen")
        << u"semi\u2011remorque"_s << int(Plain) << u"semi-remorque"_s;

    // Whole words: padded first, then the separators become spaces, "-" then "_" then ", ".
    QTest::newRow("whole words padded") << u"rail"_s << int(WholeWords) << u" rail "_s;
    QTest::newRow("whole words padded after trimming") << u"  rail \t"_s << int(WholeWords) << u" rail "_s;
    QTest::newRow("hyphen") << u"semi-remorque"_s << int(WholeWords) << u" semi remorque "_s;
    QTest::newRow("underscore") << u"semi_remorque"_s << int(WholeWords) << u" semi remorque "_s;
    // Comma and space are replaced together by one space. Were the comma alone blanked, two spaces
    // would remain and the text would no longer fit a term that has the two words one space apart.
    QTest::newRow("comma and space") << u"wagon, vagone"_s << int(WholeWords) << u" wagon vagone "_s;
    QTest::newRow("comma alone stays") << u"wagon,vagone"_s << int(WholeWords) << u" wagon,vagone "_s;
    // The order matters here: the underscore turns into a space first, which forms the ", " that
    // the last step then reduces to one space. The other way round, the comma would remain.
    QTest::newRow("underscore replaced before comma-space")
        << u"wagon,_vagone"_s << int(WholeWords) << u" wagon vagone "_s;
    QTest::newRow("hyphen replaced before comma-space") << u"wagon,-vagone"_s << int(WholeWords) << u" wagon vagone "_s;
    // The hyphen becomes a space next to the padding one, giving " rail" and two spaces. Runs of
    // spaces are not squeezed, so such a text needs two spaces in the searched text as well.
    QTest::newRow("trailing hyphen leaves two spaces") << u"rail-"_s << int(WholeWords) << u" rail  "_s;
    QTest::newRow("separators kept without whole words")
        << u"semi-remorque, x_y"_s << int(Plain) << u"semi-remorque, x_y"_s;

    // Case and accents: full lower-casing, then the fixed accent table.
    QTest::newRow("capital accented letters lower-cased") << u"\u00C9COLE"_s << int(KeepAccents) << u"\u00E9cole"_s;
    QTest::newRow("capital accented letters folded") << u"\u00C9COLE"_s << int(Plain) << u"ecole"_s;
    QTest::newRow("lowered before folding") << u"\u00CATRE"_s << int(Plain) << u"etre"_s;
    QTest::newRow("case-sensitive folds a capital with a row") << u"\u00C9COLE"_s << int(CaseSensitive) << u"ECOLE"_s;
    QTest::newRow("case-sensitive keeps a capital without a row")
        << u"\u00CAtre"_s << int(CaseSensitive) << u"\u00CAtre"_s;
    QTest::newRow("case-sensitive, accents kept")
        << u"\u00C9lev\u00E9"_s << int(CaseSensitive | KeepAccents) << u"\u00C9lev\u00E9"_s;
    // One character becomes two, so positions and lengths before and after normalising cannot be
    // assumed to agree.
    QTest::newRow("ligature folds to two letters") << u"\u0152uvre"_s << int(Plain) << u"oeuvre"_s;
    QTest::newRow("non-Latin capitals lower-cased")
        << u"\u0393\u03A1\u0391\u039C\u039C\u0397"_s << int(Plain) << u"\u03B3\u03C1\u03B1\u03BC\u03BC\u03B7"_s;
    QTest::newRow("every step") << u" Semi-Remorque_\u00C9t\u00E9 "_s << int(WholeWords) << u" semi remorque ete "_s;
}

void TestMatching::normaliseSearchText()
{
    QFETCH(QString, typed);
    QFETCH(int, flags);
    QFETCH(QString, expected);
    QCOMPARE(NormaliseSearchText(typed, OptionsOf(flags)), expected);
}

// The parts stand in a fixed order whatever the display order: side A's term, side B's term,
// the note; each as " part ", so two parts are always two spaces apart.
void TestMatching::buildHaystack_data()
{
    // A note column of QString() means that no note part is built at all. The side flags drop a
    // term together with its two spaces, so no gap marks the place of a side that is not searched.
    QTest::addColumn<QString>("termA");
    QTest::addColumn<QString>("termB");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected");

    QTest::newRow("both sides") << u"wagon (m)"_s << u"vagone (m)"_s << QString() << int(Plain)
                                << u" wagon (m)  vagone (m) "_s;
    QTest::newRow("both sides and the note") << u"wagon (m)"_s << u"vagone (m)"_s << u"Sur rails."_s << int(Plain)
                                             << u" wagon (m)  vagone (m)  Sur rails. "_s;
    QTest::newRow("side A only") << u"wagon (m)"_s << u"vagone (m)"_s << QString() << int(OnlySideA)
                                 << u" wagon (m) "_s;
    QTest::newRow("side B only") << u"wagon (m)"_s << u"vagone (m)"_s << QString() << int(OnlySideB)
                                 << u" vagone (m) "_s;
    QTest::newRow("side B and the note") << u"wagon (m)"_s << u"vagone (m)"_s << u"Sur rails."_s << int(OnlySideB)
                                         << u" vagone (m)  Sur rails. "_s;
    // An empty note adds its two framing spaces and nothing between them. With the closing space
    // of side B, the text ends in three.
    QTest::newRow("empty note still a part")
        << u"wagon (m)"_s << u"vagone (m)"_s << u""_s << int(Plain) << u" wagon (m)  vagone (m)   "_s;
    // WholeWords is set, yet the hyphen and the capitals remain: joining the parts is separate
    // from normalising them, which NormaliseHaystack does afterwards.
    QTest::newRow("terms as given") << u"Semi-Remorque"_s << u"\u00C9t\u00E9"_s << QString() << int(WholeWords)
                                    << u" Semi-Remorque  \u00C9t\u00E9 "_s;
}

void TestMatching::buildHaystack()
{
    QFETCH(QString, termA);
    QFETCH(QString, termB);
    QFETCH(QString, note);
    QFETCH(int, flags);
    QFETCH(QString, expected);
    QCOMPARE(BuildHaystack(termA, termB, NoteOrNull(note), OptionsOf(flags)), expected);
}

// Like the search text, but neither trimmed nor padded.
void TestMatching::normaliseHaystack_data()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected");

    // No spaces are added here because BuildHaystack has already framed every part. Those frames
    // are what lets a padded search word match at the very start or end of a term.
    QTest::newRow("whole words, no padding") << u"Rail-Route"_s << int(WholeWords) << u"rail route"_s;
    // The two spaces between the parts must survive normalising, or a phrase could match from the
    // end of one term into the next.
    QTest::newRow("outer spaces kept") << u" Semi-Remorque  \u00C9t\u00E9 "_s << int(WholeWords)
                                       << u" semi remorque  ete "_s;
    QTest::newRow("separators kept without whole words") << u" rail-route "_s << int(Plain) << u" rail-route "_s;
    QTest::newRow("case-sensitive") << u" \u00C9cole  \u00CAtre "_s << int(CaseSensitive) << u" Ecole  \u00CAtre "_s;
}

void TestMatching::normaliseHaystack()
{
    QFETCH(QString, haystack);
    QFETCH(int, flags);
    QFETCH(QString, expected);
    QCOMPARE(NormaliseHaystack(haystack, OptionsOf(flags)), expected);
}

// These rows serve two tests: entryMatches checks the result itself, and
// lowByteFilterKeepsTheMatches reruns them against the filter. A new row without a note that
// expects a match therefore also puts a demand on the filter.
void TestMatching::entryMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("termA");
    QTest::addColumn<QString>("termB");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("matches");

    // Whole words
    QTest::newRow("rail in railway") << u"rail"_s << int(Plain) << u"railway"_s << u"ferrovia (f)"_s << QString()
                                     << true;
    // The search text is " rail " with its padding, and in " railway " the l is followed by a w.
    // Whole words are nothing more than this search for a padded text.
    QTest::newRow("whole word rail not in railway")
        << u"rail"_s << int(WholeWords) << u"railway"_s << u"ferrovia (f)"_s << QString() << false;
    QTest::newRow("whole word rail in rail-route")
        << u"rail"_s << int(WholeWords) << u"rail-route"_s << u"strada-rotaia (f)"_s << QString() << true;
    QTest::newRow("whole word rail in rail_route")
        << u"rail"_s << int(WholeWords) << u"rail_route"_s << u"strada-rotaia (f)"_s << QString() << true;
    QTest::newRow("whole word rail after comma")
        << u"rail"_s << int(WholeWords) << u"route, rail"_s << u"x"_s << QString() << true;
    QTest::newRow("whole word rail not before a bare comma")
        << u"rail"_s << int(WholeWords) << u"rail,route"_s << u"x"_s << QString() << false;
    // The note becomes " sur le rail. ", where a full stop stands in place of the closing space
    // that " rail " needs.
    QTest::newRow("full stop is no separator")
        << u"rail"_s << int(WholeWords) << u"x"_s << u"y"_s << u"Sur le rail."_s << false;
    QTest::newRow("hyphenated in hyphenated") << u"semi-remorque"_s << int(WholeWords) << u"semi-remorque (f)"_s
                                              << u"semirimorchio (m)"_s << QString() << true;
    QTest::newRow("hyphenated in spaced")
        << u"semi-remorque"_s << int(WholeWords) << u"semi remorque"_s << u"semirimorchio"_s << QString() << true;
    QTest::newRow("spaced in hyphenated") << u"semi remorque"_s << int(WholeWords) << u"semi-remorque (f)"_s
                                          << u"semirimorchio (m)"_s << QString() << true;
    QTest::newRow("hyphenated not in spaced without whole words")
        << u"semi-remorque"_s << int(Plain) << u"semi remorque"_s << u"semirimorchio"_s << QString() << false;
    QTest::newRow("whole word essieu not in l'essieu")
        << u"essieu"_s << int(WholeWords) << u"l'essieu (m)"_s << u"l'asse (m)"_s << QString() << false;
    QTest::newRow("essieu in l'essieu") << u"essieu"_s << int(Plain) << u"l'essieu (m)"_s << u"l'asse (m)"_s
                                        << QString() << true;
    // The bracket itself is no separator; the word is found because a space stands before it, as
    // in " essieu (m) ".
    QTest::newRow("whole word before a bracket")
        << u"essieu"_s << int(WholeWords) << u"essieu (m)"_s << u"asse (m)"_s << QString() << true;
    QTest::newRow("whole words only in order") << u"remorque semi"_s << int(WholeWords) << u"semi-remorque (f)"_s
                                               << u"semirimorchio (m)"_s << QString() << false;
    // The hyphen between two spaces turns into a third space, and the search text has only one
    // between its words.
    QTest::newRow("whole words not across a spaced hyphen")
        << u"semi remorque"_s << int(WholeWords) << u"semi - remorque"_s << u"x"_s << QString() << false;
    QTest::newRow("whole words not across two spaces")
        << u"semi remorque"_s << int(WholeWords) << u"semi  remorque"_s << u"x"_s << QString() << false;
    // The word is the last thing in the term and is found through the closing space that frames
    // its part.
    QTest::newRow("whole word ending side B")
        << u"vagone"_s << int(WholeWords) << u"wagon"_s << u"vagone"_s << QString() << true;

    // Case
    QTest::newRow("capitals find lower case")
        << u"TRAIN"_s << int(Plain) << u"train (m)"_s << u"treno (m)"_s << QString() << true;
    QTest::newRow("case-sensitive capitals")
        << u"TRAIN"_s << int(CaseSensitive) << u"train (m)"_s << u"treno (m)"_s << QString() << false;
    QTest::newRow("accented capital finds lower case")
        << u"\u00C9COLE"_s << int(Plain) << u"\u00E9cole"_s << u"scuola (f)"_s << QString() << true;
    QTest::newRow("accented capital, accents kept")
        << u"\u00C9COLE"_s << int(KeepAccents) << u"\u00E9cole"_s << u"scuola (f)"_s << QString() << true;
    QTest::newRow("lower case finds accented capital, accents kept")
        << u"\u00E9cole"_s << int(KeepAccents) << u"\u00C9cole"_s << u"Scuola (f)"_s << QString() << true;
    QTest::newRow("case-sensitive accented capital")
        << u"\u00C9COLE"_s << int(CaseSensitive) << u"\u00E9cole"_s << u"scuola (f)"_s << QString() << false;

    // Accents
    QTest::newRow("case-sensitive Ecole finds capital-accented Ecole")
        << u"Ecole"_s << int(CaseSensitive) << u"\u00C9cole"_s << u"Scuola (f)"_s << QString() << true;
    QTest::newRow("case-sensitive Ecole not lower-case ecole")
        << u"Ecole"_s << int(CaseSensitive) << u"\u00E9cole"_s << u"scuola (f)"_s << QString() << false;
    QTest::newRow("case-sensitive Etre not Etre with circumflex")
        << u"Etre"_s << int(CaseSensitive) << u"\u00CAtre"_s << u"essere"_s << QString() << false;
    QTest::newRow("ETRE finds Etre with circumflex")
        << u"ETRE"_s << int(Plain) << u"\u00CAtre"_s << u"essere"_s << QString() << true;
    QTest::newRow("ELEVE finds accented eleve")
        << u"ELEVE"_s << int(Plain) << u"\u00E9lev\u00E9"_s << u"alto"_s << QString() << true;
    QTest::newRow("ELEVE, accents kept") << u"ELEVE"_s << int(KeepAccents) << u"\u00E9lev\u00E9"_s << u"alto"_s
                                         << QString() << false;
    QTest::newRow("accented search text folded too")
        << u"\u00E9lev\u00E9"_s << int(Plain) << u"eleve"_s << u"alto"_s << QString() << true;

    // Sides and parts
    QTest::newRow("side B term, side A only")
        << u"vagone"_s << int(OnlySideA) << u"wagon (m)"_s << u"vagone (m)"_s << QString() << false;
    QTest::newRow("side B term, side B only")
        << u"vagone"_s << int(OnlySideB) << u"wagon (m)"_s << u"vagone (m)"_s << QString() << true;
    QTest::newRow("side A term, side B only")
        << u"wagon"_s << int(OnlySideB) << u"wagon (m)"_s << u"vagone (m)"_s << QString() << false;
    // The searched text holds "(m)" and "vagone" two spaces apart, while one is typed. The row
    // after it types two and does match, since spaces inside the search text are kept as they are.
    QTest::newRow("parts do not join") << u"(m) vagone"_s << int(Plain) << u"wagon (m)"_s << u"vagone (m)"_s
                                       << QString() << false;
    QTest::newRow("side A before side B")
        << u"(m)  vagone"_s << int(Plain) << u"wagon (m)"_s << u"vagone (m)"_s << QString() << true;
    QTest::newRow("side B not before side A")
        << u"(m)  wagon"_s << int(Plain) << u"wagon (m)"_s << u"vagone (m)"_s << QString() << false;
    QTest::newRow("note after side B") << u"(m)  sur"_s << int(Plain) << u"wagon (m)"_s << u"vagone (m)"_s
                                       << u"Sur rails."_s << true;
    QTest::newRow("note not before side A")
        << u"rails.  wagon"_s << int(Plain) << u"wagon (m)"_s << u"vagone (m)"_s << u"Sur rails."_s << false;
    QTest::newRow("word of the note") << u"cat\u00E9naire"_s << int(Plain) << u"wagon (m)"_s << u"vagone (m)"_s
                                      << u"Jamais sous la cat\u00E9naire."_s << true;
    QTest::newRow("no note given") << u"cat\u00E9naire"_s << int(Plain) << u"wagon (m)"_s << u"vagone (m)"_s
                                   << QString() << false;
    // The side flags pick among the terms only. The note is searched whichever side is chosen, so
    // the word is found there although side B is off.
    QTest::newRow("note searched with side A only")
        << u"vagone"_s << int(OnlySideA) << u"wagon (m)"_s << u"vagone (m)"_s << u"Voir vagone."_s << true;
    // The note becomes " sous catenaire haute ", so the hyphen and the underscore give the word
    // the spaces it needs on both sides.
    QTest::newRow("note normalised like the terms") << u"cat\u00E9naire"_s << int(WholeWords) << u"wagon (m)"_s
                                                    << u"vagone (m)"_s << u"Sous-CAT\u00C9NAIRE_haute"_s << true;
}

void TestMatching::entryMatches()
{
    QFETCH(QString, typed);
    QFETCH(int, flags);
    QFETCH(QString, termA);
    QFETCH(QString, termB);
    QFETCH(QString, note);
    QFETCH(bool, matches);
    const TSearchOptions options = OptionsOf(flags);
    // Follows the path of a search: the typed text is normalised once with the options, then
    // compared with an entry under the same options. Using different options for the two would
    // compare texts that were prepared by different rules.
    QCOMPARE(EntryMatches(termA, termB, NoteOrNull(note), NormaliseSearchText(typed, options), options), matches);
}

// The first test of a search, on the low bytes of the terms alone, keeps every entry that the
// rules match: the rows above without a note.
void TestMatching::lowByteFilterKeepsTheMatches_data()
{
    // Calling the other data function adds its columns and rows to this test's table, so the two
    // tests cannot drift apart.
    entryMatches_data();
}

void TestMatching::lowByteFilterKeepsTheMatches()
{
    QFETCH(QString, typed);
    QFETCH(int, flags);
    QFETCH(QString, termA);
    QFETCH(QString, termB);
    QFETCH(QString, note);
    QFETCH(bool, matches);
    // Skips the current row only; the rows that follow still run. FilterKeeps sees nothing but the
    // two terms, so it could not know of a match that lies in the note.
    if (!note.isNull())
        QSKIP("the notes are opened whole");
    // The demand goes one way. Keeping an entry that does not match is allowed, because low bytes
    // cannot tell every character apart: U+0165 and the letter e both end in 0x65. Dropping one
    // that matches would lose a result.
    if (matches)
        QVERIFY(FilterKeeps(typed, flags, termA, termB));
}

// ... and rules out an entry whose low bytes cannot give the search text, whatever the high bytes.
void TestMatching::lowByteFilterRulesOut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("termA");
    QTest::addColumn<QString>("termB");
    QTest::addColumn<bool>("kept");
    QTest::newRow("another word") << u"quai"_s << int(Plain) << u"gare (f)"_s << u"stazione (f)"_s << false;
    QTest::newRow("the word") << u"quai"_s << int(Plain) << u"gare, quai (m)"_s << u"banchina (f)"_s << true;
    QTest::newRow("capitals") << u"QUAI"_s << int(Plain) << u"Quai (m)"_s << u"banchina (f)"_s << true;
    // The low bytes of Q and q are 0x51 and 0x71, so case can be told apart without the high
    // bytes.
    QTest::newRow("capitals, case-sensitive")
        << u"QUAI"_s << int(CaseSensitive) << u"quai (m)"_s << u"banchina (f)"_s << false;
    QTest::newRow("a letter apart") << u"ecole"_s << int(Plain) << u"\u00E9cale"_s << u"scalo"_s << false;
    QTest::newRow("accent folded") << u"ecole"_s << int(Plain) << u"\u00E9cole"_s << u"scuola"_s << true;
    QTest::newRow("accent kept") << u"ecole"_s << int(KeepAccents) << u"\u00E9cole"_s << u"scuola"_s << false;
    QTest::newRow("ligature folded") << u"coeur"_s << int(Plain) << u"c\u0153ur"_s << u"cuore"_s << true;
    QTest::newRow("whole word in a longer one")
        << u"rail"_s << int(WholeWords) << u"railway"_s << u"ferrovia"_s << false;
    QTest::newRow("whole word after a comma") << u"rail"_s << int(WholeWords) << u"route, rail"_s << u"x"_s << true;
    // The terms are two spaces apart in the searched text, so a phrase with one space cannot run
    // from one into the other, and the filter may say so.
    QTest::newRow("across the sides") << u"gare stazione"_s << int(Plain) << u"gare"_s << u"stazione"_s << false;
    QTest::newRow("the side not searched") << u"stazione"_s << int(OnlySideA) << u"gare"_s << u"stazione"_s << false;
}

void TestMatching::lowByteFilterRulesOut()
{
    QFETCH(QString, typed);
    QFETCH(int, flags);
    QFETCH(QString, termA);
    QFETCH(QString, termB);
    QFETCH(bool, kept);
    // Here the answer has to agree both ways. The rows expecting true guard against a filter that
    // rules out too much, those expecting false against one that rules out nothing.
    QCOMPARE(FilterKeeps(typed, flags, termA, termB), kept);
}

// Random terms from units chosen for what the normalisation does with them (capitals, accents,
// expansions, separators, a surrogate pair, a combining mark) and for their low bytes (units whose
// low byte is a letter's or a separator's), searched for pieces of themselves and for random texts
// under every combination of options: no entry that matches is ruled out.
void TestMatching::lowByteFilterKeepsEveryMatchOfRandomTerms()
{
    // Some of these look like a separator once the high byte is gone: U+0120 and U+0220 end in
    // 0x20 like the space, U+012D in 0x2D like the hyphen, and U+015F in 0x5F like the underscore.
    const QString units = u"aeiouqrstlnAEQRTS -_,'()\u00E9\u00C9\u00EA\u00E8\u00E7\u00C7\u00E6\u00C6\u0153\u0152"
                          u"\u0161\u0160\u00DF\u1E9E\u0130\u0131\uFB01\u0301\u0171\u0165\u0161\u0120\u012D"
                          u"\u015F\u2019\u2013\u00A0\uFF21\u03A3\u0345\u1F88\u0149\u0265\u0241\u0220\u0069"_s;
    const QString pair = u"\U00010400"_s; // a capital whose lower case is another pair
    // The fixed seed gives the same terms on every run, so a failing round can be repeated.
    QRandomGenerator random(1417);
    const auto randomText = [&](int maxLength) {
        QString text;
        // bounded excludes its upper limit, hence the + 1: the number of draws runs from 0 to
        // maxLength, and empty terms occur. A draw may add the surrogate pair, so a text can be up
        // to twice maxLength units long.
        for (int n = random.bounded(maxLength + 1); n > 0; --n) {
            // About one draw in twenty. The pair is added as a whole because the other branch
            // picks single code units and could not keep its halves together.
            if (random.bounded(20) == 0)
                text += pair;
            else
                text += units[random.bounded(int(units.size()))];
        }
        return text;
    };
    int matched = 0;
    int ruledOut = 0;
    for (int round = 0; round < 3000; ++round) {
        const QString termA = randomText(12);
        const QString termB = randomText(12);
        // The rounds take turns: both sides, side A only, side B only, each in a third of the 3000
        // rounds.
        const int sides = round % 3 == 1 ? OnlySideA : round % 3 == 2 ? OnlySideB : 0;
        // The three option flags fill the bits 1, 2 and 4, so a number from 0 to 7 gives each of
        // their eight combinations.
        const int flags = (random.bounded(8) & (WholeWords | CaseSensitive | KeepAccents)) | sides;
        const TSearchOptions options = OptionsOf(flags);
        // A piece of the entry's own searched text, or a text of its own.
        QString typed;
        if (random.bounded(2) == 0) {
            // Two spaces lie between the terms, as in the text BuildHaystack makes, so a piece can
            // reach across them. The string has at least six characters even when both terms are
            // empty, which keeps the limit passed to bounded above zero.
            const QString haystack = u"  "_s + termA + u"  "_s + termB + u"  "_s;
            const int from = random.bounded(int(haystack.size()));
            // Takes one to six units, fewer near the end, where mid stops. The cut may fall inside
            // a surrogate pair, so lone halves are searched for too. A piece is no sure match: it
            // may come from the side that is switched off.
            typed = haystack.mid(from, 1 + random.bounded(6));
        } else {
            typed = randomText(5);
        }
        // The full rules serve as the reference, and the filter is measured against them. Both get
        // the same typed text and options, so a difference can only come from the filter.
        const bool matches = EntryMatches(termA, termB, nullptr, NormaliseSearchText(typed, options), options);
        const bool kept = FilterKeeps(typed, flags, termA, termB);
        if (matches) {
            ++matched;
            // The typed text is also printed as the hexadecimal of its UTF-16 bytes, since
            // combining marks and half pairs are hard to read in a log. Each later arg fills the
            // lowest number still open: the flags take %4 and the hexadecimal takes %5, though %5
            // stands earlier in the message.
            QVERIFY2(kept,
                     qPrintable(
                         u"\"%1\" (%5) in \"%2\" / \"%3\", options %4"_s.arg(typed, termA, termB)
                             .arg(flags)
                             .arg(QString::fromLatin1(
                                 QByteArray(reinterpret_cast<const char*>(typed.utf16()), typed.size() * 2).toHex()))));
        } else if (!kept) {
            // Counts only non-matches that the filter rejected. A non-match that it keeps is
            // neither a failure nor counted.
            ++ruledOut;
        }
    }
    // The rounds did test something both ways.
    QVERIFY2(matched > 300, qPrintable(QString::number(matched)));
    // Without this floor, a filter that was never usable, or that kept everything, would pass all
    // the rounds above.
    QVERIFY2(ruledOut > 300, qPrintable(QString::number(ruledOut)));
}

// Every code unit of the basic plane as a term, searched for what the rules make of it, under
// each combination of the case and accent options: the filter keeps it. (What the filter knows of
// each unit is built from the same rules, once per combination: this shows it is whole.)
void TestMatching::lowByteFilterKeepsEveryUnit()
{
    for (const int flags : {int(Plain), int(CaseSensitive), int(KeepAccents), CaseSensitive | KeepAccents}) {
        // The single unit is the term of side A and side B has none, so only side A is searched.
        // This agrees with the nullptr given to MayMatch for side B below.
        const TSearchOptions options = OptionsOf(flags | OnlySideA);
        // The counter is wider than a code unit because a char16_t cannot reach 0x10000: it would
        // wrap to zero after 0xFFFF and the loop would not end. It starts just above the space.
        for (uint32_t u = 0x21; u < 0x10000; ++u) {
            // Surrogates stand for a character only in pairs, so one of them alone is no term to
            // test here.
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const QString term{QChar(char16_t(u))};
            // Normalised as a haystack and not as a typed text, so nothing is trimmed or padded
            // and the search text is just what the rules turn the term into. For U+0153 with
            // accents ignored that is "oe", which the filter must then accept from the single low
            // byte 0x53.
            const QString find = NormaliseHaystack(term, options);
            if (!EntryMatches(term, QString(), nullptr, find, options))
                continue; // (a unit the rules take for a blank)
            // Built anew for each unit because the search text changes with it. As in FilterKeeps,
            // a filter that is not usable counts as keeping the entry.
            const TLowByteFilter filter(find, options);
            const TLowBytesOf low(term);
            QVERIFY2(!filter.Usable() || filter.MayMatch(&low.view, nullptr),
                     qPrintable(u"U+%1, options %2"_s.arg(u, 4, 16, QLatin1Char('0')).arg(flags)));
        }
    }
}

// Runs the tests without creating an application object, which text rules do not need. The class
// is declared in a source file and has Q_OBJECT, so the moc output has to be included after it.
QTEST_APPLESS_MAIN(TestMatching)
#include "tst_matching.moc"
