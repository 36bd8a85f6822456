// Captions in the window's fixed design geometry. The skin's font (Liberation Sans, which has
// Tahoma's widths at this size) fits nearly every caption; the few that are still wider than
// their control in some interface or family layout are fitted here.
#pragma once

#include <QLabel>

class QAbstractButton;

namespace Termario {

// A label whose text varies (the results count): it grows to its text, as a label that sizes
// itself does, and never becomes narrower than its design width nor runs past its parent.
class TFitLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Hides QLabel::setText so that every text set through the window's pointer resizes it.
    void setText(const QString& text);
    void SetDesignWidth(int width) { m_designWidth = width; }

private:
    int m_designWidth = 0;
};

// Draws the button's caption in a narrower cut of its font (down to 80 % of the width) when,
// and only when, the caption would otherwise be cut; a caption that fits keeps the plain font.
void FitCaption(QAbstractButton* button);

} // namespace Termario
