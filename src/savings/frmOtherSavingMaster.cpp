#include "savings/frmOtherSavingMaster.h"

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    return {
        {.name = "txtSno", .kind = FieldKind::Text, .caption = "Saving No", .column = "Sno", .width = 6, .tag = "1",
         .label = "lblSno"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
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
         .label = "lblCl_Dt"},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "Rate of Interest", .column = "Roi", .width = 10,
         .tag = "1", .label = "lblROI"},
        {.name = "txtOp_Baldue", .kind = FieldKind::Amount, .caption = "Op. Balance", .column = "Op_Baldue",
         .width = 10, .tag = "1", .label = "lblOp_Baldue"},
        {.name = "txtOp_InsPaid", .kind = FieldKind::Amount, .caption = "Op.Inst.Recd.", .column = "Op_InsPaid",
         .width = 10, .tag = "1", .label = "lblOp_InsPaid"},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail"},
        {.name = "txtMonthlyAmt", .kind = FieldKind::Amount, .caption = "Monthly Amount", .column = "MonthlyAmt",
         .width = 10, .tag = "1", .label = "lblMonthlyAmt"},
        {.name = "cmdClosed", .kind = FieldKind::Button, .caption = "Close"},
    };
}

QtSavingMasterForm::Options screenOptions()
{
    QtSavingMasterForm::Options o;
    o.master = SavingMaster::Special;
    o.keyField = QStringLiteral("txtSno");
    o.findSource = QStringLiteral("OMSaveMast");
    o.findColumn = QStringLiteral("Name");
    o.closeKind = QStringLiteral("OMSV");
    o.linkSection = QStringLiteral("OMSV");
    o.hidden = {QStringLiteral("txtOp_Baldue"), QStringLiteral("lblOp_Baldue"), QStringLiteral("txtOp_InsPaid"),
                QStringLiteral("lblOp_InsPaid")};
    return o;
}

} // namespace

frmOtherSavingMaster::frmOtherSavingMaster(Session& session, QWidget* parent)
    : QtSavingMasterForm(session, savingSetup(QStringLiteral("frmOtherSavingMaster"),
                                              QStringLiteral("Special Saving A/c Master"), screenOptions(), controls()),
                         screenOptions(), parent)
{
}

QWidget* openfrmOtherSavingMaster(Session& session, QWidget* parent)
{
    return new frmOtherSavingMaster(session, parent);
}

} // namespace kovira
