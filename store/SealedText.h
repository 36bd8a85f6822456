// Opening (and, for the content tool, sealing) of the stored texts.
#pragma once

#include <QString>
#include <QStringView>
#include <memory>

namespace Termario {

// One character per pair of hexadecimal digits (a lone digit at the end is read alone).
// A digit outside 0-9, A-F, a-f counts as 0.
QString HexToStr(QStringView hex);

class TCast256Cfb8;

// The key material of one listing or search, derived once from the passphrase for all the texts
// the run opens and wiped when the run ends. With an empty keyPart the texts are in plain form.
class TOpeningRun {
public:
    TOpeningRun(QStringView keyPrefix, QStringView keyPart);
    ~TOpeningRun();
    TOpeningRun(const TOpeningRun&) = delete;
    TOpeningRun& operator=(const TOpeningRun&) = delete;

    // One stored text, as OpenStoredText opens it.
    QString Open(QStringView stored) const;

private:
    std::unique_ptr<TCast256Cfb8> m_cipher; // none for the plain form
};

// Opens a sealed text under the passphrase keyPrefix + keyPart. With an empty keyPart the
// stored text is the plain form: only its "#13#10" markers become line breaks.
QString OpenStoredText(QStringView stored, QStringView keyPrefix, QStringView keyPart);

// The same chain run the other way: UTF-16LE bytes, CFB-8 encipherment, base64.
QString SealText(QStringView plain, QStringView passphrase);

// The plain form of a text: line breaks written as "#13#10".
QString PlainFormOf(QStringView plain);

} // namespace Termario
