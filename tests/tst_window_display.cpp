// Copying a term or a note, the two context menus, dropping text on the search box and
// dragging a term out of the list, driven through the window's widgets.
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

// Longer than the search box takes.
const QString kLongTerm = u"wagon porte-conteneurs a quatre roues et deux bogies"_s;
const QString kNote = u"Premi\u00E8re ligne.\r\nDeuxi\u00E8me ligne."_s;

// Listed at start (letter a): "abri (m)", then "aiguillage (m)". Only "abri (m)" has a note.
const TTestContent::TPairs kPairs = {
    {u"abri (m)"_s, u"riparo (m)"_s},
    {u"aiguillage (m)"_s, u"(m) scambio"_s},
    {u"essieu (m)"_s, u"asse (m)"_s},
    {kLongTerm, u"carro portacontainer"_s},
};

TProductValues DisplayProduct(int columns)
{
    TProductValues p = ThisProduct();
    p.iNumbOfLang = static_cast<uint8_t>(columns);
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    return p;
}

struct TDisplayWindow {
    TProductValues product;
    TTestContent content;
    TfMain w;
    QStringList messages;

    explicit TDisplayWindow(int columns = 2)
        : product(DisplayProduct(columns)),
          content(kPairs, TTestContent::Passphrase(product.strKeyPrefix, product.strKeyHex), {kNote}),
          w(product, content.Content())
    {
        w.SetMessageSink([this](const QString& m) { messages << m; });
    }

    QStringList Captions() const
    {
        QStringList out;
        for (int row = 0; row < w.lvResults->RowCount(); ++row)
            out << w.lvResults->Model()->Caption(row);
        return out;
    }

    QPoint RowPoint(int row, int x) const
    {
        const QRect r = w.lvResults->visualRect(w.lvResults->Model()->index(row, 0));
        return {x, r.center().y()};
    }

    // The message the search button gives for a too short search text.
    QString MinLengthMessage()
    {
        const QString before = w.EditSearch->text();
        const qsizetype count = messages.size();
        w.EditSearch->setText(u"zz"_s);
        w.btnSearch1Click();
        const QString message = messages.value(count);
        messages.resize(count);
        w.EditSearch->setText(before);
        w.timerListViewSearch->stop();
        w.timerFirstLetterSearch->stop();
        return message;
    }
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void RightPress(QWidget* target, QPoint local)
{
    SendMouse(target, QEvent::MouseButtonPress, local, Qt::RightButton, Qt::RightButton);
    SendMouse(target, QEvent::MouseButtonRelease, local, Qt::RightButton, Qt::NoButton);
}

void HideMenus(TfMain& w)
{
    w.menuResults->hide();
    w.menuNotes->hide();
}

} // namespace

class TestWindowDisplay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void copyTerm_data();
    void copyTerm();
    void pointerFollowedOnTheList();
    void resultsMenu_data();
    void resultsMenu();
    void notesMenu_data();
    void notesMenu();
    void copyNote_data();
    void copyNote();
    void dropText_data();
    void dropText();
    void dropEvents_data();
    void dropEvents();
    void othersRefuseDrops();
    void dragTerm_data();
    void dragTerm();
    void hesitantDragKeepsTheList_data();
    void hesitantDragKeepsTheList();
    void pressRightAfterTypingActsOnThePressedRow_data();
    void pressRightAfterTypingActsOnThePressedRow();
    void scrollBarsStepLikeTheirAreas_data();
    void scrollBarsStepLikeTheirAreas();
    void closeCommand();
};

void TestWindowDisplay::init()
{
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void TestWindowDisplay::copyTerm_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("x"); // where the pointer moved over the list; -1: never
    QTest::addColumn<QString>("term");

    QTest::newRow("pointer never on the list") << 2 << 0 << -1 << u"abri "_s;
    QTest::newRow("first column") << 2 << 0 << 10 << u"abri "_s;
    QTest::newRow("on the column edge") << 2 << 0 << 245 << u"abri "_s;
    QTest::newRow("second column") << 2 << 0 << 246 << u"riparo "_s;
    QTest::newRow("bracket first, kept whole") << 2 << 1 << 300 << u"(m) scambio"_s;
    QTest::newRow("other row, first column") << 2 << 1 << 40 << u"aiguillage "_s;
    QTest::newRow("one column, far right") << 1 << 1 << 400 << u"aiguillage "_s;
}

void TestWindowDisplay::copyTerm()
{
    QFETCH(int, columns);
    QFETCH(int, row);
    QFETCH(int, x);
    QFETCH(QString, term);

    TDisplayWindow d(columns);
    d.w.EditSearch->setText(u"ab"_s);
    d.w.timerListViewSearch->stop();
    QWidget* viewport = d.w.lvResults->viewport();
    const QPoint at = d.RowPoint(row, x < 0 ? 10 : x);
    if (x >= 0)
        SendMouse(viewport, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    RightPress(viewport, at);
    QVERIFY(d.w.menuResults->isVisible());
    QCOMPARE(d.w.lvResults->SelectedRow(), row);
    QCOMPARE(d.w.TermUnderPointer(), term);
    d.w.miResultsCopy->trigger();
    HideMenus(d.w);

    QCOMPARE(QGuiApplication::clipboard()->text(), term);
    QVERIFY(d.messages.isEmpty());
    QCOMPARE(d.w.lvResults->SelectedRow(), row);
    QCOMPARE(d.w.EditSearch->text(), u"ab"_s);
}

// The pointer's position over the list is taken in the list's own client coordinates, whatever
// frame the list is drawn with.
void TestWindowDisplay::pointerFollowedOnTheList()
{
    TDisplayWindow d;
    QCOMPARE(d.w.ListMouseX(), 1);
    d.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.w));
    d.w.CloseAboutPanel();
    QWidget* viewport = d.w.lvResults->viewport();
    for (int x : {3, 245, 246, 400}) {
        QTest::mouseMove(viewport, d.RowPoint(0, x));
        QTRY_COMPARE(d.w.ListMouseX(), x);
    }
    SendMouse(viewport, QEvent::MouseMove, d.RowPoint(1, 120), Qt::NoButton, Qt::NoButton);
    QCOMPARE(d.w.ListMouseX(), 120);
}

void TestWindowDisplay::resultsMenu_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("onRow");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("opens");

    QTest::newRow("right press on a row") << true << true << true << true;
    QTest::newRow("right press below the rows, a row selected") << true << false << true << true;
    QTest::newRow("right press on a row, none selected before") << false << true << true << true;
    QTest::newRow("right press below the rows, none selected") << false << false << true << false;
    QTest::newRow("left press on a row") << true << true << false << false;
}

void TestWindowDisplay::resultsMenu()
{
    QFETCH(bool, selected);
    QFETCH(bool, onRow);
    QFETCH(bool, right);
    QFETCH(bool, opens);

    TDisplayWindow d;
    if (!selected)
        d.w.lvResults->selectionModel()->clearSelection();
    QCOMPARE(d.w.lvResults->SelectedRow(), selected ? 0 : -1);
    QWidget* viewport = d.w.lvResults->viewport();
    const QPoint at = onRow ? d.RowPoint(1, 30) : QPoint(30, viewport->height() - 5);
    QVERIFY(!d.w.lvResults->indexAt(at).isValid() || onRow);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    SendMouse(viewport, QEvent::MouseButtonPress, at, button, button);
    QCOMPARE(d.w.menuResults->isVisible(), opens);
    if (opens)
        QCOMPARE(d.w.menuResults->pos(), viewport->mapToGlobal(at));
    SendMouse(viewport, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    HideMenus(d.w);
    QVERIFY(d.messages.isEmpty());
}

void TestWindowDisplay::notesMenu_data()
{
    QTest::addColumn<int>("row"); // row 0 has a note, row 1 none
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("copyEnabled");

    QTest::newRow("note, nothing selected") << 0 << false << true << true << false;
    QTest::newRow("note, text selected") << 0 << true << true << true << true;
    QTest::newRow("no note") << 1 << false << true << false << false;
    QTest::newRow("left press") << 0 << true << false << false << false;
}

void TestWindowDisplay::notesMenu()
{
    QFETCH(int, row);
    QFETCH(bool, selection);
    QFETCH(bool, right);
    QFETCH(bool, opens);
    QFETCH(bool, copyEnabled);

    TDisplayWindow d;
    d.w.lvResults->SelectRow(row);
    if (selection)
        d.w.reNotes->selectAll();
    QWidget* viewport = d.w.reNotes->viewport();
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(20, 5), button, button);
    QCOMPARE(d.w.menuNotes->isVisible(), opens);
    if (opens) {
        QCOMPARE(d.w.menuNotes->pos(), viewport->mapToGlobal(QPoint(20, 5)));
        QCOMPARE(d.w.miNotesCopy->isEnabled(), copyEnabled);
        QVERIFY(d.w.miSelectAll->isEnabled());
    }
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(20, 5), button, Qt::NoButton);
    HideMenus(d.w);
    QVERIFY(!d.w.menuResults->isVisible());
}

void TestWindowDisplay::copyNote_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("copied");
    const QString shown = QString(kNote).replace(u"\r\n"_s, u"\n"_s);
    QTest::newRow("two columns") << 2 << shown;
    QTest::newRow("one column, with the title") << 1 << u"abri (m)\n\n"_s + shown;
}

void TestWindowDisplay::copyNote()
{
    QFETCH(int, columns);
    QFETCH(QString, copied);

    TDisplayWindow d(columns);
    d.w.EditSearch->setText(u"ab"_s);
    d.w.timerListViewSearch->stop();

    // Nothing selected: the clipboard keeps what it had.
    d.w.miNotesCopyClick();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);

    // Select all from the menu, then copy from the menu opened again.
    RightPress(d.w.reNotes->viewport(), QPoint(10, 5));
    QVERIFY(d.w.menuNotes->isVisible());
    d.w.miSelectAll->trigger();
    HideMenus(d.w);
    QCOMPARE(d.w.reNotes->textCursor().selectionStart(), 0);
    QCOMPARE(d.w.reNotes->textCursor().selectionEnd(), int(copied.size()));
    RightPress(d.w.reNotes->viewport(), QPoint(10, 5));
    QVERIFY(d.w.menuNotes->isVisible());
    QVERIFY(d.w.miNotesCopy->isEnabled());
    d.w.miNotesCopy->trigger();
    HideMenus(d.w);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), copied);
    QVERIFY(!data->hasHtml());
    QVERIFY(d.messages.isEmpty());
    QCOMPARE(d.w.lvResults->SelectedRow(), 0);
    QCOMPARE(d.w.EditSearch->text(), u"ab"_s);

    // The copy key copies the same plain text, with neither the title's nor the marks' formats.
    QGuiApplication::clipboard()->setText(u"before"_s);
    QTest::keyClick(d.w.reNotes, Qt::Key_C, Qt::ControlModifier);
    data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), copied);
    QCOMPARE(data->formats(), QStringList{u"text/plain"_s});

    // Part of the note: the selected characters only.
    QTextCursor cursor = d.w.reNotes->textCursor();
    const int second = static_cast<int>(copied.indexOf(u"Deuxi"_s));
    cursor.setPosition(second);
    cursor.setPosition(second + 8, QTextCursor::KeepAnchor);
    d.w.reNotes->setTextCursor(cursor);
    d.w.miNotesCopy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Deuxi\u00E8me"_s);
}

void TestWindowDisplay::dropText_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("tooShort");
    QTest::addColumn<bool>("typeAhead");

    QTest::newRow("a term") << u"essieu"_s << u"essieu"_s << QStringList{u"essieu (m)"_s} << false << true;
    QTest::newRow("blanks around") << u" essieu "_s << u" essieu "_s << QStringList{u"essieu (m)"_s} << false << true;
    QTest::newRow("60 characters") << (kLongTerm + u"0123456789"_s).left(60) << kLongTerm.left(40)
                                   << QStringList{kLongTerm} << false << true;
    QTest::newRow("two characters") << u"ai"_s << u"ai"_s << QStringList{u"abri (m)"_s, u"aiguillage (m)"_s} << true
                                    << true;
    // One letter lists its group before the search refuses it.
    QTest::newRow("one character") << u"e"_s << u"e"_s << QStringList{u"essieu (m)"_s} << true << false;
}

void TestWindowDisplay::dropText()
{
    QFETCH(QString, dropped);
    QFETCH(QString, box);
    QFETCH(QStringList, rows);
    QFETCH(bool, tooShort);
    QFETCH(bool, typeAhead);

    TDisplayWindow d;
    const QString minLength = d.MinLengthMessage();
    QVERIFY(!minLength.isEmpty());
    d.w.lblResultsCount->setText(u"count"_s);

    d.w.DropTextTarget1Drop(dropped);
    QCOMPARE(d.w.EditSearch->text(), box);
    QCOMPARE(d.Captions(), rows);
    QCOMPARE(d.w.timerListViewSearch->isActive(), typeAhead);
    if (tooShort) {
        QCOMPARE(d.messages, QStringList{minLength});
        QCOMPARE(d.w.lblResultsCount->text(), QString());
    } else {
        QVERIFY(d.messages.isEmpty());
        QVERIFY(d.w.lblResultsCount->text().startsWith(u"1 "_s));
        QCOMPARE(d.w.lvResults->SelectedRow(), 0);
    }
}

void TestWindowDisplay::dropEvents_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("effect");

    QTest::newRow("copy") << int(Qt::CopyAction) << true << true << int(Qt::CopyAction);
    QTest::newRow("link") << int(Qt::LinkAction) << true << true << int(Qt::LinkAction);
    QTest::newRow("copy or move") << int(Qt::CopyAction | Qt::MoveAction) << true << true << int(Qt::CopyAction);
    QTest::newRow("move only") << int(Qt::MoveAction) << true << false << int(Qt::IgnoreAction);
    QTest::newRow("no text") << int(Qt::CopyAction) << false << false << int(Qt::IgnoreAction);
}

void TestWindowDisplay::dropEvents()
{
    QFETCH(int, actions);
    QFETCH(bool, hasText);
    QFETCH(bool, accepted);
    QFETCH(int, effect);

    TDisplayWindow d;
    QMimeData data;
    if (hasText)
        data.setText(u" essieu (m)"_s);
    else
        data.setData(u"application/octet-stream"_s, QByteArray("essieu"));
    const Qt::DropActions offered(actions);
    const QPoint at = d.w.EditSearch->rect().center();

    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.w.EditSearch, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.w.EditSearch, &move);
    QCOMPARE(move.isAccepted(), accepted);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.w.EditSearch, &drop);
    QCOMPARE(drop.isAccepted(), accepted);

    if (accepted) {
        QCOMPARE(int(enter.dropAction()), effect);
        QCOMPARE(int(drop.dropAction()), effect);
        QCOMPARE(d.w.EditSearch->text(), u" essieu (m)"_s);
        QCOMPARE(d.Captions(), QStringList{u"essieu (m)"_s});
    } else {
        QCOMPARE(d.w.EditSearch->text(), QString());
        QCOMPARE(d.Captions(), (QStringList{u"abri (m)"_s, u"aiguillage (m)"_s}));
    }
    QVERIFY(d.messages.isEmpty());
}

void TestWindowDisplay::othersRefuseDrops()
{
    TDisplayWindow d;
    QVERIFY(d.w.EditSearch->acceptDrops());
    const QList<QWidget*> others = {&d.w,
                                    d.w.clientArea,
                                    d.w.lvResults,
                                    d.w.lvResults->viewport(),
                                    d.w.reNotes,
                                    d.w.reNotes->viewport(),
                                    d.w.pNotes,
                                    d.w.pOptions,
                                    d.w.chkWholeWordsOnly,
                                    d.w.chkSearchInNotes,
                                    d.w.btnSearch1,
                                    d.w.pSearch,
                                    d.w.lblResultsCount};
    for (QWidget* widget : others)
        QVERIFY2(!widget->acceptDrops(), qPrintable(widget->objectName()));
    for (QWidget* widget : d.w.findChildren<QWidget*>())
        QVERIFY2(widget == d.w.EditSearch || !widget->acceptDrops(), qPrintable(widget->objectName()));

    // Even offered directly, the list and the notes ignore dropped text.
    QMimeData data;
    data.setText(u"essieu"_s);
    for (QWidget* target : {d.w.lvResults->viewport(), d.w.reNotes->viewport()}) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY2(!enter.isAccepted(), qPrintable(target->parentWidget()->objectName()));
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(!drop.isAccepted());
    }
    QCOMPARE(d.w.EditSearch->text(), QString());
    QVERIFY(!d.w.reNotes->toPlainText().contains(u"essieu"_s));
}

void TestWindowDisplay::dragTerm_data()
{
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("pressRow"); // -1: below the rows
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("moveBy"); // in start-drag distances
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("term"); // empty: no drag

    QTest::newRow("first column") << 30 << 1 << true << 1 << true << u"aiguillage "_s;
    QTest::newRow("second column") << 300 << 0 << true << 2 << true << u"riparo "_s;
    QTest::newRow("press on an unselected row") << 300 << 1 << false << 1 << true << u"(m) scambio"_s;
    QTest::newRow("short of the distance") << 30 << 1 << true << 0 << true << QString();
    QTest::newRow("button released") << 30 << 1 << true << 2 << false << QString();
    QTest::newRow("below the rows, none selected") << 30 << -1 << false << 2 << true << QString();
    QTest::newRow("below the rows, a row selected") << 30 << -1 << true << 2 << true << QString();
}

// The drag is started and handed to the platform; the offered data is checked on the drag object
// before it is deleted.
void TestWindowDisplay::dragTerm()
{
    QFETCH(int, pressX);
    QFETCH(int, pressRow);
    QFETCH(bool, selected);
    QFETCH(int, moveBy);
    QFETCH(bool, held);
    QFETCH(QString, term);

    TDisplayWindow d;
    if (!selected)
        d.w.lvResults->selectionModel()->clearSelection();
    QWidget* viewport = d.w.lvResults->viewport();
    const QPoint at = pressRow >= 0 ? d.RowPoint(pressRow, pressX) : QPoint(pressX, viewport->height() - 5);
    const int distance = QApplication::startDragDistance();
    const QPoint to = at + QPoint(moveBy == 0 ? distance - 1 : moveBy * distance, 0);

    SendMouse(viewport, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    SendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    if (!held)
        SendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    SendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);

    const QList<QDrag*> drags = d.w.lvResults->findChildren<QDrag*>();
    if (term.isEmpty()) {
        QVERIFY(drags.isEmpty());
    } else {
        QCOMPARE(drags.size(), 1);
        QDrag* drag = drags.front();
        QVERIFY(drag->mimeData());
        QCOMPARE(drag->mimeData()->text(), term);
        QCOMPARE(drag->mimeData()->formats(), QStringList{u"text/plain"_s});
        QCOMPARE(drag->supportedActions(), Qt::DropActions(Qt::CopyAction));
        QCOMPARE(drag->defaultAction(), Qt::CopyAction);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!term.isEmpty()) {
        // The same press does not start a second drag.
        SendMouse(viewport, QEvent::MouseMove, to + QPoint(3 * distance, 0), Qt::NoButton, Qt::LeftButton);
        QVERIFY(d.w.lvResults->findChildren<QDrag*>().isEmpty());
    }
    QCOMPARE(d.w.EditSearch->text(), QString());
}

// Forty "a" terms: more rows than the list shows, so that a press near its bottom edge can
// scroll it.
static TTestContent::TPairs LongGroup()
{
    TTestContent::TPairs pairs;
    for (int i = 0; i < 40; ++i)
        pairs.push_back({u"abonnement %1 (m)"_s.arg(i, 2, 10, QLatin1Char('0')),
                         u"abbonamento %1 (m)"_s.arg(i, 2, 10, QLatin1Char('0'))});
    return pairs;
}

void TestWindowDisplay::hesitantDragKeepsTheList_data()
{
    QTest::addColumn<int>("pressRow"); // -1: the last row the list shows whole; -2: the row it cuts
    QTest::addColumn<int>("pressX");
    QTest::addColumn<QString>("goTo"); // where the pointer goes after its 4-pixel step
    QTest::addColumn<bool>("dragged");

    QTest::newRow("on to the search box") << 3 << 30 << u"EditSearch"_s << true;
    QTest::newRow("second column, on to the search box") << 3 << 300 << u"EditSearch"_s << true;
    QTest::newRow("last shown row, out below the list") << -1 << 30 << u"pOptions"_s << true;
    QTest::newRow("last shown row, along the bottom edge") << -1 << 30 << u"lvResults"_s << true;
    QTest::newRow("row cut by the edge, out below the list") << -2 << 30 << u"pOptions"_s << true;
    QTest::newRow("released after the step") << 3 << 30 << QString() << false;
}

// Real pointer events through the window: a press at the bottom edge of a row, a step of
// 4 pixels (onto the next row, short of the drag distance), then on. The drag carries the
// pressed row's term from the pressed column; the list neither re-selects nor scrolls before,
// during or after the drag, which the target refuses.
void TestWindowDisplay::hesitantDragKeepsTheList()
{
    QFETCH(int, pressRow);
    QFETCH(int, pressX);
    QFETCH(QString, goTo);
    QFETCH(bool, dragged);

    TProductValues product = ThisProduct();
    product.strKeyHex.clear();
    TTestContent content(LongGroup(), QString());
    TfMain w(product, content.Content());
    QStringList offered;
    int selectedDuringDrag = -2;
    int scrollDuringDrag = -2;
    w.SetDragRunner([&](QDrag* drag, Qt::DropActions actions) {
        offered << drag->mimeData()->text();
        QCOMPARE(actions, Qt::DropActions(Qt::CopyAction));
        selectedDuringDrag = w.lvResults->SelectedRow();
        scrollDuringDrag = w.lvResults->verticalScrollBar()->value();
    });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.CloseAboutPanel();
    QWindow* window = w.windowHandle();
    QWidget* viewport = w.lvResults->viewport();
    QCOMPARE(QApplication::startDragDistance() > 4, true);

    const auto bottomRow = [&] { return w.lvResults->indexAt(QPoint(5, viewport->height() - 1)).row(); };
    const auto cutByTheEdge = [&](int row) {
        return w.lvResults->visualRect(w.lvResults->Model()->index(row, 0)).bottom() >= viewport->height();
    };
    if (pressRow == -2 && !cutByTheEdge(bottomRow())) {
        // The rows fill the list exactly: shorten it by half a row.
        w.lvResults->resize(w.lvResults->width(),
                            w.lvResults->height()
                                - w.lvResults->visualRect(w.lvResults->Model()->index(0, 0)).height() / 2);
        QTest::qWait(20);
        QVERIFY(cutByTheEdge(bottomRow()));
    }
    if (pressRow < 0)
        pressRow = pressRow == -2 || !cutByTheEdge(bottomRow()) ? bottomRow() : bottomRow() - 1;
    const QRect rowRect = w.lvResults->visualRect(w.lvResults->Model()->index(pressRow, 0));
    const QPoint press = viewport->mapTo(&w, QPoint(pressX, qMin(rowRect.bottom(), viewport->height() - 5)));
    const QPoint step = press + QPoint(0, 4);
    if (rowRect.bottom() + 4 < viewport->height())
        QCOMPARE(w.lvResults->indexAt(viewport->mapFrom(&w, step)).row(), pressRow + 1);

    QTest::mouseMove(window, press);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
    QCOMPARE(w.lvResults->SelectedRow(), pressRow);
    // The press does not scroll the list either: the row stays under the pointer.
    const int scrolled = w.lvResults->verticalScrollBar()->value();
    QCOMPARE(scrolled, 0);
    const QString term = w.TermUnderPointer();
    QCOMPARE(term,
             pressX > w.ColumnWidth1() ? u"abbonamento %1 "_s.arg(pressRow, 2, 10, QLatin1Char('0'))
                                       : u"abonnement %1 "_s.arg(pressRow, 2, 10, QLatin1Char('0')));

    QTest::mouseMove(window, step);
    QCOMPARE(w.lvResults->SelectedRow(), pressRow);
    QVERIFY(offered.isEmpty());
    QPoint end = step;
    if (!goTo.isEmpty()) {
        QWidget* target = w.findChild<QWidget*>(goTo);
        QVERIFY(target);
        // Along the list's bottom edge, where it would scroll by itself.
        end = goTo == u"lvResults"_s ? viewport->mapTo(&w, QPoint(pressX + 60, viewport->height() - 2))
                                     : target->mapTo(&w, target->rect().center());
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(window, step + (end - step) * i / 4);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    QTest::qWait(150); // time for the list to scroll by itself, if it were going to

    QCOMPARE(offered, dragged ? QStringList{term} : QStringList());
    if (dragged) {
        QCOMPARE(selectedDuringDrag, pressRow);
        QCOMPARE(scrollDuringDrag, scrolled);
    }
    QCOMPARE(w.lvResults->SelectedRow(), pressRow);
    QCOMPARE(w.lvResults->verticalScrollBar()->value(), scrolled);
    QCOMPARE(w.EditSearch->text(), QString());
    QCOMPARE(w.lvResults->RowCount(), 40);
}

void TestWindowDisplay::pressRightAfterTypingActsOnThePressedRow_data()
{
    QTest::addColumn<bool>("fullSearch"); // Enter after the typing
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("delay"); // ms from the last key to the press
    for (const bool fullSearch : {false, true})
        for (const auto& [name, button] : {std::pair{"left", Qt::LeftButton}, std::pair{"right", Qt::RightButton}})
            for (const int delay : {50, 150, 300})
                QTest::addRow("%s, %s press %d ms after the last key", fullSearch ? "full search" : "typing", name,
                              delay)
                    << fullSearch << int(button) << delay;
}

// Typing arms the type-ahead (400 ms after the first change of a burst). A user who then
// presses a row, right away, means that row: the press stops the pending type-ahead, so the
// menu's copy (right button) or Ctrl+C after a click (left button) takes the pressed row's term,
// and the focus stays on the list. Real time and real input through the window: "acco" typed
// would select "accord bilatéral" and "ferro" then Enter would select "ferroutage" when the
// type-ahead ran; the press is on another row. A press that the machine could not make before
// the type-ahead ran proves nothing: it is tried again, and the row is skipped after three.
void TestWindowDisplay::pressRightAfterTypingActsOnThePressedRow()
{
    QFETCH(bool, fullSearch);
    QFETCH(int, button);
    QFETCH(int, delay);

    const TTestContent::TPairs pairs = {
        {u"acc\u00E8s \u00E0 l'infrastructure (m)"_s, u"accesso all'infrastruttura (m)"_s},
        {u"accord bilat\u00E9ral (m)"_s, u"accordo bilaterale (m)"_s},
        {u"autoroute ferroviaire (f)"_s, u"autostrada ferroviaria (f)"_s},
        {u"ferroutage (m)"_s, u"trasporto combinato strada-rotaia (m)"_s},
    };
    // The pressed row (the first either way), its column, and the term it gives.
    const int x = fullSearch ? 300 : 30;
    const QString term = fullSearch ? u"autostrada ferroviaria "_s : u"acc\u00E8s \u00E0 l'infrastructure "_s;
    for (int attempt = 0; attempt < 3; ++attempt) {
        TProductValues product = ThisProduct();
        product.strKeyHex.clear();
        const TTestContent content(pairs, QString());
        TfMain w(product, content.Content());
        w.SetMessageSink([](const QString&) {});
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.CloseAboutPanel(); // the first activation opened it
        QGuiApplication::clipboard()->setText(u"before"_s);
        QWindow* window = w.windowHandle();
        for (const char key : fullSearch ? QByteArray("ferro") : QByteArray("acco"))
            QTest::keyClick(window, key);
        if (fullSearch)
            QTest::keyClick(window, Qt::Key_Return);
        QElapsedTimer sinceLastKey;
        sinceLastKey.start();
        QCOMPARE(w.lvResults->Model()->Caption(0), pairs[fullSearch ? 2 : 0].first);

        QTest::qWait(qMax(0, delay - int(sinceLastKey.elapsed())));
        // Too late: the type-ahead has run already (on a busy machine it may even have run in the
        // message loop that the full search lets run while it lists).
        if (!w.timerListViewSearch->isActive())
            continue;
        QCOMPARE(w.lvResults->SelectedRow(), 0);
        const QPoint at
            = w.lvResults->viewport()
                  ->mapTo(&w, QPoint(x, w.lvResults->visualRect(w.lvResults->Model()->index(0, 0)).center().y()));
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::MouseButton(button), Qt::NoModifier, at);
        // Well past the time the type-ahead would have run.
        QTest::qWait(qMax(0, 800 - int(sinceLastKey.elapsed())));

        QCOMPARE(w.lvResults->SelectedRow(), 0);
        if (button == Qt::RightButton) {
            QVERIFY(w.menuResults->isVisible());
            QTest::mouseClick(w.menuResults, Qt::LeftButton, Qt::NoModifier,
                              w.menuResults->actionGeometry(w.miResultsCopy).center());
        } else {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.lvResults));
            QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), term);
        QCOMPARE(w.lvResults->SelectedRow(), 0);
        return;
    }
    QSKIP("the machine was too slow to press before the type-ahead ran, three times");
}

void TestWindowDisplay::scrollBarsStepLikeTheirAreas_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("area");
    QTest::newRow("results") << u"scrResults"_s << u"lvResults"_s;
    QTest::newRow("notes") << u"scrNotes"_s << u"reNotes"_s;
    QTest::newRow("about panel") << u"scrAbout"_s << u"memAboutExtraInfo"_s;
}

// Each of the window's scroll bars pages and steps by what its area shows, and its handle is
// as long as the part shown; a click under the handle turns one page of the area.
void TestWindowDisplay::scrollBarsStepLikeTheirAreas()
{
    QFETCH(QString, bar);
    QFETCH(QString, area);

    TProductValues product = DisplayProduct(2);
    product.strKeyHex.clear();
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << u"ligne %1 de la note"_s.arg(i);
    const TTestContent content(LongGroup(), QString(), std::vector<QString>(40, lines.join(u'\n')));
    TfMain w(product, content.Content());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.CloseAboutPanel(); // the first activation opened it
    if (bar == u"scrAbout"_s)
        w.miAbout->trigger();
    QTest::qWait(20); // the views lay out
    auto* own = w.findChild<QScrollBar*>(bar);
    auto* view = w.findChild<QAbstractScrollArea*>(area);
    QVERIFY(own && view && own->isVisible());
    QScrollBar* real = view->verticalScrollBar();
    QVERIFY(own->maximum() > 0);

    // What a page of the area is: rows, pixels or lines.
    if (bar == u"scrResults"_s) {
        const int rowHeight = w.lvResults->visualRect(w.lvResults->Model()->index(0, 0)).height();
        QCOMPARE(own->pageStep(), view->viewport()->height() / rowHeight);
        QCOMPARE(own->singleStep(), 1);
    } else if (bar == u"scrNotes"_s) {
        QCOMPARE(own->pageStep(), view->viewport()->height());
        QVERIFY(own->singleStep() > 1);
    } else {
        QCOMPARE(own->pageStep(), view->viewport()->height() / view->fontMetrics().lineSpacing());
        QCOMPARE(own->singleStep(), 1);
    }
    QCOMPARE(own->pageStep(), real->pageStep());
    QCOMPARE(own->singleStep(), real->singleStep());
    QCOMPARE(own->maximum(), real->maximum());

    // The handle stands for the part shown.
    QStyleOptionSlider option;
    option.initFrom(own);
    option.orientation = Qt::Vertical;
    option.minimum = own->minimum();
    option.maximum = own->maximum();
    option.sliderPosition = own->sliderPosition();
    option.sliderValue = own->value();
    option.pageStep = own->pageStep();
    option.singleStep = own->singleStep();
    const QRect groove = own->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, own);
    const QRect handle = own->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, own);
    const int expected = groove.height() * own->pageStep() / (own->maximum() - own->minimum() + own->pageStep());
    QVERIFY2(qAbs(handle.height() - qMax(expected, 20)) <= 4,
             qPrintable(u"handle %1 px, expected %2 px"_s.arg(handle.height()).arg(expected)));

    // A click under the handle: one page further, in the bar and in the area.
    QCOMPARE(own->value(), 0);
    QTest::mouseClick(own, Qt::LeftButton, Qt::NoModifier, QPoint(own->width() / 2, handle.bottom() + 5));
    const int page = qMin(own->pageStep(), own->maximum());
    QCOMPARE(own->value(), page);
    QCOMPARE(real->value(), page);
    if (bar == u"scrResults"_s)
        QCOMPARE(w.lvResults->indexAt(QPoint(5, 1)).row(), page);
}

void TestWindowDisplay::closeCommand()
{
    TDisplayWindow d;
    d.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.w));
    d.w.miClose->trigger();
    QVERIFY(!d.w.isVisible());
}

QTEST_MAIN(TestWindowDisplay)
#include "tst_window_display.moc"
