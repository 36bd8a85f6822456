// Letter browsing and type-ahead, typed into the search box of the window: which group each
// letter lists, which row type-ahead selects, and when the two timers act.
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

// Side A: a (abri, aiguillage, arrêt), â (âme), b, c (cabine, câble, cabotage, camion, car), e, k, w.
// Side B: a (anima, autobus, autocarro), c (cabina, cabotaggio, cavo, chilometro), f, n, p, r, s, v;
// no k.
const TTestContent::TPairs kPairs = {
    {u"abri (m)"_s, u"riparo (m)"_s},         {u"aiguillage (m)"_s, u"scambio (m)"_s},
    {u"\u00E2me (f)"_s, u"anima (f)"_s},      {u"arr\u00EAt (m)"_s, u"fermata (f)"_s},
    {u"bateau (m)"_s, u"nave (f)"_s},         {u"bus (m)"_s, u"autobus (m)"_s},
    {u"cabine (f)"_s, u"cabina (f)"_s},       {u"c\u00E2ble (m)"_s, u"cavo (m)"_s},
    {u"cabotage (m)"_s, u"cabotaggio (m)"_s}, {u"camion (m)"_s, u"autocarro (m)"_s},
    {u"car (m)"_s, u"pullman (m)"_s},         {u"kilom\u00E8tre (m)"_s, u"chilometro (m)"_s},
    {u"\u00E9cole (f)"_s, u"scuola (f)"_s},   {u"wagon (m)"_s, u"vagone (m)"_s},
};

const QStringList kGroupA = {u"abri (m)"_s, u"aiguillage (m)"_s, u"arr\u00EAt (m)"_s};
const QStringList kGroupC = {u"cabine (f)"_s, u"c\u00E2ble (m)"_s, u"cabotage (m)"_s, u"camion (m)"_s, u"car (m)"_s};
const QStringList kGroupB = {u"bateau (m)"_s, u"bus (m)"_s};

enum class TOrder { AB, BA };

// One window over the small content; the product is kept beside it since the window reads it.
struct TFixture {
    explicit TFixture(const QString& startLetter = u"a"_s)
        : product(Product(startLetter)), content(kPairs, QString()), w(product, content.Content())
    {
    }

    static TProductValues Product(const QString& startLetter)
    {
        TProductValues p = ThisProduct();
        p.strKeyHex.clear();
        p.strStartLetter = startLetter;
        return p;
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (int row = 0; row < w.lvResults->RowCount(); ++row)
            captions << w.lvResults->Model()->Caption(row);
        return captions;
    }

    QStringList SubItems() const
    {
        QStringList items;
        for (int row = 0; row < w.lvResults->RowCount(); ++row)
            items << w.lvResults->Model()->SubItem(row);
        return items;
    }

    // The pair numbers the rows must carry: each row's French term names its pair.
    std::vector<int32_t> ExpectedIds() const
    {
        std::vector<int32_t> ids(static_cast<size_t>(content.Count()), 0);
        const QStringList french = w.rbDisplayOrder1->isChecked() ? Captions() : SubItems();
        for (int row = 0; row < french.size(); ++row)
            for (int pair = 0; pair < content.Count(); ++pair)
                if (kPairs[static_cast<size_t>(pair)].first == french[row])
                    ids[static_cast<size_t>(row)] = content.IdOf(pair);
        return ids;
    }

    void SetOrder(TOrder order) { (order == TOrder::AB ? w.rbDisplayOrder1 : w.rbDisplayOrder2)->click(); }

    void SetIgnoreAccents(bool on)
    {
        if (w.chkIgnoreAccents->isChecked() != on)
            w.chkIgnoreAccents->click();
    }

    // Key by key, as typed; letters beyond ASCII come as text without a key code of their own.
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(w.EditSearch, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w.EditSearch, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Nothing of an earlier listing may be left: no row, no column, no pair number, no selection.
    void VerifyEmptyListing() const
    {
        QCOMPARE(w.lvResults->RowCount(), 0);
        QCOMPARE(w.lvResults->Model()->Columns(), 0);
        QCOMPARE(w.lvResults->SelectedRow(), -1);
        QCOMPARE(w.RowEntries(), std::vector<int32_t>(static_cast<size_t>(content.Count()), 0));
        QVERIFY(w.TermUnderPointer().isEmpty());
    }

    TProductValues product;
    TTestContent content;
    TfMain w;
};

} // namespace

Q_DECLARE_METATYPE(TOrder)

class TestWindowBrowsing : public QObject {
    Q_OBJECT

private slots:
    void typedLetterListsGroup_data();
    void typedLetterListsGroup();
    void typeAhead_data();
    void typeAhead();
    void typeAheadOncePerBurstWithTextAtExpiry();
    void typeAheadAfterAnAccentedCapital();
    void runningTimerIsNotRestarted_data();
    void runningTimerIsNotRestarted();
    void emptiedBoxRelistsStartGroupLater();
    void clearThenTypeKeepsTypedGroup();
    void missingGroupLeavesNothingStale_data();
    void missingGroupLeavesNothingStale();
    void displayOrderWithEmptyBox();
    void listEverythingTypesAhead();
    void typingEmptiesCountLabel();
};

void TestWindowBrowsing::typedLetterListsGroup_data()
{
    QTest::addColumn<TOrder>("order");
    QTest::addColumn<bool>("ignoreAccents");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("subItems");

    QTest::newRow("B") << TOrder::AB << true << u"B"_s << kGroupB << QStringList{u"nave (f)"_s, u"autobus (m)"_s};
    QTest::newRow("b after a space") << TOrder::AB << true << u" b"_s << kGroupB
                                     << QStringList{u"nave (f)"_s, u"autobus (m)"_s};
    QTest::newRow("\u00E2, accents kept")
        << TOrder::AB << false << u"\u00E2"_s << QStringList{u"\u00E2me (f)"_s} << QStringList{u"anima (f)"_s};
    QTest::newRow("\u00E2, accents ignored") << TOrder::AB << true << u"\u00E2"_s << kGroupA
                                             << QStringList{u"riparo (m)"_s, u"scambio (m)"_s, u"fermata (f)"_s};
    // Side A has no group of its own for "é".
    QTest::newRow("\u00E9, accents kept") << TOrder::AB << false << u"\u00E9"_s << QStringList() << QStringList();
    QTest::newRow("\u00E9, accents ignored")
        << TOrder::AB << true << u"\u00E9"_s << QStringList{u"\u00E9cole (f)"_s} << QStringList{u"scuola (f)"_s};
    QTest::newRow("k, lang1 - lang2") << TOrder::AB << true << u"k"_s << QStringList{u"kilom\u00E8tre (m)"_s}
                                      << QStringList{u"chilometro (m)"_s};
    QTest::newRow("k, lang2 - lang1") << TOrder::BA << true << u"k"_s << QStringList() << QStringList();
    QTest::newRow("C, lang2 - lang1") << TOrder::BA << true << u"C"_s
                                      << QStringList{u"cabina (f)"_s, u"cabotaggio (m)"_s, u"cavo (m)"_s,
                                                     u"chilometro (m)"_s}
                                      << QStringList{u"cabine (f)"_s, u"cabotage (m)"_s, u"c\u00E2ble (m)"_s,
                                                     u"kilom\u00E8tre (m)"_s};
    QTest::newRow("digit") << TOrder::AB << true << u"1"_s << QStringList() << QStringList();
}

void TestWindowBrowsing::typedLetterListsGroup()
{
    QFETCH(TOrder, order);
    QFETCH(bool, ignoreAccents);
    QFETCH(QString, typed);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, subItems);

    TFixture f;
    f.SetOrder(order);
    f.SetIgnoreAccents(ignoreAccents);
    QSignalSpy resets(f.w.lvResults->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy columnInserts(f.w.lvResults->Model(), &QAbstractItemModel::columnsInserted);
    f.Type(typed);
    QCOMPARE(f.w.EditSearch->text(), typed);
    // The emptied list, the rows and the columns reach the view as one change.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(columnInserts.count(), 0);
    if (captions.isEmpty()) {
        f.VerifyEmptyListing();
        return;
    }
    QCOMPARE(f.Captions(), captions);
    QCOMPARE(f.SubItems(), subItems);
    QCOMPARE(f.w.RowEntries(), f.ExpectedIds());
    QCOMPARE(f.w.lvResults->Model()->Columns(), 2);
    QCOMPARE(f.w.lvResults->header()->sectionSize(0), 245);
    QCOMPARE(f.w.lvResults->header()->sectionSize(1), 255);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    QVERIFY(f.w.lblResultsCount->text().isEmpty());
}

void TestWindowBrowsing::typeAhead_data()
{
    QTest::addColumn<TOrder>("order");
    QTest::addColumn<bool>("ignoreAccents");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");

    QTest::newRow("ca") << TOrder::AB << true << u"ca"_s << u"cabine (f)"_s;
    QTest::newRow("cabo") << TOrder::AB << true << u"cabo"_s << u"cabotage (m)"_s;
    QTest::newRow("CAM") << TOrder::AB << true << u"CAM"_s << u"camion (m)"_s;
    QTest::newRow("car and spaces") << TOrder::AB << true << u"car  "_s << u"car (m)"_s;
    QTest::newRow("c\u00E2, accents ignored") << TOrder::AB << true << u"c\u00E2"_s << u"cabine (f)"_s;
    QTest::newRow("c\u00E2, accents kept") << TOrder::AB << false << u"c\u00E2"_s << u"c\u00E2ble (m)"_s;
    QTest::newRow("c\u00E2bo, accents ignored") << TOrder::AB << true << u"c\u00E2bo"_s << u"cabotage (m)"_s;
    QTest::newRow("cabl, accents ignored") << TOrder::AB << true << u"cabl"_s << u"c\u00E2ble (m)"_s;
    // No caption starts so: the selection stays where the letter put it.
    QTest::newRow("cabl, accents kept") << TOrder::AB << false << u"cabl"_s << u"cabine (f)"_s;
    QTest::newRow("cx") << TOrder::AB << true << u"cx"_s << u"cabine (f)"_s;
    QTest::newRow("cav, lang2 - lang1") << TOrder::BA << true << u"cav"_s << u"cavo (m)"_s;
    QTest::newRow("chi, lang2 - lang1") << TOrder::BA << true << u"chi"_s << u"chilometro (m)"_s;
}

void TestWindowBrowsing::typeAhead()
{
    QFETCH(TOrder, order);
    QFETCH(bool, ignoreAccents);
    QFETCH(QString, typed);
    QFETCH(QString, selected);

    TFixture f;
    f.SetOrder(order);
    f.SetIgnoreAccents(ignoreAccents);
    f.Type(typed);
    QVERIFY(f.w.timerListViewSearch->isActive());
    f.w.timerListViewSearchTimer();
    QVERIFY(!f.w.timerListViewSearch->isActive());
    // Type-ahead moves the selection within the group; it does not relist.
    QCOMPARE(f.w.lvResults->RowCount(), order == TOrder::AB ? 5 : 4);
    const int row = f.w.lvResults->SelectedRow();
    QVERIFY(row >= 0);
    QCOMPARE(f.w.lvResults->Model()->Caption(row), selected);
    QCOMPARE(f.w.EditSearch->text(), typed);
}

// Folding turns "É" into "E": the typed text is lower-cased after folding, like the captions,
// so a word typed with its accented capital still finds its row.
void TestWindowBrowsing::typeAheadAfterAnAccentedCapital()
{
    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    TTestContent content({{u"\u00E9cart (m)"_s, u"scarto (m)"_s}, {u"\u00E9cole (f)"_s, u"scuola (f)"_s}}, QString());
    TfMain w(p, content.Content());
    w.EditSearch->setText(u"\u00C9"_s); // lists the "e" group
    w.EditSearch->setText(u"\u00C9CO"_s);
    w.timerListViewSearchTimer();
    QCOMPARE(w.lvResults->RowCount(), 2);
    QCOMPARE(w.lvResults->Model()->Caption(w.lvResults->SelectedRow()), u"\u00E9cole (f)"_s);
}

void TestWindowBrowsing::typeAheadOncePerBurstWithTextAtExpiry()
{
    TFixture f;
    f.Type(u"ca"_s);
    QCOMPARE(f.Captions(), kGroupC);
    QVERIFY(f.w.timerListViewSearch->isActive());
    f.Type(u"bo"_s);
    // Nothing moves before the timer runs out; then the text of that moment counts.
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!f.w.timerListViewSearch->isActive(), 3000);
    QCOMPARE(f.w.lvResults->SelectedRow(), 2);
    // Once only: a row the user picks afterwards stays picked.
    f.w.lvResults->SelectRow(4);
    QTest::qWait(600);
    QCOMPARE(f.w.lvResults->SelectedRow(), 4);
}

void TestWindowBrowsing::runningTimerIsNotRestarted_data()
{
    QTest::addColumn<QString>("timerName");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("type-ahead") << u"timerListViewSearch"_s << u"ca"_s << u"cab"_s;
    QTest::newRow("emptied box") << u"timerFirstLetterSearch"_s << QString() << u" "_s;
}

void TestWindowBrowsing::runningTimerIsNotRestarted()
{
    QFETCH(QString, timerName);
    QFETCH(QString, first);
    QFETCH(QString, second);

    TFixture f;
    auto* timer = f.w.findChild<QTimer*>(timerName);
    QVERIFY(timer);
    f.Type(u"c"_s);
    QVERIFY(!timer->isActive());
    f.w.EditSearch->setText(first);
    QVERIFY(timer->isActive());
    const int before = timer->remainingTime();
    // No event is handled meanwhile, so the timer cannot have fired.
    QThread::msleep(60);
    f.w.EditSearch->setText(second);
    QVERIFY(timer->isActive());
    QVERIFY2(timer->remainingTime() < before,
             qPrintable(u"%1 ms left, %2 before the change"_s.arg(timer->remainingTime()).arg(before)));
}

void TestWindowBrowsing::emptiedBoxRelistsStartGroupLater()
{
    TFixture f;
    f.Type(u"c"_s);
    QCOMPARE(f.Captions(), kGroupC);
    f.w.EditSearch->clear();
    // The group stays until the timer runs out.
    QVERIFY(f.w.timerFirstLetterSearch->isActive());
    QCOMPARE(f.Captions(), kGroupC);
    QTRY_COMPARE_WITH_TIMEOUT(f.Captions(), kGroupA, 3000);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    QCOMPARE(f.w.RowEntries(), f.ExpectedIds());
    QVERIFY(!f.w.timerFirstLetterSearch->isActive());
}

void TestWindowBrowsing::clearThenTypeKeepsTypedGroup()
{
    TFixture f;
    f.Type(u"c"_s);
    f.w.EditSearch->clear();
    f.Type(u"b"_s);
    QCOMPARE(f.Captions(), kGroupB);
    QVERIFY(f.w.timerFirstLetterSearch->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!f.w.timerFirstLetterSearch->isActive(), 3000);
    // The box was no longer empty when the timer ran out.
    QCOMPARE(f.Captions(), kGroupB);
    QCOMPARE(f.w.RowEntries(), f.ExpectedIds());
}

void TestWindowBrowsing::missingGroupLeavesNothingStale_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("fullSearch");
    QTest::addColumn<TOrder>("order");
    QTest::addColumn<QString>("missing");

    QTest::newRow("after the start group") << QString() << false << TOrder::AB << u"1"_s;
    QTest::newRow("after a letter group") << u"c"_s << false << TOrder::AB << u"1"_s;
    QTest::newRow("after type-ahead") << u"cabo"_s << false << TOrder::AB << u"\u00E9"_s;
    QTest::newRow("after a full search") << u"cab"_s << true << TOrder::AB << u"1"_s;
    QTest::newRow("after the other side's start group") << QString() << false << TOrder::BA << u"k"_s;
    QTest::newRow("after a full search, other side") << u"auto"_s << true << TOrder::BA << u"k"_s;
}

void TestWindowBrowsing::missingGroupLeavesNothingStale()
{
    QFETCH(QString, before);
    QFETCH(bool, fullSearch);
    QFETCH(TOrder, order);
    QFETCH(QString, missing);

    TFixture f;
    f.SetOrder(order);
    f.SetIgnoreAccents(false);
    f.Type(before);
    if (fullSearch) {
        f.w.btnSearch1->click();
        QVERIFY(f.w.lvResults->RowCount() > 0);
        QVERIFY(!f.w.lblResultsCount->text().isEmpty());
    } else if (!before.isEmpty()) {
        f.w.timerListViewSearchTimer();
    }
    QVERIFY(f.w.lvResults->RowCount() > 0);
    f.w.EditSearch->clear();
    f.Type(missing);
    f.VerifyEmptyListing();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(f.w.lblResultsCount->text().isEmpty());

    // The next letter lists as usual.
    f.w.EditSearch->clear();
    f.Type(u"c"_s);
    QCOMPARE(f.w.lvResults->RowCount(), order == TOrder::AB ? 5 : 4);
    QCOMPARE(f.w.lvResults->Model()->Columns(), 2);
    QCOMPARE(f.w.RowEntries(), f.ExpectedIds());
}

void TestWindowBrowsing::displayOrderWithEmptyBox()
{
    TFixture f;
    QCOMPARE(f.Captions(), kGroupA);
    f.SetOrder(TOrder::BA);
    QCOMPARE(f.Captions(), (QStringList{u"anima (f)"_s, u"autobus (m)"_s, u"autocarro (m)"_s}));
    QCOMPARE(f.SubItems(), (QStringList{u"\u00E2me (f)"_s, u"bus (m)"_s, u"camion (m)"_s}));
    QCOMPARE(f.w.RowEntries(), f.ExpectedIds());
    QCOMPARE(f.w.lvResults->Model()->Columns(), 2);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    f.SetOrder(TOrder::AB);
    QCOMPARE(f.Captions(), kGroupA);
    QCOMPARE(f.w.RowEntries(), f.ExpectedIds());
}

void TestWindowBrowsing::listEverythingTypesAhead()
{
    TFixture f(u"*"_s);
    const QStringList all = f.Captions();
    QCOMPARE(all.size(), f.content.Count());
    QVERIFY(f.w.AllShown());

    // One letter moves the selection at once; the whole list stays.
    f.Type(u"c"_s);
    QCOMPARE(f.Captions(), all);
    QCOMPARE(f.w.lvResults->SelectedRow(), all.indexOf(u"cabine (f)"_s));
    f.Type(u"am"_s);
    QTRY_COMPARE_WITH_TIMEOUT(f.w.lvResults->SelectedRow(), all.indexOf(u"camion (m)"_s), 3000);

    // Emptying the box goes back to the top of the whole list.
    f.w.EditSearch->clear();
    QCOMPARE(f.w.lvResults->SelectedRow(), all.indexOf(u"camion (m)"_s));
    QTRY_COMPARE_WITH_TIMEOUT(f.w.lvResults->SelectedRow(), 0, 3000);
    QCOMPARE(f.Captions(), all);
    QVERIFY(f.w.AllShown());
}

void TestWindowBrowsing::typingEmptiesCountLabel()
{
    TFixture f;
    f.Type(u"cab"_s);
    f.w.btnSearch1->click();
    QVERIFY(!f.w.lblResultsCount->text().isEmpty());
    f.Type(u"o"_s);
    QVERIFY(f.w.lblResultsCount->text().isEmpty());
}

QTEST_MAIN(TestWindowBrowsing)
#include "tst_window_browsing.moc"
