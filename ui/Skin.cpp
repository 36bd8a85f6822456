#include "Skin.h"

#include <QApplication>
#include <QFile>

// The resource initialiser must be called from the global namespace.
static void InitSkinResource()
{
    Q_INIT_RESOURCE(termario);
}

namespace Termario {

namespace {

QString SheetText(const QString& resource)
{
    QFile sheet(resource);
    return sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString();
}

} // namespace

void ApplySkin(QApplication& application)
{
    InitSkinResource();
    QString sheet = SheetText(QStringLiteral(":/skin.qss"));
#ifdef Q_OS_WIN
    // Windows has the skin's own font: it is asked for first there.
    sheet += SheetText(QStringLiteral(":/skin-windows.qss"));
#endif
    application.setStyleSheet(sheet);
}

} // namespace Termario
