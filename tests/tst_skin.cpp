// The skinned window at any pixel ratio: every control that takes the focus shows it (its picture
// with the focus differs from its picture without), and the option groups draw closed frames
// under their padded titles. CTest runs this at scale factors 1 and 2 (QT_SCALE_FACTOR).
#include "KeyPress.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "Skin.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

struct TWindow {
    TWindow()
        : product(Product()), content({{u"viaduc (m)"_s, u"viadotto (m)"_s},
                                       {u"voie (f)"_s, u"binario (m)"_s},
                                       {u"wagon (m)"_s, u"vagone (m)"_s}},
                                      QString()),
          w(product, content.Content())
    {
        w.show();
        w.activateWindow();
        active = QTest::qWaitForWindowActive(&w);
        w.CloseAboutPanel(); // the first activation opened it
    }

    static TProductValues Product()
    {
        TProductValues p = ThisProduct();
        p.strKeyHex.clear();
        p.strStartLetter = u"v"_s;
        return p;
    }

    static void Press(QKeyCombination key) { Testing::PressKey(key); }

    const TProductValues product;
    const TTestContent content;
    TfMain w;
    bool active = false;
};

// Two colours clearly apart (by a quarter of the range in some channel), not by a shade of the
// text's smoothing.
bool ClearlyDiffer(QRgb p, QRgb q)
{
    return qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)))) >= 64;
}

// Pixels that change clearly.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += ClearlyDiffer(a.pixel(x, y), b.pixel(x, y));
    return differing;
}

QImage Picture(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestSkin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void focusIsVisible();
    void optionGroupFramesAreClosed_data();
    void optionGroupFramesAreClosed();
    void selectedRowTextStaysInPlace();
    void scrollBarShowsAThumbOnlyWithSomethingToScroll();
};

void TestSkin::initTestCase()
{
    ApplySkin(*qApp);
    bool set = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    TWindow f;
    QCOMPARE(f.w.devicePixelRatioF(), set ? factor : 1.0);
}

// Each control is reached with Tab, pictured, left with Tab and pictured again; the about
// panel's controls likewise, the panel opened from the system menu's keys.
void TestSkin::focusIsVisible()
{
    TWindow f;
    QVERIFY(f.active);
    f.w.EditSearch->setFocus();
    QStringList unseen, visited;
    const auto walk = [&](int stops) {
        for (int i = 0; i < stops; ++i) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            visited << focused->objectName();
            const QImage withFocus = Picture(focused);
            TWindow::Press(QKeyCombination(Qt::Key_Tab));
            QVERIFY(QApplication::focusWidget() != focused);
            // At least as many clearly changed pixels as a mark along one side would take.
            if (DifferingPixels(withFocus, Picture(focused)) < qMin(withFocus.width(), withFocus.height()))
                unseen << focused->objectName();
        }
    };
    walk(11);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.w.EditSearch));

    TWindow::Press(QKeyCombination(Qt::Key_F10));
    TWindow::Press(QKeyCombination(Qt::Key_Return));
    QVERIFY(f.w.pAbout->isVisible());
    walk(2); // the panel took the focus

    QCOMPARE(visited,
             (QStringList{u"EditSearch"_s, u"btnSearch1"_s, u"rbDisplayOrder1"_s, u"lvResults"_s,
                          u"chkWholeWordsOnly"_s, u"chkCaseSensitive"_s, u"chkIgnoreAccents"_s, u"chkSearchInLang1"_s,
                          u"chkSearchInLang2"_s, u"rbIntLang1"_s, u"chkOnTop"_s, u"Image2"_s, u"memAboutExtraInfo"_s}));
    QVERIFY2(unseen.isEmpty(), qPrintable(u"no visible focus: "_s + unseen.join(u", "_s)));
}

void TestSkin::optionGroupFramesAreClosed_data()
{
    QTest::addColumn<bool>("italian");
    QTest::newRow("French") << false;
    QTest::newRow("Italian") << true;
}

// The frame's colour runs along the whole top edge right of the title, and the right edge
// starts as high as the left one.
void TestSkin::optionGroupFramesAreClosed()
{
    QFETCH(bool, italian);
    TWindow f;
    QVERIFY(f.active);
    if (italian)
        f.w.rbIntLang2->click();
    for (QGroupBox* group : {f.w.gbSearchOptions, f.w.gbSearchIn, f.w.gbInterface}) {
        QVERIFY(group->title().endsWith(f.product.strCaptionPad));
        const QImage picture = Picture(group);
        // The first row, down a column, that differs from the panel around the box.
        const QRgb around = picture.pixel(picture.width() - 1, 0);
        const auto firstMark = [&picture, around](int x) {
            for (int y = 0; y < picture.height(); ++y)
                if (picture.pixel(x, y) != around)
                    return y;
            return picture.height();
        };
        const int last = picture.width() - 1;
        const int inset = qCeil(8 * group->devicePixelRatioF()); // clear of the rounded corners
        const int leftEdge = firstMark(0), rightEdge = firstMark(last), topRight = firstMark(last - inset);
        QVERIFY2(rightEdge == leftEdge && topRight <= leftEdge,
                 qPrintable(u"%1: the left edge starts at %2, the right edge at %3, the top edge near the right "
                            "corner at %4"_s.arg(group->objectName())
                                .arg(leftEdge)
                                .arg(rightEdge)
                                .arg(topRight)));
    }
}

// Where a row's text starts in each column, selected and not: the text does not move sideways
// as the selection passes over it.
void TestSkin::selectedRowTextStaysInPlace()
{
    TWindow f;
    QVERIFY(f.active);
    TResultsView* list = f.w.lvResults;
    const int rows = list->Model()->rowCount();
    QCOMPARE(rows, 2);
    const qreal ratio = list->devicePixelRatioF();
    // The first pixel column with ink: a pixel at least half as far from the cell's background
    // (at its edge) as the text's colour is, whether dark letters on light or light on dark.
    const auto textStart = [&](const QImage& picture, int row, int column) {
        const QRect cell = list->visualRect(list->Model()->index(row, column));
        const int top = qCeil(cell.top() * ratio), bottom = qFloor(cell.bottom() * ratio);
        const int left = qCeil(cell.left() * ratio), right = qFloor(cell.right() * ratio);
        const QRgb background = picture.pixel(left, (top + bottom) / 2);
        const auto distance = [background](QRgb p) {
            return qMax(qAbs(qRed(p) - qRed(background)),
                        qMax(qAbs(qGreen(p) - qGreen(background)), qAbs(qBlue(p) - qBlue(background))));
        };
        int text = 0;
        for (int x = left; x < right; ++x)
            for (int y = top; y <= bottom; ++y)
                text = qMax(text, distance(picture.pixel(x, y)));
        for (int x = left; x < right; ++x)
            for (int y = top; y <= bottom; ++y)
                if (text >= 64 && 2 * distance(picture.pixel(x, y)) >= text)
                    return x - left;
        return -1;
    };
    // starts[row][selected][column]
    int starts[2][2][2] = {};
    for (int selected = 0; selected < rows; ++selected) {
        list->SelectRow(selected);
        const QImage picture = Picture(list->viewport());
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < 2; ++column)
                starts[row][row == selected][column] = textStart(picture, row, column);
    }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 2; ++column)
            QVERIFY2(starts[row][0][column] >= 0 && starts[row][1][column] == starts[row][0][column],
                     qPrintable(
                         u"row %1, column %2: the text starts %3 px into the cell, %4 px when selected"_s.arg(row)
                             .arg(column + 1)
                             .arg(starts[row][0][column])
                             .arg(starts[row][1][column])));
}

// The list's scroll bar with rows out of sight shows its thumb; with all rows in sight, or none,
// an empty track: nothing there invites a drag.
void TestSkin::scrollBarShowsAThumbOnlyWithSomethingToScroll()
{
    TWindow f;
    QVERIFY(f.active);
    const auto thumbShown = [&f] {
        const QImage picture = Picture(f.w.scrResults);
        // Down the middle of the bar, from its top end (track): another colour is the thumb.
        const int x = picture.width() / 2;
        const QRgb track = picture.pixel(x, 0);
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb p = picture.pixel(x, y);
            if (qMax(qAbs(qRed(p) - qRed(track)), qMax(qAbs(qGreen(p) - qGreen(track)), qAbs(qBlue(p) - qBlue(track))))
                > 24)
                return true;
        }
        return false;
    };
    QCOMPARE(f.w.lvResults->Model()->rowCount(), 2);
    QVERIFY2(!thumbShown(), "two rows in sight");

    // Shortened to less than its two rows, the list scrolls.
    const int rowHeight = f.w.lvResults->visualRect(f.w.lvResults->Model()->index(0, 0)).height();
    f.w.lvResults->resize(f.w.lvResults->width(), rowHeight + 4);
    QTRY_VERIFY(f.w.scrResults->maximum() > 0);
    QVERIFY2(thumbShown(), "a row out of sight");

    // A letter without terms lists nothing.
    QTest::keyClicks(f.w.EditSearch, u"q"_s);
    QTRY_COMPARE(f.w.lvResults->Model()->rowCount(), 0);
    QTRY_COMPARE(f.w.scrResults->maximum(), 0);
    QVERIFY2(!thumbShown(), "an empty list");
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
