// What the spelling tests share: reading a text file and asking Hunspell which words of some
// lines its dictionary does not know.
#pragma once

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Termario::Testing {

inline QString ReadUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The words of the lines that the Hunspell dictionary (fr_FR, it_IT...) does not know and that
// are not among the exceptions, each once; nothing when Hunspell could not run.
inline std::optional<QStringList> UnknownWords(const QString& dictionary, const QStringList& lines,
                                               const QSet<QString>& exceptions)
{
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"),
                   {QStringLiteral("-d"), dictionary, QStringLiteral("-l"), QStringLiteral("-i"),
                    QStringLiteral("utf-8")});
    if (!hunspell.waitForStarted())
        return std::nullopt;
    hunspell.write(lines.join(u'\n').toUtf8() + '\n');
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(60000))
        return std::nullopt;
    QStringList unknown;
    for (const QString& word : QString::fromUtf8(hunspell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        if (!exceptions.contains(word))
            unknown << word;
    unknown.removeDuplicates();
    return unknown;
}

} // namespace Termario::Testing
