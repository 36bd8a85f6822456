// A label (text or picture) that reports clicks, for the about panel and the info icon. One that
// is given a Tab focus policy is a keyboard control too: Space and Enter click it, and it draws
// a focus frame while it has the focus (in focusFrameColor, the palette's highlight unless the
// skin sets it).
#pragma once

#include <QColor>
#include <QLabel>

namespace Termario {

class TClickableLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor focusFrameColor READ FocusFrameColor WRITE SetFocusFrameColor)
public:
    using QLabel::QLabel;

    // The buttons whose click the label reports (the left one unless told).
    void SetClickButtons(Qt::MouseButtons buttons) { m_clickButtons = buttons; }
    QColor FocusFrameColor() const;
    void SetFocusFrameColor(const QColor& color);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A click is a press and a release on the label. A press made while the label was disabled
    // went to the window (where it may have re-enabled the label): its release is no click.
    bool m_pressed = false;
    Qt::MouseButtons m_clickButtons = Qt::LeftButton;
    QColor m_focusFrameColor;
};

} // namespace Termario
