#pragma once
// A small society for the report dialog's tests, on either engine: members
// with share and nidhi rows, dividends, loans of the three link kinds (one
// against a daily deposit closed with its "PCLO" rows), saving accounts of
// the four kinds, fixed deposits (one a renewal), daily and monthly deposits
// with their agents. The report-layout files hold their defaults.

#include "core/Session.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"
#include "printing/DefaultReportLayouts.h"
#include "printing/RunIniReport.h"
#include "registers/ReportCatalogue.h"
#include "registers/frmRptPrint.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace kovira::test {

class ReportSelectionTest : public EngineTest {
protected:
    // The day the balance reports are asked for.
    static QDate asOn() { return QDate(2012, 3, 31); }

    void SetUp() override
    {
        EngineTest::SetUp();
        session().setFinancialYear(2011);
        session().WorkingDate = asOn();
        writeDefaultReportLayouts(ts->folder());
        ts->dialogs.printers = {QStringLiteral("Office Laser"), QStringLiteral("Counter Dot Matrix")};
        ts->dialogs.defaultPrinter = QStringLiteral("Office Laser");
        buildSociety();
    }

    Session& session() { return ts->session; }
    Database& db() { return ts->db(); }
    ScriptedDialogs& dialogs() { return ts->dialogs; }

    void buildSociety()
    {
        Database& d = db();
        const auto day = [](int y, int m, int dd) { return QDate(y, m, dd); };
        // Members, their shares, nidhi and the share register.
        d.exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('001', 'Head Office ')");
        const struct {
            const char* mno;
            const char* name;
            QDate opened;
            QDate closed;
            const char* office;
        } members[] = {{"M001", "Asha Patel", day(2011, 5, 10), {}, "001"},
                       {"M002", "Bharat Shah", day(2011, 6, 1), {}, "002"},
                       {"M003", "Chetan Rao", day(2010, 1, 1), day(2011, 12, 1), "001"}};
        for (const auto& m : members)
            d.exec(
                "INSERT INTO MMMember (Mno, Name, OID1, Op_Dt, cl_Dt, RAddress, Nominee) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {m.mno, m.name, m.office, m.opened, dateParam(m.closed), QString(m.name) + ", Main Road", "Nominee"});
        postRow(d, "MEMB", "M001", day(2011, 5, 10), 500, 0, "", "RCPT", 1);
        postRow(d, "MEMB", "M002", day(2011, 6, 1), 300, 0, "", "MEMB", 2);
        postRow(d, "MEMB", "M003", day(2010, 1, 1), 200, 0, "", "MEMB", 3);
        postRow(d, "MEMB", "M003", day(2011, 12, 1), 0, 200, "", "MCLO", 4);
        postRow(d, "NIDH", "M001", day(2011, 7, 1), 100, 0, "", "NIDH", 5);
        d.exec("INSERT INTO ShareReg (Mno, Sh_Date, Sh_Cert_No, Sh_F_No, Sh_T_No, Sh_Qty, Sh_Rate, Sh_Amt) "
               "VALUES ('M001', ?, 1, 1, 5, 5, 100, 500)",
               {day(2011, 5, 10)});
        // Dividends: one unpaid, one paid under voucher 7.
        d.exec("INSERT INTO Dividand (Mno, Div_Year, Div_Amt, Sh_Amt, PDate, VouNo, Oid1) VALUES "
               "('M001', '2010-2011', 50, 500, NULL, NULL, '001'), ('M002', '2010-2011', 30, 300, ?, 7, '002'), "
               "('M001', '2009-2010', 40, 400, ?, 3, '001')",
               {day(2011, 9, 1), day(2010, 9, 1)});

        // Loans of the three link kinds.
        d.exec("INSERT INTO Lo_Multi (Code, Name, LinkWith) VALUES (1, 'Member Loan', ''), "
               "(2, 'Daily Loan', 'Daily Deposit'), (3, 'FD Loan', 'Fix Deposit')");
        addLoan(d, {.lno = "L001", .mno = "M001", .secDate = day(2011, 6, 15), .loanAmt = 10000,
                    .loanType = "Member Loan"});
        addLoan(d, {.lno = "L002", .mno = "M002", .secDate = day(2011, 7, 1), .loanAmt = 5000,
                    .closed = day(2012, 1, 15), .frmType = "PIPG", .frmAcNo = "P001", .loanType = "Daily Loan"});
        addLoan(d, {.lno = "L003", .mno = "M001", .secDate = day(2011, 8, 1), .loanAmt = 8000, .frmType = "FIXD",
                    .frmAcNo = "F001", .loanType = "FD Loan"});
        d.exec("UPDATE LoanMast SET Ref_Name = 'Ramesh' WHERE Lno = 'L001'");
        postRow(d, "LOAN", "L001", day(2011, 6, 15), 0, 10000, "D", "LOAN", 20);
        postRow(d, "LOAN", "L001", day(2011, 9, 15), 2000, 0, "C", "LOAN", 21);
        postRow(d, "LONI", "L001", day(2011, 9, 15), 0, 300, "I", "LOAN", 21);
        postRow(d, "LOAN", "L002", day(2011, 7, 1), 0, 5000, "D", "LOAN", 22);
        // The closing of the daily deposit that secured L002 (fixture rows of that closing).
        postRow(d, "LOAN", "L002", day(2012, 1, 15), 0, 150, "I", "PCLO", 23);
        postRow(d, "LOAN", "L002", day(2012, 1, 15), 5150, 0, "C", "PCLO", 23);
        postRow(d, "LOAN", "L003", day(2011, 8, 1), 0, 8000, "D", "LOAN", 24);

        // Daily deposits and their agents: P001 closed, P002 open.
        d.exec("INSERT INTO Pipagent (Ano, AName) VALUES ('A001', 'Dinesh Agent'), ('A002', 'Ela Agent')");
        d.exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Dt, DailyAmt, cl_Dt) VALUES "
               "('P001', 'A001', 'Farida', ?, 50, ?), ('P002', 'A002', 'Gopal', ?, 20, NULL), "
               "('P003', 'A002', 'Harsh', ?, 10, NULL)",
               {day(2011, 4, 20), day(2012, 1, 15), day(2011, 5, 1), day(2011, 2, 28)});
        const auto pigmi = [&](const char* num, const char* ano, const QDate& date, const char* type, double cr,
                               double dr) {
            d.exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, M_Type) VALUES "
                   "(?, ?, ?, ?, ?, ?, 'PIPG')",
                   {num, ano, date, type, cr, dr});
        };
        pigmi("P001", "A001", day(2011, 5, 1), "D", 1000, 0);
        pigmi("P001", "A001", day(2012, 1, 15), "W", 0, 1000);
        pigmi("P002", "A002", day(2011, 6, 1), "D", 600, 0);
        pigmi("P002", "A002", asOn(), "D", 200, 0);
        pigmi("P003", "A002", day(2011, 3, 1), "D", 70, 0);

        // Monthly deposits: R001 open, R002 closed.
        d.exec("INSERT INTO PimaMast (Num, Ano, MemNo, Name, Op_Dt, MonthlyAmt, Cl_Dt) VALUES "
               "('R001', 'A001', 'M001', 'Hema', ?, 500, NULL), ('R002', 'A002', 'M002', 'Ishan', ?, 1000, ?)",
               {day(2011, 4, 10), day(2010, 10, 1), day(2011, 11, 30)});
        postRow(d, "PIMA", "R001", day(2011, 5, 10), 500, 0, "", "PIMA", 30);
        postRow(d, "PIMA", "R001", asOn(), 500, 0, "", "PIMA", 31);
        postRow(d, "PIMA", "R002", day(2010, 12, 1), 1000, 0, "", "PIMA", 32);
        postRow(d, "PIMA", "R002", day(2011, 11, 30), 0, 1000, "", "PIMA", 33);

        // Saving accounts: S002 closed with money left, S003 at zero.
        d.exec("INSERT INTO SaveMast (Sno, Name, Op_Dt, cl_Dt) VALUES ('S001', 'Indu', ?, NULL), "
               "('S002', 'Jay', ?, ?), ('S003', 'Kirti', ?, NULL)",
               {day(2011, 4, 5), day(2011, 5, 5), day(2011, 10, 1), day(2011, 6, 1)});
        postRow(d, "SAVE", "S001", day(2011, 4, 5), 2000, 0, "D", "RCPT", 40);
        postRow(d, "SAVE", "S001", day(2011, 8, 1), 0, 500, "W", "SAVE", 41);
        postRow(d, "SAVE", "S002", day(2011, 5, 5), 100, 0, "D", "SAVE", 42);
        postRow(d, "SAVE", "S003", day(2011, 6, 1), 50, 0, "D", "SAVE", 43);
        postRow(d, "SAVE", "S003", day(2011, 6, 2), 0, 50, "W", "SAVE", 44);
        // Compulsory saving: C002 of the closed member, settled at his closing.
        d.exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, Cl_Dt) VALUES ('C001', 'M001', ?, NULL), "
               "('C002', 'M003', ?, ?)",
               {day(2011, 4, 15), day(2010, 5, 1), day(2011, 12, 1)});
        postRow(d, "CSAV", "C001", day(2011, 4, 15), 300, 0, "D", "RCPT", 50);
        postRow(d, "CSAV", "C002", day(2010, 5, 1), 200, 0, "D", "CSAV", 51);
        postRow(d, "CSAV", "C002", day(2011, 12, 1), 20, 0, "I", "MCLO", 52);
        postRow(d, "CSAV", "C002", day(2011, 12, 1), 0, 220, "C", "MCLO", 52);
        // Special saving: two deposits of one day; O002 closed with money left.
        d.exec("INSERT INTO OMSaveMast (Sno, Name, Op_Dt, Cl_Dt) VALUES ('O001', 'Kala', ?, NULL), "
               "('O002', 'Lalit', ?, ?)",
               {day(2011, 4, 1), day(2011, 4, 1), day(2011, 10, 1)});
        postRow(d, "OMSV", "O001", day(2011, 4, 2), 400, 0, "D", "OMSV", 60);
        postRow(d, "OMSV", "O001", day(2011, 4, 2), 100, 0, "D", "OMSV", 61);
        postRow(d, "OMSV", "O002", day(2011, 4, 2), 50, 0, "D", "OMSV", 62);
        // Dividend saving: D001 without rows, D002 closed, D003 with its first
        // row in March.
        d.exec("INSERT INTO DSaveMast (Sno, Name, Op_Dt, cl_Dt) VALUES ('D001', 'Lata', ?, NULL), "
               "('D002', 'Manoj', ?, ?), ('D003', 'Neel', ?, NULL)",
               {day(2011, 4, 1), day(2011, 4, 1), day(2011, 9, 1), day(2011, 4, 1)});
        postRow(d, "DSAV", "D003", day(2012, 3, 1), 75, 0, "D", "DSAV", 63);

        // Fixed deposits: F002 renews F000, F003 closed.
        d.exec("INSERT INTO FDMember (AcNo, Name) VALUES ('H001', 'Mohan'), ('H002', 'Nina')");
        const auto fd = [&](const char* fdrNo, const char* holder, const char* scheme, double amount,
                            const QDate& opened, const QDate& matures, const QDate& closed, const char* renewFrom) {
            d.exec("INSERT INTO FDMaster (FdrNo, AcNo, Scheme, Fd_Date, Fd_Amt, PMonth, PDay, Roi, Matu_Date, "
                   "Matu_Amt, Cl_Dt, RenewFrom) VALUES (?, ?, ?, ?, ?, 12, 0, 8, ?, ?, ?, ?)",
                   {fdrNo, holder, scheme, opened, amount, matures, amount * 1.08, dateParam(closed),
                    QString::fromLatin1(renewFrom).isEmpty() ? QVariant() : QVariant(renewFrom)});
        };
        fd("F001", "H001", "Simple", 10000, day(2011, 6, 1), day(2012, 6, 1), {}, "");
        fd("F002", "H002", "Monthly", 5000, day(2011, 7, 1), day(2012, 1, 1), {}, "F000");
        fd("F003", "H001", "Simple", 3000, day(2011, 1, 1), day(2011, 12, 31), day(2011, 12, 31), "");
        postRow(d, "FIXD", "F001", day(2011, 6, 1), 10000, 0, "D", "FIXD", 70);
        postRow(d, "FIXD", "F002", day(2011, 7, 1), 5000, 0, "D", "FIXD", 71);
        postRow(d, "FIXD", "F003", day(2011, 1, 1), 3000, 0, "D", "FIXD", 72);
        postRow(d, "FIXD", "F003", day(2011, 12, 31), 0, 3000, "C", "FIXD", 73);
    }

    // The dialog for a code, shown.
    std::unique_ptr<frmRptPrint> openDialog(const QString& code)
    {
        auto f = std::make_unique<frmRptPrint>(ts->session);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setProperty("RTyp", code);
        f->show();
        return f;
    }

    static void click(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    static void setText(QWidget& w, const char* name, const QString& text)
    {
        auto* e = w.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
    }
    static void setDate(QWidget& w, const char* name, const QDate& date)
    {
        auto* e = w.findChild<QDateEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        e->setDate(date);
    }
    static void choose(QWidget& w, const char* name, const QString& text)
    {
        auto* c = w.findChild<QComboBox*>(name);
        ASSERT_NE(c, nullptr) << name;
        c->setCurrentIndex(c->findText(text));
    }
    static bool shown(QWidget& w, const char* name)
    {
        auto* c = w.findChild<QWidget*>(name);
        return c && c->isVisible();
    }
    static QString caption(QWidget& w, const char* name)
    {
        auto* l = w.findChild<QLabel*>(name);
        return l ? l->text() : QString();
    }

    // The criteria of a code as the tests ask for them: the financial year,
    // or the as-on day for the one-date reports.
    ReportChoice choice(const QString& code, const QString& fromNo = {}, const QString& list = {})
    {
        ReportChoice c;
        c.code = code;
        const ReportCodeDef* def = findReportCode(code);
        c.from = def && def->dates == ReportDates::From ? asOn() : session().FinYearStart;
        c.to = session().FinYearEnd;
        c.fromNo = fromNo;
        c.listText = list;
        const QStringList entries = reportListEntries(session(), code);
        c.listIndex = list.isEmpty() ? -1 : int(entries.indexOf(list));
        return c;
    }

    // The report of the criteria as the preview would show it.
    ReportDocument document(const ReportChoice& c) { return document(session(), c); }
    static ReportDocument document(Session& s, const ReportChoice& c)
    {
        const ReportRun run = prepareReport(s, c);
        return BuildIniReport(s, run.request);
    }

    // The non-empty texts of a report's column (1-based) on every page, in order.
    static QStringList column(const ReportDocument& doc, int n)
    {
        QStringList texts;
        for (const QString& t : doc.texts(QStringLiteral("Text%1").arg(n)))
            if (!t.trimmed().isEmpty())
                texts << t.trimmed();
        return texts;
    }
};

} // namespace kovira::test
