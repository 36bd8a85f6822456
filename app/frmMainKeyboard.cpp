// The keyboard beyond the search box: copying a term and opening the list's menu without the
// mouse, the order in which Tab visits the controls, the keys of the system menu, and closing
// the window by its usual keys.
#include "frmMain.h"

#include "CaptionBar.h"
#include "ClickableLabel.h"
#include "ResultsList.h"
#include "SearchEdit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <iterator>
#include <utility>

namespace Termario {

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
    if (key.key() == Qt::Key_Menu || key == QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)) {
        PopupResultsMenuAtSelection();
        return true;
    }
    return false;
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
