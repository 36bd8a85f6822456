// A key as the user presses it: to the open pop-up menu, else to the control that has the focus,
// else to the active window.
#pragma once

#include <QApplication>
#include <QKeyCombination>
#include <QLineEdit>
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

// Empties the box and types the text key by key; letters beyond ASCII come as their text alone,
// as from a keyboard layout that has them.
inline void TypeKeys(QLineEdit* box, const QString& text)
{
    box->clear();
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace Termario::Testing
