// The controls of the window as designed, before creation lays them out for the product.
#include "frmMain.h"

#include "Artwork.h"
#include "CaptionBar.h"
#include "CaptionFit.h"
#include "ClickableLabel.h"
#include "OptionGroupBox.h"
#include "ResultsList.h"
#include "SearchEdit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace Termario {

namespace {

template <typename T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QFrame* MakePanel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* panel = Make<QFrame>(parent, name, left, top, width, height);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

// Check boxes and option buttons of the option groups are 148 x 25.
template <typename T>
T* MakeOption(QWidget* group, const char* name, int top)
{
    return Make<T>(group, name, 1, top, 148, 25);
}

QTimer* MakeTimer(QObject* owner, const char* name, int interval)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the about panel would close before its 10 s.
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

QAction* MakeAction(QMenu* menu, const char* name)
{
    auto* action = menu->addAction(QStringLiteral("x"));
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

void TfMain::BuildControls()
{
    captionBar = new TCaptionBar(this);
    clientArea = Make<QWidget>(this, "clientArea", 0, TCaptionBar::Height, 827, 411);

    pResults = MakePanel(clientArea, "pResults", 8, 8, 500, 198);
    lvResults = Make<TResultsView>(pResults, "lvResults", 0, 0, 500, 198);
    scrResults = Make<QScrollBar>(pResults, "scrResults", 481, 0, 19, 198);
    scrResults->setOrientation(Qt::Vertical);

    pSearch = MakePanel(clientArea, "pSearch", 8, 212, 500, 35);
    EditSearch = Make<TSearchEdit>(pSearch, "EditSearch", 3, 6, 121, 19);
    // Beside the box, on its line: the caption stands on the box's text baseline.
    btnSearch1 = Make<QPushButton>(pSearch, "btnSearch1", 130, 6, 57, 19);
    btnSearch1->setDefault(true);
    btnSearch1->setAutoDefault(true);
    rbDisplayOrder1 = Make<QRadioButton>(pSearch, "rbDisplayOrder1", 208, 5, 113, 25);
    rbDisplayOrder1->setText(QStringLiteral("lang1 - lang2"));
    rbDisplayOrder2 = Make<QRadioButton>(pSearch, "rbDisplayOrder2", 347, 5, 113, 25);
    rbDisplayOrder2->setText(QStringLiteral("lang2 - lang1"));
    displayOrderGroup = new QButtonGroup(this);
    displayOrderGroup->addButton(rbDisplayOrder1);
    displayOrderGroup->addButton(rbDisplayOrder2);
    rbDisplayOrder1->setChecked(true);

    progressSearch = Make<QProgressBar>(clientArea, "progressSearch", 120, 248, 272, 17);
    progressSearch->setRange(0, 100);
    progressSearch->setTextVisible(false);
    progressSearch->hide();
    lblResultsCount = Make<TFitLabel>(clientArea, "lblResultsCount", 8, 249, 74, 13);
    lblResultsCount->SetDesignWidth(74);

    pOptions = MakePanel(clientArea, "pOptions", 8, 266, 500, 112);
    gbSearchOptions = Make<TOptionGroupBox>(pOptions, "gbSearchOptions", 13, 10, 152, 91);
    chkWholeWordsOnly = MakeOption<QCheckBox>(gbSearchOptions, "chkWholeWordsOnly", 20);
    chkCaseSensitive = MakeOption<QCheckBox>(gbSearchOptions, "chkCaseSensitive", 41);
    chkIgnoreAccents = MakeOption<QCheckBox>(gbSearchOptions, "chkIgnoreAccents", 62);
    chkIgnoreAccents->hide();
    gbSearchIn = Make<TOptionGroupBox>(pOptions, "gbSearchIn", 175, 10, 152, 91);
    chkSearchInLang1 = MakeOption<QCheckBox>(gbSearchIn, "chkSearchInLang1", 20);
    chkSearchInLang1->setText(QStringLiteral("lang1"));
    chkSearchInLang1->setChecked(true);
    chkSearchInLang2 = MakeOption<QCheckBox>(gbSearchIn, "chkSearchInLang2", 41);
    chkSearchInLang2->setText(QStringLiteral("lang2"));
    chkSearchInLang2->setChecked(true);
    chkSearchInNotes = MakeOption<QCheckBox>(gbSearchIn, "chkSearchInNotes", 62);
    chkSearchInNotes->hide();
    gbInterface = Make<TOptionGroupBox>(pOptions, "gbInterface", 336, 10, 152, 91);
    rbIntLang1 = MakeOption<QRadioButton>(gbInterface, "rbIntLang1", 20);
    rbIntLang2 = MakeOption<QRadioButton>(gbInterface, "rbIntLang2", 41);
    interfaceGroup = new QButtonGroup(this);
    interfaceGroup->addButton(rbIntLang1);
    interfaceGroup->addButton(rbIntLang2);
    rbIntLang1->setChecked(true);
    chkOnTop = MakeOption<QCheckBox>(gbInterface, "chkOnTop", 62);

    pNotes = MakePanel(clientArea, "pNotes", 512, 8, 312, 370);
    pNotes->hide();
    reNotes = Make<QTextEdit>(pNotes, "reNotes", 3, 2, 281, 365);
    reNotes->setReadOnly(true);
    reNotes->setAcceptDrops(false);
    reNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reNotes->setContextMenuPolicy(Qt::NoContextMenu);
    scrNotes = Make<QScrollBar>(pNotes, "scrNotes", 285, 0, 19, 370);
    scrNotes->setOrientation(Qt::Vertical);

    imgInfo = Make<TClickableLabel>(clientArea, "imgInfo", 804, 389, 15, 15);
    lblCopyright = Make<QLabel>(clientArea, "lblCopyright", 520, 389, 280, 15);
    lblCopyright->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    pAbout = Make<QFrame>(clientArea, "pAbout", 472, 440, 328, 313);
    pAbout->setFrameShape(QFrame::Panel);
    pAbout->setFrameShadow(QFrame::Raised);
    pAbout->hide();
    lblAboutTitle = Make<TClickableLabel>(pAbout, "lblAboutTitle", 16, 14, 300, 22);
    // The title stands out by a sharp black shadow of 2 pixels.
    auto* titleShadow = new QGraphicsDropShadowEffect(lblAboutTitle);
    titleShadow->setColor(Qt::black);
    titleShadow->setOffset(2, 2);
    titleShadow->setBlurRadius(0);
    lblAboutTitle->setGraphicsEffect(titleShadow);
    lblAboutDesc = Make<TClickableLabel>(pAbout, "lblAboutDesc", 58, 43, 252, 70);
    lblAboutDesc->setWordWrap(true);
    lblAboutDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAboutAppID = Make<TClickableLabel>(pAbout, "lblAboutAppID", 58, 118, 252, 16);
    lblAboutDevBy = Make<TClickableLabel>(pAbout, "lblAboutDevBy", 58, 140, 110, 16);
    Image1 = Make<TClickableLabel>(pAbout, "Image1", 17, 45, 27, 129);
    Image2 = Make<TClickableLabel>(pAbout, "Image2", 171, 142, 140, 41);
    Image2->setMouseTracking(true);
    Image2->setFocusPolicy(Qt::TabFocus); // the maker's site, from the keyboard too
    memAboutExtraInfo = Make<QPlainTextEdit>(pAbout, "memAboutExtraInfo", 17, 200, 277, 97);
    memAboutExtraInfo->setReadOnly(true);
    memAboutExtraInfo->setAcceptDrops(false);
    memAboutExtraInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrAbout = Make<QScrollBar>(pAbout, "scrAbout", 295, 200, 19, 97);
    scrAbout->setOrientation(Qt::Vertical);
    pAbout->setMouseTracking(true);
    const qreal ratio = devicePixelRatioF();
    Image1->setPixmap(Artwork::SidePicture(ratio));
    Image2->setPixmap(Artwork::MakerLogo(ratio));
    imgInfo->setPixmap(Artwork::InfoIcon(ratio));

    // Nothing but the search box takes drops.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != EditSearch)
            w->setAcceptDrops(false);
    setAcceptDrops(false);

    BuildMenus();
    BuildTimers();
}

void TfMain::BuildMenus()
{
    menuResults = new QMenu(this);
    menuResults->setObjectName(QStringLiteral("menuResults"));
    miResultsCopy = MakeAction(menuResults, "miResultsCopy");
    miResultsCopyPartner = MakeAction(menuResults, "miResultsCopyPartner");
    menuNotes = new QMenu(this);
    menuNotes->setObjectName(QStringLiteral("menuNotes"));
    miSelectAll = MakeAction(menuNotes, "miSelectAll");
    miNotesCopy = MakeAction(menuNotes, "miNotesCopy");
    menuSystem = new QMenu(this);
    menuSystem->setObjectName(QStringLiteral("menuSystem"));
    // Besides about and close, the menu holds what the caption bar's buttons do, for the keyboard.
    miAbout = MakeAction(menuSystem, "miAbout");
    menuSystem->addSeparator();
    miMinimize = MakeAction(menuSystem, "miMinimize");
    miRollUp = MakeAction(menuSystem, "miRollUp");
    miRollUp->setCheckable(true);
    menuSystem->addSeparator();
    miClose = MakeAction(menuSystem, "miClose");
    captionBar->SetSystemMenu(menuSystem);
}

void TfMain::BuildTimers()
{
    timerAbout = MakeTimer(this, "timerAbout", 10000);
    timerFirstLetterSearch = MakeTimer(this, "timerFirstLetterSearch", 500);
    timerListViewSearch = MakeTimer(this, "timerListViewSearch", 400);
}

} // namespace Termario
