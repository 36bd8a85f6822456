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
#include <QTest>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

struct TWindow {
    TWindow()
        : product(Product()),
          content({{u"wagon (m)"_s, u"vagone (m)"_s}, {u"voie (f)"_s, u"binario (m)"_s}}, QString()),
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

// Pixels that change clearly (by a quarter of the range in some channel), not by a shade of
// the text's smoothing.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int change
                = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
            differing += change >= 64;
        }
    }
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

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
