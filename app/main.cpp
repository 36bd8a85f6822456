// Program entry: the application, the one window, the message loop.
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
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
    // The program takes no command line: Qt gets the program's name alone, so that none of its
    // own options (-reverse, -style, -platform...) can change the window.
    char* programName[] = {argc > 0 ? argv[0] : const_cast<char*>("termario"), nullptr};
    int programArgc = 1;
    QApplication application(programArgc, programName);
    Termario::ApplySkin(application);
    // The desktop shows the window's caption as the program's title; no display name is set,
    // which the window system would add to it.
    QApplication::setWindowIcon(QIcon(Termario::Artwork::ApplicationIcon(256)));
    QApplication::setDesktopFileName(QStringLiteral("org.example.termario"));
    Termario::TfMain fMain(Termario::ThisProduct(), Termario::BuiltInContent());
    fMain.show();
    // The window asks for the focus as it opens: a desktop's window manager gives it anyway, but
    // on an X server without one nothing would until the user's first click, which would then
    // only open the about panel.
    fMain.activateWindow();
    return QApplication::exec();
}
