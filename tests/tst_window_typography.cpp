// Text copied from documents, with typographic apostrophes, no-break spaces and hyphens other
// than "-", soft hyphens and zero-width characters, accents apart from their letter, used in the
// window as a user does: pasted into the search box (clipboard and
// Ctrl+V) then Enter, dropped on the box, typed for type-ahead and letter browsing. Each time
// the window must behave as it does for the same text with plain characters, and the box must
// keep exactly what the user put in.
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "TypographicVariants.h"
#include "frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>

using namespace Termario;
using namespace Termario::Test;
using namespace Qt::StringLiterals;

namespace {

// Side A: a (abri, aide, aide d'État, aiguillage), â (âme), b (bateau, bus), c (chef de gare),
// e (éclairage, écluse), l, p (passage, passage à niveau), s (sel, semi-remorque, semi-remorque
// frigorifique).
const TTestContent::TPairs kPairs = {
    {u"abri (m)"_s, u"riparo (m)"_s},
    {u"aide (f)"_s, u"aiuto (m)"_s},
    {u"aide d'\u00C9tat (f)"_s, u"aiuto di Stato (m)"_s},
    {u"aiguillage (m)"_s, u"scambio (m)"_s},
    {u"bateau (m)"_s, u"nave (f)"_s},
    {u"bus (m)"_s, u"autobus (m)"_s},
    {u"\u00E2me (f)"_s, u"anima (f)"_s},
    {u"chef de gare (m)"_s, u"capostazione (m)"_s},
    {u"\u00E9clairage (m)"_s, u"illuminazione (f)"_s},
    {u"\u00E9cluse (f)"_s, u"conca (f)"_s},
    {u"ligne Lyon-Turin (f)"_s, u"linea Torino-Lione (f)"_s},
    {u"passage (m)"_s, u"passaggio (m)"_s},
    {u"passage \u00E0 niveau (m)"_s, u"passaggio a livello (m)"_s},
    {u"sel (m)"_s, u"sale (m)"_s},
    {u"semi-remorque (f)"_s, u"semirimorchio (m)"_s},
    {u"semi-remorque frigorifique (f)"_s, u"semirimorchio frigorifero (m)"_s},
};

const QStringList kGroupA = {u"abri (m)"_s, u"aide (f)"_s, u"aide d'\u00C9tat (f)"_s, u"aiguillage (m)"_s};
const QStringList kGroupB = {u"bateau (m)"_s, u"bus (m)"_s};
const QStringList kGroupE = {u"\u00E9clairage (m)"_s, u"\u00E9cluse (f)"_s};

// A search text for each plain character, with %1 where the character stands.
QString SampleSearch(char16_t plain)
{
    if (plain == u'\'')
        return u"aide d%1\u00C9tat"_s;
    if (plain == u' ')
        return u"passage%1\u00E0%1niveau"_s;
    return u"semi%1remorque"_s;
}

// What a search leaves in the window.
struct TOutcome {
    QStringList captions;
    std::vector<int32_t> ids;
    QString count;
    QStringList messages;
};

struct TWindow {
    TWindow() : product(Product()), content(kPairs, QString()), w(product, content.Content())
    {
        w.SetMessageSink([this](const QString& m) { messages << m; });
    }

    static TProductValues Product()
    {
        TProductValues p = ThisProduct();
        p.strKeyHex.clear();
        return p;
    }

    void SetOptions(int flags)
    {
        const auto set = [](QCheckBox* box, bool on) {
            if (box->isChecked() != on)
                box->click();
        };
        set(w.chkWholeWordsOnly, flags & WholeWordsOption);
        set(w.chkCaseSensitive, flags & CaseSensitiveOption);
        set(w.chkIgnoreAccents, !(flags & KeepAccentsOption));
    }

    // The typing timers run out, as for a user who pauses.
    void Pause()
    {
        if (w.timerListViewSearch->isActive())
            w.timerListViewSearchTimer();
        if (w.timerFirstLetterSearch->isActive())
            w.timerFirstLetterSearchTimer();
    }

    // Ctrl+A then Ctrl+V: the clipboard's text replaces whatever the box held.
    void Paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(w.EditSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.EditSearch, Qt::Key_V, Qt::ControlModifier);
        Pause();
    }

    // Key by key into an empty box; characters beyond ASCII come as text without a key code.
    void Type(const QString& text)
    {
        w.EditSearch->clear();
        Pause();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(w.EditSearch, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w.EditSearch, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        Pause();
    }

    // The drag enters the box and drops its text there, offering a copy.
    void Drop(const QString& text)
    {
        QMimeData data;
        data.setText(text);
        const QPoint at = w.EditSearch->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.EditSearch, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.EditSearch, &drop);
        QVERIFY(drop.isAccepted());
        Pause();
    }

    TOutcome Take()
    {
        TOutcome outcome;
        for (int row = 0; row < w.lvResults->RowCount(); ++row)
            outcome.captions << w.lvResults->Model()->Caption(row);
        outcome.ids = w.RowEntries();
        outcome.count = w.lblResultsCount->text();
        outcome.messages = messages;
        messages.clear();
        return outcome;
    }

    TOutcome PasteAndSearch(const QString& text)
    {
        Paste(text);
        QTest::keyClick(w.EditSearch, Qt::Key_Return);
        return Take();
    }

    TOutcome DropAndSearch(const QString& text)
    {
        Drop(text);
        return Take();
    }

    QString SelectedCaption() const
    {
        const int row = w.lvResults->SelectedRow();
        return row < 0 ? QString() : w.lvResults->Model()->Caption(row);
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (int row = 0; row < w.lvResults->RowCount(); ++row)
            captions << w.lvResults->Model()->Caption(row);
        return captions;
    }

    TProductValues product;
    TTestContent content;
    TfMain w;
    QStringList messages;
};

void CompareOutcomes(const TOutcome& actual, const TOutcome& expected)
{
    QCOMPARE(actual.captions, expected.captions);
    QCOMPARE(actual.ids, expected.ids);
    QCOMPARE(actual.count, expected.count);
    QCOMPARE(actual.messages, expected.messages);
}

} // namespace

class TestWindowTypography : public QObject {
    Q_OBJECT

private slots:
    void init();
    void variantsSearchLikePlain_data();
    void variantsSearchLikePlain();
    void reportedSearches_data();
    void reportedSearches();
    void minimumLengthCountsFoldedText_data();
    void minimumLengthCountsFoldedText();
    void typeAhead_data();
    void typeAhead();
    void spaceBeforeFirstLetter_data();
    void spaceBeforeFirstLetter();
    void invisibleOrDecomposedBrowsing_data();
    void invisibleOrDecomposedBrowsing();
    void lineBreaksAndTabsReadAsBlanks_data();
    void lineBreaksAndTabsReadAsBlanks();
};

void TestWindowTypography::init()
{
    QGuiApplication::clipboard()->clear();
}

// Every variant, every invisible character inside a word and accents apart from their letter,
// in each combination of options that changes the matching: pasted then Enter, and dropped, it
// lists the rows that the plain text lists.
void TestWindowTypography::variantsSearchLikePlain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("flags");

    for (const TVariant& v : TypographicVariants()) {
        const QString sample = SampleSearch(v.plain);
        for (const TOptionCombination& options : FoldOptionCombinations())
            QTest::addRow("U+%04X %s, %s", unsigned(v.variant), v.name, options.name)
                << sample.arg(QChar(v.variant)) << sample.arg(QChar(v.plain)) << options.flags;
    }
    for (const TInvisible& d : InvisibleCharacters())
        for (const TOptionCombination& options : FoldOptionCombinations())
            QTest::addRow("U+%04X %s, %s", unsigned(d.character), d.name, options.name)
                << u"semi-remor%1que"_s.arg(QChar(d.character)) << u"semi-remorque"_s << options.flags;
    const struct {
        const char* name;
        QString decomposed, composed;
    } decomposedForms[] = {
        {"decomposed e acute", u"e\u0301cluse"_s, u"\u00E9cluse"_s},
        {"decomposed capital E acute", u"aide d'E\u0301tat"_s, u"aide d'\u00C9tat"_s},
        {"decomposed a grave", u"passage a\u0300 niveau"_s, u"passage \u00E0 niveau"_s},
        {"decomposed a circumflex", u"a\u0302me"_s, u"\u00E2me"_s},
    };
    for (const auto& form : decomposedForms)
        for (const TOptionCombination& options : FoldOptionCombinations())
            QTest::addRow("%s, %s", form.name, options.name) << form.decomposed << form.composed << options.flags;
}

void TestWindowTypography::variantsSearchLikePlain()
{
    QFETCH(QString, typed);
    QFETCH(QString, plain);
    QFETCH(int, flags);

    TWindow f;
    f.SetOptions(flags);
    const TOutcome expected = f.PasteAndSearch(plain);
    QVERIFY(!expected.captions.isEmpty());
    QVERIFY(expected.messages.isEmpty());

    CompareOutcomes(f.PasteAndSearch(typed), expected);
    QCOMPARE(f.w.EditSearch->text(), typed);

    CompareOutcomes(f.DropAndSearch(typed), expected);
    QCOMPARE(f.w.EditSearch->text(), typed);
}

// The searches as users reported them, and a route name with an en dash.
void TestWindowTypography::reportedSearches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("typographic apostrophe") << u"aide d\u2019\u00C9tat"_s << QStringList{u"aide d'\u00C9tat (f)"_s};
    QTest::newRow("no-break space") << u"passage\u00A0\u00E0 niveau"_s << QStringList{u"passage \u00E0 niveau (m)"_s};
    QTest::newRow("non-breaking hyphen") << u"semi\u2011remorque"_s
                                         << QStringList{u"semi-remorque (f)"_s, u"semi-remorque frigorifique (f)"_s};
    QTest::newRow("en dash") << u"Lyon\u2013Turin"_s << QStringList{u"ligne Lyon-Turin (f)"_s};
    QTest::newRow("soft hyphen") << u"remor\u00ADque"_s
                                 << QStringList{u"semi-remorque (f)"_s, u"semi-remorque frigorifique (f)"_s};
    QTest::newRow("decomposed accent") << u"e\u0301cluse"_s << QStringList{u"\u00E9cluse (f)"_s};
    QTest::newRow("zero-width space after") << u"chef de gare\u200B"_s << QStringList{u"chef de gare (m)"_s};
    QTest::newRow("byte order mark before") << u"\uFEFFchef de gare"_s << QStringList{u"chef de gare (m)"_s};
    QTest::newRow("narrow no-break space around")
        << u"\u202Fsemi\u2011remorque\u202F"_s
        << QStringList{u"semi-remorque (f)"_s, u"semi-remorque frigorifique (f)"_s};
}

void TestWindowTypography::reportedSearches()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, captions);

    TWindow f;
    const TOutcome pasted = f.PasteAndSearch(typed);
    QCOMPARE(pasted.captions, captions);
    QVERIFY(pasted.count.startsWith(QString::number(captions.size()) + u' '));
    QCOMPARE(f.w.EditSearch->text(), typed);
    QCOMPARE(f.DropAndSearch(typed).captions, captions);
    QCOMPARE(f.w.EditSearch->text(), typed);
}

// Too short is judged on the folded, trimmed text: a no-break space is a blank, yet an
// apostrophe or a hyphen counts as a character.
void TestWindowTypography::minimumLengthCountsFoldedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");

    QTest::newRow("two letters and a no-break space") << u"ai\u00A0"_s << true;
    QTest::newRow("two letters among fixed-width spaces") << u"\u202Fai\u2009\u2007"_s << true;
    QTest::newRow("only no-break spaces") << u"\u00A0\u00A0\u00A0\u00A0"_s << true;
    QTest::newRow("no-break space between two letters") << u"a\u00A0i"_s << false;
    QTest::newRow("typographic apostrophe counts") << u"l\u2019a"_s << false;
    QTest::newRow("non-breaking hyphen counts") << u"a\u2011i"_s << false;
    QTest::newRow("two letters and a soft hyphen") << u"ai\u00AD"_s << true;
    QTest::newRow("zero-width space between two letters") << u"a\u200Bi"_s << true;
    QTest::newRow("decomposed accent counts once") << u"e\u0301c"_s << true;
    QTest::newRow("three letters, one accent decomposed") << u"e\u0301cl"_s << false;
}

void TestWindowTypography::minimumLengthCountsFoldedText()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);

    TWindow f;
    // The message the window gives for a plain text that is too short.
    const QStringList tooShort = f.PasteAndSearch(u"ai"_s).messages;
    QCOMPARE(tooShort.size(), 1);

    const TOutcome pasted = f.PasteAndSearch(text);
    QCOMPARE(f.w.EditSearch->text(), text);
    if (refused) {
        QCOMPARE(pasted.messages, tooShort);
        QCOMPARE(pasted.count, QString());
    } else {
        QVERIFY(pasted.messages.isEmpty());
        QVERIFY(!pasted.count.isEmpty());
    }
    const TOutcome dropped = f.DropAndSearch(text);
    QCOMPARE(f.w.EditSearch->text(), text);
    QCOMPARE(dropped.messages, pasted.messages);
}

// Type-ahead selects the row that the plain text selects, typed key by key or pasted.
void TestWindowTypography::typeAhead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("ignoreAccents");
    QTest::addColumn<QString>("selected");

    const QString aideEtat = u"aide d'\u00C9tat (f)"_s;
    QTest::newRow("apostrophe, typed") << u"aide d\u2019\u00C9"_s << u"aide d'\u00C9"_s << false << true << aideEtat;
    QTest::newRow("apostrophe, pasted") << u"aide d\u2019\u00C9"_s << u"aide d'\u00C9"_s << true << true << aideEtat;
    QTest::newRow("apostrophe, accents kept")
        << u"aide d\u2019\u00C9"_s << u"aide d'\u00C9"_s << false << false << aideEtat;
    QTest::newRow("modifier letter apostrophe, lower case")
        << u"aide d\u02BCe"_s << u"aide d'e"_s << false << true << aideEtat;
    QTest::newRow("no-break space, typed")
        << u"passage\u00A0\u00E0"_s << u"passage \u00E0"_s << false << true << u"passage \u00E0 niveau (m)"_s;
    QTest::newRow("non-breaking hyphen, typed")
        << u"semi\u2011r"_s << u"semi-r"_s << false << true << u"semi-remorque (f)"_s;
    QTest::newRow("soft hyphen, typed") << u"semi-remorque f\u00ADr"_s << u"semi-remorque fr"_s << false << true
                                        << u"semi-remorque frigorifique (f)"_s;
    QTest::newRow("zero-width space, pasted") << u"aide\u200B d'"_s << u"aide d'"_s << true << true << aideEtat;
    QTest::newRow("decomposed accent, typed")
        << u"e\u0301clu"_s << u"\u00E9clu"_s << false << true << u"\u00E9cluse (f)"_s;
    QTest::newRow("decomposed accent, accents kept, typed")
        << u"e\u0301clu"_s << u"\u00E9clu"_s << false << false << QString();
    QTest::newRow("decomposed capital, pasted, accents kept")
        << u"aide d'E\u0301"_s << u"aide d'\u00C9"_s << true << false << aideEtat;
}

void TestWindowTypography::typeAhead()
{
    QFETCH(QString, typed);
    QFETCH(QString, plain);
    QFETCH(bool, pasted);
    QFETCH(bool, ignoreAccents);
    QFETCH(QString, selected);

    for (const QString& text : {plain, typed}) {
        TWindow f;
        if (f.w.chkIgnoreAccents->isChecked() != ignoreAccents)
            f.w.chkIgnoreAccents->click();
        if (pasted)
            f.Paste(text);
        else
            f.Type(text);
        QCOMPARE(f.w.EditSearch->text(), text);
        QCOMPARE(f.SelectedCaption(), selected);
    }
}

// A space variant before the first letter is a blank like a plain space: the letter's group is
// listed; alone, it relists the start group after the pause as an emptied box does.
void TestWindowTypography::spaceBeforeFirstLetter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QStringList>("captions");

    for (const TVariant& v : TypographicVariants()) {
        if (v.plain != u' ')
            continue;
        QTest::addRow("U+%04X %s, typed before b", unsigned(v.variant), v.name)
            << QString(QChar(v.variant)) + u'b' << false << kGroupB;
        QTest::addRow("U+%04X %s, pasted before B", unsigned(v.variant), v.name)
            << QString(QChar(v.variant)) + u'B' << true << kGroupB;
    }
    QTest::newRow("two no-break spaces, typed") << u"\u00A0\u202Fb"_s << false << kGroupB;
    QTest::newRow("no-break space alone, typed") << u"\u00A0"_s << false << kGroupA;
    QTest::newRow("narrow no-break space alone, pasted") << u"\u202F"_s << true << kGroupA;
}

// Another group first, so that neither the start group nor the letter's is left over; then the
// text, typed or pasted, lists the expected group with its first row selected.
static void BrowseFromAnotherGroup(TWindow& f, const QString& typed, bool pasted, const QStringList& captions)
{
    f.Type(u"p"_s);
    QCOMPARE(f.Captions(), (QStringList{u"passage (m)"_s, u"passage \u00E0 niveau (m)"_s}));
    if (pasted)
        f.Paste(typed);
    else
        f.Type(typed);
    QCOMPARE(f.w.EditSearch->text(), typed);
    QCOMPARE(f.Captions(), captions);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
}

void TestWindowTypography::spaceBeforeFirstLetter()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QStringList, captions);

    TWindow f;
    BrowseFromAnotherGroup(f, typed, pasted, captions);
}

// Invisible characters before the first letter are no letter, and an accent apart from its
// letter browses the group of the composed letter: "e" and a combining acute lists the "é" terms
// (with the "e" group, accents ignored), "a" and a combining circumflex the "â" group.
void TestWindowTypography::invisibleOrDecomposedBrowsing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("ignoreAccents");
    QTest::addColumn<QStringList>("captions");

    for (const TInvisible& d : InvisibleCharacters()) {
        QTest::addRow("U+%04X %s, typed before b", unsigned(d.character), d.name)
            << QString(QChar(d.character)) + u'b' << false << true << kGroupB;
        QTest::addRow("U+%04X %s, pasted before B", unsigned(d.character), d.name)
            << QString(QChar(d.character)) + u'B' << true << true << kGroupB;
        QTest::addRow("U+%04X %s alone, pasted", unsigned(d.character), d.name)
            << QString(QChar(d.character)) << true << true << kGroupA;
    }
    QTest::newRow("decomposed e acute, pasted") << u"e\u0301"_s << true << true << kGroupE;
    QTest::newRow("decomposed e acute, typed") << u"e\u0301"_s << false << true << kGroupE;
    QTest::newRow("decomposed capital E acute, pasted") << u"E\u0301"_s << true << true << kGroupE;
    QTest::newRow("soft hyphen between e and its accent, pasted") << u"e\u00AD\u0301"_s << true << true << kGroupE;
    QTest::newRow("decomposed a circumflex, pasted, accents kept")
        << u"a\u0302"_s << true << false << QStringList{u"\u00E2me (f)"_s};
    QTest::newRow("decomposed a circumflex, typed, accents kept")
        << u"a\u0302"_s << false << false << QStringList{u"\u00E2me (f)"_s};
    QTest::newRow("decomposed a circumflex, pasted, accents ignored") << u"a\u0302"_s << true << true << kGroupA;
}

void TestWindowTypography::invisibleOrDecomposedBrowsing()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(bool, ignoreAccents);
    QFETCH(QStringList, captions);

    TWindow f;
    if (f.w.chkIgnoreAccents->isChecked() != ignoreAccents)
        f.w.chkIgnoreAccents->click();
    BrowseFromAnotherGroup(f, typed, pasted, captions);
}

// Text copied from a PDF or a table: "passage à" then a line break or a tab, then "niveau".
// Pasted, the full search and type-ahead find what the text with a blank there finds; dropped,
// the box shows the words apart and the search finds the term; pasted before a letter, the
// letter's group is listed.
void TestWindowTypography::lineBreaksAndTabsReadAsBlanks_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("flags");
    for (const TBreak& b : LineBreaksAndTabs())
        for (const TOptionCombination& options : FoldOptionCombinations())
            QTest::addRow("%s, %s", b.name, options.name) << QString::fromUtf16(b.text) << options.flags;
}

void TestWindowTypography::lineBreaksAndTabsReadAsBlanks()
{
    QFETCH(QString, between);
    QFETCH(int, flags);
    const QString plain = u"passage \u00E0 niveau"_s;
    const QString copied = u"passage \u00E0%1niveau"_s.arg(between);

    TWindow f;
    f.SetOptions(flags);
    const TOutcome expected = f.PasteAndSearch(plain);
    QCOMPARE(expected.captions, QStringList{u"passage \u00E0 niveau (m)"_s});

    CompareOutcomes(f.PasteAndSearch(copied), expected);
    CompareOutcomes(f.DropAndSearch(copied), expected);
    QCOMPARE(f.w.EditSearch->text(), plain);

    // Type-ahead over the "p" group, and browsing.
    f.Type(u"p"_s);
    f.Paste(u"passage%1\u00E0"_s.arg(between));
    QCOMPARE(f.SelectedCaption(), u"passage \u00E0 niveau (m)"_s);
    f.Paste(between + u"b"_s);
    QCOMPARE(f.Captions(), kGroupB);
}

QTEST_MAIN(TestWindowTypography)
#include "tst_window_typography.moc"
