#pragma once
// Bank deposit slips: the cheques the society pays into one of its banks on
// one day (BankSlipMast, one row per slip) with a line per cheque
// (BankSlipTran, under the slip's number), printed as the clearing
// statement. A slip posts nothing to the ledger.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;
class Session;

struct BankSlipLine {
    int srNo = 0;             // the line of the grid it was typed on, from 1
    QString bankName;         // the bank the cheque is drawn on
    QString branchName;
    QString chqNo;
    double chqAmt = 0;
    QString partyName;
    QString detail;
};

struct BankSlip {
    qint64 slipNo = 0;
    QDate slipDate;
    QString bankName;         // the society's bank head paid into
    // The lines as typed; only those with a bank name are kept.
    QList<BankSlipLine> lines;
};

// A line is kept when its bank name is not empty.
bool bankSlipLineKept(const BankSlipLine& line);

// The society's bank heads (AType "BANK"), by name.
QStringList BankSlipBanks(Database& db);
bool BankSlipExists(Database& db, qint64 slipNo);
// The stored lines of a slip, by SrNo.
QList<BankSlipLine> BankSlipLines(Database& db, qint64 slipNo);

// The checks of a new slip, each said before Refused is thrown: a number
// above 0 that no slip carries (message 7), its date, and no text of a line
// kept longer than its column.
void CheckBankSlip(Session& session, const BankSlip& slip);

// Writes a new slip and the lines it keeps in one transaction, the slip row
// first; lines left under the number by no slip are replaced. A number that
// another desk took meanwhile refuses the save.
void SaveBankSlip(Session& session, const BankSlip& slip);

// Removes a slip and its lines in one transaction.
void RemoveBankSlip(Session& session, qint64 slipNo);

// The design of the clearing statement.
ReportDesign rptBankSlip();

// The clearing statement of a stored slip: the society's name, the slip's
// date and bank, its stored lines by SrNo and their total. Nothing when no
// slip of that number is stored.
std::optional<ReportDocument> BankSlipStatement(Session& session, qint64 slipNo);

} // namespace kovira
