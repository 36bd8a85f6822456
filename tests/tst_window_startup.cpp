// The window as creation leaves it: this product on its real content, and the layouts of the
// other family members on a small content.
#include "CaptionBar.h"
#include "ClickableLabel.h"
#include "DictionaryStore.h"
#include "ProductShape.h"
#include "ResultsList.h"
#include "SealedText.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"
#include "modData.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

const TTestContent::TPairs kPairs = {
    {u"abri (m)"_s, u"riparo (m)"_s},    {u"aiguillage (m)"_s, u"scambio (m)"_s},
    {u"\u00E2me (f)"_s, u"anima (f)"_s}, {u"arr\u00EAt (m)"_s, u"fermata (f)"_s},
    {u"bateau (m)"_s, u"nave (f)"_s},    {u"bus (m)"_s, u"autobus (m)"_s},
    {u"cabine (f)"_s, u"cabina (f)"_s},  {u"wagon (m)"_s, u"vagone (m)"_s},
};

// What the rows of a listing must be: caption, sub-item and pair number of each.
struct TRowsExpected {
    QStringList captions, subItems;
    std::vector<int32_t> ids;
};

void CompareRows(const TfMain& w, const TRowsExpected& expected, int entries)
{
    const TResultsModel* model = w.lvResults->Model();
    QCOMPARE(model->Rows(), expected.captions.size());
    for (int row = 0; row < model->Rows(); ++row) {
        QCOMPARE(model->Caption(row), expected.captions[row]);
        QCOMPARE(model->SubItem(row), expected.subItems[row]);
    }
    // The row-to-pair table covers every entry; the rows past the listing stay 0.
    QCOMPARE(w.RowEntries().size(), static_cast<size_t>(entries));
    std::vector<int32_t> ids = expected.ids;
    ids.resize(static_cast<size_t>(entries), 0);
    QCOMPARE(w.RowEntries(), ids);
}

// The expected rows of a letter group of side A, read from a store of its own.
TRowsExpected GroupOfSideA(const TDictionaryContent& content, const QString& letter, const QString& prefix,
                           const QString& keyPart)
{
    TDictionaryStore store;
    store.Build(content);
    TRowsExpected rows;
    for (const TDictionaryEntry& entry : store.arrEntriesA) {
        if (entry.SortIndex() != letter)
            continue;
        rows.captions << OpenStoredText(entry.LanguageA(), prefix, keyPart);
        rows.subItems << OpenStoredText(store.arrEntriesB[static_cast<size_t>(entry.LanguageB())].LanguageA(), prefix,
                                        keyPart);
        rows.ids.push_back(entry.ID());
    }
    return rows;
}

// The positions creation gives the controls for one family member.
struct TLayout {
    QSize client;
    int column1 = 0, column2 = 0, columns = 0;
    int listWidth = 0; // pResults, lvResults, pSearch, pOptions and the progress bar
    int scrResultsLeft = 0;
    int editWidth = 0;
    QSize options;
    QRect gbInterface;
    bool searchInShown = true;
    int searchInHeight = 0, searchOptionsHeight = 0;
    int onTopTop = 0, searchInNotesTop = 0;
    bool searchInNotesShown = false, searchInNotesChecked = false;
    bool notesShown = false;
    QRect notes;
    int notesEditWidth = 281, notesEditHeight = 0;
    bool languageControlsShown = true, interfaceButtonsShown = true;
    QRect about;
};

} // namespace

Q_DECLARE_METATYPE(TProductValues)
Q_DECLARE_METATYPE(TLayout)

class TestWindowStartup : public QObject {
    Q_OBJECT

private slots:
    void thisProduct();
    void centredOnTheScreen_data();
    void centredOnTheScreen();
    void controlsByName();
    void startGroupOfRealContent();
    void listHookUntilDestroy();
    void layout_data();
    void layout();
    void accentsOption_data();
    void accentsOption();
    void startListing_data();
    void startListing();
};

void TestWindowStartup::thisProduct()
{
    TfMain w(ThisProduct(), BuiltInContent());
    QCOMPARE(w.clientArea->size(), QSize(517, 411));
    QCOMPARE(w.size(), QSize(517, 411 + w.CaptionBarHeight()));
    QVERIFY(w.pNotes->isHidden());
    QCOMPARE(w.ColumnWidth1(), 245);
    QCOMPARE(w.ColumnWidth2(), 255);
    QCOMPARE(w.lvResults->Model()->Columns(), 2);
    QCOMPARE(w.lvResults->header()->sectionSize(0), 245);
    QCOMPARE(w.lvResults->header()->sectionSize(1), 255);
    QVERIFY(!w.chkIgnoreAccents->isHidden());
    QVERIFY(w.chkIgnoreAccents->isChecked());
    QVERIFY(w.chkSearchInNotes->isHidden());
    QVERIFY(w.chkSearchInNotes->isChecked());
    QCOMPARE(w.scrResults->x(), 484);
    QCOMPARE(w.EditSearch->maxLength(), 40);
    QCOMPARE(w.lvResults->RowCount(), ProductShape().groupsA.value(ThisProduct().strStartLetter.front()));
    QVERIFY(w.lvResults->RowCount() > 0);
    QCOMPARE(w.lvResults->SelectedRow(), 0);
    QVERIFY(w.lblResultsCount->text().isEmpty());
    QCOMPARE(w.ListMouseX(), 1);
    QVERIFY(!w.AllShown());
    QVERIFY(w.rbDisplayOrder1->isChecked());
    QVERIFY(w.rbIntLang1->isChecked());
    QVERIFY(w.pAbout->isHidden());
    QCOMPARE(w.progressSearch->geometry(), QRect(8, w.progressSearch->y(), 500, w.progressSearch->height()));
}

void TestWindowStartup::centredOnTheScreen_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("this product") << false;
    QTest::newRow("compact, one language") << true;
}

// The window opens centred on the working area of its screen, wherever that screen lies on the
// desktop (tst_window_startup_two_screens runs this where the screen windows open on lies right
// of and below another).
void TestWindowStartup::centredOnTheScreen()
{
    QFETCH(bool, compact);
    TProductValues p = ThisProduct();
    if (compact) {
        p.blnCompactLayout = 1;
        p.blnSearchInGroup = 0;
        p.iNumbOfLang = 1;
    }
    p.strKeyHex.clear();
    const TTestContent content(kPairs, QString());
    TfMain w(p, content.Content());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QScreen* screen = w.windowHandle()->screen();
    QCOMPARE(screen, QGuiApplication::primaryScreen());
    const QRect area = screen->availableGeometry();
    const QRect frame = w.frameGeometry();
    QVERIFY2(area.contains(frame),
             qPrintable(u"%1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    QVERIFY(qAbs(frame.left() - area.left() - (area.right() - frame.right())) <= 1);
    QVERIFY(qAbs(frame.top() - area.top() - (area.bottom() - frame.bottom())) <= 1);
}

void TestWindowStartup::controlsByName()
{
    TTestContent content(kPairs, QString());
    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    TfMain w(p, content.Content());
    QCOMPARE(w.objectName(), u"fMain"_s);

    // Each control under the name the window gives it, inside the panel it belongs to.
    const struct {
        const char* name;
        QObject* object;
        const char* parent;
    } controls[] = {
        {"captionBar", w.captionBar, "fMain"},
        {"clientArea", w.clientArea, "fMain"},
        {"pResults", w.pResults, "clientArea"},
        {"lvResults", w.lvResults, "pResults"},
        {"scrResults", w.scrResults, "pResults"},
        {"pSearch", w.pSearch, "clientArea"},
        {"EditSearch", w.EditSearch, "pSearch"},
        {"btnSearch1", w.btnSearch1, "pSearch"},
        {"rbDisplayOrder1", w.rbDisplayOrder1, "pSearch"},
        {"rbDisplayOrder2", w.rbDisplayOrder2, "pSearch"},
        {"progressSearch", w.progressSearch, "clientArea"},
        {"lblResultsCount", w.lblResultsCount, "clientArea"},
        {"pOptions", w.pOptions, "clientArea"},
        {"gbSearchOptions", w.gbSearchOptions, "pOptions"},
        {"chkWholeWordsOnly", w.chkWholeWordsOnly, "gbSearchOptions"},
        {"chkCaseSensitive", w.chkCaseSensitive, "gbSearchOptions"},
        {"chkIgnoreAccents", w.chkIgnoreAccents, "gbSearchOptions"},
        {"gbSearchIn", w.gbSearchIn, "pOptions"},
        {"chkSearchInLang1", w.chkSearchInLang1, "gbSearchIn"},
        {"chkSearchInLang2", w.chkSearchInLang2, "gbSearchIn"},
        {"chkSearchInNotes", w.chkSearchInNotes, "gbSearchIn"},
        {"gbInterface", w.gbInterface, "pOptions"},
        {"rbIntLang1", w.rbIntLang1, "gbInterface"},
        {"rbIntLang2", w.rbIntLang2, "gbInterface"},
        {"chkOnTop", w.chkOnTop, "gbInterface"},
        {"pNotes", w.pNotes, "clientArea"},
        {"reNotes", w.reNotes, "pNotes"},
        {"scrNotes", w.scrNotes, "pNotes"},
        {"pAbout", w.pAbout, "clientArea"},
        {"lblAboutTitle", w.lblAboutTitle, "pAbout"},
        {"lblAboutDesc", w.lblAboutDesc, "pAbout"},
        {"lblAboutAppID", w.lblAboutAppID, "pAbout"},
        {"lblAboutDevBy", w.lblAboutDevBy, "pAbout"},
        {"Image1", w.Image1, "pAbout"},
        {"Image2", w.Image2, "pAbout"},
        {"memAboutExtraInfo", w.memAboutExtraInfo, "pAbout"},
        {"scrAbout", w.scrAbout, "pAbout"},
        {"imgInfo", w.imgInfo, "clientArea"},
        {"lblCopyright", w.lblCopyright, "clientArea"},
        {"menuResults", w.menuResults, "fMain"},
        {"miResultsCopy", w.miResultsCopy, "menuResults"},
        {"miResultsCopyPartner", w.miResultsCopyPartner, "menuResults"},
        {"menuNotes", w.menuNotes, "fMain"},
        {"miSelectAll", w.miSelectAll, "menuNotes"},
        {"miNotesCopy", w.miNotesCopy, "menuNotes"},
        {"menuSystem", w.menuSystem, "fMain"},
        {"miAbout", w.miAbout, "menuSystem"},
        {"miMinimize", w.miMinimize, "menuSystem"},
        {"miRollUp", w.miRollUp, "menuSystem"},
        {"miClose", w.miClose, "menuSystem"},
        {"timerAbout", w.timerAbout, "fMain"},
        {"timerFirstLetterSearch", w.timerFirstLetterSearch, "fMain"},
        {"timerListViewSearch", w.timerListViewSearch, "fMain"},
    };
    for (const auto& c : controls) {
        const QString name = QLatin1String(c.name);
        QVERIFY2(c.object, c.name);
        QCOMPARE(w.findChildren<QObject*>(name).size(), 1);
        QCOMPARE(w.findChild<QObject*>(name), c.object);
        QVERIFY2(c.object->parent() && c.object->parent()->objectName() == QLatin1String(c.parent), c.name);
    }
    // The actions are the entries of their menus.
    // The system menu also holds what the caption bar's buttons do, between separators.
    QCOMPARE(w.menuResults->actions(), (QList<QAction*>{w.miResultsCopy, w.miResultsCopyPartner}));
    QCOMPARE(w.menuNotes->actions(), (QList<QAction*>{w.miSelectAll, w.miNotesCopy}));
    QList<QAction*> systemItems = w.menuSystem->actions();
    QCOMPARE(systemItems.size(), 6);
    QVERIFY(systemItems[1]->isSeparator() && systemItems[4]->isSeparator());
    systemItems.removeAt(4);
    systemItems.removeAt(1);
    QCOMPARE(systemItems, (QList<QAction*>{w.miAbout, w.miMinimize, w.miRollUp, w.miClose}));

    // Each pair of option buttons is exclusive.
    QCOMPARE(w.rbDisplayOrder1->group(), w.displayOrderGroup);
    QCOMPARE(w.rbDisplayOrder2->group(), w.displayOrderGroup);
    QCOMPARE(w.rbIntLang1->group(), w.interfaceGroup);
    QCOMPARE(w.rbIntLang2->group(), w.interfaceGroup);
    QVERIFY(w.displayOrderGroup->exclusive() && w.interfaceGroup->exclusive());

    // The timers fire once per start.
    const struct {
        QTimer* timer;
        int interval;
    } timers[] = {{w.timerAbout, 10000}, {w.timerFirstLetterSearch, 500}, {w.timerListViewSearch, 400}};
    for (const auto& t : timers) {
        QCOMPARE(t.timer->interval(), t.interval);
        QVERIFY(t.timer->isSingleShot());
        QVERIFY(!t.timer->isActive());
    }
}

void TestWindowStartup::startGroupOfRealContent()
{
    const TProductValues& p = ThisProduct();
    TfMain w(p, BuiltInContent());
    const TRowsExpected expected = GroupOfSideA(BuiltInContent(), u"a"_s, p.strKeyPrefix, HexToStr(p.strKeyHex));
    QCOMPARE(expected.captions.size(), ProductShape().groupsA.value(QChar(u'a')));
    QVERIFY(!expected.captions.isEmpty());
    CompareRows(w, expected, w.Store().iNumbOfEntries);
    if (QTest::currentTestFailed())
        return;
    // Every term opened: a wrong key part would leave them empty on both sides of the comparison.
    QVERIFY(!expected.captions.contains(QString()));
    QVERIFY(!expected.subItems.contains(QString()));
}

void TestWindowStartup::listHookUntilDestroy()
{
    TTestContent content(kPairs, QString());
    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    TfMain w(p, content.Content());
    QVERIFY(w.ListHookInstalled());

    // While hooked, any event to the list hides its horizontal scroll bar again.
    w.lvResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QEvent poke(QEvent::User);
    QCoreApplication::sendEvent(w.lvResults, &poke);
    QCOMPARE(w.lvResults->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(w.lvResults->horizontalScrollBar()->isHidden());

    w.FormDestroy();
    QVERIFY(!w.ListHookInstalled());
    w.lvResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QCoreApplication::sendEvent(w.lvResults, &poke);
    QCOMPARE(w.lvResults->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TestWindowStartup::layout_data()
{
    QTest::addColumn<TProductValues>("product");
    QTest::addColumn<TLayout>("expected");

    // This product: two columns of 500 px, options in three groups, no notes.
    const TLayout base{
        .client = {517, 411},
        .column1 = 245,
        .column2 = 255,
        .columns = 2,
        .listWidth = 500,
        .scrResultsLeft = 484,
        .editWidth = 209,
        .options = {500, 112},
        .gbInterface = {336, 10, 152, 91},
        .searchInShown = true,
        .searchInHeight = 91,
        .searchOptionsHeight = 91,
        .onTopTop = 62,
        .searchInNotesTop = 62,
        .searchInNotesShown = false,
        .searchInNotesChecked = true,
        .notesShown = false,
        .notes = {516, 8, 303, 370},
        .notesEditHeight = 365,
        .languageControlsShown = true,
        .interfaceButtonsShown = true,
        .about = {94, 98, 328, 190},
    };
    const TProductValues& product = ThisProduct();
    QTest::newRow("this product") << product << base;

    TProductValues p = product;
    TLayout l = base;
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    l.client = {827, 411};
    l.notesShown = true;
    // The first row has no note: the note box takes the scroll bar's place.
    l.notesEditWidth = 298;
    l.searchInNotesShown = true;
    l.searchInNotesChecked = false;
    l.about.moveLeft(249);
    QTest::newRow("notes, searched") << p << l;

    p.blnSearchInNotes = 0;
    l.searchInNotesShown = false;
    l.searchInNotesChecked = true;
    QTest::newRow("notes, not searched") << p << l;

    p = product;
    l = base;
    p.iNumbOfLang = 1;
    l.column1 = 490;
    l.column2 = 0;
    l.columns = 1;
    l.editWidth = 417;
    l.languageControlsShown = l.interfaceButtonsShown = false;
    QTest::newRow("one column") << p << l;

    // Compact: the interface group moves under the search-in group and everything is 160 px
    // narrower.
    p = product;
    l = base;
    p.blnCompactLayout = 1;
    l.client = {357, 411};
    l.listWidth = 340;
    l.scrResultsLeft = 324;
    l.editWidth = 49;
    l.options = {340, 112};
    l.gbInterface = {175, 58, 152, 43};
    l.searchInHeight = 43;
    l.onTopTop = l.searchInNotesTop = 17;
    l.about.moveLeft(14);
    QTest::newRow("compact, search-in group") << p << l;

    p.strLang1NameB = p.strLang1NameA;
    l.interfaceButtonsShown = false;
    QTest::newRow("compact, equal language names") << p << l;

    p.strLang1NameB = product.strLang1NameB;
    p.iNumbOfLang = 1;
    l.column1 = 340;
    l.column2 = 0;
    l.columns = 1;
    l.editWidth = 257;
    l.languageControlsShown = l.interfaceButtonsShown = false;
    QTest::newRow("compact, search-in group, one column") << p << l;

    p.blnSearchInGroup = 0;
    l.client = {357, 390};
    l.options = {340, 91};
    l.gbInterface = {175, 10, 152, 70};
    l.searchInShown = false;
    l.searchInHeight = 91;
    l.searchOptionsHeight = 70;
    l.searchInNotesTop = 62;
    l.searchInNotesChecked = false;
    l.notes.setHeight(349);
    l.notesEditHeight = 344;
    l.about = {14, 88, 328, 190};
    QTest::newRow("compact, no search-in group, one column") << p << l;

    p.iNumbOfLang = 2;
    l = base;
    l.client = {357, 411};
    l.listWidth = 340;
    l.scrResultsLeft = 324;
    l.editWidth = 49;
    l.options = {340, 112};
    l.gbInterface = {175, 10, 152, 91};
    l.searchInShown = false;
    l.searchInNotesChecked = false;
    l.about.moveLeft(14);
    QTest::newRow("compact, no search-in group") << p << l;

    p = product;
    p.blnCompactLayout = 1;
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    l = base;
    l.client = {667, 411};
    l.listWidth = 340;
    l.scrResultsLeft = 324;
    l.editWidth = 49;
    l.options = {340, 112};
    l.gbInterface = {175, 58, 152, 43};
    l.searchInHeight = 43;
    l.onTopTop = l.searchInNotesTop = 17;
    l.searchInNotesShown = true;
    l.searchInNotesChecked = false;
    l.notesShown = true;
    l.notesEditWidth = 298;
    l.notes.moveLeft(356);
    l.about.moveLeft(169);
    QTest::newRow("compact, notes") << p << l;

    // A single interface language: its buttons go and "always on top" takes the first place.
    p = product;
    p.strLang1NameB = p.strLang1NameA;
    l = base;
    l.onTopTop = 20;
    l.interfaceButtonsShown = false;
    QTest::newRow("equal language names") << p << l;
}

void TestWindowStartup::layout()
{
    QFETCH(TProductValues, product);
    QFETCH(TLayout, expected);
    product.strKeyHex.clear();
    TTestContent content(kPairs, QString());
    TfMain w(product, content.Content());

    QCOMPARE(w.clientArea->size(), expected.client);
    // The window's size is the client area's with our caption bar above it.
    QCOMPARE(w.size(), expected.client + QSize(0, w.CaptionBarHeight()));
    QCOMPARE(w.captionBar->geometry(), QRect(0, 0, expected.client.width(), w.CaptionBarHeight()));

    QCOMPARE(w.ColumnWidth1(), expected.column1);
    QCOMPARE(w.ColumnWidth2(), expected.column2);
    QCOMPARE(w.lvResults->Model()->Columns(), expected.columns);
    QCOMPARE(w.lvResults->header()->sectionSize(0), expected.column1);
    if (expected.columns == 2)
        QCOMPARE(w.lvResults->header()->sectionSize(1), expected.column2);

    QCOMPARE(w.pResults->x(), 8);
    QCOMPARE(w.pResults->width(), expected.listWidth);
    QCOMPARE(w.lvResults->x(), 0);
    QCOMPARE(w.lvResults->width(), expected.listWidth);
    QCOMPARE(w.pSearch->width(), expected.listWidth);
    QCOMPARE(w.scrResults->width(), 19);
    QCOMPARE(w.scrResults->x(), expected.scrResultsLeft);
    QCOMPARE(w.EditSearch->width(), expected.editWidth);
    QCOMPARE(w.progressSearch->x(), w.pSearch->x());
    QCOMPARE(w.progressSearch->width(), expected.listWidth);

    QCOMPARE(w.pOptions->size(), expected.options);
    QCOMPARE(w.gbInterface->geometry(), expected.gbInterface);
    QCOMPARE(!w.gbSearchIn->isHidden(), expected.searchInShown);
    QCOMPARE(w.gbSearchIn->height(), expected.searchInHeight);
    QCOMPARE(w.gbSearchOptions->height(), expected.searchOptionsHeight);
    QCOMPARE(w.chkOnTop->y(), expected.onTopTop);
    QCOMPARE(w.chkSearchInNotes->y(), expected.searchInNotesTop);
    QCOMPARE(!w.chkSearchInNotes->isHidden(), expected.searchInNotesShown);
    QCOMPARE(w.chkSearchInNotes->isChecked(), expected.searchInNotesChecked);

    QCOMPARE(!w.pNotes->isHidden(), expected.notesShown);
    QCOMPARE(w.pNotes->geometry(), expected.notes);
    QCOMPARE(w.reNotes->width(), expected.notesEditWidth);
    QCOMPARE(w.reNotes->height(), expected.notesEditHeight);
    QCOMPARE(w.scrNotes->geometry(), QRect(product.iNotesWidthScroll + 5, 0, 19, expected.notes.height()));

    for (QWidget* c : {static_cast<QWidget*>(w.chkSearchInLang1), static_cast<QWidget*>(w.chkSearchInLang2),
                       static_cast<QWidget*>(w.rbDisplayOrder1), static_cast<QWidget*>(w.rbDisplayOrder2)})
        QCOMPARE(!c->isHidden(), expected.languageControlsShown);
    QCOMPARE(!w.rbIntLang1->isHidden(), expected.interfaceButtonsShown);
    QCOMPARE(!w.rbIntLang2->isHidden(), expected.interfaceButtonsShown);

    // The about panel waits hidden, centred on the window.
    QVERIFY(w.pAbout->isHidden());
    QCOMPARE(w.pAbout->geometry(), expected.about);

    // Whatever the layout, the start group is listed under the first language's interface.
    QCOMPARE(w.EditSearch->maxLength(), product.iMaxSearchLen);
    QCOMPARE(w.lvResults->RowCount(), 3);
    QCOMPARE(w.lvResults->SelectedRow(), 0);
    QCOMPARE(w.windowTitle(), product.strAppTitleA);
}

void TestWindowStartup::accentsOption_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("offered") << 1;
    QTest::newRow("not offered") << 0;
}

void TestWindowStartup::accentsOption()
{
    QFETCH(int, option);
    TProductValues p = ThisProduct();
    p.strKeyHex.clear();
    p.blnAccentsOption = static_cast<uint8_t>(option);
    TTestContent content(kPairs, QString());
    TfMain w(p, content.Content());
    QCOMPARE(!w.chkIgnoreAccents->isHidden(), option == 1);
    QCOMPARE(w.chkIgnoreAccents->isChecked(), option == 1);
}

void TestWindowStartup::startListing_data()
{
    QTest::addColumn<QString>("keyHex");
    QTest::addColumn<QString>("startLetter");
    QTest::addColumn<int>("langs");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("subItems");

    const QString key = ThisProduct().strKeyHex;
    const QStringList groupA = {u"abri (m)"_s, u"aiguillage (m)"_s, u"arr\u00EAt (m)"_s};
    const QStringList partnersA = {u"riparo (m)"_s, u"scambio (m)"_s, u"fermata (f)"_s};
    QTest::newRow("sealed") << key << u"a"_s << 2 << groupA << partnersA;
    QTest::newRow("plain form") << QString() << u"a"_s << 2 << groupA << partnersA;
    QTest::newRow("one column") << key << u"a"_s << 1 << groupA << QStringList{QString(), QString(), QString()};
    QTest::newRow("start letter w") << key << u"w"_s << 2 << QStringList{u"wagon (m)"_s}
                                    << QStringList{u"vagone (m)"_s};
    QTest::newRow("start letter with no group") << key << u"z"_s << 2 << QStringList() << QStringList();
    // Products that list everything start with the whole of side A.
    const TTestContent ordered(kPairs, QString());
    QStringList all, partners;
    for (int slot = 0; slot < ordered.Count(); ++slot) {
        all << ordered.FrenchAt(slot);
        partners << ordered.ItalianAt(ordered.Ordered().sideA[static_cast<size_t>(slot)].partnerSlot);
    }
    QTest::newRow("list everything") << key << u"*"_s << 2 << all << partners;
    QTest::newRow("list everything, plain form") << QString() << u"*"_s << 2 << all << partners;
}

void TestWindowStartup::startListing()
{
    QFETCH(QString, keyHex);
    QFETCH(QString, startLetter);
    QFETCH(int, langs);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, subItems);

    TProductValues p = ThisProduct();
    p.strKeyHex = keyHex;
    p.strStartLetter = startLetter;
    p.iNumbOfLang = static_cast<uint8_t>(langs);
    TTestContent content(kPairs, TTestContent::Passphrase(p.strKeyPrefix, p.strKeyHex));
    TfMain w(p, content.Content());

    TRowsExpected expected{captions, subItems, {}};
    for (const QString& caption : captions) {
        int pair = 0;
        while (kPairs[static_cast<size_t>(pair)].first != caption)
            ++pair;
        expected.ids.push_back(content.IdOf(pair));
    }
    CompareRows(w, expected, content.Count());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.lvResults->SelectedRow(), captions.isEmpty() ? -1 : 0);
    QCOMPARE(w.lvResults->Model()->Columns(), captions.isEmpty() ? 0 : langs);
    QCOMPARE(w.AllShown(), startLetter == u"*"_s);
    QVERIFY(w.lblResultsCount->text().isEmpty());
    // Whatever was listed, the controls are left working.
    QVERIFY(w.pSearch->isEnabled() && w.EditSearch->isEnabled() && w.pResults->isEnabled());
}

QTEST_MAIN(TestWindowStartup)
#include "tst_window_startup.moc"
