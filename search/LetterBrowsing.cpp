#include "LetterBrowsing.h"

#include "Matching.h"
#include "TextHelpers.h"

namespace Termario {

int FindLetterGroup(const std::vector<TFirstLetterPosition>& letters, const QString& strLetter, int iNumbOfFL)
{
    const int groups = qMin(iNumbOfFL, static_cast<int>(letters.size()));
    for (int g = 0; g < groups; ++g)
        if (letters[g].Letter() == strLetter)
            return letters[g].IndexPosition();
    return -1;
}

QString BrowsingLetter(const QString& boxText, bool ignoreAccents)
{
    const QString folded = FoldTypography(boxText);
    const QString text = TrimControl(LowerAZ(ignoreAccents ? RemoveAccents(folded) : folded));
    return LeftChars(text, 1);
}

QString TypeAheadText(const QString& boxText)
{
    return TrimControl(LowerAZ(FoldTypography(boxText)));
}

bool CaptionStartsWith(const QString& caption, const QString& foldedFindText, bool ignoreAccents)
{
    const QString folded = LowerAZ(ignoreAccents ? RemoveAccents(caption) : caption);
    return QStringView(folded).left(foldedFindText.size()) == foldedFindText;
}

} // namespace Termario
