// A small dictionary content for tests, built from (French, Italian) pairs the same way the
// content tool builds the product's content from the lexicon.
//
//   using namespace Qt::StringLiterals;
//   TTestContent data({{u"abri"_s, u"riparo"_s}, {u"âme"_s, u"anima"_s}}, u"secret"_s);
//   TDictionaryStore store;
//   store.Build(data.Content());
//
// Ordering. The pairs go through Lexicon::OrderLexicon: side A sorted by French term, side B by
// Italian term, in letter groups ("â" and "ê" are groups of their own on side A, after "a" and
// "e"), each entry pointing at its partner's slot on the other side.
//
// Pair numbers (IDs). A pair's ID is the rank of its French term in folded alphabetical order
// (lower case, accents removed; ties broken by the exact French, then the folded and exact
// Italian). An ID therefore need not be a slot: with "abri", "âme", "arrêt" the pair "âme" has
// ID 1 but stands at slot 2 of side A, after every "a" term. IdOf() gives the ID of a pair.
//
// Sealing. Every term is stored as SealText(term, passphrase); with an empty passphrase the
// plain form (PlainFormOf) is stored instead, which the store opens with an empty key part.
//
// Notes. notesById[id] is the note of the pair whose ID is id, stored like the terms. The list
// may be shorter than the pairs (the rest have no note) or empty (the content has no notes).
//
// Lifetime. The object owns every text and table the content refers to: keep it alive as long as
// a store built from Content() is in use. It can be neither copied nor moved.
#pragma once

#include "DictionaryContent.h"
#include "LexiconSource.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

namespace Termario {

class TTestContent {
public:
    using TPairs = std::vector<std::pair<QString, QString>>;

    // The pairs must be distinct; their index in this list is the "pair" the accessors take.
    TTestContent(const TPairs& pairs, const QString& passphrase, const std::vector<QString>& notesById = {});
    TTestContent(const TTestContent&) = delete;
    TTestContent& operator=(const TTestContent&) = delete;

    const TDictionaryContent& Content() const { return *m_content; }
    int Count() const { return static_cast<int>(m_pairs.size()); }

    int IdOf(int pair) const;
    int SlotAOf(int pair) const;
    int SlotBOf(int pair) const;
    // The plain term standing at a slot of side A (French) or side B (Italian).
    const QString& FrenchAt(int slotA) const;
    const QString& ItalianAt(int slotB) const;
    const Lexicon::TOrderedContent& Ordered() const { return m_ordered; }

    // The passphrase the product seals with: prefix followed by the characters of the hex
    // digits (HexToStr), or empty when keyHex is empty (plain-form content).
    static QString Passphrase(QStringView prefix, QStringView keyHex);

private:
    std::vector<Lexicon::TPair> m_pairs;
    Lexicon::TOrderedContent m_ordered;
    std::vector<int> m_slotA, m_slotB;
    std::vector<QString> m_storedFrench, m_storedItalian, m_storedNotes;
    std::vector<QStringView> m_notes;
    std::vector<TContentEntry> m_entriesA, m_entriesB;
    std::vector<TContentLetter> m_lettersA, m_lettersB;
    std::optional<TDictionaryContent> m_content;
};

} // namespace Termario
