// The keyboard beyond the search box: copying a term and opening the list's menu without the
// mouse, the order in which Tab visits the controls, the keys of the system menu, and closing
// the window by its usual keys.
#include "frmMain.h"

#include "CaptionBar.h"
#include "ClickableLabel.h"
#include "ResultsList.h"
#include "SearchEdit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <iterator>
#include <utility>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <windows.h>
#endif

namespace Termario {

#ifdef Q_OS_WIN
namespace {

// On Windows, Qt answers Alt+Space itself with the window system's menu (move, size, minimize,
// maximize, close) and hands the program no key. Ours also has the about panel and roll-up: the key
// is taken from the message queue before Qt reads it, and opens our menu as the shortcut does
// elsewhere. Alt with Ctrl (AltGr), Shift or the Windows key is left to Qt.
class TSystemMenuKeyFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    TSystemMenuKeyFilter(QWidget* window, QAction* openMenu) : QObject(window), m_window(window), m_openMenu(openMenu)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_SYSKEYDOWN || msg->wParam != VK_SPACE || !(HIWORD(msg->lParam) & KF_ALTDOWN))
            return false;
        for (const int other : {VK_CONTROL, VK_SHIFT, VK_LWIN, VK_RWIN})
            if (GetKeyState(other) < 0)
                return false;
        if (GetAncestor(msg->hwnd, GA_ROOT) != reinterpret_cast<HWND>(m_window->effectiveWinId()))
            return false;
        // An open pop-up menu keeps the keyboard, as it does for the shortcut elsewhere.
        if (!QApplication::activePopupWidget() && m_openMenu->isEnabled())
            m_openMenu->trigger();
        return true;
    }

private:
    QWidget* m_window;
    QAction* m_openMenu;
};

} // namespace
#endif

void TfMain::ConnectKeyboard()
{
    SetTabOrder();

    // The frameless window has no title bar of the window system's to close it from: the close
    // item of our system menu answers Alt+F4 and the platform's close keys. The action belongs
    // to the window so that its keys work while the menu is shut.
    QList<QKeySequence> keys{QKeySequence(Qt::ALT | Qt::Key_F4)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
        if (!keys.contains(key))
            keys << key;
    miClose->setShortcuts(keys);
    miClose->setShortcutContext(Qt::WindowShortcut);
    addAction(miClose);

    // Escape closes the about panel; the action lives only while the panel is open, so that
    // Escape in the search box keeps emptying it.
    actCloseAbout = new QAction(this);
    actCloseAbout->setObjectName(QStringLiteral("actCloseAbout"));
    actCloseAbout->setShortcut(QKeySequence(Qt::Key_Escape));
    actCloseAbout->setShortcutContext(Qt::WindowShortcut);
    actCloseAbout->setEnabled(false);
    addAction(actCloseAbout);
    connect(actCloseAbout, &QAction::triggered, this, [this] { CloseAboutPanel(); });

    // The system menu: Alt+Space, where the window manager leaves that key to the program, and
    // F10, which reaches the window's menu in a window without a menu bar and is ours everywhere.
    actSystemMenu = new QAction(this);
    actSystemMenu->setObjectName(QStringLiteral("actSystemMenu"));
    actSystemMenu->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::Key_F10)});
    actSystemMenu->setShortcutContext(Qt::WindowShortcut);
    addAction(actSystemMenu);
    connect(actSystemMenu, &QAction::triggered, this, [this] { captionBar->PopupSystemMenu(true); });
#ifdef Q_OS_WIN
    new TSystemMenuKeyFilter(this, actSystemMenu);
#endif

    // Shift+F10 asks the focused control for its menu, as the window system does for the menu key.
    // It is a shortcut of the window's so that Qt on Windows hands it to the program: left to
    // Windows, it becomes a menu request there, but under Wine nothing, and the F10 release then
    // enters the menu mode of the window's system menu, unseen, which swallows the next keys.
    actContextMenu = new QAction(this);
    actContextMenu->setObjectName(QStringLiteral("actContextMenu"));
    actContextMenu->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    actContextMenu->setShortcutContext(Qt::WindowShortcut);
    addAction(actContextMenu);
    connect(actContextMenu, &QAction::triggered, this, [] {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at), Qt::ShiftModifier);
        QCoreApplication::sendEvent(focus, &request);
    });

    // The list's menu names the keys of its two copies.
    miResultsCopy->setShortcut(QKeySequence::Copy);
    miResultsCopyPartner->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    for (QAction* copy : {miResultsCopy, miResultsCopyPartner})
        copy->setShortcutVisibleInContextMenu(true);
}

// Tab follows what the user sees: search bar first (its display-order buttons left to right,
// whichever interface put which on the left), then the list, the option groups left to right and
// each from top to bottom, the notes, and the about panel's logo and disclaimer while it is open.
// Hidden and disabled controls drop out of the cycle by themselves.
void TfMain::SetTabOrder()
{
    const auto [order1, order2] = InReadingOrder(rbDisplayOrder1, rbDisplayOrder2);
    const auto [searchIn1, searchIn2] = InReadingOrder(chkSearchInLang1, chkSearchInLang2);
    QWidget* const order[]
        = {EditSearch,       btnSearch1,       order1,    order2,    lvResults,        chkWholeWordsOnly,
           chkCaseSensitive, chkIgnoreAccents, searchIn1, searchIn2, chkSearchInNotes, rbIntLang1,
           rbIntLang2,       chkOnTop,         reNotes,   Image2,    memAboutExtraInfo};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Tab and Shift+Tab enter an option group on its checked button, where the arrows change the
// choice; the group's other buttons are reached with the arrows only.
bool TfMain::focusNextPrevChild(bool next)
{
    for (const QButtonGroup* group : {displayOrderGroup, interfaceGroup}) {
        const QAbstractButton* checked = group->checkedButton();
        for (QAbstractButton* button : group->buttons()) {
            const bool tabStop = !checked || button == checked;
            const int policy = tabStop ? button->focusPolicy() | Qt::TabFocus : button->focusPolicy() & ~Qt::TabFocus;
            button->setFocusPolicy(Qt::FocusPolicy(policy));
        }
    }
    return QWidget::focusNextPrevChild(next);
}

// A key press on the list; true when it was handled here.
bool TfMain::lvResultsKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        // The view's own copy would take the current cell; ours follows the menu's rule.
        miResultsCopyClick();
        return true;
    }
    const QKeyCombination key = event->keyCombination();
    if (key == miResultsCopyPartner->shortcut()[0]) {
        miResultsCopyPartnerClick();
        return true;
    }
    if (key.key() == Qt::Key_Menu) {
        // The menu key asks for the list's menu as the window systems ask for it themselves.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), event->modifiers());
        QCoreApplication::sendEvent(lvResults, &request);
        return true;
    }
    return false;
}

// The list's menu asked for from the keyboard: by Shift+F10 (the window's shortcut, or Windows
// itself), and by the menu key (X11 asks for it, then sends the key press to the menu that opened).
// The right button opens the menu at its press (lvResultsMouseDown): its request is not ours.
bool TfMain::lvResultsContextMenu(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Keyboard)
        return false;
    if (!menuResults->isVisible())
        PopupResultsMenuAtSelection();
    event->accept();
    return true;
}

// The list's menu opened from the keyboard stands under the selected row, as the pointer's
// menu stands under the pointer.
void TfMain::PopupResultsMenuAtSelection()
{
    const int row = lvResults->SelectedRow();
    if (row < 0)
        return;
    lvResults->MakeVisible(row, true);
    const QRect rect = lvResults->visualRect(lvResults->Model()->index(row, 0));
    menuResults->popup(lvResults->viewport()->mapToGlobal(rect.bottomLeft()));
}

} // namespace Termario
