#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Termario::Artwork {

namespace {

const QColor kDeepBlue(0x1F, 0x3A, 0x5F);
const QColor kRailOrange(0xD2, 0x69, 0x1E);

QPixmap Canvas(int width, int height, qreal ratio)
{
    QPixmap pixmap(qRound(width * ratio), qRound(height * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap SidePicture(qreal ratio)
{
    QPixmap pixmap = Canvas(27, 129, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 129);
    gradient.setColorAt(0, kDeepBlue);
    gradient.setColorAt(1, kDeepBlue.lighter(160));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(0.5, 0.5, 26, 128), 4, 4);
    // Two rails and their sleepers running up the picture.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    for (int y = 8; y < 124; y += 9)
        p.drawLine(QPointF(6, y), QPointF(21, y));
    p.setPen(QPen(kRailOrange, 2));
    p.drawLine(QPointF(9, 4), QPointF(9, 125));
    p.drawLine(QPointF(18, 4), QPointF(18, 125));
    return pixmap;
}

QPixmap MakerLogo(qreal ratio)
{
    QPixmap pixmap = Canvas(140, 41, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kDeepBlue);
    p.drawRoundedRect(QRectF(0.5, 0.5, 139, 40), 6, 6);
    p.setBrush(kRailOrange);
    p.drawEllipse(QRectF(8, 8, 25, 25));
    p.setPen(QPen(Qt::white, 2.2));
    p.drawLine(QPointF(14, 20.5), QPointF(27, 20.5));
    p.drawLine(QPointF(22, 15), QPointF(27, 20.5));
    p.drawLine(QPointF(22, 26), QPointF(27, 20.5));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(40, 0, 96, 41), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Termario"));
    return pixmap;
}

QPixmap InfoIcon(qreal ratio)
{
    QPixmap pixmap = Canvas(15, 15, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kDeepBlue);
    p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6.4, 3.0, 2.2, 2.2));
    p.drawRoundedRect(QRectF(6.5, 6.3, 2.0, 5.7), 0.8, 0.8);
    return pixmap;
}

QPixmap ApplicationIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kDeepBlue);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setBrush(kRailOrange);
    p.drawEllipse(QRectF(12, 12, 40, 40));
    p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 32), QPointF(43, 32));
    p.drawLine(QPointF(34, 23), QPointF(43, 32));
    p.drawLine(QPointF(34, 41), QPointF(43, 32));
    return pixmap;
}

} // namespace Termario::Artwork
