#include "DictionaryContent.h"

#include <algorithm>

namespace Termario {

namespace {

// The built-in texts are static data: wrap them without copying.
QString WrapStatic(QStringView text)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

void LoadSide(std::span<const TContentEntry> source, std::vector<TDictionaryEntry>& table)
{
    const size_t count = std::min(source.size(), table.size());
    for (size_t slot = 0; slot < count; ++slot) {
        const TContentEntry& e = source[slot];
        table[slot].SetValues(WrapStatic(e.sealed), e.partnerSlot, QString(QChar(e.sortIndex)), e.id);
    }
}

void LoadLetters(std::span<const TContentLetter> source, std::vector<TFirstLetterPosition>& table)
{
    const size_t count = std::min(source.size(), table.size());
    for (size_t group = 0; group < count; ++group)
        table[group].SetValues(QString(QChar(source[group].letter)), source[group].indexPosition);
}

} // namespace

void TDictionaryContent::GetDictionaryCounts(int32_t& iEntries, int32_t& iLettersA, int32_t& iLettersB) const
{
    iEntries = static_cast<int32_t>(m_entriesA.size());
    iLettersA = static_cast<int32_t>(m_lettersA.size());
    iLettersB = static_cast<int32_t>(m_lettersB.size());
}

void TDictionaryContent::LoadDictionaryEntries(std::vector<TDictionaryEntry>& arrA, std::vector<TDictionaryEntry>& arrB,
                                               std::vector<QString>& arrNotes) const
{
    LoadSide(m_entriesA, arrA);
    LoadSide(m_entriesB, arrB);
    const size_t notes = std::min(m_notes.size(), arrNotes.size());
    for (size_t id = 0; id < notes; ++id)
        arrNotes[id] = WrapStatic(m_notes[id]);
}

void TDictionaryContent::LoadFirstLettersA(std::vector<TFirstLetterPosition>& arrLetters) const
{
    LoadLetters(m_lettersA, arrLetters);
}

void TDictionaryContent::LoadFirstLettersB(std::vector<TFirstLetterPosition>& arrLetters) const
{
    LoadLetters(m_lettersB, arrLetters);
}

} // namespace Termario
