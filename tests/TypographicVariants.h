// The typographic characters that text copied from documents brings, each with the plain
// character the dictionary's terms use in its place, and the invisible ones it drops. Written out
// here, apart from the program's own tables, so that the tests say independently what must fold
// to what.
#pragma once

#include <vector>

namespace Termario::Test {

struct TVariant {
    char16_t variant;
    char16_t plain;
    const char* name;
};

inline const std::vector<TVariant>& TypographicVariants()
{
    static const std::vector<TVariant> variants{
        {u'\u2019', u'\'', "right single quotation mark"},
        {u'\u2018', u'\'', "left single quotation mark"},
        {u'\u02BC', u'\'', "modifier letter apostrophe"},
        {u'\u2032', u'\'', "prime"},
        {u'\u00A0', u' ', "no-break space"},
        {u'\u2000', u' ', "en quad"},
        {u'\u2001', u' ', "em quad"},
        {u'\u2002', u' ', "en space"},
        {u'\u2003', u' ', "em space"},
        {u'\u2004', u' ', "three-per-em space"},
        {u'\u2005', u' ', "four-per-em space"},
        {u'\u2006', u' ', "six-per-em space"},
        {u'\u2007', u' ', "figure space"},
        {u'\u2008', u' ', "punctuation space"},
        {u'\u2009', u' ', "thin space"},
        {u'\u200A', u' ', "hair space"},
        {u'\u202F', u' ', "narrow no-break space"},
        {u'\u205F', u' ', "medium mathematical space"},
        {u'\u3000', u' ', "ideographic space"},
        {u'\u2010', u'-', "hyphen"},
        {u'\u2011', u'-', "non-breaking hyphen"},
        {u'\u2012', u'-', "figure dash"},
        {u'\u2013', u'-', "en dash"},
        {u'\u2212', u'-', "minus sign"},
    };
    return variants;
}

// The invisible characters that copied text carries between letters: each is dropped.
struct TInvisible {
    char16_t character;
    const char* name;
};

inline const std::vector<TInvisible>& InvisibleCharacters()
{
    static const std::vector<TInvisible> invisible{
        {u'\u00AD', "soft hyphen"},       {u'\u200B', "zero width space"}, {u'\u200C', "zero width non-joiner"},
        {u'\u200D', "zero width joiner"}, {u'\u2060', "word joiner"},      {u'\uFEFF', "zero width no-break space"},
    };
    return invisible;
}

// The line breaks and tabs of a wrapped line or a table copied between two words: each reads as
// one blank, a CR LF pair too.
struct TBreak {
    const char16_t* text;
    const char* name;
};

inline const std::vector<TBreak>& LineBreaksAndTabs()
{
    static const std::vector<TBreak> breaks{{u"\t", "tab"},
                                            {u"\n", "line feed"},
                                            {u"\r", "carriage return"},
                                            {u"\r\n", "CR LF"}};
    return breaks;
}

// The option boxes moved away from their defaults (case-insensitive, accents ignored, not whole
// words), and the combinations of them that the folding must hold under.
enum TFoldOption {
    DefaultOptions = 0,
    WholeWordsOption = 1,
    CaseSensitiveOption = 2,
    KeepAccentsOption = 4,
};

struct TOptionCombination {
    int flags;
    const char* name;
};

inline const std::vector<TOptionCombination>& FoldOptionCombinations()
{
    static const std::vector<TOptionCombination> combinations{
        {DefaultOptions, "default options"},
        {CaseSensitiveOption, "case-sensitive"},
        {WholeWordsOption, "whole words"},
        {KeepAccentsOption, "accents kept"},
        {CaseSensitiveOption | WholeWordsOption | KeepAccentsOption, "case-sensitive, whole words, accents kept"},
    };
    return combinations;
}

} // namespace Termario::Test
