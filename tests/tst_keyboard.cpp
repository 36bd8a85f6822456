// The window without the mouse: the keys the search box hands on to the list, Enter and
// Escape in the box, copying and the menu from the list, the Tab cycle and the close keys.
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <utility>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

// Thirty "v" terms, enough for several pages of the list, and a few others; "gare" is found by
// the full search in two letter groups.
TTestContent::TPairs Pairs()
{
    TTestContent::TPairs pairs;
    for (int i = 1; i <= 30; ++i)
        pairs.push_back({u"voie %1 (f)"_s.arg(i, 2, 10, QLatin1Char('0')), u"binario %1 (m)"_s.arg(i, 2, 10, QLatin1Char('0'))});
    pairs.push_back({u"wagon (m)"_s, u"vagone (m)"_s});
    pairs.push_back({u"gare (f)"_s, u"stazione (f)"_s});
    pairs.push_back({u"chef de gare (m)"_s, u"capostazione (m)"_s});
    pairs.push_back({u"autobus (m)"_s, u"autobus (m)"_s});
    return pairs;
}

using TAdjust = std::function<void(TProductValues&)>;

// A shown, active window over the small content, its about panel shut, its messages kept.
struct TWindow {
    explicit TWindow(const TAdjust& adjust = {})
        : product(Product(adjust)), content(Pairs(), QString()), w(product, content.Content())
    {
        w.SetMessageSink([this](const QString& m) { messages << m; });
        w.move(10, 10);
        w.show();
        w.activateWindow();
        active = QTest::qWaitForWindowActive(&w);
        w.CloseAboutPanel(); // the first activation opened it
    }

    static TProductValues Product(const TAdjust& adjust)
    {
        TProductValues p = ThisProduct();
        p.strKeyHex.clear();
        p.strStartLetter = u"v"_s;
        if (adjust)
            adjust(p);
        return p;
    }

    QString Focused() const
    {
        const QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    const TProductValues product;
    const TTestContent content;
    TfMain w;
    QStringList messages;
    bool active = false;
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void searchBoxMovesTheSelection_data();
    void searchBoxMovesTheSelection();
    void enterRunsTheFullSearch_data();
    void enterRunsTheFullSearch();
    void enterWithTheAboutPanelOpenSearchesNothing();
    void escapeEmptiesTheSearchBox();
    void escapeInAnEmptyBoxChangesNothing();
    void copyKeyCopiesTheTermUnderThePointer_data();
    void copyKeyCopiesTheTermUnderThePointer();
    void copyKeyWithoutARowLeavesTheClipboard();
    void menuKeysOpenTheMenuAtTheRow_data();
    void menuKeysOpenTheMenuAtTheRow();
    void menuKeysWithoutARowOpenNothing();
    void tabVisitsTheControlsInOrder_data();
    void tabVisitsTheControlsInOrder();
    void closeKeysCloseThroughTheMenuItem_data();
    void closeKeysCloseThroughTheMenuItem();
};

// The expected row is start + pages * (rows per page) + steps, kept inside the list.
void TestKeyboard::searchBoxMovesTheSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("steps");
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << 0 << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << 5 << 0 << -1;
    QTest::newRow("up at the top stays") << int(Qt::Key_Up) << 0 << 0 << 0;
    QTest::newRow("down at the bottom stays") << int(Qt::Key_Down) << 29 << 0 << 0;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 1 << 0;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 25 << -1 << 0;
    QTest::newRow("page down stops at the last row") << int(Qt::Key_PageDown) << 28 << 1 << 0;
    QTest::newRow("page up stops at the first row") << int(Qt::Key_PageUp) << 2 << -1 << 0;
}

void TestKeyboard::searchBoxMovesTheSelection()
{
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, pages);
    QFETCH(int, steps);
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"v"_s); // one letter lists the group at once, no timer
    QCOMPARE(f.w.lvResults->RowCount(), 30);
    f.w.lvResults->SelectRow(start);
    f.w.EditSearch->setCursorPosition(1);
    QCOMPARE(f.Focused(), u"EditSearch"_s);

    QTest::keyClick(f.w.EditSearch, Qt::Key(key));

    const int perPage = f.w.lvResults->RowsPerPage();
    QVERIFY(perPage > 1 && perPage < 25);
    QCOMPARE(f.w.lvResults->SelectedRow(), qBound(0, start + pages * perPage + steps, 29));
    QCOMPARE(f.Focused(), u"EditSearch"_s);
    QCOMPARE(f.w.EditSearch->text(), u"v"_s);
    QCOMPARE(f.w.EditSearch->cursorPosition(), 1);
}

void TestKeyboard::enterRunsTheFullSearch_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("from"); // the control that has the focus
    for (const auto& [keyName, key] : {std::pair{"return", Qt::Key_Return}, std::pair{"keypad enter", Qt::Key_Enter}}) {
        for (const char* from : {"EditSearch", "btnSearch1", "lvResults", "chkWholeWordsOnly", "chkIgnoreAccents",
                                 "chkSearchInLang2", "rbDisplayOrder1", "rbIntLang1", "chkOnTop"})
            QTest::addRow("%s from %s", keyName, from) << int(key) << QString::fromLatin1(from);
    }
}

// The search button is the window's default button: Enter searches from every control that
// does not use Enter itself, once. Browsing lists the "g" group only; the full search finds
// "gare" in the "c" group as well.
void TestKeyboard::enterRunsTheFullSearch()
{
    QFETCH(int, key);
    QFETCH(QString, from);
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"g"_s);
    f.w.EditSearch->setText(u"gare"_s);
    f.w.timerListViewSearch->stop();
    QCOMPARE(f.w.lvResults->RowCount(), 1);
    auto* control = f.w.findChild<QWidget*>(from);
    QVERIFY(control);
    const bool wasChecked = control->property("checked").toBool();
    control->setFocus();
    QCOMPARE(f.Focused(), from);

    QTest::keyClick(control, Qt::Key(key));

    QCOMPARE(f.w.lvResults->RowCount(), 2);
    QCOMPARE(f.w.lvResults->Model()->Caption(0), u"chef de gare (m)"_s);
    QCOMPARE(f.w.lvResults->Model()->Caption(1), u"gare (f)"_s);
    QCOMPARE(f.w.lblResultsCount->text(), u"2 corr\u00E9spondances"_s);
    QCOMPARE(f.Focused(), u"EditSearch"_s);
    QCOMPARE(control->property("checked").toBool(), wasChecked);
    QVERIFY(f.messages.isEmpty());

    // One search per key: a text too short gives one message, not two.
    f.w.EditSearch->setText(u"ga"_s);
    f.w.timerListViewSearch->stop();
    control->setFocus();
    QTest::keyClick(control, Qt::Key(key));
    QCOMPARE(f.messages.size(), 1);
}

// While the about panel is open the window's controls are off: Enter searches nothing.
void TestKeyboard::enterWithTheAboutPanelOpenSearchesNothing()
{
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"ga"_s);
    f.w.timerListViewSearch->stop();
    f.w.LoadAboutPanel();
    QTest::keyClick(&f.w, Qt::Key_Return);
    QVERIFY(f.messages.isEmpty());
    QVERIFY(f.w.pAbout->isVisible());
}

// The box empties and the usual change handling follows: the start group comes back when the
// empty-box timer fires.
void TestKeyboard::escapeEmptiesTheSearchBox()
{
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"g"_s);
    QCOMPARE(f.w.lvResults->Model()->Caption(0), u"gare (f)"_s);
    f.w.lblResultsCount->setText(u"1 corr\u00E9spondance"_s);

    QTest::keyClick(f.w.EditSearch, Qt::Key_Escape);

    QCOMPARE(f.w.EditSearch->text(), QString());
    QCOMPARE(f.w.lblResultsCount->text(), QString());
    QVERIFY(f.w.timerFirstLetterSearch->isActive());
    f.w.timerFirstLetterSearchTimer();
    QCOMPARE(f.w.lvResults->RowCount(), 30);
    QCOMPARE(f.w.lvResults->Model()->Caption(0), u"voie 01 (f)"_s);
    QCOMPARE(f.Focused(), u"EditSearch"_s);
}

void TestKeyboard::escapeInAnEmptyBoxChangesNothing()
{
    TWindow f;
    QVERIFY(f.active);
    f.w.lvResults->SelectRow(3);

    QTest::keyClick(f.w.EditSearch, Qt::Key_Escape);

    QCOMPARE(f.w.EditSearch->text(), QString());
    QVERIFY(!f.w.timerFirstLetterSearch->isActive());
    QCOMPARE(f.w.lvResults->SelectedRow(), 3);
    QVERIFY(f.w.isVisible());
}

// The view's own copy would put the whole first cell ("wagon (m)") on the clipboard; the list's
// copy takes the term under the pointer without its bracketed part, as the menu item does.
void TestKeyboard::copyKeyCopiesTheTermUnderThePointer_data()
{
    QTest::addColumn<int>("pointerX");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("expected");
    const QList<QKeySequence> copyKeys = QKeySequence::keyBindings(QKeySequence::Copy);
    QVERIFY(!copyKeys.isEmpty());
    for (const QKeySequence& copy : copyKeys) {
        const QString keyName = copy.toString();
        QTest::addRow("%s, over the term", qPrintable(keyName)) << 1 << copy[0] << u"wagon "_s;
        QTest::addRow("%s, over the translation", qPrintable(keyName)) << 300 << copy[0] << u"vagone "_s;
    }
}

void TestKeyboard::copyKeyCopiesTheTermUnderThePointer()
{
    QFETCH(int, pointerX);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, expected);
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"w"_s);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    f.w.lvResultsMouseMove(pointerX);
    f.w.lvResults->setFocus();
    QCOMPARE(f.Focused(), u"lvResults"_s);
    QGuiApplication::clipboard()->setText(u"before"_s);

    QTest::keyClick(f.w.lvResults, key.key(), key.keyboardModifiers());

    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void TestKeyboard::copyKeyWithoutARowLeavesTheClipboard()
{
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"z"_s); // no "z" group: the list is empty
    QCOMPARE(f.w.lvResults->RowCount(), 0);
    f.w.lvResults->setFocus();
    QGuiApplication::clipboard()->setText(u"before"_s);

    QTest::keySequence(f.w.lvResults, QKeySequence::Copy);

    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
}

void TestKeyboard::menuKeysOpenTheMenuAtTheRow_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("row");
    QTest::newRow("menu key") << QKeyCombination(Qt::Key_Menu) << true << 2;
    QTest::newRow("shift+F10") << QKeyCombination(Qt::ShiftModifier, Qt::Key_F10) << true << 4;
    QTest::newRow("F10 alone") << QKeyCombination(Qt::Key_F10) << false << 2;
    QTest::newRow("row scrolled out of sight") << QKeyCombination(Qt::Key_Menu) << true << 27;
}

void TestKeyboard::menuKeysOpenTheMenuAtTheRow()
{
    QFETCH(QKeyCombination, key);
    QFETCH(bool, opens);
    QFETCH(int, row);
    TWindow f;
    QVERIFY(f.active);
    f.w.lvResults->SelectRow(row);
    f.w.lvResults->MakeVisible(0, false); // the selected row may be out of sight
    f.w.lvResults->setFocus();

    QTest::keyClick(f.w.lvResults, key.key(), key.keyboardModifiers());

    QCOMPARE(f.w.menuResults->isVisible(), opens);
    if (opens) {
        const QRect rect = f.w.lvResults->visualRect(f.w.lvResults->Model()->index(row, 0));
        QVERIFY(f.w.lvResults->viewport()->rect().contains(rect));
        QCOMPARE(f.w.menuResults->pos(), f.w.lvResults->viewport()->mapToGlobal(rect.bottomLeft()));
        QCOMPARE(f.w.lvResults->SelectedRow(), row);
        f.w.menuResults->hide();
    }
}

void TestKeyboard::menuKeysWithoutARowOpenNothing()
{
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"z"_s);
    QCOMPARE(f.w.lvResults->RowCount(), 0);
    f.w.lvResults->setFocus();

    QTest::keyClick(f.w.lvResults, Qt::Key_Menu);
    QTest::keyClick(f.w.lvResults, Qt::Key_F10, Qt::ShiftModifier);

    QVERIFY(!f.w.menuResults->isVisible());
}

// Tab stops once in each group of option buttons (Qt's rule: on the group's first button; the
// arrows move inside the group), and the interface switch, which moves controls, keeps the
// order. Hidden controls are left out. Shift+Tab walks the same cycle backwards.
void TestKeyboard::tabVisitsTheControlsInOrder_data()
{
    QTest::addColumn<TAdjust>("adjust");
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QStringList>("cycle");
    QTest::newRow("this product")
        << TAdjust() << false
        << QStringList{u"EditSearch"_s,       u"btnSearch1"_s,       u"rbDisplayOrder1"_s,  u"lvResults"_s,
                       u"chkWholeWordsOnly"_s, u"chkCaseSensitive"_s, u"chkIgnoreAccents"_s, u"chkSearchInLang1"_s,
                       u"chkSearchInLang2"_s,  u"rbIntLang1"_s,       u"chkOnTop"_s};
    QTest::newRow("italian interface, second display order")
        << TAdjust() << true
        << QStringList{u"EditSearch"_s,       u"btnSearch1"_s,       u"rbDisplayOrder1"_s,  u"lvResults"_s,
                       u"chkWholeWordsOnly"_s, u"chkCaseSensitive"_s, u"chkIgnoreAccents"_s, u"chkSearchInLang1"_s,
                       u"chkSearchInLang2"_s,  u"rbIntLang1"_s,       u"chkOnTop"_s};
    QTest::newRow("one language, notes, no accents option")
        << TAdjust([](TProductValues& p) {
               p.iNumbOfLang = 1;
               p.blnNotes = 1;
               p.blnSearchInNotes = 1;
               p.blnAccentsOption = 0;
           })
        << false
        << QStringList{u"EditSearch"_s,       u"btnSearch1"_s,       u"lvResults"_s, u"chkWholeWordsOnly"_s,
                       u"chkCaseSensitive"_s, u"chkSearchInNotes"_s, u"chkOnTop"_s,  u"reNotes"_s};
}

void TestKeyboard::tabVisitsTheControlsInOrder()
{
    QFETCH(TAdjust, adjust);
    QFETCH(bool, italian);
    QFETCH(QStringList, cycle);
    TWindow f(adjust);
    QVERIFY(f.active);
    if (italian) {
        f.w.rbIntLang2->click();
        f.w.rbDisplayOrder2->click();
    }
    f.w.EditSearch->setFocus();

    QStringList forward{f.Focused()};
    for (int i = 0; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << f.Focused();
    }
    QCOMPARE(forward, cycle + QStringList{cycle.front()});

    QStringList backward{f.Focused()};
    for (int i = 0; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << f.Focused();
    }
    QStringList reversed{cycle.front()};
    for (qsizetype i = cycle.size() - 1; i >= 0; --i)
        reversed << cycle[i];
    QCOMPARE(backward, reversed);
}

void TestKeyboard::closeKeysCloseThroughTheMenuItem_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("alt+F4 in the search box") << QKeyCombination(Qt::AltModifier, Qt::Key_F4) << u"EditSearch"_s;
    QTest::newRow("alt+F4 in the list") << QKeyCombination(Qt::AltModifier, Qt::Key_F4) << u"lvResults"_s;
    for (const QKeySequence& close : QKeySequence::keyBindings(QKeySequence::Close))
        QTest::addRow("%s", qPrintable(close.toString())) << close[0] << u"EditSearch"_s;
}

void TestKeyboard::closeKeysCloseThroughTheMenuItem()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, focus);
    TWindow f;
    QVERIFY(f.active);
    f.w.findChild<QWidget*>(focus)->setFocus();
    QSignalSpy closed(f.w.miClose, &QAction::triggered);

    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());

    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.w.isVisible());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
