#include "savings/frmCsavMast.h"

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    return {
        {.name = "txtCsNo", .kind = FieldKind::Text, .caption = "Comp.No", .column = "CsNo", .width = 6, .tag = "1",
         .label = "lblCsNo"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
        {.name = "txtMemNo", .kind = FieldKind::Text, .caption = "Member No", .column = "MemNo", .width = 6,
         .tag = "1", .label = "lblMemNo"},
        // The holder as the member register has it; not stored on the account.
        {.name = "txtName", .kind = FieldKind::Display, .caption = "Name", .width = 50, .tag = "2",
         .label = "lblName"},
        {.name = "txtAddress", .kind = FieldKind::Display, .caption = "Address", .width = 50, .tag = "2",
         .label = "lblAddress"},
        {.name = "txtPhone1", .kind = FieldKind::Display, .caption = "Phone", .width = 25, .tag = "1",
         .label = "lblPhone"},
        {.name = "txtPhone2", .kind = FieldKind::Display, .width = 25, .tag = "1", .sameRow = true},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
         .label = "lblOp_Dt"},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10,
         .label = "lblCl_Dt"},
        {.name = "txtMonthlyAmt", .kind = FieldKind::Amount, .caption = "Monthly", .column = "MonthlyAmt",
         .width = 10, .tag = "1", .label = "lblMonthlyAmt"},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "ROI", .column = "Roi", .width = 10, .tag = "1",
         .label = "lblROI"},
        {.name = "txtOP_Baldue", .kind = FieldKind::Amount, .caption = "Opening Deposit", .column = "Op_Baldue",
         .width = 10, .tag = "1", .label = "lblOp_Baldue"},
        {.name = "txtCertSerialNo", .kind = FieldKind::Text, .caption = "Certi.Sr.No.", .column = "CertSerialNo",
         .width = 10, .tag = "1", .label = "Label1"},
        {.name = "txtRegPNo", .kind = FieldKind::Text, .caption = "Reg.PNo", .column = "RegPno", .width = 10,
         .tag = "1", .label = "Label2"},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail"},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
        {.name = "cmdChangeAcNo", .kind = FieldKind::Button, .caption = "Change AcNo"},
    };
}

QtSavingMasterForm::Options screenOptions()
{
    QtSavingMasterForm::Options o;
    o.master = SavingMaster::Compulsory;
    o.keyField = QStringLiteral("txtCsNo");
    o.storesHolder = false;
    o.findSource = QStringLiteral("vwCsDetail");
    o.findColumn = QStringLiteral("CsNo");
    o.rateSection = QStringLiteral("CSAV");
    o.openingBalanceRule = true;
    return o;
}

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s = QtSavingMasterForm::savingSetup(
        QStringLiteral("frmCsavMast"), QStringLiteral("Compulsory Saving A/c Master"), screenOptions(), controls());
    s.lookups.insert(QStringLiteral("txtCsNo"),
                     {QStringLiteral("vwCsDetail"), QStringLiteral("CsNo"), QStringLiteral("CsNo")});
    return s;
}

} // namespace

frmCsavMast::frmCsavMast(Session& session, QWidget* parent) : QtSavingMasterForm(session, setup(), screenOptions(), parent)
{
}

QWidget* openfrmCsavMast(Session& session, QWidget* parent)
{
    return new frmCsavMast(session, parent);
}

} // namespace kovira
