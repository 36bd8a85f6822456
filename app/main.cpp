// Program entry: the application, its title, the one window, the message loop.
#include "Artwork.h"
#include "Skin.h"
#include "frmMain.h"
#include "modData.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Termario::ApplySkin(application);
    QApplication::setApplicationDisplayName(Termario::ThisProduct().strLaunchTitle);
    QApplication::setWindowIcon(QIcon(Termario::Artwork::ApplicationIcon(256)));
    QApplication::setDesktopFileName(QStringLiteral("org.example.termario"));
    Termario::TfMain fMain(Termario::ThisProduct(), Termario::BuiltInContent());
    fMain.show();
    return QApplication::exec();
}
