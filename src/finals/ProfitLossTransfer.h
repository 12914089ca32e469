#pragma once
// The year-end transfer: at the end of a financial year every income and
// expense head's balance moves into the year's profit-and-loss head (the
// year-end head, AType "PROFIT"), which then holds the year's net profit (a
// credit) or net loss (a debit) and stands on the balance sheet; the closed
// heads stand at 0 at the end of the year's last day.
//
// The transfer is computed from the ledger at the end of that day (the same
// balances the profit and loss statement shows), and posted as one voucher in
// one transaction: the year-end head when the chart lacks it, and one
// TranMast row per head with a balance, RptMod and M_Type "PNDL", dated the
// year's last day. A head with a credit balance A gets Dr_Amt A (it is debited
// by A, the year-end head credited); one with a debit balance B gets Cr_Amt B.
// Its removal deletes exactly the rows of that voucher (its Rec_No; other
// "PNDL" rows of the day stay), and the year-end heads they named once no
// other row names them. One year has one transfer:
// a second is refused until the first is removed.

#include "finals/TrialTarij.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

// The year-end head of the session's FinYear and language: "PROFIT AND LOSS
// 2010-2011 A/C" in English; its group "Profit & Loss"; the narration of the
// transfer rows "Profit-Loss Hawala Year 2010-2011". In Gujarati the
// Gujarati-font forms.
QString yearEndHeadName(const Session& session);
QString yearEndHeadAlias(const Session& session);
QString yearEndNarration(const Session& session);

// Whether the ledger holds a transfer dated `to`: "PNDL" rows of that day
// debiting a year-end head.
bool yearEndTransferMade(Database& db, const QDate& to);

struct YearEndLine {
    QString head;
    double amount = 0;    // positive, in paise
    bool creditSide = true;   // the head had a credit balance
};

// The lines the transfer posts on `to`: every income and expense head whose
// balance at the end of that day is not 0, in statement order.
QList<YearEndLine> yearEndLines(Database& db, const QDate& to);

struct YearEndTransfer {
    QString head;     // the year-end head
    int rows = 0;     // transfer rows written or removed
    double net = 0;   // the year-end head's share: net profit positive
};

// Makes the transfer on `to`, the session's FinYearEnd. Refuses (message
// shown, Refused thrown) another day, a year whose transfer is already made,
// and a year-end head name that the chart holds as a head of another kind.
// Throws DbError when the database fails; nothing has changed then.
YearEndTransfer makeYearEndTransfer(Session& session, const QDate& to);

// Removes the transfer of `to`: its rows, then the year-end heads they named
// (and the one of the session's language) when no other ledger row names
// them. Nothing to remove is no error.
YearEndTransfer removeYearEndTransfer(Session& session, const QDate& to);

} // namespace kovira
