#include "deposits/frmMAccountMaster.h"

#include <QWidget>

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    return {
        {.name = "txtNUM", .kind = FieldKind::Text, .caption = "A/c No", .column = "Num", .width = 6, .tag = "1",
         .label = "lblNUM"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
        {.name = "txtANO", .kind = FieldKind::Text, .caption = "Agent No", .column = "Ano", .width = 4, .tag = "1",
         .label = "lblANO"},
        {.name = "txtMemNo", .kind = FieldKind::Text, .caption = "Member No", .column = "MemNo", .width = 6,
         .tag = "1", .label = "lblMemNo"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 50, .tag = "2",
         .label = "lblName"},
        {.name = "txtAddress", .kind = FieldKind::Memo, .caption = "Address", .column = "Address", .width = 150,
         .tag = "2", .label = "lblAddress"},
        {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
         .tag = "1", .label = "lblPhone"},
        {.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "1", .sameRow = true},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
         .label = "lblOp_Dt"},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10,
         .label = "lblCl_Dt", .sameRow = true},
        {.name = "txtMonthlyAmt", .kind = FieldKind::Amount, .caption = "Monthly Amount", .column = "MonthlyAmt",
         .width = 10, .tag = "1", .label = "lblMonthlyAmt"},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "Rate of Interest", .column = "Roi", .width = 10,
         .tag = "1", .label = "lblROI"},
        {.name = "txtPeriod", .kind = FieldKind::Rate, .caption = "Period (Month)", .column = "Period", .width = 10,
         .tag = "1", .label = "lblPeriod"},
        {.name = "txtAreaName", .kind = FieldKind::Text, .caption = "Area Name", .column = "AreaName", .width = 25,
         .tag = "2", .label = "lblAreaName"},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail"},
        // Carried from showing to saving, never shown.
        {.name = "txtOP_Depo", .kind = FieldKind::Amount, .caption = "Opening Deposit", .column = "Op_Depo",
         .width = 10, .tag = "1", .label = "lblOP_Depo"},
        {.name = "txtOP_Prod", .kind = FieldKind::Amount, .caption = "Opening Product", .column = "Op_Prod",
         .width = 10, .tag = "1", .label = "lblOP_Prod"},
        {.name = "txtLoanNo", .kind = FieldKind::Text, .caption = "Loan No", .column = "LoanNo", .width = 6,
         .tag = "1", .label = "lblLoanNo"},
        {.name = "cmdClose", .kind = FieldKind::Button, .caption = "Close"},
        {.name = "cmdReOpen", .kind = FieldKind::Button, .caption = "Re-Open"},
    };
}

} // namespace

frmMAccountMaster::frmMAccountMaster(Session& session, QWidget* parent)
    : QtDepositMasterForm(session, DepositKind::Monthly,
                          depositSetup(DepositKind::Monthly, QStringLiteral("frmMAccountMaster"),
                                       QStringLiteral("Monthly Deposit A/c Master"), controls()),
                          parent)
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
