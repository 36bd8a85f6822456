// The letter groups the product's content must have, read from the one file that lists them
// (store/letter-groups.txt), so that no test repeats their sizes by hand.
#pragma once

#include "LexiconSource.h"

namespace Termario {

// Empty (no letters on either side) when the file cannot be read or parsed.
const Lexicon::TExpectedShape& ProductShape();

} // namespace Termario
