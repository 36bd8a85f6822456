// The results list draws its rows as Qt's own item painting draws them under the skin: the list
// as the user sees it (its viewport grabbed) is the same, pixel for pixel, as the same list drawn
// by Qt's QStyledItemDelegate, for every term of the product in both display orders, with a row
// selected on every page, and in the states a list can be in: focused, disabled, under the
// pointer, in a window that is not active, one column. A term too long for its column is cut
// with an ellipsis as Qt cuts it. The selected row has the skin's colours. The painter keeps the
// layouts of the rows on screen only, and none outlives its listing.
// CTest runs this at scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR).
#include "KeyPress.h"
#include "ResultsList.h"
#include "RowPainter.h"
#include "SearchEdit.h"
#include "Skin.h"
#include "TestContent.h"
#include "frmMain.h"
#include "modData.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTest>
#include <QtMath>
#include <memory>
#include <set>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

// Longer than the list (500 pixels) at the skin's font.
const QString kLongTerm = u"certificat d'immatriculation du v\u00E9hicule routier \u00E0 usage sp\u00E9cial et de "
                          u"transport exceptionnel sur route nationale (m)"_s;

const TTestContent::TPairs kPairs = {
    {u"abri (m)"_s, u"riparo (m)"_s},
    {u"aiguillage (m)"_s, u"(m) scambio"_s},
    {u"\u00E2me (f)"_s, u"anima (f)"_s},
    {kLongTerm, u"carta di circolazione del veicolo per uso speciale e trasporto eccezionale (f)"_s},
    {u"coefficient d'efficacit\u00E9 (m)"_s, u"coefficiente di efficienza (m)"_s},
    {u"c\u0153ur de croisement (m)"_s, u"cuore (m)"_s},
    {u"essieu (m)"_s, u"asse (m)"_s},
};

// The window at the start letter "c", its about panel closed, active.
struct TWindow {
    explicit TWindow(const TProductValues& p, const TDictionaryContent& content) : product(p), w(product, content)
    {
        w.show();
        w.activateWindow();
        active = QTest::qWaitForWindowActive(&w);
        w.CloseAboutPanel();
    }

    TResultsView* List() const { return w.lvResults; }

    // The list's viewport as it shows now, drawn by the given painter.
    QImage Picture(QAbstractItemDelegate* painter) const
    {
        List()->setItemDelegate(painter);
        return List()->viewport()->grab().toImage();
    }

    // Empty when the list draws as Qt's own painting does; else what differs, both pictures
    // saved.
    QString DiffersFromQt(const QString& where) const
    {
        QStyledItemDelegate qt;
        const QImage reference = Picture(&qt);
        const QImage ours = Picture(List()->RowPainter());
        if (ours == reference)
            return {};
        QString name = where;
        name.replace(QRegularExpression(u"[^A-Za-z0-9]+"_s), u"-"_s);
        const QString base = QDir::temp().filePath(u"termario-rows-"_s + name);
        reference.save(base + u"-qt.png"_s);
        ours.save(base + u"-ours.png"_s);
        return where + u": differs from Qt's painting ("_s + base + u"-{qt,ours}.png)"_s;
    }

    int RowsOnScreen() const
    {
        const int rowHeight = List()->visualRect(List()->Model()->index(0, 0)).height();
        return qMax(1, List()->viewport()->height() / rowHeight);
    }

    TProductValues product;
    TfMain w;
    bool active = false;
};

TProductValues SmallProduct(int columns)
{
    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    p.strStartLetter = u"c"_s;
    p.iNumbOfLang = static_cast<uint8_t>(columns);
    return p;
}

// The list's letter groups of the primary side, in their order.
QStringList LetterGroups(const TfMain& w)
{
    const TDictionaryStore& store = w.Store();
    const auto& table = w.rbDisplayOrder1->isChecked() ? store.arrEntriesA : store.arrEntriesB;
    QStringList letters;
    for (const TDictionaryEntry& entry : table)
        if (letters.isEmpty() || letters.back() != entry.SortIndex())
            letters << entry.SortIndex();
    return letters;
}

QStringList VisibleTexts(const TResultsView* list)
{
    QStringList texts;
    const QModelIndex first = list->indexAt(QPoint(0, 0));
    if (!first.isValid())
        return texts;
    const QModelIndex last = list->indexAt(QPoint(0, list->viewport()->height() - 1));
    const int end = last.isValid() ? last.row() : list->Model()->Rows() - 1;
    for (int row = first.row(); row <= end; ++row) {
        texts << list->Model()->Caption(row);
        if (list->Model()->Columns() > 1)
            texts << list->Model()->SubItem(row);
    }
    return texts;
}

} // namespace

class TestResultsPainting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeLexiconAsQt_data();
    void wholeLexiconAsQt();
    void statesAsQt_data();
    void statesAsQt();
    void selectedRowInSkinColours();
    void listCoversWhatLiesUnder();
    void layoutsOfRowsOnScreenOnly();
};

void TestResultsPainting::initTestCase()
{
    ApplySkin(*qApp);
}

// Every letter group listed by typing its letter, then shown page by page with one row selected
// on each page (another place on each page).
void TestResultsPainting::wholeLexiconAsQt_data()
{
    QTest::addColumn<bool>("swapped");
    QTest::newRow("French first") << false;
    QTest::newRow("Italian first") << true;
}

void TestResultsPainting::wholeLexiconAsQt()
{
    QFETCH(bool, swapped);
    TWindow f(ThisProduct(), BuiltInContent());
    QVERIFY(f.active);
    (swapped ? f.w.rbDisplayOrder2 : f.w.rbDisplayOrder1)->setChecked(true);
    int pages = 0;
    for (const QString& letter : LetterGroups(f.w)) {
        Testing::TypeKeys(f.w.EditSearch, letter);
        const int rows = f.List()->RowCount();
        QVERIFY2(rows > 0, qPrintable(letter));
        const int perPage = f.RowsOnScreen();
        for (int top = 0, page = 0; top < rows; top += perPage, ++page) {
            f.List()->MakeVisible(top, false);
            f.List()->SelectRow(qMin(rows - 1, top + page % perPage));
            const QString differs = f.DiffersFromQt(u"%1 %2 page %3"_s.arg(swapped ? "B-A" : "A-B", letter).arg(page));
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
            ++pages;
        }
    }
    QVERIFY(pages > 100);
}

void TestResultsPainting::statesAsQt_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<QString>("state");
    for (const char* state : {"box focused", "list focused", "disabled", "under the pointer", "window inactive"}) {
        QTest::addRow("French first, %s", state) << 2 << false << QString::fromLatin1(state);
        QTest::addRow("Italian first, %s", state) << 2 << true << QString::fromLatin1(state);
    }
    QTest::newRow("one column") << 1 << false << u"box focused"_s;
}

void TestResultsPainting::statesAsQt()
{
    QFETCH(int, columns);
    QFETCH(bool, swapped);
    QFETCH(QString, state);
    const TProductValues product = SmallProduct(columns);
    const TTestContent content(kPairs, QString());
    TWindow f(product, content.Content());
    QVERIFY(f.active);
    (swapped ? f.w.rbDisplayOrder2 : f.w.rbDisplayOrder1)->setChecked(true);
    Testing::TypeKeys(f.w.EditSearch, u"c"_s);
    QCOMPARE(f.List()->RowCount(), 3);
    // The long term does not fit its column: the list cuts it.
    const QFontMetrics metrics(f.List()->font());
    const QString longest = f.List()->Model()->Caption(0);
    QVERIFY2(metrics.horizontalAdvance(longest) > f.List()->header()->sectionSize(0),
             qPrintable(u"%1: %2"_s.arg(longest).arg(metrics.horizontalAdvance(longest))));
    f.List()->SelectRow(1);

    std::unique_ptr<QWidget> other;
    if (state == u"list focused") {
        f.List()->setFocus(Qt::TabFocusReason);
        QVERIFY(f.List()->hasFocus());
    } else if (state == u"disabled") {
        f.w.pResults->setEnabled(false);
        QVERIFY(!f.List()->isEnabled());
    } else if (state == u"under the pointer") {
        const QRect row = f.List()->visualRect(f.List()->Model()->index(2, 0));
        QTest::mouseMove(f.List()->viewport(), row.center());
        QTRY_VERIFY(f.List()->viewport()->underMouse());
    } else if (state == u"window inactive") {
        other = std::make_unique<QWidget>();
        other->resize(100, 100);
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        QVERIFY(!f.w.isActiveWindow());
    }
    for (int row = 0; row < f.List()->RowCount(); ++row) {
        f.List()->SelectRow(row);
        const QString differs
            = f.DiffersFromQt(u"%1 row %2"_s.arg(QString::fromLatin1(QTest::currentDataTag())).arg(row));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
}

// The selected row is filled with the skin's selection colour and its text is white; the other
// rows are white with dark text.
void TestResultsPainting::selectedRowInSkinColours()
{
    const TProductValues product = SmallProduct(2);
    const TTestContent content(kPairs, QString());
    TWindow f(product, content.Content());
    Testing::TypeKeys(f.w.EditSearch, u"a"_s);
    f.List()->SelectRow(1);
    const QImage picture = f.List()->viewport()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const QColor selection(0x1f, 0x3a, 0x5f);
    for (int row = 0; row < f.List()->RowCount(); ++row) {
        const QRect rect = f.List()
                               ->visualRect(f.List()->Model()->index(row, 0))
                               .united(f.List()->visualRect(f.List()->Model()->index(row, 1)));
        const QRect pixels
            = QRect(QPoint(qCeil(rect.left() * ratio), qCeil(rect.top() * ratio)),
                    QPoint(qFloor((rect.right() + 1) * ratio) - 1, qFloor((rect.bottom() + 1) * ratio) - 1))
                  .intersected(picture.rect());
        int background = 0, lightest = 0, darkest = 255 * 3;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                const QColor expected = row == 1 ? selection : QColor(Qt::white);
                background += c == expected;
                lightest = qMax(lightest, c.red() + c.green() + c.blue());
                darkest = qMin(darkest, c.red() + c.green() + c.blue());
            }
        const int area = pixels.width() * pixels.height();
        QVERIFY2(background > area / 2, qPrintable(u"row %1: %2 of %3 pixels"_s.arg(row).arg(background).arg(area)));
        // White text (its thinnest strokes a little less), dark text.
        if (row == 1)
            QVERIFY2(lightest > 3 * 240, qPrintable(u"row 1: lightest %1"_s.arg(lightest)));
        else
            QVERIFY2(darkest < 3 * 64, qPrintable(u"row %1: darkest %2"_s.arg(row).arg(darkest)));
    }
}

// The list is filled, so the window does not draw again what lies under it when the list alone
// changes: the screen after relistings, scrolls and a change of focus is the same as when all that
// lies under the list is drawn every time.
void TestResultsPainting::listCoversWhatLiesUnder()
{
    const auto screen = [](bool filled) {
        TWindow f(ThisProduct(), BuiltInContent());
        if (!filled)
            f.List()->setAutoFillBackground(false);
        f.w.EditSearch->setFocus(Qt::OtherFocusReason);
        const auto settle = [] { QTest::qWait(50); };
        for (const char letter : {'c', 'q', 'e'}) {
            QTest::keyClick(f.w.EditSearch, letter);
            settle();
            QTest::keyClick(f.w.EditSearch, Qt::Key_Backspace);
            settle();
        }
        QTest::keyClick(f.w.EditSearch, 'c');
        settle();
        QTest::keyClick(f.w.EditSearch, Qt::Key_PageDown);
        settle();
        f.List()->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(f.List(), Qt::Key_Down);
        settle();
        return f.w.screen()->grabWindow(f.w.winId()).toImage();
    };
    QVERIFY(TWindow(ThisProduct(), BuiltInContent()).List()->autoFillBackground());
    const QImage filled = screen(true);
    QVERIFY(!filled.isNull());
    QCOMPARE(filled, screen(false));
}

// After a repaint the painter holds the layouts of the rows on screen, and only those: scrolled,
// the rows gone off screen are dropped; a new listing drops every layout of the one before.
void TestResultsPainting::layoutsOfRowsOnScreenOnly()
{
    TWindow f(ThisProduct(), BuiltInContent());
    QVERIFY(f.active);
    const TRowPainter* painter = f.List()->RowPainter();
    const auto painted = [&f] {
        f.List()->viewport()->repaint();
        return VisibleTexts(f.List());
    };
    f.w.EditSearch->setFocus(Qt::OtherFocusReason);
    Testing::TypeKeys(f.w.EditSearch, u"c"_s);
    QVERIFY(f.List()->RowCount() > 3 * f.RowsOnScreen());
    QCOMPARE(painter->KeptTexts(), painted());

    f.List()->MakeVisible(f.List()->RowCount() - 1, false);
    const QStringList end = painted();
    QCOMPARE(painter->KeptTexts(), end);
    QVERIFY(!end.contains(f.List()->Model()->Caption(0)));

    // The next listing: before it is drawn nothing is kept, after, only its own rows.
    std::set<QString> before;
    for (int row = f.List()->RowCount() - 1; row >= 0 && end.contains(f.List()->Model()->Caption(row)); --row)
        before.insert(f.List()->Model()->Caption(row));
    QVERIFY(!before.empty());
    Testing::TypeKeys(f.w.EditSearch, u"g"_s);
    QVERIFY(painter->KeptTexts().isEmpty());
    const QStringList next = painted();
    QCOMPARE(painter->KeptTexts(), next);
    for (const QString& text : next)
        QVERIFY2(!before.count(text), qPrintable(text));
}

QTEST_MAIN(TestResultsPainting)
#include "tst_results_painting.moc"
