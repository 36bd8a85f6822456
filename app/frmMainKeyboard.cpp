// The keyboard beyond the search box: copying a term and opening the list's menu without the
// mouse, the order in which Tab visits the controls, and closing the window by its usual keys.
#include "frmMain.h"

#include "ResultsList.h"
#include "SearchEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <iterator>

namespace Termario {

void TfMain::ConnectKeyboard()
{
    // Search bar first, then the list, then the option groups left to right, then the notes.
    // Hidden controls (a one-language product, no notes) drop out of the cycle by themselves.
    QWidget* const order[] = {EditSearch,       btnSearch1,       rbDisplayOrder1,  rbDisplayOrder2,
                              lvResults,        chkWholeWordsOnly, chkCaseSensitive, chkIgnoreAccents,
                              chkSearchInLang1, chkSearchInLang2, chkSearchInNotes, rbIntLang1,
                              rbIntLang2,       chkOnTop,         reNotes};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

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
