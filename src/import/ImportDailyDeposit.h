#pragma once
// The imports of a former system's daily deposit business, one importer for
// every set of former tables that holds it:
// - the accounts (PipdaMas) into PipdaMas, the agents (Pipagent) into
//   Pipagent, but for their marker rows (importmarker::account and
//   importmarker::agent) and the rows without a number; an account whose
//   number holds a character the books cannot keep (the marker in its other
//   spellings, "\x05 ADD") is left out with its closings and collections,
//   each listed in the report by its record;
// - the closing and payment records of the accounts (PipgTran): one or more
//   TranMast legs per record ("PIPG", RptMod "PCLO", the daily deposit head
//   in Cr_Ac), each mirrored by a PipgTran row. A closing gives its interest
//   leg (a credit), its commission and stationery legs (debits: they are
//   taken from what the depositor is paid) and last its payout leg (a debit);
//   a payment record gives one leg;
// - the monthly collection sheets (one table a month named "01", the month
//   and the year's last two digits, "00": "01041000" is April 2010, with the
//   fields Num, Ano and Amt1 to Amt31): one PipgTran deposit row ("D",
//   "PENT") per day amount above 0.
// What differs from one set to another (cut-over, codes, heads, the months
// read, the fields read) is a DailyDepositSet; the run follows the import
// frame (ImportFrame.h): one transaction, reconciled, run once per set.

#include "import/ImportFrame.h"

namespace kovira {

// A posting head: the value of a key of the settings (section and key), or a
// fixed name (section empty; an empty name writes the empty text).
struct DailyDepositHead {
    QString section;
    QString key;
    QString fixed;
};

// One set of former daily deposit tables.
struct DailyDepositSet {
    ImportKind kind;
    // Accounts and agents opened before it, or without an opening date, stay
    // behind; invalid: every one is taken.
    QDate cutOver;
    // The accounts' DAILY (into DailyAmt) and mno (into MemNo, padded) are
    // read; otherwise DailyAmt is 0 and MemNo empty.
    bool accountDetails = false;
    // Columns set alike on every account, and on every agent.
    QList<QPair<QString, QVariant>> accountFixed;
    QList<QPair<QString, QVariant>> agentFixed;
    // The account numbers: made six characters wide (PadAccountNo's rule);
    // otherwise written as read, an account's trimmed.
    bool padNumbers = true;
    // The key of the accounts' marker row.
    QString accountMarker = importmarker::account;
    // The accounts' and agents' texts are trimmed at both ends, an agent's
    // address lines too; otherwise they stand as read.
    bool trimTexts = false;
    // The daily amount is kept in the account's Phone1, followed by two
    // characters ("100/-"): the trimmed text less its last two, as a number
    // (0 for a text of two characters or fewer); the phones are written
    // empty.
    bool dailyFromPhone = false;
    // The account's Loan_Det is read into ExtDetail.
    bool loanDetail = false;
    // A converter's caption shows the record in hand: an account's number
    // and name, a collection's account, day and amount, a closing's account.
    bool recordInCaption = false;
    // The accounts' closing dates before this day (the zero date among
    // them) are no date, as are the marker dates.
    QDate closedFrom;
    // The agents' cl_Dt is read into Cl_Dt; otherwise Cl_Dt stays empty.
    bool agentClosingDates = true;
    // The opening date of an agent without one; invalid: none.
    QDate agentOpenedDefault;
    // The records that are payments, not closings: their Type, and whether a
    // record without a Type is one; a payment's leg credits the account
    // (a receipt) or debits it (a withdrawal).
    QStringList paymentTypes;
    bool untypedIsPayment = false;
    bool paymentIsCredit = false;
    // The legs carry the record's Type as their TranType; otherwise one code
    // per leg: "I" interest, "K" commission, "S" stationery, "P" payout and
    // payment.
    bool typeFromRecord = false;
    // The records are closings only, without Type, charges or narration:
    // an interest leg when Interest is above 0 and a payout leg when
    // Withdraw is, nothing else.
    bool closingsOnly = false;
    // The records' Ano is read and written on the legs and their PipgTran
    // rows.
    bool agentOnClosings = false;
    // The PipgTran rows of the legs carry the leg's TranType, M_Type and
    // RptMod.
    bool codesOnMirrors = false;
    DailyDepositHead daily;        // Cr_Ac of every leg
    DailyDepositHead interest;     // Dr_Ac of the interest leg
    DailyDepositHead commission;   // Dr_Ac of the commission leg
    DailyDepositHead stationery;   // Dr_Ac of the stationery leg
    DailyDepositHead collected;    // Cr_Ac of the collection rows
    DailyDepositHead cash;         // Dr_Ac of the collection rows
    // The collection rows carry the collected and cash heads and the kind
    // "PIPG"; otherwise these stay empty.
    bool collectionPostings = true;
    // The months whose sheets are read (their first days); empty: the months
    // that the former table PIMO_MAS lists (fields MM and YYYY).
    QList<QDate> months;
    // The months after the last sheet the folder holds have no sheet yet
    // (the former system was left before them): they are listed in the
    // report and passed over. A sheet missing before the last one held
    // refuses the run, as does any missing sheet when this is not set.
    bool laterSheetsMayBeMissing = false;
    // The day fields past the month's end (Amt31 of April) are read, and
    // their amounts dated into the next month, as the former system dated
    // them (each listed in the report); otherwise they are not read.
    bool daysPastMonthEnd = true;
    // The agents' day totals in the ledger (TranMast "PIPG" rows of RptMod
    // "PENT", one per agent and day) are posted again for the agent-days that
    // the run's collections touch: each such total is removed and written
    // anew ("D", the collected head credited, the cash head debited) as the
    // sum of all that agent's PipgTran rows of the day whose type is set and
    // is not an opening ("**"), those already kept included. Totals of other
    // days stay as they are.
    bool repostAgentTotals = false;
};

// The set of the previous version of this system.
const DailyDepositSet& dailyDepositImport();

// The set of another program's tables: accounts and agents opened from 1
// April 2010, the sheets of April to November 2010, the agents' day totals
// posted again.
const DailyDepositSet& otherDailyDepositImport();

// The third set of imports of the former tables: the sheets of April to July
// 2009, their days past the month's end not read; the withdrawals debited.
const DailyDepositSet& thirdSetDailyDepositImport();

// The Sarvel society's set, run on the computer's date `today`: its numbers
// as read, its daily amounts from Phone1, the closings' interest and payouts
// alone, and the sheets of the months from April 2010 to today's
// (sarvelCollectionMonths). It replaces the daily deposit business: the
// agents, accounts and PipgTran rows, and the ledger rows of "PIPG".
DailyDepositSet sarvelDailyDepositImport(const QDate& today);
// The months from April 2010 whose first day is before `today`: the month
// of today, but on its first day.
QList<QDate> sarvelCollectionMonths(const QDate& today);

// The name of the collection sheet of a month: "01041000" for April 2010.
QString collectionSheetName(const QDate& month);

// Runs the import of a set from the folder of the former tables (see
// ImportFrame.h for what a run does and how it is refused).
ImportReport ImportDailyDepositSet(Session& session, const QString& folder, const DailyDepositSet& set);

// The previous version's daily deposit import.
ImportReport ImportDailyDeposit(Session& session, const QString& folder);
// Another program's daily deposit import.
ImportReport ImportOtherDailyDeposit(Session& session, const QString& folder);
// The third set's daily deposit import.
ImportReport TransferDailyDeposit(Session& session, const QString& folder);
// The Sarvel society's daily deposit converter, on the computer's date.
ImportReport ConvertSarvelDailyDeposit(Session& session, const QString& folder);

} // namespace kovira
