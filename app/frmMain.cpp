// Creation and destruction of the window, and the dispatch of its widgets' events to the
// handlers.
#include "frmMain.h"

#include "CaptionBar.h"
#include "ClickableLabel.h"
#include "ProductHiddenControls.h"
#include "ResultsList.h"
#include "SealedText.h"
#include "SearchEdit.h"
#include "TextHelpers.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

namespace Termario {

// The window draws its own caption bar, so the window system gives it no frame. It keeps a system
// menu and a minimize box all the same: Windows minimizes a window from its task bar button, by
// Win+Down and from the task bar's window menu only when it has them (they add no frame nor
// caption there, and X11 takes no frame from them either).
TfMain::TfMain(const TProductValues& product, const TDictionaryContent& content, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint),
      P(product), m_content(content)
{
    setObjectName(QStringLiteral("fMain"));
    BuildControls();
    SetWindowWidth(827);
    SetWindowHeight(411);
    ConnectHandlers();
    FormCreate();
    CentreOnScreen();
}

TfMain::~TfMain()
{
    FormDestroy();
}

int TfMain::CaptionBarHeight() const
{
    return TCaptionBar::Height;
}

void TfMain::SetWindowWidth(int width)
{
    clientArea->resize(width, clientArea->height());
    captionBar->setGeometry(0, 0, width, TCaptionBar::Height);
    setFixedSize(width, TCaptionBar::Height + (captionBar->RolledUp() ? 0 : clientArea->height()));
}

void TfMain::SetWindowHeight(int height)
{
    clientArea->resize(clientArea->width(), height);
    setFixedSize(clientArea->width(), TCaptionBar::Height + (captionBar->RolledUp() ? 0 : height));
}

// Centred on the working area of the screen the window opens on, clear of the desktop's
// panels; a window larger than that area keeps its caption bar on it.
void TfMain::CentreOnScreen()
{
    const QRect area = screen()->availableGeometry();
    move(qMax(area.left(), area.left() + (area.width() - width()) / 2),
         qMax(area.top(), area.top() + (area.height() - height()) / 2));
}

QString TfMain::DecryptThis(const QString& anEncryptedString) const
{
    return OpenStoredText(anEncryptedString, P.strKeyPrefix, strKeyPart);
}

TOpeningRun TfMain::OpeningRun() const
{
    return TOpeningRun(P.strKeyPrefix, strKeyPart);
}

QString TfMain::RemoveBracketed(const QString& strText) const
{
    return Termario::RemoveBracketed(strText);
}

void TfMain::FormCreate()
{
    // 1-3: first activation, key piece, store.
    blnFirstActivate = true;
    strKeyPart = P.strKeyHex.isEmpty() ? QString() : HexToStr(P.strKeyHex);
    store.Build(m_content);
    // 4: each dictionary language named in itself.
    strLang1 = P.strLang1NameA;
    strLang2 = P.strLang2NameB;
    // 5: the list hook.
    lvResults->installEventFilter(this);
    FListViewWndProc = true;
    // 6: fixed placements.
    pResults->setGeometry(8, pResults->y(), 500, pResults->height());
    lvResults->setGeometry(0, lvResults->y(), 500, lvResults->height());
    scrResults->resize(19, scrResults->height());
    pNotes->setGeometry(516, pNotes->y(), 303, pNotes->height());
    reNotes->resize(P.iNotesWidthScroll, reNotes->height());
    scrNotes->setGeometry(reNotes->width() + 5, scrNotes->y(), 19, scrNotes->height());
    // 7: column widths.
    if (P.iNumbOfLang == 1) {
        iColumn1Width = 490;
        iColumn2Width = 0;
    } else {
        iColumn1Width = 245;
        iColumn2Width = 255;
    }
    // 8: compact layout.
    if (P.blnCompactLayout == 1) {
        gbInterface->move(gbSearchIn->x(), gbInterface->y());
        if (P.blnSearchInGroup == 1) {
            gbSearchIn->resize(gbSearchIn->width(), 43);
            gbInterface->resize(gbInterface->width(), 43);
            gbInterface->move(gbInterface->x(), gbSearchIn->y() + 48);
            chkSearchInNotes->move(chkSearchInNotes->x(), 17);
            chkOnTop->move(chkOnTop->x(), 17);
        } else {
            gbSearchIn->hide();
            if (P.iNumbOfLang == 1) {
                chkOnTop->move(chkOnTop->x(), 17);
                gbInterface->resize(gbInterface->width(), 70);
                gbSearchOptions->resize(gbSearchOptions->width(), 70);
                for (QWidget* w : {static_cast<QWidget*>(pOptions), static_cast<QWidget*>(pNotes),
                                   static_cast<QWidget*>(scrNotes), static_cast<QWidget*>(reNotes)})
                    w->resize(w->width(), w->height() - 21);
                SetWindowHeight(clientArea->height() - 21);
            }
        }
        const int d = gbSearchOptions->width() + 8;
        for (QWidget* w : {static_cast<QWidget*>(pOptions), static_cast<QWidget*>(pSearch),
                           static_cast<QWidget*>(pResults), static_cast<QWidget*>(lvResults)})
            w->resize(w->width() - d, w->height());
        if (P.blnNotes == 1)
            pNotes->move(pNotes->x() - d, pNotes->y());
        SetWindowWidth(clientArea->width() - d);
        if (P.iNumbOfLang == 1) {
            iColumn1Width = 340;
            iColumn2Width = 0;
        }
    }
    // 9: the list's scroll bar over its right edge.
    scrResults->move(lvResults->width() - 16, scrResults->y());
    // 10-12: interface A, empty count, pointer position.
    LoadIntLangA();
    lblResultsCount->setText(QString());
    iListMouseX = 1;
    // 13: accents option.
    if (P.blnAccentsOption == 1) {
        chkIgnoreAccents->show();
        chkIgnoreAccents->setChecked(true);
    }
    // 14: notes panel.
    if (P.blnNotes == 1) {
        pNotes->show();
        if (P.blnSearchInNotes == 1)
            chkSearchInNotes->show();
    } else {
        SetWindowWidth(clientArea->width() - (P.iNotesWidthFull + 12));
    }
    // 15: one language per row.
    if (P.iNumbOfLang == 1) {
        for (QWidget* w : {static_cast<QWidget*>(chkSearchInLang1), static_cast<QWidget*>(chkSearchInLang2),
                           static_cast<QWidget*>(rbIntLang1), static_cast<QWidget*>(rbIntLang2),
                           static_cast<QWidget*>(rbDisplayOrder1), static_cast<QWidget*>(rbDisplayOrder2)})
            w->hide();
        miResultsCopyPartner->setVisible(false); // a row holds one term
    }
    // 16: a single interface language.
    if (P.strLang1NameA == P.strLang1NameB) {
        if (P.blnCompactLayout == 0)
            chkOnTop->move(chkOnTop->x(), rbIntLang1->y());
        rbIntLang1->hide();
        rbIntLang2->hide();
    }
    // What this product hides stays hidden for good: assistive technology does not see it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkIgnoreAccents, chkSearchInNotes, chkSearchInLang1, chkSearchInLang2,
                                         gbSearchIn, rbIntLang1, rbIntLang2, rbDisplayOrder1, rbDisplayOrder2, pNotes})
        if (w->isHidden())
            HideFromAssistiveTechnology(w);
    if (P.blnSearchProgress != 1)
        HideFromAssistiveTechnology(progressSearch);
    // 17: the about panel, centred.
    pAbout->move((width() - pAbout->width()) / 2, pAbout->y());
    PlaceAboutPanel(190);
    // The info icon and the rights notice keep to the bottom-right corner.
    imgInfo->move(clientArea->width() - 23, clientArea->height() - 22);
    lblCopyright->setGeometry(imgInfo->x() - 6 - 300, imgInfo->y(), 300, 15);
    // 18-19: search box limit, first listing.
    EditSearch->setMaxLength(P.iMaxSearchLen);
    FirstLetterSearch(true);
    // 20: progress bar under the search panel.
    progressSearch->setGeometry(pSearch->x(), progressSearch->y(), pSearch->width(), progressSearch->height());
    // 21
    if (P.blnSearchInNotes != P.blnSearchInGroup)
        chkSearchInNotes->setChecked(true);
}

void TfMain::FormDestroy()
{
    if (FListViewWndProc) {
        lvResults->removeEventFilter(this);
        FListViewWndProc = false;
    }
}

void TfMain::PlaceAboutPanel(int height)
{
    pAbout->resize(pAbout->width(), height);
    pAbout->move(pAbout->x(), (this->height() - height) / 2 - CaptionBarHeight());
    // The short panel ends above the disclaimer box: Tab must not stop on a box it hides.
    memAboutExtraInfo->setFocusPolicy(memAboutExtraInfo->geometry().bottom() < height ? Qt::StrongFocus : Qt::NoFocus);
}

// Every event that reaches the list passes here first while the hook is installed.
void TfMain::ListViewWndProc()
{
    if (lvResults->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        lvResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvResults->horizontalScrollBar()->setVisible(false);
}

void TfMain::ShowMessage(const QString& text)
{
    if (m_messageSink) {
        m_messageSink(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setAccessibleName(windowTitle());
    box.setAccessibleDescription(text);
    box.exec();
}

void TfMain::RunMessageLoopOnce()
{
    QCoreApplication::processEvents();
}

void TfMain::ConnectHandlers()
{
    connect(EditSearch, &QLineEdit::textChanged, this, [this] { EditSearchxChange(); });
    connect(EditSearch, &TSearchEdit::textDropped, this, [this](const QString& t) { DropTextTarget1Drop(t); });
    connect(btnSearch1, &QPushButton::clicked, this, [this] { btnSearch1Click(); });
    // The option buttons act only when they become checked: a click on the checked one
    // changes nothing.
    connect(rbDisplayOrder1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbDisplayOrder1Click();
    });
    connect(rbDisplayOrder2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbDisplayOrder2Click();
    });
    connect(chkCaseSensitive, &QCheckBox::clicked, this, [this] { chkCaseSensitiveClick(); });
    connect(chkIgnoreAccents, &QCheckBox::clicked, this, [this] { chkIgnoreAccentsClick(); });
    connect(chkWholeWordsOnly, &QCheckBox::clicked, this, [this] { chkWholeWordsOnlyClick(); });
    connect(chkSearchInLang1, &QCheckBox::clicked, this, [this] { chkSearchInLang1Click(); });
    connect(chkSearchInLang2, &QCheckBox::clicked, this, [this] { chkSearchInLang2Click(); });
    connect(rbIntLang1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbIntLang1Click();
    });
    connect(rbIntLang2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbIntLang2Click();
    });
    // Toggled, not clicked: the option also changes from the keyboard or assistive technology.
    connect(chkOnTop, &QCheckBox::toggled, this, [this] { chkOnTopClick(); });
    connect(lvResults->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lvResultsSelectItem(); });
    connect(timerFirstLetterSearch, &QTimer::timeout, this, [this] { timerFirstLetterSearchTimer(); });
    connect(timerListViewSearch, &QTimer::timeout, this, [this] { timerListViewSearchTimer(); });
    connect(timerAbout, &QTimer::timeout, this, [this] { timerAboutTimer(); });
    connect(miResultsCopy, &QAction::triggered, this, [this] { miResultsCopyClick(); });
    connect(miSelectAll, &QAction::triggered, this, [this] { miSelectAllClick(); });
    connect(miNotesCopy, &QAction::triggered, this, [this] { miNotesCopyClick(); });
    connect(miResultsCopyPartner, &QAction::triggered, this, [this] { miResultsCopyPartnerClick(); });
    connect(miAbout, &QAction::triggered, this, [this] { miAboutClick(); });
    connect(miMinimize, &QAction::triggered, this, [this] { showMinimized(); });
    connect(miRollUp, &QAction::triggered, captionBar, &TCaptionBar::ToggleRollUp);
    connect(miClose, &QAction::triggered, this, [this] { miCloseClick(); });
    connect(imgInfo, &TClickableLabel::clicked, this, [this] { imgInfoClick(); });
    connect(Image2, &TClickableLabel::clicked, this, [this] { Image2Click(); });
    // A click on the panel's texts and picture closes it, as one on its background does.
    for (TClickableLabel* closer : {lblAboutTitle, lblAboutDesc, lblAboutDevBy, lblAboutAppID, Image1})
        connect(closer, &TClickableLabel::clicked, this, [this] { CloseAboutPanel(); });
    connect(captionBar, &TCaptionBar::rollUpToggled, this, [this](bool rolledUp) {
        clientArea->setVisible(!rolledUp);
        SetWindowHeight(clientArea->height());
        miRollUp->setChecked(rolledUp);
        // Rolling up took the focus away with the controls; rolled down, typing goes on.
        if (!rolledUp && !QApplication::focusWidget() && EditSearch->isEnabled())
            EditSearch->setFocus(Qt::OtherFocusReason);
    });
    // Keep our scroll bars in step with the views they stand for: the range and position, and
    // the page and line steps, which also size the handle. A view sets its steps just after its
    // range, so they are read again once it has done.
    // With nothing to scroll a bar looks inactive, as the platform's do: the skin draws no thumb
    // on a bar marked idle. (Its enabled state is the window's to set, as for every control.)
    const auto follow = [this](QScrollBar* own, QScrollBar* real) {
        const auto takeSteps = [own, real] {
            own->setPageStep(real->pageStep());
            own->setSingleStep(real->singleStep());
        };
        const auto markIdle = [own](int min, int max) {
            const QVariant idle(max <= min);
            if (own->property("idle") == idle)
                return;
            own->setProperty("idle", idle);
            own->style()->unpolish(own);
            own->style()->polish(own);
            own->update();
        };
        connect(real, &QScrollBar::rangeChanged, own, &QScrollBar::setRange);
        connect(real, &QScrollBar::rangeChanged, own, markIdle);
        connect(real, &QScrollBar::rangeChanged, own, takeSteps, Qt::QueuedConnection);
        connect(real, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
        connect(own, &QScrollBar::valueChanged, real, &QScrollBar::setValue);
        own->setRange(real->minimum(), real->maximum());
        markIdle(real->minimum(), real->maximum());
        takeSteps();
    };
    follow(scrResults, lvResults->verticalScrollBar());
    follow(scrNotes, reNotes->verticalScrollBar());
    follow(scrAbout, memAboutExtraInfo->verticalScrollBar());

    lvResults->viewport()->installEventFilter(this);
    reNotes->viewport()->installEventFilter(this);
    reNotes->installEventFilter(this);
    // A click anywhere on the window outside the about panel closes it: every control there
    // passes its mouse events through the window first.
    clientArea->installEventFilter(this);
    for (QWidget* w : clientArea->findChildren<QWidget*>())
        if (ClosesAboutPanel(w) && w != pAbout)
            w->installEventFilter(this);
    pAbout->installEventFilter(this);
    Image2->installEventFilter(this);
    EditSearch->installEventFilter(this);
    ConnectKeyboard();
}

bool TfMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvResults && FListViewWndProc) {
        ListViewWndProc();
        if (event->type() == QEvent::ContextMenu)
            return lvResultsContextMenu(static_cast<QContextMenuEvent*>(event));
        return event->type() == QEvent::KeyPress && lvResultsKey(static_cast<QKeyEvent*>(event));
    }
    // Read as a mouse event only when it is one: casting any other event is undefined behaviour.
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (mouse && watched->isWidgetType() && AboutPanelMouse(static_cast<QWidget*>(watched), mouse))
        return true;
    // The filters see events of disabled widgets too: a disabled list or note takes no press.
    if (watched == lvResults->viewport() && lvResults->isEnabled()) {
        if (event->type() == QEvent::MouseMove) {
            // While a left press holds the mouse, the list neither re-selects nor scrolls
            // under the pointer; the press becomes a drag past the start-drag distance.
            if (m_listLeftHeld && (mouse->buttons() & Qt::LeftButton)) {
                if (m_dragArmed
                    && (mouse->globalPosition().toPoint() - m_dragStart).manhattanLength()
                        >= QApplication::startDragDistance()) {
                    m_dragArmed = false;
                    StartTermDrag();
                }
                return true;
            }
            m_listLeftHeld = false;
            lvResultsMouseMove(mouse->position().toPoint().x());
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // A press on the list is the user's choice: a type-ahead still pending from the
            // typing must not move the selection away from it afterwards.
            timerListViewSearch->stop();
            // The press selects its row first, as a click on a list does, without scrolling
            // it; the pointer is then over the column that copying and dragging take.
            const QPoint at = mouse->position().toPoint();
            const QModelIndex index = lvResults->indexAt(at);
            if (index.isValid()) {
                const bool autoScroll = lvResults->hasAutoScroll();
                lvResults->setAutoScroll(false);
                lvResults->SelectRow(index.row());
                lvResults->setAutoScroll(autoScroll);
            }
            lvResultsMouseMove(at.x());
            m_listLeftHeld = mouse->button() == Qt::LeftButton;
            lvResultsMouseDown(mouse->button(), mouse->globalPosition().toPoint());
            // The left and right presses are the window's alone: the list's own press would
            // choose the row again at the release.
            return mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (mouse->button() == Qt::LeftButton) {
                m_listLeftHeld = false;
                m_dragArmed = false;
            }
        }
    } else if (watched == reNotes->viewport() && reNotes->isEnabled() && event->type() == QEvent::MouseButtonPress) {
        reNotesMouseDown(mouse->button(), mouse->globalPosition().toPoint());
        return mouse->button() == Qt::RightButton;
    } else if (watched == reNotes && event->type() == QEvent::FocusIn) {
        reNotesEnter();
    } else if (watched == reNotes && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // The copy key copies as the menu does: the plain text, without marks or styles.
        miNotesCopyClick();
        return true;
    } else if (watched == pAbout && event->type() == QEvent::MouseMove) {
        Image2->unsetCursor();
    } else if (watched == Image2 && event->type() == QEvent::MouseMove) {
        Image2->setCursor(Qt::PointingHandCursor);
    } else if (watched == Image2 && event->type() == QEvent::KeyPress) {
        return StartupPanelKey(static_cast<QKeyEvent*>(event));
    } else if (watched == EditSearch && event->type() == QEvent::KeyPress) {
        return SearchBoxKey(static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool TfMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

// The search button is the window's default button: Enter that no control uses itself (the
// search box, a check box, an option button, the list) comes up to the window and searches.
void TfMain::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && btnSearch1->isVisibleTo(this) && btnSearch1->isEnabled()) {
        btnSearch1->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfMain::closeEvent(QCloseEvent* event)
{
    event->accept();
}

} // namespace Termario
