// A seeded random session on the real window with the product's own dictionary: typing,
// deleting, pasting and dropping hostile text (control characters, lone surrogates, direction
// marks, emoji, now and then a megabyte), searches, options, display order, interface language,
// copy, the about panel and the timers. After every action the window must still be coherent:
// every listed row is the pair it claims to be, the columns and the count label agree with the
// rows, and the controls work whenever the about panel is closed. The seed is fixed, so a
// failure replays exactly; its message names the action and the ones before it.
#include "ResultsList.h"
#include "SearchEdit.h"
#include "TextHelpers.h"
#include "frmMain.h"
#include "modData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <random>
#include <vector>

using namespace Termario;

namespace {

// The seed drives one generator that Act, the text builders and Check share. A draw added, removed
// or moved anywhere among them therefore shifts the ones after it and changes the rest of the
// session.
constexpr uint32_t kSeed = 20260417;
// Enough rounds for the rare branches to come up: a megabyte paste has a chance of 4% times 1 in
// 61 per action and a megabyte drop 5% times 1 in 26, so about two and six are expected in 3000.
constexpr int kActions = 3000;

// Act performs one random action on the window and Check then inspects the result, so the two are
// meant to be called in turn. A mismatch that can be seen only during an action is kept in failure
// until the next Check. The window is held by reference and must outlive this object.
class TMonkey {
public:
    // The lookup tables are filled once, here, so they hold only while the store keeps its entries
    // in the same slots.
    explicit TMonkey(TfMain& window) : w(window), random(kSeed)
    {
        // Which slot of each side holds a pair number, to check rows against.
        const TDictionaryStore& store = w.Store();
        // The tables are indexed by pair number, so IDs must lie in 0 to iNumbOfEntries - 1. If
        // side A has pair 12 in slot 5, slotOfIdA[12] becomes 5; -1 would remain for a number that
        // no slot carries.
        slotOfIdA.assign(static_cast<size_t>(store.iNumbOfEntries), -1);
        slotOfIdB.assign(static_cast<size_t>(store.iNumbOfEntries), -1);
        for (int slot = 0; slot < store.iNumbOfEntries; ++slot) {
            slotOfIdA[static_cast<size_t>(store.arrEntriesA[static_cast<size_t>(slot)].ID())] = slot;
            slotOfIdB[static_cast<size_t>(store.arrEntriesB[static_cast<size_t>(slot)].ID())] = slot;
        }
    }

    // One random action; its description goes to the log.
    void Act(int number)
    {
        // The limits below are cumulative and pick is one of 100 values, so a branch's share in
        // percent is its limit minus the one before: 22 for insert, 30 - 22 = 8 for delete.
        // Changing one limit also changes the share of the next branch.
        const int pick = Uniform(0, 99);
        QString what;
        if (pick < 22) {
            const QString text = RandomText();
            w.EditSearch->insert(text);
            what = QStringLiteral("insert ") + Shown(text);
        } else if (pick < 30) {
            const int count = Uniform(1, 6);
            // One key in four on average is Delete and the others are Backspace, so text goes on
            // both sides of the cursor.
            for (int i = 0; i < count; ++i)
                QTest::keyClick(w.EditSearch, Uniform(0, 3) == 0 ? Qt::Key_Delete : Qt::Key_Backspace);
            what = QStringLiteral("delete %1").arg(count);
        } else if (pick < 34) {
            // Cut anywhere, even between the halves of a surrogate pair.
            const QString text = w.EditSearch->text();
            // Both ends are possible: 0 empties the box, and the full size sets the same text
            // again.
            const int keep = Uniform(0, static_cast<int>(text.size()));
            w.EditSearch->setText(text.left(keep));
            what = QStringLiteral("cut to %1").arg(keep);
        } else if (pick < 38) {
            // Uniform(0, 60) has 61 outcomes, so one paste in 61 on average is a megabyte. The
            // text travels through the application's clipboard, replacing what an earlier copy
            // left there.
            const QString text = Uniform(0, 60) == 0 ? Megabyte() : RandomText();
            QGuiApplication::clipboard()->setText(text);
            w.EditSearch->paste();
            what = QStringLiteral("paste ") + Shown(text);
        } else if (pick < 43) {
            const QString text = Uniform(0, 25) == 0 ? Megabyte() : RandomText();
            // Half of the drops call the window's handler directly and half go through Qt's event
            // delivery to the search box, so both entries are exercised.
            if (Uniform(0, 1) == 0) {
                w.DropTextTarget1Drop(text);
                what = QStringLiteral("drop ") + Shown(text);
            } else {
                DropEvent(text);
                what = QStringLiteral("drop event ") + Shown(text);
            }
        } else if (pick < 47) {
            // A whole plain word replaces the random text, which gives later searches a fair
            // chance of finding rows. The log reads the box back, so it shows what the box kept
            // and not what was handed to it.
            w.EditSearch->setText(Word());
            what = QStringLiteral("set ") + Shown(w.EditSearch->text());
        } else if (pick < 55) {
            if (Uniform(0, 1) == 0) {
                QTest::keyClick(w.EditSearch, Qt::Key_Return);
                what = QStringLiteral("Enter");
            } else {
                w.btnSearch1->click();
                what = QStringLiteral("search button");
            }
        } else if (pick < 61) {
            static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Escape};
            // The bound must follow the five keys above. The log gives the key code in
            // hexadecimal, for example 1000000 for Escape.
            const Qt::Key key = keys[Uniform(0, 4)];
            QTest::keyClick(w.EditSearch, key);
            what = QStringLiteral("key %1").arg(key, 0, 16);
        } else if (pick < 68) {
            QCheckBox* boxes[] = {w.chkWholeWordsOnly, w.chkCaseSensitive, w.chkIgnoreAccents,
                                  w.chkSearchInLang1,  w.chkSearchInLang2, w.chkOnTop};
            QCheckBox* box = boxes[Uniform(0, 5)];
            // click() does nothing on a disabled button, so with a control disabled the log can
            // name a toggle that changed nothing.
            box->click();
            what = QStringLiteral("toggle ") + box->objectName();
        } else if (pick < 73) {
            // Check reads rbDisplayOrder1 to decide which side is listed first, so the rows have
            // to follow this click at once.
            QRadioButton* order = Uniform(0, 1) == 0 ? w.rbDisplayOrder1 : w.rbDisplayOrder2;
            order->click();
            what = QStringLiteral("order ") + order->objectName();
        } else if (pick < 77) {
            QRadioButton* language = Uniform(0, 1) == 0 ? w.rbIntLang1 : w.rbIntLang2;
            language->click();
            what = QStringLiteral("interface ") + language->objectName();
        } else if (pick < 84) {
            // An empty list has no row to pick: Uniform(0, -1) would be an invalid range, hence
            // the test before selecting. The pointer position and the copy are still tried then.
            const int rows = w.lvResults->RowCount();
            if (rows > 0)
                w.lvResults->SelectRow(Uniform(0, rows - 1));
            w.lvResultsMouseMove(Uniform(0, w.lvResults->width()));
            w.miResultsCopyClick();
            what = QStringLiteral("copy");
            // Without a selected row the clipboard may still hold text from an earlier action, so
            // the comparison is made only with one. Act returns nothing, so the finding waits in
            // failure.
            if (w.lvResults->SelectedRow() >= 0 && QGuiApplication::clipboard()->text() != w.TermUnderPointer())
                failure = QStringLiteral("the copied text is not the term under the pointer");
        } else if (pick < 90) {
            // The handlers are called whatever state the panel is in, so they arrive in any order
            // and repeatedly. The number in the log is the case; 4 is the timer.
            const int which = Uniform(0, 4);
            switch (which) {
            case 0: w.miAboutClick(); break;
            case 1: w.imgInfoClick(); break;
            case 2: w.CloseAboutPanel(); break;
            case 3: w.FormClick(); break;
            default: w.timerAboutTimer(); break;
            }
            what = QStringLiteral("about panel %1").arg(which);
        } else if (pick < 97) {
            // The handlers are called as if their timers had just run out, so the session need not
            // wait for real time.
            if (Uniform(0, 1) == 0) {
                w.timerFirstLetterSearchTimer();
                what = QStringLiteral("letter timer");
            } else {
                w.timerListViewSearchTimer();
                what = QStringLiteral("type-ahead timer");
            }
        } else {
            QCoreApplication::processEvents();
            what = QStringLiteral("events");
        }
        // The description is substituted last, so a "%s%n" or a stray "%1" from the random text is
        // not taken for a placeholder.
        log.push_back(QStringLiteral("#%1 %2").arg(number).arg(what));
        if (log.size() > 12)
            log.pop_front();
    }

    // Empty when the window is coherent, else what is wrong.
    QString Check()
    {
        // failure is never cleared, so once it is set the next Check ends the session with it.
        if (!failure.isEmpty())
            return failure;
        const TDictionaryStore& store = w.Store();
        const TResultsModel* model = w.lvResults->Model();
        const int rows = model->Rows();
        if (rows > store.iNumbOfEntries)
            return QStringLiteral("%1 rows listed from %2 entries").arg(rows).arg(store.iNumbOfEntries);
        // Row entries may outnumber the rows but not fall short of them, because the loop below
        // indexes them by row.
        if (static_cast<size_t>(rows) > w.RowEntries().size())
            return QStringLiteral("%1 rows but %2 row entries").arg(rows).arg(w.RowEntries().size());
        // No columns at all is accepted as the state of an empty list; the next test rules it out
        // once there are rows.
        if (model->Columns() != 0 && model->Columns() != 2)
            return QStringLiteral("%1 columns").arg(model->Columns());
        if (rows > 0 && model->Columns() == 0)
            return QStringLiteral("rows without columns");

        // The checked order button decides which side fills the first column. The side, its
        // partner side and its lookup table have to be switched together.
        const bool primaryIsA = w.rbDisplayOrder1->isChecked();
        const auto& primary = primaryIsA ? store.arrEntriesA : store.arrEntriesB;
        const auto& partners = primaryIsA ? store.arrEntriesB : store.arrEntriesA;
        const auto& slotOfId = primaryIsA ? slotOfIdA : slotOfIdB;
        if (rows > 0) {
            // Four rows are sampled rather than the whole list, to keep 3000 checks affordable:
            // the two ends, where an off-by-one shows, and two random ones. With a single row all
            // four are row 0.
            for (int row : {0, rows - 1, Uniform(0, rows - 1), Uniform(0, rows - 1)}) {
                const int32_t id = w.RowEntries()[static_cast<size_t>(row)];
                if (id < 0 || id >= store.iNumbOfEntries)
                    return QStringLiteral("row %1 holds pair number %2").arg(row).arg(id);
                // A row holds a pair number, not a slot, so the table is needed in between. Pair
                // 12 with slotOfIdA[12] = 5 is read from arrEntriesA[5]; if that entry's
                // PartnerSlot() is 9, its translation is in arrEntriesB[9].
                const TDictionaryEntry& entry = primary[static_cast<size_t>(slotOfId[static_cast<size_t>(id)])];
                if (model->Caption(row) != w.DecryptThis(entry.SealedTerm()))
                    return QStringLiteral("row %1 (pair %2) shows \"%3\"").arg(row).arg(id).arg(model->Caption(row));
                const QString partner = w.DecryptThis(partners[static_cast<size_t>(entry.PartnerSlot())].SealedTerm());
                if (model->SubItem(row) != partner)
                    return QStringLiteral("row %1 (pair %2) translates as \"%3\"")
                        .arg(row)
                        .arg(id)
                        .arg(model->SubItem(row));
            }
        }

        // After a search the label starts with the number of rows found.
        const QString label = w.lblResultsCount->text();
        // Only the leading digits are read, so the count must be written without a group
        // separator: "1,234" would be read as 1 and reported as a mismatch.
        qsizetype digits = 0;
        while (digits < label.size() && label[digits].isDigit())
            ++digits;
        // This counts checks, not searches: a label that stays up over several actions is counted
        // each time.
        if (digits > 0)
            ++countsSeen;
        if (digits > 0 && label.left(digits).toInt() != rows)
            return QStringLiteral("the label says \"%1\" over %2 rows").arg(label).arg(rows);
        if (!label.isEmpty() && digits == 0)
            return QStringLiteral("a count label without a count: \"%1\"").arg(label);

        // isHidden() tells whether the panel itself was hidden, independent of its parents. While
        // it is open, the controls may be in either state.
        if (w.pAbout->isHidden()) {
            for (QWidget* control : {static_cast<QWidget*>(w.EditSearch), static_cast<QWidget*>(w.btnSearch1),
                                     static_cast<QWidget*>(w.pOptions), static_cast<QWidget*>(w.pResults),
                                     static_cast<QWidget*>(w.pSearch)})
                if (!control->isEnabled())
                    return control->objectName() + QStringLiteral(" is disabled with the about panel closed");
        }
        // size() counts UTF-16 units, so an emoji outside the basic plane uses up two of the
        // allowed length.
        if (w.EditSearch->text().size() > w.Product().iMaxSearchLen)
            return QStringLiteral("the search box holds %1 characters").arg(w.EditSearch->text().size());
        return {};
    }

    // The oldest action comes first and the one that failed stands last.
    QString Log() const { return QStringList(log.begin(), log.end()).join(QLatin1Char('\n')); }
    // Raised by the message sink that randomSession installs, not by this class.
    int messages = 0;
    int countsSeen = 0; // checks made over a search's count label

private:
    // Both bounds are included, and low must not exceed high.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Pieces of text a user, a clipboard or another program could hand over.
    QString Piece()
    {
        // The lone surrogates and the null character are built from QChar. Pieces are joined
        // without regard to their neighbours, so 0xD800 followed by 0xDC00 becomes one valid
        // character.
        static const QStringList pieces{QStringLiteral("gare"),       QStringLiteral("voie"),
                                        QStringLiteral("ferro"),      QStringLiteral("Train"),
                                        QStringLiteral("porto"),      QStringLiteral("c"),
                                        QStringLiteral("a"),          QStringLiteral("z"),
                                        QStringLiteral("(m)"),        QStringLiteral(" "),
                                        QStringLiteral("-"),          QStringLiteral("_"),
                                        QStringLiteral(", "),         QStringLiteral("\u00E9"),
                                        QStringLiteral("\u00C5"),     QStringLiteral("\u0153"),
                                        QStringLiteral("\u00E2"),     QStringLiteral("\u00EA"),
                                        QStringLiteral("e\u0301"),    QStringLiteral("#13#10"),
                                        QStringLiteral("\r\n"),       QString(QChar(0)),
                                        QStringLiteral("\t"),         QStringLiteral("\x1b"),
                                        QStringLiteral("\x7f"),       QString(QChar(0xD800)),
                                        QString(QChar(0xDC00)),       QStringLiteral("\u200F"),
                                        QStringLiteral("\u202E"),     QStringLiteral("\u061C"),
                                        QStringLiteral("\U0001F686"), QStringLiteral("\U0001F468\u200D\U0001F467"),
                                        QStringLiteral("\uFEFF"),     QStringLiteral("\uFFFF"),
                                        QStringLiteral("\u0130"),     QStringLiteral("\u03A3"),
                                        QStringLiteral("%s%n"),       QStringLiteral("\"")};
        return pieces[Uniform(0, static_cast<int>(pieces.size()) - 1)];
    }

    QString RandomText()
    {
        // With no pieces the result is empty, so inserting, pasting and dropping nothing are tried
        // too. One piece in six on average is a single arbitrary UTF-16 unit.
        QString text;
        const int pieces = Uniform(0, 8);
        for (int i = 0; i < pieces; ++i)
            text += Uniform(0, 5) == 0 ? QString(QChar(static_cast<char16_t>(Uniform(0, 0xFFFF)))) : Piece();
        return text;
    }

    QString Word()
    {
        // Words of ordinary length stand beside a single letter and a padded pair of letters, so
        // both accepted and refused searches can follow.
        static const QStringList words{QStringLiteral("gare"),       QStringLiteral("voie ferr\u00E9e"),
                                       QStringLiteral("porto"),      QStringLiteral("c"),
                                       QStringLiteral("train"),      QStringLiteral("(f)"),
                                       QStringLiteral("m\u00E9tro"), QStringLiteral("  ab  "),
                                       QStringLiteral("xyzzy")};
        return words[Uniform(0, static_cast<int>(words.size()) - 1)];
    }

    QString Megabyte()
    {
        // The fixed word added in each round guarantees that the loop ends even when RandomText
        // returns nothing. The result has exactly 1,048,576 UTF-16 units, and the final cut may
        // split a surrogate pair.
        QString text;
        text.reserve(1 << 20);
        while (text.size() < (1 << 20))
            text += RandomText() + QStringLiteral("voie ");
        return text.left(1 << 20);
    }

    void DropEvent(const QString& text)
    {
        // The events only point at this data and do not own it. sendEvent returns after delivery,
        // so a local object lives long enough for both.
        QMimeData data;
        data.setText(text);
        const QPointF at(w.EditSearch->width() / 2.0, w.EditSearch->height() / 2.0);
        // One drop in four offers a move alone; the others leave the choice between copy and move.
        const Qt::DropActions actions = Uniform(0, 3) == 0 ? Qt::MoveAction : Qt::CopyAction | Qt::MoveAction;
        // The enter event goes first, as in a real drag. The drop follows whether or not the enter
        // was accepted.
        QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.EditSearch, &enter);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.EditSearch, &drop);
    }

    static QString Shown(const QString& text)
    {
        QString shown;
        for (QChar c : text.left(40))
            shown += c.unicode() >= 0x20 && c.unicode() < 0x7F
                ? QString(c)
                : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return text.size() > 40 ? shown + QStringLiteral("... (%1 units)").arg(text.size()) : shown;
    }

    TfMain& w;
    std::mt19937 random;
    std::vector<int> slotOfIdA, slotOfIdB;
    std::deque<QString> log;
    QString failure;
};

} // namespace

class TstMonkey : public QObject {
    Q_OBJECT

private slots:
    void randomSession();
};

void TstMonkey::randomSession()
{
    // The window is declared before the monkey because the monkey reads its store while being
    // constructed and refers to it until the end.
    TfMain w(ThisProduct(), BuiltInContent());
    TMonkey monkey(w);
    // Messages are counted instead of shown, and addresses are swallowed, so nothing outside the
    // window reacts to the session.
    w.SetMessageSink([&](const QString&) { ++monkey.messages; });
    w.SetUrlOpener([](const QString&) {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Checking before the first action keeps a bad start-up state from being blamed on action 1.
    QVERIFY2(monkey.Check().isEmpty(), qPrintable(monkey.Check()));

    for (int action = 1; action <= kActions; ++action) {
        monkey.Act(action);
        const QString broken = monkey.Check();
        // The finding and the log are filled in by one two-argument call, so percent signs in the
        // random text are not read as further placeholders.
        if (!broken.isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("after action %1: %2\nlast actions:\n%3").arg(action).arg(broken, monkey.Log())));
    }
    // The session really searched, and really was refused short texts.
    qInfo("%d checks over a count label, %d messages", monkey.countsSeen, monkey.messages);
    // Without these two conditions the session could pass with the label comparison never reached.
    QVERIFY(monkey.countsSeen > 0);
    QVERIFY(monkey.messages > 0);
}

QTEST_MAIN(TstMonkey)
#include "tst_monkey.moc"
