// Draws the application icon, from the same code as the window's icon:
//   termario-icon [-platform offscreen] OUTPUT_DIR APP_ID SIZE...
// writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/<APP_ID>.png for each size (the icon theme), and
//   termario-icon [-platform offscreen] --ico FILE SIZE...
// writes one Windows icon file holding every size.
#include "Artwork.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QtEndian>
#include <algorithm>
#include <cstdio>

namespace {

bool ParseSizes(const QStringList& texts, QList<int>* sizes)
{
    for (const QString& text : texts) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "termario-icon: not an icon size: %s\n", qPrintable(text));
            return false;
        }
        sizes->append(size);
    }
    return true;
}

QByteArray PngOf(int size)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Termario::Artwork::ApplicationIcon(size).save(&buffer, "PNG");
    return png;
}

template <typename T>
void Append(QByteArray* out, T value)
{
    const T little = qToLittleEndian(value);
    out->append(reinterpret_cast<const char*>(&little), sizeof little);
}

// The icon file format: a header, one directory entry per picture, then the pictures. Each
// picture is stored as a PNG, which every Windows since Vista reads at any size.
QByteArray IcoOf(const QList<int>& sizes)
{
    QByteArray header;
    QByteArray pictures;
    Append<quint16>(&header, 0); // reserved
    Append<quint16>(&header, 1); // an icon, not a cursor
    Append<quint16>(&header, quint16(sizes.size()));
    const quint32 firstOffset = 6 + 16 * sizes.size();
    for (const int size : sizes) {
        const QByteArray png = PngOf(size);
        const quint8 side = size >= 256 ? 0 : quint8(size); // 0 stands for 256
        Append<quint8>(&header, side);
        Append<quint8>(&header, side);
        Append<quint8>(&header, 0);   // no palette
        Append<quint8>(&header, 0);   // reserved
        Append<quint16>(&header, 1);  // colour planes
        Append<quint16>(&header, 32); // bits per pixel
        Append<quint32>(&header, quint32(png.size()));
        Append<quint32>(&header, firstOffset + quint32(pictures.size()));
        pictures += png;
    }
    return header + pictures;
}

int WriteIco(const QString& path, const QList<int>& sizes)
{
    if (sizes.isEmpty() || sizes.size() > 255 || sizes.last() > 256) {
        std::fprintf(stderr, "termario-icon: an icon file holds 1 to 255 sizes of at most 256 pixels\n");
        return 2;
    }
    QFile file(path);
    const QByteArray ico = IcoOf(sizes);
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "termario-icon: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

int WriteThemeIcons(const QDir& out, const QString& appId, const QList<int>& sizes)
{
    for (const int size : sizes) {
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = out.filePath(dir + QLatin1Char('/') + appId + QStringLiteral(".png"));
        if (!out.mkpath(dir) || !Termario::Artwork::ApplicationIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "termario-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv); // takes -platform away from the arguments
    const QStringList arguments = QCoreApplication::arguments();
    QList<int> sizes;
    if (arguments.size() >= 4 && arguments[1] == QLatin1String("--ico")) {
        if (!ParseSizes(arguments.mid(3), &sizes))
            return 2;
        std::sort(sizes.begin(), sizes.end());
        return WriteIco(arguments[2], sizes);
    }
    if (arguments.size() < 4 || arguments[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr,
                     "usage: termario-icon [-platform offscreen] OUTPUT_DIR APP_ID SIZE...\n"
                     "       termario-icon [-platform offscreen] --ico FILE SIZE...\n");
        return 2;
    }
    if (!ParseSizes(arguments.mid(3), &sizes))
        return 2;
    return WriteThemeIcons(QDir(arguments[1]), arguments[2], sizes);
}
