#pragma once
// What an account is owed (or owes) on a day: its ledger balance, plus the
// rows of its interest runs that are stored but neither posted nor settled,
// plus the interest of the days no period of its record covers
// (InterestPeriods.h). A stored run's days count as covered in the record,
// but its money is in no account until the transfer posts it: every writer
// whose figure counts a stored row (a closing, a clearing, a recovery
// posting, a loan receipt or receipt voucher that takes a loan's interest)
// reads the rows here, and marks the stored rows it takes settled, inside
// its own transaction, so that the transfer no longer lists them; or it
// refuses in words naming the run. The transfer never posts a settled row.
// A receipt can pay a row in part: each receipt's part of each row is kept
// (All_IntePaid, by writer and number), the row is owed the rest (every
// figure here counts what is left, and the transfer posts only that), and
// a change or removal of the receipt gives back exactly its part.
//
// The writers are listed below by name, with the file that holds each; a
// writer not on the list cannot settle rows.

#include "ledger/InterestPeriods.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace kovira {

class Database;
class Session;
struct TranRow;

// A writer that closes or settles an account, or posts its interest.
struct SettlingWriter {
    QString name;    // in a clerk's words
    QString code;    // what its settled rows are marked by (Int_SettledBy)
    QString by;      // what its periods are written by (CoverBy); empty: it writes none
    QString source;  // the file that holds it, under src/
};
// Every such writer of the program.
const QList<SettlingWriter>& SettlingWriters();

// The stored rows of an account's interest runs that are neither posted nor
// settled, whose days end on or before `upto` (a row without days: its
// interest date; `upto` invalid: every one), in their order, each at what is
// left of it: a receipt can pay a row in part (All_IntePaid keeps each
// receipt's part of each row), and the row is owed the rest.
struct StoredRunRows {
    double amount = 0;    // on the account's own side: paid to a deposit, charged to a loan
    QList<qint64> rows;   // TnkNo
    QList<qint64> paise;  // what is left of each row, on the same side
    QDate firstRun;       // the interest date of the earliest run
    QDate lastDay;        // the last day the rows reckon
    bool any() const { return !rows.isEmpty(); }
};
StoredRunRows StoredRunsOwed(Database& db, const QString& kind, const QString& acNo, const QDate& upto);

// The stored rows a closing (or a clearing) on `on` pays, where its own rule
// settles the days to `upto` (a loan's closing: the day before it): those
// whose days end by `upto`, and those of a run that reckoned the days past it
// to `on` at the latest (the month's run stored on its last day, the account
// closed that day), taken with their own days. A run reckoning days past `on`
// is not among them: the closing refuses it (InterestPeriods.h).
StoredRunRows ClosingRunsOwed(Database& db, const QString& kind, const QString& acNo, const QDate& upto,
                              const QDate& on);
// The last day such a closing settles: `upto`, or the last day of the rows it
// takes when later.
QDate ClosingSettlesTo(const StoredRunRows& stored, const QDate& upto);

// The interest of the days [from, upto] as the kind's rule reckons it, on
// the account's own side.
using DaysInterest = std::function<double(const QDate& from, const QDate& upto)>;

// What the account is owed (a deposit) or owes (a loan) on `day` when its
// interest runs to `upto`: its ledger balance at the end of `day` on its own
// side, its stored rows as a closing on `day` pays them (ClosingRunsOwed),
// and the days its record has not covered to the last day that closing
// settles, with their interest by `daysInterest` (not called when there are
// none). A loan also carries what the days its record covers charged it
// apart from its balance and its stored rows, less the interest it received
// (LoanInterestCarried): every day of its life is then counted once, whoever
// charged it and whatever was paid of it. This is the one figure of what a
// loan owes: its closing, "Loan Clear", the dues, the enquiry and the
// closings that clear a loan all read it here.
struct OwedToDate {
    double balance = 0;
    StoredRunRows stored;
    double carried = 0;   // a loan: LoanInterestCarried; below 0 when paid ahead
    QDate from;           // the first day no period covers; invalid: none
    QDate upto;           // the last day settled: `upto`, or the stored rows' last day
    double days = 0;      // the interest of [from, upto]
    double interest() const;  // stored, carried and days; below 0 when paid ahead
    // The interest a settlement collects, never below 0, and what was
    // received beyond what the days earned: the member's, taken off what
    // the settlement collects of the balance.
    double interestLeg() const;
    double paidAhead() const;
    double total() const;     // balance and interest
};
OwedToDate AccountOwedToDate(Database& db, const QString& kind, const QString& acNo, const QDate& day,
                             const QDate& upto, const DaysInterest& daysInterest);
// The same from the account's interest record as the caller read it
// (ReadInterestCover) in this transaction.
OwedToDate AccountOwedToDate(Database& db, const QString& kind, const QString& acNo, const QDate& day,
                             const QDate& upto, const InterestCover& cover, const DaysInterest& daysInterest);

// What an open loan's interest record covers apart from its balance and its
// stored rows, less what it received: its opening interest (Op_Int), the
// interest of the periods receipts, vouchers, recoveries and older dates
// wrote (ChargedByReceipts), what receipts paid of its runs' rows (charged
// to it still), less its interest legs ("LONI", credit
// less debit). Above 0, interest of covered days still owed (a receipt that
// paid short of its own days); below 0, interest received ahead of the days
// it earned. A closed loan carries nothing: its closing settled it.
double LoanInterestCarried(Database& db, const QString& lno);
// The same of every open loan that carries anything, read in one pass a
// term, by loan number as the engine folds it (engineFoldedName): a loan
// not among them carries nothing.
QHash<QString, double> OpenLoansInterestCarried(Database& db);

// Inside the transaction of a receipt that takes loan `lno`'s interest, the
// loan held (holdAccountRow): what the loan owes of the interest of the days
// to `upto` as the books bear it now, its stored rows, what its covered days
// carried (LoanInterestCarried) and `days`, the interest of the period the
// receipt closes. Refused in words (KoviraError, nothing written) when it is
// not `counted`, what the figures the clerk saw counted (another entry paid
// or charged those days since); with no figures counted, when `paid`, the
// interest the receipt takes of the loan as typed, is more than the figure:
// a typed interest is held to the days it covers. Returns the figure.
double HoldReceiptInterest(Database& db, const QString& lno, const QDate& upto, double days,
                           std::optional<double> counted, double paid = 0);
// The same of what the loan carried and its stored rows came to together
// (LoanInterestCarried and StoredRunsOwed's amount), as the caller read them
// inside this transaction, the loan held: a receipt that pays its stored
// rows, whole or in part, moves what it pays from the one to the other
// (what receipts paid of its runs is carried), so the sum read before it
// pays them stands after. Nothing is read.
double HoldReceiptInterest(const QString& lno, const QDate& upto, double carriedAndStored, double days,
                           std::optional<double> counted, double paid = 0);

// Inside the writer's transaction: the account's stored rows to `upto`, read
// again, are marked settled by the writer (by its name on the list) under
// `ref` on `on`. Refused in words (KoviraError, nothing marked) when they are
// not the amount `shown` (a run stored, posted, changed or removed since the
// figures were worked out), naming the run; none: taken as they stand. With `paid` (what a receipt
// pays of them), the rows are paid in their order, whole or the last in
// part, each part kept under the writer and `ref`; a row paid whole is
// settled (by the writer of its last part), one paid in part stays stored
// for the rest. Returns the amount settled or paid.
double SettleStoredRuns(Database& db, const QString& writer, const QString& kind, const QString& acNo,
                        const QDate& upto, std::optional<double> shown, const QVariant& ref, const QDate& on,
                        std::optional<double> paid = std::nullopt);
// The same of the rows `now` as the caller read them (StoredRunsOwed, to
// `upto`) inside this transaction, the account held since: not read again.
double SettleStoredRuns(Database& db, const QString& writer, const QString& kind, const QString& acNo,
                        const StoredRunRows& now, std::optional<double> shown, const QVariant& ref, const QDate& on,
                        std::optional<double> paid = std::nullopt);

// Inside the writer's transaction, all a closing (or clearing) of the
// account on `on` settles to `upto`: its stored rows as ClosingRunsOwed
// reads them, marked settled as SettleStoredRuns marks them (`shownStored`:
// the amount its figures counted; none: as they stand), and the days after
// them to `upto` recorded as the writer's period (RecordNextCharge), paid or
// charged `interest`, the whole figure the writer pays or charges (below 0
// for a loan whose interest was received ahead), less the stored rows and,
// for a loan, what it carries (LoanInterestCarried). Refused in words
// (KoviraError) when `interest` is below what the stored rows come to, less
// what a loan received ahead.
// Returns the period recorded, if any.
std::optional<CoverPeriod> SettleOwedToDate(Database& db, const QString& writer, const QString& kind,
                                            const QString& acNo, const QDate& upto, double interest,
                                            std::optional<double> shownStored, const QVariant& ref, const QDate& on);
// The same for a writer that counted what the account owes on `on`
// (AccountOwedToDate, to the day before it) inside this transaction, the
// account held since: the stored rows and what a loan carries are taken as
// counted, not read again; a row posted or settled meanwhile still refuses.
std::optional<CoverPeriod> SettleOwedToDate(Database& db, const QString& writer, const QString& kind,
                                            const QString& acNo, double interest, const OwedToDate& counted,
                                            const QVariant& ref, const QDate& on);

// The writers that take a loan's interest with a receipt (the split loan
// receipt, the member receipt voucher): the stored rows they settle stay
// charged to the loan, in the dues its receipts pay.
QStringList ReceiptWriters();

// Why the rows the writer settled or paid in part under `ref` cannot be
// stored again: the words naming an account of theirs closed since (its
// closing settled the account without them, and they would stay owed on a
// closed account), or a row it paid in part whose rest was posted or
// settled since (what it paid would be owed by no row), or, of a receipt
// that settled a run on the run's last day, an entry of the account made
// since within the run's days (the run would hold days it was reckoned
// without; asked while the receipt's rows stand); empty when they can, or
// there are none.
QString UnsettleRefusal(Database& db, const QString& writer, const QVariant& ref);

// Inside a removal of what the writer wrote under `ref`: the rows it settled
// are stored and unposted again, and each row it paid in part is owed again
// exactly what it paid. Refused in words (KoviraError, nothing changed) as
// UnsettleRefusal says. Returns how many rows.
int UnsettleStoredRuns(Database& db, const QString& writer, const QVariant& ref);

// Inside a re-opening of the account: the rows its closing settled are
// stored and unposted again, owed with the days its closing settled.
int UnsettleClosingRuns(Database& db, const QString& kind, const QString& acNo);

// Of All_Inte's rows numbered `tnkNos`, those a writer settled: the writer's
// code (Int_SettledBy) and the day it settled them, by row number.
struct SettledRun {
    QString writer;
    QDate on;
};
QHash<qint64, SettledRun> SettledRunRows(Database& db, const QList<qint64>& tnkNos);

// The condition on All_Inte's rows (as `alias`) of a row still to be posted:
// neither posted nor settled.
QString UnpostedRunRow(const QString& alias = {});
// The same, and no receipt has paid any of it: a row that may still be
// changed or removed with its run.
QString UntouchedRunRow(const QString& alias = {});
// What receipts paid of All_Inte's row (as `alias`, which the statement
// must name), on the account's own side: an expression.
QString RunRowPaidSql(const QString& alias);
// What is left of All_Inte's row (as `alias`) of an account of `kind` once
// receipts' parts are taken off, as its credit less its debit: what the
// transfer posts, or posted, of it. An expression.
QString RunRowLeftSql(const QString& kind, const QString& alias);
// A row's amounts (Int_Amt_Cr, Int_Amt_Dr) of an account of `kind` less
// `paid`, taken off the account's own side: what is left to post.
void TakePaidPart(const QString& kind, double paid, double& cr, double& dr);

// A row that a clerk's heads or a former system's file make (the multiple
// entry, an import) is an interest leg of an account when it is booked
// under the kind's interest code (its twin, "LONI" of "LOAN"), or names on
// either side an interest head the settings name for the kind (each loan
// product's). Such a leg on an account whose stored run is neither posted
// nor settled takes no part of the run: the transfer would still post it and
// every closing count it, so the run's interest is charged or paid twice,
// or is left owed beside a leg that took it back. The words refusing the
// first of `rows` that is one, naming the account, the run and the head or
// code; empty when none is.
QString HandInterestLegRefusal(Session& session, const QList<TranRow>& rows);
// The rows of `rows` that are such interest legs: the account and, in a
// clerk's words, what makes each one ("its interest head \"...\"").
struct HandInterestLeg {
    QString kind, acNo, what;
};
QList<HandInterestLeg> HandInterestLegs(Session& session, const QList<TranRow>& rows);

// Where the transfer books a row: "SAME" onto an account, "CASH" through the
// cash head, "OTHER" onto the other head (Int_CashBkAc of a posted row).
namespace InterestDestination {
inline const QString Same = QStringLiteral("SAME");
inline const QString Cash = QStringLiteral("CASH");
inline const QString Other = QStringLiteral("OTHER");
} // namespace InterestDestination

// A row given "SAME" goes to the account the run named for it when that is a
// saving or a loan (Int_TrType, Int_TrAcNo); any other is booked onto its own
// account, where it stays in the account's balance until the account pays it.
bool PostsToAnotherAccount(const QString& destination, const QString& trType);
// The condition on All_Inte's rows (as `alias`) of a row the transfer posted
// onto its own account (or onto the account it names, itself).
QString PostedOntoOwnAccountRow(const QString& alias = {});
// The condition of a row whose days take no entry of its account: neither
// posted nor settled on or after its last day (its own closing, a receipt
// after it). An entry dated inside them, or before them, would change the
// balance it reckoned on.
QString RunRowHoldingItsDays(const QString& alias = {});

} // namespace kovira
