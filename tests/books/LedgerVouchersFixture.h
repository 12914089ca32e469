#pragma once
// What the tests of the ledger voucher screens share: a session on either
// engine with a few ledger heads, the numbered messages the screens show,
// and helpers to type into a grid and to make the database refuse a row.

#include "masters/MastersFixture.h"
#include "platform/db/StoredDate.h"

#include <QTableWidget>

namespace kovira::test {

class LedgerVouchersTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"7", "This number already exists."},
                 {"19", "Account head not found."},
                 {"43", "The date cannot be later than the working date."}})
            ts->session.LenguageIni.WriteValue("ERRENG", no, message);
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Cash", "CASH"}, {"State Bank", "BANK"}, {"City Bank", "BANK"}, {"Rent", "EXPENCE"},
                 {"Salary", "EXPENCE"}, {"Interest Received", "INCOME"}})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {QString(name), QString(type)});
    }

    static void setCell(QTableWidget* grid, int row, int column, const QString& text)
    {
        if (row >= grid->rowCount())
            grid->setRowCount(row + 1);
        if (QTableWidgetItem* item = grid->item(row, column))
            item->setText(text);
        else
            grid->setItem(row, column, new QTableWidgetItem(text));
    }
    static QString cell(QTableWidget* grid, int row, int column)
    {
        QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }

    int warnings(const QString& part) const
    {
        int n = 0;
        for (const auto& m : ts->dialogs.messages)
            n += m.number == 0 && m.text.contains(part);
        return n;
    }

    // The database refuses a TranMast row whose Cr_Amt is 777, to break a
    // save half-way.
    void refuseInsertsOf777()
    {
        if (db().engine() == Engine::SQLite) {
            db().exec("CREATE TRIGGER refuse777 BEFORE INSERT ON TranMast WHEN NEW.Cr_Amt = 777 BEGIN "
                      "SELECT RAISE(ABORT, 'refused for the test'); END");
        } else {
            db().exec("CREATE OR REPLACE FUNCTION refuse_777() RETURNS trigger AS $$ BEGIN IF NEW.Cr_Amt = 777 THEN "
                      "RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
            db().exec("CREATE TRIGGER refuse777 BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION refuse_777()");
        }
    }
};

} // namespace kovira::test
