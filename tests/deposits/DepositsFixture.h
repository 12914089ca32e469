#pragma once
// What the tests of the daily and monthly deposits and their agents share:
// the member screens' session with the numbered messages these screens show,
// the posting heads and transaction types, and small helpers to add agents,
// accounts and ledger rows.

#include "ledger/HeadDayTotals.h"
#include "savings/SavingsFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

namespace kovira::test {

class DepositsTest : public SavingsTest {
protected:
    void SetUp() override
    {
        SavingsTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"1", "Account not found."}, {"9", "Agent not found."}, {"10", "This agent already exists."},
                 {"12", "No agents have been entered."}, {"19", "Account head not found."},
                 {"27", "There are no open accounts."}, {"38", "Type the agent's name."},
                 {"40", "Take the member's details?"}})
            session().LenguageIni.WriteValue("ERRENG", no, message);
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CASH A/C", "CASH"}, {"DAILY DEPOSITS", "LIABILITY"}, {"MONTHLY DEPOSITS", "LIABILITY"}})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {name, type});
        session().PolicyIni.WriteValue("GENERAL", "Cash", "CASH A/C");
        session().PolicyIni.WriteValue("PIPG", "DailyPosting", "DAILY DEPOSITS");
        session().PolicyIni.WriteValue("PIMA", "MonthlyPosting", "MONTHLY DEPOSITS");
        // The society's own types, in place of those a new society starts with.
        db().exec("DELETE FROM CoTypMas");
        for (const auto& [name, dbcr, group] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"D", "CR", "DAILY DEPOSIT"}, {"W", "DB", "DAILY DEPOSIT"}, {"D", "CR", "MONTHLY DEPOSIT"},
                 {"W", "DB", "MONTHLY DEPOSIT"}})
            db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES (?, ?, ?)", {name, dbcr, group});
    }

    void addAgent(const QString& ano, const QString& name, const QDate& closed = QDate())
    {
        db().exec("INSERT INTO Pipagent (Ano, AName, Op_Dt, Cl_Dt) VALUES (?, ?, ?, ?)",
                  {ano, name, QDate(2020, 4, 1), dateParam(closed)});
    }
    void addDaily(const QString& num, const QString& ano, const QDate& opened, const QString& name = "Holder",
                  double period = 12, const QDate& closed = QDate())
    {
        db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Dt, Period, cl_Dt) VALUES (?, ?, ?, ?, ?, ?)",
                  {num, ano, name, opened, period, dateParam(closed)});
    }
    void addMonthly(const QString& num, const QString& ano, const QDate& opened, const QString& name = "Holder",
                    double monthly = 500, const QDate& closed = QDate())
    {
        db().exec("INSERT INTO PimaMast (Num, Ano, Name, Op_Dt, MonthlyAmt, Cl_Dt) VALUES (?, ?, ?, ?, ?, ?)",
                  {num, ano, name, opened, monthly, dateParam(closed)});
    }
    void addRow(const QString& kind, const QString& acNo, const QDate& date, double credit, double debit,
                const QString& rptMod, double recNo = 0, const QString& type = "D")
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
                  "RptMod) VALUES (?, ?, ?, ?, ?, ?, ?, 'DAILY DEPOSITS', 'CASH A/C', ?)",
                  {recNo, kind, acNo, date, type, credit, debit, rptMod});
    }
    void ledgerInStep()
    {
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty()) << headDayTotalDifferences(db()).join("\n").toStdString();
    }
    static QString shown(QWidget& w, const char* name)
    {
        if (auto* e = w.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* l = w.findChild<QLabel*>(name))
            return l->text();
        if (auto* c = w.findChild<QComboBox*>(name))
            return c->currentText();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    static bool visible(QWidget& w, const char* name) { return !w.findChild<QWidget*>(name)->isHidden(); }
    static QString cell(QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    // Types into an editable list, or picks the entry of a fixed one.
    static void choose(QWidget& w, const char* name, const QString& text)
    {
        auto* c = w.findChild<QComboBox*>(name);
        ASSERT_NE(c, nullptr) << name;
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    }
    static void chooseType(QWidget& w, const QString& type)
    {
        auto* c = w.findChild<QComboBox*>("cboTranType");
        c->setCurrentIndex(c->findText(type));
    }
};

} // namespace kovira::test
