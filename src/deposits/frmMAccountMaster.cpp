#include "deposits/frmMAccountMaster.h"

#include <QWidget>

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    // The opening deposit and product and the loan number are carried from
    // showing to saving, never shown.
    return QtDepositMasterForm::depositControls(
        {"txtNUM", "cmdFind", "txtANO", "txtMemNo", "txtName", "txtAddress", "txtPhone1", "txtPhone2", "dtpOp_Dt",
         "dtpCl_Dt", "txtMonthlyAmt", "txtROI", "txtPeriod", "txtAreaName", "txtExtDetail", "txtOP_Depo",
         "txtOP_Prod", "txtLoanNo", "cmdClose", "cmdReOpen"},
        {
            {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10,
             .label = "lblCl_Dt", .sameRow = true},
            {.name = "txtAreaName", .kind = FieldKind::Text, .caption = "Area Name", .column = "AreaName",
             .width = 25, .tag = "2", .label = "lblAreaName"},
            {.name = "txtLoanNo", .kind = FieldKind::Text, .caption = "Loan No", .column = "LoanNo", .width = 6,
             .tag = "1", .label = "lblLoanNo"},
        });
}

} // namespace

frmMAccountMaster::frmMAccountMaster(Session& session, QWidget* parent)
    : QtDepositMasterForm(session, DepositKind::Monthly, QStringLiteral("frmMAccountMaster"),
                          QStringLiteral("Monthly Deposit A/c Master"), controls(), parent)
{
    for (const char* name : {"txtOP_Depo", "lblOP_Depo", "txtOP_Prod", "lblOP_Prod", "txtLoanNo", "lblLoanNo"})
        if (QWidget* w = form().widget(QString::fromLatin1(name)))
            w->setVisible(false);
}

QWidget* openfrmMAccountMaster(Session& session, QWidget* parent)
{
    return new frmMAccountMaster(session, parent);
}

} // namespace kovira
