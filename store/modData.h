// The dictionary content built into the program (generated from the lexicon source).
#pragma once

#include "DictionaryContent.h"

namespace Termario {

const TDictionaryContent& BuiltInContent();

} // namespace Termario
