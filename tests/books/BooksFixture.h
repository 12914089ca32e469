#pragma once
// What the tests of the cash book, bank book and voucher printout share: a
// session on either engine with a cash head, a bank head and two other
// heads, and helpers to read the voucher rows and log a user in.

#include "masters/MastersFixture.h"

#include "core/ProcessLog.h"
#include "platform/db/StoredDate.h"

#include <QComboBox>
#include <QLabel>

namespace kovira::test {

class BooksTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"19", "Account head not found."}, {"43", "The date cannot be later than the working date."}})
            session().LenguageIni.WriteValue("ERRENG", no, message);
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CASH A/C", "CASH"}, {"STATE BANK", "BANK"}, {"OFFICE RENT", "EXPENSES"},
                 {"SHARE FEES", "INCOME"}})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {name, type});
    }

    // An administrator at this desk, with a session row of the log.
    void logInAdministrator()
    {
        session().CurrentUser = "Admin";
        session().CurrentUserIsAdmin = true;
        RecordLogin(session(), "Admin");
    }
    QString sessionLog()
    {
        return value("SELECT Process FROM ProcessMonitor WHERE Rno = ?", {session().ProcessLogRow}).toString();
    }

    static void choose(QWidget& w, const char* combo, const QString& item)
    {
        auto* c = w.findChild<QComboBox*>(combo);
        ASSERT_NE(c, nullptr) << combo;
        c->setCurrentIndex(c->findText(item));
    }
    static QString shownText(QWidget& w, const char* name)
    {
        if (auto* e = w.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* c = w.findChild<QComboBox*>(name))
            return c->currentText();
        if (auto* l = w.findChild<QLabel*>(name))
            return l->text();
        ADD_FAILURE() << "no control " << name;
        return {};
    }

    struct VoucherRow {
        double recNo = 0;
        QDate date;
        QString crAc, drAc;
        double crAmt = 0, drAmt = 0;
        QString narration, mType, rptMod, payment, chqNo, pChqNo, bankName, branch;
    };
    QList<VoucherRow> voucherRows(const QString& rptMod)
    {
        QList<VoucherRow> rows;
        QSqlQuery q = db().query("SELECT Rec_No, TranDate, Cr_Ac, Dr_Ac, Cr_Amt, Dr_Amt, Narration, M_Type, RptMod, "
                                 "Payment, Chq_No, P_Chq_No, BankName, BranchNm FROM TranMast WHERE RptMod = ? "
                                 "ORDER BY Rno",
                                 {rptMod});
        while (q.next())
            rows << VoucherRow{q.value(0).toDouble(),  storedDate(q.value(1)), q.value(2).toString(),
                               q.value(3).toString(),  q.value(4).toDouble(),  q.value(5).toDouble(),
                               q.value(6).toString(),  q.value(7).toString(),  q.value(8).toString(),
                               q.value(9).toString(),  q.value(10).toString(), q.value(11).toString(),
                               q.value(12).toString(), q.value(13).toString()};
        return rows;
    }
};

} // namespace kovira::test
