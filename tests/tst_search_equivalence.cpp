// The window's searches and listings over the whole built-in content against the same rules
// applied to texts opened one after another through the cipher library: every option set, both
// display orders, a product that stops at a few results, every letter group of both sides, and a
// product with notes searched in them, on the window's thread alone and split over the pool.
#include "KeyPress.h"
#include "LetterBrowsing.h"
#include "LibraryOpening.h"
#include "PoolSize.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"
#include "modData.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

using namespace Termario;
using Termario::Testing::TPoolSize;
using namespace Qt::StringLiterals;

namespace {

struct TOpenedSides {
    QStringList a;
    QStringList b;
    QStringList notes; // by pair number
};

// Every text of a store opened alone through the cipher library.
TOpenedSides OpenThroughLibrary(const TDictionaryStore& store, const QString& passphrase)
{
    TOpenedSides s;
    for (const TDictionaryEntry& entry : store.arrEntriesA)
        s.a << Testing::OpenThroughLibrary(entry.SealedTerm(), passphrase);
    for (const TDictionaryEntry& entry : store.arrEntriesB)
        s.b << Testing::OpenThroughLibrary(entry.SealedTerm(), passphrase);
    for (const QString& note : store.arrNotes)
        s.notes << Testing::OpenThroughLibrary(note, passphrase);
    return s;
}

QString PassphraseOf(const TProductValues& product)
{
    return product.strKeyPrefix + HexToStr(product.strKeyHex);
}

// The built-in content, opened once for all the tests.
const TOpenedSides& BuiltInOpened(const TDictionaryStore& store, const TProductValues& product)
{
    static const TOpenedSides sides = OpenThroughLibrary(store, PassphraseOf(product));
    return sides;
}

struct TListing {
    QStringList captions;
    QStringList subItems;
    QList<int> ids;
    QStringList messages;
    QString count;
};

QString Describe(const TListing& l)
{
    return u"%1 rows, count \"%2\", messages %3"_s.arg(l.captions.size()).arg(l.count, l.messages.join(u'|'));
}

TListing ListingOf(const TfMain& w, const QStringList& messages)
{
    TListing l;
    const TResultsModel* model = w.lvResults->Model();
    for (int row = 0; row < model->Rows(); ++row) {
        l.captions << model->Caption(row);
        l.subItems << model->SubItem(row);
        l.ids << w.RowEntries().at(static_cast<size_t>(row));
    }
    l.messages = messages;
    l.count = w.lblResultsCount->text();
    return l;
}

// The full search as the rules give it, on the texts opened one after another.
TListing ExpectedSearch(const TfMain& w, const TOpenedSides& opened, const QString& typed,
                        const TSearchOptions& options, bool primaryIsA)
{
    const TDictionaryStore& store = w.Store();
    const auto& primary = primaryIsA ? store.arrEntriesA : store.arrEntriesB;
    const QStringList& primaryTerms = primaryIsA ? opened.a : opened.b;
    const QStringList& partnerTerms = primaryIsA ? opened.b : opened.a;
    const QString find = NormaliseSearchText(TrimmedSearchText(typed), options);
    const QString noNote;
    TListing l;
    for (int slot = 0; slot < store.iNumbOfEntries; ++slot) {
        const TDictionaryEntry& entry = primary[static_cast<size_t>(slot)];
        const QString& term = primaryTerms[slot];
        const QString& partner = partnerTerms[entry.PartnerSlot()];
        const QString* note = nullptr;
        if (options.searchNotes)
            note = entry.ID() < opened.notes.size() ? &opened.notes[entry.ID()] : &noNote;
        if (!EntryMatches(primaryIsA ? term : partner, primaryIsA ? partner : term, note, find, options))
            continue;
        l.captions << term;
        l.subItems << partner;
        l.ids << entry.ID();
        if (l.captions.size() >= w.Product().iMaxResults) {
            l.messages << u"Trop de correspondances. Seules les premi\u00E8res %1 seront affich\u00E9es."_s.arg(
                w.Product().iMaxResults);
            break;
        }
    }
    const int n = static_cast<int>(l.captions.size());
    l.count = QString::number(n) + (n == 1 ? u" correspondance"_s : u" correspondances"_s);
    return l;
}

void SetChecked(QAbstractButton* box, bool checked)
{
    if (box->isChecked() != checked)
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QCOMPARE(box->isChecked(), checked);
}

void Type(TfMain& w, const QString& text)
{
    Termario::Testing::TypeKeys(w.EditSearch, text);
    if (w.timerListViewSearch->isActive())
        w.timerListViewSearchTimer();
}

struct TWindow {
    explicit TWindow(const TProductValues& values, const TDictionaryContent& content = BuiltInContent())
        : product(values), w(product, content)
    {
        w.SetMessageSink([this](const QString& m) { messages << m; });
        w.show();
        if (!w.pAbout->isHidden())
            w.timerAboutTimer();
    }
    TProductValues product;
    TfMain w;
    QStringList messages;
};

// A product with notes, searched in them, over the built-in pairs: each note holds terms of
// other pairs, on one line or two, and every fourth pair has none. No progress bar: the whole
// table is one batch, split into chunks over the pool.
struct TNotesProduct {
    TProductValues product;
    TTestContent content;
};

TProductValues NotesProductValues()
{
    TProductValues p = ThisProduct();
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    p.blnSearchProgress = 0;
    return p;
}

TTestContent::TPairs BuiltInPairs()
{
    const TProductValues product = ThisProduct();
    TDictionaryStore store;
    store.Build(BuiltInContent());
    const TOpenedSides& opened = BuiltInOpened(store, product);
    TTestContent::TPairs pairs;
    for (int slot = 0; slot < store.iNumbOfEntries; ++slot)
        pairs.emplace_back(opened.a[slot], opened.b[store.arrEntriesA[static_cast<size_t>(slot)].PartnerSlot()]);
    return pairs;
}

std::vector<QString> NotesFor(const TTestContent::TPairs& pairs)
{
    const size_t n = pairs.size();
    std::vector<QString> notes(n);
    for (size_t id = 0; id < n; ++id)
        if (id % 4 != 0)
            notes[id] = pairs[id * 37 % n].second + (id % 4 == 1 ? u"\r\n"_s : u" ; "_s) + pairs[id * 11 % n].first;
    return notes;
}

const TNotesProduct& NotesProduct()
{
    static const TProductValues values = NotesProductValues();
    static const TTestContent::TPairs pairs = BuiltInPairs();
    static const TNotesProduct product{values,
                                       TTestContent(pairs,
                                                    TTestContent::Passphrase(values.strKeyPrefix, values.strKeyHex),
                                                    NotesFor(pairs))};
    return product;
}

// Types the text, presses Enter, and compares what the window lists with what the rules give.
void SearchAsTheRules(TWindow& f, const TOpenedSides& opened, const QString& typed, const TSearchOptions& options,
                      bool orderA)
{
    f.messages.clear();
    Type(f.w, typed);
    QTest::keyClick(f.w.EditSearch, Qt::Key_Return);
    const TListing shown = ListingOf(f.w, f.messages);
    const TListing expected = ExpectedSearch(f.w, opened, typed, options, orderA);
    QVERIFY2(shown.captions == expected.captions,
             qPrintable(typed + u": "_s + Describe(shown) + u" against "_s + Describe(expected)));
    QCOMPARE(shown.subItems, expected.subItems);
    QCOMPARE(shown.ids, expected.ids);
    QCOMPARE(shown.messages, expected.messages);
    QCOMPARE(shown.count, expected.count);
}

// Texts that find many rows, few, none, whole words, capitals, accents and separators.
const QStringList kSearchTexts{u"tra"_s,    u"ion"_s, u"GARE"_s,  u"\u00E9cole"_s, u"de l"_s,
                               u"semi-r"_s, u"l'a"_s, u"Ferro"_s, u"zzzz"_s};

} // namespace

class TestSearchEquivalence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fullSearch_data();
    void fullSearch();
    void notesSearch_data();
    void notesSearch();
    void letterGroups_data();
    void letterGroups();
};

// The searches below run on four threads whatever the machine has: the slots are split into
// chunks over the pool, as on the users' machines.
void TestSearchEquivalence::initTestCase()
{
    QThreadPool::globalInstance()->setMaxThreadCount(4);
}

void TestSearchEquivalence::fullSearch_data()
{
    QTest::addColumn<int>("maxResults");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("ignoreAccents");
    QTest::addColumn<int>("sides"); // 1: side A only, 2: side B only, 3: both
    QTest::addColumn<bool>("orderA");
    for (int maxResults : {ThisProduct().iMaxResults, 25})
        for (int bits = 0; bits < 8; ++bits)
            for (int sides : {1, 2, 3})
                for (bool orderA : {true, false})
                    QTest::addRow("limit %d, whole %d, case %d, accents %d, sides %d, order %s", maxResults, bits & 1,
                                  bits >> 1 & 1, bits >> 2 & 1, sides, orderA ? "A-B" : "B-A")
                        << maxResults << bool(bits & 1) << bool(bits & 2) << bool(bits & 4) << sides << orderA;
}

void TestSearchEquivalence::fullSearch()
{
    QFETCH(int, maxResults);
    QFETCH(bool, wholeWords);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, ignoreAccents);
    QFETCH(int, sides);
    QFETCH(bool, orderA);

    TProductValues values = ThisProduct();
    values.iMaxResults = maxResults;
    TWindow f(values);
    TfMain& w = f.w;
    SetChecked(orderA ? w.rbDisplayOrder1 : w.rbDisplayOrder2, true);
    SetChecked(w.chkWholeWordsOnly, wholeWords);
    SetChecked(w.chkCaseSensitive, caseSensitive);
    SetChecked(w.chkIgnoreAccents, ignoreAccents);
    // The checked side first: the boxes never let both go.
    SetChecked((sides & 1) ? w.chkSearchInLang1 : w.chkSearchInLang2, true);
    SetChecked(w.chkSearchInLang1, sides & 1);
    SetChecked(w.chkSearchInLang2, sides & 2);
    const TSearchOptions options = w.CurrentSearchOptions();

    for (const QString& typed : kSearchTexts) {
        SearchAsTheRules(f, BuiltInOpened(w.Store(), w.Product()), typed, options, orderA);
        if (QTest::currentTestFailed())
            return;
    }
}

// Notes searched with the terms, on the window's thread alone and split over the pool: both give
// what the rules give on the texts opened one by one.
void TestSearchEquivalence::notesSearch_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("orderA");
    for (int threads : {1, 4})
        for (bool wholeWords : {false, true})
            for (bool orderA : {true, false})
                QTest::addRow("%d threads, whole %d, order %s", threads, int(wholeWords), orderA ? "A-B" : "B-A")
                    << threads << wholeWords << orderA;
}

void TestSearchEquivalence::notesSearch()
{
    QFETCH(int, threads);
    QFETCH(bool, wholeWords);
    QFETCH(bool, orderA);
    const TPoolSize pool(threads);
    const TNotesProduct& notesProduct = NotesProduct();
    TWindow f(notesProduct.product, notesProduct.content.Content());
    TfMain& w = f.w;
    SetChecked(orderA ? w.rbDisplayOrder1 : w.rbDisplayOrder2, true);
    SetChecked(w.chkWholeWordsOnly, wholeWords);
    QVERIFY(w.chkSearchInNotes->isVisible());
    SetChecked(w.chkSearchInNotes, true);
    const TSearchOptions options = w.CurrentSearchOptions();
    QVERIFY(options.searchNotes);
    const TOpenedSides opened = OpenThroughLibrary(w.Store(), PassphraseOf(w.Product()));
    QCOMPARE(opened.notes.size(), qsizetype(notesProduct.content.Count()));

    int foundInNotesOnly = 0;
    for (const QString& typed : kSearchTexts) {
        SearchAsTheRules(f, opened, typed, options, orderA);
        if (QTest::currentTestFailed())
            return;
        TSearchOptions termsOnly = options;
        termsOnly.searchNotes = false;
        foundInNotesOnly += int(ExpectedSearch(w, opened, typed, options, orderA).captions.size()
                                - ExpectedSearch(w, opened, typed, termsOnly, orderA).captions.size());
    }
    // The notes do find rows of their own.
    QVERIFY(foundInNotesOnly > 0);
}

void TestSearchEquivalence::letterGroups_data()
{
    QTest::addColumn<bool>("orderA");
    QTest::newRow("order A-B") << true;
    QTest::newRow("order B-A") << false;
}

// Every group key typed as the first letter lists the group's slots, both terms opened as the
// library opens them one by one.
void TestSearchEquivalence::letterGroups()
{
    QFETCH(bool, orderA);
    TWindow f(ThisProduct());
    TfMain& w = f.w;
    SetChecked(orderA ? w.rbDisplayOrder1 : w.rbDisplayOrder2, true);
    // Accents kept, so that typing reaches the groups of accented letters too.
    SetChecked(w.chkIgnoreAccents, false);
    const TDictionaryStore& store = w.Store();
    const TOpenedSides& opened = BuiltInOpened(store, w.Product());
    const auto& primary = orderA ? store.arrEntriesA : store.arrEntriesB;
    const auto& letters = orderA ? store.arrLettersA : store.arrLettersB;
    const int groups = orderA ? store.iNumbOfFLA : store.iNumbOfFLB;
    QVERIFY(groups > 20);
    for (int g = 0; g < groups; ++g) {
        const QString letter = letters[static_cast<size_t>(g)].Letter();
        TListing expected;
        if (BrowsingLetter(letter, false) != letter)
            continue; // a key that typing cannot give
        for (int slot = letters[static_cast<size_t>(g)].IndexPosition();
             slot < store.iNumbOfEntries && primary[static_cast<size_t>(slot)].SortIndex() == letter; ++slot) {
            const TDictionaryEntry& entry = primary[static_cast<size_t>(slot)];
            expected.captions << (orderA ? opened.a : opened.b)[slot];
            expected.subItems << (orderA ? opened.b : opened.a)[entry.PartnerSlot()];
            expected.ids << entry.ID();
        }
        Type(w, letter);
        const TListing shown = ListingOf(w, f.messages);
        QVERIFY2(shown.captions == expected.captions, qPrintable(letter + u": "_s + Describe(shown)));
        QCOMPARE(shown.subItems, expected.subItems);
        QCOMPARE(shown.ids, expected.ids);
    }
    QVERIFY(f.messages.isEmpty());
}

QTEST_MAIN(TestSearchEquivalence)
#include "tst_search_equivalence.moc"
