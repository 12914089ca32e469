#pragma once
// A writer that posts figures worked out before its transaction began (the
// figures a screen showed the clerk: a balance, the interest runs stored and
// not posted, the interest to date) passes what it counted. Inside its
// transaction it first holds the account's master row, so that a receipt, a
// voucher or a closing of the same account at another desk either commits
// before it (and is seen) or waits for it; then it works the figures out
// again and refuses, in words naming each figure that changed, when the
// books no longer bear what was counted.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace kovira {

class Database;

// Holds the master row of account `acNo` of `kind` ("LOAN", "SAVE",
// "FIXD"...: a kind with a master of InterestMasters) until the writer's
// transaction ends (RowLocks.h: PostgreSQL's SELECT ... FOR UPDATE; SQLite's
// writer already holds the whole database), and reads its closing as held,
// in one statement. A kind without a master, or an empty number, holds
// nothing and finds nothing.
struct HeldAccount {
    bool found = false;
    QDate closedOn;  // invalid while the account is open
    bool closed() const { return closedOn.isValid(); }
    // Its interest record's dates as its row was held (holdAccountRows reads
    // them, for OpenAccountCover): its last interest date and its opening,
    // a loan's first payout while it has no last interest date.
    QDate lastIntDate, opened;
};
HeldAccount holdAccountRow(Database& db, const QString& kind, const QString& acNo);
// The same for many accounts, held in one order at every desk (the deposits
// before the loans, as every closing holds them, each by its number), so that
// two desks holding some of the same rows never wait for each other. Gives
// each account held once, in that order, with what its row said.
struct HeldAccountRow {
    QString kind;
    QString acNo;
    HeldAccount held;
};
QList<HeldAccountRow> holdAccountRows(Database& db, QList<QPair<QString, QString>> accounts);
// The accounts that the stored ledger rows a condition selects name (the
// caller's SQL with bound values; an interest twin's and a loan penalty's
// rows name their base kind's account), with `more`, held as
// holdAccountRows holds them. Every writer takes its holds in one order:
// the accounts' rows first, then its numbers, then the stored runs it marks;
// a writer that changes or removes stored rows holds their accounts with
// those its new rows name, before anything else.
void holdAccountsOfRows(Database& db, const QString& where, const QVariantList& params,
                        QList<QPair<QString, QString>> more = {});

// One figure a writer counted, and what the books say now.
struct CountedFigure {
    // What the figure is, with its verb, in a clerk's words: "the balance of
    // LOAN 000010 is", "the interest runs stored for LOAN 000010 and not
    // posted come to".
    QString what;
    double counted = 0;
    double now = 0;
    QString note;  // said after the figure that changed (which run), or none
};

// Empty when every figure stands (to the paisa); otherwise the words naming
// each one that changed: "<what> <now> now, not <counted> as the figures
// counted<note>", joined by "; ", the first letter a capital.
QString CountedFiguresChanged(const QList<CountedFigure>& figures);

// The words of a refusal: those of CountedFiguresChanged, followed by what
// the clerk does next. Empty when every figure stands.
QString CountedFiguresRefusal(const QList<CountedFigure>& figures);

} // namespace kovira
