// A label (text or picture) that reports clicks, for the about panel and the info icon.
#pragma once

#include <QLabel>

namespace Termario {

class TClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace Termario
