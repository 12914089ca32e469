#include "ledger/TranMast.h"

#include <functional>

#include "ledger/HeadDayTotals.h"
#include "ledger/LedgerDoor.h"
#include "ledger/LedgerIndexesAside.h"
#include "ledger/TranRowBulkWriter.h"
#include "ledger/schema.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "platform/Errors.h"
#include "platform/db/EngineNames.h"
#include "platform/db/HeldAhead.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <utility>

namespace kovira {

namespace {

const std::pair<const char*, const char*> kTwins[] = {
    {"SAVE", "SAVI"}, {"CSAV", "CSVI"}, {"OMSV", "OMSI"}, {"DSAV", "DSVI"}, {"LOAN", "LONI"},
    {"PIPG", "PIGI"}, {"PIMA", "PIMI"}, {"FIXD", "FIXI"}, {"NIDH", "NIDI"},
};

QVariant text(const QString& s)
{
    return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// A head, code or account number is written without trailing blanks, as
// every name is.
QVariant name(const QString& s)
{
    return text(TrimTrailingBlanks(s));
}

QString textOf(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

QTime timeOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    const QString t = v.toString().trimmed();
    QTime time = QTime::fromString(t, Qt::ISODateWithMs);
    return time.isValid() ? time : QTime::fromString(t, Qt::ISODate);
}

QString inList(const QStringList& codes)
{
    // The codes are our own constants: quoted here, never a person's input.
    QStringList quoted;
    for (const QString& c : codes)
        quoted << QLatin1Char('\'') + c + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

} // namespace

QString interestTwin(const QString& kind)
{
    for (const auto& [base, twin] : kTwins)
        if (kind == QLatin1String(base))
            return QString::fromLatin1(twin);
    return {};
}

QString baseKind(const QString& kind)
{
    for (const auto& [base, twin] : kTwins)
        if (kind == QLatin1String(twin))
            return QString::fromLatin1(base);
    return kind;
}

bool isInterestTwin(const QString& kind)
{
    return baseKind(kind) != kind;
}

const QStringList& commonReceiptWriters()
{
    static const QStringList codes{"RCPT", "NEWL", "LMUL", "PENT", "FIXD", "PIMA",
                                   "LOAN", "MEMB", "SAVE", "CSAV", "OMSV", "DSAV"};
    return codes;
}

bool auditStatusAllowsChange(const QVariant& auditStatus)
{
    return auditStatus.isNull() || auditStatus.toString() == QLatin1String("A");
}

TranRow postingRow(const QString& kind, const QString& writer)
{
    TranRow r;
    r.M_Type = kind;
    r.RptMod = writer.isEmpty() ? kind : writer;
    r.Chq_No = QStringLiteral("");
    r.BankName = QStringLiteral("");
    r.BranchNm = QStringLiteral("");
    r.Payment = QStringLiteral("");
    return r;
}

QVariant postingUser(const Session& session)
{
    if (session.CompInfo[17].trimmed().toInt() > 9)
        return session.CurrentUserShortName;
    return {};
}

namespace {

const QStringList kRowColumns{"Rec_No",   "Sid",      "M_Type",   "AcNo",    "Ano",      "Mno",     "TranDate",
                              "TranTime", "TranType", "Cr_Amt",   "Dr_Amt",  "Cr_Ac",    "Dr_Ac",   "Narration",
                              "Chq_No",   "P_Chq_No", "BankName", "BranchNm", "RptMod",  "Payment", "AddUser",
                              "Rec_SrNo", "Oid",      "Retu_Date", "SalAcNo"};

// insertTranRows' rows a statement.
constexpr int kRowsPerInsert = 100;

const QString kInsertRow =
    QStringLiteral("INSERT INTO TranMast (%1) VALUES (%2)")
        .arg(kRowColumns.join(QStringLiteral(", ")),
             QStringList(kRowColumns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
const QString kInsertInto = QStringLiteral("INSERT INTO TranMast (%1) VALUES ").arg(kRowColumns.join(QStringLiteral(", ")));
const QString kRowValues =
    QStringLiteral("(%1)").arg(QStringList(kRowColumns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));

} // namespace

const QStringList& tranRowColumns()
{
    return kRowColumns;
}

bool isBookDay(const QDate& date)
{
    return date.isValid() && date >= kFirstBookDay && date <= kLastBookDay;
}

QString bookDaysText()
{
    return QStringLiteral("%1 to %2").arg(kFirstBookDay.toString(QStringLiteral("dd/MM/yyyy")),
                                          kLastBookDay.toString(QStringLiteral("dd/MM/yyyy")));
}

void refuseLedgerRowsOutsideTheBooks(Database& db)
{
    // Each end of the date index probed on its own: one condition of the
    // two would read every dated row.
    const QVariant day = db.scalar(QStringLiteral("SELECT MIN(d) FROM (SELECT MIN(TranDate) AS d FROM TranMast WHERE "
                                                  "TranDate < ? UNION ALL SELECT MIN(TranDate) AS d FROM TranMast WHERE "
                                                  "TranDate > ?) e"),
                                   {kFirstBookDay, kLastBookDay});
    if (!day.isNull())
        throw KoviraError(QStringLiteral("The statement would leave ledger rows dated %1: the books hold the days %2. "
                                         "Nothing was changed.")
                              .arg(storedDateText(day), bookDaysText()));
}

QVariantList tranRowValues(const TranRow& r)
{
    if (r.TranDate.isValid() && !isBookDay(r.TranDate))
        throw KoviraError(QStringLiteral("A ledger row cannot be dated %1: the books hold the days %2. Nothing was "
                                         "saved.")
                              .arg(r.TranDate.toString(QStringLiteral("dd/MM/yyyy")), bookDaysText()));
    return {r.Rec_No,
            r.Sid,
            name(r.M_Type),
            name(r.AcNo),
            name(r.Ano),
            name(r.Mno),
            dateParam(r.TranDate),
            r.TranTime.isValid() ? QVariant(r.TranTime) : QVariant(QMetaType(QMetaType::QTime)),
            name(r.TranType),
            roundPaise(r.Cr_Amt),
            roundPaise(r.Dr_Amt),
            name(r.Cr_Ac),
            name(r.Dr_Ac),
            text(r.Narration),
            name(r.Chq_No),
            name(r.P_Chq_No),
            text(r.BankName),
            text(r.BranchNm),
            name(r.RptMod),
            name(r.Payment),
            r.AddUser.isNull() ? QVariant(QMetaType(QMetaType::QString)) : r.AddUser,
            r.Rec_SrNo.isNull() ? QVariant(QMetaType(QMetaType::Double)) : r.Rec_SrNo,
            name(r.Oid),
            dateParam(r.Retu_Date),
            name(r.SalAcNo)};
}

namespace {

// The masters of the agent-collected kinds, by kind.
QString agentMasterOf(const QString& kind)
{
    const QString k = TrimTrailingBlanks(kind);
    if (sameEngineName(k, AccountKind::PIPG))
        return QStringLiteral("PipdaMas");
    if (sameEngineName(k, AccountKind::PIMA))
        return QStringLiteral("PimaMast");
    return {};
}

} // namespace

QString accountAgent(Database& db, const QString& kind, const QString& acNo)
{
    const QString master = agentMasterOf(kind);
    const QString no = acNo.trimmed();
    if (master.isEmpty() || no.isEmpty())
        return {};
    const QVariant agent = db.scalar(QStringLiteral("SELECT Ano FROM %1 WHERE Num = ?").arg(master), {no});
    return agent.isNull() ? QString() : agent.toString();
}

namespace {

QString agentKey(const QString& kind, const QString& acNo)
{
    return agentMasterOf(kind) + QLatin1Char('|') + engineFoldedName(acNo.trimmed());
}

// The agents of the rows' accounts that name none, by agentKey: one query a
// kind for a bounded number of them at a time, whatever the rows hold.
QHash<QString, QString> accountAgents(Database& db, const QList<TranRow>& rows)
{
    std::map<QString, QStringList> wanted;
    for (const TranRow& r : rows)
        if (r.Ano.isNull() && !r.AcNo.trimmed().isEmpty())
            if (const QString master = agentMasterOf(r.M_Type); !master.isEmpty())
                wanted[master] << r.AcNo.trimmed();
    QHash<QString, QString> agents;
    for (auto& [master, acNos] : wanted) {
        acNos.removeDuplicates();
        constexpr qsizetype kAccountsPerStatement = 500;
        for (qsizetype at = 0; at < acNos.size(); at += kAccountsPerStatement) {
            const QStringList some = acNos.mid(at, kAccountsPerStatement);
            QSqlQuery q = db.query(
                QStringLiteral("SELECT Num, Ano FROM %1 WHERE Num IN (%2)").arg(master, valueMarks(some.size())),
                boundValues(some));
            while (q.next())
                if (!q.value(1).isNull())
                    agents.insert(master + QLatin1Char('|') + engineFoldedName(q.value(0).toString().trimmed()),
                                  q.value(1).toString());
        }
    }
    return agents;
}

// The row as it is written: with its account's agent when it names none.
TranRow withAccountAgent(Database& db, const TranRow& r)
{
    TranRow row = r;
    if (row.Ano.isNull()) {
        const QString agent = accountAgent(db, r.M_Type, r.AcNo);
        if (!agent.isNull())
            row.Ano = agent;
    }
    return row;
}

// The day a row is stored under: none for an empty date or one of the former
// systems' marker dates, which the row is written without (dateParam), so
// that the kept totals hold it where a recount of the ledger finds it.
QDate storedDay(const TranRow& r)
{
    return r.TranDate.isValid() && !isEmptyDateMarker(r.TranDate) ? r.TranDate : QDate();
}

void noteAdded(Database& db, const TranRow& r)
{
    noteLedgerRowAdded(db, storedDay(r), name(r.M_Type), name(r.AcNo), name(r.Cr_Ac), name(r.Dr_Ac), name(r.TranType), roundPaise(r.Cr_Amt),
                       roundPaise(r.Dr_Amt), text(r.Narration), name(r.RptMod), r.Rec_No);
}

} // namespace

namespace {

// Writes the rows in statements of kRowsPerInsert rows each, inside the
// caller's transaction (or one of their own): `write` gets each statement's
// text, its values (each row as insertTranRow binds it, its agent filled)
// and its number of rows; each row's day totals are noted as it is bound.
void writeTranRowBatches(Database& db, const QList<TranRow>& rows,
                         const std::function<void(const QString&, const QVariantList&, qsizetype)>& write)
{
    if (rows.isEmpty())
        return;
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        writeTranRowBatches(db, rows, write);
        t.commit();
        return;
    }
    // Whether the rows may stand, decided for all of them first.
    refuseRowsThatMayNotStand(db, rows);
    for (qsizetype start = 0; start < rows.size(); start += kRowsPerInsert) {
        const qsizetype end = std::min<qsizetype>(rows.size(), start + kRowsPerInsert);
        QVariantList params;
        params.reserve((end - start) * kRowColumns.size());
        const QHash<QString, QString> agents = accountAgents(db, rows.mid(start, end - start));
        for (qsizetype i = start; i < end; ++i) {
            TranRow row = rows[i];
            if (row.Ano.isNull()) {
                const auto agent = agents.constFind(agentKey(row.M_Type, row.AcNo));
                if (agent != agents.constEnd())
                    row.Ano = *agent;
            }
            params << tranRowValues(row);
            noteAdded(db, row);
            db.noteEntryNumber(qint64(row.Rec_No), row.Cr_Amt + row.Dr_Amt);
        }
        write(kInsertInto + QStringList(end - start, kRowValues).join(QStringLiteral(", ")), params, end - start);
    }
}

} // namespace

QList<qint64> insertTranRowsNumbered(Database& db, const QList<TranRow>& rows)
{
    QList<qint64> rnos;
    rnos.reserve(rows.size());
    writeTranRowBatches(db, rows, [&](const QString& sql, const QVariantList& params, qsizetype count) {
        QList<qint64> these;
        if (db.engine() == Engine::SQLite) {
            // The one writer numbers the statement's rows one after another
            // (Rno counts up, never reused): the last row's number gives all.
            const qint64 last = db.insert(sql, params, QStringLiteral("Rno"));
            for (qint64 rno = last - count + 1; rno <= last; ++rno)
                these << rno;
        } else {
            // The numbers are taken from the series first, ours alone
            // whatever other desks take meanwhile, and the rows written with
            // them in one statement.
            QSqlQuery q = db.query(QStringLiteral("SELECT nextval(pg_get_serial_sequence('tranmast', 'rno')) "
                                                  "FROM generate_series(1, ?)"),
                                   {qint64(count)});
            while (q.next())
                these << q.value(0).toLongLong();
            std::sort(these.begin(), these.end());
            if (these.size() == count) {
                QVariantList numbered;
                numbered.reserve(params.size() + these.size());
                for (qsizetype i = 0; i < these.size(); ++i) {
                    numbered << these[i];
                    for (qsizetype c = 0; c < kRowColumns.size(); ++c)
                        numbered << params[i * kRowColumns.size() + c];
                }
                const QString one = QStringLiteral("(?, %1").arg(kRowValues.mid(1));
                db.exec(QStringLiteral("INSERT INTO TranMast (Rno, %1) VALUES ").arg(kRowColumns.join(QStringLiteral(", ")))
                            + QStringList(count, one).join(QStringLiteral(", ")),
                        numbered);
            }
        }
        if (these.size() != count)
            throw DbError(QStringLiteral("%1 ledger rows were written where %2 were given.")
                              .arg(these.size())
                              .arg(count),
                          kInsertInto);
        std::sort(these.begin(), these.end());
        rnos << these;
    });
    return rnos;
}

qint64 insertTranRowNumbered(Database& db, const TranRow& r)
{
    // The row and its head's day totals land together.
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        const qint64 rno = insertTranRowNumbered(db, r);
        t.commit();
        return rno;
    }
    refuseRowsThatMayNotStand(db, {r});
    const TranRow row = withAccountAgent(db, r);
    const qint64 rno = db.insert(kInsertRow, tranRowValues(row), QStringLiteral("Rno"));
    noteAdded(db, row);
    db.noteEntryNumber(qint64(row.Rec_No), row.Cr_Amt + row.Dr_Amt);
    return rno;
}

void insertTranRow(Database& db, const TranRow& r)
{
    if (db.transactionDepth() == 0) {
        Transaction t(db);
        insertTranRow(db, r);
        t.commit();
        return;
    }
    refuseRowsThatMayNotStand(db, {r});
    const TranRow row = withAccountAgent(db, r);
    // On PostgreSQL the row is held back until the transaction's next
    // statement, which sends it first, so that whatever the writer runs
    // next sees it; the additions to the kept totals carry it in their own
    // statement instead, which travels with the COMMIT: a posting is one
    // statement and one round trip.
    holdRowAhead(db, kInsertInto, kRowValues, tranRowValues(row));
    noteAdded(db, row);
    // The entry goes by the number its rows are saved and printed under.
    db.noteEntryNumber(qint64(row.Rec_No), row.Cr_Amt + row.Dr_Amt);
}

void insertTranRows(Database& db, const QList<TranRow>& rows)
{
    writeTranRowBatches(db, rows, [&](const QString& sql, const QVariantList& params, qsizetype) {
        db.execAhead(sql, params);
    });
}

namespace {

// Fewer rows than this go into the indexes as they stand.
constexpr qsizetype kRowsWorthBuildingIndexes = 20000;
// SQLite: the pages a bulk writer lets the connection keep, in KiB (the
// engine's default is 2,000): enough for a ledger of a million rows with its
// indexes, so that an import into a ledger that holds others' rows already
// does not write out and read back the pages of its indexes. The engine
// takes it as it needs it, up to the pages the writer touches.
constexpr int kBulkCacheKiB = 1024 * 1024;

// The ledger's indexes, as the schema declares them, where one is missing.
void buildLedgerIndexes(Database& db, const std::function<void(int, int)>& built = {})
{
    // Those a session of several writes holds aside stay aside until it ends.
    const QSet<QString> aside = ledgerIndexesNamedAside(db);
    const TableDef ledger = tranMastTable();
    QList<Index> indexes;
    for (const Index& ix : ledger.indexes)
        if (!aside.contains(ix.name.toLower()))
            indexes << ix;
    if (built)
        built(0, int(indexes.size()));
    for (int i = 0; i < indexes.size(); ++i) {
        db.exec(createIndexSql(db.engine(), ledger.name, indexes[i]));
        if (built)
            built(i + 1, int(indexes.size()));
    }
}

} // namespace

TranRowBulkWriter::TranRowBulkWriter(Database& db, qsizetype rowsToCome) : m_db(db)
{
    if (db.transactionDepth() == 0)
        throw DbError(QStringLiteral("The ledger's rows are written in bulk only inside a transaction."), QString());
    if (db.engine() == Engine::SQLite && rowsToCome >= kRowsWorthBuildingIndexes) {
        const QVariant before = db.scalar(QStringLiteral("PRAGMA cache_size"));
        if (before.toLongLong() > -kBulkCacheKiB) {
            db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-kBulkCacheKiB));
            m_cacheBefore = before;
        }
    }
    m_ledgerHeldRows = !db.scalar(QStringLiteral("SELECT 1 FROM TranMast LIMIT 1")).isNull();
    if (rowsToCome < kRowsWorthBuildingIndexes)
        return;
    // Several runs taken as one (the import screen's presses): the indexes
    // the bulk writes do not read are set aside until the last has run.
    if (LedgerIndexesAside* session = LedgerIndexesAside::on(db))
        session->setAside();
    // PostgreSQL builds a case-blind index by a sort at about half what its
    // upkeep row by row costs: worth it into an empty ledger only. SQLite
    // builds one at about a quarter: worth it too where the rows to come
    // are half the rows the ledger holds or more (an import after another
    // on a new society).
    if (m_ledgerHeldRows
        && (db.engine() == Engine::PostgreSQL
            || rowsToCome * 2 < db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong()))
        return;
    // The transaction commits nothing without its indexes, whatever the
    // caller does after this.
    std::any& aside = db.transactionState(QStringLiteral("TranRowBulkWriter.indexesAside"));
    if (!aside.has_value()) {
        db.beforeCommit([&db] { buildLedgerIndexes(db); });
        aside = true;
    }
    for (const Index& ix : tranMastTable().indexes)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(ix.name));
    m_indexesAside = true;
}

TranRowBulkWriter::~TranRowBulkWriter()
{
    if (m_cacheBefore.isNull())
        return;
    try {
        m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_cacheBefore.toLongLong()));
    } catch (const DbError&) {
        // The connection keeps the larger cache: only its memory is lost.
    }
}

void TranRowBulkWriter::finish(const std::function<void(int, int)>& built)
{
    if (!m_indexesAside)
        return;
    buildLedgerIndexes(m_db, built);
    m_indexesAside = false;
}

void TranRowBulkWriter::add(const QList<TranRow>& rows)
{
    QList<QVariantList> values;
    values.reserve(rows.size());
    QSet<QDate> days;
    for (const TranRow& r : rows) {
        values << tranRowValues(r);
        days.insert(storedDay(r));
    }
    m_db.insertRows(QStringLiteral("TranMast"), kRowColumns, values);
    // Into an empty ledger the days' totals are summed from the rows once;
    // into one that holds rows the rows' own amounts are added to their days,
    // as a posting adds them, rather than every row of those days summed
    // again (an import after another, on the same years).
    if (m_ledgerHeldRows) {
        for (const TranRow& r : rows)
            noteAdded(m_db, r);
    } else {
        noteLedgerDays(m_db, QList<QDate>(days.cbegin(), days.cend()));
    }
}

namespace {

// Removes the rows a condition selects, their days noted first, inside the
// caller's transaction.
int removeNotedRows(Database& db, const QString& where, const QVariantList& params)
{
    noteLedgerRows(db, where, params);
    return db.exec(QStringLiteral("DELETE FROM TranMast WHERE ") + where, params);
}

} // namespace

int removeLedgerRows(Database& db, const QString& where, const QVariantList& params)
{
    QList<TranRow> going;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT DISTINCT M_Type, AcNo, TranDate FROM TranMast WHERE ") + where, params)) {
        TranRow row;
        row.M_Type = textOf(r, "M_Type");
        row.AcNo = textOf(r, "AcNo");
        row.TranDate = storedDate(r.value(2));
        going << row;
    }
    // No row goes: nothing is noted or removed.
    if (going.isEmpty())
        return 0;
    // In one transaction, so that the days noted are summed again after the
    // rows are gone, not before (a note outside a transaction sums at once).
    Transaction t(db);
    refuseRemovingRowsThatMayNotGo(db, going);
    const int removed = removeNotedRows(db, where, params);
    t.commit();
    return removed;
}

int TranRowBulkWriter::remove(const QString& where, const QVariantList& params)
{
    // The rows are found by the voucher's and the account's indexes: those
    // set aside for many writes are built again first.
    buildLedgerIndexesNamedAside(m_db);
    // A former system's books are taken whole, as they stood there: their
    // rows enter without the door (add), and those a run replaces leave the
    // same way.
    return removeNotedRows(m_db, where, params);
}

std::optional<TranRow> readTranRow(Database& db, qint64 rno)
{
    const auto rows = db.records(QStringLiteral("SELECT * FROM TranMast WHERE Rno = ?"), {rno});
    if (rows.isEmpty())
        return std::nullopt;
    return tranRowOf(rows.front());
}

TranRow tranRowOf(const QSqlRecord& rec)
{
    TranRow r;
    r.Rec_No = rec.value("Rec_No").toDouble();
    r.Sid = rec.value("Sid").toDouble();
    r.M_Type = textOf(rec, "M_Type");
    r.AcNo = textOf(rec, "AcNo");
    r.Ano = textOf(rec, "Ano");
    r.Mno = textOf(rec, "Mno");
    r.TranDate = storedDate(rec.value("TranDate"));
    r.TranTime = timeOf(rec.value("TranTime"));
    r.TranType = textOf(rec, "TranType");
    r.Cr_Amt = rec.value("Cr_Amt").toDouble();
    r.Dr_Amt = rec.value("Dr_Amt").toDouble();
    r.Cr_Ac = textOf(rec, "Cr_Ac");
    r.Dr_Ac = textOf(rec, "Dr_Ac");
    r.Narration = textOf(rec, "Narration");
    r.Chq_No = textOf(rec, "Chq_No");
    r.P_Chq_No = textOf(rec, "P_Chq_No");
    r.BankName = textOf(rec, "BankName");
    r.BranchNm = textOf(rec, "BranchNm");
    r.RptMod = textOf(rec, "RptMod");
    r.Payment = textOf(rec, "Payment");
    r.AddUser = rec.value("AddUser");
    r.Rec_SrNo = rec.value("Rec_SrNo");
    r.Oid = textOf(rec, "Oid");
    r.Retu_Date = storedDate(rec.value("Retu_Date"));
    r.SalAcNo = textOf(rec, "SalAcNo");
    return r;
}

NumberSeriesDef receiptSeries(const Session& session)
{
    // The share money paid with a membership application is posted as a
    // cash-book row (from the cash head to the share application head) that
    // carries a receipt number of this series: those rows count too, or the
    // next receipt would be given the same number again.
    const QString shareApplHead =
        session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("ShareAppl")).trimmed();
    // The greatest number of the writers' rows is kept by writer and day;
    // the share application's cash rows are the head's few rows of the year.
    const SqlFragment kept = greatestKeptNumberSql(session.db(), commonReceiptWriters(), session.FinYearStart, session.FinYearEnd);
    if (shareApplHead.isEmpty())
        return {QStringLiteral("RECEIPT"),
                session.FinYear,
                QStringLiteral("TranMast"),
                QStringLiteral("Rec_No"),
                QStringLiteral("RptMod IN (%1) AND TranDate >= ? AND TranDate <= ?").arg(inList(commonReceiptWriters())),
                {session.FinYearStart, session.FinYearEnd},
                kept.sql,
                kept.params};
    return {QStringLiteral("RECEIPT"),
            session.FinYear,
            QStringLiteral("TranMast"),
            QStringLiteral("Rec_No"),
            QStringLiteral("(RptMod IN (%1) OR (RptMod = ? AND Dr_Ac = ?)) AND TranDate >= ? AND TranDate <= ?")
                .arg(inList(commonReceiptWriters())),
            {AccountKind::CASH, shareApplHead, session.FinYearStart, session.FinYearEnd},
            QStringLiteral("SELECT MAX(n) FROM (SELECT (%1) AS n UNION ALL SELECT MAX(Rec_No) FROM TranMast WHERE Dr_Ac = ? "
                           "AND TranDate >= ? AND TranDate <= ? AND RptMod = ?) s")
                .arg(kept.sql),
            kept.params + QVariantList{shareApplHead, session.FinYearStart, session.FinYearEnd, AccountKind::CASH}};
}

NumberSeriesDef voucherSeries(const Session& session, const QString& rptMod, bool withinYear)
{
    if (withinYear) {
        const SqlFragment kept = greatestKeptNumberSql(session.db(), {rptMod}, session.FinYearStart, session.FinYearEnd);
        return {QStringLiteral("VOUCHER:") + rptMod,
                session.FinYear,
                QStringLiteral("TranMast"),
                QStringLiteral("Rec_No"),
                QStringLiteral("RptMod = ? AND TranDate >= ? AND TranDate <= ?"),
                {rptMod, session.FinYearStart, session.FinYearEnd},
                kept.sql,
                kept.params};
    }
    return {QStringLiteral("VOUCHER:") + rptMod, QStringLiteral(""), QStringLiteral("TranMast"),
            QStringLiteral("Rec_No"), QStringLiteral("RptMod = ?"), {rptMod}};
}

NumberSeriesDef kindReceiptSeries(const Session& session, const QString& kind)
{
    return {QStringLiteral("KIND:") + kind,
            session.FinYear,
            QStringLiteral("TranMast"),
            QStringLiteral("Rec_No"),
            QStringLiteral("M_Type = ? AND TranDate >= ? AND TranDate <= ?"),
            {kind, session.FinYearStart, session.FinYearEnd}};
}

} // namespace kovira
