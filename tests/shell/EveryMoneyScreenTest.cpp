// Every screen that saves money by a type of transaction, on a society that
// has one row of each kind: an amount typed before the type stays on the
// side the type takes, whether the type is typed letter by letter or picked
// from the list, and Update with no amount saves nothing and says why.
// Every grid's amount cells take what the clerk types whole.

#include "shell/EveryScreenWalk.h"

#include "core/ErrorDisplay.h"
#include "core/TypedInput.h"
#include "forms/QtDateBoxes.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtTranForm.h"
#include "platform/db/Database.h"
#include "shell/DatabaseSchema.h"
#include "support/LedgerChecks.h"
#include "support/LostServer.h"
#include "support/ServerProxy.h"
#include "support/SqliteFullDisk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMap>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace kovira;
using namespace kovira::test;

class EveryMoneyScreen : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (IsSkipped())
            return;
        // Every box is a real one, answered as the clerk answers it.
        dialogs().realBoxes = true;
        openMainWindowOnOneOfEach();
    }
    qint64 ledgerRows() { return session().db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong(); }
    // An account of the transaction screen's kind, and the heads its entries
    // post to, so that an entry on it is whole but for what a test leaves
    // out; the account's number.
    QString accountFor(const QtTranForm& screen)
    {
        const TranKind& kind = screen.kind();
        Database& db = session().db();
        const QString accountOf = QStringLiteral("SELECT MIN(%1) FROM %2").arg(kind.masterKey, kind.masterTable);
        if (db.scalar(accountOf).isNull() && db.tableExists(kind.masterTable))
            db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000009', 'Walk Holder')")
                        .arg(kind.masterTable, kind.masterKey, kind.masterName));
        session().PolicyIni.WriteValue("GENERAL", "CASH", "Cash");
        if (session().PolicyIni.GetValue(kind.kind, kind.postingKey).isEmpty())
            session().PolicyIni.WriteValue(kind.kind, kind.postingKey, "Share Capital");
        return db.scalar(accountOf).toString().trimmed();
    }
    // Cancel drops the entry being typed, where the screen still stands.
    void dropEntry(QWidget* screen)
    {
        if (auto* cancel = screen ? screen->findChild<QAbstractButton*>(QStringLiteral("cmdCancel")) : nullptr;
            cancel && cancel->isEnabled())
            cancel->click();
        settle();
        dialogs().clear();
    }
    static void report(QStringList faults)
    {
        faults.removeDuplicates();
        for (const QString& f : std::as_const(faults))
            ADD_FAILURE() << f.toStdString();
    }
    // The words of the last box shown since the dialogs were cleared.
    QString lastWords()
    {
        if (!dialogs().errors.isEmpty())
            return dialogs().errors.last().description;
        return dialogs().messages.isEmpty() ? QString() : dialogs().messages.last().text;
    }
};

TEST_P(EveryMoneyScreen, KeepsTheAmountTypedAndRefusesAnEntryWithNone)
{
    QStringList faults;
    int checked = 0;
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        auto* types = screen->findChild<QComboBox*>(QStringLiteral("cboTranType"));
        auto* dr = screen->findChild<QLineEdit*>(QStringLiteral("txtDr_Amt"));
        auto* cr = screen->findChild<QLineEdit*>(QStringLiteral("txtCr_Amt"));
        auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
        auto* update = screen->findChild<QAbstractButton*>(QStringLiteral("cmdUpdate"));
        if (!types || !dr || !cr || !add || !update || !add->isEnabled())
            return;
        // The transaction template's screens name their accounts: one of
        // the kind makes the entry whole but for its amount.
        auto* tran = dynamic_cast<QtTranForm*>(screen.data());
        const QString account = tran ? accountFor(*tran) : QString();
        const QStringList names = [&] {
            QStringList n;
            for (int i = 0; i < types->count(); ++i)
                n << types->itemText(i);
            return n;
        }();
        for (int i = 0; i < names.size() && screen; ++i) {
            add->click();
            settle();
            if (!screen)
                return;
            dialogs().clear();
            if (auto* acNo = screen->findChild<QLineEdit*>(QStringLiteral("txtAcNo")); acNo && !account.isEmpty())
                acNo->setText(account);
            QLineEdit* typed = cr->isEnabled() ? cr : dr;
            typed->clear();
            QTest::keyClicks(typed, QStringLiteral("700"));
            // The type's name letter by letter, then the same picked.
            if (QLineEdit* edit = types->lineEdit()) {
                edit->clear();
                QTest::keyClicks(edit, names[i]);
            }
            types->setCurrentIndex(i);
            settle();
            const QString where = QStringLiteral("%1, %2").arg(screen->objectName(), names[i]);
            ++checked;
            const bool kept = dr->text().trimmed() == QLatin1String("700") || cr->text().trimmed() == QLatin1String("700");
            if (!kept && lastWords().isEmpty())
                faults << QStringLiteral("%1: the amount typed was emptied without a word").arg(where);

            // Update with no amount.
            dr->setText(QString());
            cr->setText(QString());
            dialogs().clear();
            const qint64 before = ledgerRows();
            update->click();
            settle();
            if (ledgerRows() != before)
                faults << QStringLiteral("%1: an entry with no amount was saved").arg(where);
            else if (lastWords().trimmed().isEmpty())
                faults << QStringLiteral("%1: Update with no amount saved nothing and said nothing").arg(where);
            dropEntry(screen);
        }
    });
    EXPECT_GT(checked, 10) << "too few money screens with a type list were reached";
    report(faults);
}

// After Add the screen proposes the date, the heads, the narration...; each
// type then picked and left keeps every one of them that the type does not
// decide (the fixture's types name no head and no narration of their own, so
// only the amounts' side is theirs). A debit head left empty is refused in
// words that name the field and how to fill it, not a setting that is set.
TEST_P(EveryMoneyScreen, KeepsWhatTheScreenProposedThatTheTypeDoesNotDecide)
{
    QStringList faults;
    int checked = 0;
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        auto* tran = dynamic_cast<QtTranForm*>(screen.data());
        auto* types = screen->findChild<QComboBox*>(QStringLiteral("cboTranType"));
        auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
        auto* update = screen->findChild<QAbstractButton*>(QStringLiteral("cmdUpdate"));
        if (!tran || !types || !add || !update || !add->isEnabled() || types->count() == 0)
            return;
        const QString account = accountFor(*tran);
        for (int i = 0; i < types->count() && screen; ++i) {
            add->click();
            settle();
            if (!screen)
                return;
            if (auto* acNo = screen->findChild<QLineEdit*>(QStringLiteral("txtAcNo")); acNo && !account.isEmpty())
                acNo->setText(account);
            // What the screen proposes, field by field.
            QMap<QString, QString> proposed;
            for (QLineEdit* e : screen->findChildren<QLineEdit*>())
                if (e->isVisible() && !e->objectName().isEmpty() && e->parentWidget() != types
                    && !e->text().trimmed().isEmpty() && !e->objectName().endsWith(QLatin1String("_Amt")))
                    proposed.insert(e->objectName(), e->text());
            const QString type = types->itemText(i);
            types->setCurrentIndex(i);
            // The type's field left, as Tab leaves it.
            QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(types, &left);
            settle();
            if (!screen)
                return;
            ++checked;
            for (auto p = proposed.cbegin(); p != proposed.cend(); ++p) {
                auto* e = screen->findChild<QLineEdit*>(p.key());
                if (e && e->text() != p.value())
                    faults << QStringLiteral("%1, type %2: %3 held \"%4\" and now holds \"%5\"")
                                  .arg(screen->objectName(), type, p.key(), p.value(), e->text());
            }
            // The debit head emptied: the refusal says which field and how to fill it.
            if (auto* head = screen->findChild<QLineEdit*>(QStringLiteral("txtDr_Ac")); i == 0 && head) {
                head->clear();
                if (auto* amount = screen->findChild<QLineEdit*>(
                        screen->findChild<QLineEdit*>(QStringLiteral("txtCr_Amt"))->isEnabled() ? QStringLiteral("txtCr_Amt")
                                                                                                 : QStringLiteral("txtDr_Amt")))
                    amount->setText(QStringLiteral("5"));
                dialogs().clear();
                const qint64 before = ledgerRows();
                update->click();
                settle();
                const QString words = dialogs().said().join(QStringLiteral(" | "));
                if (ledgerRows() != before)
                    faults << QStringLiteral("%1: saved with no debit head").arg(screen->objectName());
                if (words.contains(QLatin1String("[GENERAL] CASH")))
                    faults << QStringLiteral("%1: blamed the cash setting, which is set: %2").arg(screen->objectName(), words);
                if (words.contains(QLatin1String("is empty")) && !words.contains(QLatin1String("Page Down")))
                    faults << QStringLiteral("%1: did not say how to fill the head: %2").arg(screen->objectName(), words);
            }
            dropEntry(screen);
        }
    });
    EXPECT_GT(checked, 10) << "too few transaction screens with a type list were reached";
    report(faults);
}

namespace {

// A click, or a double-click, on a grid's cell, as the clerk's mouse gives it.
void clickCell(QTableWidget* grid, int row, int column, bool twice)
{
    const QModelIndex at = grid->model()->index(row, column);
    grid->scrollTo(at);
    const QPoint centre = grid->visualRect(at).center();
    // The first press of a double-click, then the second.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    settle();
}

// Keys typed one by one where the focus is, as it moves (into an editor
// the first key opens), then Enter.
void typeThenEnter(const QString& keys)
{
    for (const QChar key : keys)
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, key.toLatin1());
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Return);
    settle();
}

// How the clerk ends the typing of a cell.
enum class Ending { Enter, Tab, Click };

QString endingName(Ending ending)
{
    switch (ending) {
    case Ending::Enter: return QStringLiteral("Enter");
    case Ending::Tab: return QStringLiteral("Tab");
    case Ending::Click: return QStringLiteral("a click on another cell");
    }
    return {};
}

// Lets a real box shown meanwhile be answered, and its key's release land.
void settleBoxes()
{
    for (int i = 0; i < 10; ++i) {
        settle();
        QTest::qWait(2);
    }
}

// Keys typed where the focus is, into the editor the first one opens, and
// the typing ended as `ending` says (a click on the cell beside).
void typeThenEnd(const QString& keys, Ending ending, QTableWidget* grid, int row, int column)
{
    for (const QChar key : keys)
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, key.toLatin1());
    QWidget* focus = QApplication::focusWidget();
    switch (ending) {
    case Ending::Enter:
        if (focus)
            QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Ending::Tab:
        if (focus)
            QTest::keyClick(focus, Qt::Key_Tab);
        break;
    case Ending::Click: {
        const int other = row + 1 < grid->rowCount() ? row + 1 : qMax(0, row - 1);
        const QModelIndex at = grid->model()->index(other, column);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        break;
    }
    }
    settleBoxes();
}

QSet<int> hiddenColumns(const QTableWidget* grid)
{
    QSet<int> hidden;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->isColumnHidden(c))
            hidden << c;
    return hidden;
}

} // namespace

// In every grid's amount column, on the first line that takes an amount: a
// double-click then figures, and figures typed on a cell just clicked, leave
// the cell holding what was typed (not added to what it held); a third
// decimal, a power of ten or a comma is refused in words and never kept
// rounded or misread; a minus is taken as typed or refused in words; a
// double-click there shows no hidden column.
TEST_P(EveryMoneyScreen, EveryGridsAmountCellsTakeWhatIsTypedWhole)
{
    QStringList faults;
    QSet<QString> checked;
    QSet<QString> minusRefused;
    // What the grids that a command fills show on this society: an account
    // of the agent's on the collection sheet, an interest run of the day
    // not yet posted, and the month's recovery statement.
    Database& db = session().db();
    db.exec(QStringLiteral("INSERT INTO PipdaMas (Num, Ano, Name, Op_Dt, DailyAmt) VALUES ('000001', '0001', "
                           "'Walk Saver', ?, 10)"),
            {QDate(2024, 1, 5)});
    db.exec(QStringLiteral("UPDATE All_Inte SET Int_Date = ?"), {session().WorkingDate});
    db.exec(QStringLiteral("INSERT INTO MM_Vasul (AcNo, Name, MonthName, TotalAmt) VALUES ('000001', 'Ramesh Patel', "
                           "'06/2024', 100)"));
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        activate(screen);
        if (auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
            add && add->isVisible() && add->isEnabled()) {
            add->click();
            settle();
        }
        // A voucher of a member's takes its lines once the member is named.
        if (auto* mno = screen ? screen->findChild<QLineEdit*>(QStringLiteral("txtMno")) : nullptr;
            mno && mno->isVisible() && !mno->isReadOnly() && mno->text().trimmed().isEmpty()) {
            mno->setFocus();
            QTest::keyClicks(mno, session().db().scalar("SELECT MIN(Mno) FROM MMMember").toString().trimmed());
            if (auto* grid = screen->findChild<QTableWidget*>())
                grid->setFocus();
            settle();
        }
        // The grids that a command fills, filled as the clerk fills them.
        const QString day = session().WorkingDate.toString(QStringLiteral("dd/MM/yyyy"));
        const auto typeIn = [&](const char* name, const QString& text) {
            if (auto* e = screen ? screen->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr) {
                e->setFocus();
                e->setText(text);
                settle();
            }
        };
        const auto press = [&](const char* name) {
            if (auto* b = screen ? screen->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr)
                b->click();
            settle();
        };
        const QString name = screen ? screen->objectName() : QString();
        if (name == QLatin1String("frmPipgTran")) {
            typeIn("txtAno", QStringLiteral("0001"));
            typeIn("dtpTranDate", day);
            press("cmdLoad");
        } else if (name == QLatin1String("frmInterestTransfer")) {
            if (auto* kinds = screen->findChild<QComboBox*>(QStringLiteral("Combo2")))
                kinds->setCurrentIndex(1);  // the compulsory saving's interest
            typeIn("dtpDate", day);
            press("cmdEdit");
        } else if (name == QLatin1String("frmVasuVMP")) {
            typeIn("mskMonthName", QStringLiteral("06/2024"));
            if (auto* all = screen->findChild<QAbstractButton*>(QStringLiteral("optAll")))
                all->click();
            press("cmdShow");
        }
        dialogs().clear();
        QList<QPointer<QTableWidget>> grids;
        for (QTableWidget* grid : screen ? screen->findChildren<QTableWidget*>() : QList<QTableWidget*>())
            grids << grid;
        for (const QPointer<QTableWidget>& grid : std::as_const(grids)) {
            if (!screen || !grid)
                break;
            if (!grid->isVisible())
                continue;
            for (const int column : amountColumns(grid)) {
                if (!screen) {
                    faults << QStringLiteral("%1: the screen closed during the walk of its grid").arg(name);
                    break;
                }
                const QString where = QStringLiteral("%1 %2 column %3").arg(name, grid->objectName()).arg(column);
                const auto amount = [&](int row) {
                    return parseTypedAmount(QtEntryGrid::cellText(grid, row, column).trimmed());
                };
                const QSet<int> hidden = hiddenColumns(grid);
                int row = -1;
                for (int r = 0; r < grid->rowCount() && row < 0 && screen; ++r) {
                    if (grid->isRowHidden(r))
                        continue;
                    const QString before = QtEntryGrid::cellText(grid, r, column);
                    clickCell(grid, r, column, true);
                    typeThenEnter(QStringLiteral("500"));
                    if (!screen)
                        break;
                    const QString after = QtEntryGrid::cellText(grid, r, column);
                    if (amount(r) == 500.0)
                        row = r;
                    else if (after != before)
                        faults << QStringLiteral("%1 line %2: a double-click on \"%3\" then 500 left \"%4\"")
                                      .arg(where).arg(r + 1).arg(before, after);
                    dialogs().clear();
                }
                if (row < 0 || !screen)
                    continue;
                checked << name;
                if (hiddenColumns(grid) != hidden)
                    faults << QStringLiteral("%1: a double-click on an amount showed hidden columns").arg(where);
                // Figures on a cell just clicked, away from another cell.
                clickCell(grid, row, column == 0 ? 1 : 0, false);
                clickCell(grid, row, column, false);
                typeThenEnter(QStringLiteral("250"));
                if (amount(row) != 250.0)
                    faults << QStringLiteral("%1 line %2: 250 typed on the cell clicked left \"%3\"")
                                  .arg(where).arg(row + 1).arg(QtEntryGrid::cellText(grid, row, column));
                // A refused value, its typing ended by Enter, Tab or a click
                // on another cell, each box answered as the clerk answers it:
                // the screen lives, the refusal is said, the cell is not
                // given the value, and the clerk leaves the cell with Escape.
                // What a text that is no amount may never become: the
                // rounded or misread figure.
                const struct {
                    const char* typed;
                    const char* words;
                    double misread;
                    bool everyEnding;
                } refusals[] = {{"1.005", "more than two decimals", 1.01, true},
                                {"1.2.3", "is not an amount", 1.2, true},
                                {"5.005", "more than two decimals", 5.01, false},
                                {"1e3", "is not an amount", 1000, false},
                                {"1,2", "is not an amount", 1.2, false}};
                for (const auto& [typed, words, misread, everyEnding] : refusals) {
                    for (const Ending ending : {Ending::Enter, Ending::Tab, Ending::Click}) {
                        if (!screen || !grid || (!everyEnding && ending != Ending::Enter))
                            break;
                        const QString how = QStringLiteral("%1 then %2").arg(QString::fromLatin1(typed), endingName(ending));
                        dialogs().clear();
                        clickCell(grid, row, column, true);
                        typeThenEnd(QString::fromLatin1(typed), ending, grid, row, column);
                        if (!screen) {
                            faults << QStringLiteral("%1: %2 closed the screen").arg(where, how);
                            break;
                        }
                        const QString said = dialogs().said().join(QStringLiteral(" | "));
                        if (!said.contains(QString::fromLatin1(words)))
                            faults << QStringLiteral("%1: %2 was not refused in words: %3").arg(where, how, said);
                        const QString kept = QtEntryGrid::cellText(grid, row, column).trimmed();
                        if (kept == QString::fromLatin1(typed) || amount(row) == misread)
                            faults << QStringLiteral("%1: %2 was kept as \"%3\"").arg(where, how, kept);
                        // The cell given back what it holds.
                        if (auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()))) {
                            editor->setText(QtEntryGrid::cellText(grid, grid->currentRow(), grid->currentColumn()));
                            takeOpenEditor(grid);
                        }
                        settleBoxes();
                    }
                }
                // A minus: taken as typed where the column's amounts carry a
                // sign, else refused in words, never taken without it.
                for (const Ending ending : {Ending::Enter, Ending::Tab, Ending::Click}) {
                    if (!screen || !grid)
                        break;
                    const QString how = QStringLiteral("-5 then %1").arg(endingName(ending));
                    dialogs().clear();
                    const QString before = QtEntryGrid::cellText(grid, row, column);
                    clickCell(grid, row, column, true);
                    typeThenEnd(QStringLiteral("-5"), ending, grid, row, column);
                    if (!screen) {
                        faults << QStringLiteral("%1: %2 closed the screen").arg(where, how);
                        break;
                    }
                    const QString said = dialogs().said().join(QStringLiteral(" | "));
                    const bool refused = said.contains(QLatin1String("is below 0")) || said.contains(QLatin1String("is not an amount"));
                    if (refused)
                        minusRefused << name;
                    else if (amount(row) != -5.0)
                        faults << QStringLiteral("%1: %2 left \"%3\" (it held \"%4\") saying: %5")
                                      .arg(where, how, QtEntryGrid::cellText(grid, row, column), before, said);
                    if (refused && amount(row) == -5.0)
                        faults << QStringLiteral("%1: %2 was refused and kept").arg(where, how);
                    if (auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()))) {
                        editor->setText(QtEntryGrid::cellText(grid, grid->currentRow(), grid->currentColumn()));
                        takeOpenEditor(grid);
                    }
                    settleBoxes();
                }
                dialogs().clear();
            }
        }
        dropEntry(screen);
    });
    // The grids whose amounts take no sign: a line's credit or debit (its
    // side is its column), a cheque paid in, an opening.
    for (const char* screen : {"frmJournalEntry", "frmBankSlipEntry", "frmOp_Balance", "frmInterestTransfer"})
        EXPECT_TRUE(minusRefused.contains(QLatin1String(screen))) << screen << " took a minus";
    // The grids that a clerk types amounts into on this society.
    for (const char* screen : {"frmJournalEntry", "frmNewLoanReceipt", "frmCentTran", "frmBankSlipEntry", "frmStock",
                               "frmSetIDInstAmt", "frmTotalLimit", "frmOp_Balance", "frmPipgTran", "frmInterestTransfer",
                               "frmVasuVMP"})
        EXPECT_TRUE(checked.contains(QLatin1String(screen))) << screen << " was not reached";
    report(faults);
}

// The masters' amounts that take no sign (a deposit's monthly or daily
// amount, a loan's amount, a fixed deposit, one side of an opening) refuse a
// negative in words as the box is left and again at Update, and nothing is
// saved.
TEST_P(EveryMoneyScreen, EveryAmountWithNoSignRefusesANegativeInWords)
{
    const struct {
        const char* screen;
        const char* field;
        const char* table;
    } cases[] = {
        {"frmMAccountMaster", "txtMonthlyAmt", "PimaMast"}, {"frmAccountMaster", "txtDailyAmt", "PipdaMas"},
        {"frmLoanMast", "txtLoanAmt", "LoanMast"},          {"frmCsavMast", "txtMonthlyAmt", "CsavMast"},
        {"frmFdMaster", "txtFd_Amt", "FDMaster"},           {"frmBalanceSheetHead", "txtOp_Cr", "Acc_Mast"},
        {"frmSavingMaster", "txtMonthlyAmt", "SaveMast"},
    };
    QStringList faults;
    for (const auto& c : cases) {
        QPointer<QWidget> screen = openNamedScreen(main->mdiArea(), QString::fromLatin1(c.screen));
        if (!screen) {
            faults << QStringLiteral("%1 did not open").arg(c.screen);
            continue;
        }
        activate(screen);
        const QString rowsOf = QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table);
        const qint64 before = session().db().scalar(rowsOf).toLongLong();
        if (auto* add = screen->findChild<QAbstractButton*>("cmdAdd"))
            add->click();
        settle();
        auto* field = screen ? screen->findChild<QLineEdit*>(c.field) : nullptr;
        if (!field) {
            faults << QStringLiteral("%1 has no %2").arg(c.screen, c.field);
            closeAll();
            continue;
        }
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "-500");
        // Said as the box is left.
        dialogs().clear();
        QTest::keyClick(field, Qt::Key_Tab);
        settleBoxes();
        if (!dialogs().said().join(" | ").contains("\"-500\" is below 0"))
            faults << QStringLiteral("%1: %2 -500 left by Tab said: %3").arg(c.screen, c.field, dialogs().said().join(" | "));
        dialogs().clear();
        if (auto* update = screen->findChild<QAbstractButton*>("cmdUpdate"))
            update->click();
        settle();
        if (session().db().scalar(rowsOf).toLongLong() != before)
            faults << QStringLiteral("%1: %2 -500 was saved").arg(c.screen, c.field);
        if (!dialogs().said().join(" | ").contains("\"-500\" is below 0"))
            faults << QStringLiteral("%1: %2 -500 was refused saying: %3")
                          .arg(c.screen, c.field, dialogs().said().join(" | "));
        closeAll();
        dialogs().clear();
    }
    report(faults);
}

// Every amount box of every screen, typed into as a clerk types (after Add,
// where the screen adds), and the screen's save pressed: "1e3", "1,2" and
// "5.005" are no amounts, and a minus is no part of an amount that takes no
// sign (a deposit, an opening, a loan's figures, a voucher's amount); the
// save refuses each in words quoting what was typed, unless it refused the
// entry first for a rule of its own, and never saves without a word.
TEST_P(EveryMoneyScreen, EveryAmountBoxTakesWhatIsTypedOrRefusesItInWords)
{
    QStringList faults;
    QSet<QString> refused;  // screen/box whose save refused the typed text in words
    int tried = 0;
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        activate(screen);
        const auto button = [&](const char* name) -> QAbstractButton* {
            auto* b = screen ? screen->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
            return b && b->isVisible() && b->isEnabled() ? b : nullptr;
        };
        if (QAbstractButton* add = button("cmdAdd")) {
            add->click();
            settleBoxes();
        }
        QList<QPointer<QLineEdit>> boxes;
        for (QLineEdit* e : screen ? screen->findChildren<QLineEdit*>() : QList<QLineEdit*>())
            if (e->property(kAmountBoxProperty).isValid())
                boxes << e;
        for (const QPointer<QLineEdit>& box : std::as_const(boxes)) {
            for (const char* typed : {"-5", "1e3", "1,2", "5.005"}) {
                if (!screen || !box || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                    break;
                if (QString::fromLatin1(typed) == QLatin1String("-5")
                    && box->property(kAmountBoxProperty).toString() != QLatin1String("none"))
                    continue;
                QAbstractButton* save = button("cmdUpdate") ? button("cmdUpdate") : button("cmdSave");
                if (!save)
                    break;
                const QString at = QStringLiteral("%1/%2").arg(screen->objectName(), box->objectName());
                const QString held = box->text();
                box->setFocus();
                settle();
                box->selectAll();
                QTest::keyClicks(box, QString::fromLatin1(typed));
                dialogs().clear();
                save->click();
                settleBoxes();
                if (!screen) {
                    faults << QStringLiteral("%1 \"%2\": the save closed the screen").arg(at, typed);
                    return;
                }
                ++tried;
                const QStringList said = dialogs().said();
                const QString quoted = QStringLiteral("\"%1\"").arg(QString::fromLatin1(typed));
                if (std::any_of(said.cbegin(), said.cend(), [&](const QString& w) { return w.contains(quoted); }))
                    refused << at;
                else if (said.isEmpty())
                    faults << QStringLiteral("%1 \"%2\": the save said nothing").arg(at, typed);
                if (box)
                    box->setText(held);
                // A save that went through leaves no entry: another is begun.
                if (!button("cmdUpdate") && !button("cmdSave"))
                    if (QAbstractButton* add = button("cmdAdd")) {
                        add->click();
                        settleBoxes();
                    }
            }
        }
        dropEntry(screen);
    });
    // The boxes whose save the walk reaches with nothing else refused first.
    for (const char* box : {"frmFdMaster/txtOp_Baldue", "frmAccountMaster/txtOP_Prod", "frmContra/txtAmt",
                            "frmCashBook/txtAmt", "frmBalanceSheetHead/txtOp_Cr"})
        EXPECT_TRUE(refused.contains(QLatin1String(box))) << box << " was not refused in words at its save";
    EXPECT_GT(tried, 40) << "too few amount boxes were typed into";
    report(faults);
}

// Every date box of every screen (after Add, where the screen adds): a day
// its month does not have, typed whole and left by Tab, is never taken as
// another day without a word. A box of text keeps it as typed, for the
// screen's check to refuse at its command; a picker, which cannot show it,
// keeps it as typed for the same (the year screen, the periods of the
// ledgers and registers, a user's opening date).
TEST_P(EveryMoneyScreen, EveryDateBoxKeepsADayItsMonthDoesNotHaveForItsRefusal)
{
    QStringList faults;
    int boxes = 0, pickers = 0;
    const int year = session().WorkingDate.year();
    const QString typed = QStringLiteral("31/04/%1").arg(year);
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        activate(screen);
        if (auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd")); add && add->isVisible() && add->isEnabled()) {
            add->click();
            settleBoxes();
        }
        QList<QPointer<QWidget>> dates;
        for (QWidget* w : screen ? screen->findChildren<QWidget*>() : QList<QWidget*>())
            if (dynamic_cast<DateBox*>(w) || dynamic_cast<DatePicker*>(w))
                dates << w;
        for (const QPointer<QWidget>& w : std::as_const(dates)) {
            if (!screen || !w || !w->isVisible() || !w->isEnabled())
                continue;
            const QString at = QStringLiteral("%1/%2").arg(screen->objectName(), w->objectName());
            auto* text = dynamic_cast<DateBox*>(w.data());
            if (text && text->isReadOnly())
                continue;
            const QString held = text ? text->text() : QString();
            w->setFocus(Qt::TabFocusReason);
            settle();
            if (text)
                text->selectAll();
            dialogs().clear();
            QTest::keyClicks(w, typed);
            QTest::keyClick(w, Qt::Key_Tab);
            settleBoxes();
            if (!screen || !w)
                break;
            const bool said = !dialogs().said().isEmpty();
            if (text) {
                ++boxes;
                if (!said && text->text() != typed)
                    faults << QStringLiteral("%1: %2 became \"%3\" without a word").arg(at, typed, text->text());
                text->setText(held);
            } else {
                ++pickers;
                auto* picker = dynamic_cast<DatePicker*>(w.data());
                if (!said && picker->impossibleTyping() != typed)
                    faults << QStringLiteral("%1: %2 became %3 without a word, kept for no refusal")
                                  .arg(at, typed, picker->date().toString(QStringLiteral("dd/MM/yyyy")));
            }
        }
        dropEntry(screen);
    });
    EXPECT_GT(boxes, 40) << "too few date boxes were typed into";
    EXPECT_GT(pickers, 5) << "too few date pickers were typed into";
    report(faults);
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryMoneyScreen, ::testing::ValuesIn(testEngines()), engineName);

// The desk waits a short while for another desk's lock (the program's own
// wait is 15 seconds), and on the server its connection runs through a
// relay that the test cuts as a restart of the server would.
class EveryTransactionScreen : public EveryMoneyScreen {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (IsSkipped())
            return;
        ConnectionSettings desk = db().settings();
        desk.lockWaitMs = 300;
        if (desk.engine == Engine::PostgreSQL) {
            proxy.emplace(desk.host, desk.port);
            desk.port = proxy->port();
        }
        holder = ts->openAnother();
        // The desk's files go through a disk that the test can make fail.
        if (desk.engine == Engine::SQLite)
            disk = std::make_unique<SqliteFullDisk>(QStringLiteral("-wal"), SqliteFullDisk::FailingSyncs{0});
        session().DbConnection = Database::open(desk);
        // The desk keeps what it waits to learn in its own file, as the
        // program's start sets it.
        session().db().keepWaitsIn(session().deskFile());
        dialogs().realBoxes = true;
        openMainWindowOnOneOfEach();
    }
    // The program started again on the desk's files (the last one closed
    // or killed): the connection opened anew, and the login, which tells
    // first what the desk was waiting to learn.
    void startAgain()
    {
        session().DbConnection = Database::open(session().db().settings());
        startInTurn(session().db());
        session().db().keepWaitsIn(session().deskFile());
        lostSaveToldFirst(session(), QStringLiteral("frmLogIn"));
    }
    // The program killed while the desk waits to learn whether its save
    // stands, and started again: nothing is closed or asked, the files stay
    // as the kill leaves them (the embedded database's and its log, the
    // desk's own), and the next start finds them so.
    void killAndStartAgain()
    {
        const ConnectionSettings desk = session().db().settings();
        if (desk.engine == Engine::SQLite) {
            const QString killed = ts->path(QStringLiteral("at-the-kill"));
            QDir().mkpath(killed);
            const QStringList files = {desk.sqliteFile, desk.sqliteFile + QStringLiteral("-wal"),
                                       session().deskFile()};
            const auto copyOf = [&](const QString& f) { return QDir(killed).filePath(QFileInfo(f).fileName()); };
            for (const QString& f : files) {
                QFile::remove(copyOf(f));
                if (QFile::exists(f))
                    QFile::copy(f, copyOf(f));
            }
            // Every connection goes as the program does; what closing them
            // wrote is put back as the kill left it.
            holder.reset();
            session().DbConnection.reset();
            for (const QString& f : files) {
                QFile::remove(f);
                if (QFile::exists(copyOf(f)))
                    QFile::copy(copyOf(f), f);
            }
            QFile::remove(desk.sqliteFile + QStringLiteral("-shm"));
        } else {
            session().DbConnection.reset();
        }
        session().DbConnection = Database::open(desk);
        startInTurn(session().db());
        session().db().keepWaitsIn(session().deskFile());
        lostSaveToldFirst(session(), QStringLiteral("frmLogIn"));
        if (!holder)
            holder = ts->openAnother();
    }
    // Closes the screen as the clerk would while the desk waits to learn
    // whether its save stands: the question says so, No keeps the screen
    // and Yes closes it. Faults in `faults`.
    void closeAsked(QPointer<QWidget>& screen, const QString& at, QStringList& faults)
    {
        dialogs().clear();
        screen->close();
        settle();
        if (!screen || !screen->isVisible())
            faults << QStringLiteral("%1: the screen closed without a question").arg(at);
        else if (!lastWords().contains(QLatin1String("It is not yet known whether the entry of")))
            faults << QStringLiteral("%1: closing asked: %2").arg(at, lastWords());
        // No question says that what was typed is not saved: it may be.
        for (const QString& words : dialogs().said())
            if (words.contains(QLatin1String("has not been saved")))
                faults << QStringLiteral("%1: closing asked: %2").arg(at, words);
        if (!screen)
            return;
        // Closed with the keyboard: Esc, and Enter on the question's Yes.
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        activate(screen);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen.data(), Qt::Key_Escape);
        settleBoxes();
        if (screen && screen->isVisible()) {
            faults << QStringLiteral("%1: Esc and Yes did not close the screen: %2")
                          .arg(at, dialogs().said().join(QStringLiteral(" | ")));
            dialogs().answers.enqueue(Answer::Yes);
            screen->close();
            settle();
        }
    }
    void TearDown() override
    {
        EveryMoneyScreen::TearDown();
        holder.reset();
        proxy.reset();
        disk.reset();
    }
    // Another desk holds what a save writes, until the transaction ends.
    std::unique_ptr<Transaction> holdWriteLock()
    {
        auto held = std::make_unique<Transaction>(*holder);
        if (holder->engine() == Engine::PostgreSQL)
            holder->exec("LOCK TABLE TranMast IN EXCLUSIVE MODE");
        return held;
    }
    // The controls of a transaction screen that the walk saves a deposit
    // through, and the account it saves it on; none for another screen.
    struct DepositControls {
        QComboBox* types = nullptr;
        QLineEdit* cr = nullptr;
        QLineEdit* acNo = nullptr;
        QAbstractButton* add = nullptr;
        QAbstractButton* update = nullptr;
        QString account;
    };
    std::optional<DepositControls> depositControls(QWidget* screen)
    {
        DepositControls c;
        auto* tran = dynamic_cast<QtTranForm*>(screen);
        c.types = screen->findChild<QComboBox*>(QStringLiteral("cboTranType"));
        c.cr = screen->findChild<QLineEdit*>(QStringLiteral("txtCr_Amt"));
        c.acNo = screen->findChild<QLineEdit*>(QStringLiteral("txtAcNo"));
        c.add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
        c.update = screen->findChild<QAbstractButton*>(QStringLiteral("cmdUpdate"));
        if (!tran || !c.types || !c.cr || !c.acNo || !c.add || !c.update || !c.add->isEnabled())
            return std::nullopt;
        c.account = accountFor(*tran);
        if (c.account.isEmpty())
            return std::nullopt;
        return c;
    }
    // Add, and a deposit of 5 typed: the first type that takes the credit
    // amount. False when no type does, or the screen went.
    bool typeDeposit(const QPointer<QWidget>& screen, const DepositControls& c)
    {
        c.add->click();
        settle();
        if (!screen)
            return false;
        int deposit = -1;
        for (int i = 0; i < c.types->count() && deposit < 0; ++i) {
            c.types->setCurrentIndex(i);
            if (c.cr->isEnabled() && !screen->findChild<QLineEdit*>(QStringLiteral("txtDr_Amt"))->isEnabled())
                deposit = i;
        }
        if (deposit < 0)
            return false;
        c.acNo->setText(c.account);
        c.types->setCurrentIndex(deposit);
        c.cr->setText(QStringLiteral("5"));
        return true;
    }
    std::optional<ServerProxy> proxy;
    std::unique_ptr<Database> holder;
    std::unique_ptr<SqliteFullDisk> disk;
};

TEST_P(EveryTransactionScreen, ASaveThatMeetsAHeldLockOrALostServerSaysSoKeepsTheEntryAndSavesOnceAfter)
{
    QStringList faults;
    int busy = 0;
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        const auto controls = depositControls(screen);
        if (!controls || !typeDeposit(screen, *controls))
            return;
        auto* cr = controls->cr;
        auto* acNo = controls->acNo;
        auto* update = controls->update;
        const QString& account = controls->account;
        const QString where = screen->objectName();
        const qint64 before = ledgerRows();
        const auto kept = [&] { return screen && cr->text() == QLatin1String("5") && acNo->text().trimmed() == account; };

        dialogs().clear();
        {
            const auto held = holdWriteLock();
            update->click();
            settle();
        }
        const bool sawBusy = !dialogs().messages.isEmpty() && dialogs().messages.last().text == Database::busyText();
        if (!sawBusy) {
            // Refused before anything was written, for a rule of its own:
            // the walk cannot make this screen's entry whole.
            if (ledgerRows() != before)
                faults << QStringLiteral("%1: saved through a held lock").arg(where);
            else if (lastWords().contains(QLatin1String("locked")) || lastWords().contains(QLatin1String("timeout")))
                faults << QStringLiteral("%1: the engine's own words: %2").arg(where, lastWords());
            return;
        }
        ++busy;
        if (ledgerRows() != before || !kept())
            faults << QStringLiteral("%1: the busy save wrote something or lost the entry").arg(where);

        if (proxy) {
            // The server restarts between two commands.
            proxy->cut(false);
            dialogs().clear();
            update->click();
            settle();
            const QString words = lastWords();
            if (!words.startsWith(QLatin1String("The connection to the database server was lost"))
                || !words.contains(QLatin1String("taken up again")))
                faults << QStringLiteral("%1: a lost connection said: %2").arg(where, words);
            if (ledgerRows() != before || !kept())
                faults << QStringLiteral("%1: the save that met a lost connection wrote something or lost the entry")
                              .arg(where);
        }
        // The next Update saves the entry kept, once. On a loaded server the
        // session the lost connection left may still be ending and hold its
        // locks a moment longer: the clerk is told the database is busy and
        // saves again, as the words say.
        for (int tries = 0; tries < 5; ++tries) {
            dialogs().clear();
            update->click();
            settle();
            if (ledgerRows() != before || lastWords() != Database::busyText())
                break;
            QTest::qWait(400);
        }
        if (ledgerRows() != before + 1)
            faults << QStringLiteral("%1: the save after saved %2 rows (%3)")
                          .arg(where)
                          .arg(ledgerRows() - before)
                          .arg(lastWords());
    });
    EXPECT_GE(busy, 7) << "too few transaction screens reached their save";
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

// The answer to a save's COMMIT lost on its way back, or the connection cut
// just after it, on every transaction screen the walk reaches: the words
// never say that nothing was saved, the entry lands once whatever the clerk
// then does as the words ask, the screen moves on as after a save, and the
// kept totals still agree with a recount.
TEST_P(EveryTransactionScreen, ASaveWhoseAnswerIsLostIsToldAsTheServerShowsItAndBookedOnce)
{
    if (!proxy)
        GTEST_SKIP() << "the embedded database has no connection to lose";
    struct Way {
        const char* name;
        ServerProxy::AtCommit at;
        bool away;
    };
    const Way ways[] = {
        {"the answer to its COMMIT lost", ServerProxy::AtCommit::DropAnswer, false},
        {"the answer lost and the server away a while", ServerProxy::AtCommit::DropAnswer, true},
        {"the connection cut just after the answer", ServerProxy::AtCommit::CutAfterAnswer, false},
        {"the answer lost, the server away, and the program closed and started again",
         ServerProxy::AtCommit::DropAnswer, true},
        {"the answer lost, the server away, and the program killed and started again",
         ServerProxy::AtCommit::DropAnswer, true},
    };
    // The desk's own start, on a database its society has started before.
    startInTurn(session().db());
    QStringList faults;
    int saves = 0;
    const auto said = [&] { return dialogs().said(); };
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        const auto controls = depositControls(screen);
        if (!controls)
            return;
        auto* update = controls->update;
        const QString where = screen->objectName();
        for (const Way& way : ways) {
            if (!typeDeposit(screen, *controls))
                return;
            const qint64 before = ledgerRows();
            const QString at = QStringLiteral("%1, %2").arg(where, QString::fromLatin1(way.name));

            proxy->atNextCommit(way.at, way.away);
            dialogs().clear();
            update->click();
            settle();
            if (!proxy->commitMet()) {
                // Refused before anything was written, for a rule of its
                // own: the walk cannot make this screen's entry whole.
                proxy->atNextCommit(ServerProxy::AtCommit::Relay);
                if (ledgerRows() != before)
                    faults << QStringLiteral("%1: saved without a COMMIT seen").arg(at);
                return;
            }
            QStringList words = said();
            if (&way == &ways[3] || &way == &ways[4]) {
                // The program is closed (or killed) while the outcome is not
                // known, and started again once the server is back: the
                // start tells which entry was saved, and the entry is in
                // the books once.
                if (&way == &ways[3])
                    closeAsked(screen, at, faults);
                proxy->back();
                dialogs().clear();
                if (&way == &ways[3])
                    startAgain();
                else
                    killAndStartAgain();
                const QString all = said().join(QStringLiteral(" | "));
                const qint64 recNo = session().db().scalar(QStringLiteral("SELECT Rec_No FROM TranMast WHERE Rno = (SELECT MAX(Rno) FROM TranMast)")).toLongLong();
                const QString expected = recNo > 0 ? QStringLiteral("The database shows that it was saved as No %1: do not type it again.").arg(recNo)
                                                   : QStringLiteral("The database shows that it was saved: do not type it again.");
                if (!all.contains(QLatin1String("When the program last stopped")) || !all.contains(expected))
                    faults << QStringLiteral("%1: the start said: %2").arg(at, all);
                if (ledgerRows() != before + 1)
                    faults << QStringLiteral("%1: %2 rows booked (%3)").arg(at).arg(ledgerRows() - before).arg(all);
                ++saves;
                return;
            }
            if (way.away) {
                if (!words.join(' ').contains(QLatin1String("not yet known whether the entry was saved")))
                    faults << QStringLiteral("%1: while the server was away it said: %2").arg(at, words.join(" | "));
                // The server is back; the clerk's next command.
                proxy->back();
                dialogs().clear();
                update->click();
                settle();
                words << said();
            }
            // The clerk does what the words ask: saves again when told to.
            const auto asksAgain = [&] { return !said().isEmpty() && asksToSaveAgain(said().last()); };
            for (int tries = 0; tries < 3 && screen && asksAgain(); ++tries) {
                dialogs().clear();
                update->click();
                settle();
                words << said();
            }
            ++saves;
            const QString all = words.join(QStringLiteral(" | "));
            // The relay let the COMMIT through and waited for the server's
            // answer before it cut: the entry stands, and the desk must say so.
            if (all.contains(QLatin1String("nothing of it was saved")) || all.contains(QLatin1String("nothing of the entry")))
                faults << QStringLiteral("%1: said nothing was saved: %2").arg(at, all);
            if (all.contains(QLatin1String("taken meanwhile at another desk")))
                faults << QStringLiteral("%1: blamed another desk: %2").arg(at, all);
            if (ledgerRows() != before + 1)
                faults << QStringLiteral("%1: %2 rows booked (%3)").arg(at).arg(ledgerRows() - before).arg(all);
            // Told with the entry's number, where it has one.
            const qint64 recNo = session().db().scalar(QStringLiteral("SELECT Rec_No FROM TranMast WHERE Rno = (SELECT MAX(Rno) FROM TranMast)")).toLongLong();
            // Else by its amount.
            const double amount = session().db().scalar(QStringLiteral("SELECT Cr_Amt + Dr_Amt FROM TranMast WHERE Rno = (SELECT MAX(Rno) FROM TranMast)")).toDouble();
            const QString savedWords = recNo > 0 ? QStringLiteral("The entry was saved as No %1 before the connection was lost")
                                                         .arg(recNo)
                                                   : QStringLiteral("The entry of %1 was saved before the connection was lost")
                                                         .arg(QString::number(amount, 'f', 2));
            if (way.at == ServerProxy::AtCommit::DropAnswer && !all.contains(savedWords))
                faults << QStringLiteral("%1: did not say \"%2\": %3").arg(at, savedWords, all);
            if (screen && update->isEnabled())
                faults << QStringLiteral("%1: the screen did not move on as after a save").arg(at);
            for (const QString& d : keptTotalDifferences(session().db(), 3))
                faults << QStringLiteral("%1: %2").arg(at, d);
            // The clerk's next command meets what is left of the
            // connection cut after the answer, and takes it up again.
            guarded(session(), QStringLiteral("frmSaveTran"), QStringLiteral("Next"),
                    [&] { session().db().scalar(QStringLiteral("SELECT 1")); });
            dialogs().clear();
        }
    });
    EXPECT_GE(saves, 28) << "too few transaction screens reached their save";
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

// Every transaction screen's amount box, on an entry whole but for its
// amount: a third decimal, a second point or a letter is refused in words at
// the save and nothing is stored; an amount of paise typed is the amount
// stored.
TEST_P(EveryTransactionScreen, EveryAmountBoxStoresWhatIsTypedOrRefusesItInWords)
{
    QStringList faults;
    int saved = 0;
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        const auto controls = depositControls(screen);
        if (!controls || !typeDeposit(screen, *controls))
            return;
        const QString where = screen->objectName();
        const qint64 before = ledgerRows();
        for (const auto& [typed, words] : {std::pair{"1.005", "more than two decimals"},
                                           std::pair{"1.2.3", "is not an amount"}, std::pair{"12a", "is not an amount"}}) {
            controls->cr->setText(QString::fromLatin1(typed));
            dialogs().clear();
            controls->update->click();
            settle();
            if (!screen)
                return;
            if (ledgerRows() != before)
                faults << QStringLiteral("%1: \"%2\" was saved").arg(where, QString::fromLatin1(typed));
            if (!lastWords().contains(QString::fromLatin1(words)))
                faults << QStringLiteral("%1: \"%2\" was refused saying: %3").arg(where, QString::fromLatin1(typed),
                                                                              dialogs().said().join(" | "));
        }
        controls->cr->setText(QStringLiteral("250.75"));
        dialogs().clear();
        controls->update->click();
        settle();
        if (ledgerRows() != before + 1)
            return;  // a rule of the screen's own the walk does not meet
        ++saved;
        const double stored =
            session().db().scalar(QStringLiteral("SELECT Cr_Amt FROM TranMast WHERE Rno = (SELECT MAX(Rno) FROM TranMast)")).toDouble();
        if (stored != 250.75)
            faults << QStringLiteral("%1: 250.75 was stored as %2").arg(where).arg(stored);
    });
    EXPECT_GE(saved, 5) << "too few transaction screens saved an entry";
    report(faults);
}

// While the server is away after a save whose answer was lost, the desk
// says so once: the focus coming back to the screen as the box closes, and
// the focus moved from field to field, say nothing more; the clerk's next
// command says it again, once; and the screen may be closed, the desk
// keeping its wait for the next start.
TEST_P(EveryTransactionScreen, WhileASaveIsNotKnownTheDeskSaysSoOnceAndThenOnlyAtACommand)
{
    if (!proxy)
        GTEST_SKIP() << "the embedded database has no connection to lose";
    startInTurn(session().db());
    QStringList faults;
    int screens = 0;
    const auto told = [&] {
        int n = 0;
        for (const QString& w : dialogs().said())
            n += w.contains(QLatin1String("not yet known whether")) ? 1 : 0;
        return n;
    };
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        const auto controls = depositControls(screen);
        if (!controls || screens >= 3 || !typeDeposit(screen, *controls))
            return;
        const QString where = screen->objectName();
        proxy->atNextCommit(ServerProxy::AtCommit::DropAnswer, true);
        dialogs().clear();
        // Saved from the amount's field with Alt+U, the box answered with
        // Enter, and a while with nothing pressed: the key's release,
        // reaching the field as the box closes, starts nothing.
        activate(screen);
        controls->cr->setFocus();
        QTest::keyClick(controls->cr, Qt::Key_U, Qt::AltModifier);
        for (int i = 0; i < 5; ++i)
            settleBoxes();
        if (!proxy->commitMet()) {
            proxy->atNextCommit(ServerProxy::AtCommit::Relay);
            dropEntry(screen);
            return;
        }
        ++screens;
        if (told() != 1)
            faults << QStringLiteral("%1: the save said: %2").arg(where, dialogs().said().join(" | "));
        // The box closes: the window and its field get the focus back; the
        // clerk then goes from field to field.
        dialogs().clear();
        QWidget* field = QApplication::focusWidget() ? QApplication::focusWidget() : controls->cr;
        for (int round = 0; round < 3 && screen; ++round) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(field, &out);
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(field, &in);
            QEvent activated(QEvent::WindowActivate);
            QApplication::sendEvent(screen->window(), &activated);
            settle();
        }
        for (QLineEdit* e : {controls->acNo, controls->cr}) {
            if (!screen)
                break;
            e->setFocus();
            settle();
        }
        if (told() != 0)
            faults << QStringLiteral("%1: with no command it said again: %2").arg(where, dialogs().said().join(" | "));
        // The clerk's command.
        dialogs().clear();
        if (screen && controls->update->isEnabled()) {
            QTest::mouseClick(controls->update, Qt::LeftButton);
            settleBoxes();
            if (told() != 1)
                faults << QStringLiteral("%1: the next command said: %2").arg(where, dialogs().said().join(" | "));
        }
        if (screen)
            closeAsked(screen, where, faults);
        proxy->back();
        dialogs().clear();
        startAgain();
    });
    EXPECT_GE(screens, 1);
    report(faults);
}

// The embedded database's disk takes the log of a save's COMMIT and fails
// its sync (once, and then again as the desk asks), on every transaction
// screen the walk reaches: the desk never says that nothing was saved while
// an open after a crash would find the entry, it says what the database
// shows once it can, and the entry saved as the words ask is in the books
// once, and still once after a crash.
TEST_P(EveryTransactionScreen, ASaveWhoseCommitTheDiskFailsIsToldAsTheDatabaseShowsItAndBookedOnce)
{
    if (!disk)
        GTEST_SKIP() << "the server's own disk is the server's";
    const QString file = session().db().settings().sqliteFile;
    // The ledger's rows that an open after the program was killed now
    // would find.
    const auto afterACrash = [&] {
        const QString copy = ts->path(QStringLiteral("crash.db"));
        for (const QString& end : {QString(), QStringLiteral("-wal")}) {
            QFile::remove(copy + end);
            if (QFile::exists(file + end))
                QFile::copy(file + end, copy + end);
        }
        ConnectionSettings cs;
        cs.sqliteFile = copy;
        return Database::open(cs)->scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong();
    };
    QStringList faults;
    int saves = 0;
    bool killedOnce = false;
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        const auto controls = depositControls(screen);
        if (!controls)
            return;
        const QString where = screen->objectName();
        for (const int failing : {1, 2, 3}) {
            if (!typeDeposit(screen, *controls))
                return;
            const qint64 before = ledgerRows();
            const QString at = QStringLiteral("%1, the disk failing %2 syncs").arg(where).arg(failing);
            disk->failSyncs(failing);
            dialogs().clear();
            controls->update->click();
            settle();
            QStringList words = dialogs().said();
            disk->failSyncs(0);
            const qint64 crashed = afterACrash();
            const QString first = words.join(QStringLiteral(" | "));
            if (ledgerRows() == before && crashed == before && !first.contains(QLatin1String("disk failed"), Qt::CaseInsensitive)) {
                // Refused before anything was written, for a rule of its
                // own: the walk cannot make this screen's entry whole.
                dropEntry(screen);
                return;
            }
            if (failing == 3) {
                // The disk still failing as the desk asks: not known. The
                // program is closed, and started again on a disk that works:
                // the start tells what the database shows, and the entry
                // the words ask for again is booked once.
                if (!first.contains(QLatin1String("not yet known whether the entry was saved")))
                    faults << QStringLiteral("%1: a disk that still fails said: %2").arg(at, first);
                // Once, the program is killed instead.
                dialogs().clear();
                if (killedOnce) {
                    closeAsked(screen, at, faults);
                    dialogs().clear();
                    startAgain();
                } else {
                    killedOnce = true;
                    killAndStartAgain();
                }
                const QString all = dialogs().said().join(QStringLiteral(" | "));
                if (!all.contains(QLatin1String("When the program last stopped")))
                    faults << QStringLiteral("%1: the start said: %2").arg(at, all);
                const qint64 booked = ledgerRows() - before;
                if (booked != (all.contains(QLatin1String("type it again")) ? 0 : 1) || afterACrash() != before + booked)
                    faults << QStringLiteral("%1: %2 rows booked, told: %3").arg(at).arg(booked).arg(all);
                ++saves;
                return;
            }
            if (first.contains(QLatin1String("nothing of it was saved")) || first.contains(QLatin1String("nothing of the entry")))
                if (crashed != before)
                    faults << QStringLiteral("%1: said nothing was saved, and a crash would find it: %2").arg(at, first);
            if (first.contains(QLatin1String("The database refused the command")))
                faults << QStringLiteral("%1: a failed disk told as a refusal: %2").arg(at, first);
            // The clerk does what the words ask: saves again when told to.
            for (int tries = 0; tries < 3 && screen && !dialogs().said().isEmpty()
                                && asksToSaveAgain(dialogs().said().last());
                 ++tries) {
                dialogs().clear();
                controls->update->click();
                settle();
                words << dialogs().said();
            }
            ++saves;
            if (ledgerRows() != before + 1)
                faults << QStringLiteral("%1: %2 rows booked (%3)")
                              .arg(at)
                              .arg(ledgerRows() - before)
                              .arg(words.join(QStringLiteral(" | ")));
            if (afterACrash() != before + 1)
                faults << QStringLiteral("%1: a crash would find %2 rows booked").arg(at).arg(afterACrash() - before);
            for (const QString& d : keptTotalDifferences(session().db(), 3))
                faults << QStringLiteral("%1: %2").arg(at, d);
            dropEntry(screen);
        }
    });
    EXPECT_GE(saves, 21) << "too few transaction screens reached their save";
    EXPECT_TRUE(killedOnce);
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryTransactionScreen, ::testing::ValuesIn(testEngines()), engineName);
