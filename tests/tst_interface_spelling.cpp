// The interface's own words, as a French or Italian reader meets them: every text of each string
// set and every caption, menu item, label, name and description the window shows in that
// interface is spelled as the Hunspell dictionary of the language (or the reviewed exceptions in
// ui/spelling-exceptions.tsv) says.
#include "InterfaceSet.h"
#include "ResultsList.h"
#include "SpellingCheck.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

using namespace Termario;
using Termario::Testing::ReadUtf8;
using namespace Qt::StringLiterals;

namespace {

QStringList SetTexts(const TInterfaceSet& s)
{
    return {s.lang1Name,     s.lang2Name,     s.ownLang1Name, s.ownLang2Name,     s.search,
            s.searchIn,      s.searchOptions, s.notesInfo,    s.notesDefs,        s.wholeWords,
            s.caseSensitive, s.ignoreAccents, s.copy,         s.copyPartner,      s.minLen1,
            s.minLen2,       s.matches,       s.match,        s.interfaceCaption, s.disclaimer1,
            s.disclaimer2,   s.tooMany1,      s.tooMany2,     s.noMatch,          s.onTop,
            s.selectAll,     s.about,         s.close,        s.minimize,         s.rollUp,
            s.freewareBy,    s.developedBy,   s.appTitle,     s.appDesc,          s.productName};
}

// What the window shows and names, in the interface it speaks now. The listed terms are the
// lexicon's (checked with the content); the rights notice is the product's one French line,
// checked with interface A.
QStringList WindowTexts(const TfMain& w, bool interfaceB)
{
    QStringList texts{w.windowTitle()};
    QList<QWidget*> widgets = w.findChildren<QWidget*>();
    for (const QWidget* widget : std::as_const(widgets)) {
        if (widget == w.lvResults || (interfaceB && widget == w.lblCopyright))
            continue;
        texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            texts << edit->placeholderText();
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            texts << plain->toPlainText();
    }
    for (const QAction* action : w.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    return texts;
}

} // namespace

class TestInterfaceSpelling : public QObject {
    Q_OBJECT

private slots:
    void everyWordIsSpelledRight_data();
    void everyWordIsSpelledRight();
};

// Each interface is checked against its language's dictionary, and must report a misspelled
// caption put on its search button (the canary); a dictionary that is not there fails the check
// instead of passing it.
void TestInterfaceSpelling::everyWordIsSpelledRight_data()
{
    QTest::addColumn<bool>("interfaceB");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("canaryCaption");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QString>("failure");
    QTest::newRow("French interface") << false << u"fr"_s << u"fr_FR"_s << QString() << QStringList() << QString();
    QTest::newRow("Italian interface") << true << u"it"_s << u"it_IT"_s << QString() << QStringList() << QString();
    QTest::newRow("French interface, canary")
        << false << u"fr"_s << u"fr_FR"_s << u"Rechercer"_s << QStringList{u"Rechercer"_s} << QString();
    QTest::newRow("Italian interface, canary")
        << true << u"it"_s << u"it_IT"_s << u"Cerrca"_s << QStringList{u"Cerrca"_s} << QString();
    QTest::newRow("dictionary missing") << true << u"it"_s << u"it_XX"_s << QString() << QStringList()
                                        << u"the Hunspell dictionary it_XX is missing"_s;
}

void TestInterfaceSpelling::everyWordIsSpelledRight()
{
#ifdef Q_OS_WIN
    QSKIP("Hunspell and its dictionaries are Debian's: the spelling checks run in the Linux suite");
#endif
    QFETCH(bool, interfaceB);
    QFETCH(QString, language);
    QFETCH(QString, dictionary);
    QFETCH(QString, canaryCaption);
    QFETCH(QStringList, reported);
    QFETCH(QString, failure);

    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    const TTestContent content({{u"wagon (m)"_s, u"vagone (m)"_s}}, QString());
    TfMain w(p, content.Content());
    if (interfaceB)
        w.rbIntLang2->click();
    if (!canaryCaption.isEmpty())
        w.btnSearch1->setText(canaryCaption);
    // The set's texts cover those of the other product layouts too (the notes captions, either
    // maker line); the messages are checked as the window composes them.
    const TInterfaceSet set = interfaceB ? InterfaceSetB(p, p.strLang2NameB) : InterfaceSetA(p, p.strLang1NameA);
    QStringList texts = SetTexts(set);
    texts << set.minLen1 + QString::number(p.iMinSearchLen) + set.minLen2
          << set.tooMany1 + QString::number(p.iMaxResults) + set.tooMany2 << WindowTexts(w, interfaceB);

    QSet<QString> exceptions;
    for (const QString& line : ReadUtf8(QStringLiteral(TERMARIO_INTERFACE_SPELLING_EXCEPTIONS)).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 2 && fields[0] == language)
            exceptions << fields[1].trimmed();
    }
    QVERIFY(!exceptions.isEmpty());

    // Hunspell splits the lines into words by the rules of its language (elided articles,
    // hyphens, numbers) and lists those it does not know. The product identifier and the
    // version are no words.
    QStringList lines;
    for (QString text : std::as_const(texts)) {
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        text.replace(p.strAppID, u" "_s).replace(p.strVersion + p.strVersionSuffix, u" "_s);
        if (!text.trimmed().isEmpty())
            lines << text;
    }
    const Testing::TSpellingResult found = Testing::UnknownWords(dictionary, lines, exceptions);
    if (!failure.isEmpty()) {
        QVERIFY2(found.failure.startsWith(failure), qPrintable(found.failure));
        return;
    }
    QVERIFY2(found.failure.isEmpty(), qPrintable(found.failure));
    QVERIFY2(found.unknown == reported,
             qPrintable(
                 u"not in the %1 dictionary nor the exceptions: %2"_s.arg(dictionary, found.unknown.join(u", "_s))));
}

QTEST_MAIN(TestInterfaceSpelling)
#include "tst_interface_spelling.moc"
