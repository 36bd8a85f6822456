// The window's own caption bar on the frameless window: the system-menu button, the caption,
// minimize and roll-up. Dragging the bar moves the window.
#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

namespace Termario {

class TCaptionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 24;

    explicit TCaptionBar(QWidget* window);
    void SetSystemMenu(QMenu* menu);
    // The system menu under its button. Opened from the keyboard, its first enabled item is
    // highlighted, so that Enter and the arrows act at once.
    void PopupSystemMenu(bool fromKeyboard);
    void ToggleRollUp();
    void SetCaption(const QString& caption);
    bool RolledUp() const { return m_rolledUp; }
    // The buttons show glyphs; assistive technology reads these names instead. The roll-up
    // button is named for what it will do: roll up, or roll down once rolled up.
    void SetAccessibleNames(const QString& systemMenu, const QString& minimize, const QString& rollUp,
                            const QString& rollDown);

    QToolButton* SystemMenuButton() const { return m_systemButton; }
    QToolButton* MinimizeButton() const { return m_minimizeButton; }
    QToolButton* RollUpButton() const { return m_rollUpButton; }

signals:
    void rollUpToggled(bool rolledUp);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void NameRollUpButton();
    QWidget* m_window;
    QMenu* m_systemMenu = nullptr;
    QToolButton* m_systemButton;
    QLabel* m_caption;
    QToolButton* m_minimizeButton;
    QToolButton* m_rollUpButton;
    QPoint m_pressOffset;
    bool m_dragging = false;
    bool m_rolledUp = false;
    QString m_rollUpName, m_rollDownName;
};

} // namespace Termario
