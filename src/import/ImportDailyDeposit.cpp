#include "import/ImportDailyDeposit.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "platform/db/BoundText.h"
#include "platform/db/StoredDate.h"

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

QString headOf(ImportPlan& plan, const DailyDepositHead& head)
{
    return head.section.isEmpty() ? head.fixed : plan.head(head.section, head.key);
}

// Why the account number of a former row cannot be a key of the books (a
// control character: the marker rows of the former system in their other
// spellings, "\x05 ADD" and the like); empty when it can.
QString numberFault(const SourceTable& t, int row)
{
    return textFault(t.text(row, QStringLiteral("Num")));
}

// A row naming such an account is left out with it, and the report names
// the record and why.
bool leftOutForItsNumber(ImportPlan& plan, const SourceTable& t, int row, const QString& what)
{
    const QString fault = numberFault(t, row);
    if (fault.isEmpty())
        return false;
    plan.skipped(t, QStringLiteral("account number that cannot be stored"));
    plan.note(QStringLiteral("%1: Num holds %2, as the former system's marker rows do; %3.")
                  .arg(t.at(row).where(), fault, what));
    return true;
}

// An amount field above 0 (an empty one is not).
bool positive(const SourceTable& t, int row, const QString& field)
{
    return !t.isNull(row, field) && t.number(row, field) > 0;
}

QString address(const SourceTable& t, int row, bool trimmed)
{
    QStringList lines;
    for (const QString& f : {QStringLiteral("Add1"), QStringLiteral("Add2"), QStringLiteral("Add3")})
        lines << (trimmed ? t.text(row, f).trimmed() : t.text(row, f));
    return lines.join(QStringLiteral("\r\n"));
}

// Whether an account or agent opened on the date is taken at the set's
// cut-over (the rows left behind are counted).
bool openedInTime(ImportPlan& plan, const SourceTable& t, const QDate& opened, const QDate& cutOver)
{
    if (!cutOver.isValid())
        return true;
    if (!opened.isValid()) {
        plan.skipped(t, QStringLiteral("no opening date"));
        return false;
    }
    if (opened < cutOver) {
        plan.skipped(t, QStringLiteral("opened before ") + cutOver.toString(kDate));
        return false;
    }
    return true;
}

// A text of an account or an agent, as the set keeps it.
QString masterText(const SourceTable& t, int row, const QString& field, const DailyDepositSet& set)
{
    return set.trimTexts ? t.text(row, field).trimmed() : t.text(row, field);
}

// The daily amount kept in Phone1 ("100/-"): the trimmed text less its last
// two characters, as a number.
double dailyFromPhone(const SourceTable& t, int row)
{
    const QString phone = t.text(row, QStringLiteral("Phone1")).trimmed();
    return phone.size() > 2 ? roundPaise(sourceNumber(QVariant(phone.chopped(2)))) : 0.0;
}

QDate closedOn(const SourceTable& t, int row, const DailyDepositSet& set)
{
    const QDate d = t.date(row, QStringLiteral("cl_Dt"));
    return set.closedFrom.isValid() && d.isValid() && d < set.closedFrom ? QDate() : d;
}

void planAccounts(ImportPlan& plan, const SourceTable& accounts, const DailyDepositSet& set)
{
    QStringList columns{QStringLiteral("Num"),     QStringLiteral("Ano"),      QStringLiteral("Name"),
                        QStringLiteral("Address"), QStringLiteral("Phone1"),   QStringLiteral("Phone2"),
                        QStringLiteral("Op_Dt"),   QStringLiteral("cl_Dt"),    QStringLiteral("DailyAmt"),
                        QStringLiteral("Op_Depo"), QStringLiteral("Op_Prod"),  QStringLiteral("MemNo")};
    for (const auto& [column, value] : set.accountFixed)
        columns << column;
    if (set.loanDetail)
        columns << QStringLiteral("ExtDetail");
    MasterTarget& target = plan.target(QStringLiteral("PipdaMas"), QStringLiteral("Num"), columns);
    const bool dailyRead = set.accountDetails || set.dailyFromPhone;
    for (int r = 0; r < accounts.rowCount(); ++r) {
        if (set.recordInCaption)
            plan.inHand(accounts.text(r, QStringLiteral("Num")) + QStringLiteral(" - ")
                        + accounts.text(r, QStringLiteral("Name")).trimmed());
        // An account without a number could not be reached: it is counted,
        // not written under an empty key.
        if (accounts.text(r, QStringLiteral("Num")).trimmed().isEmpty()) {
            plan.skipped(accounts, QStringLiteral("no account number"));
            continue;
        }
        if (accounts.text(r, QStringLiteral("Num")) == set.accountMarker) {
            plan.skipped(accounts, QStringLiteral("marker row"));
            continue;
        }
        if (leftOutForItsNumber(plan, accounts, r,
                                QStringLiteral("the account is not taken, nor the closings and collections of its number")))
            continue;
        const QDate opened = accounts.date(r, QStringLiteral("Op_Dt"));
        if (!openedInTime(plan, accounts, opened, set.cutOver))
            continue;
        const double deposit = roundPaise(accounts.number(r, QStringLiteral("Op_Depo")));
        const double daily = set.dailyFromPhone   ? dailyFromPhone(accounts, r)
                             : set.accountDetails ? roundPaise(accounts.number(r, QStringLiteral("DAILY")))
                                                  : 0.0;
        const bool phones = !set.dailyFromPhone;
        QVariantList values{set.padNumbers ? plan.padded(accounts, r, QStringLiteral("Num"))
                                           : accounts.text(r, QStringLiteral("Num")).trimmed(),
                            masterText(accounts, r, QStringLiteral("Ano"), set),
                            masterText(accounts, r, QStringLiteral("Name"), set),
                            address(accounts, r, true),
                            phones ? accounts.text(r, QStringLiteral("Phone1")) : QStringLiteral(""),
                            phones ? accounts.text(r, QStringLiteral("Phone2")) : QStringLiteral(""),
                            dateParam(opened),
                            dateParam(closedOn(accounts, r, set)),
                            daily,
                            deposit,
                            accounts.number(r, QStringLiteral("Op_Prod")),
                            set.accountDetails ? plan.padded(accounts, r, QStringLiteral("mno")) : QStringLiteral("")};
        for (const auto& [column, value] : set.accountFixed)
            values << value;
        if (set.loanDetail)
            values << accounts.text(r, QStringLiteral("Loan_Det"));
        plan.add(target, values, accounts.at(r));
        plan.taken(accounts);
        plan.amountRead(QStringLiteral("PipdaMas.Op_Depo"), deposit);
        if (dailyRead)
            plan.amountRead(QStringLiteral("PipdaMas.DailyAmt"), daily);
    }
}

void planAgents(ImportPlan& plan, const SourceTable& agents, const DailyDepositSet& set)
{
    QStringList columns{QStringLiteral("Ano"),    QStringLiteral("AName"),  QStringLiteral("Address"),
                        QStringLiteral("Phone1"), QStringLiteral("Phone2"), QStringLiteral("Op_Dt")};
    if (set.agentClosingDates)
        columns << QStringLiteral("Cl_Dt");
    for (const auto& [column, value] : set.agentFixed)
        columns << column;
    MasterTarget& target = plan.target(QStringLiteral("Pipagent"), QStringLiteral("Ano"), columns);
    for (int r = 0; r < agents.rowCount(); ++r) {
        if (agents.text(r, QStringLiteral("Ano")).trimmed().isEmpty()) {
            plan.skipped(agents, QStringLiteral("no agent number"));
            continue;
        }
        // A marker row stands for no agent (and its key could not be stored).
        if (agents.text(r, QStringLiteral("Ano")) == importmarker::agent) {
            plan.skipped(agents, QStringLiteral("marker row"));
            continue;
        }
        const QDate opened = agents.date(r, QStringLiteral("Op_Dt"));
        if (!openedInTime(plan, agents, opened, set.cutOver))
            continue;
        QVariantList values{masterText(agents, r, QStringLiteral("Ano"), set),
                            masterText(agents, r, QStringLiteral("AName"), set),
                            address(agents, r, set.trimTexts),
                            masterText(agents, r, QStringLiteral("Phone1"), set),
                            masterText(agents, r, QStringLiteral("Phone2"), set),
                            dateParam(opened.isValid() ? opened : set.agentOpenedDefault)};
        if (set.agentClosingDates)
            values << dateParam(agents.date(r, QStringLiteral("cl_Dt")));
        for (const auto& [column, value] : set.agentFixed)
            values << value;
        plan.add(target, values, agents.at(r));
        plan.taken(agents);
    }
}

// The PipgTran rows of a run: the closings' mirrors and the collections.
MasterTarget& movementTarget(ImportPlan& plan)
{
    return plan.target(QStringLiteral("PipgTran"), QString(),
                       {QStringLiteral("Rec_No"), QStringLiteral("Num"), QStringLiteral("Ano"),
                        QStringLiteral("TranDate"), QStringLiteral("TranType"), QStringLiteral("Cr_Amt"),
                        QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Ac"), QStringLiteral("Dr_Ac"),
                        QStringLiteral("M_Type"), QStringLiteral("RptMod")});
}

void planClosings(ImportPlan& plan, const SourceTable& records, const DailyDepositSet& set)
{
    MasterTarget& mirrors = movementTarget(plan);
    const QVariant none{QMetaType(QMetaType::QString)};
    // The books stand without one closing or payment: a value of it that
    // cannot be read leaves it out alone, with its mirror rows.
    for (int r = 0; r < records.rowCount(); ++r)
        plan.planRecord(records, r, [&] {
            if (leftOutForItsNumber(plan, records, r, QStringLiteral("the record is not taken")))
                return;
            const QString type = set.closingsOnly ? QString() : records.text(r, QStringLiteral("Type"));
            if (set.recordInCaption)
                plan.inHand(records.text(r, QStringLiteral("Num")));
            const bool payment = !set.closingsOnly && (records.isNull(r, QStringLiteral("Type"))
                                                           ? set.untypedIsPayment
                                                           : set.paymentTypes.contains(type));
            const QString num = set.padNumbers ? plan.padded(records, r, QStringLiteral("Num"))
                                               : records.text(r, QStringLiteral("Num"));
            const QString cashBook = records.text(r, QStringLiteral("CashbkAc"));
            const double paid = roundPaise(records.number(r, QStringLiteral("Withdraw")));

            struct Leg {
                QString code;
                double cr = 0;
                double dr = 0;
                QString drAc;
                QString narration;
            };
            QList<Leg> legs;
            if (payment) {
                legs << Leg{TranCode::Payout, set.paymentIsCredit ? paid : 0.0, set.paymentIsCredit ? 0.0 : paid, cashBook,
                            records.text(r, QStringLiteral("Narra"))};
            } else {
                if (positive(records, r, QStringLiteral("Interest")))
                    legs << Leg{TranCode::Interest, roundPaise(records.number(r, QStringLiteral("Interest"))), 0.0,
                                headOf(plan, set.interest), QString()};
                if (!set.closingsOnly && positive(records, r, QStringLiteral("Commision")))
                    legs << Leg{TranCode::Commission, 0.0, roundPaise(records.number(r, QStringLiteral("Commision"))),
                                headOf(plan, set.commission), QString()};
                if (!set.closingsOnly && positive(records, r, QStringLiteral("Sta_Char")))
                    legs << Leg{TranCode::Stationery, 0.0, roundPaise(records.number(r, QStringLiteral("Sta_Char"))),
                                headOf(plan, set.stationery), QString()};
                if (!set.closingsOnly || paid > 0)
                    legs << Leg{TranCode::Payout, 0.0, paid, cashBook, QString()};
            }
            if (legs.isEmpty()) {
                plan.skipped(records, QStringLiteral("no interest and nothing paid"));
                return;
            }
            // A ledger row needs its day.
            const QDate day = records.date(r, QStringLiteral("Cl_Date"));
            if (!day.isValid())
                throw ImportRowRefused(records.at(r), QStringLiteral("Cl_Date is empty"));
            const QString agent = set.agentOnClosings ? records.text(r, QStringLiteral("Ano")) : QString();
            for (const Leg& leg : std::as_const(legs)) {
                TranRow row;
                row.Rec_No = 0;
                row.Sid = 0;
                row.M_Type = AccountKind::PIPG;
                row.AcNo = num;
                row.Ano = agent;
                row.TranDate = day;
                row.TranType = set.typeFromRecord ? type : leg.code;
                row.Cr_Amt = leg.cr;
                row.Dr_Amt = leg.dr;
                row.Cr_Ac = headOf(plan, set.daily);
                row.Dr_Ac = leg.drAc;
                row.Narration = leg.narration;
                row.RptMod = WriterCode::PCLO;
                plan.addLedgerRow(row, records.at(r));
                plan.add(mirrors,
                         {0.0, num, set.agentOnClosings ? QVariant(agent) : none, dateParam(day),
                          set.codesOnMirrors ? QVariant(row.TranType) : none, leg.cr, leg.dr, row.Cr_Ac, row.Dr_Ac,
                          set.codesOnMirrors ? QVariant(AccountKind::PIPG) : none,
                          set.codesOnMirrors ? QVariant(WriterCode::PCLO) : none},
                         records.at(r));
                plan.amountRead(QStringLiteral("TranMast"), leg.cr + leg.dr);
                plan.amountRead(QStringLiteral("PipgTran.Cr_Amt"), leg.cr);
                plan.amountRead(QStringLiteral("PipgTran.Dr_Amt"), leg.dr);
                plan.headMoved(row.Cr_Ac, leg.cr - leg.dr);
                plan.headMoved(row.Dr_Ac, leg.dr - leg.cr);
            }
            plan.taken(records);
        });
}

// The month a row of PIMO_MAS lists. Its MM and YYYY hold nothing but
// digits (blanks aside): the sheet's name is made of them alone.
QDate listedMonth(const SourceTable& list, int row)
{
    const QString mm = list.text(row, QStringLiteral("MM")).trimmed();
    const QString yyyy = list.text(row, QStringLiteral("YYYY")).trimmed();
    const auto digits = [](const QString& s, int from, int to) {
        if (s.size() < from || s.size() > to)
            return false;
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    const int month = mm.toInt();
    if (!digits(mm, 1, 2) || month < 1 || month > 12)
        throw ImportRowRefused(list.at(row), QStringLiteral("MM \"%1\" is not a month (01 to 12)").arg(mm));
    if (!digits(yyyy, 4, 4) || yyyy.toInt() < 1900)
        throw ImportRowRefused(list.at(row), QStringLiteral("YYYY \"%1\" is not a year of four digits").arg(yyyy));
    return QDate(yyyy.toInt(), month, 1);
}

QList<QDate> listedMonths(ImportPlan& plan, const SourceTable& list)
{
    QList<QDate> months;
    for (int r = 0; r < list.rowCount(); ++r) {
        const QDate month = listedMonth(list, r);
        if (months.contains(month)) {
            plan.skipped(list, QStringLiteral("month listed before"));
            continue;
        }
        months << month;
        plan.taken(list);
    }
    return months;
}

int daysRead(const QDate& month, const DailyDepositSet& set)
{
    return set.daysPastMonthEnd ? 31 : month.daysInMonth();
}

QStringList sheetFields(int days)
{
    QStringList fields{QStringLiteral("Num"), QStringLiteral("Ano")};
    for (int d = 1; d <= days; ++d)
        fields << QStringLiteral("Amt%1").arg(d);
    return fields;
}

void planSheet(ImportPlan& plan, const SourceTable& sheet, const QDate& month, const DailyDepositSet& set)
{
    MasterTarget& rows = movementTarget(plan);
    const QString monthName = month.toString(QStringLiteral("MMMM yyyy"));
    const int days = daysRead(month, set);
    // The books stand without one account's sheet of the month: a value of
    // it that cannot be read leaves it out alone, with its every day.
    for (int r = 0; r < sheet.rowCount(); ++r)
        plan.planRecord(sheet, r, [&] {
            if (!numberFault(sheet, r).isEmpty()) {
                bool collected = false;
                for (int d = 1; d <= days && !collected; ++d)
                    collected = positive(sheet, r, QStringLiteral("Amt%1").arg(d));
                if (collected)
                    leftOutForItsNumber(plan, sheet, r, QStringLiteral("its collections are not taken"));
                else
                    plan.skipped(sheet, QStringLiteral("nothing collected"));
                return;
            }
            bool taken = false;
            for (int d = 1; d <= days; ++d) {
                const QString field = QStringLiteral("Amt%1").arg(d);
                if (sheet.isNull(r, field))
                    continue;
                const double amount = roundPaise(sheet.number(r, field));
                if (amount < 0)
                    plan.note(QStringLiteral("%1: %2 of %3 is %4, below 0: not taken.")
                                  .arg(sheet.at(r).where(), field, monthName, QString::number(amount, 'f', 2)));
                if (amount <= 0)
                    continue;
                if (sheet.isNull(r, QStringLiteral("Num")))
                    throw ImportRowRefused(sheet.at(r), QStringLiteral("Num is empty and %1 holds %2")
                                                            .arg(field, QString::number(amount, 'f', 2)));
                // The former system counted the days on from the month's first:
                // day 31 of a month of 30 days is the next month's first.
                const QDate day = month.addDays(d - 1);
                if (set.recordInCaption)
                    plan.inHand(QStringLiteral("%1[ %2 ] Amount : %3")
                                    .arg(sheet.text(r, QStringLiteral("Num")), day.toString(kDate), sheet.text(r, field)));
                if (d > month.daysInMonth())
                    plan.note(QStringLiteral("%1: %2 of %3 (%4) is dated %5, as the former system dated it.")
                                  .arg(sheet.at(r).where(), field, monthName, QString::number(amount, 'f', 2),
                                       day.toString(kDate)));
                const QVariant none{QMetaType(QMetaType::QString)};
                plan.add(rows,
                         {0.0,
                          set.padNumbers ? plan.padded(sheet, r, QStringLiteral("Num")) : sheet.text(r, QStringLiteral("Num")),
                          sheet.text(r, QStringLiteral("Ano")), dateParam(day), TranCode::Deposit, amount, 0.0,
                          set.collectionPostings ? QVariant(headOf(plan, set.collected)) : none,
                          set.collectionPostings ? QVariant(headOf(plan, set.cash)) : none,
                          set.collectionPostings ? QVariant(AccountKind::PIPG) : none, WriterCode::PENT},
                         sheet.at(r));
                plan.amountRead(QStringLiteral("PipgTran.Cr_Amt"), amount);
                taken = true;
            }
            if (taken)
                plan.taken(sheet);
            else
                plan.skipped(sheet, QStringLiteral("nothing collected"));
        });
}

// The months whose sheets the folder holds, when the months after the last
// of them may have none: those are listed in the report, and a month before
// it without its sheet refuses the run.
QList<QDate> monthsWithSheets(ImportPlan& plan, const ImportSource& source, const QList<QDate>& months)
{
    QList<bool> held;
    int last = -1;
    for (int i = 0; i < months.size(); ++i) {
        held << source.holds(collectionSheetName(months[i]));
        if (held[i])
            last = i;
    }
    QStringList gaps;
    for (int i = 0; i < last; ++i)
        if (!held[i])
            gaps << QStringLiteral("%1 (%2.DBF)").arg(months[i].toString(QStringLiteral("MMMM yyyy")),
                                                     collectionSheetName(months[i]));
    if (!gaps.isEmpty())
        throw KoviraError(QStringLiteral("The folder \"%1\" lacks the collection sheets of %2, months before the "
                                         "last sheet it holds. Nothing was imported.")
                              .arg(source.folder(), gaps.join(QStringLiteral(", "))));
    if (last + 1 < months.size()) {
        const QString from = months[last + 1].toString(QStringLiteral("MMMM yyyy"));
        const QString to = months.last().toString(QStringLiteral("MMMM yyyy"));
        plan.note(from == to ? QStringLiteral("No collection sheet of %1 is in the folder: none was read.").arg(from)
                             : QStringLiteral("No collection sheet of the months %1 to %2 is in the folder: none was "
                                              "read.")
                                   .arg(from, to));
    }
    return months.mid(0, last + 1);
}

// How the books compare agent numbers: letter case and trailing blanks aside.
QString agentKey(const QVariant& ano)
{
    return ano.isNull() ? QString() : importKey(ano.toString());
}

void planAgentTotals(ImportPlan& plan, const DailyDepositSet& set)
{
    const MasterTarget& rows = movementTarget(plan);
    const int kAno = 2, kDay = 3, kType = 4, kCr = 5, kRptMod = 10;
    struct AgentDay {
        QVariant ano;
        QDate day;
        SourceRow origin;
        double total = 0;
    };
    // The agent-days of the run's collections.
    QMap<QPair<QString, QDate>, AgentDay> days;
    QDate first, last;
    for (int i = 0; i < rows.rows.size(); ++i) {
        const QVariantList& row = rows.rows[i];
        if (row[kRptMod].toString() != WriterCode::PENT)
            continue;
        const QDate day = row[kDay].toDate();
        days.insert({agentKey(row[kAno]), day}, {row[kAno], day, rows.origins[i], 0});
        first = first.isValid() ? std::min(first, day) : day;
        last = last.isValid() ? std::max(last, day) : day;
    }
    if (days.isEmpty())
        return;
    // Their rows: those of the run and those kept already.
    const auto counted = [](const QVariant& type) {
        return !type.isNull() && type.toString().trimmed() != TranCode::Opening;
    };
    for (const QVariantList& row : rows.rows) {
        auto d = days.find({agentKey(row[kAno]), row[kDay].toDate()});
        if (d != days.end() && counted(row[kType]))
            d->total += row[kCr].toDouble();
    }
    QSqlQuery kept = plan.session().db().query(
        QStringLiteral("SELECT Ano, TranDate, COALESCE(SUM(Cr_Amt), 0) FROM PipgTran WHERE TranType IS NOT NULL "
                       "AND TranType <> ? AND TranDate >= ? AND TranDate <= ? GROUP BY Ano, TranDate"),
        {TranCode::Opening, first, last});
    while (kept.next()) {
        auto d = days.find({agentKey(kept.value(0)), storedDate(kept.value(1))});
        if (d != days.end())
            d->total += kept.value(2).toDouble();
    }

    const QString collected = headOf(plan, set.collected);
    const QString cash = headOf(plan, set.cash);
    for (const AgentDay& d : std::as_const(days)) {
        // A blank agent number is the empty text; totals kept without one
        // may hold NULL.
        if (agentKey(d.ano).isEmpty())
            plan.removeLedgerRows(QStringLiteral("M_Type = ? AND RptMod = ? AND TranType = ? AND COALESCE(Ano, '') = '' "
                                                 "AND TranDate = ?"),
                                  {AccountKind::PIPG, WriterCode::PENT, TranCode::Deposit, d.day});
        else
            plan.removeLedgerRows(QStringLiteral("M_Type = ? AND RptMod = ? AND Ano = ? AND TranDate = ?"),
                                  {AccountKind::PIPG, WriterCode::PENT, d.ano, d.day});
        TranRow row;
        row.Rec_No = 0;
        row.Sid = 0;
        row.M_Type = AccountKind::PIPG;
        row.Ano = d.ano.toString();
        row.TranDate = d.day;
        row.TranType = TranCode::Deposit;
        row.Cr_Amt = roundPaise(d.total);
        row.Dr_Amt = 0;
        row.Cr_Ac = collected;
        row.Dr_Ac = cash;
        row.Narration = QStringLiteral("");
        row.RptMod = WriterCode::PENT;
        plan.addLedgerRow(row, d.origin);
        plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt);
        plan.headMoved(collected, row.Cr_Amt);
        plan.headMoved(cash, -row.Cr_Amt);
    }
    plan.note(QStringLiteral("The agents' day totals were posted again for %1 agent-days, from %2 to %3.")
                  .arg(days.size())
                  .arg(first.toString(kDate), last.toString(kDate)));
}

} // namespace

QString collectionSheetName(const QDate& month)
{
    return QStringLiteral("01") + QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0'))
           + QStringLiteral("%1").arg(month.year() % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("00");
}

const DailyDepositSet& dailyDepositImport()
{
    static const DailyDepositSet set = [] {
        DailyDepositSet s;
        s.kind = {QStringLiteral("PIPG"), QStringLiteral("daily deposit"),
                  QStringLiteral("process over for DAILY DEPOSIT Transfer")};
        s.accountFixed = {{QStringLiteral("LoanNo"), QStringLiteral("")},
                          {QStringLiteral("Period"), 12.0},
                          {QStringLiteral("Roi"), 0.0}};
        s.agentFixed = {{QStringLiteral("SavNo"), QStringLiteral("")}, {QStringLiteral("MemNo"), QStringLiteral("")}};
        s.agentOpenedDefault = QDate(1950, 1, 1);
        s.paymentTypes = {QStringLiteral("B"), QStringLiteral("D")};
        s.untypedIsPayment = true;
        s.paymentIsCredit = true;
        s.agentOnClosings = true;
        s.codesOnMirrors = true;
        s.daily = {QStringLiteral("PIPG"), QStringLiteral("DailyPosting"), QString()};
        s.interest = {QStringLiteral("PIPG"), QStringLiteral("Inte_Posting"), QString()};
        s.commission = {QStringLiteral("PIPG"), QStringLiteral("Comm_Posting"), QString()};
        s.stationery = {QStringLiteral("PIPG"), QStringLiteral("Stat_Posting"), QString()};
        s.collected = {QStringLiteral("GENERAL"), QStringLiteral("DailyDeposit"), QString()};
        s.cash = {QStringLiteral("GENERAL"), QStringLiteral("Cash"), QString()};
        return s;
    }();
    return set;
}

const DailyDepositSet& otherDailyDepositImport()
{
    static const DailyDepositSet set = [] {
        DailyDepositSet s;
        s.kind = {QStringLiteral("PIPG-OTHER"), QStringLiteral("other software's daily deposit"),
                  dailyDepositImport().kind.endMessage};
        s.cutOver = QDate(2010, 4, 1);
        s.accountDetails = true;
        s.paymentTypes = {TranCode::Withdrawal};
        s.typeFromRecord = true;
        const QString fund = QStringLiteral("Veldar DIVAROV NIDHI A/C");
        s.daily = {QString(), QString(), fund};
        s.interest = {QString(), QString(), QStringLiteral("INT.ON DIVAROV NIDHI A/C")};
        s.commission = {QString(), QString(), QStringLiteral("VUN AGENT EXP.A/C")};
        s.stationery = {QString(), QString(), QStringLiteral("STATIONERY CHARGE A/C")};
        s.collected = {QString(), QString(), fund};
        s.cash = {QString(), QString(), QStringLiteral("CASH A/C")};
        for (int m = 4; m <= 11; ++m)
            s.months << QDate(2010, m, 1);
        s.repostAgentTotals = true;
        return s;
    }();
    return set;
}

const DailyDepositSet& thirdSetDailyDepositImport()
{
    static const DailyDepositSet set = [] {
        DailyDepositSet s;
        s.kind = {QStringLiteral("PIPG-THIRD"), QStringLiteral("third set's daily deposit"),
                  dailyDepositImport().kind.endMessage};
        s.accountDetails = true;
        s.agentOpenedDefault = QDate(1950, 1, 1);
        s.paymentTypes = {TranCode::Withdrawal};
        s.typeFromRecord = true;
        s.daily = dailyDepositImport().daily;
        s.interest = dailyDepositImport().interest;
        s.commission = dailyDepositImport().commission;
        s.stationery = dailyDepositImport().stationery;
        for (int m = 4; m <= 7; ++m)
            s.months << QDate(2009, m, 1);
        s.daysPastMonthEnd = false;
        return s;
    }();
    return set;
}

QList<QDate> sarvelCollectionMonths(const QDate& today)
{
    QList<QDate> months;
    for (QDate month(2010, 4, 1); month < today; month = month.addMonths(1))
        months << month;
    return months;
}

DailyDepositSet sarvelDailyDepositImport(const QDate& today)
{
    DailyDepositSet s;
    s.kind = {QStringLiteral("PIPG-SARVEL"), QStringLiteral("Sarvel daily deposit"), QStringLiteral("Process Over"),
              true};
    s.accountFixed = {{QStringLiteral("LastIntDate"), QDate(2010, 3, 31)},
                      {QStringLiteral("Roi"), 4.0},
                      {QStringLiteral("AreaName"), QStringLiteral("")},
                      {QStringLiteral("Period"), 12.0}};
    s.agentFixed = {{QStringLiteral("SavNo"), QStringLiteral("")},
                    {QStringLiteral("MemNo"), QStringLiteral("")},
                    {QStringLiteral("SecuAcNo"), QStringLiteral("")},
                    {QStringLiteral("TDSPer"), 0.0}};
    s.padNumbers = false;
    // The account marker read as the reader leaves it: its closing blank is
    // trimmed away with the padding.
    s.accountMarker = importmarker::record;
    s.trimTexts = true;
    s.dailyFromPhone = true;
    s.loanDetail = true;
    s.recordInCaption = true;
    s.closedFrom = QDate(1947, 1, 1);
    s.agentClosingDates = false;
    s.closingsOnly = true;
    s.agentOnClosings = true;
    s.codesOnMirrors = true;
    s.daily = {QString(), QString(), QStringLiteral("PIGMI DEPOSIT A/C")};
    s.interest = {QString(), QString(), QStringLiteral("INTEREST A/C")};
    s.collectionPostings = false;
    s.months = sarvelCollectionMonths(today);
    s.laterSheetsMayBeMissing = true;
    return s;
}

ImportReport ImportDailyDepositSet(Session& session, const QString& folder, const DailyDepositSet& set)
{
    return runImport(session, set.kind, folder, [&set](ImportPlan& plan, ImportSource& source) {
        // Every table is opened, every sheet among them, before a row is
        // planned: a folder that lacks one imports nothing.
        QStringList accountFields{QStringLiteral("Num"),    QStringLiteral("Ano"),   QStringLiteral("Name"),
                                  QStringLiteral("Add1"),   QStringLiteral("Add2"),  QStringLiteral("Add3"),
                                  QStringLiteral("Phone1"), QStringLiteral("Op_Dt"), QStringLiteral("cl_Dt"),
                                  QStringLiteral("Op_Depo"), QStringLiteral("Op_Prod")};
        if (!set.dailyFromPhone)
            accountFields << QStringLiteral("Phone2");
        if (set.accountDetails)
            accountFields << QStringLiteral("DAILY") << QStringLiteral("mno");
        if (set.loanDetail)
            accountFields << QStringLiteral("Loan_Det");
        const SourceTable accounts = source.open(QStringLiteral("PipdaMas"), accountFields);
        QStringList agentFields{QStringLiteral("Ano"),    QStringLiteral("AName"),  QStringLiteral("Add1"),
                                QStringLiteral("Add2"),   QStringLiteral("Add3"),   QStringLiteral("Phone1"),
                                QStringLiteral("Phone2"), QStringLiteral("Op_Dt")};
        if (set.agentClosingDates)
            agentFields << QStringLiteral("cl_Dt");
        const SourceTable agents = source.open(QStringLiteral("Pipagent"), agentFields);
        QStringList recordFields{QStringLiteral("Num"), QStringLiteral("Cl_Date"), QStringLiteral("Interest"),
                                 QStringLiteral("Withdraw"), QStringLiteral("CashbkAc")};
        if (!set.closingsOnly)
            recordFields << QStringLiteral("Type") << QStringLiteral("Commision") << QStringLiteral("Sta_Char")
                         << QStringLiteral("Narra");
        if (set.agentOnClosings)
            recordFields << QStringLiteral("Ano");
        const SourceTable records = source.open(QStringLiteral("PipgTran"), recordFields);
        QList<QDate> months = set.months;
        if (months.isEmpty()) {
            const SourceTable list = source.open(QStringLiteral("PIMO_MAS"), {QStringLiteral("MM"), QStringLiteral("YYYY")});
            months = listedMonths(plan, list);
        }
        if (set.laterSheetsMayBeMissing)
            months = monthsWithSheets(plan, source, months);
        QList<SourceTable> sheets;
        for (const QDate& month : std::as_const(months))
            sheets << source.open(collectionSheetName(month), sheetFields(daysRead(month, set)));

        // What the run replaces goes in its transaction, once every former
        // table is read and the clerk has said yes.
        if (set.kind.replaces) {
            plan.replaceTable(QStringLiteral("Pipagent"));
            plan.replaceTable(QStringLiteral("PipdaMas"));
            plan.replaceTable(QStringLiteral("PipgTran"));
            plan.removeLedgerRows(QStringLiteral("M_Type = ?"), {AccountKind::PIPG});
        }
        planAccounts(plan, accounts, set);
        planAgents(plan, agents, set);
        planClosings(plan, records, set);
        for (int i = 0; i < sheets.size(); ++i)
            planSheet(plan, sheets[i], months[i], set);
        if (set.repostAgentTotals)
            planAgentTotals(plan, set);
    });
}

ImportReport ImportDailyDeposit(Session& session, const QString& folder)
{
    return ImportDailyDepositSet(session, folder, dailyDepositImport());
}

ImportReport ImportOtherDailyDeposit(Session& session, const QString& folder)
{
    return ImportDailyDepositSet(session, folder, otherDailyDepositImport());
}

ImportReport TransferDailyDeposit(Session& session, const QString& folder)
{
    return ImportDailyDepositSet(session, folder, thirdSetDailyDepositImport());
}

ImportReport ConvertSarvelDailyDeposit(Session& session, const QString& folder)
{
    // The computer's date, read once: the months walked end with it.
    return ImportDailyDepositSet(session, folder, sarvelDailyDepositImport(QDate::currentDate()));
}

} // namespace kovira
