// The two interface languages: what each sets on the window, what switching carries over, and
// the product texts the interfaces show.
#include "CaptionBar.h"
#include "ClickableLabel.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"
#include "modIntLangA.h"
#include "modIntLangB.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

// Twelve pairs share "tramway", one holds "métro".
TTestContent::TPairs Pairs()
{
    TTestContent::TPairs pairs = {
        {u"abri (m)"_s, u"riparo (m)"_s},
        {u"m\u00E9tro (m)"_s, u"metropolitana (f)"_s},
        {u"wagon (m)"_s, u"vagone (m)"_s},
    };
    for (int i = 1; i <= 12; ++i)
        pairs.push_back({u"tramway %1"_s.arg(i), u"tranvia %1"_s.arg(i)});
    return pairs;
}

struct TFixture {
    explicit TFixture(TProductValues p = ThisProduct())
        : product(Plain(std::move(p))), content(Pairs(), QString()), w(product, content.Content())
    {
        w.SetMessageSink([this](const QString& m) { messages << m; });
    }

    static TProductValues Plain(TProductValues p)
    {
        p.strKeyHex.clear();
        return p;
    }

    void Search(const QString& text)
    {
        w.EditSearch->setText(text);
        w.btnSearch1->click();
    }

    void Interface(bool b) { (b ? w.rbIntLang2 : w.rbIntLang1)->click(); }

    TProductValues product;
    TTestContent content;
    TfMain w;
    QStringList messages;
};

// Everything a switch of interface may touch, for every named object of the window.
QMap<QString, QVariant> Snapshot(const TfMain& w)
{
    static const char* const properties[]
        = {"geometry", "text", "title", "plainText", "windowTitle", "accessibleName", "checked", "enabled", "toolTip"};
    QMap<QString, QVariant> snapshot;
    for (const QObject* o : w.findChildren<QObject*>()) {
        if (o->objectName().isEmpty())
            continue;
        for (const char* property : properties) {
            const QVariant value = o->property(property);
            if (value.isValid())
                snapshot.insert(o->objectName() + u'.' + QLatin1String(property), value);
        }
        if (const auto* widget = qobject_cast<const QWidget*>(o))
            snapshot.insert(o->objectName() + u".hidden"_s, widget->isHidden());
    }
    snapshot.insert(u"window.title"_s, w.windowTitle());
    snapshot.insert(u"window.size"_s, w.size());
    return snapshot;
}

QString Disclaimer(const QString& first, const QString& second)
{
    // The text as the box keeps it (line breaks in its own form).
    QPlainTextEdit box;
    box.setPlainText(first + second);
    return box.toPlainText();
}

} // namespace

class TestWindowLanguages : public QObject {
    Q_OBJECT

private slots:
    void searchBar_data();
    void searchBar();
    void captions_data();
    void captions();
    void desktopTitle();
    void notesCaption_data();
    void notesCaption();
    void messages_data();
    void messages();
    void switchAndBackRestoresEverything();
    void onlyBecomingCheckedSwitches();
    void countLabelTranslated_data();
    void countLabelTranslated();
    void disclaimerOnce();
    void qtTextsFollowTheInterface();
    void productTexts_data();
    void productTexts();
    void enableControls_data();
    void enableControls();
};

void TestWindowLanguages::searchBar_data()
{
    QTest::addColumn<bool>("interfaceB");
    QTest::addColumn<int>("editWidth");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("order1");
    QTest::addColumn<QRect>("order2");
    QTest::addColumn<QString>("order1Caption");
    QTest::addColumn<QString>("order2Caption");

    // Each interface puts the order that starts with its own language on the left.
    QTest::newRow("A") << false << 209 << QRect(215, 0, 73, 0) << QRect(292, 0, 102, 0) << QRect(394, 0, 102, 0)
                       << u"Fran\u00E7ais-Italien"_s << u"Italien-Fran\u00E7ais"_s;
    QTest::newRow("B") << true << 189 << QRect(195, 0, 73, 0) << QRect(384, 0, 112, 0) << QRect(272, 0, 112, 0)
                       << u"Francese-Italiano"_s << u"Italiano-Francese"_s;
}

void TestWindowLanguages::searchBar()
{
    QFETCH(bool, interfaceB);
    QFETCH(int, editWidth);
    QFETCH(QRect, button);
    QFETCH(QRect, order1);
    QFETCH(QRect, order2);
    QFETCH(QString, order1Caption);
    QFETCH(QString, order2Caption);

    TFixture f;
    f.Interface(interfaceB);
    const TfMain& w = f.w;
    QCOMPARE(w.lvResults->width(), 500);
    QCOMPARE(w.EditSearch->width(), editWidth);
    QCOMPARE(w.btnSearch1->x(), button.x());
    QCOMPARE(w.btnSearch1->width(), button.width());
    QCOMPARE(w.rbDisplayOrder1->x(), order1.x());
    QCOMPARE(w.rbDisplayOrder1->width(), order1.width());
    QCOMPARE(w.rbDisplayOrder2->x(), order2.x());
    QCOMPARE(w.rbDisplayOrder2->width(), order2.width());
    QCOMPARE(w.rbDisplayOrder1->text(), order1Caption);
    QCOMPARE(w.rbDisplayOrder2->text(), order2Caption);
    // The display order itself does not change with the interface.
    QVERIFY(w.rbDisplayOrder1->isChecked());
}

void TestWindowLanguages::captions_data()
{
    QTest::addColumn<bool>("interfaceB");
    QTest::addColumn<bool>("freeware");
    QTest::addColumn<QStringList>("expected");

    // Order: btnSearch1, chkSearchInLang1, chkSearchInLang2, rbIntLang1, rbIntLang2, gbSearchIn,
    // gbSearchOptions, gbInterface, chkWholeWordsOnly, chkCaseSensitive, chkIgnoreAccents,
    // chkOnTop, miResultsCopy, miNotesCopy, miSelectAll, miAbout, miClose, lblAboutDevBy,
    // lblAboutAppID.
    const QStringList a = {
        modIntLangA::strSearchA,
        u"Fran\u00E7ais"_s,
        u"Italien"_s,
        u"Fran\u00E7ais"_s,
        u"Italien"_s,
        modIntLangA::strSearchInA,
        modIntLangA::strSearchOptionsA,
        modIntLangA::strInterfaceA,
        modIntLangA::strWholeWordsA,
        modIntLangA::strCaseSensitiveA,
        modIntLangA::strIgnoreAccentsA,
        u"Toujours visible"_s,
        modIntLangA::strCopyA,
        modIntLangA::strCopyA,
        u"S\u00E9lectionner tout"_s,
        u"A propos de..."_s,
        u"Fermer"_s,
        u"Logiciel gratuit par :"_s,
        u"Termaro Bilingue, Vokan006, Ver 2.0.07a"_s,
    };
    const QStringList b = {
        modIntLangB::strSearchB,
        u"Francese"_s,
        u"Italiano"_s,
        u"Francese"_s,
        u"Italiano"_s,
        modIntLangB::strSearchInB,
        modIntLangB::strSearchOptionsB,
        modIntLangB::strInterfaceB,
        modIntLangB::strWholeWordsB,
        modIntLangB::strCaseSensitiveB,
        modIntLangB::strIgnoreAccentsB,
        u"Sempre visibile"_s,
        modIntLangB::strCopyB,
        modIntLangB::strCopyB,
        u"Selezionare tutto"_s,
        u"A proposito di..."_s,
        u"Chiudere"_s,
        u"Software gratuito da:"_s,
        u"Termario Bilingue, Vokan006, Ver 2.0.07a"_s,
    };
    QTest::newRow("A") << false << true << a;
    QTest::newRow("B") << true << true << b;
    QStringList developedA = a, developedB = b;
    developedA[17] = u"D\u00E9velopp\u00E9 par :"_s;
    developedB[17] = u"Sviluppato da:"_s;
    QTest::newRow("A, not freeware") << false << false << developedA;
    QTest::newRow("B, not freeware") << true << false << developedB;
}

void TestWindowLanguages::captions()
{
    QFETCH(bool, interfaceB);
    QFETCH(bool, freeware);
    QFETCH(QStringList, expected);

    TProductValues p = ThisProduct();
    p.blnFreeware = freeware ? 1 : 0;
    TFixture f(p);
    // By way of the other interface, so that each is applied by a switch.
    f.Interface(!interfaceB);
    f.Interface(interfaceB);
    const TfMain& w = f.w;
    const QString pad = p.strCaptionPad;
    const QStringList actual = {
        w.btnSearch1->text(),
        w.chkSearchInLang1->text(),
        w.chkSearchInLang2->text(),
        w.rbIntLang1->text(),
        w.rbIntLang2->text(),
        w.gbSearchIn->title().chopped(pad.size()),
        w.gbSearchOptions->title().chopped(pad.size()),
        w.gbInterface->title().chopped(pad.size()),
        w.chkWholeWordsOnly->text(),
        w.chkCaseSensitive->text(),
        w.chkIgnoreAccents->text(),
        w.chkOnTop->text(),
        w.miResultsCopy->text(),
        w.miNotesCopy->text(),
        w.miSelectAll->text(),
        w.miAbout->text(),
        w.miClose->text(),
        w.lblAboutDevBy->text(),
        w.lblAboutAppID->text(),
    };
    QCOMPARE(actual, expected);
    // The group titles carry the product's padding after the caption.
    for (const QGroupBox* g : {w.gbSearchIn, w.gbSearchOptions, w.gbInterface})
        QVERIFY(g->title().endsWith(pad));

    const QString title = interfaceB ? p.strAppTitleB : p.strAppTitleA;
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.captionBar->findChild<QLabel*>(u"lblCaption"_s)->text(), title);
    QCOMPARE(w.lblAboutTitle->text(), title);
    QCOMPARE(w.lblAboutDesc->text(), interfaceB ? p.strAppDescB : p.strAppDescA);
    QCOMPARE(w.lblCopyright->text(), p.strRightsNotice);
}

// The desktop shows the window's own title, nothing appended: one title in the interface's
// language, from the start and after every switch made with the mouse.
void TestWindowLanguages::desktopTitle()
{
    TFixture f;
    f.w.show();
    f.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    f.w.CloseAboutPanel(); // the first activation opened it
    QWindow* window = f.w.windowHandle();
    QCOMPARE(window->title(), f.product.strAppTitleA);
    for (const bool b : {true, false, true, false}) {
        QRadioButton* button = b ? f.w.rbIntLang2 : f.w.rbIntLang1;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        QVERIFY(button->isChecked());
        QCOMPARE(window->title(), b ? f.product.strAppTitleB : f.product.strAppTitleA);
        QCOMPARE(f.w.windowTitle(), window->title());
        // The application has no display name of its own, which the window system would add
        // to the title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }
}

void TestWindowLanguages::notesCaption_data()
{
    QTest::addColumn<int>("notesAreDefs");
    QTest::addColumn<QString>("captionA");
    QTest::addColumn<QString>("captionB");

    QTest::newRow("definitions") << 1 << u"D\u00E9finition et exemples"_s << u"Definizioni ed esempi"_s;
    QTest::newRow("information") << 0 << u"Informations suppl\u00E9mentaires"_s << u"Informazioni supplementari"_s;
}

void TestWindowLanguages::notesCaption()
{
    QFETCH(int, notesAreDefs);
    QFETCH(QString, captionA);
    QFETCH(QString, captionB);

    TProductValues p = ThisProduct();
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    p.blnNotesAreDefs = static_cast<uint8_t>(notesAreDefs);
    TFixture f(p);
    QCOMPARE(f.w.chkSearchInNotes->text(), captionA);
    f.Interface(true);
    QCOMPARE(f.w.chkSearchInNotes->text(), captionB);
    f.Interface(false);
    QCOMPARE(f.w.chkSearchInNotes->text(), captionA);
}

void TestWindowLanguages::messages_data()
{
    QTest::addColumn<bool>("interfaceB");
    QTest::addColumn<QString>("minLength");
    QTest::addColumn<QString>("tooMany");

    QTest::newRow("A") << false << u"Le texte \u00E0 rechercher doit \u00EAtre au moins 3 caract\u00E8res."_s
                       << u"Trop de correspondances. Seules les premi\u00E8res 5 seront affich\u00E9es."_s;
    QTest::newRow("B") << true << u"Il testo di ricerca minimo \u00E8 3 caratteri."_s
                       << u"Troppe concordanze. Solo le prime 5 saranno mostrate."_s;
}

void TestWindowLanguages::messages()
{
    QFETCH(bool, interfaceB);
    QFETCH(QString, minLength);
    QFETCH(QString, tooMany);

    TProductValues p = ThisProduct();
    p.iMaxResults = 5;
    TFixture f(p);
    f.Interface(interfaceB);
    f.Search(u"tr"_s);
    QCOMPARE(f.messages, QStringList{minLength});
    f.messages.clear();
    f.Search(u"tramway"_s);
    QCOMPARE(f.messages, QStringList{tooMany});
    QCOMPARE(f.w.lvResults->RowCount(), 5);
}

void TestWindowLanguages::switchAndBackRestoresEverything()
{
    TFixture f;
    f.Search(u"tramway"_s);
    const QMap<QString, QVariant> before = Snapshot(f.w);
    f.Interface(true);
    const QMap<QString, QVariant> inB = Snapshot(f.w);
    QVERIFY(inB != before);
    // B shows its own language first among the searched languages.
    QCOMPARE(f.w.chkSearchInLang1->y(), 41);
    QCOMPARE(f.w.chkSearchInLang2->y(), 20);
    f.Interface(false);
    const QMap<QString, QVariant> after = Snapshot(f.w);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(after.keys(), before.keys());
    // And the same again: a second round trip changes nothing either.
    f.Interface(true);
    QCOMPARE(Snapshot(f.w), inB);
    f.Interface(false);
    QCOMPARE(Snapshot(f.w), before);
}

void TestWindowLanguages::onlyBecomingCheckedSwitches()
{
    TFixture f;
    f.w.rbIntLang1->click();
    QCOMPARE(f.w.chkSearchInLang1->y(), 20);
    f.Interface(true);
    f.w.rbIntLang2->click();
    QCOMPARE(f.w.chkSearchInLang1->y(), 41);
    QCOMPARE(f.w.windowTitle(), f.product.strAppTitleB);
}

void TestWindowLanguages::countLabelTranslated_data()
{
    QTest::addColumn<QString>("startLetter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("labelA");
    QTest::addColumn<QString>("labelB");

    const QString a = u"a"_s, all = u"*"_s;
    QTest::newRow("plural") << a << u"tramway"_s << u"12 correspondances"_s << u"12 concordanze"_s;
    QTest::newRow("singular") << a << u"m\u00E9tro"_s << u"1 correspondance"_s << u"1 concordanza"_s;
    QTest::newRow("none, browsing product") << a << u"funivia"_s << u"0 correspondances"_s << u"0 concordanze"_s;
    // A product that lists everything names what found nothing; those words are the user's.
    QTest::newRow("none, typed Italian") << all << u"concordanza"_s << u"Aucune correspondance pour \"concordanza\""_s
                                         << u"Nessuna concordanza per \"concordanza\""_s;
    QTest::newRow("none, typed French") << all << u"correspondances"_s
                                        << u"Aucune correspondance pour \"correspondances\""_s
                                        << u"Nessuna concordanza per \"correspondances\""_s;
    QTest::newRow("none, typed quote") << all << u"concordanze \"x\""_s
                                       << u"Aucune correspondance pour \"concordanze \"x\"\""_s
                                       << u"Nessuna concordanza per \"concordanze \"x\"\""_s;
}

void TestWindowLanguages::countLabelTranslated()
{
    QFETCH(QString, startLetter);
    QFETCH(QString, typed);
    QFETCH(QString, labelA);
    QFETCH(QString, labelB);

    TProductValues p = ThisProduct();
    p.strStartLetter = startLetter;
    TFixture f(p);
    f.Search(typed);
    QCOMPARE(f.w.lblResultsCount->text(), labelA);
    f.Interface(true);
    QCOMPARE(f.w.lblResultsCount->text(), labelB);
    f.Interface(false);
    QCOMPARE(f.w.lblResultsCount->text(), labelA);

    // The other way round: found under B, then switched to A.
    f.Interface(true);
    f.w.btnSearch1->click();
    QCOMPARE(f.w.lblResultsCount->text(), labelB);
    f.Interface(false);
    QCOMPARE(f.w.lblResultsCount->text(), labelA);
    QVERIFY(f.messages.isEmpty());
}

void TestWindowLanguages::disclaimerOnce()
{
    TFixture f;
    const QString a = Disclaimer(modIntLangA::strDisclaimer1A, modIntLangA::strDisclaimer2A);
    const QString b = Disclaimer(modIntLangB::strDisclaimer1B, modIntLangB::strDisclaimer2B);
    QCOMPARE(f.w.memAboutExtraInfo->toPlainText(), a);
    f.w.LoadIntLangA();
    f.w.LoadIntLangA();
    QCOMPARE(f.w.memAboutExtraInfo->toPlainText(), a);
    f.Interface(true);
    QCOMPARE(f.w.memAboutExtraInfo->toPlainText(), b);
    f.w.LoadIntLangB();
    QCOMPARE(f.w.memAboutExtraInfo->toPlainText(), b);
    f.Interface(false);
    QCOMPARE(f.w.memAboutExtraInfo->toPlainText(), a);
}

void TestWindowLanguages::productTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("heading");

    const TProductValues& p = ThisProduct();
    QTest::newRow("description A") << p.strAppDescA << 155 << QString();
    QTest::newRow("description B") << p.strAppDescB << 150 << QString();
    QTest::newRow("rights notice") << p.strRightsNotice << 43 << QString();
    QTest::newRow("disclaimer 1 A") << modIntLangA::strDisclaimer1A << 184 << u"EXCLUSION DE GARANTIE"_s;
    QTest::newRow("disclaimer 2 A") << modIntLangA::strDisclaimer2A << 170 << QString();
    QTest::newRow("disclaimer 1 B") << modIntLangB::strDisclaimer1B << 175 << u"ESCLUSIONE DI GARANZIA"_s;
    QTest::newRow("disclaimer 2 B") << modIntLangB::strDisclaimer2B << 164 << QString();
}

void TestWindowLanguages::productTexts()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, heading);

    QCOMPARE(text.size(), length);
    if (!heading.isEmpty()) {
        QVERIFY(text.startsWith(heading + u"\r\n\r\n"_s));
        // The heading is the only line of its own.
        QCOMPARE(text.count(u"\r\n"_s), 2);
        QVERIFY(!text.at(heading.size() + 4).isSpace());
    } else {
        QVERIFY(!text.contains(u'\r') && !text.contains(u'\n'));
    }
}

void TestWindowLanguages::enableControls_data()
{
    QTest::addColumn<int>("notes");
    QTest::addColumn<QStringList>("switched");

    const QStringList always
        = {u"pResults"_s, u"pSearch"_s, u"EditSearch"_s, u"btnSearch1"_s, u"pOptions"_s, u"imgInfo"_s, u"miAbout"_s};
    QTest::newRow("without notes") << 0 << always;
    QTest::newRow("with notes") << 1 << always + QStringList{u"pNotes"_s, u"scrNotes"_s};
}

void TestWindowLanguages::enableControls()
{
    QFETCH(int, notes);
    QFETCH(QStringList, switched);

    TProductValues p = ThisProduct();
    p.blnNotes = static_cast<uint8_t>(notes);
    TFixture f(p);
    // A control's own switch, whatever its panel's.
    const auto ownEnabled = [&f](const QString& name) {
        if (auto* action = f.w.findChild<QAction*>(name))
            return action->isEnabled();
        auto* widget = f.w.findChild<QWidget*>(name);
        return widget->isEnabledTo(widget->parentWidget());
    };
    QMap<QString, bool> before;
    for (const QObject* o : f.w.findChildren<QObject*>())
        if (!o->objectName().isEmpty() && (qobject_cast<const QWidget*>(o) || qobject_cast<const QAction*>(o)))
            before.insert(o->objectName(), ownEnabled(o->objectName()));
    for (const QString& name : switched)
        QVERIFY2(before.value(name, false), qPrintable(name));

    // The switched controls follow the argument; every other keeps its state.
    for (const bool on : {false, true}) {
        f.w.EnableControls(on);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(ownEnabled(it.key()) == (switched.contains(it.key()) ? on : it.value()), qPrintable(it.key()));
    }
}

// Qt's own texts follow the interface: the menu of a right click in the search box, in French
// at start, in Italian after the switch and in French again after the switch back.
void TestWindowLanguages::qtTextsFollowTheInterface()
{
    const QStringList french{u"&Annuler"_s,  u"&R\u00E9tablir"_s,        u"Co&uper"_s, u"Cop&ier"_s, u"Co&ller"_s,
                             u"Supprimer"_s, u"Tout s\u00E9lectionner"_s};
    const QStringList italian{u"Ann&ulla"_s, u"&Rifai"_s,  u"&Taglia"_s,        u"&Copia"_s,
                              u"&Incolla"_s, u"Elimina"_s, u"Seleziona tutto"_s};
    TFixture f;
    f.w.show();
    f.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    f.w.CloseAboutPanel(); // the first activation opened it
    const auto boxMenu = [&f] {
        QTest::mouseClick(f.w.windowHandle(), Qt::RightButton, Qt::NoModifier,
                          f.w.EditSearch->mapTo(&f.w, f.w.EditSearch->rect().center()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList texts;
        if (!menu)
            return texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator() && !action->menu())
                texts << action->text().section(u'\t', 0, 0); // without the shortcut
        menu->close();
        return texts;
    };
    QCOMPARE(boxMenu(), french);
    f.Interface(true);
    QCOMPARE(boxMenu(), italian);
    f.Interface(false);
    QCOMPARE(boxMenu(), french);
}

QTEST_MAIN(TestWindowLanguages)
#include "tst_window_languages.moc"
