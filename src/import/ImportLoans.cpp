#include "import/ImportLoans.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/AccountLookups.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace kovira {

namespace {

// The sanction date of a loan whose former record has none: an old loan,
// carried with its balance due.
const QDate kNoSanctionDate(1950, 1, 1);

const QString kNewLoanGiven = QStringLiteral("New Loan Given");
const QString kLoanTransferOver = QStringLiteral("process over for Loan Transfer");
const QString kProcessOver = QStringLiteral("Process Over");

// Where a set's loan products come from.
enum class Products {
    Source,       // the former Lo_Multi; each product's head from its Policy.ini section
    SourceNamed,  // the former Lo_Multi; each product's head by its name (kNamedProductHeads)
    Stored,       // the society's own, under the former codes; the former Lo_Multi need only be there
    Sarvel,       // the Sarvel society's nine (kSarvelProducts), each added unless its code is kept
};

// What a loan sanctioned on or after the cut-over brings into the ledger.
enum class NewLoan {
    Voucher,  // the loan debited; the share, the stamp and the cash paid credited
    Row,      // the loan debited against the cash-book head that paid it
    None,
};

// When a loan carries its balance due (Op_Baldue) rather than new-loan rows.
enum class Opening {
    BeforeCutOver,
    Never,
    Always,
};

// The loan's rate of interest (Roi).
enum class Rate {
    Zero,
    None,    // left empty
    RofInt,  // the former ROF_INT
};

// The head of a loan transaction (Cr_Ac).
enum class TranHead {
    Product,       // the head of the product of its LoType
    LoPost,        // the former row's own Lo_Post, which must be there
    LoPostOrNone,  // the former row's own Lo_Post; an empty one names none
};

// One set's loan import of the loan products' tables.
struct LoanSet {
    ImportKind kind;
    Products products;
    QDate cutOver;
    Opening opening;
    NewLoan newLoan;
    Rate rate;
    TranHead tranHead;
    // The field of the former loan that must be on or after the cut-over for
    // the loan to be taken; empty: every loan is taken.
    QString takenFrom;
    // A former loan without a number is passed over (else it refuses the run).
    bool skipsLoanWithoutNumber = false;
    // The heads of the new-loan rows are the products' LoanPost as they
    // stand, and the rows the run writes get the heads their numbers call
    // for (fixHeadsByNumber) before anything is written.
    bool headsByNumber = false;
};

// The heads of the other software's products, by the product's name as it
// stands (letter case and blanks count).
const QHash<QString, QString> kNamedProductHeads{
    {QStringLiteral("JAT JAMIN LOAN"), QStringLiteral("MEMBERS LOAN A/C")},
    {QStringLiteral("JATJAMIN LOAN \"B\" A/C"), QStringLiteral("JATJAMIN LOAN B A/C")},
    {QStringLiteral("F.D.LOAN"), QStringLiteral("F.D. LOAN")},
    {QStringLiteral("STAF LOAN A/C"), QStringLiteral("STAF LOAN A/C")},
    {QStringLiteral("ESTATE LOAN A/C"), QStringLiteral("ESTATE LOAN A/C")},
    {QStringLiteral("OVERDRFT LOAN"), QStringLiteral("OVERDRFT LOAN")},
    {QStringLiteral("CANZUMAR LOAN A/C"), QStringLiteral("CANZUMAR LOAN A/C")},
};

// The Sarvel society's loan types, written as its former system named them.
const QList<LoanProduct> kSarvelProducts{
    {1, QStringLiteral("SABHASAD LOAN"), QStringLiteral("SABHASAD LOAN A/C"), QString()},
    {2, QStringLiteral("VAPRASI LOAN"), QStringLiteral("VAPRASI LOAN A/C"), QString()},
    {3, QStringLiteral("f.D.AGAINST LOAN"), QStringLiteral("LOAN AGAINST F.D. A/C"), QString()},
    {4, QStringLiteral("PIGMI AGAINST LOAN"), QStringLiteral("LOAN AGAINT Ravanti"), QString()},
    {5, QStringLiteral("AGENTS LOAN"), QStringLiteral("LOAN TO AGENT"), QString()},
    {6, QStringLiteral("KARMACHARI LOAN"), QStringLiteral("LOAN TO STAFF"), QString()},
    {7, QStringLiteral("HOUSING LOAN"), QStringLiteral("HOUSING LOAN A/C"), QString()},
    {8, QStringLiteral("OVERDRAFT LOAN"), QStringLiteral("OVERDRAFT LOAN"), QString()},
    {9, QStringLiteral("SWARNIM GUJ.M.UTKAR.LOAN"), QStringLiteral("SWARNIM GUJ.M.UTKAR.LOAN"), QString()},
};

// One set's import of the loans against daily deposits.
struct DepositLoanSet {
    ImportKind kind;
    // A loan sanctioned on or before it carries its balance due; a later one
    // brings its disbursement.
    QDate cutOver;
};

// The product code of a former field: a whole number that a code can be,
// or nothing (empty, a text that is not one, or a number such as 1e11 or
// 12.5 that is no code).
std::optional<int> productCode(const SourceTable& table, int row, const QString& field)
{
    const QVariant v = table.value(row, field);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = sourceText(v).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

// An amount of a former field, rounded to paise; NULL for an empty one.
QVariant amountAsRead(const SourceTable& table, int row, const QString& field)
{
    return table.isNull(row, field) ? QVariant() : QVariant(roundPaise(table.number(row, field)));
}

// The cheque number of a former cash-book narration: its first number, as
// text ("0" when it holds none).
QString chequeNo(const QString& narration)
{
    return QString::number(ExtractNumber(narration, 1), 'g', 15);
}

// "B", "D" and "C" credit the loan (exactly so: "b" is a debit).
bool creditsLoan(const QString& type)
{
    return type == QLatin1String("B") || type == QLatin1String("D") || type == QLatin1String("C");
}

QString money(double amount)
{
    return QString::number(roundPaise(amount), 'f', 2);
}

// A ledger row about to be planned, with the former row it comes from.
struct LoanRow {
    TranRow row;
    SourceRow origin;
};

// Plans a ledger row with the amounts and head movements it brings.
void post(ImportPlan& plan, const TranRow& row, const SourceRow& origin)
{
    if (row.M_Type == AccountKind::LOAN && row.Cr_Ac.isEmpty())
        plan.note(QStringLiteral("%1: the row of loan %2 names no loan head.").arg(origin.where(), row.AcNo));
    plan.addLedgerRow(row, origin);
    plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt);
    plan.amountRead(QStringLiteral("TranMast"), row.Dr_Amt);
    // An opening row moves no head: the head's balance leaves it out.
    if (row.TranType.trimmed() != TranCode::Opening) {
        plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
        plan.headMoved(row.Dr_Ac, row.Dr_Amt - row.Cr_Amt);
    }
    if (row.Dr_Ac.isEmpty() && !row.Dr_Ac.isNull())
        plan.note(QStringLiteral("%1: the row of %2 names no other head.").arg(origin.where(), row.AcNo));
}

// The products a set's loans are looked up in, by code: the society's own
// and the ones this run adds.
class ProductBook {
public:
    explicit ProductBook(Database& db)
    {
        for (const LoanProduct& p : LoanProductList(db))
            m_byCode.insert(p.code, p);
    }
    bool has(int code) const { return m_byCode.contains(code); }
    void add(const LoanProduct& p) { m_byCode.insert(p.code, p); }
    std::optional<LoanProduct> find(std::optional<int> code) const
    {
        if (!code)
            return std::nullopt;
        const auto it = m_byCode.constFind(*code);
        return it == m_byCode.constEnd() ? std::nullopt : std::optional<LoanProduct>(*it);
    }
    // The head of the loans of a product code, for the former row `origin`
    // that needs it: the product's LoanPost, else its section's
    // LoanPosting; a product with neither refuses the run naming the
    // setting. A code that no product has takes its section's LoanPosting
    // when that is set; otherwise the row is noted, and refuseCodesWithoutProduct
    // refuses the run once every row is planned.
    QString head(ImportPlan& plan, int code, const SourceRow& origin) const
    {
        const QString section = LoanProductSection(code);
        if (const auto p = find(code)) {
            const QString h = ProductLoanHead(plan.session(), *p);
            if (!h.isEmpty())
                return h;
            return plan.head(section, QStringLiteral("LoanPosting"));
        }
        const QString h = plan.session().PolicyIni.GetValue(section, QStringLiteral("LoanPosting")).trimmed();
        if (h.isEmpty())
            m_withoutProduct[code] << origin;
        return h;
    }

    // Refuses the run when a row needed the head of a former loan type that
    // no product has, naming the type, the loans that carry it and the
    // rows that needed it.
    void refuseCodesWithoutProduct(const SourceTable& loans) const
    {
        if (m_withoutProduct.isEmpty())
            return;
        const auto records = [](const QList<int>& numbers) {
            QStringList shown;
            for (int i = 0; i < numbers.size() && i < 20; ++i)
                shown << QString::number(numbers[i]);
            if (numbers.size() > 20)
                shown << QStringLiteral("and %1 more").arg(numbers.size() - 20);
            return shown.join(QStringLiteral(", "));
        };
        QStringList lines;
        for (auto it = m_withoutProduct.cbegin(); it != m_withoutProduct.cend(); ++it) {
            QList<int> carriers;
            for (int r = 0; r < loans.rowCount(); ++r)
                if (productCode(loans, r, QStringLiteral("LoType")) == it.key())
                    carriers << loans.at(r).record;
            // The rows that needed the head, by table, in their order.
            QMap<QString, QList<int>> needing;
            QStringList tables;
            for (const SourceRow& o : it.value()) {
                if (!tables.contains(o.table))
                    tables << o.table;
                if (!needing[o.table].contains(o.record))
                    needing[o.table] << o.record;
            }
            const auto counted = [&records](const QString& table, const QList<int>& numbers) {
                return QStringLiteral("%1, %2 %3")
                    .arg(table, numbers.size() == 1 ? QStringLiteral("record") : QStringLiteral("records"),
                         records(numbers));
            };
            QStringList needs;
            for (const QString& t : std::as_const(tables))
                needs << counted(t, needing[t]);
            const QString carried =
                carriers.isEmpty()
                    ? QStringLiteral("no loan of %1 carries it").arg(loans.name())
                    : QStringLiteral("%1 (%2)")
                          .arg(carriers.size() == 1 ? QStringLiteral("1 loan carries it")
                                                    : QStringLiteral("%1 loans carry it").arg(carriers.size()),
                               counted(loans.name(), carriers));
            lines << QStringLiteral("The former loan type %1 has no loan product: %2, and these rows need its head: "
                                    "%3. Make a loan product of code %1 first (its head is then found as for every "
                                    "product), then import again.")
                         .arg(it.key())
                         .arg(carried, needs.join(QStringLiteral("; ")));
        }
        throw KoviraError(lines.join(QLatin1Char('\n')) + QStringLiteral(" Nothing was imported."));
    }

private:
    QMap<int, LoanProduct> m_byCode;
    mutable QMap<int, QList<SourceRow>> m_withoutProduct;
};

const QStringList kProductColumns{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("LoanPost"),
                                  QStringLiteral("LinkWith")};

void planProduct(ImportPlan& plan, ProductBook& book, const LoanProduct& p, const SourceRow& origin)
{
    MasterTarget& target = plan.target(QStringLiteral("Lo_Multi"), QStringLiteral("Code"), kProductColumns);
    auto orNull = [](const QString& text) { return text.isNull() ? QVariant() : QVariant(text); };
    plan.add(target, {p.code, p.name, orNull(p.loanPost), orNull(p.linkWith)}, origin);
    book.add(p);
}

void planSourceProducts(ImportPlan& plan, ProductBook& book, const SourceTable& products, const LoanSet& set)
{
    // The loans name their product by its code: a code the former table
    // gives twice names no one product.
    QHash<int, SourceRow> given;
    for (int r = 0; r < products.rowCount(); ++r) {
        const std::optional<int> code = productCode(products, r, QStringLiteral("Code"));
        if (!code)
            throw ImportRowRefused(products.at(r), QStringLiteral("Code \"%1\" is no product code")
                                                       .arg(products.text(r, QStringLiteral("Code"))));
        if (const auto first = given.constFind(*code); first != given.cend())
            throw ImportRowRefused(products.at(r), QStringLiteral("the field Code gives the product code %1, which %2 "
                                                                  "gives already: the loans of code %1 would name "
                                                                  "no one product")
                                                       .arg(*code)
                                                       .arg(first->where()));
        given.insert(*code, products.at(r));
        if (book.has(*code)) {
            plan.skipped(products, QStringLiteral("product kept already"));
            plan.note(QStringLiteral("%1: Lo_Multi holds the product %2 already; its loans name the one kept.")
                          .arg(products.at(r).where())
                          .arg(*code));
            continue;
        }
        LoanProduct p;
        p.code = *code;
        p.name = products.text(r, QStringLiteral("Name"));
        if (set.products == Products::SourceNamed)
            p.loanPost = kNamedProductHeads.value(p.name);
        else
            p.loanPost =
                plan.session().PolicyIni.GetValue(LoanProductSection(*code), QStringLiteral("LoanPosting")).trimmed();
        p.linkWith = QStringLiteral("");
        planProduct(plan, book, p, products.at(r));
        plan.taken(products);
    }
}

void planSarvelProducts(ImportPlan& plan, ProductBook& book)
{
    for (int i = 0; i < kSarvelProducts.size(); ++i) {
        const LoanProduct& p = kSarvelProducts[i];
        if (book.has(p.code)) {
            plan.note(QStringLiteral("Lo_Multi holds the loan type %1 already; it is not added again.").arg(p.code));
            continue;
        }
        planProduct(plan, book, p, SourceRow{QStringLiteral("the Sarvel society's loan types"), i + 1});
    }
}

const QStringList kLoanColumns{
    QStringLiteral("Lno"),    QStringLiteral("LoanType"), QStringLiteral("Mno"),     QStringLiteral("Jamin1"),
    QStringLiteral("Jamin2"), QStringLiteral("TMno"),     QStringLiteral("tJamin1"), QStringLiteral("tJamin2"),
    QStringLiteral("SecDate"), QStringLiteral("InstFrom"), QStringLiteral("Sec_Amt"), QStringLiteral("cl_Dt"),
    QStringLiteral("LoanAmt"), QStringLiteral("InstAmt"), QStringLiteral("Roi"),     QStringLiteral("Op_Baldue"),
    QStringLiteral("Op_PaidOut")};

// The fields of the former LoanMast that a set reads.
QStringList loanFields(const LoanSet& set)
{
    QStringList f{QStringLiteral("Lno"),       QStringLiteral("mno"),     QStringLiteral("Jmno1"),
                  QStringLiteral("Jmno2"),     QStringLiteral("Op_Dt"),   QStringLiteral("INST_FROM"),
                  QStringLiteral("Lon_Amt"),   QStringLiteral("cl_Dt"),   QStringLiteral("Ins_Amt"),
                  QStringLiteral("LoType")};
    if (set.opening != Opening::Never)
        f << QStringLiteral("Op_Baldue");
    if (set.newLoan == NewLoan::Voucher)
        f << QStringLiteral("CBNerra") << QStringLiteral("ShareAmt") << QStringLiteral("Building")
          << QStringLiteral("CashBk") << QStringLiteral("CashbkAc");
    else if (set.newLoan == NewLoan::Row)
        f << QStringLiteral("CBNerra") << QStringLiteral("CashbkAc");
    if (set.rate == Rate::RofInt)
        f << QStringLiteral("ROF_INT");
    if (!set.takenFrom.isEmpty() && !f.contains(set.takenFrom))
        f << set.takenFrom;
    return f;
}

// The four rows of a new loan's voucher, which must balance: the loan's
// whole amount debited to its head, the share and the stamp deducted from
// it and the cash paid out credited. A voucher that does not balance is
// listed in `unbalanced` and written by no run.
void planVoucher(ImportPlan& plan, const ProductBook& book, const SourceTable& loans, int r, const QString& lno,
                 const QString& mno, const QDate& sanctioned, double amount, QStringList& unbalanced,
                 const QHash<QString, QString>& formerNames, QList<LoanRow>& ledger)
{
    const SourceRow origin = loans.at(r);
    const std::optional<int> code = productCode(loans, r, QStringLiteral("LoType"));
    if (!code)
        throw ImportRowRefused(origin, QStringLiteral("LoType \"%1\" is no product code")
                                           .arg(loans.text(r, QStringLiteral("LoType"))));
    const QString cheque = chequeNo(loans.strictText(r, QStringLiteral("CBNerra")));
    bool numbered = false;
    const double recNo = lno.right(4).toInt(&numbered);
    if (!numbered || lno.size() < 4)
        throw ImportRowRefused(origin, QStringLiteral("the loan number \"%1\" does not end in the four digits of "
                                                      "its voucher's number")
                                           .arg(lno));
    const double share = roundPaise(loans.number(r, QStringLiteral("ShareAmt")));
    const double stamp = roundPaise(loans.number(r, QStringLiteral("Building")));
    const double cash = roundPaise(loans.number(r, QStringLiteral("CashBk")));
    if (roundPaise(share + stamp + cash) != amount) {
        unbalanced << QStringLiteral("%1: loan %2 of %3 for %4 against share %5, stamp %6 and cash %7")
                          .arg(origin.where(), lno, sanctioned.toString(QStringLiteral("dd/MM/yyyy")), money(amount),
                               money(share), money(stamp), money(cash));
        return;
    }
    const QString deducted = QStringLiteral("Diduct from Loan ") + lno;
    auto leg = [&](double sid, const QString& kind, const QString& acNo, const QString& mnoOf) {
        TranRow row;
        row.Rec_No = recNo;
        row.Sid = sid;
        row.M_Type = kind;
        row.AcNo = acNo;
        row.Mno = mnoOf;
        row.TranDate = sanctioned;
        row.TranType = QStringLiteral("");
        row.Chq_No = QStringLiteral("");
        return row;
    };
    TranRow loan = leg(0, AccountKind::LOAN, lno, QStringLiteral(""));
    loan.Dr_Amt = amount;
    loan.Cr_Ac = book.head(plan, *code, origin);
    loan.Chq_No = cheque;
    loan.Narration = kNewLoanGiven;
    loan.RptMod = AccountKind::LOAN;
    TranRow shareRow = leg(1, AccountKind::MEMB, mno, mno);
    shareRow.Cr_Amt = share;
    shareRow.Cr_Ac = QStringLiteral("SHARE CAPITAL A/C");
    shareRow.Narration = deducted;
    shareRow.RptMod = WriterCode::NEWL;
    TranRow stampRow = leg(8, QStringLiteral(""), QStringLiteral(""), mno);
    stampRow.Cr_Amt = stamp;
    stampRow.Cr_Ac = QStringLiteral("ADHESIVE STAMP A/C");
    stampRow.Narration = deducted;
    stampRow.RptMod = WriterCode::NEWL;
    TranRow cashRow = leg(0, QStringLiteral(""), QStringLiteral(""), mno);
    cashRow.Cr_Amt = cash;
    cashRow.Cr_Ac = loans.text(r, QStringLiteral("CashbkAc"));
    cashRow.Chq_No = cheque;
    // The borrower's name as the books keep it, else as the former members'
    // table gives it (the member import not run yet).
    cashRow.Narration = GetAccountName(plan.session(), mno, AccountKind::MEMB);
    if (cashRow.Narration.isEmpty())
        cashRow.Narration = formerNames.value(importKey(mno), QStringLiteral(""));
    if (cashRow.Narration.isEmpty())
        plan.note(QStringLiteral("%1: the borrower %2 of loan %3 is neither a member of the society nor in the former "
                                 "members' table (MMMember); the cash row is written without the borrower's name.")
                      .arg(origin.where(), mno, lno));
    cashRow.RptMod = WriterCode::NEWL;
    if (cashRow.Cr_Ac.isEmpty() && cash != 0)
        plan.note(QStringLiteral("%1: the cash paid for loan %2 names no cash-book head (CashbkAc is empty).")
                      .arg(origin.where(), lno));
    for (const TranRow& row : {loan, shareRow, stampRow, cashRow})
        ledger.append({row, origin});
}

// The one row of a new loan: its whole amount debited to its head against
// the cash-book head that paid it out.
void planNewLoanRow(ImportPlan& plan, const ProductBook& book, const SourceTable& loans, int r, const QString& lno,
                    const QDate& sanctioned, double amount, const LoanSet& set, QList<LoanRow>& ledger)
{
    const std::optional<int> code = productCode(loans, r, QStringLiteral("LoType"));
    TranRow row;
    row.Rec_No = 0;
    row.Sid = 0;
    row.M_Type = AccountKind::LOAN;
    row.AcNo = lno;
    row.Mno = QStringLiteral("");
    row.TranDate = sanctioned;
    row.TranType = QStringLiteral("");
    row.Dr_Amt = amount;
    if (set.headsByNumber) {
        const auto product = book.find(code);
        row.Cr_Ac = product ? product->loanPost : QStringLiteral("");
        if (row.Cr_Ac.isNull())
            row.Cr_Ac = QStringLiteral("");
    } else {
        if (!code)
            throw ImportRowRefused(loans.at(r), QStringLiteral("LoType \"%1\" is no product code")
                                                    .arg(loans.text(r, QStringLiteral("LoType"))));
        row.Cr_Ac = book.head(plan, *code, loans.at(r));
    }
    row.Dr_Ac = loans.text(r, QStringLiteral("CashbkAc"));
    row.Chq_No = chequeNo(loans.text(r, QStringLiteral("CBNerra")));
    row.Narration = kNewLoanGiven;
    row.RptMod = AccountKind::LOAN;
    ledger.append({row, loans.at(r)});
}

void planLoans(ImportPlan& plan, const ProductBook& book, const SourceTable& loans, const LoanSet& set,
               const QHash<QString, QString>& formerNames,
               FormerLoanFigures& figures, QList<LoanRow>& ledger)
{
    MasterTarget& target = plan.target(QStringLiteral("LoanMast"), QStringLiteral("Lno"), kLoanColumns);
    QStringList unbalanced;
    const QString before = QStringLiteral("%1 before %2").arg(set.takenFrom, set.cutOver.toString(QStringLiteral("dd/MM/yyyy")));
    for (int r = 0; r < loans.rowCount(); ++r) {
        // The Sarvel converter shows the loan in hand in its caption.
        if (set.products == Products::Sarvel)
            plan.inHand(loans.text(r, QStringLiteral("Lno")));
        if (!set.takenFrom.isEmpty()) {
            const QDate from = loans.date(r, set.takenFrom);
            if (!from.isValid()) {
                plan.skipped(loans, QStringLiteral("no ") + set.takenFrom);
                continue;
            }
            if (from < set.cutOver) {
                plan.skipped(loans, before);
                continue;
            }
        }
        if (set.skipsLoanWithoutNumber && loans.isNull(r, QStringLiteral("Lno"))) {
            plan.skipped(loans, QStringLiteral("no loan number"));
            continue;
        }
        if (loans.text(r, QStringLiteral("Lno")) == importmarker::loan) {
            plan.skipped(loans, QStringLiteral("marker row"));
            continue;
        }
        loans.strictText(r, QStringLiteral("Lno"));
        loans.strictText(r, QStringLiteral("mno"));
        const QString lno = plan.padded(loans, r, QStringLiteral("Lno"));
        const QString mno = plan.padded(loans, r, QStringLiteral("mno"));
        const QDate opened = loans.date(r, QStringLiteral("Op_Dt"));
        const QDate sanctioned = opened.isValid() ? opened : kNoSanctionDate;
        const QVariant amount = amountAsRead(loans, r, QStringLiteral("Lon_Amt"));
        const bool old =
            set.opening == Opening::Always || (set.opening == Opening::BeforeCutOver && sanctioned < set.cutOver);
        const QVariant balanceDue = old ? amountAsRead(loans, r, QStringLiteral("Op_Baldue")) : QVariant();
        const QVariant instalment = amountAsRead(loans, r, QStringLiteral("Ins_Amt"));
        const double paidBefore =
            figures.loan(plan, lno, amount.toDouble(), balanceDue.toDouble(), instalment.toDouble(), old, loans.at(r),
                         {QStringLiteral("Lon_Amt"), QStringLiteral("Op_Baldue"), QStringLiteral("Ins_Amt")});
        QVariant rate;
        if (set.rate == Rate::Zero)
            rate = 0.0;
        else if (set.rate == Rate::RofInt)
            rate = loans.number(r, QStringLiteral("ROF_INT"));
        if (!old && set.newLoan == NewLoan::Voucher)
            planVoucher(plan, book, loans, r, lno, mno, sanctioned, amount.toDouble(), unbalanced, formerNames,
                        ledger);
        else if (!old && set.newLoan == NewLoan::Row)
            planNewLoanRow(plan, book, loans, r, lno, sanctioned, amount.toDouble(), set, ledger);
        const auto product = book.find(productCode(loans, r, QStringLiteral("LoType")));
        if (!product)
            plan.note(QStringLiteral("%1: the loan %2 names the loan type \"%3\" (LoType), which no product of "
                                     "Lo_Multi has; the loan is taken without a product.")
                          .arg(loans.at(r).where(), lno, loans.text(r, QStringLiteral("LoType")).trimmed()));
        plan.add(target,
                 {lno, product ? product->name : QStringLiteral(""), mno, plan.padded(loans, r, QStringLiteral("Jmno1")),
                  plan.padded(loans, r, QStringLiteral("Jmno2")), 0.0, 0.0, 0.0, dateParam(sanctioned),
                  dateParam(loans.date(r, QStringLiteral("INST_FROM"))), amount,
                  dateParam(loans.date(r, QStringLiteral("cl_Dt"))), amount, instalment, rate, balanceDue, paidBefore},
                 loans.at(r));
        plan.taken(loans);
        plan.amountRead(QStringLiteral("LoanMast.LoanAmt"), amount.toDouble());
        plan.amountRead(QStringLiteral("LoanMast.Op_Baldue"), balanceDue.toDouble());
    }
    if (!unbalanced.isEmpty())
        throw KoviraError(QStringLiteral("These new loans' vouchers do not balance (the loan is not its share, stamp "
                                         "and cash together):\n%1\nNothing was imported.")
                              .arg(unbalanced.join(QLatin1Char('\n'))));
}

// The loans' transactions: the loan's head in Cr_Ac, the other head in
// Dr_Ac, the side in which amount is set. A row without a date is none.
// The loans' transactions of either kind of former table: each dated row
// one ledger row of its loan (`loanOf`), on the loan's head (`headOf`) in
// Cr_Ac whichever its side, TDetail its narration.
void planTransactions(ImportPlan& plan, const SourceTable& trans, const std::function<QString(int)>& loanOf,
                      const std::function<QString(int)>& headOf, QList<LoanRow>& ledger)
{
    for (int r = 0; r < trans.rowCount(); ++r) {
        // The books stand without one transaction: a value of it that
        // cannot be read leaves it out alone.
        std::optional<TranRow> planned;
        plan.planRecord(trans, r, [&] {
            planned.reset();
            const QDate day = trans.date(r, QStringLiteral("TDate"));
            if (!day.isValid()) {
                plan.skipped(trans, QStringLiteral("no date"));
                return;
            }
            const QString type = trans.text(r, QStringLiteral("Type"));
            const double amount = roundPaise(trans.number(r, QStringLiteral("Tamt")));
            TranRow row;
            row.Rec_No = 0;
            row.Sid = 0;
            row.M_Type = AccountKind::LOAN;
            row.AcNo = loanOf(r);
            row.TranDate = day;
            row.TranType = type;
            row.Cr_Amt = creditsLoan(type) ? amount : 0;
            row.Dr_Amt = creditsLoan(type) ? 0 : amount;
            row.Cr_Ac = headOf(r);
            row.Dr_Ac = trans.text(r, QStringLiteral("OtherAc"));
            row.Narration = trans.text(r, QStringLiteral("TDetail"));
            row.RptMod = AccountKind::LOAN;
            // Planned once the loans' heads are known: its texts are held to
            // the books here.
            holdTextsToTheBooks(row, trans.at(r));
            plan.taken(trans);
            planned = row;
        });
        if (planned)
            ledger.append({*planned, trans.at(r)});
    }
}

void planLoanTransactions(ImportPlan& plan, const ProductBook& book, const SourceTable& trans, const LoanSet& set,
                          QList<LoanRow>& ledger)
{
    const auto loanOf = [&](int r) {
        if (set.products == Products::Sarvel)
            plan.inHand(trans.text(r, QStringLiteral("Lno")));
        return plan.padded(trans, r, QStringLiteral("Lno"));
    };
    const auto headOf = [&](int r) {
        if (set.tranHead == TranHead::LoPost)
            return trans.strictText(r, QStringLiteral("Lo_Post"));
        if (set.tranHead == TranHead::LoPostOrNone)
            return trans.text(r, QStringLiteral("Lo_Post"));
        const std::optional<int> code = productCode(trans, r, QStringLiteral("LoType"));
        if (!code)
            throw ImportRowRefused(trans.at(r), QStringLiteral("LoType \"%1\" is no product code, so the row has no "
                                                               "loan head")
                                                    .arg(trans.text(r, QStringLiteral("LoType"))));
        return book.head(plan, *code, trans.at(r));
    };
    planTransactions(plan, trans, loanOf, headOf, ledger);
}

bool beginsWith(const QString& acNo, const char* prefix)
{
    return UpperKeyLetters(acNo).startsWith(UpperKeyLetters(QString::fromLatin1(prefix)));
}

bool sameCode(const QString& a, const char* b)
{
    return SameName(a.trimmed(), QString::fromLatin1(b));
}

// The heads the other software's loan numbers call for, given in this order
// to the rows this run writes (never to rows already in the books): the
// interest of a secured loan ("S...", type "I") to its income head; a row
// without a loan head to the head of its loan's kind: "R..." unsecured,
// "S..." secured, "F..." against a fixed deposit; and every row of a loan
// linked to a deposit ("R0L...") but its opening to that head, whatever it
// names. An empty head is the empty text, not a missing one.
void fixHeadsByNumber(QList<LoanRow>& ledger)
{
    auto empty = [](const QString& head) { return head.isEmpty() && !head.isNull(); };
    for (LoanRow& l : ledger) {
        TranRow& row = l.row;
        if (beginsWith(row.AcNo, "S") && sameCode(row.TranType, "I"))
            row.Dr_Ac = QStringLiteral("INT.ON SECURED LOAN A/C");
        if (beginsWith(row.AcNo, "R") && empty(row.Cr_Ac))
            row.Cr_Ac = QStringLiteral("UNSECURED LOAN A/C");
        if (beginsWith(row.AcNo, "S") && empty(row.Cr_Ac))
            row.Cr_Ac = QStringLiteral("SECURD LOAN A/C");
        if (beginsWith(row.AcNo, "R0L") && !sameCode(row.TranType, "**"))
            row.Cr_Ac = QStringLiteral("V.U.N.LINKED LOAN A/C");
        if (beginsWith(row.AcNo, "F") && empty(row.Cr_Ac))
            row.Cr_Ac = QStringLiteral("FIX DEPOSIT LOAN A/C");
    }
}

// The members' names of the former members' table (MMMember: mno, MName),
// by their numbers as the books compare them, where the folder holds it:
// the names a new loan's cash row is narrated by before the member import
// has brought the members in. A table without those fields gives none; a
// name that cannot be read is passed over.
QHash<QString, QString> formerMemberNames(ImportPlan& plan, ImportSource& source)
{
    QHash<QString, QString> names;
    if (!source.holds(QStringLiteral("MMMember")))
        return names;
    SourceTable members;
    try {
        members = source.open(QStringLiteral("MMMember"), {QStringLiteral("mno"), QStringLiteral("MName")});
    } catch (const KoviraError&) {
        return names;
    }
    for (int r = 0; r < members.rowCount(); ++r) {
        try {
            const QString mno =
                padAccountNoQuietly(members.text(r, QStringLiteral("mno")), 6, plan.session().isEnglish()).text;
            const QString name = members.text(r, QStringLiteral("MName"));
            if (!mno.trimmed().isEmpty() && !name.isEmpty() && !names.contains(importKey(mno)))
                names.insert(importKey(mno), name);
        } catch (const ImportRowRefused&) {
        }
    }
    return names;
}

ImportReport importLoans(Session& session, const QString& folder, const LoanSet& set)
{
    return runImport(session, set.kind, folder, [&set](ImportPlan& plan, ImportSource& source) {
        // Every table is opened before anything is planned: a folder that
        // lacks one imports nothing.
        SourceTable products;
        if (set.products != Products::Sarvel)
            products = source.open(QStringLiteral("Lo_Multi"),
                                   set.products == Products::Stored
                                       ? QStringList()
                                       : QStringList{QStringLiteral("Code"), QStringLiteral("Name")});
        const SourceTable loans = source.open(QStringLiteral("LoanMast"), loanFields(set));
        const SourceTable trans = source.open(
            QStringLiteral("LoanTran"),
            {QStringLiteral("TDate"), QStringLiteral("Lno"), QStringLiteral("Type"), QStringLiteral("Tamt"),
             set.tranHead == TranHead::Product ? QStringLiteral("LoType") : QStringLiteral("Lo_Post"),
             QStringLiteral("OtherAc"), QStringLiteral("TDetail")});
        ProductBook book(plan.session().db());
        if (set.products == Products::Sarvel)
            planSarvelProducts(plan, book);
        else if (set.products != Products::Stored)
            planSourceProducts(plan, book, products, set);
        QList<LoanRow> ledger;
        FormerLoanFigures figures;
        planLoans(plan, book, loans, set, formerMemberNames(plan, source), figures, ledger);
        planLoanTransactions(plan, book, trans, set, ledger);
        book.refuseCodesWithoutProduct(loans);
        if (set.headsByNumber)
            fixHeadsByNumber(ledger);
        for (const LoanRow& l : std::as_const(ledger))
            post(plan, l.row, l.origin);
        figures.checkOnceHeld(plan, QStringLiteral("Tamt"));
    });
}

// ---------------------------------------------------------------------------
// Loans against daily deposits

const int kDepositLoanCode = 99;

// The product of the loans against daily deposits: the society's product
// 99 when it keeps one, else the one this run adds.
LoanProduct depositLoanProduct(ImportPlan& plan, ProductBook& book)
{
    if (const auto kept = book.find(kDepositLoanCode)) {
        plan.note(QStringLiteral("Lo_Multi holds the product %1 (\"%2\") already; the loans name it.")
                      .arg(kDepositLoanCode)
                      .arg(kept->name));
        return *kept;
    }
    LoanProduct p;
    p.code = kDepositLoanCode;
    p.name = QStringLiteral("DAILY DEPOSIT LOAN");
    p.loanPost = QStringLiteral("DAILY DEPOSIT LOAN A/C");
    p.linkWith = QStringLiteral("Daily Deposit");
    planProduct(plan, book, p, SourceRow{QStringLiteral("the daily deposit loans' product"), 0});
    return p;
}

const QStringList kDepositLoanColumns = kLoanColumns + QStringList{QStringLiteral("Op_InsPaid"), QStringLiteral("FrmAcNo"),
                                                                     QStringLiteral("FrmType")};

ImportReport importDepositLoans(Session& session, const QString& folder, const DepositLoanSet& set)
{
    return runImport(session, set.kind, folder, [&set](ImportPlan& plan, ImportSource& source) {
        const SourceTable loans = source.open(
            QStringLiteral("PiLonMas"), {QStringLiteral("PiLno"), QStringLiteral("MemNo"), QStringLiteral("Op_Dt"),
                                         QStringLiteral("Lon_Amt"), QStringLiteral("cl_Dt"), QStringLiteral("Roi"),
                                         QStringLiteral("Op_Baldue"), QStringLiteral("Num")});
        const SourceTable trans = source.open(
            QStringLiteral("PiLonTrn"), {QStringLiteral("PiLno"), QStringLiteral("TDate"), QStringLiteral("Type"),
                                         QStringLiteral("Tamt"), QStringLiteral("OtherAc"), QStringLiteral("TDetail")});
        ProductBook book(plan.session().db());
        const LoanProduct product = depositLoanProduct(plan, book);
        const QString head = book.head(plan, product.code, SourceRow{QStringLiteral("the daily deposit loans' product"), 0});
        plan.note(QStringLiteral("Loans sanctioned on or before %1 carry their balance due; later ones their "
                                 "disbursement.")
                      .arg(set.cutOver.toString(QStringLiteral("dd/MM/yyyy"))));

        MasterTarget& target = plan.target(QStringLiteral("LoanMast"), QStringLiteral("Lno"), kDepositLoanColumns);
        QList<LoanRow> ledger;
        FormerLoanFigures figures;
        for (int r = 0; r < loans.rowCount(); ++r) {
            const QString lno =
                plan.padded(QStringLiteral("D") + loans.strictText(r, QStringLiteral("PiLno")), loans.at(r),
                            QStringLiteral("PiLno"));
            const QDate opened = loans.date(r, QStringLiteral("Op_Dt"));
            const QDate sanctioned = opened.isValid() ? opened : kNoSanctionDate;
            const QVariant amount = amountAsRead(loans, r, QStringLiteral("Lon_Amt"));
            const bool old = sanctioned <= set.cutOver;
            const QVariant balanceDue = old ? amountAsRead(loans, r, QStringLiteral("Op_Baldue")) : QVariant();
            const double paidBefore =
                figures.loan(plan, lno, amount.toDouble(), balanceDue.toDouble(), 0, old, loans.at(r),
                             {QStringLiteral("Lon_Amt"), QStringLiteral("Op_Baldue"), QString()});
            if (!old) {
                TranRow row;
                row.Rec_No = 0;
                row.Sid = 1;
                row.M_Type = AccountKind::LOAN;
                row.AcNo = lno;
                row.TranDate = sanctioned;
                row.TranType = QStringLiteral("");
                row.Dr_Amt = amount.toDouble();
                row.Cr_Ac = head;
                row.Dr_Ac = QStringLiteral("CASH A/C");
                row.Chq_No = QStringLiteral("");
                row.P_Chq_No = QStringLiteral("");
                row.Narration = QStringLiteral("");
                row.RptMod = WriterCode::DLON;
                ledger.append({row, loans.at(r)});
            }
            plan.add(target,
                     {lno, product.name, plan.padded(loans, r, QStringLiteral("MemNo")), QStringLiteral(""),
                      QStringLiteral(""), 0.0, 0.0, 0.0, dateParam(sanctioned), dateParam(sanctioned), amount,
                      dateParam(loans.date(r, QStringLiteral("cl_Dt"))), amount, 0.0,
                      loans.number(r, QStringLiteral("Roi")), balanceDue, paidBefore, 0.0,
                      loans.text(r, QStringLiteral("Num")),
                      AccountKind::PIPG},
                     loans.at(r));
            plan.taken(loans);
            plan.amountRead(QStringLiteral("LoanMast.LoanAmt"), amount.toDouble());
            plan.amountRead(QStringLiteral("LoanMast.Op_Baldue"), balanceDue.toDouble());
        }

        // A row without its loan's number is written without one.
        const auto loanOf = [&](int r) {
            return trans.isNull(r, QStringLiteral("PiLno"))
                       ? QStringLiteral("")
                       : plan.padded(QStringLiteral("D") + trans.text(r, QStringLiteral("PiLno")), trans.at(r),
                                     QStringLiteral("PiLno"));
        };
        planTransactions(plan, trans, loanOf, [&head](int) { return head; }, ledger);
        for (const LoanRow& l : std::as_const(ledger))
            post(plan, l.row, l.origin);
        figures.checkOnceHeld(plan, QStringLiteral("Tamt"));
    });
}

} // namespace

namespace {

QString dayText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// A loan brought in owing more than it lent is taken as it stands, noted by
// its record.
void noteOwingPastSanction(ImportPlan& plan, const QString& lno, double sanction, double owing,
                           const SourceRow& origin, const QString& sanctionField, const QString& owingField)
{
    if (roundPaise(owing) > roundPaise(sanction))
        plan.note(QStringLiteral("%1: loan %2 is sanctioned %3 (%4) and brought in owing %5 (%6), more than it lent; it "
                                 "is taken as it stands.")
                      .arg(origin.where(), lno, money(sanction), sanctionField, money(owing), owingField));
}

} // namespace

double FormerLoanFigures::loan(ImportPlan& plan, const QString& lno, double sanction, double owing, double instalment,
                         bool broughtInOwing, const SourceRow& origin, const Fields& fields)
{
    const QString key = importKey(lno);
    if (!m_byKey.contains(key)) {
        m_byKey.insert(key, int(m_loans.size()));
        m_loans.append(Loan{});
    }
    Loan& l = m_loans[m_byKey.value(key)];
    l = {lno, roundPaise(sanction), roundPaise(owing), origin, fields.sanction};
    if (fields.sanction.isEmpty()) {
        l.paidBefore = broughtInOwing ? std::max(0.0, l.owing) : 0.0;
        return l.paidBefore;
    }
    if (broughtInOwing)
        l.paidBefore = PaidOutBroughtInOwing(plan, lno, l.sanction, l.owing, origin, fields.sanction, fields.owing);
    else
        noteOwingPastSanction(plan, lno, l.sanction, l.owing, origin, fields.sanction, fields.owing);
    if (!fields.instalment.isEmpty() && roundPaise(instalment) > l.sanction)
        plan.note(QStringLiteral("%1: loan %2 of %3 (%4) has an instalment of %5 (%6), more than the loan; it is "
                                 "taken as it stands.")
                      .arg(origin.where(), lno, money(l.sanction), fields.sanction, money(instalment),
                           fields.instalment));
    return l.paidBefore;
}


void FormerLoanFigures::checkOnceHeld(ImportPlan& plan, const QString& amountField, const QString& payoutField) const
{
    plan.onceHeldToOwners([figures = *this, amountField,
                           payoutField = payoutField.isEmpty() ? amountField : payoutField](ImportPlan& held) {
        figures.check(held, held.ledgerRows(), held.ledgerOrigins(), amountField, payoutField);
    });
}

void FormerLoanFigures::check(ImportPlan& plan, const QList<TranRow>& ledger, const QList<SourceRow>& origins,
                        const QString& amountField, const QString& payoutField) const
{
    // The loans the rows stand on: those the run brings, and those the
    // books held before it (of a LoanMast the run does not replace), with
    // their sanction, what they were paid out and the days of their rows.
    QList<Loan> loans = m_loans;
    QHash<QString, int> byKey = m_byKey;
    QStringList heldLnos;  // of the loans the books held, the days read together below
    bool replaced = false;
    for (const QString& table : plan.replacedTables())
        replaced = replaced || SameName(table, QStringLiteral("LoanMast"));
    QList<QList<qsizetype>> rowsOf(loans.size());
    QSet<QString> absent;  // of no loan the books hold
    for (int i = 0; i < ledger.size(); ++i) {
        const TranRow& row = ledger[i];
        if (!SameName(row.M_Type.trimmed(), AccountKind::LOAN))
            continue;
        const QString key = importKey(row.AcNo);
        auto it = byKey.constFind(key);
        if (it == byKey.constEnd() && !replaced && !key.isEmpty() && !absent.contains(key)) {
            Database& db = plan.session().db();
            const QVariant sanction = db.scalar(
                QStringLiteral("SELECT COALESCE(LoanAmt, 0) FROM LoanMast WHERE Lno = ?"), {TrimBoth(row.AcNo)});
            if (sanction.isNull()) {
                absent.insert(key);
                continue;
            }
            Loan held;
            held.lno = TrimBoth(row.AcNo);
            held.sanction = roundPaise(sanction.toDouble());
            held.sanctionField = QStringLiteral("LoanAmt");
            held.paidBefore = LoanPaidOut(db, held.lno);
            held.inTheBooks = true;
            heldLnos << held.lno;
            it = byKey.insert(key, int(loans.size()));
            loans.append(held);
            rowsOf.append(QList<qsizetype>());
        }
        if (it != byKey.constEnd())
            rowsOf[*it] << i;
    }
    const QHash<QString, QList<ImportPlan::HeldDay>> booksDays =
        heldLnos.isEmpty() ? QHash<QString, QList<ImportPlan::HeldDay>>() : plan.daysHeld(AccountKind::LOAN, heldLnos);
    for (int n = 0; n < loans.size(); ++n) {
        const Loan& loan = loans[n];
        // The rows planned and the days the books hold, each loan's in the
        // order of its days, a day's debits before its credits.
        const QList<ImportPlan::Move> moves = ImportPlan::inDayOrder(
            ledger, rowsOf[n], loan.inTheBooks ? booksDays.value(importKey(loan.lno)) : QList<ImportPlan::HeldDay>(),
            false);
        const QString named = loan.inTheBooks ? loan.lno + QStringLiteral(", which the books held before the run,")
                                              : loan.lno;
        double owed = loan.owing;
        double paid = loan.paidBefore;
        // Each loan's first payout past its sanction and first repayment
        // of more than it owes are noted, with how many more follow. The
        // books' own payouts are in what it was paid out before.
        QString pastSanction, pastOwed;
        int morePastSanction = 0, morePastOwed = 0;
        for (const ImportPlan::Move& m : moves) {
            const double debit = m.debits;
            const double credit = m.credits;
            if (m.row < 0) {
                owed = roundPaise(owed + debit - credit);
                continue;
            }
            const TranRow& row = ledger[m.row];
            const SourceRow& origin = origins[m.row];
            if (IsLoanPayoutRow(row)) {
                paid = roundPaise(paid + debit);
                const bool past = !loan.sanctionField.isEmpty() && paid > loan.sanction;
                if (past && !pastSanction.isEmpty())
                    ++morePastSanction;
                else if (past)
                    // A new loan's own row pays out its sanction's field.
                    pastSanction = QStringLiteral("%1: the payout of %2 (%3) on %4 takes loan %5 past its "
                                                  "sanction of %6: it is paid out %7 in all")
                                       .arg(origin.where(), money(debit),
                                            origin.table == loan.origin.table ? loan.sanctionField : payoutField,
                                            dayText(row.TranDate), named, money(loan.sanction), money(paid));
            }
            owed = roundPaise(owed + debit);
            if (credit > 0 && credit > owed && !pastOwed.isEmpty())
                ++morePastOwed;
            else if (credit > 0 && credit > owed)
                pastOwed = QStringLiteral("%1: the repayment of %2 (%3) on %4 is more than the %5 loan %6 owes "
                                          "then")
                               .arg(origin.where(), money(credit), amountField, dayText(row.TranDate),
                                    money(std::max(0.0, owed)), named);
            owed = roundPaise(owed - credit);
        }
        const auto noted = [&plan](const QString& first, int more, const char* what) {
            if (first.isEmpty())
                return;
            plan.note(first + (more == 0 ? QStringLiteral("; it is taken as it stands.")
                                         : QStringLiteral("; it is taken as it stands, and so are the %1 later %2.")
                                               .arg(more)
                                               .arg(QLatin1String(what))));
        };
        noted(pastSanction, morePastSanction, "payouts past it");
        noted(pastOwed, morePastOwed, "repayments of more than it owes");
    }
}


void writtenAsPayout(TranRow& row)
{
    if (SameName(row.M_Type.trimmed(), AccountKind::LOAN) && row.Dr_Amt > 0 && !IsLoanPayoutRow(row))
        row.Payment = PaymentMark::Payout;
}

double PaidOutBroughtInOwing(ImportPlan& plan, const QString& lno, double sanction, double owing,
                             const SourceRow& origin, const QString& sanctionField, const QString& owingField)
{
    const double lent = roundPaise(sanction);
    const double owed = std::max(0.0, roundPaise(owing));
    noteOwingPastSanction(plan, lno, lent, owed, origin, sanctionField, owingField);
    if (owed < lent)
        plan.note(QStringLiteral("%1: loan %2 is sanctioned %3 (%4) and brought in owing %5 (%6); the former files do "
                                 "not show what was paid out of it, so it is taken as paid out %5, what it owes, and "
                                 "the rest of its sanction can be paid out on it.")
                      .arg(origin.where(), lno, money(lent), sanctionField, money(owed), owingField));
    return owed;
}

// ---------------------------------------------------------------------------
// The sets

const ImportKind& loanImport()
{
    static const ImportKind kind{QStringLiteral("LOAN"), QStringLiteral("loan"), kLoanTransferOver};
    return kind;
}

const ImportKind& otherLoanImport()
{
    static const ImportKind kind{QStringLiteral("OTHER LOAN"), QStringLiteral("other software's loan"),
                                 kLoanTransferOver};
    return kind;
}

const ImportKind& thirdSetLoanImport()
{
    static const ImportKind kind{QStringLiteral("THIRD LOAN"), QStringLiteral("third set's loan"), kLoanTransferOver};
    return kind;
}

const ImportKind& thirdSetDepositLoanImport()
{
    static const ImportKind kind{QStringLiteral("THIRD DLON"), QStringLiteral("third set's daily deposit loan"),
                                 kProcessOver};
    return kind;
}

const ImportKind& sarvelLoanImport()
{
    static const ImportKind kind{QStringLiteral("SARVEL LOAN"), QStringLiteral("Sarvel loan"), kLoanTransferOver};
    return kind;
}

const ImportKind& depositLoanImport()
{
    static const ImportKind kind{QStringLiteral("DLON"), QStringLiteral("daily deposit loan"), kProcessOver};
    return kind;
}

ImportReport ImportLoans(Session& session, const QString& folder)
{
    static const LoanSet set{.kind = loanImport(),
                             .products = Products::Source,
                             .cutOver = QDate(2007, 4, 1),
                             .opening = Opening::BeforeCutOver,
                             .newLoan = NewLoan::Voucher,
                             .rate = Rate::Zero,
                             .tranHead = TranHead::Product,
                             .skipsLoanWithoutNumber = true};
    return importLoans(session, folder, set);
}

ImportReport ImportOtherLoans(Session& session, const QString& folder)
{
    static const LoanSet set{.kind = otherLoanImport(),
                             .products = Products::SourceNamed,
                             .cutOver = QDate(2010, 4, 1),
                             .opening = Opening::Never,
                             .newLoan = NewLoan::Row,
                             .rate = Rate::None,
                             .tranHead = TranHead::LoPost,
                             .takenFrom = QStringLiteral("Op_Dt"),
                             .headsByNumber = true};
    return importLoans(session, folder, set);
}

ImportReport TransferLoans(Session& session, const QString& folder)
{
    static const LoanSet set{.kind = thirdSetLoanImport(),
                             .products = Products::Stored,
                             .cutOver = QDate(2010, 4, 1),
                             .opening = Opening::Always,
                             .newLoan = NewLoan::None,
                             .rate = Rate::None,
                             .tranHead = TranHead::Product,
                             .takenFrom = QStringLiteral("SecDate")};
    return importLoans(session, folder, set);
}

ImportReport ConvertSarvelLoans(Session& session, const QString& folder)
{
    static const LoanSet set{.kind = sarvelLoanImport(),
                             .products = Products::Sarvel,
                             .cutOver = QDate(2010, 4, 1),
                             .opening = Opening::BeforeCutOver,
                             .newLoan = NewLoan::Row,
                             .rate = Rate::RofInt,
                             .tranHead = TranHead::LoPostOrNone};
    return importLoans(session, folder, set);
}

ImportReport ImportDepositLoans(Session& session, const QString& folder)
{
    static const DepositLoanSet set{.kind = depositLoanImport(), .cutOver = QDate(2010, 4, 1)};
    return importDepositLoans(session, folder, set);
}

ImportReport TransferDepositLoans(Session& session, const QString& folder)
{
    static const DepositLoanSet set{.kind = thirdSetDepositLoanImport(), .cutOver = QDate(2008, 4, 1)};
    return importDepositLoans(session, folder, set);
}

} // namespace kovira
