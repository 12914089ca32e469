#include "import/AmountSigns.h"

#include <QList>
#include <QRegularExpression>

namespace kovira {

namespace {

struct Rule {
    const char* table;  // a name, or a wildcard pattern ("*", "?", "[0-9]")
    const char* field;  // likewise
    AmountSign sign;
};

constexpr AmountSign kNotBelowZero = AmountSign::NotBelowZero;
constexpr AmountSign kSigned = AmountSign::Signed;
constexpr AmountSign kNotAnAmount = AmountSign::NotAnAmount;

// Every number field the imports read, by table. Add a field here before an
// import reads it.
const Rule kRules[] = {
    // The general ledger: the journal, the chart's openings (each on its own
    // side) and the cash book.
    {"Jentry00", "JCr", kNotBelowZero},
    {"Jentry00", "JDr", kNotBelowZero},
    {"Jentry00", "JNO", kNotAnAmount},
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
    {"PIMO_MAS", "MM", kNotAnAmount},
    {"PIMO_MAS", "YYYY", kNotAnAmount},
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
    {"LoanMast", "Roi", kNotAnAmount},
    {"LoanMast", "ROF_INT", kNotAnAmount},
    {"LoanMast", "LoType", kNotAnAmount},
    {"LoanMast", "Period", kNotAnAmount},
    {"LoanTran", "Tamt", kNotBelowZero},
    {"PiLonMas", "Lon_Amt", kNotBelowZero},
    {"PiLonMas", "Op_Baldue", kNotBelowZero},
    {"PiLonMas", "Roi", kNotAnAmount},
    {"PiLonTrn", "Tamt", kNotBelowZero},
    {"Lo_Multi", "*", kNotAnAmount},

    // Members, their share certificates, movements and dividends.
    {"MMMember", "OP_SH_AMT", kNotBelowZero},
    {"MMMember", "Comp_Depo", kNotBelowZero},
    {"MMMember", "WFund", kNotBelowZero},
    {"MMMember", "E_FEE", kNotBelowZero},
    {"MMMember", "C_EXP", kNotBelowZero},
    {"MMSH_Mas", "Amt", kNotBelowZero},
    {"MMSH_Mas", "No_Of_Sh", kNotAnAmount},
    {"MMSH_Mas", "Cert_No", kNotAnAmount},
    {"MMSH_Mas", "St_Sh_No", kNotAnAmount},
    {"MMSH_Mas", "En_Sh_No", kNotAnAmount},
    {"MMSH_R_P", "T_amt", kNotBelowZero},
    {"MMDivide", "DRate", kNotAnAmount},
    {"MMDivide", "*Amt*", kNotBelowZero},

    // Fixed deposits: receipts, their movements and interest paid.
    {"FDMaster", "FdAmt", kNotBelowZero},
    {"FDMaster", "Matu_Amt", kNotBelowZero},
    {"FDMaster", "PastInt", kNotBelowZero},
    {"FDMaster", "PASTpaid", kNotBelowZero},
    {"FDMaster", "sav_Amt", kNotBelowZero},
    {"FDMaster", "opsep_Prov", kNotBelowZero},
    {"FDMaster", "*Prov*", kNotBelowZero},
    {"FDMaster", "Month", kNotAnAmount},
    {"FDMaster", "Day", kNotAnAmount},
    {"FDMaster", "Roi", kNotAnAmount},
    {"FDnaTran", "AmtPaid", kNotBelowZero},
    {"FDnaTran", "FDINT", kSigned},  // a closing's interest below 0 is interest taken back
    {"FDIntPay", "Tamt", kNotBelowZero},
    {"tl_fisop", "TL_NOMN", kNotAnAmount},
    {"tl_fiSr", "TL_FIXMN", kNotAnAmount},
    {"tl_fi*", "TL_RCPNO", kNotAnAmount},

    // The converters of other systems' books. Their balances carry their
    // side in their sign (a debit below 0), and their movement tables an
    // amount in or out.
    {"MAPRTY", "OPNBAL", kSigned},
    {"MAPRTY", "PRTCOD", kNotAnAmount},
    {"JTRN99", "TRDAMT", kNotBelowZero},
    {"JTRN99", "TRCAMT", kNotBelowZero},
    {"JTRN99", "TRSRNO", kNotAnAmount},
    {"JTRN99", "TRECOD", kNotAnAmount},
    {"JTRN99", "TRCODE", kNotAnAmount},
    {"MASOCT", "EmCode", kNotAnAmount},
    {"MASOCT", "NO_AGE", kNotAnAmount},
    {"MASOCT", "MAE?IA*", kNotAnAmount},  // a loan's months
    {"MASOCT", "MAE?MT*", kSigned},        // a loan's amount, a debit below 0 as those books keep it
    {"MASOCT", "MAE?IS*", kSigned},        // its instalment
    {"MASOCT", "MAE?FA*", kSigned},        // its balance, read without its sign
    {"MASOCT", "MAEDIS", kSigned},         // the monthly compulsory saving
    {"MASOCT", "MAESHR", kSigned},         // the balances, read without their sign
    {"MASOCT", "MAESSF", kSigned},
    {"MASOCT", "MAECDP", kSigned},
    {"MASOCT", "MAESSV", kSigned},
    {"MASOCT", "*", kSigned},  // those books keep a figure with its side's sign (a debit below 0)
    {"PARTY", "OPENING", kSigned},
    {"PARTY", "SSNO", kNotAnAmount},
    {"PARTY", "HCode", kNotAnAmount},
    {"PARTY", "PCODE", kNotAnAmount},
    {"PARTY", "EmpNo", kNotAnAmount},
    {"PARTY", "SrNo", kNotAnAmount},
    {"PARTY", "Cod", kNotAnAmount},
    {"PARTY", "NCod", kNotAnAmount},
    {"PARTY", "Age?", kNotAnAmount},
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
    {"LEDGER", "HCode", kNotAnAmount},
    {"LEDGER", "PCODE", kNotAnAmount},
    {"LEDGER", "LEDSR", kNotAnAmount},
    {"LEDGER", "extVno", kNotAnAmount},
    {"AHEAD", "HCODE", kNotAnAmount},
    {"RECUPART", "Hapta", kNotBelowZero},
    {"RECUPART", "Cod", kNotAnAmount},
    {"RECUPART", "Month", kNotAnAmount},
    {"RECUPART", "RECUCODE", kNotAnAmount},
    {"RECUPART", "Rate", kNotAnAmount},
    {"FDPARTY", "FdAmt", kNotBelowZero},
    {"FDPARTY", "intAmt", kNotBelowZero},
    {"FDPARTY", "FDCode", kNotAnAmount},
    {"FDPARTY", "SMCode", kNotAnAmount},
    {"FDPARTY", "Month", kNotAnAmount},
    {"FDPARTY", "Rate", kNotAnAmount},
    // The books of one converter, a table an account kind (and the cash
    // book, GENERAL), and its recurring deposits' history: a receipt above
    // 0, a payment below.
    {"Death", "*", kSigned},
    {"Dhiran", "*", kSigned},
    {"FB", "*", kSigned},
    {"GENERAL", "*", kSigned},
    {"MF", "*", kSigned},
    {"SAVINGS", "*", kSigned},
    {"SHR", "*", kSigned},
    {"SM", "*", kSigned},
    {"Recuring", "Amount", kSigned},
    {"Recuring", "RecuCode", kNotAnAmount},
    {"Recuring", "*", kNotAnAmount},  // the voucher and cheque numbers
};

struct Compiled {
    QRegularExpression table;
    QRegularExpression field;
    AmountSign sign;
};

QRegularExpression pattern(const char* text)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(QString::fromLatin1(text)),
                              QRegularExpression::CaseInsensitiveOption);
}

const QList<Compiled>& compiled()
{
    static const QList<Compiled> rules = [] {
        QList<Compiled> list;
        for (const Rule& r : kRules)
            list.append({pattern(r.table), pattern(r.field), r.sign});
        return list;
    }();
    return rules;
}

} // namespace

std::optional<AmountSign> amountSignOf(const QString& table, const QString& field)
{
    // The first rule that names the table and the field: a table's own
    // rules stand before the patterns of any table.
    for (const Compiled& r : compiled())
        if (r.table.match(table).hasMatch() && r.field.match(field).hasMatch())
            return r.sign;
    return std::nullopt;
}

} // namespace kovira
