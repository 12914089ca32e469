#pragma once
// A leaving member with share 1000, a compulsory saving of 5000 and a saving
// of 2000 (each a year in the books, so 3% and 2% give interest 150 and 40),
// and a loan of 3000 at 3% for a year (interest 90); the heads and settings
// the member closing posts with, and helpers to drive its screen.

#include "closing/frmMemberClose.h"
#include "loans/LoansFixture.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <QTableWidget>

namespace kovira::test {

class MemberClosingTest : public LoansTest {
protected:
    static inline const QDate kClosing{2026, 3, 31};

    void SetUp() override
    {
        LoansTest::SetUp();
        session().setFinancialYear(2025);
        session().WorkingDate = kClosing;
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CASH A/C", "CASH"}, {"STATE BANK", "BANK"}, {"SHARE CAPITAL", "LIABILITY"},
                 {"NIDHI FUND", "LIABILITY"}, {"COMP SAVING", "LIABILITY"}, {"SAVING DEPOSITS", "LIABILITY"},
                 {"SPECIAL SAVING", "LIABILITY"}, {"DEPOSIT INTEREST", "EXPENSES"}, {"Loan Head", "ASSETS"},
                 {"Loan Interest", "INCOME"}})
            addHead(name, type);
        auto write = [this](const char* section, const char* key, const QString& value) {
            session().PolicyIni.WriteValue(QString::fromLatin1(section), QString::fromLatin1(key), value);
        };
        write("GENERAL", "Member", "SHARE CAPITAL");
        write("GENERAL", "Nidhi", "NIDHI FUND");
        for (const auto& [kind, head, rate] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"CSAV", "COMP SAVING", "3"}, {"SAVE", "SAVING DEPOSITS", "2"}, {"OMSV", "SPECIAL SAVING", "4"}}) {
            write(kind, "SavePosting", head);
            write(kind, "Inte_Posting", "DEPOSIT INTEREST");
            write(kind, "Int_Type", "D");
            write(kind, "ROI", rate);
        }
        write("LOAN1", "Inte_Posting", "Loan Interest");
        write("LOAN1", "Int_Type", "D");
        addProduct(1, "Personal");
        addLeavingMember("000001", "Bharat Shah", "1");
    }

    // The member `mno` with share, compulsory saving, saving and one loan;
    // `n` tells the accounts apart ("1": C00001, S00001, L00001).
    void addLeavingMember(const QString& mno, const QString& name, const QString& n)
    {
        const QDate before(2025, 3, 1);
        LoansTest::addMember(mno, name);
        db().exec("INSERT INTO ShareReg (Mno, Sh_Date, Sh_Cert_No, Sh_Qty, Sh_Rate, Sh_Amt, Series) "
                  "VALUES (?, ?, ?, 10, 100, 1000, 1)",
                  {mno, before, n.toInt()});
        postRow(db(), "MEMB", mno, before, 1000, 0);
        // The savings' interest was reckoned to the last year's end: the
        // closing pays from the first day its record has not covered (with
        // no date at all it would pay from the opening in March).
        const QDate reckoned(2025, 3, 31);
        db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, LastIntDate) VALUES (?, ?, ?, ?)",
                  {"C0000" + n, mno, before, reckoned});
        postRow(db(), "CSAV", "C0000" + n, before, 5000, 0);
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt, LastIntDate) VALUES (?, ?, ?, ?, ?)",
                  {"S0000" + n, mno, name, before, reckoned});
        postRow(db(), "SAVE", "S0000" + n, before, 2000, 0);
        addLoanOf(mno, "L0000" + n, 3000);
    }
    void addLoanOf(const QString& mno, const QString& lno, double amount)
    {
        const QDate lent(2025, 3, 30);
        addLoan(db(), {.lno = lno, .mno = mno, .secDate = lent, .loanAmt = amount, .loanType = "Personal"});
        db().exec("UPDATE LoanMast SET Roi = 3, LastIntDate = ? WHERE Lno = ?", {lent, lno});
        postRow(db(), "LOAN", lno, lent, 0, amount);
    }

    std::unique_ptr<frmMemberClose> openClosing(const QString& mno)
    {
        auto f = open<frmMemberClose>();
        f->setMemberNo(mno);
        f->CalculateSettlement();
        return f;
    }
    static QString cell(QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    static void chooseMode(frmMemberClose& f, const QString& mode)
    {
        auto* c = f.findChild<QComboBox*>("Combo3");
        c->setCurrentIndex(c->findText(mode));
    }
    // Close, confirmed with Yes.
    void closeConfirmed(frmMemberClose& f)
    {
        dialogs().answers.enqueue(Answer::Yes);
        click(f, "cmdClose");
    }

    int closingRows(const QString& mno = QStringLiteral("000001"))
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'MCLO' AND Mno = ?", {mno});
    }
    // The row of a Sid; a loan's Sid holds two rows, told apart by their type.
    QSqlRecord legOf(int sid, const QString& mno = QStringLiteral("000001"), const QString& type = QString())
    {
        const QList<QSqlRecord> rows =
            type.isNull() ? db().records("SELECT * FROM TranMast WHERE RptMod = 'MCLO' AND Mno = ? AND Sid = ?",
                                         {mno, sid})
                          : db().records("SELECT * FROM TranMast WHERE RptMod = 'MCLO' AND Mno = ? AND Sid = ? "
                                         "AND TranType = ?",
                                         {mno, sid, type});
        EXPECT_EQ(rows.size(), 1) << "Sid " << sid;
        return rows.value(0);
    }
    bool closed(const QString& sql, const QString& key)
    {
        return !value(sql, {key}).isNull();
    }
    QString lastText() const
    {
        return ts->dialogs.messages.isEmpty() ? QString() : ts->dialogs.messages.last().text;
    }
};

} // namespace kovira::test
