// A key as the user presses it: to the open pop-up menu, else to the control that has the focus,
// else to the active window.
#pragma once

#include <QApplication>
#include <QKeyCombination>
#include <QTest>
#include <QWidget>

namespace Termario::Testing {

inline void PressKey(QKeyCombination key)
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

} // namespace Termario::Testing
