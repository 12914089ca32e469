#include "core/MenuTree.h"

namespace kovira {

namespace {

// One item: its caption, "H" (hidden) and/or "D" (disabled), and the array
// of its sub-menu.
struct Item {
    const char* caption;
    const char* flags = "";
    const char* sub = "";
};

MenuArraySpec makeArray(const char* name, std::initializer_list<Item> items)
{
    MenuArraySpec array;
    array.name = QString::fromLatin1(name);
    int index = 0;
    for (const Item& i : items) {
        MenuItemSpec spec;
        spec.index = ++index;
        spec.caption = QString::fromLatin1(i.caption);
        const QByteArray flags(i.flags);
        spec.hidden = flags.contains('H');
        spec.disabled = flags.contains('D');
        spec.subArray = QString::fromLatin1(i.sub);
        array.items.append(spec);
    }
    return array;
}

QList<MenuArraySpec> buildArrays()
{
    QList<MenuArraySpec> a;
    a << makeArray("optMasters", {
        {"Daily Deposit", "D"}, {"Monthly Deposit", "D"}, {"Member Master", "D", "optMemberMaster"},
        {"Loans", "D", "optLoans"}, {"Compulsory Saving", "D"}, {"Saving", "D"},
        {"Fix Deposit", "D", "optFixDeposit"}, {"Special Saving", "D"}, {"Dividend Saving", "D"}, {"-"},
        {"Balance Sheet Head", "D"}, {"Balance Sheet Alias", "D"}, {"-"}, {"Agent Master", "D"},
        {"Common Masters", "D", "optCommonMasters"}, {"-"}, {"Exit"}});
    a << makeArray("optMemberMaster", {
        {"Member Master"}, {"Nominal Member"}, {"Share Application Entry"}, {"Milkat Patrak"},
        {"Ekrar Register"}, {"KYC Master"}});
    a << makeArray("optLoans", {
        {"Member's Loan", "D"}, {"Loan Against Daily Deposit", "D"}, {"Loan Against Fix Deposit", "HD"}});
    a << makeArray("optFixDeposit", {{"Fix Deposit A/c Master", "D"}, {"Fix Deposit Member Master", "D"}});
    a << makeArray("optCommonMasters", {
        {"Multiple Loan Master", "D"}, {"Office ID / Firm Management", "D"}, {"Transaction Type Master", "D"},
        {"Narration Master", "D"}, {"Vima Master", "D"}, {"Opening Balance", "D"},
        {"Referance (Catagorie) Master", "D"}, {"Set Recovery Catagorie", "D"}, {"Gujarati Name Entry", "D"},
        {"Cast Master"}, {"F D Type Master"}, {"Hetu Master"}, {"Deth Benifit", "D"}});
    a << makeArray("optTransactions", {
        {"Daily Deposit", "D", "optDailyDepositTR"}, {"Monthly Deposit", "D"}, {"Member", "D"},
        {"Loan", "D", "optLoanTransaction"}, {"Compulsory Saving", "D"}, {"Saving", "D"}, {"Fix Deposit", "D"},
        {"Special Saving", "D"}, {"Dividend Saving", "D"}, {"Dividend Payment", "D"}, {"-"},
        {"Cash Book", "D"}, {"Bank Book", "D"}, {"Journal Entry", "D"}, {"-"}, {"Balance Transfer", "D"},
        {"Receipt Transaction", "D"}, {"Contra Entry", "D"}});
    a << makeArray("optDailyDepositTR", {
        {"A/c wise Daily Deposit", "D"}, {"Agent wise Deposit", "D"}, {"A/c wise Withdrawal"}});
    a << makeArray("optLoanTransaction", {{"Loan Installment"}, {"Loan Cheque Return"}});
    a << makeArray("optStock", {
        {"Item Master"}, {"-"}, {"Sales"}, {"Purchase"}, {"Sales Return"}, {"Purchase Return"}, {"-"},
        {"Reports", "", "optStReports"}});
    a << makeArray("optStReports", {
        {"Sales Register"}, {"Purchase Register"}, {"Stock Report"}, {"Item Wise Sales/ Purchase"},
        {"Party Wise Sales/ Purchase", "H"}, {"-"}, {"Item Register"}, {"Party Register"}});
    a << makeArray("optViewReports", {
        {"Daily Deposit", "D", "optDailyDepositR"}, {"Monthly Deposit", "D", "optMonthlyDepositR"},
        {"Member", "D", "optMemberR"}, {"Loan", "D", "optLoanR"},
        {"Compulsory Saving", "D", "optCompulsorySavingR"}, {"Saving", "D", "optSavingR"},
        {"Special Saving", "D", "optOMSavingR"}, {"Dividend Saving", "D", "optDSavingR"},
        {"Fix Deposit", "D", "optFixDepositR"}, {"Share Dividend", "D", "optShareDividandR"},
        {"General Accounting", "D", "optGeneralAccounting"}, {"-"}, {"Common Payment Status", "HD"},
        {"Share Register", "D"}, {"Jamin In Detail", "D"}, {"Personal Ledger"}});
    a << makeArray("optDailyDepositR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date"}, {"A/c Closed Between Date"},
        {"Deposit/ Withdrawal Statement"}, {"A/c wise O/s as on Date"}, {"A/c Closing Statement"}, {"-"},
        {"Daily Agent wise Deposit"}, {"Monthly Date wise Agent Deposit"}, {"Daily A/c wise Deposit", "H"},
        {"-"}, {"Monthly Payment Status"}, {"Blank Statement"}, {"Yearly A/c wise Deposit", "H"},
        {"Agent Ledger"}});
    a << makeArray("optMonthlyDepositR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date"}, {"A/c Closed Between Date"},
        {"Day wise In / Out"}, {"A/c wise O/s as on Date"}, {"A/c Closing Statement"}, {"-", "H"},
        {"Monthly Commission Report", "H"}, {"Monthly Agent wise Deposit", "H"},
        {"Deposit/ Withdrawal Statement"}, {"-"}, {"Monthly Payment"}, {"Monthly A/c wise Deposit", "H"},
        {"Yearly A/c wise Deposit", "H"}});
    a << makeArray("optMemberR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date"}, {"A/c Closed Between Date"},
        {"Day wise In / Out"}, {"A/c wise O/s as on Date"}, {"A/c Closing Statement"}, {"-"},
        {"Share Report"}, {"Member's All Detail Report"}, {"Member[Share] Index"}, {"Differance Report"},
        {"-"}, {"Share Certificate Printing", "H"}, {"Label Printing"}, {"Niddhi O/s as on Date", "H"},
        {"Jamin Tapasani Report"}, {"Member Tarij"}, {"Member List"}, {"-"}, {"Niddhi O/s as on Date"},
        {"Niddhi Personal Ledger"}, {"Niddhi Day wise In/Out"}});
    a << makeArray("optLoanR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date"}, {"A/c Closed Between Date"},
        {"Day wise In / Out", "H"}, {"A/c wise O/s as on Date"}, {"A/c Closing Statement"}, {"-"},
        {"Trasaction wise Report"}, {"Day wise Trasaction Report"}, {"Installment due as on Date"},
        {"Yearly Summary Report", "H"}, {"Loan Form No 3 && 4"}, {"Recovery Analisys", "H"},
        {"Installment not Received"}, {"Loan Index"}, {"-", "H"}, {"Amount Overdue Notice", "H"},
        {"Cheque Return Notice", "H"}, {"NPA Register"}, {"Possible Ledger"}, {"Installment Receive Status"},
        {"Loan on Daily/ FD Status"}, {"Inst.Transferable from Daily"}, {"Interest Certificate"}});
    a << makeArray("optCompulsorySavingR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date"}, {"A/c Closed Between Date"},
        {"Day wise In / Out", "H"}, {"A/c wise O/s as on Date"}, {"A/c Closing Statement", "H"}, {"-", "H"},
        {"Trasaction wise Report", "H"}, {"Day wise Trasaction Report", "H"}});
    a << makeArray("optSavingR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date"}, {"A/c Closed Between Date"},
        {"Day wise In / Out"}, {"A/c wise O/s as on Date"}, {"A/c Closing Statement"}, {"-", "H"},
        {"Trasaction wise Report"}, {"Day wise Trasaction Report", "H"}});
    a << makeArray("optOMSavingR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date"}, {"A/c Closed Between Date"},
        {"Day wise In / Out"}, {"A/c wise O/s as on Date"}, {"A/c Closing Statement"}, {"-"},
        {"Trasaction wise Report"}, {"Day wise Trasaction Report"}, {"Installment Due Register"}});
    a << makeArray("optDSavingR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date", "H"}, {"A/c Closed Between Date", "H"},
        {"Day wise In / Out", "H"}, {"A/c wise O/s as on Date"}, {"A/c Closing Statement", "H"}, {"-", "H"},
        {"Trasaction wise Report"}, {"Day wise Trasaction Report"}});
    a << makeArray("optFixDepositR", {
        {"Personal Ledger/Statement"}, {"A/c Opened Between Date"}, {"A/c Closed Between Date"},
        {"A/c wise FDs"}, {"A/c wise O/s as on Date"}, {"Day wise In / Out"}, {"A/c Closing Statement"},
        {"-"}, {"Monthly Payment Status"}, {"A/c wise Past Provision", "H"}, {"-", "H"},
        {"Common Supplimentry"}, {"FD Type wise O/s"}});
    a << makeArray("optShareDividandR", {
        {"Total Dividend Declare"}, {"Dividend not Paid"}, {"Dividend Paid"}, {"Dividend Paid Voucher"},
        {"Dividend/ CsInt Payable", "H"}, {"-"}, {"Dividend Register", "H"}, {"Dividend Warrant"}});
    a << makeArray("optGeneralAccounting", {
        {"Bank Ledger", "H"}, {"General Ledger"}, {"-"}, {"Day Book"}, {"Trial Balance", "H"},
        {"Monthly Tarij", "H"}, {"Final Results"}, {"-"}, {"Multiple Ledger Print"},
        {"Imcome Tax Report", "H"}, {"Trading A/c"}, {"-", "H"}, {"Balance Flow"}, {"Opening Stock", "H"},
        {"Manage Bank Slip No", "H"}, {"Dead Stock Management", "H"}});
    a << makeArray("optTools", {
        {"Login"}, {"Log off", "D"}, {"-"}, {"Backup Data", "D"}, {"Restore Data", "HD"}, {"-"},
        {"Interest Utility", "D", "optInterestUtility"}, {"Dividend Utility", "D"}, {"-"},
        {"User Utility", "HD", "optUserUtility"}, {"Working Control Rules", "D", "optWorkingControlRules"},
        {"Vasulat Patrak", "D"}, {"Set Reports", "D", "optSetReports"}, {"Year End Process", "HD"},
        {"Day Open/ Close", "HD"}, {"Database Utility", "D", "optImportData"},
        {"Personal/ General Head Balance", "D"}, {"Subsidi Management", "H"}, {"KCC Management", "H"}});
    a << makeArray("optInterestUtility", {
        {"Interest Calculation"}, {"Pension Deposit Interest", "H"}, {"-"}, {"Interest Payment (CS)"},
        {"Interest Transfer"}, {"Penulty/ Recovery"}, {"Lock/ Unlock Interest Date"},
        {"Insurance Calculation"}, {"Lock Interest Calculation (Loan)"}, {"Mutiple Transaction Entry"},
        {"Interest Rebet"}});
    a << makeArray("optUserUtility", {{"User Management"}, {"Session Query"}, {"Set User Rights", "H"}});
    a << makeArray("optWorkingControlRules", {{"Policy Setups"}, {"Receipt Transaction"}});
    a << makeArray("optSetReports", {{"General Report"}, {"Pri-Printed Forms"}});
    a << makeArray("optImportData", {
        {"Updating Data Files", "H"}, {"Import Data from DOS Ver or Existing DB"}, {"Run Database Query", "D"},
        {"-"}, {"Change Receipt No"}, {"Set Data Source"}});
    a << makeArray("optOfficeMaintenance", {
        {"Director Management"}, {"Employee Master"}, {"Allowance/ Diduction Master"}, {"Leave Master"},
        {"Designation Master"}, {"-"}, {"Salary Utilities"}, {"Employee Attendance"},
        {"Director's Attendance"}, {"-"}, {"Reports"}});
    a << makeArray("optHelp", {{"Help Topic"}, {"Index...", "H"}, {"Search...", "H"}, {"-", "H"}});
    a << makeArray("optLockUnlock", {{"Lock Record"}, {"Unlock Record"}});
    a << makeArray("optLenguage", {{"English"}, {"Gujarati"}});
    a << makeArray("optShortCut", {{"Properties"}});
    return a;
}

} // namespace

const MenuItemSpec* MenuArraySpec::item(int index) const
{
    if (index < 1 || index > items.size())
        return nullptr;
    return &items[index - 1];
}

const QList<TopMenuSpec>& topMenus()
{
    static const QList<TopMenuSpec> menus = {
        {"mnuMasters", "Masters", "optMasters", false, false},
        {"mnuTransactions", "Transactions", "optTransactions", false, false},
        {"mnuStock", "Stock", "optStock", false, false},
        {"mnuViewReports", "View-Reports", "optViewReports", false, false},
        {"mnuTools", "Tools", "optTools", false, false},
        {"mnuOfficeMaintenance", "Office Maintenance", "optOfficeMaintenance", true, false},
        {"mnuWindow", "Window", "", false, false},
        {"mnuHelp", "Help", "optHelp", false, false},
        {"mnuLockUnlock", "LockUnlock", "optLockUnlock", true, true},
        {"mnuLenguage", "Lenguage", "optLenguage", true, true},
        {"mnuShortCut", "ShortCut", "optShortCut", true, true},
    };
    return menus;
}

const QList<MenuArraySpec>& menuArrays()
{
    static const QList<MenuArraySpec> arrays = buildArrays();
    return arrays;
}

const MenuArraySpec* findMenuArray(const QString& name)
{
    for (const MenuArraySpec& a : menuArrays())
        if (a.name == name)
            return &a;
    return nullptr;
}

} // namespace kovira
