// A group box of options whose frame stays closed under a padded title. The titles carry a pad
// of trailing blanks; drawn as they stand, the blanks would take the whole top edge (and the top
// of the right edge) away from the frame. The words are drawn, the frame closes after them.
#pragma once

#include <QGroupBox>

namespace Termario {

class TOptionGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Termario
