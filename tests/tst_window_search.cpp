// The full search through the window: Enter in the box and the button, the refusal of short
// texts, the count label in both interfaces, the rows and their pair numbers, the display order
// and the option boxes, and the products that limit the results, list everything or search notes.
#include "ClickableLabel.h"
#include "KeyPress.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

// The pairs of the test content, in the order given to it. Their pair numbers (IDs) and slots
// differ: "âme" and "Être" stand in groups of their own after "a" and "e" on the French side.
enum TPair {
    Aiguillage,
    Ame,
    Arret,
    EcoleLower,
    EcoleCapital,
    Eleve,
    Essieu,
    Etre,
    Evitement,
    Gue,
    LEssieu,
    Lest,
    RailRoute,
    Railway,
    SemiSpaced,
    SemiHyphen,
    Train,
    Wagon,
};

const TTestContent::TPairs& Pairs()
{
    static const TTestContent::TPairs pairs{
        {u"aiguillage (m)"_s, u"scambio (m)"_s},
        {u"\u00E2me (f)"_s, u"anima (f)"_s},
        {u"arr\u00EAt (m)"_s, u"fermata (f)"_s},
        {u"\u00E9cole"_s, u"scuola (f)"_s},
        {u"\u00C9cole"_s, u"Scuola (f)"_s},
        {u"\u00E9lev\u00E9"_s, u"alto"_s},
        {u"essieu (m)"_s, u"asse (m)"_s},
        {u"\u00CAtre"_s, u"essere"_s},
        {u"\u00E9vitement (m)"_s, u"binario di precedenza (m)"_s},
        {u"gu\u00E9 (m)"_s, u"vado (m)"_s},
        {u"l'essieu (m)"_s, u"l'asse (m)"_s},
        {u"lest (m)"_s, u"zavorra (f)"_s},
        {u"rail-route"_s, u"strada-rotaia (f)"_s},
        {u"railway"_s, u"ferrovia (f)"_s},
        {u"semi remorque"_s, u"semirimorchio"_s},
        {u"semi-remorque (f)"_s, u"semirimorchio (m)"_s},
        {u"train (m)"_s, u"treno (m)"_s},
        {u"wagon (m)"_s, u"vagone (m)"_s},
    };
    return pairs;
}

// The one word that only a note holds, in the note of a pair whose ID is not its slot.
const QString kNoteWord = u"cat\u00E9naire"_s;
const QString kArretNote = u"Point d'arr\u00EAt sous la cat\u00E9naire."_s;
const QString kAiguillageNote = u"Appareil de voie."_s;

std::vector<QString> NotesById()
{
    const TTestContent probe(Pairs(), QString());
    std::vector<QString> notes(Pairs().size());
    notes[static_cast<size_t>(probe.IdOf(Arret))] = kArretNote;
    notes[static_cast<size_t>(probe.IdOf(Aiguillage))] = kAiguillageNote;
    return notes;
}

// Options moved away from their defaults (case-insensitive, accents ignored, not whole words).
enum TOption {
    Plain = 0,
    WholeWords = 1,
    CaseSensitive = 2,
    KeepAccents = 4,
};

enum TProductKind {
    LetterGroups,    // this product: lists a start group
    LimitedTo3,      // at most three results
    ListsEverything, // lists every entry instead of a letter group
    SearchesNotes,   // notes, searched, with the progress bar
};

TProductValues ProductOf(TProductKind kind)
{
    TProductValues p = ThisProduct();
    switch (kind) {
    case LetterGroups: break;
    case LimitedTo3: p.iMaxResults = 3; break;
    case ListsEverything: p.strStartLetter = p.strAllLetters; break;
    case SearchesNotes:
        p.blnNotes = 1;
        p.blnSearchInNotes = 1;
        p.blnSearchProgress = 1;
        break;
    }
    return p;
}

struct TSearchWindow {
    explicit TSearchWindow(const TProductValues& values, const std::vector<QString>& notesById = {},
                           const TTestContent::TPairs& pairs = Pairs())
        : product(values), content(pairs, TTestContent::Passphrase(product.strKeyPrefix, product.strKeyHex), notesById),
          w(product, content.Content())
    {
        w.SetMessageSink([this](const QString& m) {
            messages << m;
            if (onMessage)
                onMessage();
        });
    }
    explicit TSearchWindow(TProductKind kind = LetterGroups)
        : TSearchWindow(ProductOf(kind), kind == SearchesNotes ? NotesById() : std::vector<QString>{})
    {
    }

    TProductValues product;
    TTestContent content;
    TfMain w;
    QStringList messages;
    std::function<void()> onMessage;
};

// The typing timers run out, as for a user who pauses before going on.
void Pause(TfMain& w)
{
    if (w.timerListViewSearch->isActive())
        w.timerListViewSearchTimer();
    if (w.timerFirstLetterSearch->isActive())
        w.timerFirstLetterSearchTimer();
}

// Types the text key by key into the emptied box, then lets the typing pause end.
void Type(TfMain& w, const QString& text)
{
    Termario::Testing::TypeKeys(w.EditSearch, text);
    QCOMPARE(w.EditSearch->text(), text);
    Pause(w);
}

// Puts the whole text in the box at once, as a paste does.
void Paste(TfMain& w, const QString& text)
{
    w.EditSearch->setText(text);
    Pause(w);
}

void Search(TfMain& w, const QString& text)
{
    Type(w, text);
    QTest::keyClick(w.EditSearch, Qt::Key_Return);
}

QStringList Captions(const TfMain& w)
{
    QStringList out;
    const TResultsModel* model = w.lvResults->Model();
    for (int row = 0; row < model->Rows(); ++row)
        out << model->Caption(row);
    return out;
}

QStringList SubItems(const TfMain& w)
{
    QStringList out;
    const TResultsModel* model = w.lvResults->Model();
    for (int row = 0; row < model->Rows(); ++row)
        out << model->SubItem(row);
    return out;
}

QList<int> RowIds(const TfMain& w)
{
    QList<int> out;
    for (int row = 0; row < w.lvResults->RowCount(); ++row)
        out << w.RowEntries().at(static_cast<size_t>(row));
    return out;
}

QStringList French(const QList<int>& pairs)
{
    QStringList out;
    for (int p : pairs)
        out << Pairs()[static_cast<size_t>(p)].first;
    return out;
}

QStringList Italian(const QList<int>& pairs)
{
    QStringList out;
    for (int p : pairs)
        out << Pairs()[static_cast<size_t>(p)].second;
    return out;
}

QList<int> IdsOf(const TTestContent& content, const QList<int>& pairs)
{
    QList<int> out;
    for (int p : pairs)
        out << content.IdOf(p);
    return out;
}

// Every pair in the order of one side's slots.
QList<int> AllPairsBySlot(const TTestContent& content, bool sideA)
{
    QList<int> out;
    const auto& side = sideA ? content.Ordered().sideA : content.Ordered().sideB;
    for (const auto& entry : side)
        out << entry.pair;
    return out;
}

// Shown and active, so that the focus can be checked; the about panel that the first
// activation opens is closed as its timer would.
bool ShowActive(TfMain& w)
{
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    if (!w.pAbout->isHidden())
        w.timerAboutTimer();
    return w.pAbout->isHidden() && w.EditSearch->isEnabled();
}

class TShowCounter : public QObject {
public:
    explicit TShowCounter(QWidget* watched) { watched->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QObject::eventFilter(watched, event);
    }
};

const QString kMinLenA = u"Le texte \u00E0 rechercher doit \u00EAtre au moins 3 caract\u00E8res."_s;
const QString kTooManyA = u"Trop de correspondances. Seules les premi\u00E8res 3 seront affich\u00E9es."_s;

} // namespace

class TestWindowSearch : public QObject {
    Q_OBJECT

private slots:
    void fixture();
    void matching_data();
    void matching();
    void minimumLength_data();
    void minimumLength();
    void countLabel_data();
    void countLabel();
    void rowsFollowDisplayOrder();
    void clickOnTheCheckedButtonChangesNothing_data();
    void clickOnTheCheckedButtonChangesNothing();
    void noMatchInLetterGroups();
    void sideBoxesNameSides_data();
    void sideBoxesNameSides();
    void optionClickThenOrderSwitch_data();
    void optionClickThenOrderSwitch();
    void orderSwitchWithoutSearch_data();
    void orderSwitchWithoutSearch();
    void languageBoxes_data();
    void languageBoxes();
    void tooManyResults_data();
    void tooManyResults();
    void listEverythingStart();
    void listEverythingNoMatch_data();
    void listEverythingNoMatch();
    void listEverythingNoMatchFollowsOrder();
    void listEverythingOrderSwitch_data();
    void listEverythingOrderSwitch();
    void notesSearch_data();
    void notesSearch();
    void progressSteps_data();
    void progressSteps();
    void settlesAfterEverySearch_data();
    void settlesAfterEverySearch();
};

// The content must give the cases below what they rely on.
void TestWindowSearch::fixture()
{
    TSearchWindow f;
    QVERIFY(f.content.IdOf(Ame) != f.content.SlotAOf(Ame));
    QVERIFY(f.content.IdOf(Arret) != f.content.SlotAOf(Arret));
    QVERIFY(f.content.IdOf(Etre) != f.content.SlotAOf(Etre));
    QVERIFY(f.w.rbDisplayOrder1->isChecked());
    QVERIFY(f.w.chkIgnoreAccents->isChecked());
    QVERIFY(!f.w.chkCaseSensitive->isChecked());
    QVERIFY(!f.w.chkWholeWordsOnly->isChecked());
    QVERIFY(f.w.btnSearch1->isDefault());
    QCOMPARE(Captions(f.w), French({Aiguillage, Arret}));
}

void TestWindowSearch::matching_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("found");

    QTest::newRow("rail finds railway") << u"rail"_s << int(Plain) << int(Railway) << true;
    QTest::newRow("whole word rail not railway") << u"rail"_s << int(WholeWords) << int(Railway) << false;
    QTest::newRow("whole word rail finds rail-route") << u"rail"_s << int(WholeWords) << int(RailRoute) << true;
    QTest::newRow("semi-remorque finds itself") << u"semi-remorque"_s << int(WholeWords) << int(SemiHyphen) << true;
    QTest::newRow("semi-remorque finds semi remorque")
        << u"semi-remorque"_s << int(WholeWords) << int(SemiSpaced) << true;
    QTest::newRow("semi remorque finds semi-remorque")
        << u"semi remorque"_s << int(WholeWords) << int(SemiHyphen) << true;
    QTest::newRow("semi-remorque not semi remorque without whole words")
        << u"semi-remorque"_s << int(Plain) << int(SemiSpaced) << false;
    QTest::newRow("words only in order") << u"remorque semi"_s << int(WholeWords) << int(SemiHyphen) << false;
    QTest::newRow("whole word essieu not l'essieu") << u"essieu"_s << int(WholeWords) << int(LEssieu) << false;
    QTest::newRow("whole word essieu finds essieu") << u"essieu"_s << int(WholeWords) << int(Essieu) << true;
    QTest::newRow("essieu finds l'essieu") << u"essieu"_s << int(Plain) << int(LEssieu) << true;
    QTest::newRow("TRAIN finds train") << u"TRAIN"_s << int(Plain) << int(Train) << true;
    QTest::newRow("case-sensitive TRAIN") << u"TRAIN"_s << int(CaseSensitive) << int(Train) << false;
    QTest::newRow("ECOLE with accent finds lower case") << u"\u00C9COLE"_s << int(Plain) << int(EcoleLower) << true;
    QTest::newRow("ECOLE with accent finds capital") << u"\u00C9COLE"_s << int(Plain) << int(EcoleCapital) << true;
    QTest::newRow("ECOLE with accent, accents kept") << u"\u00C9COLE"_s << int(KeepAccents) << int(EcoleLower) << true;
    QTest::newRow("case-sensitive ECOLE with accent")
        << u"\u00C9COLE"_s << int(CaseSensitive) << int(EcoleLower) << false;
    QTest::newRow("case-sensitive Ecole finds the capital")
        << u"Ecole"_s << int(CaseSensitive) << int(EcoleCapital) << true;
    QTest::newRow("case-sensitive Ecole not lower case")
        << u"Ecole"_s << int(CaseSensitive) << int(EcoleLower) << false;
    QTest::newRow("case-sensitive Etre not circumflex") << u"Etre"_s << int(CaseSensitive) << int(Etre) << false;
    QTest::newRow("ETRE finds circumflex") << u"ETRE"_s << int(Plain) << int(Etre) << true;
    QTest::newRow("Etre, accents kept") << u"Etre"_s << int(KeepAccents) << int(Etre) << false;
    QTest::newRow("ELEVE finds eleve with accents") << u"ELEVE"_s << int(Plain) << int(Eleve) << true;
    QTest::newRow("ELEVE, accents kept") << u"ELEVE"_s << int(KeepAccents) << int(Eleve) << false;
    QTest::newRow("Italian word finds its pair") << u"vagone"_s << int(Plain) << int(Wagon) << true;
}

void TestWindowSearch::matching()
{
    QFETCH(QString, typed);
    QFETCH(int, flags);
    QFETCH(int, pair);
    QFETCH(bool, found);

    TSearchWindow f;
    f.w.chkWholeWordsOnly->setChecked(flags & WholeWords);
    f.w.chkCaseSensitive->setChecked(flags & CaseSensitive);
    f.w.chkIgnoreAccents->setChecked(!(flags & KeepAccents));
    QSignalSpy columnInserts(f.w.lvResults->Model(), &QAbstractItemModel::columnsInserted);
    Search(f.w, typed);
    QVERIFY(f.messages.isEmpty());
    // The columns come with the rows, at their widths.
    QCOMPARE(columnInserts.count(), 0);
    QCOMPARE(f.w.lvResults->header()->sectionSize(0), 245);
    QCOMPARE(f.w.lvResults->header()->sectionSize(1), 255);
    const QStringList captions = Captions(f.w);
    const qsizetype row = captions.indexOf(Pairs()[static_cast<size_t>(pair)].first);
    QCOMPARE(row >= 0, found);
    if (found) {
        QCOMPARE(SubItems(f.w).at(row), Pairs()[static_cast<size_t>(pair)].second);
        QCOMPARE(f.w.RowEntries().at(static_cast<size_t>(row)), f.content.IdOf(pair));
    }
    QCOMPARE(f.w.lblResultsCount->text().section(u' ', 0, 0), QString::number(captions.size()));
}

// Fewer than three characters after trimming: the message, and nothing else moves.
void TestWindowSearch::minimumLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("trigger"); // a key, or 0 for the button
    QTest::addColumn<bool>("refused");

    QTest::newRow("two letters, Enter") << u"wa"_s << int(Qt::Key_Return) << true;
    QTest::newRow("two letters, keypad Enter") << u"wa"_s << int(Qt::Key_Enter) << true;
    QTest::newRow("two letters, button") << u"wa"_s << 0 << true;
    QTest::newRow("one letter") << u"w"_s << int(Qt::Key_Return) << true;
    QTest::newRow("two letters among spaces") << u"  wa   "_s << int(Qt::Key_Return) << true;
    QTest::newRow("two letters and a tab") << u"wa\t"_s << int(Qt::Key_Return) << true;
    QTest::newRow("three letters") << u"wag"_s << int(Qt::Key_Return) << false;
    QTest::newRow("three letters among spaces") << u" wag "_s << 0 << false;
    QTest::newRow("no-break space is a blank") << u"wa\u00A0"_s << int(Qt::Key_Return) << true;
}

void TestWindowSearch::minimumLength()
{
    QFETCH(QString, text);
    QFETCH(int, trigger);
    QFETCH(bool, refused);

    TSearchWindow f(SearchesNotes);
    Paste(f.w, text);
    f.w.lvResults->SelectRow(f.w.lvResults->RowCount() - 1);
    const QStringList captions = Captions(f.w);
    const QList<int> ids = RowIds(f.w);
    const int selected = f.w.lvResults->SelectedRow();
    const QString label = f.w.lblResultsCount->text();
    const QString notes = f.w.reNotes->toPlainText();
    const bool allShown = f.w.AllShown();
    QSignalSpy resets(f.w.lvResults->Model(), &QAbstractItemModel::modelReset);

    if (trigger)
        QTest::keyClick(f.w.EditSearch, static_cast<Qt::Key>(trigger));
    else
        f.w.btnSearch1->click();

    if (!refused) {
        QVERIFY(f.messages.isEmpty());
        QVERIFY(f.w.lblResultsCount->text().endsWith(u"correspondances"_s)
                || f.w.lblResultsCount->text().endsWith(u"correspondance"_s));
        return;
    }
    QCOMPARE(f.messages, QStringList{kMinLenA});
    QCOMPARE(Captions(f.w), captions);
    QCOMPARE(RowIds(f.w), ids);
    QCOMPARE(f.w.lvResults->SelectedRow(), selected);
    QCOMPARE(f.w.lblResultsCount->text(), label);
    QCOMPARE(f.w.reNotes->toPlainText(), notes);
    QCOMPARE(f.w.AllShown(), allShown);
    QCOMPARE(resets.count(), 0);
    QVERIFY(f.w.EditSearch->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestWindowSearch::countLabel_data()
{
    QTest::addColumn<bool>("interfaceB");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");

    QTest::newRow("A, one") << false << u"wagon"_s << u"1 correspondance"_s;
    QTest::newRow("A, none") << false << u"xyzw"_s << u"0 correspondances"_s;
    QTest::newRow("A, several") << false << u"(f)"_s << u"8 correspondances"_s;
    QTest::newRow("B, one") << true << u"wagon"_s << u"1 concordanza"_s;
    QTest::newRow("B, none") << true << u"xyzw"_s << u"0 concordanze"_s;
    QTest::newRow("B, several") << true << u"(f)"_s << u"8 concordanze"_s;
}

void TestWindowSearch::countLabel()
{
    QFETCH(bool, interfaceB);
    QFETCH(QString, typed);
    QFETCH(QString, label);

    TSearchWindow f;
    if (interfaceB)
        f.w.rbIntLang2->click();
    Search(f.w, typed);
    QCOMPARE(f.w.lblResultsCount->text(), label);
    QCOMPARE(QString::number(f.w.lvResults->RowCount()), label.section(u' ', 0, 0));
}

// Rows come in the primary side's slot order, each with its pair's number; switching the order
// after a search searches again in the other side's order.
void TestWindowSearch::rowsFollowDisplayOrder()
{
    TSearchWindow f;
    const QList<int> orderA{Arret, Ame, EcoleCapital, EcoleLower, Lest, RailRoute, Railway, SemiHyphen};
    const QList<int> orderB{Ame, Arret, Railway, EcoleCapital, EcoleLower, SemiHyphen, RailRoute, Lest};

    Search(f.w, u"(f)"_s);
    QCOMPARE(Captions(f.w), French(orderA));
    QCOMPARE(SubItems(f.w), Italian(orderA));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, orderA));
    QVERIFY(RowIds(f.w) != QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    // The row-to-pair table covers every slot; past the rows it holds zeros.
    QCOMPARE(f.w.RowEntries().size(), Pairs().size());
    for (size_t slot = orderA.size(); slot < Pairs().size(); ++slot)
        QCOMPARE(f.w.RowEntries()[slot], 0);
    QCOMPARE(f.w.lvResults->Model()->Columns(), 2);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    QVERIFY(!f.w.AllShown());

    f.w.rbDisplayOrder2->click();
    QCOMPARE(Captions(f.w), Italian(orderB));
    QCOMPARE(SubItems(f.w), French(orderB));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, orderB));
    QCOMPARE(f.w.lblResultsCount->text(), u"8 correspondances"_s);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);

    f.w.rbDisplayOrder1->click();
    QCOMPARE(Captions(f.w), French(orderA));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, orderA));
    QVERIFY(f.messages.isEmpty());
}

void TestWindowSearch::clickOnTheCheckedButtonChangesNothing_data()
{
    QTest::addColumn<QString>("first");    // a button clicked before, to check it
    QTest::addColumn<QString>("searched"); // empty: the start group is listed
    QTest::addColumn<QString>("clicked");  // the checked button, clicked again

    QTest::newRow("order 1, after a search") << QString() << u"(f)"_s << u"rbDisplayOrder1"_s;
    QTest::newRow("order 2, after a search") << u"rbDisplayOrder2"_s << u"(f)"_s << u"rbDisplayOrder2"_s;
    QTest::newRow("order 1, start group") << QString() << QString() << u"rbDisplayOrder1"_s;
    QTest::newRow("order 2, start group") << u"rbDisplayOrder2"_s << QString() << u"rbDisplayOrder2"_s;
    QTest::newRow("interface A, after a search") << QString() << u"(f)"_s << u"rbIntLang1"_s;
    QTest::newRow("interface B, start group") << u"rbIntLang2"_s << QString() << u"rbIntLang2"_s;
}

// The order or the interface did not change: neither a click nor the space key on the checked
// button lists again, and the row the user chose stays selected.
void TestWindowSearch::clickOnTheCheckedButtonChangesNothing()
{
    QFETCH(QString, first);
    QFETCH(QString, searched);
    QFETCH(QString, clicked);

    TSearchWindow f;
    QVERIFY(ShowActive(f.w));
    // A click on the button's mark.
    const auto click
        = [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2)); };
    if (!first.isEmpty())
        click(f.w.findChild<QRadioButton*>(first));
    if (!searched.isEmpty())
        Search(f.w, searched);
    QVERIFY(f.w.lvResults->RowCount() >= 2);
    const QRect row1 = f.w.lvResults->visualRect(f.w.lvResults->Model()->index(1, 0));
    QTest::mouseClick(f.w.lvResults->viewport(), Qt::LeftButton, Qt::NoModifier, row1.center());
    QCOMPARE(f.w.lvResults->SelectedRow(), 1);
    const QStringList captions = Captions(f.w);
    const QString label = f.w.lblResultsCount->text();
    const QString title = f.w.windowTitle();

    auto* button = f.w.findChild<QRadioButton*>(clicked);
    QVERIFY(button && button->isChecked());
    click(button);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);

    QVERIFY(button->isChecked());
    QCOMPARE(Captions(f.w), captions);
    QCOMPARE(f.w.lvResults->SelectedRow(), 1);
    QCOMPARE(f.w.lblResultsCount->text(), label);
    QCOMPARE(f.w.windowTitle(), title);
    QVERIFY(f.messages.isEmpty());
}

// Products that list letter groups show an empty list with its columns and the zero count.
void TestWindowSearch::noMatchInLetterGroups()
{
    TSearchWindow f;
    Search(f.w, u"xyzw"_s);
    QCOMPARE(f.w.lvResults->RowCount(), 0);
    QCOMPARE(f.w.lvResults->Model()->Columns(), 2);
    QCOMPARE(f.w.lblResultsCount->text(), u"0 correspondances"_s);
    QVERIFY(!f.w.AllShown());
    QVERIFY(f.messages.isEmpty());
}

// The "search in" boxes name the dictionary's sides, not the list's columns.
void TestWindowSearch::sideBoxesNameSides_data()
{
    QTest::addColumn<bool>("order2");
    QTest::addColumn<bool>("sideA");
    QTest::addColumn<bool>("sideB");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("subItems");

    QTest::newRow("order 1, side B only, Italian word")
        << false << false << true << u"vagone"_s << QStringList{u"wagon (m)"_s} << QStringList{u"vagone (m)"_s};
    QTest::newRow("order 1, side B only, French word")
        << false << false << true << u"wagon"_s << QStringList() << QStringList();
    QTest::newRow("order 2, side A only, French word")
        << true << true << false << u"wagon"_s << QStringList{u"vagone (m)"_s} << QStringList{u"wagon (m)"_s};
    QTest::newRow("order 2, side A only, Italian word")
        << true << true << false << u"vagone"_s << QStringList() << QStringList();
    QTest::newRow("order 2, side B only, Italian word")
        << true << false << true << u"vagone"_s << QStringList{u"vagone (m)"_s} << QStringList{u"wagon (m)"_s};
}

void TestWindowSearch::sideBoxesNameSides()
{
    QFETCH(bool, order2);
    QFETCH(bool, sideA);
    QFETCH(bool, sideB);
    QFETCH(QString, typed);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, subItems);

    TSearchWindow f;
    if (order2)
        f.w.rbDisplayOrder2->click();
    f.w.chkSearchInLang1->setChecked(sideA);
    f.w.chkSearchInLang2->setChecked(sideB);
    Search(f.w, typed);
    QCOMPARE(Captions(f.w), captions);
    QCOMPARE(SubItems(f.w), subItems);
    if (!captions.isEmpty())
        QCOMPARE(RowIds(f.w), QList<int>{f.content.IdOf(Wagon)});
}

// A click on any option box only empties the count label; with the label empty, switching the
// order no longer searches: it lists the letter group of the box's text and selects by type-ahead.
void TestWindowSearch::optionClickThenOrderSwitch_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("case-sensitive") << u"chkCaseSensitive"_s;
    QTest::newRow("ignore accents") << u"chkIgnoreAccents"_s;
    QTest::newRow("whole words") << u"chkWholeWordsOnly"_s;
    QTest::newRow("search in side A") << u"chkSearchInLang1"_s;
    QTest::newRow("search in side B") << u"chkSearchInLang2"_s;
}

void TestWindowSearch::optionClickThenOrderSwitch()
{
    QFETCH(QString, box);

    TSearchWindow f;
    Search(f.w, u"vag"_s);
    QCOMPARE(Captions(f.w), French({Wagon}));
    QCOMPARE(f.w.lblResultsCount->text(), u"1 correspondance"_s);

    auto* check = f.w.findChild<QCheckBox*>(box);
    QVERIFY(check);
    check->click();
    QCOMPARE(f.w.lblResultsCount->text(), QString());
    QCOMPARE(Captions(f.w), French({Wagon}));

    f.w.rbDisplayOrder2->click();
    QCOMPARE(Captions(f.w), Italian({Gue, Wagon}));
    QCOMPARE(SubItems(f.w), French({Gue, Wagon}));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, {Gue, Wagon}));
    QCOMPARE(f.w.lvResults->SelectedRow(), 1);
    QCOMPARE(f.w.lblResultsCount->text(), QString());
    QVERIFY(f.messages.isEmpty());
}

// Without a search on show, switching relists: the other side's start group for an empty box, the
// group of the box's letter, then type-ahead; nothing at all when the current list is empty.
void TestWindowSearch::orderSwitchWithoutSearch_data()
{
    QTest::addColumn<bool>("fromOrder2");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("selected");

    QTest::newRow("empty box") << false << QString() << Italian({Eleve, Ame, Essieu}) << 0;
    QTest::newRow("blank box") << false << u"  "_s << Italian({Eleve, Ame, Essieu}) << 0;
    QTest::newRow("empty box, back to side A") << true << QString() << French({Aiguillage, Arret}) << 0;
    QTest::newRow("one letter") << false << u"t"_s << Italian({Train}) << 0;
    QTest::newRow("two letters select by type-ahead")
        << false << u"se"_s << Italian({Aiguillage, EcoleCapital, EcoleLower, SemiSpaced, SemiHyphen, RailRoute}) << 3;
    QTest::newRow("no group on side A for the letter") << false << u"z"_s << QStringList() << -1;
    QTest::newRow("no group on side A for two letters") << false << u"za"_s << QStringList() << -1;
    QTest::newRow("no group on side A, back from side B") << true << u"z"_s << QStringList() << -1;
}

void TestWindowSearch::orderSwitchWithoutSearch()
{
    QFETCH(bool, fromOrder2);
    QFETCH(QString, typed);
    QFETCH(QStringList, captions);
    QFETCH(int, selected);

    TSearchWindow f;
    if (fromOrder2)
        f.w.rbDisplayOrder2->click();
    Type(f.w, typed);
    QCOMPARE(f.w.lblResultsCount->text(), QString());
    (fromOrder2 ? f.w.rbDisplayOrder1 : f.w.rbDisplayOrder2)->click();
    QCOMPARE(Captions(f.w), captions);
    QCOMPARE(f.w.lvResults->SelectedRow(), selected);
    QCOMPARE(f.w.lblResultsCount->text(), QString());
    QVERIFY(!f.w.AllShown());
    QVERIFY(f.messages.isEmpty());
}

// One language box stays ticked: unticking the last one ticks the other; every click empties
// the count label.
void TestWindowSearch::languageBoxes_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("sideA");
    QTest::addColumn<bool>("sideB");

    QTest::newRow("untick A") << QStringList{u"chkSearchInLang1"_s} << false << true;
    QTest::newRow("untick B") << QStringList{u"chkSearchInLang2"_s} << true << false;
    QTest::newRow("untick A then B") << QStringList{u"chkSearchInLang1"_s, u"chkSearchInLang2"_s} << true << false;
    QTest::newRow("untick B then A") << QStringList{u"chkSearchInLang2"_s, u"chkSearchInLang1"_s} << false << true;
    QTest::newRow("untick A, tick it again")
        << QStringList{u"chkSearchInLang1"_s, u"chkSearchInLang1"_s} << true << true;
}

void TestWindowSearch::languageBoxes()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, sideA);
    QFETCH(bool, sideB);

    TSearchWindow f;
    for (const QString& name : clicks) {
        Search(f.w, u"wagon"_s);
        QVERIFY(!f.w.lblResultsCount->text().isEmpty());
        auto* box = f.w.findChild<QCheckBox*>(name);
        QVERIFY(box);
        box->click();
        QCOMPARE(f.w.lblResultsCount->text(), QString());
    }
    QCOMPARE(f.w.chkSearchInLang1->isChecked(), sideA);
    QCOMPARE(f.w.chkSearchInLang2->isChecked(), sideB);
}

// The limit stops the scan at once with one message; the rows found so far stay and count.
void TestWindowSearch::tooManyResults_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("pairs");
    QTest::addColumn<bool>("message");

    QTest::newRow("more than the limit") << u"(f)"_s << QList<int>{Arret, Ame, EcoleCapital} << true;
    QTest::newRow("exactly the limit") << u"sse"_s << QList<int>{Essieu, Etre, LEssieu} << true;
    QTest::newRow("below the limit") << u"essieu"_s << QList<int>{Essieu, LEssieu} << false;
}

void TestWindowSearch::tooManyResults()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, pairs);
    QFETCH(bool, message);

    TSearchWindow f(LimitedTo3);
    int rowsAtMessage = -1;
    int columnsAtMessage = -1;
    bool boxEnabledAtMessage = true;
    f.onMessage = [&] {
        rowsAtMessage = f.w.lvResults->RowCount();
        columnsAtMessage = f.w.lvResults->Model()->Columns();
        boxEnabledAtMessage = f.w.EditSearch->isEnabled();
    };
    Search(f.w, typed);

    QCOMPARE(Captions(f.w), French(pairs));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, pairs));
    QCOMPARE(f.w.lblResultsCount->text(), QString::number(pairs.size()) + u" correspondances"_s);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    QCOMPARE(f.w.lvResults->Model()->Columns(), 2);
    QCOMPARE(f.w.lvResults->header()->sectionSize(0), 245);
    QCOMPARE(f.w.lvResults->header()->sectionSize(1), 255);
    if (!message) {
        QVERIFY(f.messages.isEmpty());
        return;
    }
    QCOMPARE(f.messages, QStringList{kTooManyA});
    // Shown at once, in the middle of the search: the columns come after the rows.
    QCOMPARE(rowsAtMessage, 3);
    QCOMPARE(columnsAtMessage, 0);
    QVERIFY(!boxEnabledAtMessage);
    QVERIFY(f.w.EditSearch->isEnabled());
}

void TestWindowSearch::listEverythingStart()
{
    TSearchWindow f(ListsEverything);
    QCOMPARE(Captions(f.w), French(AllPairsBySlot(f.content, true)));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, AllPairsBySlot(f.content, true)));
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    QCOMPARE(f.w.lblResultsCount->text(), QString());
    QVERIFY(f.w.AllShown());
}

// A search that finds nothing lists everything again; emptying the box afterwards only
// reselects the first row. After a search that found something, emptying the box refills.
void TestWindowSearch::listEverythingNoMatch_data()
{
    QTest::addColumn<bool>("interfaceB");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("refill");

    QTest::newRow("no match") << false << u"xyzw"_s << u"Aucune correspondance pour \"xyzw\""_s << false;
    QTest::newRow("no match, quoted trimmed")
        << false << u"  xyzw  "_s << u"Aucune correspondance pour \"xyzw\""_s << false;
    QTest::newRow("no match, interface B") << true << u"xyzw"_s << u"Nessuna concordanza per \"xyzw\""_s << false;
    QTest::newRow("a match") << false << u"wagon"_s << u"1 correspondance"_s << true;
}

void TestWindowSearch::listEverythingNoMatch()
{
    QFETCH(bool, interfaceB);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QFETCH(bool, refill);

    TSearchWindow f(ListsEverything);
    if (interfaceB)
        f.w.rbIntLang2->click();
    Search(f.w, typed);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.w.lblResultsCount->text(), label);
    QCOMPARE(f.w.AllShown(), !refill);
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    if (!refill) {
        QCOMPARE(Captions(f.w), French(AllPairsBySlot(f.content, true)));
        QCOMPARE(RowIds(f.w), IdsOf(f.content, AllPairsBySlot(f.content, true)));
    }

    f.w.lvResults->SelectRow(4);
    QSignalSpy resets(f.w.lvResults->Model(), &QAbstractItemModel::modelReset);
    f.w.EditSearch->clear();
    QVERIFY(f.w.timerFirstLetterSearch->isActive());
    f.w.timerFirstLetterSearchTimer();
    QCOMPARE(resets.count() > 0, refill);
    QVERIFY(f.w.AllShown());
    QCOMPARE(Captions(f.w), French(AllPairsBySlot(f.content, true)));
    QCOMPARE(f.w.lvResults->SelectedRow(), 0);
    QCOMPARE(f.w.lblResultsCount->text(), QString());
}

// The no-match label is a count label: switching the order searches again, in the other order.
void TestWindowSearch::listEverythingNoMatchFollowsOrder()
{
    TSearchWindow f(ListsEverything);
    Search(f.w, u"xyzw"_s);
    f.w.rbDisplayOrder2->click();
    QCOMPARE(Captions(f.w), Italian(AllPairsBySlot(f.content, false)));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, AllPairsBySlot(f.content, false)));
    QCOMPARE(f.w.lblResultsCount->text(), u"Aucune correspondance pour \"xyzw\""_s);
    QVERIFY(f.w.AllShown());
}

// Switching the order relists everything on the other side, then selects by type-ahead.
void TestWindowSearch::listEverythingOrderSwitch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");

    QTest::newRow("empty box") << QString() << u"alto"_s;
    QTest::newRow("one letter") << u"v"_s << u"alto"_s;
    QTest::newRow("type-ahead") << u"vag"_s << u"vagone (m)"_s;
}

void TestWindowSearch::listEverythingOrderSwitch()
{
    QFETCH(QString, typed);
    QFETCH(QString, selected);

    TSearchWindow f(ListsEverything);
    Type(f.w, typed);
    QVERIFY(f.w.AllShown());
    f.w.rbDisplayOrder2->click();
    QCOMPARE(Captions(f.w), Italian(AllPairsBySlot(f.content, false)));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, AllPairsBySlot(f.content, false)));
    QCOMPARE(f.w.lvResults->Model()->Caption(f.w.lvResults->SelectedRow()), selected);
    QVERIFY(f.w.AllShown());
    QCOMPARE(f.w.lblResultsCount->text(), QString());
}

// Notes are searched only when the product searches them and the notes box is ticked; the
// progress bar shows while the box is ticked in a product with the bar, and hides afterwards.
void TestWindowSearch::notesSearch_data()
{
    QTest::addColumn<int>("searchInNotes");
    QTest::addColumn<bool>("notesBox");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("barShown");

    QTest::newRow("notes searched") << 1 << true << 1 << true << true;
    QTest::newRow("notes box unticked") << 1 << false << 1 << false << false;
    QTest::newRow("product does not search notes") << 0 << true << 1 << false << true;
    QTest::newRow("product without the bar") << 1 << true << 0 << true << false;
}

void TestWindowSearch::notesSearch()
{
    QFETCH(int, searchInNotes);
    QFETCH(bool, notesBox);
    QFETCH(int, progress);
    QFETCH(bool, found);
    QFETCH(bool, barShown);

    TProductValues p = ProductOf(SearchesNotes);
    p.blnSearchInNotes = static_cast<uint8_t>(searchInNotes);
    p.blnSearchProgress = static_cast<uint8_t>(progress);
    TSearchWindow f(p, NotesById());
    QVERIFY(ShowActive(f.w));
    f.w.chkSearchInNotes->setChecked(notesBox);
    QCOMPARE(f.w.reNotes->toPlainText(), kAiguillageNote);
    TShowCounter bar(f.w.progressSearch);

    // Pasted, so that no letter group is listed before the search empties the notes panel.
    Paste(f.w, kNoteWord);
    QCOMPARE(f.w.reNotes->toPlainText(), kAiguillageNote);
    QTest::keyClick(f.w.EditSearch, Qt::Key_Return);
    QCOMPARE(bar.shows > 0, barShown);
    QVERIFY(f.w.progressSearch->isHidden());
    QVERIFY(f.messages.isEmpty());
    if (!found) {
        QCOMPARE(f.w.lvResults->RowCount(), 0);
        QCOMPARE(f.w.reNotes->toPlainText(), QString());
        return;
    }
    QCOMPARE(Captions(f.w), French({Arret}));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, {Arret}));
    QCOMPARE(f.w.reNotes->toPlainText(), kArretNote);

    f.w.rbDisplayOrder2->click();
    QCOMPARE(Captions(f.w), Italian({Arret}));
    QCOMPARE(RowIds(f.w), IdsOf(f.content, {Arret}));
    QCOMPARE(f.w.reNotes->toPlainText(), kArretNote);
    QVERIFY(f.w.progressSearch->isHidden());
}

// The bar advances once every iNumbOfEntries / 100 entries, rounded half to even; a step of
// zero never comes round. The bar's range is widened so that every advance shows.
void TestWindowSearch::progressSteps_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("advances");

    QTest::newRow("18 entries: step 0") << 18 << 0;
    QTest::newRow("50 entries: step 0.5 to 0") << 50 << 0;
    QTest::newRow("150 entries: step 1.5 to 2") << 150 << 75;
    QTest::newRow("250 entries: step 2.5 to 2") << 250 << 125;
    QTest::newRow("1350 entries: step 13.5 to 14") << 1350 << 96;
    QTest::newRow("1417 entries: step 14") << 1417 << 101;
    QTest::newRow("1450 entries: step 14.5 to 14") << 1450 << 103;
}

void TestWindowSearch::progressSteps()
{
    QFETCH(int, entries);
    QFETCH(int, advances);

    TTestContent::TPairs pairs;
    for (int i = 0; i < entries; ++i)
        pairs.push_back(
            {u"terme %1"_s.arg(i, 4, 10, QLatin1Char('0')), u"termine %1"_s.arg(i, 4, 10, QLatin1Char('0'))});
    TSearchWindow f(ProductOf(SearchesNotes), {}, pairs);
    f.w.chkSearchInNotes->setChecked(true);
    f.w.progressSearch->setRange(0, 1000000);
    Search(f.w, u"xyzw"_s);
    QCOMPARE(f.w.lblResultsCount->text(), u"0 correspondances"_s);
    QCOMPARE(f.w.progressSearch->value(), advances);
    QVERIFY(f.w.progressSearch->isHidden());
}

// Whatever a search ends with, the controls work again, the focus is back in the box with the
// caret at the end, and the wait cursor is gone.
void TestWindowSearch::settlesAfterEverySearch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");

    QTest::newRow("found") << int(LetterGroups) << u"wagon"_s;
    QTest::newRow("nothing found") << int(LetterGroups) << u"xyzw"_s;
    QTest::newRow("too many") << int(LimitedTo3) << u"(f)"_s;
    QTest::newRow("everything listed after no match") << int(ListsEverything) << u"xyzw"_s;
    QTest::newRow("found, listing everything") << int(ListsEverything) << u"wagon"_s;
    QTest::newRow("notes with the progress bar") << int(SearchesNotes) << kNoteWord;
}

void TestWindowSearch::settlesAfterEverySearch()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);

    TSearchWindow f(static_cast<TProductKind>(kind));
    QVERIFY(ShowActive(f.w));
    f.w.chkSearchInNotes->setChecked(true);
    Type(f.w, typed);
    f.w.lvResults->setFocus();
    f.w.EditSearch->setCursorPosition(0);
    QCOMPARE(QApplication::focusWidget(), f.w.lvResults);

    f.w.btnSearch1->click();
    QVERIFY(f.w.lvResults->RowCount() > 0 || typed == u"xyzw"_s);
    for (QWidget* control : {static_cast<QWidget*>(f.w.pResults), static_cast<QWidget*>(f.w.pSearch),
                             static_cast<QWidget*>(f.w.EditSearch), static_cast<QWidget*>(f.w.btnSearch1),
                             static_cast<QWidget*>(f.w.pOptions), static_cast<QWidget*>(f.w.imgInfo),
                             static_cast<QWidget*>(f.w.pNotes), static_cast<QWidget*>(f.w.scrNotes)})
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(f.w.miAbout->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.w.EditSearch);
    QCOMPARE(f.w.EditSearch->cursorPosition(), static_cast<int>(f.w.EditSearch->text().size()));
    QVERIFY(!f.w.EditSearch->hasSelectedText());
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestWindowSearch)
#include "tst_window_search.moc"
