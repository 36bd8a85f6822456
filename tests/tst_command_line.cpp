// The program takes no command line: Qt's own options given to the real program change
// nothing. Had Qt read them, the platform named here, which does not exist, would stop the
// program at once, and the style would be reported as unknown.
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void qtOptionsAreNotRead();
};

void TestCommandLine::qtOptionsAreNotRead()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TERMARIO_EXECUTABLE),
                  {u"-platform"_s, u"nosuchplatform"_s, u"-style"_s, u"nosuchstyle"_s, u"-reverse"_s,
                   u"-qwindowtitle"_s, u"Other"_s});
    QVERIFY(program.waitForStarted());
    const bool ended = program.waitForFinished(2000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(!ended, qPrintable(u"the program ended: "_s + errors));
    QVERIFY2(!errors.contains(u"nosuch"_s), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
