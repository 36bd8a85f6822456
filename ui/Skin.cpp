#include "Skin.h"

#include <QApplication>
#include <QFile>

// The resource initialiser must be called from the global namespace.
static void InitSkinResource()
{
    Q_INIT_RESOURCE(termario);
}

namespace Termario {

void ApplySkin(QApplication& application)
{
    InitSkinResource();
    QFile sheet(QStringLiteral(":/skin.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

} // namespace Termario
