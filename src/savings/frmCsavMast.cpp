#include "savings/frmCsavMast.h"

namespace kovira {

namespace {

QList<ControlSpec> controls()
{
    return QtSavingMasterForm::accountControls(
        {"txtCsNo", "cmdFind", "txtMemNo", "txtName", "txtAddress", "txtPhone1", "txtPhone2", "dtpOp_Dt", "dtpCl_Dt",
         "txtMonthlyAmt", "txtROI", "txtOP_Baldue", "txtCertSerialNo", "txtRegPNo", "txtExtDetail", "cmdPrint",
         "cmdChangeAcNo"},
        {
            {.name = "txtCsNo", .kind = FieldKind::Text, .caption = "Comp.No", .column = "CsNo", .width = 6,
             .tag = "1", .label = "lblCsNo"},
            // The holder as the member register has it; not stored on the account.
            {.name = "txtName", .kind = FieldKind::Display, .caption = "Name", .width = 50, .tag = "2",
             .label = "lblName"},
            {.name = "txtAddress", .kind = FieldKind::Display, .caption = "Address", .width = 50, .tag = "2",
             .label = "lblAddress"},
            {.name = "txtPhone1", .kind = FieldKind::Display, .caption = "Phone", .width = 25, .tag = "1",
             .label = "lblPhone"},
            {.name = "txtPhone2", .kind = FieldKind::Display, .width = 25, .tag = "1", .sameRow = true},
            {.name = "txtMonthlyAmt", .kind = FieldKind::Amount, .caption = "Monthly", .column = "MonthlyAmt",
             .width = 10, .tag = "1", .label = "lblMonthlyAmt", .noSign = true},
            {.name = "txtROI", .kind = FieldKind::Rate, .caption = "ROI", .column = "Roi", .width = 10, .tag = "1",
             .label = "lblROI"},
            {.name = "txtOP_Baldue", .kind = FieldKind::Amount, .caption = "Opening Deposit", .column = "Op_Baldue",
             .width = 10, .tag = "1", .label = "lblOp_Baldue", .noSign = true},
            {.name = "txtCertSerialNo", .kind = FieldKind::Text, .caption = "Certi.Sr.No.", .column = "CertSerialNo",
             .width = 10, .tag = "1", .label = "Label1"},
            {.name = "txtRegPNo", .kind = FieldKind::Text, .caption = "Reg.PNo", .column = "RegPno", .width = 10,
             .tag = "1", .label = "Label2"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdChangeAcNo", .kind = FieldKind::Button, .caption = "Change AcNo"},
        });
}

} // namespace

frmCsavMast::frmCsavMast(Session& session, QWidget* parent)
    : QtSavingMasterForm(session,
                         {.screenName = "frmCsavMast", .caption = "Compulsory Saving A/c Master",
                          .master = SavingMaster::Compulsory, .keyField = "txtCsNo",
                          .controls = controls(),
                          .storesHolder = false,
                          .findSource = "vwCsDetail",
                          .findColumn = "CsNo",
                          .keyLookup = true,
                          .rateSection = "CSAV",
                          .openingBalanceRule = true},
                         parent)
{
}

QWidget* openfrmCsavMast(Session& session, QWidget* parent)
{
    return new frmCsavMast(session, parent);
}

} // namespace kovira
