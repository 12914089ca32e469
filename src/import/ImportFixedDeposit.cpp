#include "import/ImportFixedDeposit.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"

#include <QHash>

#include <algorithm>

namespace kovira {

namespace {

const QString kEndMessage = QStringLiteral("process over for Fix Deposit Transfer");
const QString kFixd = QStringLiteral("FIXD");

// What a holder's member number is.
enum class MemberNo {
    Empty,     // always empty
    HolderNo,  // the holder's own number made six wide, when the former mno is filled
    Padded,    // the former mno made six wide
};

// Where the scheme a former scheme word names is written.
enum class SchemeInto { FdType, Scheme, Both };

// Where a receipt's kind of holding (AType) and operating instruction come from.
enum class Holding {
    Empty,       // the empty text
    FromHolder,  // the Status and Operated of its former holder; unset when there is none
    Unset,
};

// What the ledger rows of the former transactions are.
enum class History {
    None,
    // A closed deposit's closing interest and payment, the interest paid
    // (FDIntPay) and the interest credited ("I" rows of FDnaTran).
    ClosingsAndInterest,
    // For every FDnaTran row its interest, when it has any, and its payment.
    EveryRow,
};

// One set of the fixed deposit imports: its former tables and how it reads them.
struct FixedDepositSet {
    ImportKind kind;
    // Holders opened (Op_Dt) and receipts started (St_Date) before it are
    // left out, as are those without the date; invalid: every one is taken.
    QDate takenFrom;
    MemberNo memberNo = MemberNo::Empty;
    bool cityLine = false;  // City is the address's last line
    SchemeInto schemeInto = SchemeInto::FdType;
    bool typeFromName = false;  // FD_Type is the former FDNAME
    QString provisionField;     // the former field of PastIntProv; empty: 0
    Holding holding = Holding::Empty;
    bool closingDate = false;    // cl_Dt is carried over
    bool opensTransactions = true;  // FDnaTran must be in the folder
    // The opening: a deposit whose date `openingBy` is on or after
    // `openingFrom` gets an opening row in the ledger, dated so; any other
    // carries its amount (and the former PastInt, with
    // `pastInterestInOpening`) as its opening balance, Op_Baldue. No
    // `openingBy`: every deposit carries its amount in Op_Baldue.
    QString openingBy;
    QDate openingFrom;
    bool pastInterestInOpening = false;
    QString openingType;       // TranType of the opening row
    QString openingNarration;  // empty: the former CBNAR
    QString openingChqNo;
    // The deposits' head (Cr_Ac); empty: the scheme's head, Policy.ini
    // [FIXD] under the scheme's name.
    QString depositHead;
    History history = History::None;
    QString interestHead;  // the other head of the interest rows
    // The head of the deposits against which the society lends: the "FIXD"
    // rows whose number begins with two digits other than "00" carry it in
    // Cr_Ac; empty: none.
    QString loanDepositHead;
};

// The scheme a former scheme word names; empty for any other word (the
// comparison is exact: case and blanks count).
QString schemeOf(const QString& word)
{
    static const QHash<QString, QString> schemes{
        {QStringLiteral("MONTHLY [INT]"), QStringLiteral("Monthly Pension Scheme")},
        {QStringLiteral("QUATRLY [INT]"), QStringLiteral("Quaterly Pension Scheme")},
        {QStringLiteral("RE-INVEST"), QStringLiteral("Re-Invest - 12")},
        {QStringLiteral("SIMPLE"), QStringLiteral("Simple")},
    };
    return schemes.value(word);
}

QVariant unsetText()
{
    return QVariant(QMetaType(QMetaType::QString));
}

QVariant unsetNumber()
{
    return QVariant(QMetaType(QMetaType::Double));
}

QVariant textOrUnset(const QString& text)
{
    return text.isEmpty() ? unsetText() : QVariant(text);
}

QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// Whether a date is on or after a cut-over; no date is before every one.
bool onOrAfter(const QDate& day, const QDate& cutOver)
{
    return day.isValid() && day >= cutOver;
}

// The first six characters of a former value's text.
QString firstSix(const SourceTable& table, int row, const QString& field)
{
    return formerReceiptNo(table.text(row, field));
}

// The holders: rows of the former FDMember into FDMember.
void planHolders(ImportPlan& plan, const FixedDepositSet& set, const SourceTable& holders)
{
    MasterTarget& target = plan.target(
        QStringLiteral("FDMember"), QStringLiteral("AcNo"),
        {QStringLiteral("AcNo"), QStringLiteral("MemNo"), QStringLiteral("Op_Dt"), QStringLiteral("Name"),
         QStringLiteral("Name1"), QStringLiteral("Name2"), QStringLiteral("Name3"), QStringLiteral("Name4"),
         QStringLiteral("Nominee"), QStringLiteral("Address"), QStringLiteral("Phone1"), QStringLiteral("Phone2")});
    const QString lineBreak = QStringLiteral("\r\n");
    for (int r = 0; r < holders.rowCount(); ++r) {
        const QDate opened = holders.date(r, QStringLiteral("Op_Dt"));
        if (set.takenFrom.isValid() && !onOrAfter(opened, set.takenFrom)) {
            plan.skipped(holders, opened.isValid() ? QStringLiteral("opened before ") + dayText(set.takenFrom)
                                                   : QStringLiteral("no opening date"));
            continue;
        }
        // The holder's number is the table's key: a holder without one
        // cannot be kept. It is made six wide as its receipts carry it, so
        // that a receipt names its holder.
        holders.strictText(r, QStringLiteral("AcNo"));
        const QString acNo = plan.padded(holders, r, QStringLiteral("AcNo"));
        QString memNo;
        if (set.memberNo == MemberNo::HolderNo && !holders.text(r, QStringLiteral("mno")).isEmpty())
            memNo = acNo;
        else if (set.memberNo == MemberNo::Padded)
            memNo = plan.padded(holders, r, QStringLiteral("mno"));
        // Every line in its place, a blank one an empty line.
        QStringList lines{QStringLiteral("Add1"), QStringLiteral("Add2"), QStringLiteral("Add3")};
        if (set.cityLine)
            lines << QStringLiteral("City");
        QStringList address;
        for (const QString& line : std::as_const(lines))
            address << holders.text(r, line);
        plan.add(target,
                 {acNo, memNo, dateParam(opened), holders.text(r, QStringLiteral("Name")),
                  holders.text(r, QStringLiteral("Name1")), holders.text(r, QStringLiteral("Name2")), QStringLiteral(""),
                  QStringLiteral(""), holders.text(r, QStringLiteral("Nominee")), address.join(lineBreak),
                  QStringLiteral(""), QStringLiteral("")},
                 holders.at(r));
        plan.taken(holders);
    }
}

// Plans one ledger row of a deposit with the amounts and head movements it
// brings.
void post(ImportPlan& plan, const FixedDepositSet& set, TranRow row, const SourceRow& origin)
{
    row.Rec_No = 0;
    row.Sid = 0;
    row.Cr_Amt = roundPaise(row.Cr_Amt);
    row.Dr_Amt = roundPaise(row.Dr_Amt);
    if (!set.loanDepositHead.isEmpty() && row.M_Type == kFixd && row.AcNo.size() >= 2 && row.AcNo.at(0).isDigit()
        && row.AcNo.at(1).isDigit() && !row.AcNo.startsWith(QLatin1String("00")))
        row.Cr_Ac = set.loanDepositHead;
    if (!row.TranDate.isValid())
        throw ImportRowRefused(origin, QStringLiteral("the deposit %1 has a ledger row without a date").arg(row.AcNo));
    if (row.Dr_Ac.isEmpty())
        plan.note(QStringLiteral("%1: the deposit %2's row of %3 names no other head.")
                      .arg(origin.where(), row.AcNo, dayText(row.TranDate)));
    plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt + row.Dr_Amt);
    plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
    plan.headMoved(row.Dr_Ac, row.Dr_Amt - row.Cr_Amt);
    plan.addLedgerRow(row, origin);
}

TranRow depositRow(const QString& acNo, const QDate& day)
{
    TranRow row;
    row.M_Type = kFixd;
    row.AcNo = acNo;
    row.TranDate = day;
    return row;
}

// A deposit's interest, credited on the deposits' head (a negative amount is
// a debit).
TranRow interestRow(const FixedDepositSet& set, const QString& acNo, const QDate& day, double interest,
                    const QString& type, const QString& narration, const QString& rptMod)
{
    TranRow row = depositRow(acNo, day);
    row.TranType = type;
    row.Cr_Amt = interest > 0 ? interest : 0;
    row.Dr_Amt = interest < 0 ? -interest : 0;
    row.Cr_Ac = set.depositHead;
    row.Dr_Ac = set.interestHead;
    row.Narration = narration;
    row.RptMod = rptMod;
    return row;
}

// A deposit's payment, of a former transaction's AmtPaid through its cash or bank head.
TranRow paymentRow(const FixedDepositSet& set, const QString& acNo, const QDate& day, const SourceTable& transactions,
                   int t)
{
    TranRow row = depositRow(acNo, day);
    row.TranType = QStringLiteral("P");
    row.Dr_Amt = transactions.number(t, QStringLiteral("AmtPaid"));
    row.Cr_Ac = set.depositHead;
    row.Dr_Ac = transactions.text(t, QStringLiteral("CashbkAc")).trimmed();
    row.Narration = QStringLiteral("Paid as per Voucher");
    row.RptMod = QStringLiteral("FCLO");
    return row;
}

// The former transactions of the deposits, by deposit number.
using RowsByDeposit = QHash<QString, QList<int>>;

RowsByDeposit rowsByDeposit(const SourceTable& table)
{
    RowsByDeposit rows;
    for (int r = 0; r < table.rowCount(); ++r)
        rows[table.text(r, QStringLiteral("FDNo"))] << r;
    return rows;
}

// A closed deposit's closing: its interest and its payment, from the
// deposit's closing row of FDnaTran (the first that is no interest credit;
// the first row when it has none). An interest credit ("I") is posted with
// the other credits, so a closing found only among them posts no interest
// here: a deposit's interest lands once.
void planClosing(ImportPlan& plan, const FixedDepositSet& set, const SourceTable& receipts, int r,
                 const SourceTable& transactions, const RowsByDeposit& byDeposit)
{
    const QList<int> rows = byDeposit.value(receipts.text(r, QStringLiteral("FDNo")));
    if (rows.isEmpty())
        return;
    int closing = rows.first();
    for (int t : rows)
        if (transactions.text(t, QStringLiteral("Type")) != QLatin1String("I")) {
            closing = t;
            break;
        }
    const QString acNo = firstSix(receipts, r, QStringLiteral("FDRNO"));
    const QDate closed = receipts.date(r, QStringLiteral("cl_Dt"));
    if (transactions.text(closing, QStringLiteral("Type")) != QLatin1String("I")) {
        post(plan, set,
             interestRow(set, acNo, closed, roundPaise(transactions.number(closing, QStringLiteral("FDINT"))),
                         QStringLiteral("RI"), QStringLiteral("Recent Interest Credited"), QStringLiteral("FCLO")),
             receipts.at(r));
    } else {
        plan.note(QStringLiteral("%1: the deposit %2 has no closing row apart from its interest credits; "
                                 "its interest is posted with them.")
                      .arg(receipts.at(r).where(), acNo));
    }
    post(plan, set, paymentRow(set, acNo, closed, transactions, closing), receipts.at(r));
}

// The receipts: rows of the former FDMaster into FDMaster, each with its
// opening row where the set posts one, and its closing.
void planReceipts(ImportPlan& plan, const FixedDepositSet& set, const SourceTable& receipts,
                  const SourceTable& holders, const SourceTable& transactions)
{
    MasterTarget& target = plan.target(
        QStringLiteral("FDMaster"), QStringLiteral("FdrNo"),
        {QStringLiteral("FdrNo"), QStringLiteral("AcNo"), QStringLiteral("FD_Type"), QStringLiteral("Scheme"),
         QStringLiteral("Fd_Date"), QStringLiteral("Matu_Date"), QStringLiteral("AsOfDate"), QStringLiteral("PMonth"),
         QStringLiteral("PDay"), QStringLiteral("Roi"), QStringLiteral("Fd_Amt"), QStringLiteral("Matu_Amt"),
         QStringLiteral("TransferTo"), QStringLiteral("TrAcNo"), QStringLiteral("Mont_Amt"),
         QStringLiteral("PastIntProv"), QStringLiteral("PastIntPaid"), QStringLiteral("Op_Baldue"),
         QStringLiteral("Cl_Dt"), QStringLiteral("AType"), QStringLiteral("Operated")});

    // A receipt's holder: the first former holder of its number, both made
    // six wide.
    const auto sixWide = [&plan](const QString& number) {
        return padAccountNoQuietly(number, 6, plan.session().isEnglish()).text;
    };
    QHash<QString, int> holderOf;
    if (set.holding == Holding::FromHolder)
        for (int h = 0; h < holders.rowCount(); ++h) {
            const QString acNo = sixWide(holders.text(h, QStringLiteral("AcNo")));
            if (!holderOf.contains(acNo))
                holderOf.insert(acNo, h);
        }
    const RowsByDeposit byDeposit =
        set.history == History::ClosingsAndInterest ? rowsByDeposit(transactions) : RowsByDeposit();

    for (int r = 0; r < receipts.rowCount(); ++r) {
        const QDate started = receipts.date(r, QStringLiteral("St_Date"));
        if (set.takenFrom.isValid() && !onOrAfter(started, set.takenFrom)) {
            plan.skipped(receipts, started.isValid() ? QStringLiteral("started before ") + dayText(set.takenFrom)
                                                     : QStringLiteral("no start date"));
        } else {
            // The receipt's number is the table's key: a receipt without one cannot be kept.
            const QString fdrNo = formerReceiptNo(receipts.strictText(r, QStringLiteral("FDNo")));
            if (!started.isValid())
                plan.note(QStringLiteral("%1: the deposit %2 has no start date (St_Date is empty); it is taken "
                                         "without one.")
                              .arg(receipts.at(r).where(), fdrNo));
            const QString scheme = schemeOf(receipts.text(r, QStringLiteral("FDType")));
            QVariant fdType = set.schemeInto == SchemeInto::Scheme ? unsetText() : textOrUnset(scheme);
            if (set.typeFromName)
                fdType = receipts.text(r, QStringLiteral("FDNAME"));
            const QVariant schemeValue = set.schemeInto == SchemeInto::FdType ? unsetText() : textOrUnset(scheme);
            const double amount = roundPaise(receipts.number(r, QStringLiteral("FdAmt")));
            const QString transferAc = receipts.text(r, QStringLiteral("SAV_NO")).isEmpty()
                                           ? QStringLiteral("")
                                           : plan.padded(receipts, r, QStringLiteral("SAV_NO"));

            // The opening: a row in the ledger, or the opening balance.
            QVariant opening = unsetNumber();
            if (set.openingBy.isEmpty()) {
                opening = amount;
                plan.amountRead(QStringLiteral("FDMaster.Op_Baldue"), amount);
            } else {
                const QDate day = receipts.date(r, set.openingBy);
                if (onOrAfter(day, set.openingFrom)) {
                    TranRow row = depositRow(fdrNo, day);
                    row.TranType = set.openingType;
                    row.Cr_Amt = amount;
                    if (!set.depositHead.isEmpty()) {
                        row.Cr_Ac = set.depositHead;
                    } else {
                        if (scheme.isEmpty())
                            throw ImportRowRefused(
                                receipts.at(r),
                                QStringLiteral("the deposit %1 of %2 names no scheme the society keeps (FDType \"%3\"), "
                                               "so it has no head to be received on")
                                    .arg(fdrNo, dayText(day), receipts.text(r, QStringLiteral("FDType"))));
                        row.Cr_Ac = plan.head(kFixd, scheme);
                    }
                    row.Dr_Ac = receipts.text(r, QStringLiteral("OtherAc")).trimmed();
                    row.Chq_No = set.openingChqNo;
                    row.Narration = set.openingNarration.isEmpty() ? receipts.text(r, QStringLiteral("CBNAR"))
                                                                   : set.openingNarration;
                    row.RptMod = kFixd;
                    post(plan, set, row, receipts.at(r));
                } else {
                    double balance = amount;
                    if (set.pastInterestInOpening)
                        balance = roundPaise(balance + receipts.number(r, QStringLiteral("PastInt")));
                    opening = balance;
                    plan.amountRead(QStringLiteral("FDMaster.Op_Baldue"), balance);
                }
            }

            QVariant atype = set.holding == Holding::Empty ? QVariant(QStringLiteral("")) : unsetText();
            QVariant operated = atype;
            if (set.holding == Holding::FromHolder) {
                const auto h = holderOf.constFind(sixWide(receipts.text(r, QStringLiteral("AcNo"))));
                if (h != holderOf.constEnd()) {
                    atype = holders.text(*h, QStringLiteral("Status"));
                    operated = holders.text(*h, QStringLiteral("Operated"));
                }
            }
            const double months = receipts.number(r, QStringLiteral("Month"));
            const double days = receipts.number(r, QStringLiteral("Day"));
            if (months == 0 && days == 0)
                plan.note(QStringLiteral("%1: the deposit %2 has no term (Month and Day are empty or 0); it is taken "
                                         "without one.")
                              .arg(receipts.at(r).where(), fdrNo));
            plan.add(target,
                     {fdrNo, plan.padded(receipts, r, QStringLiteral("AcNo")), fdType, schemeValue,
                      dateParam(started), dateParam(receipts.date(r, QStringLiteral("Matu_Date"))),
                      dateParam(receipts.date(r, QStringLiteral("todays_Dt"))),
                      months, days,
                      receipts.number(r, QStringLiteral("Roi")), amount,
                      roundPaise(receipts.number(r, QStringLiteral("Matu_Amt"))),
                      // A former deposit with a transfer mark sends its
                      // payments to a saving account.
                      receipts.text(r, QStringLiteral("Trans_To")).isEmpty() ? QStringLiteral("")
                                                                              : QStringLiteral("SAVE"),
                      transferAc, roundPaise(receipts.number(r, QStringLiteral("sav_Amt"))),
                      set.provisionField.isEmpty() ? 0.0 : roundPaise(receipts.number(r, set.provisionField)),
                      roundPaise(receipts.number(r, QStringLiteral("PASTpaid"))), opening,
                      set.closingDate ? dateParam(receipts.date(r, QStringLiteral("cl_Dt")))
                                      : QVariant(QMetaType(QMetaType::QDate)),
                      atype, operated},
                     receipts.at(r));
            plan.taken(receipts);
            plan.amountRead(QStringLiteral("FDMaster.Fd_Amt"), amount);
        }
        if (set.history == History::ClosingsAndInterest && receipts.date(r, QStringLiteral("cl_Dt")).isValid())
            planClosing(plan, set, receipts, r, transactions, byDeposit);
    }
}

// The interest paid on the deposits (FDIntPay): a row for each payment with a date.
void planInterestPaid(ImportPlan& plan, const FixedDepositSet& set, const SourceTable& paid)
{
    // The books stand without one payment: a value of it that cannot be
    // read leaves it out alone.
    for (int r = 0; r < paid.rowCount(); ++r)
        plan.planRecord(paid, r, [&] {
            const QDate day = paid.date(r, QStringLiteral("PDate"));
            if (!day.isValid()) {
                plan.skipped(paid, QStringLiteral("no payment date"));
                return;
            }
            TranRow row = depositRow(firstSix(paid, r, QStringLiteral("FDNo")), day);
            row.M_Type = QStringLiteral("");
            row.TranType = QStringLiteral("FT");
            row.Dr_Amt = paid.number(r, QStringLiteral("Tamt"));
            row.Cr_Ac = set.depositHead;
            row.Dr_Ac = paid.text(r, QStringLiteral("CashbkAc")).trimmed();
            row.Narration = paid.text(r, QStringLiteral("CBNAR"));
            row.RptMod = QStringLiteral("");
            post(plan, set, row, paid.at(r));
            plan.taken(paid);
        });
}

// The former transactions of the deposits.
void planTransactions(ImportPlan& plan, const FixedDepositSet& set, const SourceTable& transactions)
{
    // The books stand without one transaction: a value of it that cannot
    // be read leaves it out alone.
    for (int r = 0; r < transactions.rowCount(); ++r)
        plan.planRecord(transactions, r, [&] {
            const bool credit = transactions.text(r, QStringLiteral("Type")) == QLatin1String("I");
            const double interest = roundPaise(transactions.number(r, QStringLiteral("FDINT")));
            const QString acNo = firstSix(transactions, r, QStringLiteral("FDNo"));
            const QDate day = transactions.date(r, QStringLiteral("TDate"));
            if (set.history == History::ClosingsAndInterest) {
                // The interest credits; the closings went with their deposits.
                if (!credit) {
                    plan.skipped(transactions, QStringLiteral("no interest credit"));
                    return;
                }
                post(plan, set,
                     interestRow(set, acNo, day, interest, QStringLiteral("I"), QStringLiteral("Interest Credited"), kFixd),
                     transactions.at(r));
            } else {
                // Every row: its interest, when it has any, then its payment.
                if (interest != 0)
                    post(plan, set,
                         interestRow(set, acNo, day, interest, credit ? QStringLiteral("I") : QStringLiteral("CI"),
                                     QStringLiteral("Interest Credited"), credit ? kFixd : QStringLiteral("FCLO")),
                         transactions.at(r));
                post(plan, set, paymentRow(set, acNo, day, transactions, r), transactions.at(r));
            }
            plan.taken(transactions);
        });
}

ImportReport importFixedDeposits(Session& session, const QString& folder, const FixedDepositSet& set)
{
    return runImport(session, set.kind, folder, [&set](ImportPlan& plan, ImportSource& source) {
        // The fields each table must hold, by what the set reads.
        QStringList holderFields{QStringLiteral("AcNo"),  QStringLiteral("Op_Dt"), QStringLiteral("Name"),
                                 QStringLiteral("Name1"), QStringLiteral("Name2"), QStringLiteral("Nominee"),
                                 QStringLiteral("Add1"),  QStringLiteral("Add2"),  QStringLiteral("Add3")};
        if (set.memberNo != MemberNo::Empty)
            holderFields << QStringLiteral("mno");
        if (set.cityLine)
            holderFields << QStringLiteral("City");
        if (set.holding == Holding::FromHolder)
            holderFields << QStringLiteral("Status") << QStringLiteral("Operated");
        QStringList receiptFields{
            QStringLiteral("AcNo"),     QStringLiteral("FDNo"),    QStringLiteral("FDType"),   QStringLiteral("St_Date"),
            QStringLiteral("Matu_Date"), QStringLiteral("todays_Dt"), QStringLiteral("Month"), QStringLiteral("Day"),
            QStringLiteral("Roi"),      QStringLiteral("FdAmt"),   QStringLiteral("Matu_Amt"), QStringLiteral("Trans_To"),
            QStringLiteral("SAV_NO"),   QStringLiteral("sav_Amt"), QStringLiteral("PASTpaid")};
        if (set.typeFromName)
            receiptFields << QStringLiteral("FDNAME");
        if (!set.provisionField.isEmpty())
            receiptFields << set.provisionField;
        if (set.closingDate || set.history == History::ClosingsAndInterest)
            receiptFields << QStringLiteral("cl_Dt");
        if (!set.openingBy.isEmpty()) {
            receiptFields << QStringLiteral("OtherAc");
            if (set.openingNarration.isEmpty())
                receiptFields << QStringLiteral("CBNAR");
        }
        if (set.pastInterestInOpening)
            receiptFields << QStringLiteral("PastInt");
        if (set.history == History::ClosingsAndInterest)
            receiptFields << QStringLiteral("FDRNO");
        QStringList transactionFields;
        if (set.history != History::None)
            transactionFields = {QStringLiteral("FDNo"), QStringLiteral("Type"), QStringLiteral("TDate"),
                                 QStringLiteral("FDINT"), QStringLiteral("AmtPaid"), QStringLiteral("CashbkAc")};

        // Every table is opened before anything is planned: a folder that
        // lacks one imports nothing.
        const SourceTable receipts = source.open(QStringLiteral("FDMaster"), receiptFields);
        const SourceTable holders = source.open(QStringLiteral("FDMember"), holderFields);
        const SourceTable transactions =
            set.opensTransactions ? source.open(QStringLiteral("FDnaTran"), transactionFields) : SourceTable();
        const SourceTable paid = set.history == History::ClosingsAndInterest
                                     ? source.open(QStringLiteral("FDIntPay"),
                                                   {QStringLiteral("FDNo"), QStringLiteral("PDate"),
                                                    QStringLiteral("Tamt"), QStringLiteral("CashbkAc"),
                                                    QStringLiteral("CBNAR")})
                                     : SourceTable();

        if (set.kind.replaces) {
            plan.replaceTable(QStringLiteral("FDMember"));
            plan.replaceTable(QStringLiteral("FDMaster"));
            plan.removeLedgerRows(QStringLiteral("M_Type = ?"), {kFixd});
        }
        planHolders(plan, set, holders);
        planReceipts(plan, set, receipts, holders, transactions);
        if (set.history == History::ClosingsAndInterest)
            planInterestPaid(plan, set, paid);
        if (set.history != History::None)
            planTransactions(plan, set, transactions);
    });
}

} // namespace

QString formerReceiptNo(const QString& text)
{
    const QString six = TrimBoth(text).left(6);
    const bool digits = !six.isEmpty() && std::all_of(six.cbegin(), six.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return digits ? six.rightJustified(6, QLatin1Char('0')) : six;
}

ImportReport ImportFixedDeposit(Session& session, const QString& folder)
{
    static const FixedDepositSet set = [] {
        FixedDepositSet s;
        s.kind = {QStringLiteral("FD"), QStringLiteral("fixed deposit"), kEndMessage};
        return s;
    }();
    return importFixedDeposits(session, folder, set);
}

ImportReport ImportOtherFixedDeposit(Session& session, const QString& folder)
{
    static const FixedDepositSet set = [] {
        FixedDepositSet s;
        s.kind = {QStringLiteral("FD-OTHER"), QStringLiteral("other software's fixed deposit"), kEndMessage};
        s.takenFrom = QDate(2010, 4, 1);
        s.memberNo = MemberNo::HolderNo;
        s.cityLine = true;
        s.schemeInto = SchemeInto::Scheme;
        s.holding = Holding::FromHolder;
        s.closingDate = true;
        s.openingBy = QStringLiteral("St_Date");
        s.openingFrom = QDate(2009, 4, 1);
        s.pastInterestInOpening = true;
        s.openingType = QStringLiteral("NF");
        s.depositHead = QStringLiteral("FIX DEPOSIT A/C");
        s.history = History::ClosingsAndInterest;
        s.interestHead = QStringLiteral("INT. ON FIX DEPOSIT A/C");
        s.loanDepositHead = QStringLiteral("SP.LOAN FIX-DEPOSIT A/C");
        return s;
    }();
    return importFixedDeposits(session, folder, set);
}

ImportReport TransferFixedDeposit(Session& session, const QString& folder)
{
    static const FixedDepositSet set = [] {
        FixedDepositSet s;
        s.kind = {QStringLiteral("FD-THIRD"), QStringLiteral("fixed deposit (third set)"), kEndMessage};
        s.memberNo = MemberNo::Padded;
        s.cityLine = true;
        s.schemeInto = SchemeInto::Both;
        s.provisionField = QStringLiteral("opsep_Prov");
        s.holding = Holding::FromHolder;
        s.closingDate = true;
        s.opensTransactions = false;
        s.openingBy = QStringLiteral("St_Date");
        s.openingFrom = QDate(2009, 4, 1);
        s.openingNarration = QStringLiteral("FD Received");
        s.openingChqNo = QStringLiteral("0");
        return s;
    }();
    return importFixedDeposits(session, folder, set);
}

ImportReport ConvertSarvelFixedDeposit(Session& session, const QString& folder)
{
    static const FixedDepositSet set = [] {
        FixedDepositSet s;
        s.kind = {QStringLiteral("FD-SARVEL"), QStringLiteral("Sarvel fixed deposit"), kEndMessage, true};
        s.memberNo = MemberNo::HolderNo;
        s.cityLine = true;
        s.schemeInto = SchemeInto::Scheme;
        s.typeFromName = true;
        s.holding = Holding::Unset;
        s.closingDate = true;
        s.openingBy = QStringLiteral("todays_Dt");
        s.openingFrom = QDate(2010, 4, 1);
        s.pastInterestInOpening = true;
        s.openingType = QStringLiteral("NF");
        s.depositHead = QStringLiteral("SABHASAD FIX DEPOSIT A/C.");
        s.history = History::EveryRow;
        s.interestHead = QStringLiteral("EXP. INT. PAYABLE");
        return s;
    }();
    return importFixedDeposits(session, folder, set);
}

} // namespace kovira
