#include "import/AmountSigns.h"

#include <QList>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace kovira {

namespace {

struct Rule {
    const char* table;  // a name, or a wildcard pattern ("*", "?", "[0-9]")
    const char* field;  // likewise
    NumberRule rule;
};

constexpr NumberRule kNotBelowZero{AmountSign::NotBelowZero};
constexpr NumberRule kSigned{AmountSign::Signed};
// A rate of interest or of a dividend, in percent.
constexpr NumberRule kRate{AmountSign::Rate, 100};
constexpr NumberRule kCount{AmountSign::Count};
// A count the import takes as it stands, and lists when it is none.
constexpr NumberRule kListedCount{AmountSign::Count, 0, true};
constexpr NumberRule kSerial{AmountSign::Serial};
constexpr NumberRule kVoucher{AmountSign::Voucher};
constexpr NumberRule kNumber{AmountSign::Number};
constexpr NumberRule kCode{AmountSign::Code};
constexpr NumberRule kMonth{AmountSign::Month};
constexpr NumberRule kYear{AmountSign::Year};

// Every number field the imports read, by table. Add a field here before an
// import reads it.
const Rule kRules[] = {
    // The general ledger: the journal, the chart's openings (each on its own
    // side) and the cash book.
    {"Jentry00", "JCr", kNotBelowZero},
    {"Jentry00", "JDr", kNotBelowZero},
    {"Jentry00", "JNO", kVoucher},
    {"AccMas00", "Op_Dr", kNotBelowZero},
    {"AccMas00", "Op_Cr", kNotBelowZero},
    {"Cashbk*", "Amount", kNotBelowZero},

    // Saving, compulsory, special and the other savings: balances and
    // transactions, each on the side its type gives.
    {"SaveMast", "Op_Baldue", kNotBelowZero},
    {"SaveTran", "Tamt", kNotBelowZero},
    {"CsavMast", "Op_Baldue", kNotBelowZero},
    {"CsavMast", "Op_Depo", kNotBelowZero},
    {"CsavMast", "MonthlyAmt", kNotBelowZero},
    {"CFD_Mast", "Op_Depo", kNotBelowZero},
    {"CFD_Mast", "Op_Baldue", kNotBelowZero},
    {"CFD_Mast", "Ins_amt*", kNotBelowZero},
    {"CFD_Tran", "Tamt", kNotBelowZero},
    {"CsavTran", "Tamt", kNotBelowZero},
    {"OMSaveMast", "Op_Baldue", kNotBelowZero},
    {"OMSaveTran", "Tamt", kNotBelowZero},
    {"Ext?Mast", "Op_Baldue", kNotBelowZero},
    {"Ext?Tran", "Tamt", kNotBelowZero},
    {"DSaveMast", "Op_Baldue", kNotBelowZero},
    {"DSaveTran", "Tamt", kNotBelowZero},

    // Daily deposits: accounts, their closings and the monthly collection
    // sheets (named by their month's digits; an amount below 0 there is
    // listed by the import and left out).
    {"PipdaMas", "Op_Depo", kNotBelowZero},
    {"PipdaMas", "Op_Prod", kNotBelowZero},
    {"PipdaMas", "DAILY", kNotBelowZero},
    {"PipgTran", "Withdraw", kSigned},  // a record whose withdrawal is not above 0 is no payment
    {"PipgTran", "Interest", kNotBelowZero},
    {"PipgTran", "Commision", kNotBelowZero},
    {"PipgTran", "Sta_Char", kNotBelowZero},
    {"PIMO_MAS", "MM", kMonth},
    {"PIMO_MAS", "YYYY", kYear},
    {"[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]", "Amt*", kSigned},

    // Monthly deposits.
    {"Pim_Mast", "MontAmt", kNotBelowZero},
    {"Pim_Mast", "Op_Depo", kNotBelowZero},
    {"Pim_Mast", "Op_Prod", kNotBelowZero},

    // Loans, loans against daily deposits and their products.
    {"LoanMast", "Lon_Amt", kNotBelowZero},
    {"LoanMast", "LoanAmt", kNotBelowZero},
    {"LoanMast", "Ins_Amt", kNotBelowZero},
    {"LoanMast", "InstAmt", kNotBelowZero},
    {"LoanMast", "Op_Baldue", kNotBelowZero},
    {"LoanMast", "ShareAmt", kNotBelowZero},
    {"LoanMast", "Building", kNotBelowZero},
    {"LoanMast", "CashBk", kNotBelowZero},
    {"LoanMast", "Roi", kRate},
    {"LoanMast", "ROF_INT", kRate},
    {"LoanMast", "LoType", kCode},
    {"LoanMast", "Period", kCount},
    {"LoanTran", "Tamt", kNotBelowZero},
    {"PiLonMas", "Lon_Amt", kNotBelowZero},
    {"PiLonMas", "Op_Baldue", kNotBelowZero},
    {"PiLonMas", "Roi", kRate},
    {"PiLonTrn", "Tamt", kNotBelowZero},
    {"Lo_Multi", "*", kCode},

    // Members, their share certificates, movements and dividends.
    {"MMMember", "OP_SH_AMT", kNotBelowZero},
    {"MMMember", "Comp_Depo", kNotBelowZero},
    {"MMMember", "WFund", kNotBelowZero},
    {"MMMember", "E_FEE", kNotBelowZero},
    {"MMMember", "C_EXP", kNotBelowZero},
    {"MMSH_Mas", "Amt", kNotBelowZero},
    {"MMSH_Mas", "No_Of_Sh", kCount},
    {"MMSH_Mas", "Cert_No", kSerial},
    {"MMSH_Mas", "St_Sh_No", kSerial},
    {"MMSH_Mas", "En_Sh_No", kSerial},
    {"MMSH_R_P", "T_amt", kNotBelowZero},
    {"MMDivide", "DRate", kRate},
    {"MMDivide", "*Amt*", kNotBelowZero},

    // Fixed deposits: receipts, their movements and interest paid.
    {"FDMaster", "FdAmt", kNotBelowZero},
    {"FDMaster", "Matu_Amt", kNotBelowZero},
    {"FDMaster", "PastInt", kNotBelowZero},
    {"FDMaster", "PASTpaid", kNotBelowZero},
    {"FDMaster", "sav_Amt", kNotBelowZero},
    {"FDMaster", "opsep_Prov", kNotBelowZero},
    {"FDMaster", "*Prov*", kNotBelowZero},
    {"FDMaster", "Month", kCount},
    {"FDMaster", "Day", kCount},
    {"FDMaster", "Roi", kRate},
    {"FDnaTran", "AmtPaid", kNotBelowZero},
    {"FDnaTran", "FDINT", kSigned},  // a closing's interest below 0 is interest taken back
    {"FDIntPay", "Tamt", kNotBelowZero},
    {"tl_fisop", "TL_NOMN", kCount},
    {"tl_fiSr", "TL_FIXMN", kCount},
    {"tl_fi*", "TL_RCPNO", kNumber},

    // The converters of other systems' books, field by field. Their
    // balances carry their side in their sign (a debit below 0), and their
    // movement tables an amount in or out.
    //
    // QTV: the parties (heads), the journal and the members' records.
    {"MAPRTY", "OPNBAL", kSigned},
    {"MAPRTY", "PRTCOD", kCode},
    {"JTRN99", "TRDAMT", kNotBelowZero},
    {"JTRN99", "TRCAMT", kNotBelowZero},
    {"JTRN99", "TRSRNO", kVoucher},
    {"JTRN99", "TRECOD", kNumber},  // the member's code
    {"JTRN99", "TRCODE", kCode},
    {"MASOCT", "EmCode", kNumber},
    {"MASOCT", "NO_AGE", kListedCount},  // a nominee's age, its sign kept
    {"MASOCT", "MAE?IA*", kCount},       // a loan's months
    {"MASOCT", "MAE?MT*", kSigned},      // a loan's amount, a debit below 0 as those books keep it
    {"MASOCT", "MAE?IS*", kSigned},      // its instalment
    {"MASOCT", "MAE?FA*", kSigned},      // its balance, read without its sign
    {"MASOCT", "MAEDIS", kSigned},       // the monthly compulsory saving
    {"MASOCT", "MAESHR", kSigned},       // the balances, read without their sign
    {"MASOCT", "MAESSF", kSigned},
    {"MASOCT", "MAECDP", kSigned},
    {"MASOCT", "MAESSV", kSigned},
    // Sorveta's parties (PARTY with HCode) and Halvik's (PARTY with Cod),
    // Sorveta's ledger and heads.
    {"PARTY", "OPENING", kSigned},
    {"PARTY", "SSNO", kNumber},
    {"PARTY", "HCode", kCode},
    {"PARTY", "PCODE", kCode},
    {"PARTY", "EmpNo", kCode},
    {"PARTY", "Code", kCode},
    {"PARTY", "SrNo", kCode},
    {"PARTY", "Cod", kNumber},
    {"PARTY", "NCod", kNumber},
    {"PARTY", "Age?", kCount},
    {"PARTY", "NM", kNotBelowZero},
    {"PARTY", "SM", kNotBelowZero},
    {"PARTY", "Share", kNotBelowZero},
    {"PARTY", "LoanAmt", kNotBelowZero},
    {"PARTY", "DHInst", kNotBelowZero},
    {"PARTY", "Dhiran", kNotBelowZero},
    {"PARTY", "FB", kNotBelowZero},
    {"PARTY", "SAVINGS", kNotBelowZero},
    {"PARTY", "MF", kNotBelowZero},
    {"LEDGER", "Amt", kSigned},  // kept with its sign on the side TRTYPE names
    {"LEDGER", "HCode", kCode},
    {"LEDGER", "PCODE", kCode},
    {"LEDGER", "LEDSR", kCode},
    {"LEDGER", "extVno", kVoucher},
    {"AHEAD", "HCODE", kCode},
    {"Branch", "Code", kCode},
    // Halvik's recurring and fixed deposits.
    {"RECUPART", "Hapta", kNotBelowZero},
    {"RECUPART", "Cod", kNumber},
    {"RECUPART", "Month", kCount},
    {"RECUPART", "RECUCODE", kCode},
    {"RECUPART", "Rate", kRate},
    {"FDPARTY", "FdAmt", kNotBelowZero},
    {"FDPARTY", "intAmt", kNotBelowZero},
    {"FDPARTY", "FDCode", kNumber},
    {"FDPARTY", "SMCode", kNumber},
    {"FDPARTY", "Month", kCount},
    {"FDPARTY", "Rate", kRate},
    // Halvik's books, a table an account kind (and the cash book, GENERAL),
    // and its recurring deposits' history: a receipt above 0, a payment
    // below; the voucher's and the cheque's numbers.
    {"Death", "Amount", kSigned},
    {"Death", "Voucher", kVoucher},
    {"Death", "ChNo", kVoucher},
    {"Dhiran", "Amount", kSigned},
    {"Dhiran", "Voucher", kVoucher},
    {"Dhiran", "ChNo", kVoucher},
    {"FB", "Amount", kSigned},
    {"FB", "Voucher", kVoucher},
    {"FB", "ChNo", kVoucher},
    {"GENERAL", "Amount", kSigned},
    {"GENERAL", "Voucher", kVoucher},
    {"GENERAL", "ChNo", kVoucher},
    {"MF", "Amount", kSigned},
    {"MF", "Voucher", kVoucher},
    {"MF", "ChNo", kVoucher},
    {"SAVINGS", "Amount", kSigned},
    {"SAVINGS", "Voucher", kVoucher},
    {"SAVINGS", "ChNo", kVoucher},
    {"SHR", "Amount", kSigned},
    {"SHR", "Voucher", kVoucher},
    {"SHR", "ChNo", kVoucher},
    {"SM", "Amount", kSigned},
    {"SM", "Voucher", kVoucher},
    {"SM", "ChNo", kVoucher},
    {"Recuring", "Amount", kSigned},
    {"Recuring", "Voucher", kVoucher},
    {"Recuring", "ChNo", kVoucher},
    {"Recuring", "RecuCode", kCode},
};

// The dates of the former tables, of the imports and of the converters
// alike, that may lie after the working date: a day to come, not a day
// something was done. Every field of such a meaning stands here, and no
// other.
struct FieldName {
    const char* table;
    const char* field;
};
const FieldName kDatesAhead[] = {
    // A deposit's maturity.
    {"FDMaster", "Matu_Date"},
    {"FDPARTY", "MatureDate"},
    // A loan's first instalment.
    {"LoanMast", "INST_FROM"},
    {"LoanMast", "InstFrom"},
    // A member's day of retirement (a society of employees).
    {"MASOCT", "MAERDT"},
    {"PARTY", "RDT"},
};

// The dates of one record of the books that stand in order, the earlier
// first, by the columns of the table the imports write.
struct Order {
    const char* table;
    const char* earlier;
    const char* later;
    const char* what;
};
const Order kDateOrders[] = {
    {"*", "Op_Dt", "cl_Dt", "is closed before it was opened"},
    {"LoanMast", "SecDate", "cl_Dt", "is closed before it was sanctioned"},
    {"FDMaster", "Fd_Date", "Matu_Date", "matures before it starts"},
    {"FDMaster", "Fd_Date", "Cl_Dt", "is closed before it starts"},
    {"ShareReg", "Sh_Date", "Retu_Date", "is returned before it was issued"},
    {"Dividand", "Div_Date", "PDate", "is paid before it was declared"},
};

struct Compiled {
    QRegularExpression table;
    QRegularExpression field;
    NumberRule rule;
};

QRegularExpression pattern(const char* text)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(QString::fromLatin1(text)),
                              QRegularExpression::CaseInsensitiveOption);
}

NumberRule ruleOf(const Rule& r)
{
    return r.rule;
}

NumberRule ruleOf(const FieldName&)
{
    return {};
}

template <typename Named, std::size_t N>
QList<Compiled> compile(const Named (&rules)[N])
{
    QList<Compiled> list;
    for (const Named& r : rules)
        list.append({pattern(r.table), pattern(r.field), ruleOf(r)});
    return list;
}

std::optional<NumberRule> firstOf(const QList<Compiled>& rules, const QString& table, const QString& field)
{
    // The first rule that names the table and the field: a table's own
    // rules stand before the patterns of any table.
    for (const Compiled& r : rules)
        if (r.table.match(table).hasMatch() && r.field.match(field).hasMatch())
            return r.rule;
    return std::nullopt;
}

bool whole(double v)
{
    return std::isfinite(v) && v == std::trunc(v);
}

} // namespace

std::optional<NumberRule> numberRuleOf(const QString& table, const QString& field)
{
    static const QList<Compiled> rules = compile(kRules);
    return firstOf(rules, table, field);
}

bool isAmountRule(const NumberRule& rule)
{
    return rule.sign == AmountSign::NotBelowZero || rule.sign == AmountSign::Signed;
}

QString amountPaiseFault(double v)
{
    // A double's own rounding (a sum's 0.30000000000000004, the last place
    // of a large amount) is no fraction of a paisa.
    const double paise = v * 100;
    if (!std::isfinite(paise)
        || std::fabs(paise - std::round(paise)) <= 1e-4 + std::fabs(paise) * std::numeric_limits<double>::epsilon())
        return QString();
    return QStringLiteral("has a fraction of a paisa: amounts are kept to the paisa");
}

QString numberRuleFault(const NumberRule& rule, double v)
{
    if (isAmountRule(rule))
        if (const QString paise = amountPaiseFault(v); !paise.isEmpty())
            return paise;
    switch (rule.sign) {
    case AmountSign::NotBelowZero:
        return v < 0 ? QStringLiteral("is below 0: no account holds such an amount") : QString();
    case AmountSign::Signed:
        return QString();
    case AmountSign::Rate:
        return v < 0 || v > rule.most
                   ? QStringLiteral("is no rate: a rate is from 0 to %1 per cent").arg(rule.most)
                   : QString();
    case AmountSign::Count:
        return v < 0 || !whole(v) ? QStringLiteral("is no count of months, days or things: a whole number, 0 or more")
                                  : QString();
    case AmountSign::Serial:
        return v < 1 || !whole(v) ? QStringLiteral("is no number of a certificate or a share: a whole number above 0")
                                  : QString();
    case AmountSign::Voucher:
        return v < 0 || !whole(v) ? QStringLiteral("is no number of a voucher or a cheque: a whole number, 0 or more")
                                  : QString();
    case AmountSign::Number:
        return v < 0 || !whole(v)
                   ? QStringLiteral("is no number of a member, an account or a receipt: a whole number, 0 or more")
                   : QString();
    case AmountSign::Code:
        return !whole(v) ? QStringLiteral("is no code: a code is a whole number") : QString();
    case AmountSign::Month:
        return v < 1 || v > 12 || !whole(v) ? QStringLiteral("is no month: a whole number from 1 to 12") : QString();
    case AmountSign::Year:
        return v < 1000 || v > 9999 || !whole(v) ? QStringLiteral("is no year of four digits") : QString();
    }
    return QString();
}

bool dateMayFollowWorkingDate(const QString& table, const QString& field)
{
    static const QList<Compiled> rules = compile(kDatesAhead);
    return firstOf(rules, table, field).has_value();
}

QList<DateOrder> dateOrdersOf(const QString& table)
{
    QList<DateOrder> orders;
    for (const Order& o : kDateOrders)
        if (pattern(o.table).match(table).hasMatch())
            orders.append({QString::fromLatin1(o.earlier), QString::fromLatin1(o.later), QString::fromLatin1(o.what)});
    return orders;
}

} // namespace kovira
