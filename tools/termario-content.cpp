// Builds the dictionary content from the lexicon source:
//   termario-content SOURCE SHAPE OUTPUT [--report]
// checks the source and its letter groups against the expected shape, orders both sides, seals
// every term under the build's passphrase and writes the content tables. On any fault it names
// the line (or letter and side), writes nothing and fails.
#include "ContentWriter.h"
#include "LexiconSource.h"
#include "ProductSecrets.h"
#include "SealedText.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

using namespace Termario;

namespace {

// Reads a text file as strict UTF-8; on failure, message says why, naming the line.
bool ReadText(const QString& path, QString& text, QString& message)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    if (const int line = Lexicon::DecodeSource(file.readAll(), text)) {
        message = QStringLiteral("%1: line %2 is not UTF-8 text (an editor may have saved it as Latin-1);"
                                 " save the file as UTF-8")
                      .arg(path)
                      .arg(line);
        return false;
    }
    return true;
}

int Fail(const QStringList& messages)
{
    for (const QString& m : messages)
        std::fprintf(stderr, "termario-content: %s\n", qPrintable(m));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Fail({QStringLiteral("usage: termario-content SOURCE SHAPE OUTPUT [--report]")});
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString shapePath = QString::fromLocal8Bit(argv[2]);
    const QString outputPath = QString::fromLocal8Bit(argv[3]);
    const bool report = argc > 4 && QByteArray(argv[4]) == "--report";

    QString sourceText, shapeText, readError;
    if (!ReadText(sourcePath, sourceText, readError) || !ReadText(shapePath, shapeText, readError))
        return Fail({readError});

    const Lexicon::TParseResult parsed = Lexicon::ParseLexicon(sourceText);
    if (!parsed.errors.isEmpty())
        return Fail(parsed.errors);
    // Checked before the groups, whose advice would otherwise describe an empty dictionary.
    if (parsed.pairs.empty())
        return Fail({sourcePath + QStringLiteral(": no pairs (every line is empty or a comment)")});
    Lexicon::TExpectedShape shape;
    QString shapeError;
    if (!Lexicon::ParseShape(shapeText, shape, shapeError))
        return Fail({shapePath + QStringLiteral(": ") + shapeError});

    const Lexicon::TOrderedContent content = Lexicon::OrderLexicon(parsed.pairs);
    if (report)
        std::printf("%s", qPrintable(Lexicon::DescribeContent(parsed.pairs, content)));
    const QStringList differences = Lexicon::CompareShape(content, shape, shapePath);
    if (!differences.isEmpty())
        return Fail(differences);

    const QString keyHex = QString::fromUtf16(Secrets::strKeyHex);
    const QString passphrase
        = keyHex.isEmpty() ? QString() : QString::fromUtf16(Secrets::strKeyPrefix) + HexToStr(keyHex);
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly))
        return Fail({QStringLiteral("cannot write %1").arg(outputPath)});
    output.write(Lexicon::GenerateContentSource(parsed.pairs, content, passphrase).toUtf8());
    if (!output.commit())
        return Fail({QStringLiteral("cannot write %1").arg(outputPath)});
    return 0;
}
