// A new society, started as the program's first start leaves it, walked
// through its first day from the menus as its administrator and clerks would:
// the chart of heads, the society's settings edited in files and read back,
// the working date changed from the Tools menu, the masters made on their own
// screens, and a fixed deposit, a daily deposit closing and a loan with a
// pledge posted, without a row written by hand.

#include "shell/DefaultSettings.h"
#include "shell/Main.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"

#include "closing/frmDailyMonthlyClose.h"
#include "core/NumberFormat.h"
#include "deposits/frmPipgTran.h"
#include "interest/frmInterestTransfer.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtVoucherDrillDown.h"
#include "ledger/HeadDayTotals.h"
#include "loans/frmNewLoanReceipt.h"
#include "loans/frmPledgeAcs.h"
#include "masters/frmAutoCreateHead.h"
#include "platform/db/StoredDate.h"
#include "support/SocietyRows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTabWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kStartDate(2024, 6, 15);   // the date chosen at start-up
const QDate kWorkingDate(2024, 7, 1);  // the one chosen later from the Tools menu

// One line of the ledger as the checks compare it: the account's head in
// Cr_Ac and the other head (cash) in Dr_Ac, the amount's column giving the side.
struct LedgerLine {
    QString mType, acNo, tranType, drAc, crAc;
    double cr = 0, dr = 0;
    bool operator==(const LedgerLine&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LedgerLine& l)
{
    return os << "(" << l.mType.toStdString() << " " << l.acNo.toStdString() << " " << l.tranType.toStdString()
              << " cr " << l.cr << " dr " << l.dr << " " << l.drAc.toStdString() << " / " << l.crAc.toStdString()
              << ")";
}

// Sets keys in the text of a settings file as a person does in a text
// editor: the key's line replaced where it stands, a new key added at the
// end of its section, a new section at the end; the file saved with the
// editor's line ends.
QByteArray editedIni(const QByteArray& text, const QList<std::tuple<QString, QString, QString>>& edits)
{
    QStringList lines = QString::fromLatin1(text).split(QRegularExpression("\r?\n"));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const auto& [section, key, value] : edits) {
        const QString header = "[" + section + "]";
        int at = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].trimmed().compare(header, Qt::CaseInsensitive) == 0)
                at = i;
        if (at < 0) {
            lines << header << key + "=" + value;
            continue;
        }
        int end = at + 1;
        bool done = false;
        for (; end < lines.size() && !lines[end].trimmed().startsWith('['); ++end)
            if (lines[end].section('=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                lines[end] = key + "=" + value;
                done = true;
                break;
            }
        if (!done) {
            while (end > at + 1 && lines[end - 1].trimmed().isEmpty())
                --end;
            lines.insert(end, key + "=" + value);
        }
    }
    return lines.join('\n').toLatin1() + '\n';
}

class NewSocietyWalkthrough : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (IsSkipped())
            return;
        // The first start: the desk's Lenguage.ini written whole, the
        // database made, the society's settings taken from the defaults.
        QFile::remove(ts->path("Lenguage.ini"));
        prepareSettingsFiles(session().DataFolder);
        session().openSettings();
        session().setFinancialYear(2024);
        session().WorkingDate = kStartDate;
        ASSERT_EQ(prepareSocietySettings(session()), QStringList({"Policy.ini (defaults)", "CompInfo.ini (defaults)",
                                                                  "RCPTEng (defaults)", "RCPTGuj (defaults)"}));
        // The main window as the program shows it, its menus on the screens.
        main = std::make_unique<mdiBank>(session());
        ScreenRegistry screens;
        registerProgramScreens(screens);
        registerVoucherScreens(voucherScreens());
        installNamedScreens(session(), screens);
        installShellMenus(*main, std::move(screens));
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override
    {
        main.reset();
        ShellTest::TearDown();
    }

    // Runs a menu item and returns the screen it opened in the work area.
    QWidget* openItem(const char* array, int index, const char* screen)
    {
        main->runItem(array, index);
        QApplication::processEvents();
        QWidget* w = main->findChild(QString::fromLatin1(screen));
        EXPECT_NE(w, nullptr) << array << " " << index << " opened no " << screen;
        if (w)
            w->activateWindow();
        return w;
    }
    static void focus(QWidget* screen, const char* name)
    {
        if (auto* w = child<QWidget>(screen, name))
            w->setFocus();
        QApplication::processEvents();
    }
    static void typeMemo(QWidget* screen, const char* name, const QString& text)
    {
        if (auto* p = child<QPlainTextEdit>(screen, name)) {
            p->setFocus();
            p->selectAll();
            QTest::keyClicks(p, text);
        }
    }
    static void choose(QWidget* screen, const char* name, const QString& entry)
    {
        if (auto* c = child<QComboBox>(screen, name)) {
            c->setFocus();
            const int i = c->findText(entry);
            EXPECT_GE(i, 0) << name << " offers no " << entry.toStdString();
            c->setCurrentIndex(i);
            emit c->activated(i);
        }
        QApplication::processEvents();
    }
    static QString shown(QWidget* screen, const char* name)
    {
        if (auto* e = screen->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        if (auto* c = screen->findChild<QComboBox*>(QString::fromLatin1(name)))
            return c->currentText();
        ADD_FAILURE() << "no field " << name;
        return {};
    }
    // Nothing failed and nothing was refused since the last look: every
    // message shown is one of those the step expects.
    void nothingRefused(const char* step, const QStringList& expected = {})
    {
        for (const ErrorReport& e : dialogs().errors)
            ADD_FAILURE() << step << ": error shown: " << e.description.toStdString();
        for (const MessageRequest& m : dialogs().messages)
            if (!expected.contains(m.text.trimmed()))
                ADD_FAILURE() << step << ": said: " << m.text.toStdString();
        dialogs().clear();
    }

    QList<LedgerLine> ledger(const QString& where, const QVariantList& params = {})
    {
        QList<LedgerLine> out;
        QSqlQuery q = db().query("SELECT M_Type, AcNo, TranType, Dr_Ac, Cr_Ac, Cr_Amt, Dr_Amt FROM TranMast WHERE "
                                     + where + " ORDER BY Rno",
                                 params);
        while (q.next())
            out << LedgerLine{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                              q.value(4).toString().trimmed(), q.value(5).toDouble(), q.value(6).toDouble()};
        return out;
    }

    // The first administrator, asked for at the first start, logs in.
    void logInAsFirstAdministrator()
    {
        dialogs().modals.enqueue([](QWidget* screen) {
            type(screen, "txtName", "Boss");
            type(screen, "txtPassword", "secret");
            type(screen, "txtConfirm", "secret");
            click(screen, "cmdOK");
        });
        ASSERT_TRUE(AskFirstAdministrator(session()));
        dialogs().clear();
        main->runItem("optTools", 1);
        QWidget* login = main->findChild("frmLogIn");
        ASSERT_NE(login, nullptr);
        type(login, "cboUserName", "Boss");
        type(login, "txtPassword", "secret");
        click(login, "cmdOk");
        ASSERT_EQ(session().CurrentUser, "Boss");
        ASSERT_TRUE(session().CurrentUserIsAdmin);
        nothingRefused("login");
    }

    // The steps both walks take on the masters' screens, each from the menu,
    // on the working date kWorkingDate. A member, Asha Patel.
    void addMember()
    {
        QWidget* members = openItem("optMemberMaster", 1, "frmMemberMaster2");
        if (!members)
            return;
        click(members, "cmdAdd");
        EXPECT_EQ(shown(members, "txtMno"), "000001");
        type(members, "txtName", "Asha Patel");
        typeMemo(members, "txtRAddress", "Station Road");
        child<QTabWidget>(members, "SSTab1")->setCurrentIndex(2);
        EXPECT_EQ(shown(members, "dtpOp_Dt"), "01/07/2024") << "the new working date is proposed";
        click(members, "cmdUpdate");
        nothingRefused("member");
        EXPECT_EQ(db().scalar("SELECT Name FROM MMMember WHERE Mno = '000001'").toString(), "Asha Patel");
    }
    // The holder of the fixed deposit, from the member.
    void addDepositHolder()
    {
        QWidget* holders = openItem("optFixDeposit", 2, "frmFDMember");
        if (!holders)
            return;
        click(holders, "cmdAdd");
        EXPECT_EQ(shown(holders, "txtAcNo"), "000001");
        type(holders, "txtName", "Asha Patel");
        type(holders, "txtMemNo", "1");
        focus(holders, "txtNominee");
        type(holders, "txtNominee", "Ravi Patel");
        click(holders, "cmdUpdate");
        nothingRefused("deposit holder");
        EXPECT_EQ(db().scalar("SELECT Name FROM FDMember WHERE AcNo = '000001'").toString(), "Asha Patel");
        EXPECT_EQ(db().scalar("SELECT MemNo FROM FDMember WHERE AcNo = '000001'").toString(), "000001");
    }
    // A fixed deposit receipt of 10,000 for 12 months at 8% on the scheme
    // offered first, received in cash on the working date `on`: the
    // receipt's number.
    void saveFixedDeposit(const QString& on = QStringLiteral("01/07/2024"), const QString& number = QStringLiteral("000001"))
    {
        QWidget* receipts = openItem("optFixDeposit", 1, "frmFdMaster");
        if (!receipts)
            return;
        click(receipts, "cmdAdd");
        EXPECT_EQ(shown(receipts, "dtpFd_Date"), on) << "the new working date is proposed";
        EXPECT_EQ(shown(receipts, "cboScheme"), "Simple");
        type(receipts, "txtAcNo", "1");
        type(receipts, "txtFd_Amt", "10000");
        type(receipts, "txtPMonth", "12");
        type(receipts, "txtPDay", "0");
        type(receipts, "txtRoi", "8");
        focus(receipts, "dtpMatu_Date");
        type(receipts, "txtCashbkAc", "CASH A/C");
        focus(receipts, "txtTrAcNo");
        click(receipts, "cmdUpdate");
        // The first receipt asks whether the desk prints receipts as it saves them.
        nothingRefused("fixed deposit", {"Do you have Online Receipt Printing Feature"});
        EXPECT_EQ(shown(receipts, "txtFdrNo"), number);
        EXPECT_EQ(ledger("M_Type = 'FIXD' AND AcNo = ? AND TranType <> '**' AND TranDate = ?",
                         {number, QDate::fromString(on, "dd/MM/yyyy")}),
                  (QList<LedgerLine>{{"FIXD", number, "", "CASH A/C", "FIX DEPOSITE A/C", 10000, 0}}))
            << "the deposit received in cash";
    }
    // The loan product "Member Loan" (code 1), posting to the members' loans.
    QWidget* addLoanProduct()
    {
        return addOnMaster("optCommonMasters", 1, "frmLo_Multi",
                           {{"txtCode", "1"}, {"txtName", "Member Loan"}, {"txtLoanPost", "MEMBERS LOAN A/C"},
                            {"txtName", ""}});
    }
    // The product's first loan, L00001, to member 000001, at the rate `roi`
    // where one is typed.
    QWidget* addLoan(const QString& amount, const QString& roi = {})
    {
        QWidget* loans = openItem("optLoans", 1, "frmLoanMast");
        if (!loans)
            return nullptr;
        click(loans, "cmdAdd");
        choose(loans, "cboLoanType", "Member Loan");
        EXPECT_EQ(shown(loans, "dtpSecDate"), "01/07/2024");
        // The product's first loan: the clerk gives the series its number.
        EXPECT_EQ(shown(loans, "txtLno"), "");
        type(loans, "txtLno", "L00001");
        type(loans, "txtMno", "1");
        focus(loans, "txtJamin1");
        type(loans, "txtLoanAmt", amount);
        if (!roi.isEmpty())
            type(loans, "txtROI", roi);
        focus(loans, "txtExtDetail");
        click(loans, "cmdUpdate");
        // The first loan asks whether the borrower's address is corrected on it.
        nothingRefused("loan", {"Do you Like to modify address online at the time of New Loan Entry ?"});
        EXPECT_EQ(shown(loans, "txtLno"), "L00001");
        EXPECT_EQ(db().scalar("SELECT Mno FROM LoanMast WHERE Lno = 'L00001'").toString(), "000001");
        return loans;
    }

    // Tools > Change Year / Working Date: the year chosen and the working
    // date typed into its date box as a clerk types it.
    void chooseYear(const QString& year, const QString& date)
    {
        main->runItem("optTools", 3);
        QWidget* years = main->findChild("frmAskYears");
        ASSERT_NE(years, nullptr);
        years->activateWindow();
        child<QComboBox>(years, "cboYear")->setEditText(year);
        auto* day = child<QDateEdit>(years, "dtpTranDate");
        day->setFocus(Qt::TabFocusReason);
        day->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(day, date);
        click(years, "cmdOK");
        QApplication::processEvents();
        nothingRefused("working date");
    }

    // The chart from Auto Create: cash, share capital, compulsory saving,
    // fixed deposits, members' saving, members' loans and the interest income.
    void createReceiptChart(const QList<int>& moreRows = {})
    {
        QWidget* heads = openItem("optMasters", 11, "frmBalanceSheetHead");
        ASSERT_NE(heads, nullptr);
        click(heads, "cmdAutoCreate");
        auto* chart = qobject_cast<frmAutoCreateHead*>(main->findChild("frmAutoCreateHead"));
        ASSERT_NE(chart, nullptr);
        for (int row : QList<int>{1, 6, 7, 10, 11, 33, 41} + moreRows)
            chart->toggleMark(row);
        dialogs().answers.enqueue(Answer::Yes);
        click(chart, "cmdCreate");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
        dialogs().clear();
    }

    // A record added on a master opened from the menu: each field typed in
    // turn (an empty text: the field only entered and left), then Update.
    QWidget* addOnMaster(const char* array, int index, const char* screen,
                         const QList<std::pair<const char*, QString>>& fields)
    {
        QWidget* w = openItem(array, index, screen);
        if (!w)
            return nullptr;
        click(w, "cmdAdd");
        for (const auto& [name, text] : fields) {
            if (text.isEmpty())
                focus(w, name);
            else
                type(w, name, text);
        }
        click(w, "cmdUpdate");
        nothingRefused(screen);
        return w;
    }

    // The daily deposits' agent, Ramesh Agent (0001).
    void addAgent()
    {
        ASSERT_NE(addOnMaster("optMasters", 14, "frmAgentMaser",
                              {{"txtAno", "1"}, {"txtAName", ""}, {"txtAName", "Ramesh Agent"}}),
                  nullptr);
        ASSERT_EQ(db().scalar("SELECT AName FROM Pipagent WHERE Ano = '0001'").toString(), "Ramesh Agent");
    }
    // Asha Patel's daily deposit 000001 with the agent, 100 a day for 12
    // months, at the rate `roi` where one is typed.
    QWidget* addDailyAccount(const QString& roi = {})
    {
        QList<std::pair<const char*, QString>> fields{{"txtNUM", "1"},        {"txtANO", "1"},
                                                      {"txtMemNo", ""},       {"txtName", "Asha Patel"},
                                                      {"txtDailyAmt", "100"}, {"txtPeriod", "12"},
                                                      {"txtExtDetail", ""}};
        if (!roi.isEmpty())
            fields.insert(5, {"txtROI", roi});
        QWidget* daily = addOnMaster("optMasters", 1, "frmAccountMaster", fields);
        if (!daily)
            return nullptr;
        EXPECT_EQ(shown(daily, "txtNUM"), "000001");
        EXPECT_EQ(shown(daily, "txtAName"), "Ramesh Agent");
        EXPECT_EQ(shown(daily, "dtpOp_Dt"), "01/07/2024") << "the working date proposed";
        EXPECT_EQ(db().scalar("SELECT Ano FROM PipdaMas WHERE Num = '000001'").toString(), "0001");
        return daily;
    }
    // The agent hands in the day's 3,000 in cash; the collection sheet puts it
    // to the daily deposit.
    void collectDaily()
    {
        QWidget* handIn = openItem("optDailyDepositTR", 2, "frmPigmiTran");
        ASSERT_NE(handIn, nullptr);
        // A new society has the daily deposit's types: the hand-in offers them.
        {
            auto* types = handIn->findChild<QComboBox*>("cboTranType");
            ASSERT_NE(types, nullptr);
            QStringList offered;
            for (int i = 0; i < types->count(); ++i)
                offered << types->itemText(i).trimmed();
            EXPECT_EQ(offered, (QStringList{"D", "W"}));
        }
        click(handIn, "cmdAdd");
        type(handIn, "txtAcNo", "1");
        focus(handIn, "txtRec_No");
        EXPECT_EQ(shown(handIn, "dtpTranDate"), "01/07/2024");
        choose(handIn, "cboTranType", "D");
        type(handIn, "txtCr_Amt", "3000");
        focus(handIn, "txtChq_No");
        click(handIn, "cmdUpdate");
        nothingRefused("hand-in");
        EXPECT_EQ(ledger("RptMod = 'PENT'"),
                  (QList<LedgerLine>{{"PIPG", "", "D", "CASH A/C", "DAILY DEPOSIT A/C", 3000, 0}}));

        auto* sheet = qobject_cast<frmPipgTran*>(openItem("optDailyDepositTR", 1, "frmPipgTran"));
        ASSERT_NE(sheet, nullptr);
        type(sheet, "txtAno", "1");
        EXPECT_EQ(shown(sheet, "dtpTranDate"), "01/07/2024");
        focus(sheet, "MSFlexGrid1");
        click(sheet, "cmdLoad");
        ASSERT_EQ(sheet->grid()->rowCount() > 0, true);
        sheet->grid()->setCurrentCell(0, frmPipgTran::ColCr);
        QTest::keyClicks(sheet->grid(), "3000");
        click(sheet, "cmdSave");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
        // On the defaults the sheet books no cash: it says which entry does.
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(dialogs().messages.first().text,
                  "Process Over\nThe collection of 3000.00 is kept on the accounts; its cash is not booked yet. Book "
                  "the agent's hand-in of the day in Transactions > Daily Deposit > Agent wise Deposit: it debits the "
                  "cash and credits the daily deposit head.");
        dialogs().clear();
        EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Cr_Amt) FROM PipgTran WHERE Num = '000001'").toDouble(), 3000);
    }

    // A saving, daily or monthly account shown on its master closed from
    // it (`button`) on the closing screen it opens, which proposes the
    // working date `date`: its figures taken as shown.
    void closeOnMaster(QWidget* master, const char* button, const QString& date)
    {
        master->activateWindow();
        dialogs().modals.enqueue([date](QWidget* screen) {
            auto* closing = qobject_cast<frmDailyMonthlyClose*>(screen);
            ASSERT_NE(closing, nullptr);
            EXPECT_EQ(closing->form().text("dtpCl_Dt"), date);
            closing->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(closing));
            focus(closing, "txtRec_No");
            click(closing, "cmdUpdate");
            EXPECT_TRUE(closing->posted());
        });
        click(master, button);
        nothingRefused(qPrintable(master->objectName()), {"A/c closed"});
    }

    // The first administrator logs in, chooses the year and its working
    // date kWorkingDate on the year screen, and creates the receipts' chart.
    void beginTheYear(const QList<int>& moreHeads = {})
    {
        logInAsFirstAdministrator();
        if (HasFatalFailure())
            return;
        chooseYear("2024-2025", "01/07/2024");
        ASSERT_EQ(session().WorkingDate, kWorkingDate);
        createReceiptChart(moreHeads);
    }
    // A receipt from member 000001 in cash begun on the receipt screen.
    static void startReceipt(frmNewLoanReceipt* receipt)
    {
        receipt->activateWindow();
        click(receipt, "cmdAdd");
        type(receipt, "txtMno", "1");
        focus(receipt, "txtCr_Ac");
        type(receipt, "txtCr_Ac", "CASH A/C");
        focus(receipt, "txtNarration");
    }
    // An amount typed into a line of the receipt's grid, then the line below.
    static void typeReceiptLine(frmNewLoanReceipt* receipt, int row, const QString& amount)
    {
        QTableWidget* grid = receipt->grid();
        grid->setFocus();
        grid->setCurrentCell(row, 1);
        QTest::keyClicks(grid, amount);
        grid->setCurrentCell(row + 1, 1);
    }

    // A voucher of member 000001 on the loan L00001 saved: the amount on the
    // line `row` (1: the loan paid out; 6: its repayment).
    static void saveLoanVoucher(frmNewLoanReceipt* receipt, int row, const QString& amount)
    {
        startReceipt(receipt);
        auto* lno = child<QComboBox>(receipt, "cboLno");
        lno->setFocus();
        lno->setEditText("L00001");
        focus(receipt, "txtNarration");
        typeReceiptLine(receipt, row, amount);
        click(receipt, "cmdUpdate");
    }

    std::unique_ptr<mdiBank> main;
};

TEST_P(NewSocietyWalkthrough, ANewSocietyPostsItsFirstDayFromTheProgram)
{
    // ---- The first administrator, asked for at the first start, logs in.
    logInAsFirstAdministrator();
    if (HasFatalFailure())
        return;

    // ---- The chart of heads: the default chart, created from the program.
    QWidget* heads = openItem("optMasters", 11, "frmBalanceSheetHead");
    ASSERT_NE(heads, nullptr);
    click(heads, "cmdAutoCreate");
    auto* chart = qobject_cast<frmAutoCreateHead*>(main->findChild("frmAutoCreateHead"));
    ASSERT_NE(chart, nullptr);
    // Cash, share capital, daily and fixed deposits, members' loans, their
    // interest, the agents' commission and the stationery.
    for (int row : {1, 6, 8, 10, 33, 42, 50, 54, 62, 70})
        chart->toggleMark(row);
    dialogs().answers.enqueue(Answer::Yes);
    click(chart, "cmdCreate");
    ASSERT_EQ(dialogs().messages.size(), 2) << "the question and Process Over";
    EXPECT_TRUE(dialogs().messages.last().text.startsWith("Process Over.\n10 heads created"))
        << dialogs().messages.last().text.toStdString();
    dialogs().clear();
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "Cash"), "CASH A/C");
    EXPECT_EQ(session().PolicyIni.GetValue("PIPG", "DailyPosting"), "DAILY DEPOSIT A/C");
    EXPECT_EQ(session().PolicyIni.GetValue("LOAN1", "LoanPosting"), "MEMBERS LOAN A/C");

    // ---- 1. The society's settings: written to files, edited, read back.
    const QString folder = session().DataFolder;
    dialogs().modals.enqueue([&](QWidget* screen) {
        dialogs().files.enqueue(folder);
        click(screen, "cmdWriteSettings");
        QFile file(QDir(folder).filePath("Policy.ini"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const QByteArray after = editedIni(
            before, {{"FIXD", "ProductDay", "30"},
                     {"LOAN1", "ROI", "12"},
                     {"LOAN1", "Int_Type", "D"},
                     {"LOAN1", "ProductDay", "10"},
                     {"LOAN1", "AutoTransaction", "Y"},
                     {"GENERAL", "LoanPleg", "Y"},
                     {"PIPG", "ROI", "4"},
                     {"PIPG", "Int_Type", "D"},
                     {"PIPG", "commission", "2"},
                     {"PIPG", "StationeryCharges", "10"}});
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(after);
        file.close();
        dialogs().files.enqueue(folder);
        click(screen, "cmdReadSettings");
    });
    main->runItem("optImportData", 6);
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmAskDataSource"});
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_EQ(dialogs().messages.size(), 2) << "written, then read";
    const QString changes = dialogs().messages.last().text;
    for (const char* line : {"Policy.ini [FIXD] ProductDay: \"10\" -> \"30\"",
                             "Policy.ini [GENERAL] LoanPleg: \"N\" -> \"Y\"", "Policy.ini [LOAN1] ROI: \"12\" (new)"})
        EXPECT_TRUE(changes.contains(QString::fromLatin1(line))) << line << "\n" << changes.toStdString();
    dialogs().clear();
    // The session reads the new values at once.
    EXPECT_EQ(session().PolicyIni.GetValue("FIXD", "ProductDay"), "30");
    // The fixed deposit schemes took their head from Auto Create.
    EXPECT_EQ(session().PolicyIni.GetValue("FIXD", "Simple"), "FIX DEPOSITE A/C");
    EXPECT_EQ(session().PolicyIni.GetValue("LOAN1", "ROI"), "12");
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "LoanPleg"), "Y");

    // ---- 2. The working date, changed from Tools item 3.
    EXPECT_FALSE(main->item("optTools", 3)->isSeparator());
    QWidget* years = openItem("optTools", 3, "frmAskYears");
    ASSERT_NE(years, nullptr);
    child<QDateEdit>(years, "dtpTranDate")->setDate(kWorkingDate);
    click(years, "cmdOK");
    ASSERT_EQ(session().WorkingDate, kWorkingDate);
    EXPECT_EQ(session().FinYear, "2024-2025");
    nothingRefused("working date");

    // ---- The masters, each on its own screen: a member and his deposit holder.
    addMember();
    addDepositHolder();

    // ---- 3a. A fixed deposit receipt, with its opening entry.
    saveFixedDeposit();
    EXPECT_GT(db().scalar("SELECT Matu_Amt FROM FDMaster WHERE FdrNo = '000001'").toDouble(), 10000);

    // ---- 3b. A daily deposit: its agent, its account, a collection, its closing.
    addAgent();
    QWidget* daily = addDailyAccount();
    ASSERT_NE(daily, nullptr);
    collectDaily();

    // Closed from its master: the closing screen proposes the working date.
    daily->activateWindow();
    dialogs().modals.enqueue([this](QWidget* screen) {
        auto* closing = qobject_cast<frmDailyMonthlyClose*>(screen);
        ASSERT_NE(closing, nullptr);
        EXPECT_EQ(closing->form().text("dtpCl_Dt"), "01/07/2024");
        EXPECT_EQ(closing->form().text("txtDr_Ac"), "DAILY DEPOSIT A/C");
        EXPECT_EQ(closing->form().text("txtCr_Ac"), "CASH A/C");
        closing->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(closing));
        // The closing date left works out the interest, charges and loan.
        type(closing, "dtpCl_Dt", "01/07/2024");
        focus(closing, "txtRec_No");
        // The rate and charges come from the settings read from the files.
        EXPECT_EQ(closing->form().text("txtROI"), "4");
        EXPECT_EQ(closing->form().text("txtCommission"), "2");
        EXPECT_EQ(closing->rowText(10), "60") << "2% of the 3000 deposited";
        EXPECT_EQ(closing->rowText(11), "10");
        click(closing, "cmdUpdate");
        EXPECT_TRUE(closing->posted());
    });
    click(daily, "cmdClose");
    nothingRefused("daily deposit closing", {"You are Trying to Close A/c Before Maturity Date", "A/c closed"});
    EXPECT_EQ(storedDate(db().scalar("SELECT cl_Dt FROM PipdaMas WHERE Num = '000001'")), kWorkingDate);
    EXPECT_EQ(ledger("RptMod = 'PCLO'"),
              (QList<LedgerLine>{{"PIPG", "000001", "S", "STATIONARY & PRINTING A/C", "DAILY DEPOSIT A/C", 0, 10},
                                 {"PIPG", "000001", "K", "DAILY-MONTHLY COMM. A/C", "DAILY DEPOSIT A/C", 0, 60},
                                 {"PIPG", "000001", "P", "CASH A/C", "DAILY DEPOSIT A/C", 0, 2930}}))
        << "the charges kept and the rest paid in cash";

    // ---- 3c. A loan product, a loan, and the fixed deposit pledged to it.
    QWidget* products = addLoanProduct();
    ASSERT_NE(products, nullptr);
    // The product shows the settings read from the files.
    EXPECT_EQ(shown(products, "txtROI"), "12");
    EXPECT_EQ(shown(products, "txtInt_Type"), "D");
    EXPECT_EQ(shown(products, "txtProductDay"), "10");

    QWidget* loans = addLoan("5000");
    ASSERT_NE(loans, nullptr);
    EXPECT_TRUE(child<QWidget>(loans, "cmdSetPledged")->isVisibleTo(loans)) << "LoanPleg is Y";
    const QString lno = shown(loans, "txtLno");
    ASSERT_EQ(lno, "L00001");
    EXPECT_EQ(ledger("M_Type = 'LOAN'"),
              (QList<LedgerLine>{{"LOAN", lno, "NL", "CASH A/C", "MEMBERS LOAN A/C", 0, 5000}}))
        << "the loan paid out in cash";

    click(loans, "cmdSetPledged");
    auto* pledges = qobject_cast<frmPledgeAcs*>(main->findChild("frmPledgeAcs"));
    ASSERT_NE(pledges, nullptr);
    EXPECT_EQ(pledges->form().text("txtLno"), lno);
    // The kind chosen in the first row's list, then the receipt's number.
    const auto enter = [&](int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        pledges->grid()->setItem(0, column, item);
    };
    const auto cell = [&](int column) {
        const QTableWidgetItem* item = pledges->grid()->item(0, column);
        return item ? item->text() : QString();
    };
    enter(0, "Fix Deposit");
    enter(1, "1");
    EXPECT_EQ(cell(1), "000001");
    EXPECT_EQ(cell(2), "10000");
    EXPECT_EQ(cell(3), "Asha Patel");
    click(pledges, "cmdSave");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PledgeAcs WHERE Lno = ? AND M_Type = 'FIXD' AND AcNo = '000001'",
                          {lno})
                  .toInt(),
              1);

    // ---- The books: the heads' day totals agree with the rows written.
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty()) << headDayTotalDifferences(db()).join("\n").toStdString();
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

// A new society's year from the screens alone: the year and its working days
// chosen on the year screen, the chart, a member, the transaction types; a
// fixed deposit, a saving account, a daily deposit's collection, a monthly
// deposit, a compulsory saving, a share and a loan paid out and repaid; on
// the year's last day the interest runs of every kind stored and posted, the
// saving account closed, the interest moved to the profit and loss, the
// dividend worked out, and the year end carrying the balances forward; in the
// next year a deposit and a share receipt, the dividend paid, and at the
// deposits' maturity the fixed, daily and monthly deposits and the loan
// closed, the compulsory saving cleared and the member closed, each paid or
// received in cash.
TEST_P(NewSocietyWalkthrough, AYearIsClosedAndTheNextOneBegunFromTheScreens)
{
    // The chart also has the daily and monthly deposits and the interest paid.
    beginTheYear({8, 9, 49});
    if (HasFatalFailure())
        return;
    addMember();
    addDepositHolder();
    saveFixedDeposit();

    // The deposit and withdrawal types the saving, monthly deposit and
    // compulsory saving entries ask to be set first.
    QWidget* types = openItem("optCommonMasters", 3, "frmCoTypMas");
    ASSERT_NE(types, nullptr);
    for (const char* module : {"SAVING", "MONTHLY DEPOSIT", "COMPULSORY SAVING"})
        for (const auto& [code, description, side] :
             {std::tuple{"D", "Deposit", "optCredit"}, {"W", "Withdrawal", "optDebit"}}) {
            click(types, "cmdAdd");
            type(types, "txtName", code);
            type(types, "txtDescription", description);
            choose(types, "lstWhichModual", module);
            child<QRadioButton>(types, side)->click();
            click(types, "cmdUpdate");
            nothingRefused("transaction type");
        }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM CoTypMas").toInt(), 8) << "the daily deposit's two and six more";
    // An entry on account 000001 typed on a transaction screen and saved.
    const auto entry = [this](QWidget* screen, const char* kind, const char* field, const QString& amount) {
        click(screen, "cmdAdd");
        type(screen, "txtAcNo", "1");
        focus(screen, "txtRec_No");
        EXPECT_EQ(shown(screen, "dtpTranDate"), "01/07/2024");
        choose(screen, "cboTranType", kind);
        type(screen, field, amount);
        focus(screen, "txtNarration");
        click(screen, "cmdUpdate");
        nothingRefused(qPrintable(screen->objectName()));
    };

    // A saving account opened, a deposit and a withdrawal.
    QWidget* savings =
        addOnMaster("optMasters", 6, "frmSavingMaster", {{"txtMemNo", "1"}, {"txtName", ""}, {"txtROI", "4"}});
    ASSERT_NE(savings, nullptr);
    EXPECT_EQ(shown(savings, "dtpOp_Dt"), "01/07/2024");
    ASSERT_EQ(db().scalar("SELECT MemNo FROM SaveMast WHERE Sno = '000001'").toString(), "000001");
    QWidget* saveTran = openItem("optTransactions", 6, "frmSaveTran");
    ASSERT_NE(saveTran, nullptr);
    entry(saveTran, "D", "txtCr_Amt", "5000");
    entry(saveTran, "W", "txtDr_Amt", "1000");
    EXPECT_EQ(ledger("M_Type = 'SAVE'"),
              (QList<LedgerLine>{{"SAVE", "000001", "D", "CASH A/C", "MEMBERS SAVING A/C", 5000, 0},
                                 {"SAVE", "000001", "W", "CASH A/C", "MEMBERS SAVING A/C", 0, 1000}}));

    // A daily deposit and its day's collection.
    addAgent();
    ASSERT_NE(addDailyAccount("6"), nullptr);
    collectDaily();

    // A monthly deposit with the agent and a compulsory saving, each opened
    // on its master and paid its first month on its transaction screen.
    const struct {
        int masterItem;
        const char* master;
        QList<std::pair<const char*, QString>> fields;
        int entryItem;
        const char* entryScreen;
        LedgerLine booked;
    } monthlies[] = {
        {2, "frmMAccountMaster",
         {{"txtNUM", "1"}, {"txtANO", "1"}, {"txtMemNo", ""}, {"txtName", "Asha Patel"}, {"txtMonthlyAmt", "500"},
          {"txtROI", "6"}, {"txtPeriod", "12"}, {"txtExtDetail", ""}},
         2, "frmPimaTran", {"PIMA", "000001", "D", "CASH A/C", "MONTHLY DEPOSITE A/C", 500, 0}},
        {5, "frmCsavMast", {{"txtMemNo", "1"}, {"txtName", ""}, {"txtMonthlyAmt", "100"}, {"txtROI", "6"}}, 5,
         "frmCsavTran",
         {"CSAV", "000001", "D", "CASH A/C", "COMPULSARY SAVING A/C", 100, 0}},
    };
    for (const auto& m : monthlies) {
        ASSERT_NE(addOnMaster("optMasters", m.masterItem, m.master, m.fields), nullptr);
        QWidget* tran = openItem("optTransactions", m.entryItem, m.entryScreen);
        ASSERT_NE(tran, nullptr);
        entry(tran, "D", "txtCr_Amt", QString::number(m.booked.cr));
        EXPECT_EQ(ledger("M_Type = ?", {m.booked.mType}), QList<LedgerLine>{m.booked});
    }

    // A loan sanctioned, paid out on the receipt screen, and 1,000 repaid.
    ASSERT_NE(addLoanProduct(), nullptr);
    ASSERT_NE(addLoan("5000", "12"), nullptr);
    auto* receipt = qobject_cast<frmNewLoanReceipt*>(openItem("optTransactions", 17, "frmNewLoanReceipt"));
    ASSERT_NE(receipt, nullptr);
    dialogs().answers.enqueue(Answer::Yes);
    saveLoanVoucher(receipt, 1, "5000");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    dialogs().clear();
    startReceipt(receipt);
    typeReceiptLine(receipt, 6, "1000");
    click(receipt, "cmdUpdate");
    nothingRefused("loan receipt", {"Do you want to Print Receipt ? "});
    EXPECT_EQ(ledger("M_Type = 'LOAN'"),
              (QList<LedgerLine>{{"LOAN", "L00001", "", "", "MEMBERS LOAN A/C", 0, 5000},
                                 {"LOAN", "L00001", "", "CASH A/C", "MEMBERS LOAN A/C", 1000, 0}}));

    // A share of 500 bought in the year, which the dividend is counted on.
    const auto shareReceipt = [&](const QDate& on) {
        startReceipt(receipt);
        typeReceiptLine(receipt, 3, "500");
        click(receipt, "cmdUpdate");
        nothingRefused("share receipt", {"Do you want to Print Receipt ? "});
        EXPECT_EQ(ledger("RptMod = 'RCPT' AND M_Type = 'MEMB' AND TranDate = ?", {on}),
                  (QList<LedgerLine>{{"MEMB", "000001", "", "CASH A/C", "SHARE CAPITAL A/C", 500, 0}}));
    };
    shareReceipt(kWorkingDate);

    // The year's last day: every kind's interest worked out, stored and
    // posted on the interest transfer screen, each posting what the run
    // stored.
    chooseYear("2024-2025", "31/03/2025");
    ASSERT_EQ(session().WorkingDate, QDate(2025, 3, 31));
    QWidget* calc = openItem("optInterestUtility", 1, "frmInterestCalculation");
    ASSERT_NE(calc, nullptr);
    // A command's outcome: no error, and its last words begin as `words` do.
    const auto saidLast = [this](const char* step, const QString& words) {
        EXPECT_TRUE(dialogs().errors.isEmpty()) << step;
        EXPECT_TRUE(!dialogs().messages.isEmpty() && dialogs().messages.last().text.startsWith(words))
            << step << ": " << dialogs().said().join(" | ").toStdString();
        dialogs().clear();
    };
    const auto stored = [this](const char* kind) {
        return db()
            .scalar("SELECT SUM(Int_Amt_Cr + Int_Amt_Dr) FROM All_Inte WHERE Int_Type = ? AND AcNo = ?",
                    {QString::fromLatin1(kind), QString::fromLatin1(kind) == "LOAN" ? "L00001" : "000001"})
            .toDouble();
    };
    const struct {
        const char* option;
        const char* scheme;
        const char* kind;
        const char* drAc;
        const char* crAc;
        bool owed;  // the interest is the society's income: the account is debited
    } runs[] = {
        {"optFD", "Simple", "FIXD", "INTEREST EXPENSE A/C", "FIX DEPOSITE A/C", false},
        {"optSA", "", "SAVE", "INTEREST EXPENSE A/C", "MEMBERS SAVING A/C", false},
        {"optLN", "Member Loan", "LOAN", "INTEREST INCOME A/C", "MEMBERS LOAN A/C", true},
        {"optDD", "", "PIPG", "INTEREST EXPENSE A/C", "DAILY DEPOSIT A/C", false},
        {"optMD", "", "PIMA", "INTEREST EXPENSE A/C", "MONTHLY DEPOSITE A/C", false},
        {"optCS", "", "CSAV", "INTEREST EXPENSE A/C", "COMPULSARY SAVING A/C", false},
    };
    QHash<QString, double> interest;
    for (const auto& r : runs) {
        SCOPED_TRACE(r.kind);
        calc->activateWindow();
        child<QRadioButton>(calc, r.option)->click();
        if (*r.scheme)
            choose(calc, "cboLoanType", QString::fromLatin1(r.scheme));
        EXPECT_EQ(shown(calc, "dtpFrom"), "01/04/2024");
        EXPECT_EQ(shown(calc, "dtpIntDate"), "31/03/2025");
        click(calc, "cmdOK");
        saidLast(r.option, "Process Over\n1 account(s) calculated");
        const double figure = stored(r.kind);
        EXPECT_GT(figure, 0);
        interest.insert(QString::fromLatin1(r.kind), figure);
        auto* transfer = qobject_cast<frmInterestTransfer*>(main->findChild("frmInterestTransfer"));
        ASSERT_NE(transfer, nullptr);
        transfer->activateWindow();
        click(transfer, "cmdTransfer");
        EXPECT_EQ(shown(transfer, "dtpTranDate"), "31/03/2025");
        click(transfer, "cmdOK");
        saidLast(r.option, "Process Over\n1 account(s) posted");
        EXPECT_EQ(ledger("M_Type = ? AND TranType = 'I'", {QString::fromLatin1(r.kind)}),
                  (QList<LedgerLine>{{r.kind, r.kind == QLatin1String("LOAN") ? "L00001" : "000001", "I", r.drAc,
                                      r.crAc, r.owed ? 0 : figure, r.owed ? figure : 0}}));
    }

    // The saving account closed from its master, paid out in cash.
    closeOnMaster(savings, "cmdClosed", "31/03/2025");
    EXPECT_EQ(storedDate(db().scalar("SELECT cl_Dt FROM SaveMast WHERE Sno = '000001'")), QDate(2025, 3, 31));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE M_Type = 'SAVE'").toDouble(), 0)
        << "the balance and its interest paid out";

    // The year's interest moved to the year's profit and loss.
    QWidget* statements = openItem("optGeneralAccounting", 7, "frmTrialTarijCommon");
    ASSERT_NE(statements, nullptr);
    type(statements, "dtpFrom", "01/04/2024");
    type(statements, "dtpTo", "31/03/2025");
    choose(statements, "cboShowType", "Profit & Loss");
    dialogs().answers.enqueue(Answer::Yes);
    click(statements, "cmdYearEnd");
    nothingRefused("profit and loss transfer", {"Are you sure to Process for YEAR END ?", "Process OVER"});
    const double expense = interest["FIXD"] + interest["SAVE"] + interest["PIPG"] + interest["PIMA"] + interest["CSAV"];
    EXPECT_EQ(ledger("RptMod = 'PNDL'"),
              (QList<LedgerLine>{{"PNDL", "", "", "PROFIT AND LOSS 2024-2025 A/C", "INTEREST EXPENSE A/C", expense, 0},
                                 {"PNDL", "", "", "PROFIT AND LOSS 2024-2025 A/C", "INTEREST INCOME A/C", 0,
                                  interest["LOAN"]}}));

    // The year's dividend at 10% on the shares' monthly products, worked
    // out on the dividend utility while the year's rows stand.
    QWidget* dividends = openItem("optTools", 8, "frmDividandUtility");
    ASSERT_NE(dividends, nullptr);
    click(dividends, "cmdDCalculation");
    type(dividends, "mskDiv_Year", "20242025");
    focus(dividends, "txtDiv_Rate");
    type(dividends, "txtDiv_Rate", "10");
    type(dividends, "txtDiv_Ac", "PROFIT AND LOSS 2024-2025 A/C");
    choose(dividends, "cboDividandCalType", "Monthly Product");
    click(dividends, "cmdOK");
    saidLast("dividend", "The dividend of 2024-2025 is calculated: 1 member row(s) written.");
    const double dividend =
        db().scalar("SELECT Div_Amt FROM Dividand WHERE Mno = '000001' AND Div_Year = '2024-2025'").toDouble();
    EXPECT_EQ(dividend, 38) << "500 at 10% for July to March, 37.50, in whole rupees";

    // The books are closed from the Tools menu.
    QWidget* yearEnd = openItem("optTools", 14, "frmOptoCl");
    ASSERT_NE(yearEnd, nullptr);
    type(yearEnd, "txtPassWord", "mirh");
    focus(yearEnd, "cmdExit");
    ASSERT_TRUE(child<QWidget>(yearEnd, "cmdOK")->isEnabled());
    dialogs().answers.enqueue(Answer::Yes);
    click(yearEnd, "cmdOK");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().messages.last().text, "Process Over");
    dialogs().clear();
    EXPECT_EQ(ledger("TranDate <= ?", {QDate(2025, 3, 31)}),
              (QList<LedgerLine>{{"MEMB", "000001", "**", "", "", 500, 0},
                                 {"PIMA", "000001", "**", "", "", 500 + interest["PIMA"], 0},
                                 {"LOAN", "L00001", "**", "", "", 0, 4000 + interest["LOAN"]},
                                 {"FIXD", "000001", "**", "", "", 10000 + interest["FIXD"], 0},
                                 {"CSAV", "000001", "**", "", "", 100 + interest["CSAV"], 0}}))
        << "the year's rows gave way to the accounts' openings; the saving account closed has none";
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Cr_Amt) - SUM(Dr_Amt) FROM PipgTran WHERE Num = '000001'").toDouble(),
                     3000 + interest["PIPG"])
        << "the daily deposit's collection and interest stay";
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Op_Depo FROM PipdaMas WHERE Num = '000001'").toDouble(),
                     3000 + interest["PIPG"]);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Op_Cr FROM Acc_Mast WHERE Name = 'FIX DEPOSITE A/C'").toDouble(),
                     10000 + interest["FIXD"]);

    // The next year: its first deposit and its first receipt.
    chooseYear("2025-2026", "01/04/2025");
    ASSERT_EQ(session().FinYear, "2025-2026");
    saveFixedDeposit("01/04/2025", "000002");
    shareReceipt(QDate(2025, 4, 1));

    // The last year's dividend, paid on the dividend payment voucher from
    // the year's profit and loss.
    QWidget* payment = openItem("optTransactions", 10, "frmDividandPayment");
    ASSERT_NE(payment, nullptr);
    click(payment, "cmdAdd");
    type(payment, "txtMno", "1");
    focus(payment, "txtVouNo");
    choose(payment, "txtYear1", "2024-2025");
    focus(payment, "txtChq_No");
    focus(payment, "txtDr_Ac");
    EXPECT_EQ(shown(payment, "txtDr_Ac"), "CASH A/C");
    click(payment, "cmdUpdate");
    nothingRefused("dividend payment");
    EXPECT_EQ(ledger("RptMod = 'DIVD'"),
              (QList<LedgerLine>{{"DIVD", "000001", "", "PROFIT AND LOSS 2024-2025 A/C", "CASH A/C", dividend, 0}}))
        << "the dividend paid in cash from the year's profit and loss";
    EXPECT_FALSE(db().scalar("SELECT PDate FROM Dividand WHERE Mno = '000001' AND Div_Year = '2024-2025'").isNull());

    // At the deposits' maturity each account is closed from its own screen
    // and paid out in cash; the compulsory saving is cleared.
    chooseYear("2025-2026", "01/07/2025");
    ASSERT_EQ(session().WorkingDate, QDate(2025, 7, 1));
    const auto balance = [this](const char* kind, const char* acNo) {
        return db()
            .scalar("SELECT COALESCE(SUM(Cr_Amt - Dr_Amt), 0) FROM TranMast WHERE M_Type = ? AND AcNo = ?",
                    {QString::fromLatin1(kind), QString::fromLatin1(acNo)})
            .toDouble();
    };
    // The closing's rows of the day, as the day book shows them.
    const auto closingRows = [this](const char* kind, const char* acNo) {
        return ledger("M_Type = ? AND AcNo = ? AND TranDate = ?",
                      {QString::fromLatin1(kind), QString::fromLatin1(acNo), QDate(2025, 7, 1)});
    };

    // The fixed deposit 000001, shown on its master.
    QWidget* receipts = openItem("optFixDeposit", 1, "frmFdMaster");
    ASSERT_NE(receipts, nullptr);
    click(receipts, "cmdFirst");
    ASSERT_EQ(shown(receipts, "txtFdrNo"), "000001");
    dialogs().modals.enqueue([this](QWidget* screen) {
        EXPECT_EQ(shown(screen, "dtpCl_Dt"), "01/07/2025");
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        focus(screen, "txtRec_No");
        click(screen, "cmdClose");
    });
    click(receipts, "cmdClose");
    nothingRefused("fixed deposit closing", {"Fix Deposit Closed, Process Over"});
    EXPECT_EQ(storedDate(db().scalar("SELECT Cl_Dt FROM FDMaster WHERE FdrNo = '000001'")), QDate(2025, 7, 1));
    EXPECT_DOUBLE_EQ(balance("FIXD", "000001"), 0);
    // Its year's 800 at 8%: what the last year's run left, and the deposit
    // with all its interest paid in cash.
    EXPECT_EQ(closingRows("FIXD", "000001"),
              (QList<LedgerLine>{{"FIXD", "000001", "RI", "INTEREST EXPENSE A/C", "FIX DEPOSITE A/C",
                                  800 - interest["FIXD"], 0},
                                 {"FIXD", "000001", "P", "CASH A/C", "FIX DEPOSITE A/C", 0, 10800}}));

    // The daily and monthly deposits, each closed from its master.
    const struct {
        int item;
        const char* master;
        const char* kind;
        const char* table;
        const char* head;
        double balance, interest;  // carried by the year end; of April to June
    } deposits[] = {{1, "frmAccountMaster", "PIPG", "PipdaMas", "DAILY DEPOSIT A/C", 3000 + interest["PIPG"], 48},
                    {2, "frmMAccountMaster", "PIMA", "PimaMast", "MONTHLY DEPOSITE A/C", 500 + interest["PIMA"], 8}};
    for (const auto& d : deposits) {
        SCOPED_TRACE(d.kind);
        QWidget* master = openItem("optMasters", d.item, d.master);
        ASSERT_NE(master, nullptr);
        click(master, "cmdFirst");
        ASSERT_EQ(shown(master, "txtNUM"), "000001");
        closeOnMaster(master, "cmdClose", "01/07/2025");
        EXPECT_EQ(storedDate(db().scalar(QStringLiteral("SELECT cl_Dt FROM %1 WHERE Num = '000001'")
                                             .arg(QLatin1String(d.table)))),
                  QDate(2025, 7, 1));
        EXPECT_EQ(closingRows(d.kind, "000001"),
                  (QList<LedgerLine>{{d.kind, "000001", "I", "INTEREST EXPENSE A/C", d.head, d.interest, 0},
                                     {d.kind, "000001", "P", "CASH A/C", d.head, 0, d.balance + d.interest}}))
            << "the balance carried and its interest paid in cash";
    }
    EXPECT_DOUBLE_EQ(balance("PIMA", "000001"), 0);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Cr_Amt) - SUM(Dr_Amt) FROM PipgTran WHERE Num = '000001'").toDouble(), 0)
        << "the daily deposit's sheet paid out";

    // The loan, closed from its master with its interest to the day.
    QWidget* loans = openItem("optLoans", 1, "frmLoanMast");
    ASSERT_NE(loans, nullptr);
    click(loans, "cmdFirst");
    ASSERT_EQ(shown(loans, "txtLno"), "L00001");
    click(loans, "cmdClose");
    QWidget* loanClose = main->findChild("frmLoanClose");
    ASSERT_NE(loanClose, nullptr);
    loanClose->activateWindow();
    EXPECT_EQ(shown(loanClose, "dtpCl_Dt"), "01/07/2025");
    // The loan number left: its balance and interest to the day shown.
    focus(loanClose, "txtLno");
    focus(loanClose, "dtpCl_Dt");
    focus(loanClose, "txtRec_No");
    // 4,360 carried at 12% for April to June.
    EXPECT_EQ(shown(loanClose, "txtBalance"), moneyText(4000 + interest["LOAN"]));
    EXPECT_EQ(shown(loanClose, "txtInterest"), "131.00");
    type(loanClose, "txtCashbkAc", "CASH A/C");
    dialogs().answers.enqueue(Answer::Yes);
    click(loanClose, "cmdClose");
    nothingRefused("loan closing", {"Are you sure to Close it ?"});
    EXPECT_DOUBLE_EQ(balance("LOAN", "L00001"), 0);
    EXPECT_EQ(storedDate(db().scalar("SELECT cl_Dt FROM LoanMast WHERE Lno = 'L00001'")), QDate(2025, 7, 1));
    EXPECT_EQ(closingRows("LOAN", "L00001"),
              (QList<LedgerLine>{{"LOAN", "L00001", "CI", "INTEREST INCOME A/C", "MEMBERS LOAN A/C", 0, 131},
                                 {"LOAN", "L00001", "CL", "CASH A/C", "MEMBERS LOAN A/C", 4000 + interest["LOAN"] + 131,
                                  0}}))
        << "the balance and its interest received in cash";

    // The compulsory saving cleared on its transaction screen.
    QWidget* csav = openItem("optTransactions", 5, "frmCsavTran");
    ASSERT_NE(csav, nullptr);
    click(csav, "cmdCSClose");
    type(csav, "txtAcNo", "1");
    focus(csav, "dtpTranDate");
    focus(csav, "txtRec_No");
    choose(csav, "cboTranType", "W");
    focus(csav, "txtNarration");
    click(csav, "cmdUpdate");
    nothingRefused("compulsory saving clearing");
    EXPECT_DOUBLE_EQ(balance("CSAV", "000001"), 0);
    EXPECT_EQ(closingRows("CSAV", "000001"),
              (QList<LedgerLine>{{"CSAV", "000001", "W", "CASH A/C", "COMPULSARY SAVING A/C", 0,
                                  100 + interest["CSAV"]}}));

    // The member, closed from the member master: her shares paid back.
    QWidget* members = openItem("optMemberMaster", 1, "frmMemberMaster2");
    ASSERT_NE(members, nullptr);
    click(members, "cmdFirst");
    ASSERT_EQ(shown(members, "txtMno"), "000001");
    click(members, "cmdClose");
    QWidget* memberClose = main->findChild("frmMemberClose");
    ASSERT_NE(memberClose, nullptr);
    memberClose->activateWindow();
    EXPECT_EQ(shown(memberClose, "dtpCl_Dt"), "01/07/2025");
    focus(memberClose, "dtpCl_Dt");
    choose(memberClose, "Combo3", "Cash/Bank");
    type(memberClose, "txtCashBkAc", "CASH A/C");
    dialogs().answers.enqueue(Answer::Yes);
    click(memberClose, "cmdClose");
    nothingRefused("member closing", {"Are you sure to Close ?"});
    EXPECT_DOUBLE_EQ(balance("MEMB", "000001"), 0);
    EXPECT_EQ(closingRows("MEMB", "000001"),
              (QList<LedgerLine>{{"MEMB", "000001", "", "CASH A/C", "SHARE CAPITAL A/C", 0, 1000}}))
        << "the two years' shares paid back in cash";
    EXPECT_EQ(storedDate(db().scalar("SELECT cl_Dt FROM MMMember WHERE Mno = '000001'")), QDate(2025, 7, 1));
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty()) << headDayTotalDifferences(db()).join("\n").toStdString();
}

// The loan master on the first-start defaults, every field but Loan No
// filled: Update refuses once, naming Loan No by its caption, and leaving the
// empty field for another says nothing more; nothing is saved.
TEST_P(NewSocietyWalkthrough, TheLoanMasterRefusesAnEmptyLoanNoOnceByItsCaption)
{
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    kovira::test::addMember(db(), "000001", "Asha Patel");
    db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('MEMBERS LOAN A/C', 'ASSETS')");
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member Loan', 'MEMBERS LOAN A/C')");
    QWidget* loans = openItem("optLoans", 1, "frmLoanMast");
    ASSERT_NE(loans, nullptr);
    click(loans, "cmdAdd");
    choose(loans, "cboLoanType", "Member Loan");
    ASSERT_EQ(shown(loans, "txtLno"), "");
    type(loans, "txtMno", "1");
    focus(loans, "txtJamin1");
    type(loans, "txtLoanAmt", "5000");
    focus(loans, "txtExtDetail");
    dialogs().clear();
    click(loans, "cmdUpdate");
    QApplication::processEvents();
    EXPECT_EQ(dialogs().said(), QStringList{"Loan No is needed: type it, or press Cancel."});
    QTest::mouseClick(child<QWidget>(loans, "txtLoanAmt"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogs().said().size(), 1) << dialogs().said().join(" | ").toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LoanMast").toInt(), 0);
}

// A new society on its first-start defaults, no settings file edited: after
// Auto Create, a fixed deposit of the scheme offered first is saved, and the
// receipt screen offers the usual lines, receives a share and refuses a new
// loan past its sanction in words before it pays it out within it.
TEST_P(NewSocietyWalkthrough, OnTheDefaultsAutoCreateLetsAFixedDepositAndAReceiptBeSaved)
{
    beginTheYear();
    if (HasFatalFailure())
        return;
    // Every scheme the fixed deposit master offers posts to the head made.
    auto* fdMaster = openItem("optFixDeposit", 1, "frmFdMaster");
    ASSERT_NE(fdMaster, nullptr);
    auto* schemes = child<QComboBox>(fdMaster, "cboScheme");
    ASSERT_EQ(schemes->count(), 10);
    for (int i = 0; i < schemes->count(); ++i)
        EXPECT_EQ(session().PolicyIni.GetValue("FIXD", schemes->itemText(i)), "FIX DEPOSITE A/C")
            << schemes->itemText(i).toStdString();
    // The receipt lines of both desks' languages name the heads made.
    for (const char* section : {"RCPTEng", "RCPTGuj"}) {
        EXPECT_EQ(session().PolicyIni.GetValue(section, "TotalField"), "5");
        EXPECT_EQ(session().PolicyIni.GetValue(section, "0AC"), "SHARE CAPITAL A/C") << section;
        EXPECT_EQ(session().PolicyIni.GetValue(section, "1AC"), "MEMBERS SAVING A/C") << section;
        EXPECT_EQ(session().PolicyIni.GetValue(section, "2AC"), "COMPULSARY SAVING A/C") << section;
        EXPECT_EQ(session().PolicyIni.GetValue(section, "3AC"), "MEMBERS LOAN A/C") << section;
        EXPECT_EQ(session().PolicyIni.GetValue(section, "4AC"), "INTEREST INCOME A/C") << section;
    }

    // A member, his fixed deposit holder and a deposit of 10,000 on "Simple".
    addMember();
    addDepositHolder();
    saveFixedDeposit();

    // A loan of 5,000 sanctioned, not paid out by the master (its product's
    // AutoTransaction is N on the defaults).
    ASSERT_NE(addLoanProduct(), nullptr);
    ASSERT_NE(addLoan("5000"), nullptr);
    ASSERT_EQ(db().scalar("SELECT LoanAmt FROM LoanMast WHERE Lno = 'L00001'").toDouble(), 5000);
    EXPECT_TRUE(ledger("M_Type = 'LOAN'").isEmpty());

    // The receipt screen: the usual lines, the share line taking 500.
    auto* receipt = qobject_cast<frmNewLoanReceipt*>(openItem("optTransactions", 17, "frmNewLoanReceipt"));
    ASSERT_NE(receipt, nullptr);
    QTableWidget* grid = receipt->grid();
    const auto cellText = [&](int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    };
    const QStringList captions{"Share", "Saving", "Compulsory Saving", "Loan", "Loan Interest"};
    for (int n = 0; n < captions.size(); ++n)
        EXPECT_EQ(cellText(n + 3, 0), captions[n]);
    const auto start = [&] { startReceipt(receipt); };
    const auto typeCell = [&](int row, const QString& amount) { typeReceiptLine(receipt, row, amount); };
    start();
    typeCell(3, "500");
    click(receipt, "cmdUpdate");
    nothingRefused("share receipt", {"Do you want to Print Receipt ? "});
    EXPECT_EQ(ledger("RptMod = 'RCPT'"),
              (QList<LedgerLine>{{"MEMB", "000001", "", "CASH A/C", "SHARE CAPITAL A/C", 500, 0}}));

    // The loan paid out on the receipt screen: 6,000 on a sanction of 5,000
    // is refused in words, with nothing written; 5,000 is paid out.
    const auto payOut = [&](const QString& amount) { saveLoanVoucher(receipt, 1, amount); };
    const int rows = db().scalar("SELECT COUNT(*) FROM TranMast").toInt();
    payOut("6000");
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().messages.last().text,
              "Loan L00001 is sanctioned 5000.00 and has been paid out 0.00: a payout of 6000.00 would pay it out "
              "past its sanction. At most 5000.00 more can be paid out on it. Nothing was saved.");
    EXPECT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast").toInt(), rows);
    dialogs().clear();
    click(receipt, "cmdCancel");
    dialogs().clear();
    // Asked first, in words, what the voucher pays out.
    dialogs().answers.enqueue(Answer::Yes);
    payOut("5000");
    nothingRefused("new loan",
                   {"This voucher pays the loan L00001 out to the member 000001: the loan amount of 5000.00 is "
                    "debited to MEMBERS LOAN A/C, the lines deduct 0.00 from it, and the Cheque Amount of 5000.00 is "
                    "paid from CASH A/C.\n\nPay the loan L00001 out? No saves nothing: to take a receipt, empty the "
                    "loan paid out.",
                    "Do you want to Print Receipt ?"});
    EXPECT_EQ(ledger("RptMod = 'NEWL'"),
              (QList<LedgerLine>{{"LOAN", "L00001", "", "", "MEMBERS LOAN A/C", 0, 5000},
                                 {"", "", "", "", "CASH A/C", 5000, 0}}))
        << "the loan debited 5,000 and the cash paid it out";
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty()) << headDayTotalDifferences(db()).join("\n").toStdString();
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(NewSocietyWalkthrough);
