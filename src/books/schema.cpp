#include "books/schema.h"

namespace kovira {

void ensureBooksSchema(SchemaBuilder& b)
{
    // One row per opening of a transaction date.
    b.table({"DateMast",
             {dateCol("OpenDate"), textCol("OpenStatus", 1), dateTimeCol("OpenOn"), textCol("OpenAt", 10),
              dateTimeCol("CloseOn"), textCol("CloseAt", 10), textCol("OpenBy", 50), textCol("CloseBy", 50)},
             {},
             {{"ixDateMastOpenDate", {"OpenDate"}}}});

    // One row per line of the cashier's scroll. A line's number counts within
    // its type and date, and no two lines share it.
    b.table({"ScrollMast",
             {identityCol("Rno"), dateCol("TranDate"), textCol("ScrollType", 10), intCol("ScrollNo"),
              doubleCol("Rec_No"), textCol("M_Type", 4), textCol("AcNo", 6), textCol("Ano", 6),
              amountCol("Cr_Amt"), amountCol("Dr_Amt"), textCol("Cr_Ac", 50), textCol("Dr_Ac", 50),
              textCol("Narration", 250), textCol("Authorisedstat", 1), textCol("AuthorisedBy", 50)},
             {},
             {{"ixScrollMastLine", {"TranDate", "ScrollType", "ScrollNo"}, true}}});
}

} // namespace kovira
