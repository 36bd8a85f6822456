#include "TestContent.h"

#include "SealedText.h"

namespace Termario {

namespace {

QString Stored(const QString& text, const QString& passphrase)
{
    return passphrase.isEmpty() ? PlainFormOf(text) : SealText(text, passphrase);
}

std::vector<TContentEntry> EntriesOf(const std::vector<Lexicon::TOrderedEntry>& side,
                                     const std::vector<QString>& stored)
{
    std::vector<TContentEntry> entries;
    entries.reserve(side.size());
    for (const Lexicon::TOrderedEntry& e : side)
        entries.push_back({stored[static_cast<size_t>(e.pair)], e.partnerSlot, e.sortIndex.unicode(), e.id});
    return entries;
}

std::vector<TContentLetter> LettersOf(const std::vector<Lexicon::TLetterGroup>& groups)
{
    std::vector<TContentLetter> letters;
    letters.reserve(groups.size());
    for (const Lexicon::TLetterGroup& g : groups)
        letters.push_back({g.letter.unicode(), g.first});
    return letters;
}

} // namespace

TTestContent::TTestContent(const TPairs& pairs, const QString& passphrase, const std::vector<QString>& notesById)
{
    for (size_t i = 0; i < pairs.size(); ++i)
        m_pairs.push_back({pairs[i].first, pairs[i].second, QStringLiteral("rail"), static_cast<int>(i) + 1});
    m_ordered = Lexicon::OrderLexicon(m_pairs);

    m_slotA.resize(m_pairs.size());
    m_slotB.resize(m_pairs.size());
    for (size_t slot = 0; slot < m_ordered.sideA.size(); ++slot)
        m_slotA[static_cast<size_t>(m_ordered.sideA[slot].pair)] = static_cast<int>(slot);
    for (size_t slot = 0; slot < m_ordered.sideB.size(); ++slot)
        m_slotB[static_cast<size_t>(m_ordered.sideB[slot].pair)] = static_cast<int>(slot);

    // The texts are complete before any view of them is taken.
    for (const Lexicon::TPair& p : m_pairs) {
        m_storedFrench.push_back(Stored(p.french, passphrase));
        m_storedItalian.push_back(Stored(p.italian, passphrase));
    }
    for (const QString& note : notesById)
        m_storedNotes.push_back(Stored(note, passphrase));
    m_notes.assign(m_storedNotes.begin(), m_storedNotes.end());

    m_entriesA = EntriesOf(m_ordered.sideA, m_storedFrench);
    m_entriesB = EntriesOf(m_ordered.sideB, m_storedItalian);
    m_lettersA = LettersOf(m_ordered.lettersA);
    m_lettersB = LettersOf(m_ordered.lettersB);
    m_content.emplace(m_entriesA, m_entriesB, m_lettersA, m_lettersB, m_notes);
}

int TTestContent::IdOf(int pair) const
{
    return m_ordered.sideA[static_cast<size_t>(m_slotA.at(static_cast<size_t>(pair)))].id;
}

int TTestContent::SlotAOf(int pair) const
{
    return m_slotA.at(static_cast<size_t>(pair));
}

int TTestContent::SlotBOf(int pair) const
{
    return m_slotB.at(static_cast<size_t>(pair));
}

const QString& TTestContent::FrenchAt(int slotA) const
{
    return m_pairs[static_cast<size_t>(m_ordered.sideA.at(static_cast<size_t>(slotA)).pair)].french;
}

const QString& TTestContent::ItalianAt(int slotB) const
{
    return m_pairs[static_cast<size_t>(m_ordered.sideB.at(static_cast<size_t>(slotB)).pair)].italian;
}

QString TTestContent::Passphrase(QStringView prefix, QStringView keyHex)
{
    return keyHex.isEmpty() ? QString() : prefix.toString() + HexToStr(keyHex);
}

} // namespace Termario
