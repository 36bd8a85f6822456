// The content tool as the build runs it: a small lexicon and groups file in a folder of their
// own, the program started on them. Every refusal names the line at fault and writes nothing.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kLexicon = "# French\tItalian\tdomain\n"
                            "abri (m)\triparo (m)\trail\n"
                            "arr\xC3\xAAt (m)\tfermata (f)\trail\n"
                            "bac (m)\ttraghetto (m)\tmaritime\n";
const QByteArray kShape = "# groups\nA a:2 b:1\nB f:1 r:1 t:1\n";
const QByteArray kUntouched = "// an earlier output, to be left as it is\n";

struct TRun {
    int exitCode = -1;
    QString abnormalEnd;  // why the tool did not start or end normally; empty when it did
    QStringList messages; // the lines of the error output, without the program's name
};

} // namespace

class TestContentTool : public QObject {
    Q_OBJECT

private slots:
    void init();
    void refusal_data();
    void refusal();
    void acceptedSource();

private:
    QString PathOf(const QString& name) const { return m_dir->filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const;
    TRun Run() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestContentTool::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(PathOf(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

TRun TestContentTool::Run() const
{
    QProcess tool;
    tool.start(QStringLiteral(TERMARIO_CONTENT_TOOL),
               {PathOf(u"lexicon.tsv"_s), PathOf(u"letter-groups.txt"_s), PathOf(u"content.cpp"_s)});
    QElapsedTimer timer;
    timer.start();
    TRun run;
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit) {
        // Said in the failure: under Wine on a busy machine, a start that fails or an ending
        // other than an exit tells more than the exit code -1 would.
        run.abnormalEnd = u"%1 (QProcess error %2, exit code 0x%3, after %4 ms)"_s.arg(tool.errorString())
                              .arg(tool.error())
                              .arg(static_cast<uint>(tool.exitCode()), 0, 16)
                              .arg(timer.elapsed());
        return run;
    }
    run.exitCode = tool.exitCode();
    // The tool writes its messages as the system's 8-bit text (UTF-8 on Linux, the ANSI code
    // page on Windows), whose lines end in CR LF on Windows.
    const QString output = QString::fromLocal8Bit(tool.readAllStandardError()).replace(u"\r\n"_s, u"\n"_s);
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts))
        run.messages << (line.startsWith(u"termario-content: "_s) ? line.mid(18) : line);
    return run;
}

void TestContentTool::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Write(u"lexicon.tsv"_s, kLexicon);
    Write(u"letter-groups.txt"_s, kShape);
    Write(u"content.cpp"_s, kUntouched);
}

void TestContentTool::refusal_data()
{
    QTest::addColumn<QByteArray>("lexicon");
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<QStringList>("messages"); // %LEXICON% and %SHAPE% stand for the two paths

    const QByteArray good = kLexicon;
    const QString notUtf8 = u" is not UTF-8 text (an editor may have saved it as Latin-1); save the file as UTF-8"_s;
    QTest::newRow("Latin-1 e acute") << good + "abonnement mensuel (m)\tabbonamento mensil\xE9 (m)\turban\n"
                                     << kShape << QStringList{u"%LEXICON%: line 5"_s + notUtf8};
    QTest::newRow("Latin-1 before a later fault")
        << QByteArray("abri (m)\triparo (m)\trail\ncaf\xE9\tbar\turban\n3\t3\tspace\n") << kShape
        << QStringList{u"%LEXICON%: line 2"_s + notUtf8};
    QTest::newRow("UTF-8 sequence cut short")
        << good + "bus\tautobus \xC3" << kShape << QStringList{u"%LEXICON%: line 5"_s + notUtf8};
    QTest::newRow("groups file not UTF-8")
        << good << QByteArray("A a:2 b:1\nB f:1 r:1 t:1 \xFF\n") << QStringList{u"%SHAPE%: line 2"_s + notUtf8};
    QTest::newRow("French term starts with a digit")
        << good + "3 voies (f)\ttre corsie (f pl)\troad\n"
        << kShape << QStringList{u"line 5: the French term \"3 voies (f)\" does not start with a letter"_s};
    QTest::newRow("Italian term starts with a bracket")
        << good + "bus (m)\t(auto)bus (m)\turban\n"
        << kShape << QStringList{u"line 5: the Italian term \"(auto)bus (m)\" does not start with a letter"_s};
    QTest::newRow("term starts with a punctuation mark")
        << "\xC2\xAB"
           "abri\xC2\xBB (m)\triparo (m)\trail\n"
            + good
        << kShape << QStringList{u"line 1: the French term \"\u00ABabri\u00BB (m)\" does not start with a letter"_s};
    QTest::newRow("pair repeated") << good + "\nbac (m)\ttraghetto (m)\tports\n"
                                   << kShape
                                   << QStringList{
                                          u"line 6: the pair \"bac (m)\" / \"traghetto (m)\" is already on line 4:"
                                          u" remove one of the two lines"_s};
    QTest::newRow("pair repeated with another letter case")
        << good + "Bac (m)\tTraghetto (m)\tmaritime\n"
        << kShape
        << QStringList{u"line 5: the pair \"Bac (m)\" / \"Traghetto (m)\" repeats line 4 with another letter case:"
                       u" remove one of the two lines"_s};
    QTest::newRow("two faults, both named")
        << good + "bus\n\tautobus\troad\n"
        << kShape
        << QStringList{u"line 5: expected 3 fields separated by tabs, found 1"_s, u"line 6: empty French term"_s};
    // Characters that no search could ever find in a term: the replacement character that an
    // editor left for a lost byte, those the search folds away, and accents apart from their
    // letter. Each is named as a code point.
    QTest::newRow("replacement character in a term")
        << good + "gare (f)\tstazio\xEF\xBF\xBDne (f)\trail\n"
        << kShape
        << QStringList{u"line 5: the Italian term \"stazio\uFFFDne (f)\" holds U+FFFD, the mark of a character lost"
                       u" in an earlier conversion: write the character it stood for"_s};
    const auto folded = [](const QString& term, const QString& code, const QString& plain) {
        return QStringList{u"line 5: the French term \"%1\" holds %2, which the search reads as \"%3\":"
                           u" write \"%3\""_s.arg(term, code, plain)};
    };
    const auto dropped = [](const QString& term, const QString& code) {
        return QStringList{
            u"line 5: the French term \"%1\" holds %2, which the search drops: remove it"_s.arg(term, code)};
    };
    QTest::newRow("typographic apostrophe")
        << good + "aide d\xE2\x80\x99\xC3\x89tat (f)\taiuto di Stato (m)\tregulation\n"
        << kShape << folded(u"aide d\u2019\u00C9tat (f)"_s, u"U+2019"_s, u"'"_s);
    QTest::newRow("no-break space") << good + "passage\xC2\xA0\xC3\xA0 niveau (m)\tpassaggio a livello (m)\trail\n"
                                    << kShape << folded(u"passage\u00A0\u00E0 niveau (m)"_s, u"U+00A0"_s, u" "_s);
    QTest::newRow("narrow no-break space")
        << good + "passage\xE2\x80\xAF\xC3\xA0 niveau (m)\tpassaggio a livello (m)\trail\n"
        << kShape << folded(u"passage\u202F\u00E0 niveau (m)"_s, u"U+202F"_s, u" "_s);
    QTest::newRow("non-breaking hyphen") << good + "semi\xE2\x80\x91remorque (f)\tsemirimorchio (m)\troad\n"
                                         << kShape << folded(u"semi\u2011remorque (f)"_s, u"U+2011"_s, u"-"_s);
    QTest::newRow("en dash") << good + "ligne Lyon\xE2\x80\x93Turin (f)\tlinea Torino-Lione (f)\trail\n"
                             << kShape << folded(u"ligne Lyon\u2013Turin (f)"_s, u"U+2013"_s, u"-"_s);
    QTest::newRow("soft hyphen") << good + "remor\xC2\xADque (f)\trimorchio (m)\troad\n"
                                 << kShape << dropped(u"remor\u00ADque (f)"_s, u"U+00AD"_s);
    QTest::newRow("zero-width space") << good + "chef de gare\xE2\x80\x8B (m)\tcapostazione (m)\trail\n"
                                      << kShape << dropped(u"chef de gare\u200B (m)"_s, u"U+200B"_s);
    QTest::newRow("word joiner") << good + "quai\xE2\x81\xA0 (m)\tbanchina (f)\tports\n"
                                 << kShape << dropped(u"quai\u2060 (m)"_s, u"U+2060"_s);
    QTest::newRow("byte order mark inside a term") << good + "quai\xEF\xBB\xBF (m)\tbanchina (f)\tports\n"
                                                   << kShape << dropped(u"quai\uFEFF (m)"_s, u"U+FEFF"_s);
    QTest::newRow("decomposed accent")
        << good
            + "e\xCC\x81"
              "cluse (f)\tconca (f)\tmaritime\n"
        << kShape
        << QStringList{u"line 5: the French term \"e\u0301cluse (f)\" holds U+0301, an accent apart from its letter:"
                       u" write the term with composed accents (Unicode NFC)"_s};
    QTest::newRow("decomposed accent, Italian")
        << good + "bus (m)\tautobu\xCC\x80s (m)\turban\n"
        << kShape
        << QStringList{u"line 5: the Italian term \"autobu\u0300s (m)\" holds U+0300, an accent apart from its letter:"
                       u" write the term with composed accents (Unicode NFC)"_s};
    QTest::newRow("empty source") << QByteArray() << kShape
                                  << QStringList{u"%LEXICON%: no pairs (every line is empty or a comment)"_s};
    QTest::newRow("only comments and empty lines")
        << QByteArray("# French\tItalian\tdomain\n\n# nothing yet\r\n\n") << kShape
        << QStringList{u"%LEXICON%: no pairs (every line is empty or a comment)"_s};
    QTest::newRow("unknown domain") << good + "bus (m)\tautobus (m)\tspace\n"
                                    << kShape << QStringList{u"line 5: unknown domain \"space\""_s};
    QTest::newRow("groups file malformed")
        << good << QByteArray("A a:2 b:1\n\nB f:1 r:one t:1\n")
        << QStringList{u"%SHAPE%: line 3: bad group \"r:one\" (write letter:size, as in a:150)"_s};
    QTest::newRow("a term moved to another group")
        << QByteArray(kLexicon).replace("riparo", "capanno") << kShape
        << QStringList{
               u"side B (Italian), letter \"r\": 1 missing (0 instead of 1)"_s,
               u"side B (Italian), letter \"c\": 1 too many (1 instead of 0)"_s,
               u"side B (Italian): if this move is intended, replace the B line of %SHAPE% with: B c:1 f:1 t:1"_s};
}

void TestContentTool::refusal()
{
    QFETCH(QByteArray, lexicon);
    QFETCH(QByteArray, shape);
    QFETCH(QStringList, messages);
    Write(u"lexicon.tsv"_s, lexicon);
    Write(u"letter-groups.txt"_s, shape);
    for (QString& m : messages) {
        m.replace(u"%LEXICON%"_s, PathOf(u"lexicon.tsv"_s)).replace(u"%SHAPE%"_s, PathOf(u"letter-groups.txt"_s));
        // As the system's 8-bit text shows it: the same on Linux (UTF-8); in a Windows code page
        // a character it lacks turns into another, which is why the message names it as U+XXXX.
        m = QString::fromLocal8Bit(m.toLocal8Bit());
    }

    const TRun run = Run();
    QVERIFY2(run.abnormalEnd.isEmpty(), qPrintable(run.abnormalEnd));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.messages, messages);

    // Nothing written: the earlier output is intact and no other file appeared.
    QFile output(PathOf(u"content.cpp"_s));
    QVERIFY(output.open(QIODevice::ReadOnly));
    QCOMPARE(output.readAll(), kUntouched);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files, QDir::Name),
             (QStringList{u"content.cpp"_s, u"letter-groups.txt"_s, u"lexicon.tsv"_s}));
}

// The same folder with a sound source: the tool succeeds and writes the content tables, so the
// refusals above are not the tool failing on every input.
void TestContentTool::acceptedSource()
{
    Write(u"lexicon.tsv"_s, "\xEF\xBB\xBF" + kLexicon); // a byte order mark is allowed
    const TRun run = Run();
    QVERIFY2(run.abnormalEnd.isEmpty(), qPrintable(run.abnormalEnd));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.messages, QStringList());
    QFile output(PathOf(u"content.cpp"_s));
    QVERIFY(output.open(QIODevice::ReadOnly));
    const QByteArray written = output.readAll();
    QVERIFY(written.contains("BuiltInContent()"));
    QVERIFY(written.contains("kEntriesA[]"));
}

QTEST_GUILESS_MAIN(TestContentTool)
#include "tst_content_tool.moc"
