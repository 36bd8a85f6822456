#include "QtTranslation.h"

#include <QCoreApplication>

namespace Termario {

TQtTranslation::~TQtTranslation()
{
    QCoreApplication::removeTranslator(&m_translator);
}

bool TQtTranslation::Switch(const QString& language)
{
    if (language == m_language)
        return true;
    QCoreApplication::removeTranslator(&m_translator);
    m_language.clear();
    if (!m_translator.load(QStringLiteral(":/qt-translations/qtbase_%1.qm").arg(language)))
        return false;
    QCoreApplication::installTranslator(&m_translator);
    m_language = language;
    return true;
}

} // namespace Termario
