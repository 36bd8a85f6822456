// Controls that this product never shows (an option it lacks, the notes panel of a product
// without notes) are left out of what assistive technology sees: a screen reader would
// otherwise list them, greyed or not, among the window's controls.
#pragma once

class QWidget;

namespace Termario {

// Marks a control that stays hidden for the whole run; its container no longer counts it
// among its children for assistive technology.
void HideFromAssistiveTechnology(QWidget* control);

} // namespace Termario
