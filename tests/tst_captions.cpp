// Every caption of the window fits its control, with the skin and the font that the package
// depends on: in each family layout, in both interfaces, at 100, 150 and 200 %. A row at another
// scale than this process's runs in a child process started with that QT_SCALE_FACTOR, since Qt
// fixes the scale when the application starts.
#include "CaptionBar.h"
#include "SearchEdit.h"
#include "Skin.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Termario;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TProductValues)

namespace {

// The fonts the skin asks for, in its order, that draw its captions where the package runs, and
// where they come from: the first of them that the system has draws them.
#ifdef Q_OS_WIN
const char* const kSkinFonts[] = {"Tahoma", "Liberation Sans"};
const char* const kSkinFontPackage = "Windows' Tahoma";
#else
const char* const kSkinFonts[] = {"Liberation Sans"};
const char* const kSkinFontPackage = "fonts-liberation2";
#endif

QString SkinFont()
{
    for (const char* family : kSkinFonts)
        if (QFontDatabase::hasFamily(QLatin1String(family)))
            return QLatin1String(family);
    return QLatin1String(kSkinFonts[0]);
}

const TTestContent::TPairs kPairs = {
    {u"abri (m)"_s, u"riparo (m)"_s},
    {u"abonnement mensuel (m)"_s, u"abbonamento mensile (m)"_s},
    {u"abonnement annuel (m)"_s, u"abbonamento annuale (m)"_s},
    {u"arr\u00EAt (m)"_s, u"fermata (f)"_s},
    {u"bateau (m)"_s, u"nave (f)"_s},
    {u"wagon (m)"_s, u"vagone (m)"_s},
};

double ProcessScale()
{
    bool set = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    return set ? factor : 1.0;
}

QString Describe(const QWidget* w, const QString& text, int needed, int has)
{
    return u"%1 \"%2\" needs %3 px, has %4"_s.arg(w->objectName(), text).arg(needed).arg(has);
}

// A one-line caption is cut when the control is narrower than its text wants, or lower than a line.
QString CutLine(const QWidget* w, const QString& text)
{
    const QSize hint = w->sizeHint();
    if (hint.width() > w->width())
        return Describe(w, text, hint.width(), w->width());
    if (w->fontMetrics().height() > w->height())
        return Describe(w, text + u" (height)"_s, w->fontMetrics().height(), w->height());
    return {};
}

// What of the control's caption is cut, or the empty text when it fits.
QString CutCaption(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        return CutLine(w, button->text());
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        // The title stands 6 px in, with 3 px on either side (skin.qss), in the group's bold font.
        QFont bold = group->font();
        bold.setBold(true);
        const QString title = group->title().trimmed();
        const int needed = 6 + 3 + QFontMetrics(bold).horizontalAdvance(title) + 3;
        return needed > group->width() ? Describe(w, title, needed, group->width()) : QString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height() ? Describe(w, label->text() + u" (height)"_s, needed, label->height())
                                            : QString();
        }
        return CutLine(w, label->text());
    }
    return {};
}

// Every caption that the window shows, or would show in the about panel, and is cut.
QStringList CutCaptions(const TfMain& w)
{
    QStringList cut;
    for (const QWidget* child : w.findChildren<QWidget*>()) {
        const bool shown = child->isVisibleTo(&w) || child->parentWidget() == w.pAbout || child == w.pAbout;
        if (!shown)
            continue;
        const QString what = CutCaption(child);
        if (!what.isEmpty())
            cut << what;
    }
    return cut;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsFit_data();
    void captionsFit();
};

void TestCaptions::initTestCase()
{
    ApplySkin(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

void TestCaptions::captionsFit_data()
{
    QTest::addColumn<TProductValues>("product");
    QTest::addColumn<bool>("interfaceB");
    QTest::addColumn<double>("scale");

    const TProductValues& product = ThisProduct();
    struct TLayout {
        const char* name;
        TProductValues values;
    };
    std::vector<TLayout> layouts;
    layouts.push_back({"this product", product});
    TProductValues p = product;
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    p.blnNotesAreDefs = 0;
    layouts.push_back({"notes, information", p});
    p.blnNotesAreDefs = 1;
    layouts.push_back({"notes, definitions", p});
    p = product;
    p.iNumbOfLang = 1;
    layouts.push_back({"one column", p});
    p = product;
    p.blnCompactLayout = 1;
    layouts.push_back({"compact, search-in group", p});
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    p.blnNotesAreDefs = 0;
    layouts.push_back({"compact, notes, information", p});
    p = product;
    p.blnCompactLayout = 1;
    p.blnSearchInGroup = 0;
    layouts.push_back({"compact, no search-in group", p});
    p.iNumbOfLang = 1;
    layouts.push_back({"compact, no search-in group, one column", p});
    p = product;
    p.strLang1NameB = p.strLang1NameA;
    layouts.push_back({"equal language names", p});
    p = product;
    p.strStartLetter = p.strAllLetters;
    layouts.push_back({"whole dictionary listed", p});
    p = product;
    p.blnFreeware = 0;
    layouts.push_back({"not freeware", p});

    for (const TLayout& layout : layouts) {
        // Interface B is reached through its button, which only these products show.
        const bool hasB = layout.values.iNumbOfLang == 2 && layout.values.strLang1NameA != layout.values.strLang1NameB;
        for (const bool interfaceB : {false, true}) {
            if (interfaceB && !hasB)
                continue;
            for (const double scale : {1.0, 1.5, 2.0})
                QTest::addRow("%s, %s, %d%%", layout.name, interfaceB ? "italiano" : "francais", qRound(scale * 100))
                    << layout.values << interfaceB << scale;
        }
    }
}

void TestCaptions::captionsFit()
{
    QFETCH(TProductValues, product);
    QFETCH(bool, interfaceB);
    QFETCH(double, scale);

    // (A child process gets its row by the data tag on its command line, which Windows passes
    // in the ANSI code page: the tags are ASCII.)
    if (!qFuzzyCompare(scale, ProcessScale())) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_SCALE_FACTOR"_s, QString::number(scale));
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The child's report goes to a file: under Wine, Qt Test's own output does not reach a pipe.
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        const QString report = reportDir.filePath(u"report.txt"_s);
        child.start(QCoreApplication::applicationFilePath(),
                    {u"captionsFit:"_s + QString::fromUtf8(QTest::currentDataTag()), u"-o"_s, report + u",txt"_s});
        // Whatever goes wrong with the child, its own words so far are shown with the failure.
        const bool finished = child.waitForFinished(120000);
        if (!finished)
            child.kill();
        QFile reportFile(report);
        const QByteArray written = reportFile.open(QIODevice::ReadOnly) ? reportFile.readAll() : "(no report written)";
        const QString output = QString::fromUtf8(child.readAll() + written);
        const QString state = u"the child %1 (%2, exit code %3): "_s
                                  .arg(finished ? u"ended"_s : u"did not end in 120 s"_s, child.errorString())
                                  .arg(child.exitCode());
        QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(state + output));
        QVERIFY2(output.contains(u"Totals: 3 passed, 0 failed"_s), qPrintable(state + output));
        return;
    }

    product.strKeyHex.clear();
    const TTestContent content(kPairs, QString());
    TfMain w(product, content.Content());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Its captions are checked below; a click puts away the about panel of the first activation.
    QStringList cut = CutCaptions(w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
    QVERIFY(w.pAbout->isVisible());
    QTest::mouseClick(w.pAbout, Qt::LeftButton);
    QVERIFY(!w.pAbout->isVisible());
    QCOMPARE(w.devicePixelRatioF(), scale);
    const QFontInfo drawn(w.btnSearch1->font());
    QVERIFY2(drawn.family() == SkinFont(),
             qPrintable(
                 u"the captions are drawn in %1, not %2: is %3 installed?"_s.arg(drawn.family(), SkinFont(),
                                                                                 QLatin1String(kSkinFontPackage))));

    if (interfaceB) {
        QTest::mouseClick(w.rbIntLang2, Qt::LeftButton, {}, QPoint(8, w.rbIntLang2->height() / 2));
        QVERIFY(w.rbIntLang2->isChecked());
    }
    cut = CutCaptions(w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));

    // The count label after a full search with several matches, and after one with none (which
    // quotes the search text where the whole dictionary is listed).
    QTest::keyClicks(w.EditSearch, u"abonnement"_s);
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
    QVERIFY(!w.lblResultsCount->text().isEmpty());
    cut = CutCaptions(w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
    w.EditSearch->clear();
    QTest::keyClicks(w.EditSearch, u"nulle part ailleurs"_s);
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
    QVERIFY(!w.lblResultsCount->text().isEmpty());
    cut = CutCaptions(w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
