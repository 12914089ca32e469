#include "deposits/frmAccountMaster.h"

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    QList<ControlSpec> controls = QtDepositMasterForm::depositControls(
        {"txtANO", "txtAName", "txtNUM", "cmdFind", "txtMemNo", "txtName", "txtAddress", "txtPhone1", "txtPhone2",
         "dtpOp_Dt", "dtpLastIntDate", "dtpCl_Dt", "txtDailyAmt", "txtROI", "txtPeriod", "txtOP_Depo", "txtOP_Prod",
         "txtAreaName", "txtExtDetail", "Frame1", "txtLno", "dtpSecDate", "txtLoanAmt", "txtCu_Baldue",
         "cmdShowLedger", "cmdClose", "cmdReOpen", "cmdAgentTransfer"},
        {
            {.name = "txtAName", .kind = FieldKind::Display, .width = 50, .tag = "1", .sameRow = true},
            {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
             .tag = "2", .label = "lblPhone"},
            {.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "2",
             .sameRow = true},
            {.name = "dtpLastIntDate", .kind = FieldKind::Date, .caption = "Last Int.Date", .column = "LastIntDate",
             .label = "lblLastIntDate", .sameRow = true},
            {.name = "txtDailyAmt", .kind = FieldKind::Amount, .caption = "Daily Amount", .column = "DailyAmt",
             .width = 10, .tag = "1", .label = "lblDailyAmt", .noSign = true},
            // The open loan secured on the account, its figures in one row.
            {.name = "Frame1", .kind = FieldKind::Frame, .caption = "Loan", .width = 4},
            {.name = "txtLno", .kind = FieldKind::Display, .caption = "Loan No", .width = 6, .tag = "1",
             .label = "lblLno", .in = "Frame1"},
            {.name = "dtpSecDate", .kind = FieldKind::Display, .caption = "Sanctioned  Date", .width = 10,
             .label = "lblSecDate", .in = "Frame1"},
            {.name = "txtLoanAmt", .kind = FieldKind::Display, .caption = "Loan Amt", .width = 12, .tag = "1",
             .label = "lblLoanAmt", .in = "Frame1"},
            {.name = "txtCu_Baldue", .kind = FieldKind::Display, .caption = "Curent Bal.", .width = 12, .tag = "1",
             .label = "lblCu_Baldue", .in = "Frame1"},
            {.name = "cmdShowLedger", .kind = FieldKind::Button, .caption = "Show Ledger"},
            {.name = "cmdAgentTransfer", .kind = FieldKind::Button, .caption = "Agn.Transfer"},
        });
    // The rate beside the daily amount and the opening product beside the
    // opening deposit, so that the screen keeps every field in sight, the
    // loan's as well, on the least display a desk has in the Gujarati
    // display font's taller rows.
    for (ControlSpec& c : controls)
        if (c.name == QLatin1String("txtROI") || c.name == QLatin1String("txtOP_Prod"))
            c.sameRow = true;
    return controls;
}

} // namespace

frmAccountMaster::frmAccountMaster(Session& session, QWidget* parent)
    : QtDepositMasterForm(session, DepositKind::Daily, QStringLiteral("frmAccountMaster"),
                          QStringLiteral("Daily Deposit A/c Master"), controls(), parent)
{
}

QWidget* openfrmAccountMaster(Session& session, QWidget* parent)
{
    return new frmAccountMaster(session, parent);
}

} // namespace kovira
