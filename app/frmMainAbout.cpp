// The about panel: opened once by itself at the first activation (for ten seconds), and by
// the user from the system menu or the info icon; a left click almost anywhere closes it.
#include "frmMain.h"

#include "ClickableLabel.h"
#include "SearchEdit.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QMouseEvent>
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
    FocusAboutPanel();
}

// The panel's first stop in the Tab order takes the focus, as it does when the window's first
// activation opens the panel over controls that are all disabled: the keyboard and a screen
// reader are in the panel at once, whoever opened it.
void TfMain::FocusAboutPanel()
{
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (pAbout->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TfMain::CloseAboutPanel()
{
    m_aboutPress = nullptr;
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

// The window's surface and everything on it outside the panel, the disabled controls' areas as
// well (a disabled button would keep a click to itself), and the panel's own background.
bool TfMain::ClosesAboutPanel(const QWidget* widget) const
{
    return widget == pAbout
        || ((widget == clientArea || clientArea->isAncestorOf(widget)) && !pAbout->isAncestorOf(widget));
}

// Only a click of the left button closes the panel: its press and its release on the same
// control (the release goes to the control that took the press). While the panel is open the
// other buttons do nothing there, and no press reaches a control under it.
bool TfMain::AboutPanelMouse(QWidget* widget, const QMouseEvent* event)
{
    if (pAbout->isHidden() || !ClosesAboutPanel(widget))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton)
            m_aboutPress = widget;
        return true;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton) {
            const bool click = m_aboutPress == widget && widget->rect().contains(event->position().toPoint());
            m_aboutPress = nullptr;
            if (click)
                FormClick();
        }
        return true;
    default: return false;
    }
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
