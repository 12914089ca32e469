#pragma once
// Which days an account's interest covers: one record of periods for every
// interest-bearing kind (the saving kinds, the daily and monthly deposits,
// the fixed deposits and the loans), table InterestPeriod. Each period has
// its first and last day, the interest it charged or paid and what wrote it
// (an interest run, a receipt, a receipt voucher, a closing, a clearing, a
// recovery, the supervisor's lock, or the dates an older database brought
// in). Every writer of interest days goes through this module, so the rule
// holds by construction rather than writer by writer:
//
// - the periods of an account follow one another without a gap or an
//   overlap: a new charge starts the day after the last covered day (with
//   none, the day after the date the account was opened with, as its
//   master records it, else its opening or, for a loan, its first payout);
//   a period over covered days, or one that would leave days between, is
//   refused in words;
// - the account's last interest date (LastIntDate of its master) is the
//   last day of its last period, written here and nowhere else; an account
//   without a period keeps the date it was opened with;
// - a closed account (its master's closing date set) takes no further
//   charge; its closing writes the days it settled as its period, and is
//   refused while a stored run not posted reckons days after them;
// - a period is taken away only while nothing covers days after it (no
//   later period, no closing of the account); otherwise the removal is
//   refused in words naming what stands after it.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kovira {

class Database;
class SchemaBuilder;

// One master of accounts that keep a last interest date. Every name here is
// fixed by the list, never typed by a person.
struct InterestMaster {
    QString kind;           // as the lock screen's list names it
    QString code;           // the account kind (M_Type); empty for share accounts
    QString table;          // empty: the kind keeps no last interest date
    QString key;
    QString opened;         // the opening date the lock screen counts from
    QString runOpened;      // the opening date the interest runs count from
    QString productColumn;  // empty: every open account
};

// Every master of the lock screen's list, in its order (share accounts, which
// keep no date, included with an empty table).
const QList<InterestMaster>& InterestMasters();
// The master of an account kind by its code ("SAVE", "LOAN", "FIXD"...);
// nullptr for a kind without one (Nidhi, shares).
const InterestMaster* InterestMasterOf(const QString& code);

// What wrote a period.
namespace CoverBy {
inline const QString Run = QStringLiteral("RUN");
inline const QString Receipt = QStringLiteral("RCPT");    // the split loan receipt
inline const QString Voucher = QStringLiteral("VCHR");    // the member receipt voucher
inline const QString Closing = QStringLiteral("CLOS");
inline const QString Clearing = QStringLiteral("CLR");
inline const QString Recovery = QStringLiteral("RECV");
inline const QString Lock = QStringLiteral("LOCK");       // days the supervisor declared reckoned
inline const QString Hand = QStringLiteral("HAND");       // an interest charge posted by hand (the multiple entry)
inline const QString BroughtIn = QStringLiteral("OPEN");  // dates and periods of an older database
} // namespace CoverBy

void ensureInterestPeriodSchema(SchemaBuilder& b);

// The first day of a new charge of an account from its master's row: the day
// after its last interest date when it has one, else its opening (for a
// loan, its first payout, else its sanction). Invalid: the account has
// neither, so no start, and is charged nothing.
QDate ChargeStartOf(const QDate& lastIntDate, const QDate& opened);
// The same for a deposit's interest run: a deposit's record starts at its
// opening (or where the periods an older database brought in start, its
// date then set), so an account never charged starts at its opening
// whatever the run's from date, and the run pays every day since; one
// without an opening date has no start and is left as it is.
QDate RunStartOf(const QDate& lastIntDate, const QDate& opened);

// An account's interest days as the record holds them.
struct InterestCover {
    bool found = false;
    bool closed = false;     // the master's closing date is set
    QDate closedOn;
    QDate lastIntDate;       // the master's date: the last covered day
    QDate start;             // the first day of a new charge; invalid: none
    QDate opened;            // the opening (a loan: first payout, else sanction; a loan
                             // with a last interest date: its sanction, its payout unread)
    bool anyPeriod = false;  // the record holds a period of the account
};
InterestCover ReadInterestCover(Database& db, const QString& kind, const QString& acNo);

// The same of many accounts of one kind at once (a few hundred a
// statement), by the account number case-folded; anyPeriod is not read.
QHash<QString, InterestCover> ReadInterestCovers(Database& db, const QString& kind, const QStringList& acNos);

// The cover of an open account from its master's row as a writer read it
// under the account's lock (HeldRowsSuffix): its last interest date and its
// opening (a loan: first payout, else sanction).
InterestCover OpenAccountCover(const QDate& lastIntDate, const QDate& opened);

// One period as a writer gives it.
struct CoverPeriod {
    QString kind;
    QString acNo;
    QDate from;
    QDate upto;
    double interest = 0;  // what the period charged (a loan) or paid (a deposit)
    QString by;           // CoverBy
    QVariant ref;         // the writer's own number: a serial, a voucher number
    QDate refDate;        // a run's interest date
};

// The period a new charge up to `upto` covers: from the account's start to
// `upto`, by `by` under `ref`; none when `upto` is before the start (the days
// are covered already) or the account has no start. A closed account is
// refused in words (KoviraError) naming its closing; so is a closing or a
// clearing (`by`) whose days end before those of a stored interest run not
// posted (its rows are removed first, and the closing settles the days
// itself), but a fixed deposit's, whose closing settles its runs' rows.
std::optional<CoverPeriod> NextCharge(Database& db, const QString& kind, const QString& acNo, const QDate& upto,
                                      const QString& by, const QVariant& ref = {});
// The same from the account's cover as the writer read it with its row held
// in this transaction (OpenAccountCover of holdAccountRows' dates).
std::optional<CoverPeriod> NextCharge(Database& db, const QString& kind, const QString& acNo, const QDate& upto,
                                      const QString& by, const QVariant& ref, const InterestCover& held);

// NextCharge up to `upto` with the interest it charged or paid, recorded
// (RecordCover) inside the writer's transaction: what a closing or a
// clearing writes of the days it settles. Returns the period recorded; none
// when the days are covered already or the account has no start. A closed
// account is refused in words, as NextCharge refuses it.
std::optional<CoverPeriod> RecordNextCharge(Database& db, const QString& kind, const QString& acNo, const QDate& upto,
                                            double interest, const QString& by, const QVariant& ref = {});

// Inside the writer's transaction: keeps the period and moves the account's
// last interest date to its last day. Refused in words (KoviraError), with
// nothing written, for an unknown or closed account, a period whose days are
// covered already, and one that starts after the account's start (days
// between would be charged by nothing).
void RecordCover(Database& db, const CoverPeriod& period);

// The same for many periods at once (a recovery's loans, a run's accounts),
// each checked as RecordCover checks it; one refused refuses them all.
void RecordCovers(Database& db, const QList<CoverPeriod>& periods);

// Why the periods a writer kept under `ref` cannot be taken away: the words
// naming what covers days after one of them (a later period, the account's
// closing); empty when they can, or there are none. `kind` limits them to
// one kind of account (empty: every kind).
QString RemoveCoverRefusal(Database& db, const QString& by, const QVariant& ref, const QString& kind = {});

// Inside the removal's (or change's) transaction: takes away the periods the
// writer kept under `ref` and gives each account back the last day covered
// before them. Refused in words (KoviraError, nothing changed) as
// RemoveCoverRefusal says. Returns the number of periods taken away.
int RemoveCover(Database& db, const QString& by, const QVariant& ref, const QString& kind = {});

// The periods the writer kept under `ref`, of one kind of account (empty:
// every kind), in their order: what a change of the writer's entry checks
// its own days by.
QList<CoverPeriod> CoversBy(Database& db, const QString& by, const QVariant& ref, const QString& kind = {});

// Inside the change of the entry that wrote them: the periods the writer
// kept under `ref` charged (or paid) `interest` now, their days as they
// were. Returns the number of periods changed.
int ChangeCoverInterest(Database& db, const QString& by, const QVariant& ref, const QString& kind, double interest);

// The supervisor's interest date (the lock screens): makes the account's
// covered days end on `date`. Forward, by a period of the lock with no
// interest; back, by taking away (or cutting short) the lock's own periods
// after it. An account without a period moves the date it was opened with.
// Returns why it cannot, in words (a period of another writer, or the
// account's closing, covers the days after `date`: they stay charged);
// empty when done.
QString MoveCoverEnd(Database& db, const QString& kind, const QString& acNo, const QDate& date);

// The closing's period of an account, taken away with its closing (a
// re-opening): its days are owed again. Nothing when the closing kept none.
void RemoveClosingCover(Database& db, const QString& kind, const QString& acNo);

// The interest the periods of a loan that receipts, vouchers, recoveries and
// older dates wrote charged (the runs' charges are their own rows); with
// `after`, of the periods whose days end after it.
double ChargedByReceipts(Database& db, const QString& lno, const QDate& after = {});
// The condition on InterestPeriod's rows (as `alias`) of those periods.
QString ChargedByReceiptsPeriod(const QString& alias = {});

// The periods of an interest run, written together: the run adds each
// account's period with the account's cover as it read it, then finish()
// checks every period against that cover as RecordCovers checks it, keeps
// them a few hundred to a statement and moves the accounts' last interest
// dates a statement per last day and few hundred accounts. The run reads its
// accounts' masters once, inside its transaction and holding their rows
// (HeldRowsSuffix), so no other desk moves them until it commits and their
// covers are not read again.
class RunCoverWriter {
public:
    RunCoverWriter(Database& db, const QString& kind, const QDate& intDate);
    void add(const QString& acNo, const InterestCover& cover, const QDate& from, const QDate& upto, double interest);
    // The interest of an account's period, once its figure is known (0 until
    // then).
    void setInterest(const QString& acNo, double interest);
    void finish();

private:
    Database& m_db;
    QString m_kind;
    QDate m_intDate;
    QList<CoverPeriod> m_rows;
    QHash<QString, qsizetype> m_index;
    QHash<QString, InterestCover> m_covers;
};

// Inside a run's removal: takes away the periods the runs of `kind` on
// `intDate` kept, but those of the accounts the sub-select `keep` names (with
// its values: the accounts whose interest of the run is posted), refused in
// words as RemoveCover is. Returns the number taken away.
struct KeepAccounts {
    QString select;
    QVariantList params;
};
QString RemoveRunCoverRefusal(Database& db, const QString& kind, const QDate& intDate, const KeepAccounts& keep = {});
int RemoveRunCover(Database& db, const QString& kind, const QDate& intDate, const KeepAccounts& keep = {});

} // namespace kovira
