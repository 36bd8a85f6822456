// The window without the mouse: the keys the search box hands on to the list, Enter and
// Escape in the box, copying either term and the menu from the list, the Tab cycle and the
// option groups, the system menu with the about panel, minimize and roll-up, and the close keys.
#include "CaptionBar.h"
#include "ClickableLabel.h"
#include "KeyPress.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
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
        pairs.push_back(
            {u"voie %1 (f)"_s.arg(i, 2, 10, QLatin1Char('0')), u"binario %1 (m)"_s.arg(i, 2, 10, QLatin1Char('0'))});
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
        w.SetUrlOpener([this](const QString& u) { opened << u; });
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

    static void Press(QKeyCombination key) { Testing::PressKey(key); }

    const TProductValues product;
    const TTestContent content;
    TfMain w;
    QStringList messages;
    QStringList opened;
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
    void windowSystemMenuRequestOpensTheMenuAtTheRow_data();
    void windowSystemMenuRequestOpensTheMenuAtTheRow();
    void otherTermKeyCopiesTheOtherColumn_data();
    void otherTermKeyCopiesTheOtherColumn();
    void listMenuCopiesEitherTermFromTheKeyboard_data();
    void listMenuCopiesEitherTermFromTheKeyboard();
    void oneLanguageListHasNoOtherTerm();
    void tabVisitsTheControlsInOrder_data();
    void tabVisitsTheControlsInOrder();
    void arrowsChangeTheChoiceWhereTabLands_data();
    void arrowsChangeTheChoiceWhereTabLands();
    void systemMenuKeysOpenIt_data();
    void systemMenuKeysOpenIt();
    void aboutPanelAndLogoFromTheKeyboard();
    void startPanelTabStopsOnlyOnTheLogo();
    void systemMenuRollsUpAndDown();
    void systemMenuMinimizes();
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
    QCOMPARE(f.w.lblResultsCount->text(), u"2 correspondances"_s);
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
    f.w.lblResultsCount->setText(u"1 correspondance"_s);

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
    QTest::newRow("F10 alone (the system menu's key)") << QKeyCombination(Qt::Key_F10) << false << 2;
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

// The window systems turn menu keys into a request for the focused control's menu, which reaches
// the window: Windows sends Shift+F10 so and no key press at all; X11 sends the menu key so, then
// its key press, which goes to the menu that opened. Either way the list's menu opens once, under
// the selected row.
void TestKeyboard::windowSystemMenuRequestOpensTheMenuAtTheRow_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("keyPressFollows");
    QTest::newRow("Shift+F10 on Windows") << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("menu key on X11") << Qt::KeyboardModifiers() << true;
}

void TestKeyboard::windowSystemMenuRequestOpensTheMenuAtTheRow()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, keyPressFollows);
    TWindow f;
    QVERIFY(f.active);
    f.w.lvResults->SelectRow(27);
    f.w.lvResults->MakeVisible(0, false); // the selected row out of sight
    f.w.lvResults->setFocus();

    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), modifiers);
    QApplication::sendEvent(f.w.windowHandle(), &request);
    if (keyPressFollows)
        TWindow::Press(QKeyCombination(Qt::Key_Menu));

    QVERIFY(f.w.menuResults->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), f.w.menuResults);
    const QRect rect = f.w.lvResults->visualRect(f.w.lvResults->Model()->index(27, 0));
    QVERIFY(f.w.lvResults->viewport()->rect().contains(rect));
    QCOMPARE(f.w.menuResults->pos(), f.w.lvResults->viewport()->mapToGlobal(rect.bottomLeft()));
    QCOMPARE(f.w.lvResults->SelectedRow(), 27);
    TWindow::Press(QKeyCombination(Qt::Key_Escape));
    QVERIFY(!f.w.menuResults->isVisible());
}

// The list's second copy takes the term that the first does not: the translation while the
// pointer last stood over the terms (or never moved), the term while it stood over the
// translations.
void TestKeyboard::otherTermKeyCopiesTheOtherColumn_data()
{
    QTest::addColumn<int>("pointerX");
    QTest::addColumn<bool>("italianFirst");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pointer never over the list") << -1 << false << u"vagone "_s;
    QTest::newRow("pointer over the term") << 1 << false << u"vagone "_s;
    QTest::newRow("pointer over the translation") << 300 << false << u"wagon "_s;
    QTest::newRow("Italian first, pointer over the term") << 1 << true << u"wagon "_s;
}

void TestKeyboard::otherTermKeyCopiesTheOtherColumn()
{
    QFETCH(int, pointerX);
    QFETCH(bool, italianFirst);
    QFETCH(QString, expected);
    TWindow f;
    QVERIFY(f.active);
    if (italianFirst)
        f.w.rbDisplayOrder2->click();
    f.w.EditSearch->setText(italianFirst ? u"v"_s : u"w"_s);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    QCOMPARE(f.w.lvResults->Model()->Caption(0), italianFirst ? u"vagone (m)"_s : u"wagon (m)"_s);
    if (pointerX >= 0)
        QTest::mouseMove(f.w.lvResults->viewport(), QPoint(pointerX, 5));
    f.w.lvResults->setFocus();
    QGuiApplication::clipboard()->setText(u"before"_s);

    TWindow::Press(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C));

    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
}

// The menu opened by the menu key offers both copies, named in the interface's language with
// their keys; the arrows and Enter pick one.
void TestKeyboard::listMenuCopiesEitherTermFromTheKeyboard_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("French, copy") << false << 1 << u"Copier"_s << u"wagon "_s;
    QTest::newRow("French, the other term") << false << 2 << u"Copier l'autre terme"_s << u"vagone "_s;
    QTest::newRow("Italian, copy") << true << 1 << u"Copiare"_s << u"wagon "_s;
    QTest::newRow("Italian, the other term") << true << 2 << u"Copiare l'altro termine"_s << u"vagone "_s;
}

void TestKeyboard::listMenuCopiesEitherTermFromTheKeyboard()
{
    QFETCH(bool, italian);
    QFETCH(int, downs);
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    TWindow f;
    QVERIFY(f.active);
    if (italian)
        f.w.rbIntLang2->click();
    f.w.EditSearch->setText(u"w"_s);
    f.w.lvResults->setFocus();
    QGuiApplication::clipboard()->setText(u"before"_s);

    TWindow::Press(QKeyCombination(Qt::Key_Menu));
    QVERIFY(f.w.menuResults->isVisible());
    QCOMPARE(f.w.menuResults->actions(), (QList<QAction*>{f.w.miResultsCopy, f.w.miResultsCopyPartner}));
    QCOMPARE(f.w.miResultsCopyPartner->shortcut(), QKeySequence(u"Ctrl+Shift+C"_s));
    for (int i = 0; i < downs; ++i)
        TWindow::Press(QKeyCombination(Qt::Key_Down));
    QVERIFY(f.w.menuResults->activeAction());
    QCOMPARE(f.w.menuResults->activeAction()->text(), caption);
    TWindow::Press(QKeyCombination(Qt::Key_Return));

    QVERIFY(!f.w.menuResults->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void TestKeyboard::oneLanguageListHasNoOtherTerm()
{
    TWindow f([](TProductValues& p) { p.iNumbOfLang = 1; });
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"w"_s);
    f.w.lvResults->setFocus();
    QGuiApplication::clipboard()->setText(u"before"_s);

    TWindow::Press(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
    TWindow::Press(QKeyCombination(Qt::Key_Menu));
    QVERIFY(f.w.menuResults->isVisible());
    QVERIFY(!f.w.miResultsCopyPartner->isVisible());
    f.w.menuResults->hide();
}

// Tab follows what the user sees, in either interface: the display-order buttons left to right
// and the search-in boxes top to bottom, wherever the interface placed them. Tab and Shift+Tab
// stop once in each group of option buttons, on its checked button. Hidden controls are left
// out. Shift+Tab walks the cycle backwards from a fresh start, then Tab walks it forwards.
void TestKeyboard::tabVisitsTheControlsInOrder_data()
{
    QTest::addColumn<TAdjust>("adjust");
    QTest::addColumn<bool>("italian");
    QTest::addColumn<bool>("secondOrder");
    QTest::addColumn<QStringList>("cycle");
    QTest::newRow("this product") << TAdjust() << false << false
                                  << QStringList{u"EditSearch"_s,       u"btnSearch1"_s,        u"rbDisplayOrder1"_s,
                                                 u"lvResults"_s,        u"chkWholeWordsOnly"_s, u"chkCaseSensitive"_s,
                                                 u"chkIgnoreAccents"_s, u"chkSearchInLang1"_s,  u"chkSearchInLang2"_s,
                                                 u"rbIntLang1"_s,       u"chkOnTop"_s};
    QTest::newRow("french interface, second display order")
        << TAdjust() << false << true
        << QStringList{u"EditSearch"_s,        u"btnSearch1"_s,       u"rbDisplayOrder2"_s,  u"lvResults"_s,
                       u"chkWholeWordsOnly"_s, u"chkCaseSensitive"_s, u"chkIgnoreAccents"_s, u"chkSearchInLang1"_s,
                       u"chkSearchInLang2"_s,  u"rbIntLang1"_s,       u"chkOnTop"_s};
    QTest::newRow("italian interface") << TAdjust() << true << false
                                       << QStringList{u"EditSearch"_s,        u"btnSearch1"_s,
                                                      u"rbDisplayOrder1"_s,   u"lvResults"_s,
                                                      u"chkWholeWordsOnly"_s, u"chkCaseSensitive"_s,
                                                      u"chkIgnoreAccents"_s,  u"chkSearchInLang2"_s,
                                                      u"chkSearchInLang1"_s,  u"rbIntLang2"_s,
                                                      u"chkOnTop"_s};
    QTest::newRow("italian interface, second display order")
        << TAdjust() << true << true
        << QStringList{u"EditSearch"_s,        u"btnSearch1"_s,       u"rbDisplayOrder2"_s,  u"lvResults"_s,
                       u"chkWholeWordsOnly"_s, u"chkCaseSensitive"_s, u"chkIgnoreAccents"_s, u"chkSearchInLang2"_s,
                       u"chkSearchInLang1"_s,  u"rbIntLang2"_s,       u"chkOnTop"_s};
    QTest::newRow("one language, notes, no accents option") << TAdjust([](TProductValues& p) {
        p.iNumbOfLang = 1;
        p.blnNotes = 1;
        p.blnSearchInNotes = 1;
        p.blnAccentsOption = 0;
    }) << false << false << QStringList{u"EditSearch"_s,        u"btnSearch1"_s,       u"lvResults"_s,
                                        u"chkWholeWordsOnly"_s, u"chkCaseSensitive"_s, u"chkSearchInNotes"_s,
                                        u"chkOnTop"_s,          u"reNotes"_s};
}

void TestKeyboard::tabVisitsTheControlsInOrder()
{
    QFETCH(TAdjust, adjust);
    QFETCH(bool, italian);
    QFETCH(bool, secondOrder);
    QFETCH(QStringList, cycle);
    TWindow f(adjust);
    QVERIFY(f.active);
    if (italian)
        f.w.rbIntLang2->click();
    if (secondOrder)
        f.w.rbDisplayOrder2->click();
    f.w.EditSearch->setFocus();

    QStringList backward{f.Focused()};
    for (int i = 0; i < cycle.size(); ++i) {
        TWindow::Press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
        backward << f.Focused();
    }
    QStringList reversed{cycle.front()};
    for (qsizetype i = cycle.size() - 1; i >= 0; --i)
        reversed << cycle[i];
    QCOMPARE(backward, reversed);

    QStringList forward{f.Focused()};
    for (int i = 0; i < cycle.size(); ++i) {
        TWindow::Press(QKeyCombination(Qt::Key_Tab));
        forward << f.Focused();
    }
    QCOMPARE(forward, cycle + QStringList{cycle.front()});
}

// Landing on the checked button, the arrows move the choice at once: the display order or the
// interface language changes.
void TestKeyboard::arrowsChangeTheChoiceWhereTabLands_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QKeyCombination>("tab");
    QTest::addColumn<QString>("lands");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("arrowChecks");
    const QKeyCombination tab(Qt::Key_Tab), backtab(Qt::ShiftModifier, Qt::Key_Backtab);
    // The display-order buttons stand side by side, the interface buttons one above the other.
    QTest::newRow("display order, Tab") << u"btnSearch1"_s << tab << u"rbDisplayOrder1"_s << int(Qt::Key_Right)
                                        << u"rbDisplayOrder2"_s;
    QTest::newRow("display order, Shift+Tab")
        << u"lvResults"_s << backtab << u"rbDisplayOrder1"_s << int(Qt::Key_Right) << u"rbDisplayOrder2"_s;
    QTest::newRow("interface, Tab") << u"chkSearchInLang2"_s << tab << u"rbIntLang1"_s << int(Qt::Key_Down)
                                    << u"rbIntLang2"_s;
    QTest::newRow("interface, Shift+Tab")
        << u"chkOnTop"_s << backtab << u"rbIntLang1"_s << int(Qt::Key_Down) << u"rbIntLang2"_s;
}

void TestKeyboard::arrowsChangeTheChoiceWhereTabLands()
{
    QFETCH(QString, from);
    QFETCH(QKeyCombination, tab);
    QFETCH(QString, lands);
    QFETCH(int, arrow);
    QFETCH(QString, arrowChecks);
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"v"_s); // "voie" terms first; in Italian order, "vagone"
    f.w.findChild<QWidget*>(from)->setFocus();

    TWindow::Press(tab);
    QCOMPARE(f.Focused(), lands);
    TWindow::Press(QKeyCombination(Qt::Key(arrow)));

    auto* checked = f.w.findChild<QRadioButton*>(arrowChecks);
    QVERIFY(checked->isChecked());
    QCOMPARE(f.Focused(), arrowChecks);
    if (arrowChecks == u"rbDisplayOrder2")
        QCOMPARE(f.w.lvResults->Model()->Caption(0), u"vagone (m)"_s);
    else
        QCOMPARE(f.w.btnSearch1->text(), u"Cercare"_s);
}

// The program's own key works wherever the focus is, even with no focus at all (rolled up);
// the menu opens under its button with the first item highlighted.
void TestKeyboard::systemMenuKeysOpenIt_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("focus");
    const QKeyCombination altSpace(Qt::AltModifier, Qt::Key_Space), f10(Qt::Key_F10);
    for (const QString& focus : {u"EditSearch"_s, u"lvResults"_s, u"chkOnTop"_s}) {
        QTest::addRow("alt+space, %s", qPrintable(focus)) << altSpace << focus;
        QTest::addRow("F10, %s", qPrintable(focus)) << f10 << focus;
    }
    QTest::newRow("F10, nothing focused") << f10 << QString();
}

void TestKeyboard::systemMenuKeysOpenIt()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, focus);
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setText(u"w"_s);
    if (focus.isEmpty())
        f.w.focusWidget()->clearFocus();
    else
        f.w.findChild<QWidget*>(focus)->setFocus();
    QCOMPARE(f.Focused(), focus);

    TWindow::Press(key);

    QVERIFY(f.w.menuSystem->isVisible());
    QCOMPARE(f.w.menuSystem->activeAction(), f.w.miAbout);
    const QWidget* button = f.w.captionBar->SystemMenuButton();
    QCOMPARE(f.w.menuSystem->pos(), button->mapToGlobal(QPoint(0, button->height())));
    QCOMPARE(f.w.EditSearch->text(), u"w"_s);
    TWindow::Press(QKeyCombination(Qt::Key_Escape));
    QVERIFY(!f.w.menuSystem->isVisible());
    QVERIFY(f.w.pAbout->isHidden());
}

// From the keyboard alone: the about panel from the system menu, the maker's site from its
// logo (the panel stays), the disclaimer box next, and Escape back to the search box.
void TestKeyboard::aboutPanelAndLogoFromTheKeyboard()
{
    TWindow f;
    QVERIFY(f.active);
    QCOMPARE(f.Focused(), u"EditSearch"_s);

    TWindow::Press(QKeyCombination(Qt::Key_F10));
    QCOMPARE(f.w.menuSystem->activeAction(), f.w.miAbout);
    TWindow::Press(QKeyCombination(Qt::Key_Return));
    QVERIFY(!f.w.menuSystem->isVisible());
    QVERIFY(f.w.pAbout->isVisible());
    QCOMPARE(f.w.pAbout->height(), 308);
    QVERIFY(!f.w.miAbout->isEnabled());

    // The panel took the focus on its first stop.
    QCOMPARE(f.Focused(), u"Image2"_s);
    TWindow::Press(QKeyCombination(Qt::Key_Space));
    QCOMPARE(f.opened, QStringList{f.product.strMakerAddress});
    TWindow::Press(QKeyCombination(Qt::Key_Return));
    QCOMPARE(f.opened.size(), 2);
    QVERIFY(f.w.pAbout->isVisible());

    TWindow::Press(QKeyCombination(Qt::Key_Tab));
    QCOMPARE(f.Focused(), u"memAboutExtraInfo"_s);
    TWindow::Press(QKeyCombination(Qt::Key_Tab));
    QCOMPARE(f.Focused(), u"Image2"_s);
    TWindow::Press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
    QCOMPARE(f.Focused(), u"memAboutExtraInfo"_s);

    TWindow::Press(QKeyCombination(Qt::Key_Escape));
    QVERIFY(f.w.pAbout->isHidden());
    QCOMPARE(f.Focused(), u"EditSearch"_s);
    QCOMPARE(f.opened.size(), 2);
}

// The panel that opens by itself is short: the disclaimer box lies below it, so Tab stops on
// the logo alone.
void TestKeyboard::startPanelTabStopsOnlyOnTheLogo()
{
    TProductValues p = TWindow::Product({});
    const TTestContent content(Pairs(), QString());
    TfMain w(p, content.Content());
    QStringList opened;
    w.SetUrlOpener([&opened](const QString& u) { opened << u; });
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.pAbout->isVisible());
    QCOMPARE(w.pAbout->height(), 190);

    for (int i = 0; i < 3; ++i) {
        TWindow::Press(QKeyCombination(Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Image2));
    }
    TWindow::Press(QKeyCombination(Qt::Key_Return));
    QCOMPARE(opened, QStringList{p.strMakerAddress});
    QVERIFY(w.pAbout->isVisible());
}

// Roll-up from the system menu, and back: the item shows the state, and typing goes on.
void TestKeyboard::systemMenuRollsUpAndDown()
{
    TWindow f;
    QVERIFY(f.active);
    const int height = f.w.height();
    const auto chooseRollUp = [&f] {
        TWindow::Press(QKeyCombination(Qt::Key_F10));
        TWindow::Press(QKeyCombination(Qt::Key_Down)); // minimize
        TWindow::Press(QKeyCombination(Qt::Key_Down)); // roll-up
        QCOMPARE(f.w.menuSystem->activeAction(), f.w.miRollUp);
        TWindow::Press(QKeyCombination(Qt::Key_Return));
    };

    chooseRollUp();
    QVERIFY(f.w.captionBar->RolledUp());
    QVERIFY(f.w.miRollUp->isChecked());
    QVERIFY(!f.w.clientArea->isVisible());
    QVERIFY(f.w.height() < height);

    chooseRollUp();
    QVERIFY(!f.w.captionBar->RolledUp());
    QVERIFY(!f.w.miRollUp->isChecked());
    QCOMPARE(f.w.height(), height);
    QCOMPARE(f.Focused(), u"EditSearch"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"w"_s);
    QCOMPARE(f.w.EditSearch->text(), u"w"_s);
}

void TestKeyboard::systemMenuMinimizes()
{
    TWindow f;
    QVERIFY(f.active);
    TWindow::Press(QKeyCombination(Qt::AltModifier, Qt::Key_Space));
    TWindow::Press(QKeyCombination(Qt::Key_Down));
    QCOMPARE(f.w.menuSystem->activeAction(), f.w.miMinimize);
    TWindow::Press(QKeyCombination(Qt::Key_Return));
    QTRY_VERIFY(f.w.isMinimized());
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
