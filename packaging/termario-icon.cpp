// Draws the application icon for the icon theme, from the same code as the window's icon:
//   termario-icon [-platform offscreen] OUTPUT_DIR APP_ID SIZE...
// writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/<APP_ID>.png for each size.
#include "Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv); // takes -platform away from the arguments
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: termario-icon [-platform offscreen] OUTPUT_DIR APP_ID SIZE...\n");
        return 2;
    }
    const QDir out(arguments[1]);
    const QString appId = arguments[2];
    for (const QString& text : arguments.mid(3)) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "termario-icon: not an icon size: %s\n", qPrintable(text));
            return 2;
        }
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = out.filePath(dir + QLatin1Char('/') + appId + QStringLiteral(".png"));
        if (!out.mkpath(dir) || !Termario::Artwork::ApplicationIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "termario-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
