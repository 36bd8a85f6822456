// The about panel: opened by itself at the first activation, closed by the timer or by a left
// click almost anywhere, opened again from the system menu or the info icon.
#include "ClickableLabel.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TestContent.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <utility>

using namespace Termario;
using namespace Qt::StringLiterals;

namespace {

const TTestContent::TPairs kPairs = {
    {u"abri (m)"_s, u"riparo (m)"_s},
    {u"aiguillage (m)"_s, u"scambio (m)"_s},
    {u"essieu (m)"_s, u"asse (m)"_s},
};

struct TAboutWindow {
    TProductValues product;
    TTestContent content;
    TfMain w;
    QStringList messages;
    QStringList opened;

    explicit TAboutWindow(const TProductValues& p = ThisProduct())
        : product(p), content(kPairs, TTestContent::Passphrase(product.strKeyPrefix, product.strKeyHex),
                              {u"Abri pour voyageurs."_s}),
          w(product, content.Content())
    {
        w.SetMessageSink([this](const QString& m) { messages << m; });
        w.SetUrlOpener([this](const QString& u) { opened << u; });
    }

    bool Open() const { return !w.pAbout->isHidden(); }

    int Top(int height) const { return (w.height() - height) / 2 - w.CaptionBarHeight(); }

    // Shown and activated as at start-up: the panel opens by itself.
    bool ShowActive()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

    // Shown and activated, the panel open: as the first activation opened it (no opener), or
    // after it closed, from the system menu ("menu") or the info icon ("icon").
    void ShowAndOpen(const QString& opener)
    {
        QVERIFY(ShowActive());
        if (opener.isEmpty())
            return;
        w.timerAboutTimer();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.EditSearch));
        if (opener == u"menu"_s)
            w.miAbout->trigger();
        else
            QTest::mouseClick(w.imgInfo, Qt::LeftButton);
    }

    void Activate()
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
    }

    // The working controls, enabled as the panel's state wants.
    QString WrongControls(bool enabled) const
    {
        QStringList wrong;
        for (QWidget* c :
             {static_cast<QWidget*>(w.pResults), static_cast<QWidget*>(w.pSearch), static_cast<QWidget*>(w.EditSearch),
              static_cast<QWidget*>(w.btnSearch1), static_cast<QWidget*>(w.pOptions), static_cast<QWidget*>(w.imgInfo)})
            if (c->isEnabled() != enabled)
                wrong << c->objectName();
        if (w.miAbout->isEnabled() != enabled)
            wrong << w.miAbout->objectName();
        return wrong.join(u' ');
    }
};

TProductValues NotesProduct()
{
    TProductValues p = ThisProduct();
    p.blnNotes = 1;
    p.blnSearchInNotes = 1;
    return p;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A panel-closed state the tests check after every way of closing it.
void VerifyClosed(const TAboutWindow& a)
{
    QVERIFY(!a.Open());
    QVERIFY(!a.w.timerAbout->isActive());
    QCOMPARE(a.WrongControls(true), QString());
    QCOMPARE(a.w.pAbout->height(), 308);
    QCOMPARE(a.w.pAbout->y(), a.Top(308));
    QVERIFY(!a.w.Image2->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(a.w.focusWidget(), static_cast<QWidget*>(a.w.EditSearch));
}

enum TClick {
    Surface,
    ListRow,
    PanelBackground,
    Title,
    Desc,
    DevBy,
    AppID,
    Image1,
    InfoIcon,
    ExtraInfo,
    ScrollBar,
    Logo,
    SearchBox,
    OnTop,
    ItalianInterface,
    CaseSensitive,
    DisplayOrder2,
    OptionsGroup,
    CountLabel,
    RightsNotice
};

QWidget* ClickTarget(const TAboutWindow& a, TClick click, QPoint& at)
{
    at = QPoint();
    switch (click) {
    case Surface: at = QPoint(3, 3); return a.w.clientArea;
    case ListRow:
        at = a.w.lvResults->visualRect(a.w.lvResults->Model()->index(1, 0)).center();
        return a.w.lvResults->viewport();
    case PanelBackground: at = QPoint(6, a.w.pAbout->height() - 6); return a.w.pAbout;
    case Title: return a.w.lblAboutTitle;
    case Desc: return a.w.lblAboutDesc;
    case DevBy: return a.w.lblAboutDevBy;
    case AppID: return a.w.lblAboutAppID;
    case Image1: return a.w.Image1;
    case InfoIcon: return a.w.imgInfo;
    case ExtraInfo: return a.w.memAboutExtraInfo->viewport();
    case ScrollBar: return a.w.scrAbout;
    case Logo: return a.w.Image2;
    case SearchBox: return a.w.EditSearch;
    case OnTop: return a.w.chkOnTop;
    case ItalianInterface: return a.w.rbIntLang2;
    case CaseSensitive: return a.w.chkCaseSensitive;
    case DisplayOrder2: return a.w.rbDisplayOrder2;
    case OptionsGroup:
        at = QPoint(a.w.gbSearchOptions->width() - 4, a.w.gbSearchOptions->height() - 4);
        return a.w.gbSearchOptions;
    case CountLabel: return a.w.lblResultsCount;
    case RightsNotice: return a.w.lblCopyright;
    }
    return nullptr;
}

// A point of the window where the pointer is over the target itself (not over the panel, nor
// one of the target's children): the given one, else the first found along the target.
QPoint WindowPointOver(const TAboutWindow& a, QWidget* target, QPoint at)
{
    const auto over = [&](QPoint local) { return a.w.childAt(target->mapTo(&a.w, local)) == target; };
    if (!at.isNull() && over(at))
        return target->mapTo(&a.w, at);
    for (int y = 1; y < target->height() - 1; ++y)
        for (int x = 1; x < target->width() - 1; ++x)
            if (over(QPoint(x, y)))
                return target->mapTo(&a.w, QPoint(x, y));
    return QPoint(-1, -1);
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void firstActivation();
    void closedByTimer();
    void clicks_data();
    void clicks();
    void pressReleasedElsewhere();
    void staysOpen_data();
    void staysOpen();
    void disabledControlsOnlyClose_data();
    void disabledControlsOnlyClose();
    void logoCursor();
    void titleShadow();
    void infoIconToggles();
    void openedPanelTakesTheFocus_data();
    void openedPanelTakesTheFocus();
    void keysAtStartGoToTheSearchBox_data();
    void keysAtStartGoToTheSearchBox();
    void systemMenu();
    void notesFocusCloses();
    void escapeClosesOnlyTheOpenPanel();
};

void TestAbout::placement_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("searchInGroup");
    for (int columns : {1, 2})
        for (bool notes : {false, true})
            for (bool compact : {false, true})
                for (bool group : {false, true}) {
                    if (!compact && !group)
                        continue;
                    QTest::addRow("%d columns%s%s%s", columns, notes ? ", notes" : "", compact ? ", compact" : "",
                                  group ? "" : ", no search-in group")
                        << columns << notes << compact << group;
                }
}

// Centred in the window at 190 high until the first close, at 308 after it.
void TestAbout::placement()
{
    QFETCH(int, columns);
    QFETCH(bool, notes);
    QFETCH(bool, compact);
    QFETCH(bool, searchInGroup);
    TProductValues p = ThisProduct();
    p.iNumbOfLang = static_cast<uint8_t>(columns);
    p.blnNotes = notes ? 1 : 0;
    p.blnCompactLayout = compact ? 1 : 0;
    p.blnSearchInGroup = searchInGroup ? 1 : 0;
    TAboutWindow a(p);

    QVERIFY(!a.Open());
    QCOMPARE(a.w.pAbout->width(), 328);
    QCOMPARE(a.w.pAbout->height(), 190);
    QCOMPARE(a.w.pAbout->x(), (a.w.width() - 328) / 2);
    QCOMPARE(a.w.pAbout->y(), a.Top(190));
    a.Activate();
    QVERIFY(a.Open());
    QCOMPARE(a.w.pAbout->height(), 190);
    a.w.CloseAboutPanel();
    QCOMPARE(a.w.pAbout->height(), 308);
    QCOMPARE(a.w.pAbout->y(), a.Top(308));
    QCOMPARE(a.w.pAbout->x(), (a.w.width() - 328) / 2);
}

void TestAbout::firstActivation()
{
    TAboutWindow a;
    QCOMPARE(a.WrongControls(true), QString());
    QVERIFY(!a.w.timerAbout->isActive());

    a.Activate();
    QVERIFY(a.Open());
    QCOMPARE(a.w.clientArea->children().constLast(), static_cast<QObject*>(a.w.pAbout)); // on top
    QCOMPARE(a.WrongControls(false), QString());
    QVERIFY(a.w.timerAbout->isActive());
    QCOMPARE(a.w.timerAbout->interval(), 10000);
    QVERIFY(a.w.timerAbout->isSingleShot());

    a.w.CloseAboutPanel();
    VerifyClosed(a);
    // Later activations leave the panel closed.
    a.Activate();
    a.Activate();
    QVERIFY(!a.Open());
    QVERIFY(!a.w.timerAbout->isActive());
    QCOMPARE(a.WrongControls(true), QString());

    // The real start-up: showing the window activates it.
    TAboutWindow b;
    QVERIFY(b.ShowActive());
    QVERIFY(b.Open());
    QVERIFY(b.w.timerAbout->isActive());
    QVERIFY(b.messages.isEmpty() && b.opened.isEmpty());
}

void TestAbout::closedByTimer()
{
    TAboutWindow a;
    QVERIFY(a.ShowActive());
    QVERIFY(a.Open());
    a.w.timerAboutTimer();
    VerifyClosed(a);

    // The timer's own time-out closes it too (made short here rather than waited for).
    TAboutWindow b;
    QVERIFY(b.ShowActive());
    QVERIFY(b.Open());
    b.w.timerAbout->setInterval(0);
    QTRY_VERIFY(!b.Open());
    VerifyClosed(b);
}

// A left click closes the panel: on the window, on the panel's background, texts and picture,
// and on the controls it disabled. A right or a middle click there does nothing. The clicks go
// to the window at the place, which finds the control under the pointer as a real one does.
void TestAbout::clicks_data()
{
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("button");
    const std::pair<const char*, TClick> places[] = {
        {"window surface", Surface},
        {"panel background", PanelBackground},
        {"title", Title},
        {"description", Desc},
        {"developer", DevBy},
        {"product id", AppID},
        {"side picture", Image1},
        {"info icon", InfoIcon},
        {"list row", ListRow},
        {"search box", SearchBox},
        {"Toujours visible", OnTop},
        {"Italien", ItalianInterface},
        {"Respecter la casse", CaseSensitive},
        {"Italien-Français", DisplayOrder2},
        {"options group's frame", OptionsGroup},
        {"count label", CountLabel},
        {"rights notice", RightsNotice},
    };
    const std::pair<const char*, Qt::MouseButton> buttons[]
        = {{"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
    for (const auto& [place, click] : places)
        for (const auto& [name, button] : buttons)
            QTest::addRow("%s, %s button", place, name) << int(click) << int(button);
}

void TestAbout::clicks()
{
    QFETCH(int, click);
    QFETCH(int, button);
    TAboutWindow a;
    QVERIFY(a.ShowActive());
    QVERIFY(a.Open());
    const bool caseSensitive = a.w.chkCaseSensitive->isChecked();
    QPoint at;
    QWidget* target = ClickTarget(a, TClick(click), at);
    const QPoint place = WindowPointOver(a, target, at);
    QVERIFY2(place.x() >= 0, "the panel covers the whole target");
    QTest::mouseClick(a.w.windowHandle(), Qt::MouseButton(button), Qt::NoModifier, place);
    if (button == Qt::LeftButton) {
        VerifyClosed(a);
    } else {
        QVERIFY(a.Open());
        QCOMPARE(a.WrongControls(false), QString());
        QVERIFY(a.w.timerAbout->isActive());
    }
    // The control under the click does nothing.
    QCOMPARE(a.w.chkCaseSensitive->isChecked(), caseSensitive);
    QVERIFY(a.w.rbDisplayOrder1->isChecked());
    QVERIFY(a.w.rbIntLang1->isChecked());
    QVERIFY(!a.w.chkOnTop->isChecked());
    QVERIFY(!a.w.menuResults->isVisible());
    QVERIFY(a.opened.isEmpty());
    QVERIFY(a.messages.isEmpty());
}

// A press whose release falls elsewhere is no click: the panel stays.
void TestAbout::pressReleasedElsewhere()
{
    TAboutWindow a;
    QVERIFY(a.ShowActive());
    QVERIFY(a.Open());
    QWindow* window = a.w.windowHandle();
    const QPoint box = WindowPointOver(a, a.w.chkCaseSensitive, QPoint());
    const QPoint caption(a.w.width() / 2, a.w.CaptionBarHeight() / 2);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, box);
    QTest::mouseMove(window, caption);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, caption);
    QVERIFY(a.Open());
    QVERIFY(!a.w.chkCaseSensitive->isChecked());
    // The next click closes it.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, box);
    VerifyClosed(a);
}

void TestAbout::staysOpen_data()
{
    QTest::addColumn<int>("click");
    QTest::newRow("extra information") << int(ExtraInfo);
    QTest::newRow("its scroll bar") << int(ScrollBar);
    QTest::newRow("maker's logo") << int(Logo);
}

void TestAbout::staysOpen()
{
    QFETCH(int, click);
    TAboutWindow a;
    QVERIFY(a.ShowActive());
    a.w.timerAboutTimer();
    a.w.miAbout->trigger(); // full height: the extra information shows
    QVERIFY(a.Open());
    QPoint at;
    QWidget* target = ClickTarget(a, TClick(click), at);
    QVERIFY(target->isVisible());
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(a.Open());
    QCOMPARE(a.WrongControls(false), QString());
    QCOMPARE(a.opened, click == Logo ? QStringList{a.product.strMakerAddress} : QStringList());
}

void TestAbout::disabledControlsOnlyClose_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onNotes");
    QTest::addColumn<bool>("closes");
    QTest::newRow("left click on a list row") << int(Qt::LeftButton) << false << true;
    QTest::newRow("right click on a list row") << int(Qt::RightButton) << false << false;
    QTest::newRow("right click on the note") << int(Qt::RightButton) << true << false;
}

// While the panel is open the controls under it are disabled: a left click there closes the
// panel, a right one leaves it open, and neither does anything else.
void TestAbout::disabledControlsOnlyClose()
{
    QFETCH(int, button);
    QFETCH(bool, onNotes);
    QFETCH(bool, closes);
    TAboutWindow a(NotesProduct());
    QVERIFY(a.ShowActive());
    QVERIFY(a.Open());
    QCOMPARE(a.w.lvResults->SelectedRow(), 0);
    QVERIFY(!a.w.reNotes->toPlainText().isEmpty());

    QPoint at;
    QWidget* target = onNotes ? a.w.reNotes->viewport() : ClickTarget(a, ListRow, at);
    if (onNotes)
        at = QPoint(10, 5);
    const auto b = Qt::MouseButton(button);
    SendMouse(target, QEvent::MouseButtonPress, at, b, b);
    QVERIFY(!a.w.menuResults->isVisible());
    QVERIFY(!a.w.menuNotes->isVisible());
    SendMouse(target, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
    a.w.menuResults->hide();
    a.w.menuNotes->hide();
    if (closes) {
        VerifyClosed(a);
    } else {
        QVERIFY(a.Open());
        QCOMPARE(a.WrongControls(false), QString());
    }
    QCOMPARE(a.w.lvResults->SelectedRow(), 0);
}

void TestAbout::logoCursor()
{
    TAboutWindow a;
    QVERIFY(a.ShowActive());
    QVERIFY(a.Open());
    const QPoint logo = a.w.Image2->rect().center();
    SendMouse(a.w.Image2, QEvent::MouseMove, logo, Qt::NoButton, Qt::NoButton);
    QVERIFY(a.w.Image2->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(a.w.Image2->cursor().shape(), Qt::PointingHandCursor);
    SendMouse(a.w.pAbout, QEvent::MouseMove, QPoint(6, 6), Qt::NoButton, Qt::NoButton);
    QVERIFY(!a.w.Image2->testAttribute(Qt::WA_SetCursor));

    SendMouse(a.w.Image2, QEvent::MouseMove, logo, Qt::NoButton, Qt::NoButton);
    QCOMPARE(a.w.Image2->cursor().shape(), Qt::PointingHandCursor);
    a.w.timerAboutTimer();
    VerifyClosed(a);
}

// The title stands on a sharp black shadow, 2 pixels right of and below its letters.
void TestAbout::titleShadow()
{
    TAboutWindow a;
    QVERIFY(a.ShowActive());
    QVERIFY(a.Open());
    // Pixels near black: the shadow's, blended at the letters' edges.
    const auto blackPixels = [&a] {
        const QImage image = a.w.pAbout->grab(a.w.lblAboutTitle->geometry().adjusted(0, 0, 3, 3)).toImage();
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += qMax(qMax(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y))), qBlue(image.pixel(x, y))) < 40;
        return black;
    };
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(a.w.lblAboutTitle->graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->offset(), QPointF(2, 2));
    QCOMPARE(shadow->blurRadius(), 0.0);
    QCOMPARE(shadow->color(), QColor(Qt::black));
    // The letters in the skin's blue: the shadow puts black where they alone leave none.
    QPalette palette = a.w.lblAboutTitle->palette();
    palette.setColor(QPalette::WindowText, QColor(0x1f, 0x3a, 0x5f));
    a.w.lblAboutTitle->setPalette(palette);
    const int withShadow = blackPixels();
    shadow->setEnabled(false);
    const int letters = blackPixels();
    QVERIFY2(withShadow > 20 && letters == 0,
             qPrintable(u"%1 black pixels, %2 without the shadow"_s.arg(withShadow).arg(letters)));
}

void TestAbout::infoIconToggles()
{
    TAboutWindow a;
    QVERIFY(a.ShowActive());
    a.w.timerAboutTimer();
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(a.w.imgInfo, Qt::LeftButton);
        QVERIFY(a.Open());
        QCOMPARE(a.w.pAbout->height(), 308);
        QCOMPARE(a.WrongControls(false), QString());
        QTest::mouseClick(a.w.imgInfo, Qt::LeftButton);
        VerifyClosed(a);
    }
    // A press that is released elsewhere is no click.
    QTest::mousePress(a.w.imgInfo, Qt::LeftButton);
    QTest::mouseRelease(a.w.imgInfo, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    QVERIFY(!a.Open());
}

void TestAbout::openedPanelTakesTheFocus_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("first activation") << QString();
    QTest::newRow("system menu") << u"menu"_s;
    QTest::newRow("info icon") << u"icon"_s;
}

// However it opens, the panel takes the keyboard focus on its first stop, the maker's logo:
// Tab, Enter and a screen reader are in the panel at once.
void TestAbout::openedPanelTakesTheFocus()
{
    QFETCH(QString, opener);
    TAboutWindow a;
    a.ShowAndOpen(opener);
    QVERIFY(a.Open());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a.w.Image2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             opener.isEmpty() ? static_cast<QWidget*>(a.w.Image2) : static_cast<QWidget*>(a.w.memAboutExtraInfo));
}

// Launch and type: the panel that opened by itself holds the focus on the maker's logo, yet what
// is typed goes to the search box whole and never opens the maker's site. Once the user has moved
// to the logo (Tab) or opened the panel (system menu, info icon), Space and Enter there open it.
// The keys go to the window, which hands them to the control that has the focus.
void TestAbout::keysAtStartGoToTheSearchBox_data()
{
    QTest::addColumn<QString>("opener"); // empty: the first activation
    QTest::addColumn<QString>("keys");   // one by one; "\r" is Enter, "\t" Tab
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("sites"); // how often the maker's site opened

    QTest::newRow("typed at start") << QString() << u"gare de triage"_s << u"gare de triage"_s << false << 0;
    QTest::newRow("a blank first") << QString() << u" gare"_s << u" gare"_s << false << 0;
    QTest::newRow("Enter at start, then typed") << QString() << u"\rgare"_s << u"gare"_s << false << 0;
    QTest::newRow("Tab to the logo, then Space") << QString() << u"\t "_s << QString() << true << 1;
    QTest::newRow("Tab to the logo, then Enter") << QString() << u"\t\r"_s << QString() << true << 1;
    QTest::newRow("system menu, Space") << u"menu"_s << u" "_s << QString() << true << 1;
    QTest::newRow("info icon, Enter") << u"icon"_s << u"\r"_s << QString() << true << 1;
    QTest::newRow("info icon, typed") << u"icon"_s << u"gare"_s << QString() << true << 0;
}

void TestAbout::keysAtStartGoToTheSearchBox()
{
    QFETCH(QString, opener);
    QFETCH(QString, keys);
    QFETCH(QString, box);
    QFETCH(bool, open);
    QFETCH(int, sites);

    TAboutWindow a;
    a.ShowAndOpen(opener);
    QVERIFY(a.Open());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a.w.Image2));
    for (const QChar key : keys) {
        if (key == u'\r')
            QTest::keyClick(a.w.windowHandle(), Qt::Key_Return);
        else if (key == u'\t')
            QTest::keyClick(a.w.windowHandle(), Qt::Key_Tab);
        else
            QTest::keyClick(a.w.windowHandle(), key.toLatin1());
    }
    QCOMPARE(a.w.EditSearch->text(), box);
    QCOMPARE(a.Open(), open);
    QCOMPARE(a.opened.size(), sites);
    QVERIFY(a.messages.isEmpty());
    if (!open)
        VerifyClosed(a);
}

void TestAbout::systemMenu()
{
    // Before any activation: the menu opens the panel at its full height, without the timer.
    TAboutWindow a;
    a.w.miAbout->trigger();
    QVERIFY(a.Open());
    QCOMPARE(a.w.pAbout->height(), 308);
    QCOMPARE(a.w.pAbout->y(), a.Top(308));
    QVERIFY(!a.w.miAbout->isEnabled());
    QVERIFY(!a.w.timerAbout->isActive());
    a.w.FormClick();
    VerifyClosed(a);

    TAboutWindow b;
    QVERIFY(b.ShowActive());
    QVERIFY(!b.w.miAbout->isEnabled());
    b.w.miAbout->trigger(); // disabled: nothing
    QCOMPARE(b.w.pAbout->height(), 190);
    b.w.timerAboutTimer();
    QVERIFY(b.w.miAbout->isEnabled());
    b.w.miAbout->trigger();
    QVERIFY(b.Open());
    QCOMPARE(b.w.pAbout->height(), 308);
    QCOMPARE(b.w.pAbout->y(), b.Top(308));
    QCOMPARE(b.WrongControls(false), QString());
    b.w.CloseAboutPanel();
    VerifyClosed(b);
}

void TestAbout::notesFocusCloses()
{
    TAboutWindow a(NotesProduct());
    a.Activate();
    QVERIFY(a.Open());
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(a.w.reNotes, &focusIn);
    VerifyClosed(a);
    // Closed already: focus on the notes changes nothing.
    QApplication::sendEvent(a.w.reNotes, &focusIn);
    QVERIFY(!a.Open());
}

// Escape closes the open panel; with the panel shut it is the search box's again (it empties it).
void TestAbout::escapeClosesOnlyTheOpenPanel()
{
    TAboutWindow a;
    QVERIFY(a.ShowActive());
    QVERIFY(a.Open());
    QTest::keyClick(&a.w, Qt::Key_Escape);
    VerifyClosed(a);
    QTest::keyClicks(a.w.EditSearch, u"gare"_s);
    QTest::keyClick(a.w.EditSearch, Qt::Key_Escape);
    QVERIFY(a.w.EditSearch->text().isEmpty());
    QVERIFY(!a.Open());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
