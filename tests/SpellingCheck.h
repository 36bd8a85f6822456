// What the spelling tests share: reading a text file and asking Hunspell which words of some
// lines its dictionary does not know. A check that could not run says why, so that it fails
// instead of passing with nothing checked.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Termario::Testing {

inline QString ReadUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

struct TSpellingResult {
    QStringList unknown; // each once, in Hunspell's order
    QString failure;     // why Hunspell could not check; empty when it did
};

namespace Detail {

// Runs Hunspell to its end and keeps what it said on its error output; the failure names the
// command and the last line it said.
inline QString RunHunspell(QProcess& hunspell, const QStringList& arguments, const QByteArray& input,
                           QStringList& errorLines)
{
    hunspell.start(QStringLiteral("hunspell"), arguments);
    if (!hunspell.waitForStarted())
        return QStringLiteral("hunspell could not be started: is it installed? (scripts/setup.sh installs it)");
    hunspell.write(input);
    hunspell.closeWriteChannel();
    const bool finished = hunspell.waitForFinished(60000);
    if (!finished)
        hunspell.kill();
    errorLines = QString::fromLocal8Bit(hunspell.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    if (finished && hunspell.exitStatus() == QProcess::NormalExit && hunspell.exitCode() == 0)
        return QString();
    return QStringLiteral("hunspell %1 %2: %3")
        .arg(arguments.join(u' '),
             finished ? QStringLiteral("exited with status %1").arg(hunspell.exitCode())
                      : QStringLiteral("did not finish"),
             errorLines.value(errorLines.size() - 1));
}

// Hunspell names the files it loads ("LOADED DICTIONARY:" then the .aff and .dic paths); both
// must be there, or the words would be checked against nothing.
inline QString MissingDictionary(const QString& dictionary)
{
    QProcess hunspell;
    QStringList report;
    const QString failure = RunHunspell(hunspell, {QStringLiteral("-D"), QStringLiteral("-d"), dictionary}, {}, report);
    if (hunspell.error() == QProcess::FailedToStart)
        return failure;
    const qsizetype loaded = report.indexOf(QStringLiteral("LOADED DICTIONARY:"));
    QStringList files;
    for (qsizetype i = loaded + 1; loaded >= 0 && i < report.size() && i <= loaded + 2; ++i)
        files << report[i].trimmed();
    const bool found = failure.isEmpty() && files.size() == 2 && files[0].endsWith(dictionary + QStringLiteral(".aff"))
        && files[1].endsWith(dictionary + QStringLiteral(".dic")) && QFileInfo(files[0]).isFile()
        && QFileInfo(files[1]).isFile();
    return found ? QString()
                 : QStringLiteral("the Hunspell dictionary %1 is missing (scripts/setup.sh installs hunspell-fr and"
                                  " hunspell-it): %2")
                       .arg(dictionary, failure.isEmpty() ? QStringLiteral("hunspell loaded no such files") : failure);
}

} // namespace Detail

// The words of the lines that the Hunspell dictionary (fr_FR, it_IT...) does not know and that
// are not among the exceptions.
inline TSpellingResult UnknownWords(const QString& dictionary, const QStringList& lines,
                                    const QSet<QString>& exceptions)
{
    TSpellingResult result;
    result.failure = Detail::MissingDictionary(dictionary);
    if (!result.failure.isEmpty())
        return result;
    QProcess hunspell;
    QStringList errorLines;
    result.failure = Detail::RunHunspell(hunspell,
                                         {QStringLiteral("-d"), dictionary, QStringLiteral("-l"), QStringLiteral("-i"),
                                          QStringLiteral("utf-8")},
                                         lines.join(u'\n').toUtf8() + '\n', errorLines);
    if (!result.failure.isEmpty())
        return result;
    for (const QString& word : QString::fromUtf8(hunspell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        if (!exceptions.contains(word))
            result.unknown << word;
    result.unknown.removeDuplicates();
    return result;
}

} // namespace Termario::Testing
