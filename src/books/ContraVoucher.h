#pragma once
// Contra vouchers: an amount moved from one ledger head to another (the cash
// head and a bank head, most often) in one TranMast row with M_Type and
// RptMod "CONT": both heads in the row (Cr_Ac credited, Dr_Ac debited), the
// amount in Cr_Amt, Dr_Amt 0, with the narration and the cheque, bank and
// branch when there is one. Their numbers form one series over all years.

#include "ledger/NumberSeries.h"

#include <QDate>
#include <QString>

namespace kovira {

class Session;

struct ContraEntry {
    qint64 recNo = 0;
    QDate date;
    QString crAc;
    QString drAc;
    double amount = 0;
    QString narration;
    QString chqNo;
    QString bankName;
    QString branchNm;
};

// The contra numbers: Rec_No of every "CONT" row, over all years.
NumberSeriesDef contraSeries(const Session& session);

// The checks of a save, each said before Refused is thrown: the date given,
// its day open and not after the working date (message 43); the amount above
// 0; both heads given, ledger heads (message 19) and different; for a new
// contra a number above 0 that no contra carries (message 7) unless it
// stands as proposed.
void CheckContra(Session& session, const ContraEntry& entry, bool adding, bool numberProposed);

// Writes a new contra in one transaction (a savepoint of the caller's): a
// number that stands as proposed is taken from the series then, a typed
// number that another desk took meanwhile refuses the save. AddUser as every
// posting writes it. Returns the row's Rno.
qint64 InsertContra(Session& session, const ContraEntry& entry, bool numberProposed);

} // namespace kovira
