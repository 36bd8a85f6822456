// What assistive technology reads from the window, asked the way it asks (QAccessible): the
// names of the controls in the interface's language, the list's rows, the count, the about
// panel and the message boxes.
#include "ClickableLabel.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <utility>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

const TTestContent::TPairs kPairs = {
    {u"voie (f)"_s, u"binario (m)"_s},
    {u"vitesse (f)"_s, u"velocit\u00E0 (f)"_s},
    {u"wagon (m)"_s, u"vagone (m)"_s},
    {u"gare (f)"_s, u"stazione (f)"_s},
    {u"chef de gare (m)"_s, u"capostazione (m)"_s},
};

using TAdjust = std::function<void(TProductValues&)>;

struct TWindow {
    explicit TWindow(const TAdjust& adjust = {})
        : product(Product(adjust)), content(kPairs, QString()), w(product, content.Content())
    {
        w.show();
        w.CloseAboutPanel();
    }

    static TProductValues Product(const TAdjust& adjust)
    {
        TProductValues p = ThisProduct();
        p.strKeyHex.clear();
        p.strStartLetter = u"v"_s;
        if (adjust)
            adjust(p);
        return p;
    }

    void Interface(bool italian) { (italian ? w.rbIntLang2 : w.rbIntLang1)->setChecked(true); }

    const TProductValues product;
    const TTestContent content;
    TfMain w;
};

QAccessibleInterface* Accessible(QObject* o)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    if (!i)
        qWarning() << "no accessible interface for" << o;
    return i;
}

QString Name(QObject* o)
{
    QAccessibleInterface* i = Accessible(o);
    return i ? i->text(QAccessible::Name) : u"<none>"_s;
}

// Every node that is shown and is not one of the parts Qt puts in a scroll area, with its path.
void Walk(QAccessibleInterface* node, const QString& path,
          const std::function<void(QAccessibleInterface*, const QString&)>& visit)
{
    if (!node || node->state().invisible)
        return;
    const QObject* o = node->object();
    if (o && o->objectName().startsWith(u"qt_scrollarea_"_s))
        return;
    const QString here
        = path + u'/' + (o && !o->objectName().isEmpty() ? o->objectName() : QString::number(int(node->role())));
    visit(node, here);
    for (int c = 0; c < node->childCount(); ++c)
        Walk(node->child(c), here, visit);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void namesFollowTheInterface_data();
    void namesFollowTheInterface();
    void everyShownNodeHasAName_data();
    void everyShownNodeHasAName();
    void rollUpButtonIsNamedForWhatItDoes();
    void readingOrderFollowsTheScreen_data();
    void readingOrderFollowsTheScreen();
    void countIsReadByItsWords();
    void rowsReadAsTermAndTranslation_data();
    void rowsReadAsTermAndTranslation();
    void columnsNamedByTheirLanguages_data();
    void columnsNamedByTheirLanguages();
    void controlsTheProductHidesAreNotSeen_data();
    void controlsTheProductHidesAreNotSeen();
    void movingInTheListReadsTheNewRow();
    void aboutPanelIsReadable_data();
    void aboutPanelIsReadable();
    void messageBoxIsReadable_data();
    void messageBoxIsReadable();
};

void TestAccessibility::namesFollowTheInterface_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("italian");
    const auto row = [](const char* object, const char* french, const char* italian) {
        QTest::newRow(object) << QString::fromUtf8(object) << QString::fromUtf8(french) << QString::fromUtf8(italian);
    };
    row("EditSearch", "Texte à rechercher", "Testo da cercare");
    row("lvResults", "Résultats", "Risultati");
    row("scrResults", "Défilement des résultats", "Scorrimento dei risultati");
    row("btnSearch1", "Rechercher", "Cercare");
    row("chkWholeWordsOnly", "Mots entiers uniquement", "Solo parole intere");
    row("chkOnTop", "Toujours visible", "Sempre visibile");
    row("gbSearchOptions", "Options de recherche", "Opzioni di ricerca");
    row("pAbout", "A propos", "Informazioni");
    row("memAboutExtraInfo", "Exclusion de garantie", "Esclusione di garanzia");
    row("imgInfo", "A propos de...", "A proposito di...");
    row("Image2", "Site web de l'éditeur", "Sito web dell'editore");
    row("captionBar", "Barre de titre", "Barra del titolo");
    row("btnSystemMenu", "Menu système", "Menu di sistema");
    row("btnMinimize", "Réduire", "Ridurre a icona");
    row("btnRollUp", "Enrouler", "Arrotolare");
    row("menuResults", "Menu des résultats", "Menu dei risultati");
    row("menuSystem", "Menu système", "Menu di sistema");
    row("fMain", "Termaro Rudaviduvu (italien-français)", "Termario Trasporti (francese-italiano)");
}

void TestAccessibility::namesFollowTheInterface()
{
    QFETCH(QString, object);
    QFETCH(QString, french);
    QFETCH(QString, italian);
    TWindow f;
    QObject* o = object == f.w.objectName() ? &f.w : f.w.findChild<QObject*>(object);
    QVERIFY(o);

    QCOMPARE(Name(o), french);
    f.Interface(true);
    QCOMPARE(Name(o), italian);
    f.Interface(false);
    QCOMPARE(Name(o), french);
}

void TestAccessibility::everyShownNodeHasAName_data()
{
    QTest::addColumn<TAdjust>("adjust");
    QTest::addColumn<bool>("italian");
    QTest::addColumn<bool>("about");
    for (const bool italian : {false, true}) {
        const char* lang = italian ? "italian" : "french";
        QTest::addRow("%s", lang) << TAdjust() << italian << false;
        QTest::addRow("%s, about panel", lang) << TAdjust() << italian << true;
        QTest::addRow("%s, notes product", lang) << TAdjust([](TProductValues& p) {
            p.blnNotes = 1;
            p.blnSearchInNotes = 1;
        }) << italian << false;
    }
}

// The client area is the plain container of everything and is not a control.
void TestAccessibility::everyShownNodeHasAName()
{
    QFETCH(TAdjust, adjust);
    QFETCH(bool, italian);
    QFETCH(bool, about);
    TWindow f(adjust);
    f.Interface(italian);
    f.w.EditSearch->setText(u"gare"_s);
    f.w.FullSearch(); // the count label shows words
    if (about)
        f.w.LoadAboutPanel();

    QStringList unnamed;
    int nodes = 0;
    Walk(Accessible(&f.w), QString(), [&](QAccessibleInterface* node, const QString& path) {
        ++nodes;
        if (node->object() != f.w.clientArea && node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << path;
    });
    QVERIFY(nodes > 20);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
}

void TestAccessibility::rollUpButtonIsNamedForWhatItDoes()
{
    TWindow f;
    QToolButton* rollUp = f.w.findChild<QToolButton*>(u"btnRollUp"_s);
    QVERIFY(rollUp);
    QCOMPARE(Name(rollUp), u"Enrouler"_s);
    rollUp->click();
    QCOMPARE(Name(rollUp), u"D\u00E9rouler"_s);
    f.Interface(true);
    QCOMPARE(Name(rollUp), u"Srotolare"_s);
    rollUp->click();
    QCOMPARE(Name(rollUp), u"Arrotolare"_s);
}

void TestAccessibility::readingOrderFollowsTheScreen_data()
{
    QTest::addColumn<bool>("italian");
    QTest::newRow("French") << false;
    QTest::newRow("Italian") << true;
    QTest::newRow("Italian, then French") << true;
}

// The controls that each interface puts in its own order (display order side by side, search-in
// one above the other) are read in the order the screen shows them: upper first, then left.
void TestAccessibility::readingOrderFollowsTheScreen()
{
    QFETCH(bool, italian);
    TWindow f;
    f.Interface(italian);
    if (QByteArray(QTest::currentDataTag()).endsWith("French"))
        f.Interface(false);
    QList<QObject*> read;
    Walk(Accessible(&f.w), QString(), [&read](QAccessibleInterface* node, const QString&) { read << node->object(); });
    const auto onScreen = [&f](QWidget* w) { return w->mapTo(&f.w, QPoint(0, 0)); };
    for (const auto& [a, b] : {std::pair<QWidget*, QWidget*>{f.w.rbDisplayOrder1, f.w.rbDisplayOrder2},
                               std::pair<QWidget*, QWidget*>{f.w.chkSearchInLang1, f.w.chkSearchInLang2}}) {
        QVERIFY(read.contains(a) && read.contains(b));
        const QPoint pa = onScreen(a), pb = onScreen(b);
        const bool aShownFirst = pa.y() < pb.y() || (pa.y() == pb.y() && pa.x() < pb.x());
        const bool aReadFirst = read.indexOf(a) < read.indexOf(b);
        QVERIFY2(aShownFirst == aReadFirst,
                 qPrintable(u"%1 is shown %2 %3 but read %4 it"_s.arg(Name(a), aShownFirst ? u"before"_s : u"after"_s,
                                                                      Name(b), aReadFirst ? u"before"_s : u"after"_s)));
    }
}

// The count label is read by what it shows (with no name of its own, a label also announces its
// new text), and says what it is in its description.
void TestAccessibility::countIsReadByItsWords()
{
    TWindow f;
    f.w.EditSearch->setText(u"gare"_s);
    f.w.FullSearch();
    QAccessibleInterface* count = Accessible(f.w.lblResultsCount);
    QVERIFY(count);
    QCOMPARE(count->text(QAccessible::Name), u"2 correspondances"_s);
    QCOMPARE(count->text(QAccessible::Description), u"Nombre de correspondances"_s);
    f.Interface(true);
    QCOMPARE(count->text(QAccessible::Name), u"2 concordanze"_s);
    QCOMPARE(count->text(QAccessible::Description), u"Numero di concordanze"_s);

    QAccessibleInterface* rights = Accessible(f.w.lblCopyright);
    QVERIFY(rights);
    QCOMPARE(rights->text(QAccessible::Name), f.product.strRightsNotice);
}

void TestAccessibility::rowsReadAsTermAndTranslation_data()
{
    QTest::addColumn<TAdjust>("adjust");
    QTest::addColumn<bool>("secondOrder");
    QTest::addColumn<QStringList>("firstCells");
    QTest::addColumn<QStringList>("secondCells");
    QTest::newRow("french first") << TAdjust() << false
                                  << QStringList{u"vitesse (f) \u2013 velocit\u00E0 (f)"_s,
                                                 u"voie (f) \u2013 binario (m)"_s}
                                  << QStringList{u"velocit\u00E0 (f)"_s, u"binario (m)"_s};
    QTest::newRow("italian first") << TAdjust() << true
                                   << QStringList{u"vagone (m) \u2013 wagon (m)"_s,
                                                  u"velocit\u00E0 (f) \u2013 vitesse (f)"_s}
                                   << QStringList{u"wagon (m)"_s, u"vitesse (f)"_s};
    QTest::newRow("one language") << TAdjust([](TProductValues& p) { p.iNumbOfLang = 1; }) << false
                                  << QStringList{u"vitesse (f)"_s, u"voie (f)"_s} << QStringList();
}

// Through the table interface, as a screen reader walks a tree: the first cell of a row speaks
// for the row; the translation's cell reads the translation alone.
void TestAccessibility::rowsReadAsTermAndTranslation()
{
    QFETCH(TAdjust, adjust);
    QFETCH(bool, secondOrder);
    QFETCH(QStringList, firstCells);
    QFETCH(QStringList, secondCells);
    TWindow f(adjust);
    if (secondOrder)
        f.w.rbDisplayOrder2->click();
    QAccessibleInterface* list = Accessible(f.w.lvResults);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::Tree);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), firstCells.size());
    QCOMPARE(table->columnCount(), secondCells.isEmpty() ? 1 : 2);
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface* first = table->cellAt(row, 0);
        QVERIFY(first);
        QCOMPARE(first->text(QAccessible::Name), firstCells[row]);
        if (!secondCells.isEmpty()) {
            QAccessibleInterface* second = table->cellAt(row, 1);
            QVERIFY(second);
            QCOMPARE(second->text(QAccessible::Name), secondCells[row]);
        }
    }
}

void TestAccessibility::columnsNamedByTheirLanguages_data()
{
    QTest::addColumn<TAdjust>("adjust");
    QTest::addColumn<bool>("italian");
    QTest::addColumn<bool>("secondOrder");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("french, French first")
        << TAdjust() << false << false << QStringList{u"Fran\u00E7ais"_s, u"Italien"_s};
    QTest::newRow("french, Italian first")
        << TAdjust() << false << true << QStringList{u"Italien"_s, u"Fran\u00E7ais"_s};
    QTest::newRow("italian, French first") << TAdjust() << true << false << QStringList{u"Francese"_s, u"Italiano"_s};
    QTest::newRow("italian, Italian first") << TAdjust() << true << true << QStringList{u"Italiano"_s, u"Francese"_s};
    QTest::newRow("one language") << TAdjust([](TProductValues& p) { p.iNumbOfLang = 1; }) << false << false
                                  << QStringList{u"Fran\u00E7ais"_s};
}

// The list's headers are not shown, but a screen reader reads them: each column carries the
// name of its language in the interface's language, whichever order and interface are chosen.
void TestAccessibility::columnsNamedByTheirLanguages()
{
    QFETCH(TAdjust, adjust);
    QFETCH(bool, italian);
    QFETCH(bool, secondOrder);
    QFETCH(QStringList, names);
    TWindow f(adjust);
    f.Interface(italian);
    if (secondOrder)
        QTest::mouseClick(f.w.rbDisplayOrder2, Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, f.w.rbDisplayOrder2->height() / 2));
    QCOMPARE(f.w.rbDisplayOrder2->isChecked(), secondOrder);
    QAccessibleInterface* list = Accessible(f.w.lvResults);
    QVERIFY(list);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), names.size());
    for (int column = 0; column < names.size(); ++column)
        QCOMPARE(table->columnDescription(column), names[column]);
}

void TestAccessibility::controlsTheProductHidesAreNotSeen_data()
{
    QTest::addColumn<TAdjust>("adjust");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QStringList>("present");
    const QStringList shownInAll{u"EditSearch"_s,  u"lvResults"_s, u"chkWholeWordsOnly"_s, u"chkOnTop"_s,
                                 u"gbInterface"_s, u"pAbout"_s,    u"memAboutExtraInfo"_s};
    QTest::newRow("this product") << TAdjust()
                                  << QStringList{u"chkSearchInNotes"_s, u"pNotes"_s, u"reNotes"_s, u"scrNotes"_s,
                                                 u"progressSearch"_s}
                                  << shownInAll
            + QStringList{u"chkIgnoreAccents"_s, u"chkSearchInLang1"_s, u"rbIntLang1"_s, u"rbDisplayOrder2"_s};
    QTest::newRow("one language") << TAdjust([](TProductValues& p) { p.iNumbOfLang = 1; })
                                  << QStringList{u"chkSearchInLang1"_s, u"chkSearchInLang2"_s, u"rbIntLang1"_s,
                                                 u"rbIntLang2"_s,       u"rbDisplayOrder1"_s,  u"rbDisplayOrder2"_s}
                                  << shownInAll;
    QTest::newRow("no accents option") << TAdjust([](TProductValues& p) { p.blnAccentsOption = 0; })
                                       << QStringList{u"chkIgnoreAccents"_s} << shownInAll;
    QTest::newRow("notes, searched with progress")
        << TAdjust([](TProductValues& p) {
               p.blnNotes = 1;
               p.blnSearchInNotes = 1;
               p.blnSearchProgress = 1;
           })
        << QStringList()
        << shownInAll + QStringList{u"pNotes"_s, u"reNotes"_s, u"chkSearchInNotes"_s, u"progressSearch"_s};
}

// Assistive technology walks the window's whole tree, shown or not: the controls a product
// hides for good are not in it; those it shows, or shows at times, are.
void TestAccessibility::controlsTheProductHidesAreNotSeen()
{
    QFETCH(TAdjust, adjust);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, present);
    TWindow f(adjust);
    QStringList seen;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node)
            return;
        if (node->object())
            seen << node->object()->objectName();
        for (int c = 0; c < node->childCount(); ++c) {
            QAccessibleInterface* child = node->child(c);
            QVERIFY(child);
            QCOMPARE(node->indexOfChild(child), c);
            walk(child);
        }
    };
    walk(Accessible(&f.w));
    for (const QString& name : absent)
        QVERIFY2(!seen.contains(name), qPrintable(name));
    for (const QString& name : present)
        QVERIFY2(seen.contains(name), qPrintable(name));
}

void TestAccessibility::movingInTheListReadsTheNewRow()
{
    TWindow f;
    f.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    f.w.CloseAboutPanel();
    f.w.lvResults->setFocus();
    QTest::keyClick(f.w.lvResults, Qt::Key_Down);
    QCOMPARE(f.w.lvResults->SelectedRow(), 1);

    QAccessibleInterface* list = Accessible(f.w.lvResults);
    QVERIFY(list);
    QVERIFY(list->state().focused);
    QAccessibleInterface* current = list->focusChild();
    QVERIFY(current);
    QCOMPARE(current->text(QAccessible::Name), u"voie (f) \u2013 binario (m)"_s);
    QVERIFY(current->state().selected);
}

void TestAccessibility::aboutPanelIsReadable_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("french") << false
                            << QStringList{u"Termaro Rudaviduvu (italien-fran\u00E7ais)"_s, u"Logiciel gratuit par :"_s,
                                           u"Termaro Bilingue, Vokan006, Ver 2.0.07a"_s, u"EXCLUSION DE GARANTIE"_s};
    QTest::newRow("italian") << true
                             << QStringList{u"Termario Trasporti (francese-italiano)"_s, u"Software gratuito da:"_s,
                                            u"Termario Bilingue, Vokan006, Ver 2.0.07a"_s, u"ESCLUSIONE DI GARANZIA"_s};
}

// Everything the panel shows can be read from its accessible subtree, in the panel's language.
void TestAccessibility::aboutPanelIsReadable()
{
    QFETCH(bool, italian);
    QFETCH(QStringList, texts);
    TWindow f;
    f.Interface(italian);
    f.w.LoadAboutPanel();

    QStringList read;
    Walk(Accessible(f.w.pAbout), QString(), [&](QAccessibleInterface* node, const QString&) {
        read << node->text(QAccessible::Name) << node->text(QAccessible::Value);
    });
    const QString all = read.join(u'\n');
    for (const QString& text : texts)
        QVERIFY2(all.contains(text), qPrintable(text + u" not in:\n"_s + all));
    QVERIFY(all.contains(f.w.lblAboutDesc->text()));
}

void TestAccessibility::messageBoxIsReadable_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("french") << false << u"Termaro Rudaviduvu (italien-fran\u00E7ais)"_s
                            << u"Le texte \u00E0 rechercher doit \u00EAtre au moins 3 caract\u00E8res."_s;
    QTest::newRow("italian") << true << u"Termario Trasporti (francese-italiano)"_s
                             << u"Il testo di ricerca minimo \u00E8 3 caratteri."_s;
}

// A real box (no message sink): read while it is up, then shut.
void TestAccessibility::messageBoxIsReadable()
{
    QFETCH(bool, italian);
    QFETCH(QString, title);
    QFETCH(QString, message);
    TWindow f;
    f.Interface(italian);
    f.w.EditSearch->setText(u"ga"_s);

    QString name, description, shown;
    std::function<void()> readAndClose = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, readAndClose);
            return;
        }
        if (QAccessibleInterface* i = Accessible(box)) {
            name = i->text(QAccessible::Name);
            description = i->text(QAccessible::Description);
        }
        Walk(Accessible(box), QString(), [&](QAccessibleInterface* node, const QString&) {
            if (node->role() == QAccessible::StaticText)
                shown += node->text(QAccessible::Name);
        });
        box->done(QMessageBox::Ok);
    };
    QTimer::singleShot(0, readAndClose);
    f.w.FullSearch();

    QCOMPARE(name, title);
    QCOMPARE(description, message);
    QVERIFY2(shown.contains(message), qPrintable(shown));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
