#pragma once
// Opening the ledger of one account from a list (a dues register, an
// enquiry): a new ledger screen, told the account's kind and where its
// account is looked up, with the account filled in, shown beside the list and
// built at once. The ledger screen lives in an area above this layer: the
// shell registers how to make it (registerVoucherScreens in
// QtProgramScreens.cpp), so a list opens it without knowing it.
//
// The ledger screen takes what the menus give it: the properties Gtp,
// Tab_Name, Ser_fild and Ret_fild, the caption of its label lblCashAc, the
// account in its field txtAcName, and its invokable cmdShow_Click, which
// builds the ledger.

#include <QString>

#include <functional>

class QWidget;

namespace kovira {

class Session;

struct AccountLedgerRequest {
    QString Gtp;           // the account kind: "OMSV"; "G" for a ledger head
    QString Tab_Name;      // the table the account is looked up in: "OMSaveMast"
    QString Ser_fild;      // its column searched: "NAME"
    QString Ret_fild;      // its column returned as the account number: "SNO"
    QString accountLabel;  // caption of lblCashAc; empty keeps the screen's own
    QString acNo;          // the account, into txtAcName
};

// Builds a new ledger screen; nullptr when the program has none.
using AccountLedgerFactory = std::function<QWidget*(Session& session, QWidget* parent)>;
void setAccountLedgerScreen(AccountLedgerFactory factory);

// Opens the ledger of the account beside `opener` and returns the new
// screen; nullptr (nothing shown) when no ledger screen is registered.
QWidget* openAccountLedger(Session& session, QWidget* opener, const AccountLedgerRequest& request);

// Opens the general ledger of a ledger head (Gtp "G") beside `opener`. Without
// a ledger screen it says so in a message under `title` and returns nullptr;
// an empty head opens nothing.
QWidget* openHeadLedger(Session& session, QWidget* opener, const QString& head, const QString& title);

// Opens the ledger of a loan beside `opener`, looked up in LoanIndex, the
// account label captioned by lblLno of the screen language; nullptr for an
// empty loan number or when no ledger screen is registered.
QWidget* openLoanLedger(Session& session, QWidget* opener, const QString& lno);

} // namespace kovira
