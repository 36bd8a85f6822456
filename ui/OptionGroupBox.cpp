#include "OptionGroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace Termario {

void TOptionGroupBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    qsizetype end = option.text.size();
    while (end > 0 && option.text.at(end - 1).isSpace())
        --end;
    option.text.truncate(end);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace Termario
