// Program entry: the application, its title, the one window, the message loop.
#include "Artwork.h"
#include "Skin.h"
#include "frmMain.h"
#include "modData.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // On a Wayland desktop the window goes through XWayland when there is one: Wayland lets no
    // window place itself (centred) or stay above the others. Without an X server it runs on
    // Wayland all the same. A platform the user names in QT_QPA_PLATFORM still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QApplication application(argc, argv);
    Termario::ApplySkin(application);
    QApplication::setApplicationDisplayName(Termario::ThisProduct().strLaunchTitle);
    QApplication::setWindowIcon(QIcon(Termario::Artwork::ApplicationIcon(256)));
    QApplication::setDesktopFileName(QStringLiteral("org.example.termario"));
    Termario::TfMain fMain(Termario::ThisProduct(), Termario::BuiltInContent());
    fMain.show();
    return QApplication::exec();
}
