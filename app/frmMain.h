// The one window of the dictionary. Its methods and handlers follow the window's life: creation
// lays it out from the product values and lists the start group; typing browses letter groups;
// the full search, the display order and the options relist; the notes, copy, drag and drop and
// the about panel act on what is listed. The rules themselves live in store/ and search/; the
// methods here apply them to the widgets, in order.
#pragma once

#include "CaptionFit.h"
#include "DictionaryStore.h"
#include "Matching.h"
#include "QtTranslation.h"
#include "SealedText.h"
#include "modGlobal.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QContextMenuEvent;
class QDrag;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTextEdit;
class QTimer;

namespace Termario {

class TCaptionBar;
class TClickableLabel;
class TResultsView;
class TSearchEdit;
struct TInterfaceSet;

class TfMain : public QWidget {
    Q_OBJECT

public:
    // The content is read, not copied: it must outlive the window.
    TfMain(const TProductValues& product, const TDictionaryContent& content, QWidget* parent = nullptr);
    ~TfMain() override;

    // Message boxes are modal; a test may take them instead (text in, nothing shown).
    using TMessageSink = std::function<void(const QString&)>;
    void SetMessageSink(TMessageSink sink) { m_messageSink = std::move(sink); }
    // Opening the maker's address; a test may take it instead.
    using TUrlOpener = std::function<void(const QString&)>;
    void SetUrlOpener(TUrlOpener opener) { m_urlOpener = std::move(opener); }
    // Running a drag out of the list with the actions it offers (the platform's drag loop); a
    // test may take it instead.
    using TDragRunner = std::function<void(QDrag*, Qt::DropActions)>;
    void SetDragRunner(TDragRunner runner) { m_dragRunner = std::move(runner); }

    const TProductValues& Product() const { return P; }
    const TDictionaryStore& Store() const { return store; }
    const std::vector<int32_t>& RowEntries() const { return arrRowEntry; }
    int ColumnWidth1() const { return iColumn1Width; }
    int ColumnWidth2() const { return iColumn2Width; }
    int ListMouseX() const { return iListMouseX; }
    bool AllShown() const { return blnAllShown; }
    bool ListHookInstalled() const { return FListViewWndProc; }
    QWidget* ClientArea() const { return clientArea; }
    int CaptionBarHeight() const;
    // The term under the pointer of the selected row ("" when no row is selected), and the
    // other term of that row ("" also when rows show one language).
    QString TermUnderPointer() const;
    QString OtherTermOfRow() const;

    // Opening of one stored text; a listing or a search opens its texts in one run.
    QString DecryptThis(const QString& anEncryptedString) const;
    TOpeningRun OpeningRun() const;
    QString RemoveBracketed(const QString& strText) const;

    // Start-up and shutdown
    void FormCreate();
    void FormDestroy();

    // Letter browsing and type-ahead
    void FirstLetterSearch(bool blnAppStart);
    int GetFirstLetterIndexPos(const QString& strLetter, int iNumbOfFL) const;
    void SearchListView(const QString& FindText);
    void SetEditBoxFocus();
    void EditSearchxChange();
    void timerFirstLetterSearchTimer();
    void timerListViewSearchTimer();

    // Full search, show all, display order and options
    void FullSearch();
    void btnSearch1Click();
    void ShowAllData();
    void DisableThemesApp();
    void EnableThemesApp();
    void rbDisplayOrder1Click();
    void rbDisplayOrder2Click();
    void chkCaseSensitiveClick();
    void chkIgnoreAccentsClick();
    void chkWholeWordsOnlyClick();
    void chkSearchInLang1Click();
    void chkSearchInLang2Click();
    TSearchOptions CurrentSearchOptions() const;

    // Results list
    void lvResultsMouseDown(Qt::MouseButton Button, QPoint globalPos);
    void lvResultsMouseMove(int X);
    void lvResultsSelectItem();
    void ListViewWndProc();

    // Notes panel
    void GetNotes();
    void SetNotesText(const QString& strTmp, const QString& strItem);
    void MarkAllWords(QTextEdit* RE, const QString& TheWord, const QColor& Color, bool matchCase, bool wholeWord,
                      int iStartFrom, bool blnIgnoreAccents);
    void reNotesEnter();
    void reNotesMouseDown(Qt::MouseButton Button, QPoint globalPos);

    // Clipboard, menus, drag and drop
    void miResultsCopyClick();
    void miResultsCopyPartnerClick();
    void miSelectAllClick();
    void miNotesCopyClick();
    void miCloseClick();
    void DropTextTarget1Drop(const QString& droppedText);
    void StartTermDrag();

    // Keyboard: the list's keys and menu requests, the tab order, the close keys, the system menu's
    // keys
    bool lvResultsKey(QKeyEvent* event);
    bool lvResultsContextMenu(QContextMenuEvent* event);
    void PopupResultsMenuAtSelection();
    void SetTabOrder();

    // Interface languages and window options
    void LoadIntLangA();
    void LoadIntLangB();
    void SetInterfaceLang();
    void rbIntLang1Click();
    void rbIntLang2Click();
    void EnableControls(bool bAction);
    void chkOnTopClick();
    void PrepareSearching();

    // About panel
    void LoadAboutPanel();
    void CloseAboutPanel();
    void FormActivate();
    void FormClick();
    void timerAboutTimer();
    void miAboutClick();
    void imgInfoClick();
    void Image2Click();
    // A mouse event where a left click closes the open panel; true when it was the panel's.
    bool AboutPanelMouse(QWidget* widget, const QMouseEvent* event);
    // A key pressed while the start-up panel shows; true when it was taken here.
    bool StartupPanelKey(const QKeyEvent* event);
    void SHOpen(const QString& FileName, const QString& Parameters);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void BuildTimers();
    void ConnectHandlers();
    void ConnectKeyboard();
    void ApplyInterfaceSet(const TInterfaceSet& set, bool interfaceB);
    void ApplyAccessibleNames(bool interfaceB);
    // Two controls of one parent as the eye reads them: the upper first, on a line the left one.
    static std::pair<QWidget*, QWidget*> InReadingOrder(QWidget* a, QWidget* b);
    void ReadInScreenOrder();
    // The buttons, boxes and option buttons that carry a caption of the interface set.
    std::vector<QAbstractButton*> CaptionedButtons() const;
    void ShowMessage(const QString& text);
    void ClearListing();
    bool ListLetterGroup(bool blnAppStart);
    // The partner's opened term (empty when rows show one language), and one listed row.
    void AddEntryRow(const TDictionaryEntry& entry, const QString& primaryTerm, const QString& partnerTerm);
    // The frame of the long listings: controls off and the wait cursor, then the list emptied
    // at its noted width; and back.
    void BeginLongListing(int listWidth);
    void EndLongListing();
    void AddListColumns();
    void NameListColumns();
    void SetWindowWidth(int width);
    void SetWindowHeight(int height);
    void CentreOnScreen();
    bool PrimaryIsA() const;
    const std::vector<TDictionaryEntry>& PrimaryTable() const;
    const std::vector<TDictionaryEntry>& PartnerTable() const;
    void PlaceAboutPanel(int height);
    bool ClosesAboutPanel(const QWidget* widget) const;
    void FocusAboutPanel();
    void RunMessageLoopOnce();
    bool SearchBoxKey(QKeyEvent* event);

    const TProductValues& P;
    const TDictionaryContent& m_content;
    TMessageSink m_messageSink;
    TUrlOpener m_urlOpener;
    TDragRunner m_dragRunner;

    // Window state
    TDictionaryStore store;
    std::vector<int32_t> arrRowEntry;
    int32_t iColumn1Width = 0;
    int32_t iColumn2Width = 0;
    int32_t iListMouseX = 1;
    bool blnAllShown = false;
    bool blnFirstActivate = false;
    bool FListViewWndProc = false; // the list hook is installed
    QString strKeyPart;
    QString strLang1, strLang2;
    QString strMsgMinLen, strMatches, strMatch, strMsgTooMany, strMsgNoMatch;
    int iProgressStep = 0;
    // A left press on the list holds the mouse until its release: the list sees no move
    // meanwhile. The term to drag is taken at the press.
    bool m_listLeftHeld = false;
    QPoint m_dragStart;
    bool m_dragArmed = false;
    QString m_dragTerm;
    // Where a left press fell while the about panel was open: its release there is a click.
    const QWidget* m_aboutPress = nullptr;
    // The panel opened by itself at start and the user has not moved in it: what is typed then
    // is meant for the search box.
    bool m_startupPanelKeys = false;
    // What the first search would otherwise wait for is ready (PrepareSearching).
    bool m_searchPrepared = false;
    TQtTranslation m_qtTranslation;

public:
    // Controls (object names are these names)
    TCaptionBar* captionBar = nullptr;
    QWidget* clientArea = nullptr;
    QFrame* pResults = nullptr;
    TResultsView* lvResults = nullptr;
    QScrollBar* scrResults = nullptr;
    QFrame* pSearch = nullptr;
    TSearchEdit* EditSearch = nullptr;
    QPushButton* btnSearch1 = nullptr;
    QRadioButton* rbDisplayOrder1 = nullptr;
    QRadioButton* rbDisplayOrder2 = nullptr;
    QButtonGroup* displayOrderGroup = nullptr;
    QProgressBar* progressSearch = nullptr;
    TFitLabel* lblResultsCount = nullptr;
    QFrame* pOptions = nullptr;
    QGroupBox* gbSearchOptions = nullptr;
    QCheckBox* chkWholeWordsOnly = nullptr;
    QCheckBox* chkCaseSensitive = nullptr;
    QCheckBox* chkIgnoreAccents = nullptr;
    QGroupBox* gbSearchIn = nullptr;
    QCheckBox* chkSearchInLang1 = nullptr;
    QCheckBox* chkSearchInLang2 = nullptr;
    QCheckBox* chkSearchInNotes = nullptr;
    QGroupBox* gbInterface = nullptr;
    QRadioButton* rbIntLang1 = nullptr;
    QRadioButton* rbIntLang2 = nullptr;
    QButtonGroup* interfaceGroup = nullptr;
    QCheckBox* chkOnTop = nullptr;
    QFrame* pNotes = nullptr;
    QTextEdit* reNotes = nullptr;
    QScrollBar* scrNotes = nullptr;
    QFrame* pAbout = nullptr;
    TClickableLabel* lblAboutTitle = nullptr;
    TClickableLabel* lblAboutDesc = nullptr;
    TClickableLabel* lblAboutAppID = nullptr;
    TClickableLabel* lblAboutDevBy = nullptr;
    TClickableLabel* Image1 = nullptr;
    TClickableLabel* Image2 = nullptr;
    QPlainTextEdit* memAboutExtraInfo = nullptr;
    QScrollBar* scrAbout = nullptr;
    TClickableLabel* imgInfo = nullptr;
    QLabel* lblCopyright = nullptr;
    QMenu* menuResults = nullptr;
    QAction* miResultsCopy = nullptr;
    QAction* miResultsCopyPartner = nullptr;
    QMenu* menuNotes = nullptr;
    QAction* miSelectAll = nullptr;
    QAction* miNotesCopy = nullptr;
    QMenu* menuSystem = nullptr;
    QAction* miAbout = nullptr;
    QAction* miMinimize = nullptr;
    QAction* miRollUp = nullptr; // checked while the window is rolled up
    QAction* miClose = nullptr;
    QAction* actCloseAbout = nullptr;  // Escape, only while the about panel is open
    QAction* actSystemMenu = nullptr;  // the keys that open menuSystem
    QAction* actContextMenu = nullptr; // Shift+F10: the focused control's menu
    QTimer* timerAbout = nullptr;
    QTimer* timerFirstLetterSearch = nullptr;
    QTimer* timerListViewSearch = nullptr;
};

} // namespace Termario
