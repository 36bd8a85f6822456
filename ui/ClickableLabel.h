// A label (text or picture) that reports clicks, for the about panel and the info icon.
#pragma once

#include <QLabel>

namespace Termario {

class TClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The buttons whose click the label reports (the left one unless told).
    void SetClickButtons(Qt::MouseButtons buttons) { m_clickButtons = buttons; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A click is a press and a release on the label. A press made while the label was disabled
    // went to the window (where it may have re-enabled the label): its release is no click.
    bool m_pressed = false;
    Qt::MouseButtons m_clickButtons = Qt::LeftButton;
};

} // namespace Termario
