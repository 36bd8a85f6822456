// Writes the ordered, sealed content as C++ tables that the store loads.
#pragma once

#include "LexiconSource.h"

#include <QString>

namespace Termario::Lexicon {

// passphrase empty: plain form (line breaks written as "#13#10").
QString GenerateContentSource(const std::vector<TPair>& pairs, const TOrderedContent& content,
                              const QString& passphrase);

// Length, run and same-spelling figures of a content, for the authoring report.
QString DescribeContent(const std::vector<TPair>& pairs, const TOrderedContent& content);

} // namespace Termario::Lexicon
