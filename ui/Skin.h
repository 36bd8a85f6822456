// The window's look: our style sheet, applied to the whole application.
#pragma once

class QApplication;

namespace Termario {

void ApplySkin(QApplication& application);

} // namespace Termario
