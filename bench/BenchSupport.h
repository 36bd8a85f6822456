// What the benchmark files share: the product's passphrase pieces, the built-in store, the
// window the window benchmarks drive, and the wait for a window's first painted frame.
#pragma once

#include "DictionaryStore.h"
#include "frmMain.h"

#include <QString>

namespace Termario::Bench {

struct TKey {
    QString prefix;
    QString part;       // HexToStr of the product's hex piece, as the window keeps it
    QString passphrase; // prefix + part
};
const TKey& ProductKey();

// The store built once from the built-in content.
const TDictionaryStore& BuiltInStore();

// This product's window, created, shown and painted once and then reused (about panel closed).
TfMain& SharedWindow();
void ReleaseSharedWindow();

// Processes events until a widget of the window has been painted; false after five seconds.
bool WaitForFirstFrame(QWidget& window);

// Peak resident set size of the process so far, in MiB.
double PeakRssMiB();

} // namespace Termario::Bench
