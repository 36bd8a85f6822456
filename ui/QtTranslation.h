// Qt's own texts (the search box's context menu, the buttons of Qt's dialogs) in the interface's
// language. Qt's French and Italian translations are built into the program: it reads no file.
#pragma once

#include <QString>
#include <QTranslator>

namespace Termario {

class TQtTranslation {
public:
    TQtTranslation() = default;
    ~TQtTranslation();
    TQtTranslation(const TQtTranslation&) = delete;
    TQtTranslation& operator=(const TQtTranslation&) = delete;

    // Qt's texts in the language of this code ("fr", "it") from now on; false, and Qt's own
    // English, when the program holds no translation for it.
    bool Switch(const QString& language);
    // The language in use ("" for Qt's own English).
    QString Language() const { return m_language; }

private:
    QTranslator m_translator;
    QString m_language;
};

} // namespace Termario
