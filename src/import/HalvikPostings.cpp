// The Halvik society's ledger tables, recurring deposits and fixed deposits.

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "import/ConvertHalvik.h"
#include "import/HalvikSteps.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace kovira::halvik {

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QString kCashAccount = QStringLiteral("CASH ACCOUNT");

// The rows of a table in the order of a date field, rows of one date (and
// undated ones, first) in the table's order. A date that cannot be read
// sorts as none: its record's own reading finds the fault.
QList<int> byDate(const SourceTable& table, const QString& field)
{
    QList<int> rows;
    QList<QDate> days;
    for (int r = 0; r < table.rowCount(); ++r) {
        rows << r;
        RecordFaults faults;
        days << faults.read(QString(), [&] { return table.date(r, field); });
    }
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return days[a] < days[b]; });
    return rows;
}

// A whole number of a field written as decimal digits; an empty value or
// one that is not a whole number refuses the run.
QString strictDigits(const SourceTable& table, int row, const QString& field)
{
    const double n = table.strictNumber(row, field);
    if (n != std::floor(n) || std::fabs(n) >= 1e15)
        throw ImportRowRefused(table.at(row),
                               QStringLiteral("%1 \"%2\" is not a whole number").arg(field, table.text(row, field)));
    return QString::number(qint64(n));
}

QString chequeNo(const SourceTable& table, int row)
{
    return QString::number(table.number(row, s("ChNo")), 'g', 15);
}

// The names whose rows became cash rows, told once per name in the report.
class Unfound {
public:
    // "\"SITA SHAH\" holds 2 accounts of kind SAVE (000043, 000044)"
    static QString holds(const QString& name, const QString& kind, const QStringList& found)
    {
        return found.isEmpty() ? QStringLiteral("\"%1\" holds no account of kind %2").arg(name, kind)
                               : QStringLiteral("\"%1\" holds %2 accounts of kind %3 (%4)")
                                     .arg(name)
                                     .arg(found.size())
                                     .arg(kind, found.join(QStringLiteral(", ")));
    }
    void add(const QString& table, const QString& name, const QString& kind, const QStringList& found)
    {
        const QString line = QStringLiteral("%1: %2").arg(table, holds(name, kind, found));
        if (!m_counts.contains(line))
            m_order << line;
        ++m_counts[line];
    }
    // `what`: what became of the rows ("written as cash rows").
    void report(ImportPlan& plan, const QString& what) const
    {
        for (const QString& line : m_order)
            plan.note(QStringLiteral("%1: %2 rows %3.").arg(line).arg(m_counts.value(line)).arg(what));
    }

private:
    QStringList m_order;
    QHash<QString, int> m_counts;
};

struct LedgerTable {
    const char* name;
    bool byDate;
    const char* kind;   // the lookup; nullptr for the cash book
    const char* flag;
    const char* head;
    const char* mType;
    const char* payment;
};

const LedgerTable kLedgerTables[] = {
    {"Death", true, "MEMB", "", "S.M.N.M.", "NIDH", "1"},
    {"Dhiran", false, "LOAN", "", "DHIRAN", "LOAN", "2"},
    {"FB", true, "CSAV", "", "FARAJIYAT BACHAT", "CSAV", "3"},
    {"GENERAL", true, nullptr, nullptr, nullptr, "CASH", "4"},
    {"MF", true, "OMSV", "", "MONTHLY FACILITY", "OMSV", "5"},
    {"SAVINGS", true, "SAVE", "", "SAVINGS", "SAVE", "6"},
    {"SHR", true, "MEMB", "R", "SHARE", "MEMB", "7"},
    {"SM", true, "MEMB", "", "S.M.N.M.", "NIDH", "8"},
};

TranRow ledgerRow(const SourceTable& t, int r)
{
    TranRow row;
    row.Rec_No = t.number(r, s("Voucher"));
    row.TranDate = t.dateAfter1900(r, s("Date"));
    row.TranType = t.text(r, s("TRTYPE")).left(2);
    row.Narration = t.text(r, s("NARR"));
    row.Chq_No = chequeNo(t, r);
    row.BankName = s("");
    row.BranchNm = s("");
    row.Sid = 0;
    return row;
}

} // namespace

void planLedgerTables(ImportPlan& plan, ImportSource& source, const Holders& holders, Postings& postings)
{
    for (const LedgerTable& lt : kLedgerTables) {
        const bool cashBook = lt.kind == nullptr;
        // CRPAR is the other side of every row: the cash book's second head,
        // and in an account table the head the account's money came from or
        // went to (the cash account for a receipt the cash book does not
        // hold), as the recurring deposits' rows name it.
        const QStringList fields{s("Voucher"), s("DBPAR"), s("CRPAR"), s("Date"), s("TRTYPE"),
                                 s("Amount"),  s("NARR"),  s("ChNo")};
        const SourceTable t = source.open(s(lt.name), fields);
        QList<int> order;
        if (lt.byDate) {
            order = byDate(t, s("Date"));
        } else {
            for (int r = 0; r < t.rowCount(); ++r)
                order << r;
        }
        Unfound unfound;
        int sideless = 0;
        // The books stand without one row: a value of it that cannot be read
        // leaves it out alone.
        for (const int r : std::as_const(order)) {
            std::optional<QString> unfoundParty;
            QStringList unfoundFound;
            bool noOtherSide = false;
            const bool planned = plan.planRecord(t, r, [&] {
                unfoundParty.reset();
                noOtherSide = false;
                const double amount = t.number(r, s("Amount"));
                TranRow row = ledgerRow(t, r);
                row.Payment = s(lt.payment);
                if (cashBook) {
                    // Only the cash book's payments are read: its receipts stand
                    // in the account tables.
                    if (amount >= 0) {
                        plan.skipped(t, QStringLiteral("amount not below 0"));
                        return;
                    }
                    const QString dbpar = t.isNull(r, s("DBPAR")) ? QString() : t.text(r, s("DBPAR"));
                    const QString crpar = t.isNull(r, s("CRPAR")) ? QString() : t.text(r, s("CRPAR"));
                    const double paid = roundPaise(-amount);
                    row.AcNo = s("");
                    if (dbpar.trimmed() == kCashAccount) {
                        row.Dr_Amt = paid;
                        row.Cr_Ac = kCashAccount;
                        row.Dr_Ac = crpar;
                    } else if (crpar.trimmed() == kCashAccount) {
                        row.Cr_Amt = paid;
                        row.Cr_Ac = kCashAccount;
                        row.Dr_Ac = dbpar;
                    } else {
                        row.Dr_Amt = paid;
                        row.Cr_Ac = dbpar;
                        row.Dr_Ac = crpar;
                    }
                    row.M_Type = AccountKind::CASH;
                    row.RptMod = AccountKind::CASH;
                } else {
                    const QString party = t.strictText(r, s("DBPAR"));
                    const QStringList found = holders.find(party, s(lt.kind), s(lt.flag));
                    if (found.size() == 1) {
                        row.AcNo = found.first();
                        row.Cr_Ac = s(lt.head);
                        row.M_Type = s(lt.mType);
                    } else {
                        // No holder, or more than one: the row stays under the
                        // name as the former books had it, and the report says so.
                        row.AcNo = s("");
                        row.Cr_Ac = party;
                        row.M_Type = AccountKind::CASH;
                        unfoundParty = party;
                        unfoundFound = found;
                    }
                    row.Dr_Ac = t.isNull(r, s("CRPAR")) ? s("") : t.text(r, s("CRPAR"));
                    noOtherSide = row.Dr_Ac.trimmed().isEmpty() && amount != 0;
                    row.Dr_Amt = amount < 0 ? roundPaise(-amount) : 0.0;
                    row.Cr_Amt = amount >= 0 ? roundPaise(amount) : 0.0;
                    row.RptMod = WriterCode::OLDT;
                    writtenAsPayout(row);
                }
                plan.inHand(row.AcNo + s(" - ") + row.TranDate.toString(s("dd/MM/yyyy")));
                postings.post(row, t.at(r));
                plan.taken(t);
            });
            if (planned && unfoundParty) {
                unfound.add(t.name(), *unfoundParty, s(lt.kind), unfoundFound);
                // Each such row by its record, for a clerk to move it to its
                // account.
                const QStringList figures = t.figuresOf(r);
                plan.note(QStringLiteral("%1: %2; the row is written as a cash row under that name%3.")
                              .arg(t.at(r).where(), Unfound::holds(*unfoundParty, s(lt.kind), unfoundFound),
                                   figuresListed(figures)));
            }
            if (planned && noOtherSide)
                ++sideless;
        }
        unfound.report(plan, QStringLiteral("written as cash rows"));
        if (sideless > 0)
            plan.note(QStringLiteral("%1: %2 rows name no other side (CRPAR is empty); they are written on their "
                                     "own head alone, and the year end asks for the other head of each.")
                          .arg(t.name())
                          .arg(sideless));
    }
}

void planRecurringDeposits(ImportPlan& plan, ImportSource& source, Postings& postings)
{
    const SourceTable deposits = source.open(
        s("RECUPART"), {s("Name"), s("IssueDate"), s("Hapta"), s("RECUCODE"), s("Cod"), s("Month"), s("Rate")});
    const SourceTable history =
        source.open(s("Recuring"), {s("DBPar"), s("RecuCode"), s("CRPAR"), s("Date"), s("Voucher"), s("TRTYPE"),
                                    s("Amount"), s("NARR"), s("ChNo")});
    MasterTarget& accounts = plan.target(s("PimaMast"), s("Num"),
                                         {s("Num"), s("Ano"), s("Name"), s("Address"), s("Phone1"), s("Phone2"),
                                          s("Op_Dt"), s("MonthlyAmt"), s("Op_Depo"), s("Op_Prod"), s("LoanNo"),
                                          s("MemNo"), s("Period"), s("Roi")});

    // The history of each deposit, by its holder's name and its code, in
    // date order; the interest paid in cash apart. The books stand without
    // one row: each record is read whole first, and one whose value cannot
    // be read is left out alone and listed.
    const QString interestParty = QStringLiteral("INTEREST ON RECURING");
    struct HistoryRow {
        double code = 0;
        double amount = 0;
        TranRow row;  // its party in Cr_Ac, its other party in Dr_Ac
    };
    QHash<int, HistoryRow> read;
    QHash<QPair<QString, double>, QList<int>> historyOf;
    QList<int> interest;
    for (const int r : byDate(history, s("Date"))) {
        HistoryRow h;
        const bool planned = plan.planRecord(history, r, [&] {
            h.code = history.number(r, s("RecuCode"));
            h.amount = history.number(r, s("Amount"));
            h.row = ledgerRow(history, r);
            h.row.Cr_Ac = history.text(r, s("DBPar"));
            h.row.Dr_Ac = history.text(r, s("CRPAR"));
            holdTextsToTheBooks(h.row, history.at(r));
        });
        if (!planned)
            continue;
        read.insert(r, h);
        if (h.row.Cr_Ac == interestParty && h.row.Dr_Ac == kCashAccount)
            interest << r;
        else
            historyOf[{h.row.Cr_Ac, h.code}] << r;
    }

    QMultiHash<double, QString> accountOfCode;
    QSet<QPair<QString, double>> posted;
    int counter = 0;
    if (deposits.rowCount() > 0)
        plan.inHand(s("1"));
    for (const int r : byDate(deposits, s("IssueDate"))) {
        ++counter;
        const QString num = QString::number(counter).rightJustified(6, QLatin1Char('0'));
        const QString name = cleanName(deposits.text(r, s("Name")));
        const double code = deposits.strictNumber(r, s("RECUCODE"));
        QString memNo = strictDigits(deposits, r, s("Cod"));
        if (memNo.size() > 6) {
            plan.note(QStringLiteral("%1: Cod %2 is longer than six digits; the deposit %3 names no member.")
                          .arg(deposits.at(r).where(), memNo, num));
            memNo = s("");
        } else {
            memNo = memNo.rightJustified(6, QLatin1Char('0'));
        }
        const double period = deposits.strictNumber(r, s("Month"));
        accountOfCode.insert(code, num);

        QList<TranRow> rows;
        QList<SourceRow> origins;
        const QPair<QString, double> key{name, code};
        if (posted.contains(key)) {
            plan.note(QStringLiteral("%1: the deposit %2 of \"%3\", code %4, has the history of an earlier one, "
                                     "posted to that one only.")
                          .arg(deposits.at(r).where(), num, name, QString::number(code, 'g', 15)));
        } else {
            posted.insert(key);
            const QDate issued = deposits.dateAfter1900(r, s("IssueDate"));
            for (const int h : historyOf.value(key)) {
                const HistoryRow& held = read[h];
                // A row dated before its deposit was issued is none of its
                // days: left out and listed, never summed into its opening.
                if (issued.isValid() && held.row.TranDate.isValid() && held.row.TranDate < issued) {
                    plan.skipped(history, QStringLiteral("dated outside its owner's days"));
                    plan.note(QStringLiteral("%1: the row of recurring deposit %2 is dated %3, before the recurring "
                                             "deposit was issued on %4. The record was left out%5, for a clerk to "
                                             "enter it.")
                                  .arg(history.at(h).where(), num, held.row.TranDate.toString(s("dd/MM/yyyy")),
                                       issued.toString(s("dd/MM/yyyy")), figuresListed(history.figuresOf(h))));
                    continue;
                }
                const double a = held.amount;
                TranRow row = held.row;
                row.AcNo = num;
                row.Dr_Amt = a < 0 ? roundPaise(-a) : 0.0;
                row.Cr_Amt = a >= 0 ? roundPaise(a) : 0.0;
                row.Cr_Ac = QStringLiteral("RECURINGS");
                row.M_Type = AccountKind::PIMA;
                row.RptMod = AccountKind::PIMA;
                row.Payment = s("");
                rows << row;
                origins << history.at(h);
            }
        }
        const double monthly = roundPaise(deposits.number(r, s("Hapta")));
        const double opening = HalvikOpeningDeposit(rows, num);
        plan.add(accounts,
                 {num, s("0001"), name, s(""), s(""), s(""), dateParam(deposits.dateAfter1900(r, s("IssueDate"))), monthly,
                  opening, 0.0, s(""), memNo, period, deposits.number(r, s("Rate"))},
                 deposits.at(r));
        plan.taken(deposits);
        plan.amountRead(s("PimaMast.Op_Depo"), opening);
        for (int i = 0; i < rows.size(); ++i) {
            plan.inHand(deposits.text(r, s("RECUCODE")) + s("[ ") + rows[i].TranDate.toString(s("dd/MM/yyyy")) + s("]"));
            postings.post(rows[i], origins[i]);
            plan.taken(history);
        }
    }

    // The interest paid on the deposits, each to the deposit of its code.
    Unfound unfound;
    for (const int r : std::as_const(interest)) {
        const HistoryRow& held = read[r];
        const double a = held.amount;
        const double code = held.code;
        const QStringList found = [&] {
            QStringList list = accountOfCode.values(code);
            list.sort();
            return list;
        }();
        TranRow row = held.row;
        if (found.size() == 1) {
            row.AcNo = found.first();
        } else {
            row.AcNo = s("");
            unfound.add(history.name(), QString::number(code, 'g', 15), s("PIMA"), found);
        }
        row.Cr_Amt = a < 0 ? roundPaise(-a) : 0.0;
        row.Dr_Amt = a >= 0 ? roundPaise(a) : 0.0;
        std::swap(row.Cr_Ac, row.Dr_Ac);
        row.M_Type = s("PIMI");
        row.RptMod = s("PIMI");
        row.Payment = s("");
        plan.inHand(s("[ ") + row.TranDate.toString(s("dd/MM/yyyy")) + s("]"));
        postings.post(row, history.at(r));
        plan.taken(history);
    }
    // Held to no deposit, each is left out and listed by its record.
    unfound.report(plan, QStringLiteral("of interest naming no deposit, left out as listed below"));
    // A row of a holder and code no deposit is issued to is left out, each
    // listed by its record with its figures, for a clerk to enter it. (Those
    // left out as they were read are counted there.)
    QList<int> ofNoDeposit;
    for (auto it = historyOf.cbegin(); it != historyOf.cend(); ++it)
        if (!posted.contains(it.key()))
            ofNoDeposit << it.value();
    std::sort(ofNoDeposit.begin(), ofNoDeposit.end());
    for (const int r : std::as_const(ofNoDeposit)) {
        const HistoryRow& held = read[r];
        plan.skipped(history, QStringLiteral("of no deposit"));
        const QStringList figures = history.figuresOf(r);
        plan.note(QStringLiteral("%1: no deposit of RECUPART is of \"%2\" with the code %3. The record was left "
                                 "out%4, for a clerk to enter it.")
                      .arg(history.at(r).where(), held.row.Cr_Ac, QString::number(held.code, 'g', 15),
                           figuresListed(figures)));
    }
}

void planFixedDeposits(ImportPlan& plan, ImportSource& source)
{
    const SourceTable receipts =
        source.open(s("FDPARTY"), {s("FDCode"), s("SMCode"), s("Name"), s("Nom1"), s("IssueDate"), s("MatureDate"),
                                   s("FdAmt"), s("intAmt"), s("Month"), s("Rate")});
    MasterTarget& fdMaster = plan.target(
        s("FDMaster"), s("FdrNo"),
        {s("FdrNo"), s("AcNo"), s("Scheme"), s("FD_Type"), s("AType"), s("Operated"), s("Fd_Date"), s("AsOfDate"),
         s("Fd_Amt"), s("PMonth"), s("PDay"), s("Roi"), s("Matu_Date"), s("Matu_Amt"), s("CashbkAc"), s("Op_Baldue"),
         s("Mont_Amt"), s("PastIntProv"), s("PastIntPaid"), s("ExtDetail"), s("TransferTo"), s("TrAcNo")});
    MasterTarget& fdMember = plan.target(
        s("FDMember"), s("AcNo"),
        {s("AcNo"), s("MemNo"), s("Name"), s("Address"), s("Phone1"), s("Phone2"), s("Nominee"), s("Op_Dt")});

    // The receipts and holders the books hold already: a holder serves
    // again, a receipt is not written twice.
    Database& db = plan.session().db();
    QSet<QString> holders, stored;
    for (auto [sql, set] : {std::pair{s("SELECT AcNo FROM FDMember"), &holders},
                            std::pair{s("SELECT FdrNo FROM FDMaster"), &stored}}) {
        QSqlQuery q = db.query(sql);
        while (q.next())
            set->insert(importKey(q.value(0).toString()));
    }

    QList<int> order;
    for (int r = 0; r < receipts.rowCount(); ++r) {
        if (receipts.strictNumber(r, s("FDCode")) >= kFirstReceipt)
            order << r;
        else
            plan.skipped(receipts, QStringLiteral("receipt before %1").arg(qint64(kFirstReceipt)));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return receipts.number(a, s("FDCode")) < receipts.number(b, s("FDCode"));
    });
    for (const int r : std::as_const(order)) {
        const QString fdrNo = paddedNumber(plan, receipts, r, s("FDCode"), strictDigits(receipts, r, s("FDCode")), 6);
        const QString acNo = paddedNumber(plan, receipts, r, s("SMCode"), strictDigits(receipts, r, s("SMCode")), 6);
        if (fdrNo.isEmpty() || acNo.isEmpty()) {
            plan.skipped(receipts, QStringLiteral("number too long"));
            continue;
        }
        if (stored.contains(importKey(fdrNo))) {
            plan.note(QStringLiteral("%1: FDMaster holds the receipt %2 already; it was not written again.")
                          .arg(receipts.at(r).where(), fdrNo));
            plan.skipped(receipts, QStringLiteral("receipt present"));
            continue;
        }
        const QVariant issued = dateParam(receipts.dateAfter1900(r, s("IssueDate")));
        const double amount = roundPaise(receipts.number(r, s("FdAmt")));
        const double maturity = roundPaise(amount + receipts.number(r, s("intAmt")));
        plan.add(fdMaster,
                 {fdrNo, acNo, s("Simple"), s(""), s("Individual"), s("Self"), issued, issued, amount,
                  receipts.number(r, s("Month")), 0.0, receipts.number(r, s("Rate")),
                  dateParam(receipts.dateAfter1900(r, s("MatureDate"))), maturity, s(""), amount, 0.0, 0.0, 0.0, s(""),
                  s(""), s("")},
                 receipts.at(r));
        plan.amountRead(s("FDMaster.Fd_Amt"), amount);
        plan.amountRead(s("FDMaster.Matu_Amt"), maturity);
        if (!holders.contains(importKey(acNo))) {
            holders.insert(importKey(acNo));
            plan.add(fdMember,
                     {acNo, acNo, receipts.text(r, s("Name")), s(""), s(""), s(""), receipts.text(r, s("Nom1")),
                      issued},
                     receipts.at(r));
        }
        plan.taken(receipts);
    }
}

} // namespace kovira::halvik
