#pragma once
// Whether a row may stand in the books, decided where every row enters them
// (insertTranRow, insertTranRows), inside the writer's transaction, for every
// writer alike. A row is refused, in words naming the account, the day and
// the way that works (KoviraError, so that the writer's transaction rolls
// back and its guard shows the words), when:
// - it moves an amount and names neither an account nor a head on either
//   side (a row with a head on one side alone is a leg whose voucher's
//   other rows carry the other side; the year end refuses to run while a
//   voucher leaves money on no head);
// - it is dated on or before the last day of a year the year end closed
//   (YearEndRun);
// - its account (an interest twin's or a loan penalty's: the account of its
//   base kind) is closed, unless its transaction is that account's closing or
//   re-opening (letClosingRowsStand);
// - it is dated on or before the last day of an interest run stored for its
//   account and neither posted nor settled on or after that day (inside the
//   run's days, or before them, in the balance they open with), unless its
//   transaction closes or re-opens the account. The transfer marks the run's
//   rows posted, and a writer that settles them marks them settled, before
//   their own rows enter: a receipt dated inside the run's days that settles
//   the run is refused all the same, for the run was reckoned on the balance
//   the receipt changes.
// On PostgreSQL the accounts' master rows are held (FOR SHARE) until the
// writer's transaction ends, so that a closing at another desk waits for it;
// SQLite's writer holds the whole database already. The check is one
// statement for the accounts and days a transaction has not checked yet,
// whatever number of rows a voucher has.

#include "ledger/TranMast.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;

// The kinds whose accounts are closed by a date in their master, and where.
struct ClosingMaster {
    const char* kind;    // M_Type
    const char* table;
    const char* key;
};
const QList<ClosingMaster>& closingMasters();
// The master of a kind's closings (an interest twin's and a loan penalty's
// too: their base kind's); nullptr for a kind closed by no master.
const ClosingMaster* closingMasterOf(const QString& kind);

// Inside a closing or a re-opening of the account: for the rest of the
// writer's transaction, its rows on the account stand though the account is
// closed, and on or before its stored runs' last days (which the closing
// settles or the re-opening stores again). Throws DbError outside a transaction.
void letClosingRowsStand(Database& db, const QString& kind, const QString& acNo);

// Inside a writer's transaction that gave back what it had settled (a
// receipt's change, after its rows left): the rows it writes next are checked
// afresh, not taken as checked with the rows that left.
void forgetCheckedDays(Database& db);

// Throws KoviraError when one of the rows may not stand (above); called by
// the writers of TranMast inside their transaction.
void refuseRowsThatMayNotStand(Database& db, const QList<TranRow>& rows);

// Throws KoviraError, in words, when one of the stored rows may not be
// changed or leave the books: a row of a closed account, of a year the year
// end closed, or of an account's day on or before the last day of one of its
// stored, unposted runs (which was reckoned with it). For a screen's removal or change of a row, inside its transaction.
void refuseRemovingRowsThatMayNotGo(Database& db, const QList<TranRow>& rows);

// A daily deposit's collection line (PipgTran), which has no ledger row of
// its own (the agent's day total stands for the day's lines): the account and
// day of a line a writer adds, changes or takes away.
struct DailyLine {
    QString num;
    QDate day;
    QString agent;  // whose day holds the line, where the writer names it
};
// Throws KoviraError, in the door's own words, when one of the lines may not
// change as a row of its daily account dated its day may not stand (the
// account closed, the day in a closed year, or on or before the last day of
// a stored run of the account not posted); called by the writers of PipgTran inside
// their transaction, the closing's own lines aside (its legs pass the door).
void refuseDailyLinesThatMayNotStand(Database& db, const QList<DailyLine>& lines);

// A writer that replaces a daily account's lines (a day's sheet, a month's
// collections) changes only those whose sum differs: the lines as they stood
// and as saved, summed by account, day and agent (a line moved to another
// agent moves what each agent's day holds); the accounts and days that
// differ pass the door, and the lines saved as they stood do not.
class DailyLineChanges {
public:
    void stood(const QString& num, const QDate& day, double cr, double dr, const QString& agent = {});
    void saved(const QString& num, const QDate& day, double cr, double dr, const QString& agent = {});
    // The accounts and days whose lines the save adds, changes or takes away.
    QList<DailyLine> changed() const;

private:
    struct Sums {
        DailyLine line;
        qint64 stoodCr = 0, stoodDr = 0, savedCr = 0, savedDr = 0;  // paise
    };
    Sums& sums(const QString& num, const QDate& day, const QString& agent);
    QHash<QString, Sums> m_sums;
    QStringList m_order;
};

// The words the door would refuse an entry of `kind` account `acNo` dated
// `day` with (no head aside); empty when it may stand. For a screen's check
// before it saves; the door decides again at the save.
QString entryRefusal(Database& db, const QString& kind, const QString& acNo, const QDate& day);

} // namespace kovira
