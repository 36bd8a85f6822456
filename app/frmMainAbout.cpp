// The about panel: opened once by itself at the first activation (for ten seconds), and by
// the user from the system menu or the info icon; almost any click closes it.
#include "frmMain.h"

#include "ClickableLabel.h"
#include "SearchEdit.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QTimer>
#include <QUrl>

namespace Termario {

void TfMain::LoadAboutPanel()
{
    EnableControls(false);
    pAbout->raise();
    pAbout->show();
    if (actCloseAbout)
        actCloseAbout->setEnabled(true);
}

void TfMain::CloseAboutPanel()
{
    timerAbout->stop();
    pAbout->hide();
    if (actCloseAbout)
        actCloseAbout->setEnabled(false);
    EnableControls(true);
    Image2->unsetCursor();
    PlaceAboutPanel(308);
    EditSearch->setFocus(Qt::OtherFocusReason);
}

void TfMain::FormActivate()
{
    if (blnFirstActivate) {
        LoadAboutPanel();
        timerAbout->start();
    }
    blnFirstActivate = false;
}

void TfMain::FormClick()
{
    if (!pAbout->isHidden())
        CloseAboutPanel();
}

void TfMain::timerAboutTimer()
{
    CloseAboutPanel();
}

// From the menu the panel always shows whole, the extra information included.
void TfMain::miAboutClick()
{
    PlaceAboutPanel(308);
    LoadAboutPanel();
}

void TfMain::imgInfoClick()
{
    if (!pAbout->isHidden())
        CloseAboutPanel();
    else
        LoadAboutPanel();
}

void TfMain::Image2Click()
{
    SHOpen(P.strMakerAddress, QString());
}

void TfMain::SHOpen(const QString& FileName, const QString& Parameters)
{
    Q_UNUSED(Parameters);
    if (m_urlOpener)
        m_urlOpener(FileName);
    else
        QDesktopServices::openUrl(QUrl(FileName));
}

void TfMain::miCloseClick()
{
    close();
}

} // namespace Termario
