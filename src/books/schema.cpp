#include "books/schema.h"

#include <QSqlRecord>

namespace kovira {

void ensureBooksSchema(SchemaBuilder& b)
{
    // One row per transaction date: "Y" open, "N" closed. A database that
    // still holds several rows of one date keeps one, closed when any of them
    // was closed, before the date becomes the table's key.
    if (b.catalog().hasTable(QStringLiteral("DateMast")) && !b.catalog().hasIndex(QStringLiteral("ixDateMastDay"))) {
        const QList<QSqlRecord> doubled = b.db().records(
            QStringLiteral("SELECT OpenDate, MIN(OpenStatus) FROM DateMast GROUP BY OpenDate HAVING COUNT(*) > 1"));
        for (const QSqlRecord& r : doubled) {
            b.db().exec(QStringLiteral("DELETE FROM DateMast WHERE OpenDate = ?"), {r.value(0)});
            b.db().exec(QStringLiteral("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, ?)"),
                        {r.value(0), r.value(1)});
        }
    }
    b.table({"DateMast",
             {dateCol("OpenDate"), nameCol("OpenStatus", 1), dateTimeCol("OpenOn"), textCol("OpenAt", 10),
              dateTimeCol("CloseOn"), textCol("CloseAt", 10), nameCol("OpenBy", 50), nameCol("CloseBy", 50)},
             {},
             {{"ixDateMastDay", {"OpenDate"}, true}}});

    // One row per line of the cashier's scroll. A line's number counts within
    // its type and date, and no two lines share it.
    b.table({"ScrollMast",
             {identityCol("Rno"), dateCol("TranDate"), nameCol("ScrollType", 10), intCol("ScrollNo"),
              doubleCol("Rec_No"), nameCol("M_Type", 4), nameCol("AcNo", 6), nameCol("Ano", 6),
              amountCol("Cr_Amt"), amountCol("Dr_Amt"), nameCol("Cr_Ac", 50), nameCol("Dr_Ac", 50),
              textCol("Narration", 250), nameCol("Authorisedstat", 1), nameCol("AuthorisedBy", 50)},
             {},
             {{"ixScrollMastLine", {"TranDate", "ScrollType", "ScrollNo"}, true}}});

    // Bank deposit slips: one row per slip, its number given once, and one
    // row per cheque line under the slip's number.
    b.table({"BankSlipMast",
             {doubleCol("SlipNo"), dateCol("SlipDate"), nameCol("BankName", 50)},
             {},
             {{"ixBankSlipMastSlipNo", {"SlipNo"}, true}}});
    b.table({"BankSlipTran",
             {doubleCol("SlipNo"), doubleCol("SrNo"), textCol("BankName", 50), textCol("BranchName", 50),
              textCol("ChqNo", 15), doubleCol("ChqAmt"), textCol("PartyName", 50), textCol("Detail", 50)},
             {},
             {{"ixBankSlipTranSlip", {"SlipNo", "SrNo"}}}});

    // What the society's stored queries may read.
    // The columns that hold an account's number.
    b.holdsAccountNo("ScrollMast", "AcNo", "M_Type");

    b.readByReports({"DateMast", "ScrollMast", "BankSlipMast", "BankSlipTran"});
}

} // namespace kovira
