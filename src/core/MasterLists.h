#pragma once
// The lists of the screens that offer the rows a master screen (or a run)
// makes: the loan types of Multiple Loan Master, the transaction types, the
// years of a worked-out dividend... and where in the menus a clerk makes
// them. The words a list says while it offers nothing and the refusals that
// ask for a choice of it name the same place.

#include <QString>

namespace kovira {

enum class MasterList {
    LoanTypes,       // Lo_Multi
    DailyDepositLoanTypes, // Lo_Multi rows whose loans are secured on a daily deposit
    TranTypes,       // CoTypMas
    FdTypes,         // FD_Type
    FdSchemes,       // the schemes of the fixed deposits opened
    DividendYears,   // Dividand: the years a dividend was worked out for
    UnpaidDividendYears, // a member's years of dividend not paid yet
    UnpaidInterestYears, // an account's years of interest (All_Inte) not paid yet
    BankHeads,       // Acc_Mast heads of type Bank
    Heads,           // Acc_Mast
    Agents,          // Pipagent
    Casts,           // ByCastMas
    References,      // CoRefMas: the loans' reference (category) names
    RecoveryMonths,  // MM_Vasul: the months a recovery list was made for
    MemberLoans,     // the loans of the member entered
    LoanReferences,  // the reference names the loans opened carry
    BusinessTypes,   // the business types of the members entered
};

// "Masters > Common Masters > Multiple Loan Master": the menu path of the
// screen that makes the list's rows.
QString MasterListPath(MasterList list);
// What a list of them that offers nothing says when a clerk enters it:
// "No loan type is set up yet: add one in Masters > Common Masters >
// Multiple Loan Master."
QString NothingInMasterList(MasterList list);

// The refusal that asks for a choice of such a list (`what`: "deposit
// scheme"): from the list where it offers some (`offered`), and where it
// offers none, what the list would offer and where it is filled.
QString ChooseFromMasterList(MasterList list, const QString& what, bool offered);

// The menu path of the item captioned `caption` ("Multiple Loan Master" gives
// "Masters > Common Masters > Multiple Loan Master"): its menus' captions
// from the menu bar down, the first item of that caption that opens a
// screen; empty when no item has it.
QString MenuPath(const QString& caption);

} // namespace kovira
