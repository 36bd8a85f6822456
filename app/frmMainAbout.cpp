// The about panel: opened once by itself at the first activation (for ten seconds), and by
// the user from the system menu or the info icon; a left click almost anywhere closes it.
#include "frmMain.h"

#include "ClickableLabel.h"
#include "SearchEdit.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <memory>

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
    m_startupPanelKeys = false;
    timerAbout->stop();
    pAbout->hide();
    if (actCloseAbout)
        actCloseAbout->setEnabled(false);
    EnableControls(true);
    Image2->unsetCursor();
    PlaceAboutPanel(308);
    EditSearch->setFocus(Qt::OtherFocusReason);
    if (!m_searchPrepared)
        PrepareSearching();
}

void TfMain::FormActivate()
{
    if (blnFirstActivate) {
        LoadAboutPanel();
        timerAbout->start();
        m_startupPanelKeys = true;
    }
    blnFirstActivate = false;
}

// Most people start a dictionary and type at once, while the panel that opened by itself holds
// the focus on the maker's logo: the first key puts the panel away and goes to the search box,
// so the typed text arrives whole and never opens the maker's site. Enter only puts the panel
// away (the box is empty: there is nothing to search yet). Tab and Shift+Tab move in the panel
// as usual, and from then on the logo's keys are the logo's; Escape closes the panel by its own
// shortcut; a modifier alone is part of the key to come.
bool TfMain::StartupPanelKey(const QKeyEvent* event)
{
    if (!m_startupPanelKeys || pAbout->isHidden())
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: m_startupPanelKeys = false; return false;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return false;
    default: break;
    }
    CloseAboutPanel();
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        const std::unique_ptr<QKeyEvent> key(event->clone());
        QCoreApplication::sendEvent(EditSearch, key.get());
    }
    return true;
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
