// The owners of the rows an import plans (ImportFrame.h): the accounts'
// owners the books or the run hold, and every row of a former table of
// accounts' or members' transactions held to its owner and to its owner's
// days.

#include "import/ImportFrame.h"
#include "import/ImportFrameParts.h"

#include "core/NumberFormat.h"
#include "core/StringHelpers.h"
#include "core/Session.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QSet>

#include <functional>

namespace kovira {

using namespace importframe;

namespace {

// The accounts that name an owner, the owner's table and key: a planned
// account whose owner neither the books nor the run hold is listed by its
// record (a member left out of the member import, a deposit of a holder the
// former data do not give). Fixed names.
struct OwnerLink {
    const char* table;
    const char* column;
    const char* ownerTable;
    const char* ownerKey;
    const char* owner;  // as the report calls it
};
const OwnerLink kOwnerLinks[] = {
    {"CsavMast", "MemNo", "MMMember", "Mno", "member"},   {"SaveMast", "MemNo", "MMMember", "Mno", "member"},
    {"OMSaveMast", "MemNo", "MMMember", "Mno", "member"}, {"DSaveMast", "MemNo", "MMMember", "Mno", "member"},
    {"LoanMast", "Mno", "MMMember", "Mno", "member"},     {"FDMaster", "AcNo", "FDMember", "AcNo", "holder"},
    {"LoanMast", "Jamin1", "MMMember", "Mno", "guarantor"}, {"LoanMast", "Jamin2", "MMMember", "Mno", "guarantor"},
    {"PipdaMas", "Ano", "Pipagent", "Ano", "agent"},
};

using RowOwner = ImportRowOwner;

bool isLedgerOwner(const RowOwner& o)
{
    return qstrcmp(o.table, "TranMast") == 0;
}

// Whether a former table's name is the owner's (its letter case aside; a
// "?" stands for any character).
bool ownedSource(const RowOwner& o, const QString& table)
{
    const QString pattern = QString::fromLatin1(o.source);
    if (pattern.size() != table.size())
        return false;
    // The letters A to Z alone meet their other case, as the engines fold.
    const auto up = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c; };
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (pattern[i] != QLatin1Char('?') && up(pattern[i]) != up(table[i]))
            return false;
    return true;
}

// The days an owner stands open: the columns of its master that hold its
// opening and its closing. Fixed names.
struct OwnerDays {
    const char* master;
    const char* opened;
    const char* closed;
};
const OwnerDays kOwnerDays[] = {
    {"MMMember", "Op_Dt", "cl_Dt"},   {"SaveMast", "Op_Dt", "cl_Dt"},  {"OMSaveMast", "Op_Dt", "Cl_Dt"},
    {"CsavMast", "Op_Dt", "Cl_Dt"},   {"DSaveMast", "Op_Dt", "cl_Dt"}, {"LoanMast", "SecDate", "cl_Dt"},
    {"FDMaster", "Fd_Date", "Cl_Dt"}, {"PipdaMas", "Op_Dt", "cl_Dt"},  {"PimaMast", "Op_Dt", "Cl_Dt"},
};

// The column of the day a movement table's row stands on. Fixed names.
struct MovementDay {
    const char* table;
    const char* day;
};
const MovementDay kMovementDays[] = {{"Dividand", "Div_Date"}, {"ShareReg", "Sh_Date"}, {"PipgTran", "TranDate"}};

const char* movementDayOf(const QString& table)
{
    for (const MovementDay& m : kMovementDays)
        if (sameEngineName(table, QString::fromLatin1(m.table)))
            return m.day;
    return nullptr;
}

struct Open {
    QDate opened;
    QDate closed;
};

// The opening and closing of every owner of the master the books and the
// plan hold, by its key as the books compare it.
QHash<QString, Open> ownerDaysHeld(const ImportPlan& plan, const QString& master, const QString& key)
{
    QHash<QString, Open> days;
    const OwnerDays* d = nullptr;
    for (const OwnerDays& o : kOwnerDays)
        if (sameEngineName(master, QString::fromLatin1(o.master)))
            d = &o;
    if (!d)
        return days;
    const QString opened = QString::fromLatin1(d->opened);
    const QString closed = QString::fromLatin1(d->closed);
    QSqlQuery q = plan.session().db().query(QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(key, opened, closed, master));
    while (q.next())
        days.insert(importKey(q.value(0).toString()), {storedDate(q.value(1)), storedDate(q.value(2))});
    const auto column = [](const MasterTarget& t, const QString& name) { return columnIndex(t.columns, name); };
    for (const MasterTarget& t : plan.targets()) {
        if (!sameEngineName(t.table, master))
            continue;
        const int k = column(t, key), o = column(t, opened), c = column(t, closed);
        if (k < 0)
            continue;
        for (const QVariantList& row : t.rows)
            days.insert(importKey(row.value(k).toString()),
                        {o >= 0 ? storedDate(row.value(o)) : QDate(), c >= 0 ? storedDate(row.value(c)) : QDate()});
    }
    return days;
}

QString dayOf(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The figures of a planned master row as a line lists them: its day (the
// column `dayColumn`, -1 for none) and the amounts the run reads into its
// columns ("Sh_Date 01/04/2010", "Sh_Amt 500.00").
QStringList masterRowFigures(const ImportPlan& plan, const MasterTarget& t, qsizetype row, int dayColumn)
{
    QStringList figures;
    if (dayColumn >= 0)
        if (const QDate d = storedDate(t.rows[row].value(dayColumn)); d.isValid())
            figures << QStringLiteral("%1 %2").arg(t.columns[dayColumn], dayOf(d));
    for (auto a = plan.amountsRead().cbegin(); a != plan.amountsRead().cend(); ++a) {
        const QStringList tc = a.key().split(QLatin1Char('.'));
        if (tc.size() == 2 && sameEngineName(tc[0], t.table))
            if (const int c = columnIndex(t.columns, tc[1]); c >= 0 && !t.rows[row].value(c).isNull())
                figures << QStringLiteral("%1 %2").arg(tc[1], money(roundPaise(t.rows[row].value(c).toDouble())));
    }
    return figures;
}

} // namespace

namespace importframe {

void noteOwnersAbsent(ImportPlan& plan)
{
    for (const OwnerLink& link : kOwnerLinks) {
        const QString table = QString::fromLatin1(link.table);
        const QString ownerTable = QString::fromLatin1(link.ownerTable);
        QSet<QString> owners;
        bool read = false;
        for (const MasterTarget& t : plan.targets()) {
            if (!sameEngineName(t.table, table))
                continue;
            const int c = columnIndex(t.columns, QString::fromLatin1(link.column));
            if (c < 0)
                continue;
            if (!read) {
                owners = plan.keysHeld(ownerTable, QString::fromLatin1(link.ownerKey));
                read = true;
            }
            for (qsizetype i = 0; i < t.rows.size(); ++i) {
                const QString owner = t.rows[i].value(c).toString().trimmed();
                if (!owner.isEmpty() && !owners.contains(keyOf(owner)))
                    plan.note(QStringLiteral("%1: the %2 %3 (%4) is not in the society's %5; the account is taken as "
                                             "it stands.")
                                  .arg(t.origins.value(i).where(), QLatin1String(link.owner), owner,
                                       QLatin1String(link.column), ownerTable));
            }
        }
    }
}

// Every planned row of the former tables of importRowOwners is held to its
// owner. A row naming none (its field blank, or a code or name its owner is
// not found by) is left out with every row its record gave, and listed with
// its sums and day, for a clerk to enter it; so is a row dated before its
// owner was opened or after it was closed. A row naming one the masters (the
// books and the run) do not hold is listed and written as it stands.
void holdRowsToOwners(ImportPlan& plan)
{
    QHash<QString, QList<const RowOwner*>> bySource;  // the former tables met, and their owners
    const auto ownersOf = [&](const QString& source) -> const QList<const RowOwner*>& {
        auto it = bySource.find(source);
        if (it == bySource.end()) {
            QList<const RowOwner*> owners;
            for (const RowOwner& o : importRowOwners())
                if (ownedSource(o, source))
                    owners << &o;
            it = bySource.insert(source, owners);
        }
        return *it;
    };
    QHash<QString, QSet<QString>> held;  // by master
    const auto holds = [&](const RowOwner& o, const QString& number) {
        const QString master = QString::fromLatin1(o.master);
        auto it = held.find(master);
        if (it == held.end())
            it = held.insert(master, plan.keysHeld(master, QString::fromLatin1(o.key)));
        return it->contains(importKey(number));
    };
    QHash<QString, QHash<QString, Open>> days;  // by master
    const auto daysOf = [&](const RowOwner& o, const QString& number) {
        const QString master = QString::fromLatin1(o.master);
        auto it = days.find(master);
        if (it == days.end())
            it = days.insert(master, ownerDaysHeld(plan, master, QString::fromLatin1(o.key)));
        return it->value(importKey(number));
    };
    struct Blank {
        SourceRow origin;
        const RowOwner* owner;
        QString outOfDays;  // why the row's day is none of its owner's; empty: it names none
        QString ownerOut;   // the owner the run left out, which the row stands on
    };
    QList<Blank> blanks;
    QSet<QPair<QString, int>> leftOut, noted;
    // `figures`: what a master row taken as it stands is listed with.
    const auto check = [&](const RowOwner& o, const QString& number, const QDate& day, const SourceRow& origin,
                           const std::function<QStringList()>& figures) {
        const QPair<QString, int> record{origin.table, origin.record};
        if (TrimBoth(number).isEmpty()) {
            if (o.blankTaken && !plan.ownerRequired(origin.table)) {
                plan.note(QStringLiteral("%1: %2 is empty, so the row names no %3; it is taken as it stands%4, for a "
                                         "clerk to give it its %3.")
                              .arg(origin.where(), QLatin1String(o.field), QLatin1String(o.owner),
                                   figuresListed(figures ? figures() : QStringList())));
            } else if (!leftOut.contains(record)) {
                leftOut.insert(record);
                blanks.append({origin, &o, {}});
            }
        } else if (const auto out = !holds(o, number) ? plan.ownerLeftOutAs(QString::fromLatin1(o.master), number)
                                                      : std::nullopt) {
            if (!leftOut.contains(record)) {
                leftOut.insert(record);
                blanks.append({origin, &o, {},
                               QStringLiteral("the row of %1 %2 stands on %3, which was left out")
                                   .arg(QLatin1String(o.owner), TrimBoth(number), out->where())});
            }
        } else if (!holds(o, number)) {
            if (!noted.contains(record)) {
                noted.insert(record);
                plan.note(QStringLiteral("%1: the row of %2 %3 names no account of %4; it is written as it stands.")
                              .arg(origin.where(), QLatin1String(o.owner), number, QLatin1String(o.master)));
            }
        } else if (day.isValid() && !leftOut.contains(record)) {
            const Open open = daysOf(o, number);
            QString why;
            if (open.opened.isValid() && day < open.opened)
                why = QStringLiteral("before the %1 was opened on %2").arg(QLatin1String(o.owner), dayOf(open.opened));
            else if (open.closed.isValid() && day > open.closed)
                why = QStringLiteral("after the %1 was closed on %2").arg(QLatin1String(o.owner), dayOf(open.closed));
            if (!why.isEmpty()) {
                leftOut.insert(record);
                blanks.append({origin, &o,
                               QStringLiteral("the row of %1 %2 is dated %3, %4")
                                   .arg(QLatin1String(o.owner), TrimBoth(number), dayOf(day), why)});
            }
        }
    };
    for (qsizetype i = 0; i < plan.ledgerRows().size(); ++i) {
        const TranRow& row = plan.ledgerRows()[i];
        const SourceRow& origin = plan.ledgerOrigins()[i];
        for (const RowOwner* o : ownersOf(origin.table))
            if (isLedgerOwner(*o) && row.M_Type == QLatin1String(o->kind)
                && (!*o->writer || row.RptMod == QLatin1String(o->writer)))
                check(*o, row.AcNo, row.TranDate, origin, {});
    }
    for (const MasterTarget& t : plan.targets()) {
        const char* dayColumn = movementDayOf(t.table);
        const int d = dayColumn ? columnIndex(t.columns, QString::fromLatin1(dayColumn)) : -1;
        for (qsizetype i = 0; i < t.rows.size(); ++i)
            for (const RowOwner* o : ownersOf(t.origins.value(i).table))
                if (!isLedgerOwner(*o) && sameEngineName(t.table, QString::fromLatin1(o->table)))
                    if (const int c = columnIndex(t.columns, QString::fromLatin1(o->column)); c >= 0)
                        check(*o, t.rows[i].value(c).toString(), d >= 0 ? storedDate(t.rows[i].value(d)) : QDate(),
                              t.origins.value(i), [&] { return masterRowFigures(plan, t, i, d); });
    }
    if (blanks.isEmpty())
        return;
    // The vouchers of the legs left out, where their table's rows are legs:
    // what each record would have moved its voucher by.
    QHash<QString, QList<ImportPlan::RecordOfVoucher>> legs;
    {
        QHash<QPair<QString, int>, qsizetype> at;
        for (const Blank& b : std::as_const(blanks))
            if (plan.holdsLegsOfVouchers(b.origin.table) && !at.contains({b.origin.table, b.origin.record})) {
                at.insert({b.origin.table, b.origin.record}, legs[b.origin.table].size());
                legs[b.origin.table].append({b.origin, 0, {}, 0.0});
            }
        for (qsizetype i = 0; i < plan.ledgerRows().size() && !at.isEmpty(); ++i) {
            const SourceRow& origin = plan.ledgerOrigins()[i];
            const auto a = at.constFind({origin.table, origin.record});
            if (a == at.cend())
                continue;
            ImportPlan::RecordOfVoucher& v = legs[origin.table][*a];
            const TranRow& row = plan.ledgerRows()[i];
            v.number = row.Rec_No;
            v.day = row.TranDate;
            v.net = *v.net + roundPaise(row.Cr_Amt) - roundPaise(row.Dr_Amt);
        }
    }
    QSet<QPair<QString, int>> named, dated, standing;
    for (const Blank& b : std::as_const(blanks))
        (!b.ownerOut.isEmpty() ? standing : b.outOfDays.isEmpty() ? named : dated)
            .insert({b.origin.table, b.origin.record});
    QHash<QPair<QString, int>, ImportPlan::LeftOut> out = plan.leaveOut(named, QStringLiteral("no account named"));
    if (!dated.isEmpty())
        out.insert(plan.leaveOut(dated, QStringLiteral("dated outside its owner's days")));
    if (!standing.isEmpty())
        out.insert(plan.leaveOut(standing, QStringLiteral("its account left out")));
    for (const Blank& b : std::as_const(blanks)) {
        const ImportPlan::LeftOut& what = out.value({b.origin.table, b.origin.record});
        QString sums;
        if (what.ledgerRows > 0)
            sums = QStringLiteral(" (%1 %2, credits %3, debits %4%5)")
                       .arg(what.ledgerRows)
                       .arg(what.ledgerRows == 1 ? QStringLiteral("ledger row") : QStringLiteral("ledger rows"),
                            money(what.credits), money(what.debits),
                            what.day.isValid() ? QStringLiteral(", on ") + what.day.toString(QStringLiteral("dd/MM/yyyy"))
                                               : QString());
        else if (!what.amounts.isEmpty())
            sums = QStringLiteral(" (%1)").arg(what.amounts.join(QStringLiteral(", ")));
        if (!b.outOfDays.isEmpty() || !b.ownerOut.isEmpty()) {
            plan.note(QStringLiteral("%1: %2. The record was left out%3, for a clerk to enter it.")
                          .arg(b.origin.where(), b.outOfDays.isEmpty() ? b.ownerOut : b.outOfDays, sums));
            continue;
        }
        // Of a table of two kinds the kind is told by the number: a blank one
        // names no account of either.
        const bool member = qstrcmp(b.owner->master, "MMMember") == 0;
        const QString none = member ? QStringLiteral("member") : QStringLiteral("account");
        if (b.owner->lookedUpIn)
            plan.note(QStringLiteral("%1: no %2 is found for its %3%4, so the row names none. The record was left "
                                     "out%5, for a clerk to enter it.")
                          .arg(b.origin.where(), none, QLatin1String(b.owner->field),
                               *b.owner->lookedUpIn ? QStringLiteral(" in ") + QLatin1String(b.owner->lookedUpIn)
                                                    : QString(),
                               sums));
        else
            plan.note(QStringLiteral("%1: %2 is empty, so the row names no %3. The record was left out%4, for a clerk "
                                     "to enter it.")
                          .arg(b.origin.where(), QLatin1String(b.owner->field), none, sums));
    }
    for (auto it = legs.cbegin(); it != legs.cend(); ++it)
        plan.leaveOutVouchersLeftShort(it.key(), it.value());
}

} // namespace importframe

void ImportPlan::ownerLeftOut(const QString& master, const QString& key, const SourceRow& origin)
{
    m_ownersLeftOut.insert({engineFoldedName(master), importKey(key)}, origin);
}

std::optional<SourceRow> ImportPlan::ownerLeftOutAs(const QString& master, const QString& key) const
{
    const auto it = m_ownersLeftOut.constFind({engineFoldedName(master), importKey(key)});
    if (it == m_ownersLeftOut.cend())
        return std::nullopt;
    return *it;
}

const QList<ImportRowOwner>& importRowOwners()
{
    static const QList<ImportRowOwner> owners{
        {"SaveTran", "Sno", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false},
        {"SaveTran", "Sno", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false},
        {"Ext1Tran", "Sno", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false},
        {"Ext1Tran", "Sno", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false},
        {"Ext2Tran", "Sno", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false},
        {"CsavTran", "CsNo", "TranMast", "CSAV", "", "AcNo", "CsavMast", "CsNo", "compulsory saving account", false},
        {"CFD_Tran", "CsNo", "TranMast", "DSAV", "", "AcNo", "DSaveMast", "Sno", "dividend saving account", false},
        {"LoanTran", "Lno", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "loan", false},
        {"PiLonTrn", "PiLno", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "daily deposit loan", false},
        {"FDnaTran", "FDNo", "TranMast", "FIXD", "", "AcNo", "FDMaster", "FdrNo", "fixed deposit", false},
        {"FDIntPay", "FDNo", "TranMast", "", "", "AcNo", "FDMaster", "FdrNo", "fixed deposit", false},
        {"PipgTran", "Num", "TranMast", "PIPG", "PCLO", "AcNo", "PipdaMas", "Num", "daily deposit account", false},
        {"PipgTran", "Num", "PipgTran", "", "", "Num", "PipdaMas", "Num", "daily deposit account", false},
        {"01????00", "Num", "PipgTran", "", "", "Num", "PipdaMas", "Num", "daily deposit account", false},
        {"MMSH_R_P", "SMNo", "TranMast", "MEMB", "", "AcNo", "MMMember", "Mno", "member", false},
        {"MMDivide", "mno", "TranMast", "DIVD", "", "AcNo", "MMMember", "Mno", "member", false},
        {"MMDivide", "mno", "Dividand", "", "", "Mno", "MMMember", "Mno", "member", false},
        {"MMSH_Mas", "mno", "ShareReg", "", "", "Mno", "MMMember", "Mno", "member", true},
        // The converters' ledgers and journals: the Sorveta society's LEDGER
        // by its party's code, the QTV society's JTRN99 by its member's code,
        // the Halvik society's account tables by their holder's name and its
        // recurring deposits' history by the deposit's code.
        {"LEDGER", "PCODE", "TranMast", "MEMB", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "NIDH", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "CSAV", "", "AcNo", "CsavMast", "CsNo", "compulsory saving account", false,
         "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "loan", false, "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false, "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false,
         "PARTY"},
        {"LEDGER", "PCODE", "TranMast", "DSAV", "", "AcNo", "DSaveMast", "Sno", "dividend saving account", false,
         "PARTY"},
        {"JTRN99", "TRECOD", "TranMast", "MEMB", "", "AcNo", "MMMember", "Mno", "member", false, ""},
        {"JTRN99", "TRECOD", "TranMast", "CSAV", "", "AcNo", "CsavMast", "CsNo", "compulsory saving account", false, ""},
        {"JTRN99", "TRECOD", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "loan", false, ""},
        {"JTRN99", "TRECOD", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false, ""},
        {"Death", "DBPAR", "TranMast", "NIDH", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"SM", "DBPAR", "TranMast", "NIDH", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"SHR", "DBPAR", "TranMast", "MEMB", "", "AcNo", "MMMember", "Mno", "member", false, "PARTY"},
        {"Dhiran", "DBPAR", "TranMast", "LOAN", "", "AcNo", "LoanMast", "Lno", "loan", false, "PARTY"},
        {"FB", "DBPAR", "TranMast", "CSAV", "", "AcNo", "CsavMast", "CsNo", "compulsory saving account", false,
         "PARTY"},
        {"MF", "DBPAR", "TranMast", "OMSV", "", "AcNo", "OMSaveMast", "Sno", "special saving account", false,
         "PARTY"},
        {"SAVINGS", "DBPAR", "TranMast", "SAVE", "", "AcNo", "SaveMast", "Sno", "saving account", false, "PARTY"},
        {"Recuring", "DBPar", "TranMast", "PIMA", "", "AcNo", "PimaMast", "Num", "recurring deposit", false,
         "RECUPART"},
        {"Recuring", "RecuCode", "TranMast", "PIMI", "", "AcNo", "PimaMast", "Num", "recurring deposit", false,
         "RECUPART"},
    };
    return owners;
}

} // namespace kovira
