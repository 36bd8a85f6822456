// Renders the window to PNG files for the README: termario-screenshot OUTPUT_DIR [SCALE]
// (interface A, interface B, and the about panel).
#include "Skin.h"
#include "frmMain.h"
#include "modData.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QRadioButton>
#include <QTest>

using namespace Termario;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: termario-screenshot OUTPUT_DIR [SCALE]\n");
        return 2;
    }
    if (argc > 2)
        qputenv("QT_SCALE_FACTOR", argv[2]);
    QApplication application(argc, argv);
    ApplySkin(application);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString suffix = argc > 2 ? QStringLiteral("-%1x").arg(QString::fromLocal8Bit(argv[2])) : QString();
    TfMain window(ThisProduct(), BuiltInContent());
    window.show();
    QTest::qWait(200);
    window.CloseAboutPanel();
    QTest::qWait(50);
    bool ok = window.grab().save(out.filePath(QStringLiteral("window-fr%1.png").arg(suffix)));
    window.rbIntLang2->setChecked(true);
    QTest::qWait(50);
    ok &= window.grab().save(out.filePath(QStringLiteral("window-it%1.png").arg(suffix)));
    window.rbIntLang1->setChecked(true);
    window.LoadAboutPanel();
    QTest::qWait(50);
    ok &= window.grab().save(out.filePath(QStringLiteral("about-fr%1.png").arg(suffix)));
    return ok ? 0 : 1;
}
