// The pictures at any pixel ratio: drawn at the device's resolution (one pixel of the picture
// for one pixel of the screen) rather than drawn small and stretched, and the window picks the
// ratio of its screen. CTest runs this at scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR).
#include "Artwork.h"
#include "ClickableLabel.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "Skin.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

using TDraw = std::function<QPixmap(qreal)>;

// The smallest rectangle holding every pixel that is not fully transparent.
QRect PaintedRect(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                painted |= QRect(x, y, 1, 1);
    return painted;
}

// The lowest row of dark pixels (a caption's baseline, for letters without descenders) inside
// the rectangle, in the image's own pixels; -1 when there is none.
int LowestDarkRow(const QImage& image, QRect rect)
{
    for (int y = qMin(rect.bottom(), image.height() - 1); y >= qMax(rect.top(), 0); --y)
        for (int x = qMax(rect.left(), 0); x <= qMin(rect.right(), image.width() - 1); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return y;
    return -1;
}

QSize DeviceSize(QSize logical, qreal ratio)
{
    return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

} // namespace

class TestScaling : public QObject {
    Q_OBJECT

private slots:
    void picturesAreDrawnAtTheRatio_data();
    void picturesAreDrawnAtTheRatio();
    void applicationIconFillsItsSize_data();
    void applicationIconFillsItsSize();
    void windowDrawsAtItsScreenRatio();
    void messageButtonHoldsItsIconAndText();
    void searchButtonAndBoxShareABaseline_data();
    void searchButtonAndBoxShareABaseline();
};

void TestScaling::picturesAreDrawnAtTheRatio_data()
{
    QTest::addColumn<TDraw>("draw");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<qreal>("ratio");
    const struct {
        const char* name;
        TDraw draw;
        QSize logical;
    } pictures[] = {{"side picture", &Artwork::SidePicture, {27, 129}},
                    {"maker logo", &Artwork::MakerLogo, {140, 41}},
                    {"info icon", &Artwork::InfoIcon, {15, 15}}};
    for (const auto& picture : pictures)
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
            QTest::addRow("%s at %g", picture.name, ratio) << picture.draw << picture.logical << ratio;
}

// A picture stretched from its small size would leave the canvas partly empty or blur it; the
// check here is that the drawing covers the whole high-resolution canvas, edge to edge.
void TestScaling::picturesAreDrawnAtTheRatio()
{
    QFETCH(TDraw, draw);
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);
    const QPixmap pixmap = draw(ratio);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.size(), DeviceSize(logical, ratio));
    QVERIFY(std::abs(pixmap.deviceIndependentSize().width() - logical.width()) < 1.0);
    QVERIFY(std::abs(pixmap.deviceIndependentSize().height() - logical.height()) < 1.0);
    const QRect painted = PaintedRect(pixmap);
    const int margin = qCeil(ratio) + 1; // the shapes start half a logical pixel in
    QVERIFY2(painted.left() <= margin && painted.top() <= margin && painted.right() >= pixmap.width() - 1 - margin
                 && painted.bottom() >= pixmap.height() - 1 - margin,
             qPrintable(u"painted %1,%2 %3x%4 of %5x%6"_s.arg(painted.x())
                            .arg(painted.y())
                            .arg(painted.width())
                            .arg(painted.height())
                            .arg(pixmap.width())
                            .arg(pixmap.height())));
}

void TestScaling::applicationIconFillsItsSize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

// The icon's rounded square stands 2/64 in from each edge at every size.
void TestScaling::applicationIconFillsItsSize()
{
    QFETCH(int, size);
    const QPixmap icon = Artwork::ApplicationIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(icon.devicePixelRatio(), 1.0);
    const QRect painted = PaintedRect(icon);
    const int inset = size * 2 / 64;
    QVERIFY2(std::abs(painted.left() - inset) <= 1 && std::abs(painted.top() - inset) <= 1
                 && std::abs(size - 1 - painted.right() - inset) <= 1
                 && std::abs(size - 1 - painted.bottom() - inset) <= 1,
             qPrintable(u"painted %1,%2 %3x%4"_s.arg(painted.x())
                            .arg(painted.y())
                            .arg(painted.width())
                            .arg(painted.height())));
}

// The about panel's pictures and the info icon carry the window's ratio and its resolution.
void TestScaling::windowDrawsAtItsScreenRatio()
{
    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    const TTestContent content({{u"wagon (m)"_s, u"vagone (m)"_s}}, QString());
    TfMain w(p, content.Content());
    const qreal ratio = w.devicePixelRatioF();
    bool set = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    if (set)
        QCOMPARE(ratio, factor);

    const struct {
        const QLabel* label;
        QSize logical;
    } pictures[] = {{w.Image1, {27, 129}}, {w.Image2, {140, 41}}, {w.imgInfo, {15, 15}}};
    for (const auto& picture : pictures) {
        const QPixmap pixmap = picture.label->pixmap();
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), DeviceSize(picture.logical, ratio));
    }
}

// The OK button of the window's message boxes, in the program's skin, is high and wide enough
// for its text and for the icon a desktop may give it, at every ratio.
void TestScaling::messageButtonHoldsItsIconAndText()
{
    ApplySkin(*qApp);
    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    const TTestContent content({{u"wagon (m)"_s, u"vagone (m)"_s}}, QString());
    TfMain w(p, content.Content());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.CloseAboutPanel();
    w.EditSearch->setText(u"ab"_s);

    QSize plain, withIcon, iconSize;
    QRect textRect;
    int textWidth = 0, textHeight = 0;
    std::function<void()> measureAndClose = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, measureAndClose);
            return;
        }
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        plain = ok->size();
        textWidth = ok->fontMetrics().horizontalAdvance(ok->text());
        textHeight = ok->fontMetrics().height();
        ok->setIcon(ok->style()->standardIcon(QStyle::SP_DialogOkButton));
        withIcon = ok->sizeHint();
        iconSize = ok->iconSize();
        box->done(QMessageBox::Ok);
    };
    QTimer::singleShot(0, measureAndClose);
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
    qApp->setStyleSheet(QString());

    QVERIFY(plain.isValid());
    QVERIFY2(plain.height() >= textHeight + 6, qPrintable(u"%1 px high"_s.arg(plain.height())));
    QVERIFY2(plain.width() >= textWidth + 20, qPrintable(u"%1 px wide"_s.arg(plain.width())));
    QVERIFY2(withIcon.height() >= iconSize.height() + 6, qPrintable(u"%1 px high"_s.arg(withIcon.height())));
    QVERIFY(withIcon.width() >= iconSize.width() + textWidth + 20);
}

void TestScaling::searchButtonAndBoxShareABaseline_data()
{
    QTest::addColumn<bool>("italian");
    QTest::newRow("French") << false;
    QTest::newRow("Italian") << true;
}

// The search button's caption stands on the line of the search box's text, as the eye reads
// them side by side: the same text in both, drawn in the skin, at the screen's ratio.
void TestScaling::searchButtonAndBoxShareABaseline()
{
    QFETCH(bool, italian);
    ApplySkin(*qApp);
    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    const TTestContent content({{u"wagon (m)"_s, u"vagone (m)"_s}}, QString());
    TfMain w(p, content.Content());
    if (italian)
        w.rbIntLang2->click();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.CloseAboutPanel();
    w.EditSearch->setText(w.btnSearch1->text()); // letters without descenders: "Rechercher", "Cercare"
    w.lvResults->setFocus();                     // no caret in the box
    const QImage image = w.pSearch->grab().toImage();
    qApp->setStyleSheet(QString());

    const qreal ratio = image.devicePixelRatio();
    QCOMPARE(ratio, w.devicePixelRatioF());
    // Inside the frames, clear of their rounded corners.
    const auto inside = [ratio](const QRect& logical) {
        const int dx = qCeil(4 * ratio), dy = qCeil(2 * ratio);
        return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                     qRound(logical.height() * ratio))
            .adjusted(dx, dy, -dx, -dy);
    };
    const int box = LowestDarkRow(image, inside(w.EditSearch->geometry()));
    const int button = LowestDarkRow(image, inside(w.btnSearch1->geometry()));
    QVERIFY(box >= 0 && button >= 0);
    QVERIFY2(qAbs(box - button) <= qCeil(ratio),
             qPrintable(u"baselines at %1 (box) and %2 (button), %3 device pixels per pixel"_s.arg(box).arg(button).arg(
                 ratio)));
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
