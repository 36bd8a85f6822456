// The notes panel: where the search text is marked in a note (FindMarks), and what the window
// shows for the selected row: the title line of the one-column layout, the marks, the scroll bar.
#include "NotesMarking.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

// Formats are compared with this colour for equality, so another shade in the panel would make
// marks and titles go unrecognised.
const QColor kDarkRed(139, 0, 0);

// "p:l p:l ..." for a list of ranges, to compare in one go.
QString RangesText(const std::vector<std::pair<int, int>>& ranges)
{
    // No ranges give an empty string, which QCOMPARE treats as equal to the QString() in the data
    // rows.
    QStringList parts;
    for (const auto& [position, length] : ranges)
        parts << QString::number(position) + u':' + QString::number(length);
    return parts.join(u' ');
}

// The real product's values are the base and only the layout and the notes switches are replaced,
// so the key and the sizes stay those the window normally uses.
TProductValues NotesProduct(int columns)
{
    TProductValues p = ThisProduct();
    p.iNumbOfLang = static_cast<uint8_t>(columns);
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    // Everything listed from the start: row r is the r-th French term.
    p.strStartLetter = p.strAllLetters;
    return p;
}

// A window over a few pairs and their notes. The French terms are given in alphabetical order,
// so that pair, row and note number agree.
struct TNotesWindow {
    // The order of these members matters: the content is sealed with the product's key and the
    // window is built from both, so they must be constructed before w and are destroyed after it.
    TProductValues product;
    TTestContent content;
    TfMain w;
    QStringList messages;

    // The passphrase is derived from the same product values the window receives, so that it can
    // decrypt the test content. The note at index i belongs to pair i.
    TNotesWindow(int columns, const TTestContent::TPairs& pairs, const std::vector<QString>& notes)
        : product(NotesProduct(columns)),
          content(pairs, TTestContent::Passphrase(product.strKeyPrefix, product.strKeyHex), notes),
          w(product, content.Content())
    {
        // Messages are collected instead of shown, so a test can require that there were none.
        w.SetMessageSink([this](const QString& m) { messages << m; });
    }

    // Tests that reach a note through its row number check this first. If the French terms were
    // given out of alphabetical order, row, pair and note would no longer coincide.
    bool RowsArePairs() const
    {
        for (int i = 0; i < content.Count(); ++i)
            if (content.IdOf(i) != i || content.SlotAOf(i) != i)
                return false;
        return true;
    }

    // The panel is not explicitly refilled here. The caller does that with GetNotes() or by
    // selecting another row.
    void SetSearch(const QString& text, bool matchCase, bool wholeWord, bool ignoreAccents, bool inNotes)
    {
        w.chkCaseSensitive->setChecked(matchCase);
        w.chkWholeWordsOnly->setChecked(wholeWord);
        w.chkIgnoreAccents->setChecked(ignoreAccents);
        w.chkSearchInNotes->setChecked(inNotes);
        w.EditSearch->setText(text);
        // Typing arms the type-ahead; these tests look at the notes only.
        w.timerListViewSearch->stop();
        w.timerFirstLetterSearch->stop();
    }

    // The text of the note, after the title line in the one-column layout.
    int NoteStart(int row) const
    {
        // The 2 stands for the two line breaks after the title: with the caption "quai" the note
        // begins at 4 + 2 = 6. In the two-column layout the note begins at 0.
        return product.iNumbOfLang == 1 ? static_cast<int>(w.lvResults->Model()->Caption(row).size()) + 2 : 0;
    }
};

bool IsMark(const QTextCharFormat& f)
{
    // Both properties are needed because the title line is dark red as well; colour alone would
    // count it as a mark.
    return f.fontUnderline() && f.foreground().color() == kDarkRed;
}

// The format of the character at index i of the document's plain text.
QTextCharFormat FormatAt(QTextDocument* doc, int i)
{
    // charFormat() describes the character before the cursor, so the cursor must end at i + 1. For
    // i = 0 it ends at 1 and reports the first character.
    QTextCursor c(doc);
    c.setPosition(i);
    c.setPosition(i + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

// "^" under every marked character from index from on, blanks elsewhere, trailing blanks
// dropped. A mark before from (in the title line) is reported in front.
QString MarkMask(QTextEdit* edit, int from = 0)
{
    QTextDocument* doc = edit->document();
    // characterCount() includes the closing paragraph separator: "la gare" counts 8, so 7
    // characters remain.
    const int length = doc->characterCount() - 1;
    // from may lie beyond the end when the panel is empty; qMax then gives an empty mask instead
    // of a negative size.
    QString mask(qMax(0, length - from), u' ');
    bool markedBefore = false;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of equal format within a block, but its position counts from the
            // start of the document. With from = 6, a mark at 9 of length 4 fills mask places 3 to
            // 6, which reads "   ^^^^".
            const QTextFragment fragment = it.fragment();
            if (!IsMark(fragment.charFormat()))
                continue;
            for (int i = fragment.position(); i < fragment.position() + fragment.length(); ++i)
                if (i < from)
                    markedBefore = true;
                else if (i - from < mask.size())
                    mask[i - from] = u'^';
        }
    // After this a text without marks gives an empty mask, so the data rows can expect QString().
    while (mask.endsWith(u' '))
        mask.chop(1);
    return markedBefore ? u"(marked before the note) "_s + mask : mask;
}

QString Words(int count)
{
    // Six words repeat in turn, so the length is predictable: a round takes 26 letters and 6
    // blanks, and Words(120) has 20 * 32 - 1 = 639 characters.
    const QStringList words = {u"voie"_s, u"quai"_s, u"train"_s, u"gare"_s, u"rail"_s, u"ligne"_s};
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << words[i % words.size()];
    return out.join(u' ');
}

} // namespace

// Qt Test pairs each test with the function of the same name ending in _data and runs it once per
// row, so each row gets a fresh window where the test makes one.
class TestNotes : public QObject {
    Q_OBJECT

private slots:
    void findMarks_data();
    void findMarks();
    void marksInWindow_data();
    void marksInWindow();
    void titleLine_data();
    void titleLine();
    void formatsDoNotCarryOver_data();
    void formatsDoNotCarryOver();
    void noteFollowsSelection_data();
    void noteFollowsSelection();
    void scrollBar_data();
    void scrollBar();
};

void TestNotes::findMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("ignoreAccents");
    QTest::addColumn<QString>("ranges");

    // The search moves on by one character after a hit, not by the length of the word. In five
    // letters a word of three can start at 0, 1 and 2.
    QTest::newRow("overlapping") << u"aaaaa"_s << u"aaa"_s << 0 << false << false << false << u"0:3 1:3 2:3"_s;
    QTest::newRow("any case") << u"Gare gare GARE"_s << u"Gare"_s << 0 << false << false << false << u"0:4 5:4 10:4"_s;
    QTest::newRow("match case") << u"Gare gare GARE"_s << u"Gare"_s << 0 << true << false << false << u"0:4"_s;
    QTest::newRow("inside a word") << u"garer gare"_s << u"gare"_s << 0 << false << false << false << u"0:4 6:4"_s;
    QTest::newRow("whole word") << u"garer gare"_s << u"gare"_s << 0 << false << true << false << u"6:4"_s;
    // "gare2" and "2gare" are refused because of the digit next to the word. The full stop does
    // not count as part of a word, so the hit at 12 stands.
    QTest::newRow("digits are word characters")
        << u"gare2 2gare gare."_s << u"gare"_s << 0 << false << true << false << u"12:4"_s;
    QTest::newRow("accented neighbour") << u"garé gare"_s << u"gar"_s << 0 << false << true << false << QString();
    QTest::newRow("accents ignored") << u"voie routi\u00E8re"_s << u"routiere"_s << 0 << false << false << true
                                     << u"5:8"_s;
    QTest::newRow("accents kept") << u"voie routi\u00E8re"_s << u"routiere"_s << 0 << false << false << false
                                  << QString();
    QTest::newRow("accented search, plain text")
        << u"voie routiere"_s << u"routi\u00E8re"_s << 0 << false << false << true << u"5:8"_s;
    QTest::newRow("capital accents folded")
        << u"\u00C9T\u00C9 \u00E9t\u00E9"_s << u"ete"_s << 0 << false << false << true << u"0:3 4:3"_s;
    // Ignoring accents turns one oe ligature into two letters, which puts "gare" at 15 in the
    // folded text. The range must refer to the original, where it starts at 14.
    QTest::newRow("after oe") << u"le c\u0153ur de la gare"_s << u"gare"_s << 0 << false << false << true << u"14:4"_s;
    QTest::newRow("after ae") << u"ex \u00E6quo en gare"_s << u"gare"_s << 0 << false << false << true << u"11:4"_s;
    // Five searched letters cover four characters of the text, so the length of a range can differ
    // from that of the word.
    QTest::newRow("word over oe") << u"le c\u0153ur"_s << u"coeur"_s << 0 << false << false << true << u"3:4"_s;
    // The match begins at the second half of the ligature. A single character cannot be half
    // marked, so the range is widened to include it: the ligature, u and v, hence 0:3.
    QTest::newRow("half of oe") << u"\u0153uvre"_s << u"euv"_s << 0 << false << false << true << u"0:3"_s;
    QTest::newRow("whole word after oe") << u"c\u0153ur gare"_s << u"gare"_s << 0 << false << true << true << u"5:4"_s;
    // A hit that begins before the start position is dropped, even though part of it lies after
    // that position.
    QTest::newRow("from the start position") << u"gare gare"_s << u"gare"_s << 1 << false << false << false << u"5:4"_s;
    // The start position counts characters of the original text, and a hit exactly at it is
    // included.
    QTest::newRow("start after oe") << u"c\u0153ur gare gare"_s << u"gare"_s << 5 << false << false << true
                                    << u"5:4 10:4"_s;
    // Positions outside the text are tolerated: one past the end finds nothing, and a negative one
    // acts as 0.
    QTest::newRow("start past the end") << u"gare"_s << u"gare"_s << 9 << false << false << true << QString();
    QTest::newRow("negative start") << u"gare"_s << u"gare"_s << -4 << false << false << false << u"0:4"_s;
    QTest::newRow("word longer than text") << u"gar"_s << u"gare"_s << 0 << false << false << false << QString();
    // An empty word gives no ranges, rather than an empty hit at each position.
    QTest::newRow("empty word") << u"gare"_s << QString() << 0 << false << false << false << QString();
    QTest::newRow("empty text") << QString() << u"gare"_s << 0 << false << true << true << QString();
}

void TestNotes::findMarks()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, start);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, ignoreAccents);
    QFETCH(QString, ranges);
    // The braces fill the options by position: case, whole word, accents. They are plain bools, so
    // a swapped pair would compile and show only as wrong ranges.
    QCOMPARE(RangesText(FindMarks(text, word, start, {matchCase, wholeWord, ignoreAccents})), ranges);
}

void TestNotes::marksInWindow_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("ignoreAccents");
    QTest::addColumn<bool>("inNotes");
    QTest::addColumn<QString>("mask"); // under the note only

    // The same notes are tried in both layouts because a title line shifts the note within the
    // document, and with it the positions to be marked. The masks count from the start of the
    // note, so they are the same for both.
    for (int columns : {1, 2}) {
        const QByteArray c = columns == 1 ? "one column: " : "two columns: ";
        // The caption is the searched word itself, so a search that also covered the title line
        // would show up as a mark before the note.
        QTest::newRow(c + "title not marked") << columns << u"gare"_s << u"la gare du nord"_s << u"gare"_s << false
                                              << false << false << true << u"   ^^^^"_s;
        QTest::newRow(c + "note starts with the word")
            << columns << u"gare"_s << u"gare du nord"_s << u"gare"_s << false << false << false << true << u"^^^^"_s;
        QTest::newRow(c + "any case") << columns << u"gare"_s << u"Gare, gare et GARE"_s << u"Gare"_s << false << false
                                      << false << true << u"^^^^  ^^^^    ^^^^"_s;
        QTest::newRow(c + "match case") << columns << u"gare"_s << u"Gare, gare et GARE"_s << u"Gare"_s << true << false
                                        << false << true << u"^^^^"_s;
        QTest::newRow(c + "part of a word") << columns << u"gare"_s << u"garer la gare"_s << u"gare"_s << false << false
                                            << false << true << u"^^^^     ^^^^"_s;
        QTest::newRow(c + "whole word") << columns << u"gare"_s << u"garer la gare"_s << u"gare"_s << false << true
                                        << false << true << u"         ^^^^"_s;
        QTest::newRow(c + "accents ignored") << columns << u"gare"_s << u"voie routi\u00E8re"_s << u"routiere"_s
                                             << false << false << true << true << u"     ^^^^^^^^"_s;
        QTest::newRow(c + "accents kept") << columns << u"gare"_s << u"voie routi\u00E8re"_s << u"routiere"_s << false
                                          << false << false << true << QString();
        QTest::newRow(c + "after oe") << columns << u"gare"_s << u"le c\u0153ur de la gare"_s << u"gare"_s << false
                                      << false << true << true << u"              ^^^^"_s;
        QTest::newRow(c + "after ae") << columns << u"gare"_s << u"ex \u00E6quo en gare"_s << u"gare"_s << false
                                      << false << true << true << u"           ^^^^"_s;
        // FindMarks reports three overlapping ranges here; on the screen they run together into
        // five marked characters.
        QTest::newRow(c + "overlapping") << columns << u"gare"_s << u"aaaaa"_s << u"aaa"_s << false << false << false
                                         << true << u"^^^^^"_s;
        // Two letters mark nothing although "ga" occurs in the note, whereas the three letters of
        // the row before do.
        QTest::newRow(c + "two letters") << columns << u"gare"_s << u"la gare"_s << u"ga"_s << false << false << false
                                         << true << QString();
        QTest::newRow(c + "search text trimmed")
            << columns << u"gare"_s << u"la gare"_s << u"  gare "_s << false << false << false << true << u"   ^^^^"_s;
        // Text from documents marks what its plain form marks.
        QTest::newRow(c + "typographic apostrophe") << columns << u"gare"_s << u"sous l'essieu"_s << u"l\u2019essieu"_s
                                                    << false << false << true << true << u"     ^^^^^^^^"_s;
        QTest::newRow(c + "no-break spaces")
            << columns << u"gare"_s << u"passage \u00E0 niveau"_s << u"\u202Fpassage\u00A0\u00E0\u00A0"_s << false
            << false << true << true << u"^^^^^^^^^"_s;
        QTest::newRow(c + "search in notes off")
            << columns << u"gare"_s << u"la gare"_s << u"gare"_s << false << false << false << false << QString();
        // The carriage return and line feed become a single break in the panel, so "gare" starts
        // at 8 and not at 9.
        QTest::newRow(c + "second line") << columns << u"gare"_s << u"voie\r\nla gare"_s << u"gare"_s << false << false
                                         << false << true << u"        ^^^^"_s;
    }
}

void TestNotes::marksInWindow()
{
    QFETCH(int, columns);
    QFETCH(QString, caption);
    QFETCH(QString, note);
    QFETCH(QString, search);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, ignoreAccents);
    QFETCH(bool, inNotes);
    QFETCH(QString, mask);

    TNotesWindow n(columns, {{caption, u"stazione"_s}}, {note});
    // The window selects its first row by itself, so the note has already been shown once, before
    // the search text was set. GetNotes() below fills the panel again with the marks.
    QCOMPARE(n.w.lvResults->SelectedRow(), 0);
    n.SetSearch(search, matchCase, wholeWord, ignoreAccents, inNotes);
    n.w.GetNotes();

    // The document returns a single line feed per break, so the expected text is brought to the
    // same form.
    const QString shownNote = QString(note).replace(u"\r\n"_s, u"\n"_s);
    const int noteStart = n.NoteStart(0);
    // The text is compared before the marks because a mask means something only when the
    // characters under it are the expected ones.
    QCOMPARE(n.w.reNotes->toPlainText().mid(noteStart), shownNote);
    QCOMPARE(MarkMask(n.w.reNotes, noteStart), mask);
}

void TestNotes::titleLine_data()
{
    // The lengths lie on both sides of the two steps in size: 35 still gets 11 points, 36 and 40
    // get 10, and 41 gets 8.
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("35") << 35 << 11;
    QTest::newRow("36") << 36 << 10;
    QTest::newRow("40") << 40 << 10;
    QTest::newRow("41") << 41 << 8;
    QTest::newRow("4") << 4 << 11;
}

void TestNotes::titleLine()
{
    QFETCH(int, length);
    QFETCH(int, pointSize);
    // Five repeats give 50 letters, enough for the longest caption of 41.
    const QString caption = u"abcdefghij"_s.repeated(5).left(length);
    const QString note = u"Une note.\nSur deux lignes."_s;

    TNotesWindow one(1, {{caption, u"stazione"_s}}, {note});
    QTextDocument* doc = one.w.reNotes->document();
    QCOMPARE(one.w.reNotes->toPlainText(), caption + u"\n\n"_s + note);
    // Both ends of the title are examined, so a format that stops one character short is noticed.
    for (int i : {0, length - 1}) {
        const QTextCharFormat f = FormatAt(doc, i);
        QCOMPARE(f.fontPointSize(), qreal(pointSize));
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        QCOMPARE(f.foreground().color(), kDarkRed);
    }
    // The loop starts after the title and its two line breaks and stops before the closing
    // separator, so only characters of the note are examined.
    for (int i = length + 2; i < doc->characterCount() - 1; ++i) {
        const QTextCharFormat f = FormatAt(doc, i);
        QVERIFY2(f.fontWeight() != QFont::Bold && f.foreground().color() != kDarkRed && !f.fontUnderline(),
                 qPrintable(u"note character %1 formatted"_s.arg(i)));
    }

    // Two columns: the note alone.
    TNotesWindow two(2, {{caption, u"stazione"_s}}, {note});
    QCOMPARE(two.w.reNotes->toPlainText(), note);
    QVERIFY(!FormatAt(two.w.reNotes->document(), 0).font().bold());
}

// A title or a mark at the start of one note must not colour the next note shown.
void TestNotes::formatsDoNotCarryOver_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("one column") << 1;
    QTest::newRow("two columns") << 2;
}

void TestNotes::formatsDoNotCarryOver()
{
    QFETCH(int, columns);
    // The first note begins with the searched word, the second does not contain it and the third
    // is empty. This gives a mark at the very start, a plain note and an empty panel to move
    // between.
    TNotesWindow n(columns, {{u"abri"_s, u"riparo"_s}, {u"binario"_s, u"voie"_s}, {u"quai"_s, u"banchina"_s}},
                   {
                       u"gare routi\u00E8re"_s,
                       u"voie de service"_s,
                       QString(),
                   });
    QVERIFY(n.RowsArePairs());
    n.SetSearch(u"gare"_s, false, false, true, true);

    // The window starts on row 0. Leaving it first makes the selection of row 0 below a real
    // change of row, now with the search text in place.
    n.w.lvResults->SelectRow(2);
    // The second pass reaches the marked note after the panel has been formatted and emptied once,
    // which a single pass would not cover.
    for (int pass = 0; pass < 2; ++pass) {
        n.w.lvResults->SelectRow(0);
        QCOMPARE(MarkMask(n.w.reNotes, n.NoteStart(0)), u"^^^^"_s);
        n.w.lvResults->SelectRow(1);
        QTextDocument* doc = n.w.reNotes->document();
        QCOMPARE(doc->toPlainText().mid(n.NoteStart(1)), u"voie de service"_s);
        for (int i = n.NoteStart(1); i < doc->characterCount() - 1; ++i) {
            const QTextCharFormat f = FormatAt(doc, i);
            // A point size of 0 means that the format sets no size, so a size left over from a
            // title is caught even where weight and colour are right.
            QVERIFY2(!f.fontUnderline() && f.fontWeight() != QFont::Bold && f.foreground().color() != kDarkRed
                         && f.fontPointSize() == 0,
                     qPrintable(u"pass %1: note character %2 formatted"_s.arg(pass).arg(i)));
        }
        // The title must keep its own format while the note below it is plain. "binario" is short,
        // so it gets the largest size, 11.
        if (columns == 1) {
            QVERIFY(FormatAt(doc, 0).font().bold());
            QCOMPARE(FormatAt(doc, 0).fontPointSize(), 11.0);
        }
        // The row without a note empties the panel; the next note starts clean as well.
        n.w.lvResults->SelectRow(2);
        QVERIFY(n.w.reNotes->toPlainText().isEmpty());
    }
}

void TestNotes::noteFollowsSelection_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("one column") << 1;
    QTest::newRow("two columns") << 2;
}

void TestNotes::noteFollowsSelection()
{
    QFETCH(int, columns);
    // Only the first and the third pair carry a note; the fourth lies past the notes table.
    TNotesWindow n(columns,
                   {{u"abri"_s, u"riparo"_s},
                    {u"binario"_s, u"voie"_s},
                    {u"quai"_s, u"banchina"_s},
                    {u"wagon"_s, u"vagone"_s}},
                   {Words(400), QString(), u"Quai haut."_s});
    QVERIFY(n.RowsArePairs());
    // This is meaningful only for the row now shown with a note, since the title length to skip is
    // taken from that row's caption.
    const auto shown = [&](int row) { return n.w.reNotes->toPlainText().mid(n.NoteStart(row)); };

    QCOMPARE(n.w.lvResults->SelectedRow(), 0);
    QCOMPARE(shown(0), Words(400));
    // The window is never shown in this test, so isVisible() would be false in any case;
    // isHidden() tells whether the bar itself was switched off.
    QVERIFY(!n.w.scrNotes->isHidden());

    n.w.lvResults->SelectRow(2);
    QCOMPARE(shown(2), u"Quai haut."_s);
    if (columns == 1)
        QVERIFY(n.w.reNotes->toPlainText().startsWith(u"quai\n\n"_s));

    // Going back to the long note each time brings the scroll bar back, so hiding it is tested for
    // both kinds of missing note. In the one-column layout the title has to vanish too.
    for (int empty : {1, 3}) {
        n.w.lvResults->SelectRow(0);
        n.w.lvResults->SelectRow(empty);
        QVERIFY2(n.w.reNotes->toPlainText().isEmpty(), qPrintable(n.w.reNotes->toPlainText().left(40)));
        QVERIFY(n.w.scrNotes->isHidden());
        // With the bar gone, the note must take back the width the bar had used.
        QCOMPARE(n.w.reNotes->width(), n.product.iNotesWidthFull);
    }
    // A row without a note is an ordinary case and must not raise a message.
    QVERIFY(n.messages.isEmpty());
}

void TestNotes::scrollBar_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("bar");

    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << u"ligne %1"_s.arg(i);
    // Two layouts, each before and after showing the window, with three notes make twelve rows.
    for (int columns : {1, 2})
        for (bool shown : {false, true}) {
            const QByteArray c
                = QByteArray(columns == 1 ? "one column" : "two columns") + (shown ? ", shown" : ", at start-up");
            QTest::newRow(c + ": many lines") << columns << shown << lines.join(u'\n') << true;
            QTest::newRow(c + ": one short line") << columns << shown << u"Une ligne."_s << false;
            // Longer than 100 characters but a few lines at the panel's width.
            QTest::newRow(c + ": one paragraph") << columns << shown << Words(120) << false;
        }
}

void TestNotes::scrollBar()
{
    QFETCH(int, columns);
    QFETCH(bool, shown);
    QFETCH(QString, note);
    QFETCH(bool, bar);

    // The constructor already fills the panel for the first row, so without showing the window the
    // test sees the decision made at start-up.
    TNotesWindow n(columns, {{u"abri"_s, u"riparo"_s}}, {note});
    if (shown) {
        n.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&n.w));
        // The panel is filled again once the window is on screen, and the decision has to come out
        // the same.
        n.w.GetNotes();
    }
    // The bar and the width of the note must change together: the narrow width goes with the bar
    // and the full width without it.
    QCOMPARE(n.w.scrNotes->isHidden(), !bar);
    QCOMPARE(n.w.reNotes->width(), bar ? n.product.iNotesWidthScroll : n.product.iNotesWidthFull);
}

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
