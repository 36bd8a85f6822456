#include "CaptionFit.h"

#include <QAbstractButton>
#include <QFont>
#include <algorithm>

namespace Termario {

void TFitLabel::setText(const QString& text)
{
    QLabel::setText(text);
    const int room = parentWidget() ? parentWidget()->width() - 2 * x() : sizeHint().width();
    resize(std::max(m_designWidth, std::min(sizeHint().width(), room)), height());
}

void FitCaption(QAbstractButton* button)
{
    constexpr int kNarrowest = 80;
    QFont font = button->font();
    font.setStretch(QFont::Unstretched);
    button->setFont(font);
    button->window()->ensurePolished(); // the skin gives the font
    for (int stretch = QFont::Unstretched - 2; button->sizeHint().width() > button->width() && stretch >= kNarrowest;
         stretch -= 2) {
        font.setStretch(stretch);
        button->setFont(font);
    }
}

} // namespace Termario
