#include "deposits/frmAccountMaster.h"

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    return {
        {.name = "txtANO", .kind = FieldKind::Text, .caption = "Agent No", .column = "Ano", .width = 4, .tag = "1",
         .label = "lblANO"},
        {.name = "txtAName", .kind = FieldKind::Display, .width = 50, .tag = "1", .sameRow = true},
        {.name = "txtNUM", .kind = FieldKind::Text, .caption = "A/c No", .column = "Num", .width = 6, .tag = "1",
         .label = "lblNUM"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
        {.name = "txtMemNo", .kind = FieldKind::Text, .caption = "Member No", .column = "MemNo", .width = 6,
         .tag = "1", .label = "lblMemNo"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 50, .tag = "2",
         .label = "lblName"},
        {.name = "txtAddress", .kind = FieldKind::Memo, .caption = "Address", .column = "Address", .width = 150,
         .tag = "2", .label = "lblAddress"},
        {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
         .tag = "2", .label = "lblPhone"},
        {.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "2", .sameRow = true},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
         .label = "lblOp_Dt"},
        {.name = "dtpLastIntDate", .kind = FieldKind::Date, .caption = "Last Int.Date", .column = "LastIntDate",
         .label = "lblLastIntDate", .sameRow = true},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10,
         .label = "lblCl_Dt"},
        {.name = "txtDailyAmt", .kind = FieldKind::Amount, .caption = "Daily Amount", .column = "DailyAmt",
         .width = 10, .tag = "1", .label = "lblDailyAmt"},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "Rate of Interest", .column = "Roi", .width = 10,
         .tag = "1", .label = "lblROI"},
        {.name = "txtPeriod", .kind = FieldKind::Rate, .caption = "Period (Month)", .column = "Period", .width = 10,
         .tag = "1", .label = "lblPeriod"},
        {.name = "txtOP_Depo", .kind = FieldKind::Amount, .caption = "Opening Deposit", .column = "Op_Depo",
         .width = 10, .tag = "1", .label = "lblOP_Depo"},
        {.name = "txtOP_Prod", .kind = FieldKind::Amount, .caption = "Opening Product", .column = "Op_Prod",
         .width = 10, .tag = "1", .label = "lblOP_Prod"},
        {.name = "txtAreaName", .kind = FieldKind::Text, .caption = "Area Name", .column = "AreaName", .width = 50,
         .tag = "2", .label = "lblAreaName"},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail"},
        {.name = "Frame1", .kind = FieldKind::Frame, .caption = "Loan", .width = 2},
        {.name = "txtLno", .kind = FieldKind::Display, .caption = "Loan No", .width = 6, .tag = "1",
         .label = "lblLno", .in = "Frame1"},
        {.name = "dtpSecDate", .kind = FieldKind::Display, .caption = "Sanctioned  Date", .width = 10,
         .label = "lblSecDate", .in = "Frame1"},
        {.name = "txtLoanAmt", .kind = FieldKind::Display, .caption = "Loan Amt", .width = 12, .tag = "1",
         .label = "lblLoanAmt", .in = "Frame1"},
        {.name = "txtCu_Baldue", .kind = FieldKind::Display, .caption = "Curent Bal.", .width = 12, .tag = "1",
         .label = "lblCu_Baldue", .in = "Frame1"},
        {.name = "cmdShowLedger", .kind = FieldKind::Button, .caption = "Show Ledger"},
        {.name = "cmdClose", .kind = FieldKind::Button, .caption = "Close"},
        {.name = "cmdReOpen", .kind = FieldKind::Button, .caption = "Re-Open"},
        {.name = "cmdAgentTransfer", .kind = FieldKind::Button, .caption = "Agn.Transfer"},
    };
}

} // namespace

frmAccountMaster::frmAccountMaster(Session& session, QWidget* parent)
    : QtDepositMasterForm(session, DepositKind::Daily,
                          depositSetup(DepositKind::Daily, QStringLiteral("frmAccountMaster"),
                                       QStringLiteral("Daily Deposit A/c Master"), controls()),
                          parent)
{
}

QWidget* openfrmAccountMaster(Session& session, QWidget* parent)
{
    return new frmAccountMaster(session, parent);
}

} // namespace kovira
