// Opening (and, for the content tool, sealing) of the stored texts.
#pragma once

#include "Cast256Lanes.h"

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <span>

namespace Termario {

// One character per pair of hexadecimal digits (a lone digit at the end is read alone).
// A digit outside 0-9, A-F, a-f counts as 0.
QString HexToStr(QStringView hex);

// The key material of one listing or search, derived once from the passphrase for all the texts
// the run opens and wiped when the run ends (SecureWipe): the key schedule and the initial
// register. The passphrase and the derived key exist only while the run is made, in buffers that
// wipe themselves. Openings only read the material, so several threads may open texts of one run
// at once. With an empty keyPart the texts are in plain form.
class TOpeningRun {
public:
    TOpeningRun(QStringView keyPrefix, QStringView keyPart);
    ~TOpeningRun();
    TOpeningRun(const TOpeningRun&) = delete;
    TOpeningRun& operator=(const TOpeningRun&) = delete;

    // One stored text, as OpenStoredText opens it.
    QString Open(QStringView stored) const;
    // Many texts on the calling thread, several at a time in the cipher core: opened[i] is the
    // text of *stored[i]. Both spans have the same size.
    void OpenEach(std::span<const QString* const> stored, std::span<QString> opened) const;

    // The low byte of every code unit of many texts, for a test that can rule a text out on them
    // alone: half the cipher work of OpenEach. use(texts) gets texts[i] for *stored[i], whose
    // Low(k) is the low byte of code unit k; the bytes are wiped once use returns.
    struct TLowBytes {
        const uint8_t* bytes = nullptr; // UTF-16LE, the high bytes still sealed
        qsizetype units = 0;
        uint8_t Low(qsizetype k) const { return bytes[2 * k]; }
    };
    void OpenLowBytesEach(std::span<const QString* const> stored,
                          const std::function<void(std::span<const TLowBytes>)>& use) const;

private:
    bool m_sealed = false;
    TCast256Schedule m_schedule;
    std::array<uint8_t, 16> m_initialRegister{};
};

// Opens a sealed text under the passphrase keyPrefix + keyPart. With an empty keyPart the
// stored text is the plain form: only its "#13#10" markers become line breaks.
QString OpenStoredText(QStringView stored, QStringView keyPrefix, QStringView keyPart);

// The same chain run the other way: UTF-16LE bytes, CFB-8 encipherment, base64.
QString SealText(QStringView plain, QStringView passphrase);

// The plain form of a text: line breaks written as "#13#10".
QString PlainFormOf(QStringView plain);

} // namespace Termario
