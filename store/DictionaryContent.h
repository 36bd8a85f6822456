// Content that fills a dictionary store: both sides' entries, both letter indexes and the notes,
// in the form the content tool generates them (or a test builds them).
#pragma once

#include "clsDictionaryEntry.h"
#include "clsFirstLetterPosition.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

namespace Termario {

struct TContentEntry {
    QStringView sealed;  // the entry's own term, sealed
    int32_t partnerSlot; // slot of the partner on the other side
    char16_t sortIndex;  // letter-group key
    int32_t id;          // pair number
};

struct TContentLetter {
    char16_t letter;
    int32_t indexPosition;
};

class TDictionaryContent {
public:
    TDictionaryContent(std::span<const TContentEntry> entriesA, std::span<const TContentEntry> entriesB,
                       std::span<const TContentLetter> lettersA, std::span<const TContentLetter> lettersB,
                       std::span<const QStringView> notesById = {})
        : m_entriesA(entriesA), m_entriesB(entriesB), m_lettersA(lettersA), m_lettersB(lettersB), m_notes(notesById)
    {
    }

    void GetDictionaryCounts(int32_t& iEntries, int32_t& iLettersA, int32_t& iLettersB) const;
    // Fills both tables (which already have the entry count's length), side A first.
    // A content without notes leaves the notes table as it is.
    void LoadDictionaryEntries(std::vector<TDictionaryEntry>& arrA, std::vector<TDictionaryEntry>& arrB,
                               std::vector<QString>& arrNotes) const;
    void LoadFirstLettersA(std::vector<TFirstLetterPosition>& arrLetters) const;
    void LoadFirstLettersB(std::vector<TFirstLetterPosition>& arrLetters) const;

private:
    std::span<const TContentEntry> m_entriesA, m_entriesB;
    std::span<const TContentLetter> m_lettersA, m_lettersB;
    std::span<const QStringView> m_notes;
};

} // namespace Termario
