#include "books/schema.h"

namespace kovira {

void ensureBooksSchema(SchemaBuilder& b)
{
    // One row per opening of a transaction date.
    b.table({"DateMast",
             {dateCol("OpenDate"), nameCol("OpenStatus", 1), dateTimeCol("OpenOn"), textCol("OpenAt", 10),
              dateTimeCol("CloseOn"), textCol("CloseAt", 10), nameCol("OpenBy", 50), nameCol("CloseBy", 50)},
             {},
             {{"ixDateMastOpenDate", {"OpenDate"}}}});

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
}

} // namespace kovira
