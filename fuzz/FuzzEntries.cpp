/*
 * Turns raw bytes into arguments for the text, search, lexicon and cipher functions and checks
 * properties of what comes back. Each check returns an empty string when the properties hold or
 * the input is too short to use, and otherwise a message about the first one that failed. Leading
 * bytes choose options or a key; the rest becomes text through TextOf and PartsOf, or a series of
 * records that each start with a length byte. Expected results come from a plain recomputation
 * here or from a second route, such as CryptoPP or the Testing functions. A caller picks a check
 * by name through the table at the end.
 */
#include "FuzzEntries.h"

#include "Cast256Lanes.h"
#include "LetterBrowsing.h"
#include "LexiconSource.h"
#include "LibraryOpening.h"
#include "LowByteFilter.h"
#include "Matching.h"
#include "NotesMarking.h"
#include "SealedText.h"
#include "TextHelpers.h"
#include "modGlobal.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cryptopp/cast.h>
#include <cstring>
#include <vector>

namespace Termario::Fuzz {

namespace {

// The text of an input: the bytes as UTF-8, or (when asked) as raw little-endian UTF-16 code
// units, which is the only way to reach lone surrogates and every other unit.
QString TextOf(const uint8_t* data, size_t size, bool utf16)
{
    // Invalid UTF-8 becomes U+FFFD, so any bytes give a text.
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // An odd last byte is dropped: five bytes give two units. The bytes 3D D8 give the single unit
    // 0xD83D, a high surrogate with no partner.
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[static_cast<qsizetype>(i / 2)] = QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    return text;
}

// Splits at the first NUL code units, at most parts - 1 times.
QList<QString> PartsOf(const QString& text, int parts)
{
    // The result has exactly the number of parts asked for, so callers may index it without a
    // check. With parts = 2, "a", NUL, "b", NUL, "c" gives "a" and then "b", NUL, "c": later NULs
    // stay in the last part, and parts that are not there come out empty.
    QList<QString> result;
    qsizetype from = 0;
    while (static_cast<int>(result.size()) < parts - 1) {
        const qsizetype nul = text.indexOf(QChar(0), from);
        if (nul < 0)
            break;
        result << text.mid(from, nul - from);
        from = nul + 1;
    }
    result << text.mid(from);
    while (static_cast<int>(result.size()) < parts)
        result << QString();
    return result;
}

// True for paired and lone surrogates alike.
bool HasSurrogate(const QString& text)
{
    for (QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

QString Shown(const QString& text)
{
    QString shown;
    for (QChar c : text.left(80))
        shown += c.unicode() >= 0x20 && c.unicode() < 0x7F
            ? QString(c)
            : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return shown;
}

// Six ordinary characters, not a line break itself.
const QString kMarker = QStringLiteral("#13#10");

} // namespace

// Checks that opening keeps within its size bound and that sealing can be undone. In the first
// byte, bit 0 chooses the decoding, bits 1 and 2 the key, and bits 3 to 7 a filler length for case
// 2. The byte 0x1D, for example, means UTF-16 text, case 2 and three filler letters.
QString SealedText(const uint8_t* data, size_t size)
{
    if (size == 0)
        return {};
    const uint8_t mode = data[0];
    const QString text = TextOf(data + 1, size - 1, mode & 1);
    const TProductValues& p = ThisProduct();

    // Bits 1-2: the product's key, or a key piece taken from the input's first line (long enough,
    // sometimes, to leave the short passphrase buffer), or none.
    QString keyPrefix = p.strKeyPrefix;
    // Without key digits a one-letter key is used, because an empty key part would skip the size
    // and sealing checks below.
    QString keyPart = p.strKeyHex.isEmpty() ? QStringLiteral("k") : Termario::HexToStr(p.strKeyHex);
    QString body = text;
    switch ((mode >> 1) & 3) {
    case 1: {
        const qsizetype line = text.indexOf(QLatin1Char('\n'));
        // With no line break, or one at the very start, the product's key stays and the body is
        // the whole text.
        if (line > 0) {
            keyPart = text.left(line);
            body = text.mid(line + 1);
        }
        break;
    }
    case 2:
        keyPrefix = text.left(40);
        // The key part is 0 to 31 filler letters followed by units 40 to 79 of the text, so prefix
        // and key part together reach at most 111 units. With no filler and a text of 40 units or
        // fewer it is empty, and only the plain-form checks apply.
        keyPart = QString(static_cast<qsizetype>(mode >> 3), QLatin1Char('k')) + text.mid(40, 40);
        break;
    // Only the prefix goes; the key part is still the product's.
    case 3: keyPrefix.clear(); break;
    default: break;
    }

    // Any text opens to something, of at most the length its whole base64 groups give.
    const QString opened = OpenStoredText(body, keyPrefix, keyPart);
    // Four base64 characters carry three bytes, and a unit takes two. The integer divisions round
    // down in that order: 10 characters are 2 whole groups, 6 bytes, 3 units.
    if (!keyPart.isEmpty() && opened.size() > body.size() / 4 * 3 / 2)
        return QStringLiteral("opened text of %1 units from a stored text of %2").arg(opened.size()).arg(body.size());

    // The plain form: no line-break marker is left.
    const QString plain = OpenStoredText(body, keyPrefix, QStringView());
    if (plain.contains(kMarker, Qt::CaseInsensitive))
        return QStringLiteral("a marker is left in the plain form of \"%1\"").arg(Shown(body));
    // Only a body without markers must come back unchanged, since replacing a marker alters the
    // text.
    if (!body.contains(kMarker, Qt::CaseInsensitive) && plain != body)
        return QStringLiteral("a plain text without markers changed: \"%1\"").arg(Shown(body));

    // Sealing then opening gives the text back.
    if (!keyPart.isEmpty()) {
        // Sealing takes the passphrase joined and opening takes its two pieces, so the round trip
        // also shows that both sides put them together in the same way.
        const QString sealed = SealText(body, keyPrefix + keyPart);
        const QString back = OpenStoredText(sealed, keyPrefix, keyPart);
        if (back != body)
            return QStringLiteral("sealed and opened, \"%1\" came back as \"%2\"").arg(Shown(body), Shown(back));
    }
    return {};
}

// Compares the conversion with a digit-by-digit calculation, for arbitrary text and not just valid
// hex.
QString HexToStr(const uint8_t* data, size_t size)
{
    if (size == 0)
        return {};
    const QString hex = TextOf(data + 1, size - 1, data[0] & 1);
    // The qualification is needed: inside this namespace the bare name means the check itself.
    const QString text = Termario::HexToStr(hex);
    // An odd count rounds up, as the last digit makes a character alone: five digits give three
    // characters.
    if (text.size() != (hex.size() + 1) / 2)
        return QStringLiteral("%1 characters from %2 digits").arg(text.size()).arg(hex.size());
    // A character that is no hex digit counts as 0, so "G7" is expected to give 0 * 16 + 7 = 7.
    const auto digit = [](QChar c) {
        const int value = QStringLiteral("0123456789abcdef").indexOf(c, 0, Qt::CaseInsensitive);
        return value < 0 ? 0 : value;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype d = 2 * i;
        // For "414" the first character is 0x41 and the second is 4, not 0x40: a lone last digit
        // is not shifted.
        const int expected = d + 1 < hex.size() ? digit(hex[d]) * 16 + digit(hex[d + 1]) : digit(hex[d]);
        if (text[i].unicode() != expected)
            return QStringLiteral("character %1 is %2, expected %3").arg(i).arg(text[i].unicode()).arg(expected);
    }
    return {};
}

// Checks the small text functions against their QString counterparts or against rules that their
// results must keep.
QString TextHelpers(const uint8_t* data, size_t size)
{
    if (size < 2)
        return {};
    // The count runs from 0 to 65535, so it often exceeds the text's length. Its lowest bit also
    // chooses the decoding: an odd count always comes with UTF-16 text.
    const uint16_t count = static_cast<uint16_t>(data[0] | data[1] << 8);
    const QList<QString> parts = PartsOf(TextOf(data + 2, size - 2, count & 1), 2);
    const QString& text = parts[0];
    const QString& sub = parts[1];

    if (LeftChars(text, count) != text.left(count))
        return QStringLiteral("LeftChars");

    // Positions count from 1, and 0 means not found, hence the pos - 1 below. For "cab" and "ab"
    // the position is 2.
    const int pos = TextPos(text, sub);
    if ((pos > 0) != TextContains(text, sub))
        return QStringLiteral("TextPos and TextContains disagree");
    if (pos > 0 && QStringView(text).mid(pos - 1, sub.size()) != sub)
        return QStringLiteral("TextPos points at no occurrence");
    // The piece searched stops one unit before the found occurrence ends, so an earlier occurrence
    // that overlaps it is noticed too. For "aa" in "aaa", position 2 would search "aa" and fail,
    // while position 1 searches just "a".
    if (pos > 0 && QStringView(text).left(pos - 1 + sub.size() - 1).contains(sub))
        return QStringLiteral("TextPos is not the first occurrence");

    const QString folded = RemoveAccents(text);
    if (RemoveAccents(folded) != folded)
        return QStringLiteral("RemoveAccents is not settled after one pass: \"%1\"").arg(Shown(text));
    // Growth is allowed, because one accented or joined character may become several plain ones.
    if (folded.size() < text.size())
        return QStringLiteral("RemoveAccents shortened the text");

    const QString unbracketed = RemoveBracketed(text);
    // This test has to come before the next one: a result that is a prefix and differs from the
    // text is shorter than it, which keeps text[unbracketed.size()] within range.
    if (!text.startsWith(unbracketed))
        return QStringLiteral("RemoveBracketed is not a prefix");
    if (unbracketed != text && (unbracketed.contains(QLatin1Char('(')) || text[unbracketed.size()] != QLatin1Char('(')))
        return QStringLiteral("RemoveBracketed cut elsewhere than the first bracket");

    const QString trimmed = TrimControl(text);
    if (!text.contains(trimmed))
        return QStringLiteral("TrimControl is not a part of the text");
    // The blank, 0x20, counts as a control unit here, so outer blanks must go as well.
    if (!trimmed.isEmpty() && (trimmed.front().unicode() <= 0x20 || trimmed.back().unicode() <= 0x20))
        return QStringLiteral("TrimControl left an outer control unit");
    if (trimmed.isEmpty() && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x20; }))
        return QStringLiteral("TrimControl emptied a text with content");

    const QString lowered = LowerAZ(text);
    if (lowered.size() != text.size())
        return QStringLiteral("LowerAZ changed the length");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Only the 26 ASCII capitals move, by 32: 'A' (65) becomes 'a' (97), while U+00C9 stays as
        // it is.
        const char16_t expected = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        if (lowered[i].unicode() != expected)
            return QStringLiteral("LowerAZ changed unit %1").arg(i);
    }
    (void)LowerFull(text);
    return {};
}

// Runs one made-up search through folding, matching, the low-byte test, browsing and marking. Bits
// 0 to 5 of the first byte are the options and bit 6 the decoding, so 0x49 means whole words, the
// first language and UTF-16 text. After the second byte, the start for the marks, come the typed
// text, two terms and a note, separated by NULs.
QString Matching(const uint8_t* data, size_t size)
{
    if (size < 2)
        return {};
    TSearchOptions options;
    const uint8_t bits = data[0];
    options.wholeWordsOnly = bits & 1;
    options.caseSensitive = bits & 2;
    options.ignoreAccents = bits & 4;
    options.searchLang1 = bits & 8;
    options.searchLang2 = bits & 16;
    options.searchNotes = bits & 32;
    const bool utf16 = bits & 64;
    // Read as signed, so starts before the text are tried too: 0xFF is -1.
    const int start = static_cast<int8_t>(data[1]);
    const QList<QString> parts = PartsOf(TextOf(data + 2, size - 2, utf16), 4);
    const QString& typed = parts[0];
    const QString& termA = parts[1];
    const QString& termB = parts[2];
    // Null stands for notes that are not searched. The fourth part exists even when the input has
    // fewer NULs, since PartsOf fills up the list.
    const QString* note = options.searchNotes ? &parts[3] : nullptr;

    // The folding: each unit either kept, dropped, a line break or tab turned into a blank or a
    // variant of the table turned into its plain character, then the accents composed; settled
    // after one pass.
    QString unitByUnit;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const char16_t from = typed[i].unicode();
        if (std::find(DroppedCharacters().begin(), DroppedCharacters().end(), from) != DroppedCharacters().end())
            continue;
        // A line break or a tab is one blank, a CR LF pair too.
        if (from == u'\n' && i > 0 && typed[i - 1] == u'\r')
            continue;
        // The pair test above looks at the typed text, so a dropped character between CR and LF
        // leaves them two separate breaks.
        if (std::find(BlankedBreaks().begin(), BlankedBreaks().end(), from) != BlankedBreaks().end()) {
            unitByUnit += u' ';
            continue;
        }
        const auto row = std::find_if(TypographicFolds().begin(), TypographicFolds().end(),
                                      [from](const TTypographicFold& f) { return f.from == from; });
        unitByUnit += QChar(row == TypographicFolds().end() ? from : row->to);
    }
    const QString folded = FoldTypography(typed);
    // Composition has to follow the unit-by-unit pass over the whole text: dropping a unit can
    // bring a letter and its combining mark together, as when "e" and U+0301 become U+00E9.
    if (folded != unitByUnit.normalized(QString::NormalizationForm_C))
        return QStringLiteral("FoldTypography of \"%1\" is not the text folded unit by unit and composed")
            .arg(Shown(typed));
    if (FoldTypography(folded) != folded)
        return QStringLiteral("FoldTypography is not settled after one pass");
    if (TrimmedSearchText(typed) != TrimControl(folded))
        return QStringLiteral("TrimmedSearchText is not the folded text trimmed");

    const QString find = NormaliseSearchText(typed, options);
    if (find != NormaliseSearchText(folded, options))
        return QStringLiteral("the search text of \"%1\" differs from that of its folded form").arg(Shown(typed));
    const bool matches = EntryMatches(termA, termB, note, find, options);
    // The same answer reached step by step. A change to one of these steps that EntryMatches does
    // not follow shows up as a disagreement.
    const QString haystack = NormaliseHaystack(BuildHaystack(termA, termB, note, options), options);
    if (matches != TextContains(haystack, find))
        return QStringLiteral("EntryMatches disagrees with its own parts");

    // The first test on the terms' low bytes never rules out a match.
    if (matches && !options.searchNotes) {
        // Skipped when notes are searched, because MayMatch is given the two terms alone and the
        // match may lie in the note. The filter may let through an entry that does not match; the
        // reverse is the failure.
        const TLowByteFilter filter(find, options);
        const auto lowBytesOf = [](const QString& term) {
            std::vector<uint8_t> bytes;
            // Two bytes a unit, the low one first: U+0141 gives 41 01.
            for (const QChar c : term)
                bytes.insert(bytes.end(), {uint8_t(c.unicode() & 0xFF), uint8_t(c.unicode() >> 8)});
            return bytes;
        };
        const std::vector<uint8_t> bytesA = lowBytesOf(termA);
        const std::vector<uint8_t> bytesB = lowBytesOf(termB);
        // The second value counts units, not bytes: a term of three units has six bytes behind it.
        // The byte vectors must outlive these views, which hold only a pointer.
        const TOpeningRun::TLowBytes lowA{bytesA.data(), termA.size()};
        const TOpeningRun::TLowBytes lowB{bytesB.data(), termB.size()};
        if (filter.Usable()
            && !filter.MayMatch(options.searchLang1 ? &lowA : nullptr, options.searchLang2 ? &lowB : nullptr))
            return QStringLiteral("the low-byte test rules out \"%1\" in \"%2\" / \"%3\"")
                .arg(Shown(find), Shown(termA), Shown(termB));
    }

    // A term that is the typed text itself, once folded, is always found on a searched side;
    // without whole words so is a term that merely contains it (surrogates aside: a pair cased
    // as a whole may not case like its halves).
    const QString t = TrimmedSearchText(typed);
    // Each term contains the empty text, so an empty search text is left out instead of being
    // required to match.
    if (!t.isEmpty()) {
        for (const auto& [searched, term] :
             {std::pair{options.searchLang1, &termA}, std::pair{options.searchLang2, &termB}}) {
            if (!searched)
                continue;
            if (*term == t && !matches)
                return QStringLiteral("the term \"%1\" does not find itself").arg(Shown(t));
            if (!options.wholeWordsOnly && !HasSurrogate(*term) && !HasSurrogate(t) && term->contains(t) && !matches)
                return QStringLiteral("\"%1\" is not found in \"%2\"").arg(Shown(t), Shown(*term));
        }
    }

    // Type-ahead and letter browsing, which read the folded text too.
    const QString letter = BrowsingLetter(typed, options.ignoreAccents);
    if (letter.size() > 1)
        return QStringLiteral("BrowsingLetter gave more than one character");
    if (letter != BrowsingLetter(folded, options.ignoreAccents) || TypeAheadText(typed) != TypeAheadText(folded))
        return QStringLiteral("browsing \"%1\" differs from browsing its folded form").arg(Shown(typed));
    // A caption of the content's plain characters starts with its own type-ahead text.
    const QString ahead = TypeAheadText(termA);
    // The promise covers only a caption that is already in its folded form and begins with a unit
    // above the blank; otherwise the folded type-ahead text may differ from the caption's
    // beginning.
    if (!termA.isEmpty() && termA.front().unicode() > 0x20 && FoldTypography(termA) == termA
        && !CaptionStartsWith(termA, ahead, false))
        return QStringLiteral("a caption does not start with its own type-ahead text");
    (void)CaptionStartsWith(termB, TypeAheadText(typed), options.ignoreAccents);

    // The marks of the notes panel stay inside the note and after the start.
    const QString& markedText = note ? *note : termA;
    // When notes are off the first term takes the note's place, so marking is tried under either
    // setting.
    for (const auto& [position, length] :
         FindMarks(markedText, typed, start, {options.caseSensitive, options.wholeWordsOnly, options.ignoreAccents})) {
        // A negative start counts as 0. With start 4 in a text of 10 units, the mark (4, 6)
        // passes, while (3, 2) begins too early and (8, 3) ends too late.
        if (length < 1 || position < qMax(0, start) || position + length > markedText.size())
            return QStringLiteral("mark (%1, %2) in a text of %3 from %4")
                .arg(position)
                .arg(length)
                .arg(markedText.size())
                .arg(start);
    }
    return {};
}

// Checks decoding, then the ordering of the parsed pairs into two linked sides and their letter
// groups. The function's name does not hide the Lexicon namespace, because a name before :: is
// looked up among namespaces and types only.
QString Lexicon(const uint8_t* data, size_t size)
{
    if (size == 0)
        return {};
    // This text feeds the parser; the strict decoding below reads the same bytes as they are,
    // whatever bit 0 says.
    const QString text = TextOf(data + 1, size - 1, data[0] & 1);

    // Strict decoding: either the bytes are UTF-8 and decode as Qt decodes them, or the line it
    // names exists and is not UTF-8 on its own.
    const QByteArrayView bytes(data + 1, static_cast<qsizetype>(size - 1));
    QString decoded;
    // Zero means success, and otherwise the value is a line number counted from 1. A failure must
    // leave the decoded text empty.
    if (const int badLine = Lexicon::DecodeSource(bytes, decoded)) {
        if (!decoded.isEmpty() || badLine < 1 || badLine > bytes.count('\n') + 1)
            return QStringLiteral("line %1 named as not UTF-8 in a text of %2 lines")
                .arg(badLine)
                .arg(bytes.count('\n') + 1);
    } else {
        QString expected = QString::fromUtf8(bytes);
        // If Qt's result still begins with U+FEFF, that one unit is removed before comparing; a
        // second one would stay.
        if (expected.startsWith(QChar(0xFEFF)))
            expected.remove(0, 1);
        if (decoded != expected)
            return QStringLiteral("strict decoding of valid UTF-8 differs from plain decoding");
    }

    const Lexicon::TParseResult parsed = Lexicon::ParseLexicon(text);
    const Lexicon::TOrderedContent ordered = Lexicon::OrderLexicon(parsed.pairs);
    const size_t n = parsed.pairs.size();
    // The loops below index both sides up to n, so the sizes are settled first.
    if (ordered.sideA.size() != n || ordered.sideB.size() != n)
        return QStringLiteral("the sides do not hold every pair");

    QSet<int> ids;
    for (size_t slot = 0; slot < n; ++slot) {
        const Lexicon::TOrderedEntry& a = ordered.sideA[slot];
        if (a.partnerSlot < 0 || static_cast<size_t>(a.partnerSlot) >= n)
            return QStringLiteral("partner slot %1 out of range").arg(a.partnerSlot);
        const Lexicon::TOrderedEntry& b = ordered.sideB[static_cast<size_t>(a.partnerSlot)];
        // If slot 2 of side A names slot 5, slot 5 of side B must name slot 2. As this holds for
        // each slot of side A, no two of them can share a partner, and the sides pair off one to
        // one.
        if (b.partnerSlot != static_cast<int>(slot) || b.pair != a.pair || b.id != a.id)
            return QStringLiteral("slot %1 of side A and its partner do not point at each other").arg(slot);
        ids.insert(a.id);
    }
    // The set drops duplicates, so n members mean n different numbers, and a lowest of 0 with a
    // highest of n - 1 then leaves no gaps. The n > 0 test keeps the end iterator of an empty set
    // from being dereferenced.
    if (static_cast<size_t>(ids.size()) != n
        || (n > 0
            && (*std::min_element(ids.begin(), ids.end()) != 0
                || *std::max_element(ids.begin(), ids.end()) != static_cast<int>(n) - 1)))
        return QStringLiteral("the pair numbers are not 0 to n - 1");
    for (const auto* groups : {&ordered.lettersA, &ordered.lettersB}) {
        // The addresses are compared, not the contents, to find the side that belongs to these
        // groups.
        const auto& side = groups == &ordered.lettersA ? ordered.sideA : ordered.sideB;
        int next = 0;
        for (const Lexicon::TLetterGroup& g : *groups) {
            // Each group must begin where the one before it ended and hold at least one slot.
            // Groups of 3 and 2 slots begin at 0 and 3 and cover a side of 5.
            if (g.first != next || g.count < 1)
                return QStringLiteral("the letter groups do not tile the side");
            for (int s = g.first; s < g.first + g.count; ++s)
                if (side[static_cast<size_t>(s)].sortIndex != g.letter)
                    return QStringLiteral("slot %1 stands outside its letter group").arg(s);
            next += g.count;
        }
        if (static_cast<size_t>(next) != n)
            return QStringLiteral("the letter groups do not cover the side");
    }

    // The same text read as an expected shape, compared with what was ordered.
    Lexicon::TExpectedShape shape;
    QString error;
    // A text need not describe the lexicon parsed from it, so a difference is no failure and the
    // result is discarded; this only exercises the comparison.
    if (Lexicon::ParseShape(text, shape, error))
        (void)Lexicon::CompareShape(ordered, shape, QStringLiteral("shape"));
    return {};
}

// Compares the program's own CAST-256 code with the library's: first one enciphered block, then
// many texts deciphered together, whole and at their even bytes alone.
QString Cast256Lanes(const uint8_t* data, size_t size)
{
    if (size < 1)
        return {};
    // Gives 16, 20, 24, 28 or 32 bytes: a first byte of 7 leaves 2, hence 24.
    const size_t keyLength = 16 + 4 * (data[0] % 5);
    if (size < 1 + keyLength)
        return {};
    const uint8_t* key = data + 1;
    size_t at = 1 + keyLength;
    // Each text: a length byte (its low seven bits: the number of bytes that follow; its high bit:
    // begin with the whole text before, so that texts share their beginnings), then its bytes.
    std::vector<std::vector<uint8_t>> texts;
    while (at < size) {
        // The length is cut to the bytes that are left, so a last record may be shorter than it
        // announces. Even an empty record moves on by its length byte, so the loop ends.
        const size_t length = std::min<size_t>(data[at] & 0x7F, size - at - 1);
        std::vector<uint8_t> text;
        // Repeating the text before lets a text outgrow the 127 bytes of one record: 100 bytes,
        // then a record of 50 with the high bit set, make 150.
        if ((data[at] & 0x80) != 0 && !texts.empty())
            text = texts.back();
        text.insert(text.end(), data + at + 1, data + at + 1 + length);
        texts.push_back(std::move(text));
        at += 1 + length;
    }

    std::array<uint8_t, 16> initialRegister{};
    // The library enciphers a block of zeros in place. The own schedule must produce the same 16
    // bytes, so a fault in it or in the block cipher is reported before any text is deciphered.
    CryptoPP::CAST256::Encryption(key, keyLength).ProcessBlock(initialRegister.data());
    TCast256Schedule schedule;
    if (!Cast256KeySchedule(key, keyLength, schedule))
        return QStringLiteral("a key of %1 bytes refused").arg(keyLength);
    std::array<uint8_t, 16> ownRegister{};
    Cast256EncryptBlock(schedule, ownRegister.data(), ownRegister.data());
    if (ownRegister != initialRegister)
        return QStringLiteral("the initial registers differ (key of %1 bytes)").arg(keyLength);

    std::vector<QByteArray> expected;
    std::vector<TCfb8Text> lanes;
    // The same texts deciphered at their even bytes alone: those as in whole, the others untouched.
    std::vector<std::vector<uint8_t>> evenOnly = texts;
    std::vector<TCfb8Text> evenLanes;
    for (size_t t = 0; t < texts.size(); ++t) {
        std::vector<uint8_t>& text = texts[t];
        const QByteArray bytes(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
        // The library's answer has to be taken now, because the lanes point into these same
        // buffers and are deciphered in place.
        expected.push_back(Testing::DecipherThroughLibrary(bytes, key, keyLength));
        lanes.push_back({text.data(), text.size()});
        evenLanes.push_back({evenOnly[t].data(), evenOnly[t].size()});
    }
    // Copied before deciphering, to show later that the odd bytes kept their cipher values.
    const std::vector<std::vector<uint8_t>> cipher = texts;
    Cast256Cfb8DecryptTexts(schedule, ownRegister, lanes);
    Cast256Cfb8DecryptTexts(schedule, ownRegister, evenLanes, TCfb8Part::EvenBytes);
    // The schedule is not used after this.
    schedule.Wipe();
    // Bytes 0, 2, 4 and so on must be plain, and 1, 3, 5 still cipher. The cast to uint8_t matters
    // where char is signed: 0xE9 would otherwise be compared as -23.
    for (size_t t = 0; t < texts.size(); ++t)
        for (size_t b = 0; b < texts[t].size(); ++b)
            if (evenOnly[t][b] != (b % 2 == 0 ? uint8_t(expected[t][qsizetype(b)]) : cipher[t][b]))
                return QStringLiteral("text %1 of %2, byte %3 of %4, deciphered at the even bytes alone, is wrong")
                    .arg(t)
                    .arg(texts.size())
                    .arg(b)
                    .arg(texts[t].size());
    for (size_t t = 0; t < texts.size(); ++t)
        if (QByteArray(reinterpret_cast<const char*>(texts[t].data()), static_cast<qsizetype>(texts[t].size()))
            != expected[t])
            return QStringLiteral("text %1 of %2 (%3 bytes) deciphers otherwise")
                .arg(t)
                .arg(texts.size())
                .arg(texts[t].size());
    return {};
}

// Checks that texts opened together come out as they do one at a time, however the run is divided.
QString OpeningRun(const uint8_t* data, size_t size)
{
    // Each text: a length byte (its low seven bits: the number of cipher bytes; its high bit: cut
    // the base64 text short of its last whole group by one to three characters), then its bytes.
    QStringList stored;
    size_t at = 0;
    while (at < size) {
        const uint8_t head = data[at];
        const size_t length = std::min<size_t>(head & 0x7F, size - at - 1);
        const QByteArray bytes(reinterpret_cast<const char*>(data + at + 1), static_cast<qsizetype>(length));
        QString text = QString::fromLatin1(bytes.toBase64());
        // Five bytes make 8 base64 characters; 1 + 5 % 3 = 3 are cut and 5 remain, one whole group
        // and a piece of the next.
        if ((head & 0x80) && !text.isEmpty())
            text.chop(1 + length % 3);
        stored << text;
        at += 1 + length;
    }
    const TProductValues& p = ThisProduct();
    // The run takes the prefix and key part separately, the library route takes them joined.
    const QString keyPart = p.strKeyHex.isEmpty() ? QStringLiteral("k") : Termario::HexToStr(p.strKeyHex);
    const QString passphrase = p.strKeyPrefix + keyPart;

    // All the texts packed into one run, then the run split in two at every eighth text: each
    // text opens as the library opens it alone.
    std::vector<const QString*> texts;
    // The run reads through these pointers, so the stored list must not change from here on.
    for (const QString& text : stored)
        texts.push_back(&text);
    std::vector<QString> opened(texts.size());
    const TOpeningRun run(p.strKeyPrefix, keyPart);
    run.OpenEach(texts, opened);
    // With 16 texts the splits are 0, 8 and 16; the first and last also try an empty half.
    for (size_t split = 0; split <= texts.size(); split += 8) {
        std::vector<QString> parts(texts.size());
        run.OpenEach(std::span(texts).first(split), std::span(parts).first(split));
        run.OpenEach(std::span(texts).subspan(split), std::span(parts).subspan(split));
        if (parts != opened)
            return QStringLiteral("a run split at text %1 opens otherwise than whole").arg(split);
    }
    // The low bytes alone: those of the texts opened whole.
    QString lowBytesFault;
    // The callback cannot return from this function, so it leaves its message in lowBytesFault,
    // and its loop stops at the first fault.
    run.OpenLowBytesEach(texts, [&](std::span<const TOpeningRun::TLowBytes> lows) {
        for (size_t i = 0; i < texts.size() && lowBytesFault.isEmpty(); ++i) {
            // The unit counts are compared first, which keeps the index into the opened text
            // within range.
            bool same = lows[i].units == opened[i].size();
            for (qsizetype k = 0; same && k < lows[i].units; ++k)
                same = lows[i].Low(k) == (opened[i][k].unicode() & 0xFF);
            if (!same)
                lowBytesFault = QStringLiteral("the low bytes of text %1 of %2 (\"%3\") differ from its opened text's")
                                    .arg(i)
                                    .arg(texts.size())
                                    .arg(Shown(*texts[i]));
        }
    });
    if (!lowBytesFault.isEmpty())
        return lowBytesFault;
    for (size_t i = 0; i < texts.size(); ++i) {
        // The split test shows only that runs agree with each other; this one compares them with a
        // separate route.
        const QString alone = Testing::OpenThroughLibrary(*texts[i], passphrase);
        if (opened[i] != alone)
            return QStringLiteral("text %1 of %2 (\"%3\") opens as \"%4\", alone as \"%5\"")
                .arg(i)
                .arg(texts.size())
                .arg(Shown(*texts[i]), Shown(opened[i]), Shown(alone));
    }
    return {};
}

std::span<const TNamedEntry> Entries()
{
    // Static, because the returned span only points at the array. The size must equal the number
    // of rows: a larger one would leave null names for EntryNamed to compare.
    static constexpr std::array<TNamedEntry, 7> entries{{
        {"sealed_text", &SealedText},
        {"opening_run", &OpeningRun},
        {"hex_to_str", &HexToStr},
        {"cast256_lanes", &Cast256Lanes},
        {"text_helpers", &TextHelpers},
        {"matching", &Matching},
        {"lexicon", &Lexicon},
    }};
    return entries;
}

// The name must match exactly, case included, and must not be null. An unknown name gives a null
// pointer, so the result has to be tested before it is called.
TEntry EntryNamed(const char* name)
{
    for (const TNamedEntry& e : Entries())
        if (std::strcmp(e.name, name) == 0)
            return e.run;
    return nullptr;
}

} // namespace Termario::Fuzz
