#include "masters/frmHetuMast.h"

#include "masters/QtNamedMaster.h"

#include <QGridLayout>

namespace kovira {

namespace {

QtMasterForm::Setup purposeSetup()
{
    QtMasterForm::Setup s = namedSetup(QStringLiteral("frmHetuMast"), QStringLiteral("Hetu Master"),
                                       QStringLiteral("HetuMast"),
                                       QStringLiteral("select Name, NKMargin, MKMargin, NKCashDhiran, MKCashDhiran, VimaPatra from HetuMast"));
    s.keyChangeAllowed = true;
    s.changeStatusFields = {QStringLiteral("txtName")};
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    // Small farmers (NK) in the left column of figures, large farmers (MK)
    // in the right.
    s.controls = {
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Hetu", .column = "Name", .width = 50, .tag = "2",
         .label = "lblHetuName"},
        {.name = "lblNK", .kind = FieldKind::Label, .caption = "Small farmers", .tag = "1"},
        {.name = "lblMK", .kind = FieldKind::Label, .caption = "Large farmers", .tag = "1", .sameRow = true},
        {.name = "txtNKMargin", .kind = FieldKind::Rate, .caption = "Margin (%)", .column = "NKMargin", .width = 15,
         .tag = "2", .label = "lblMargin"},
        {.name = "txtMKMargin", .kind = FieldKind::Rate, .column = "MKMargin", .width = 15, .tag = "2",
         .sameRow = true},
        {.name = "txtNKCashDhiran", .kind = FieldKind::Amount, .caption = "Loan amount", .column = "NKCashDhiran",
         .width = 15, .tag = "2", .label = "lblLoanAmt", .noSign = true},
        {.name = "txtMKCashDhiran", .kind = FieldKind::Amount, .column = "MKCashDhiran", .width = 15, .tag = "2",
         .sameRow = true, .noSign = true},
        {.name = "txtVimaPatra", .kind = FieldKind::Rate, .caption = "Insurance", .column = "VimaPatra",
         .width = 15, .tag = "2", .label = "lblVimaPatra"},
    };
    return s;
}

} // namespace

frmHetuMast::frmHetuMast(Session& session, QWidget* parent) : QtMasterForm(session, purposeSetup(), parent)
{
    // The two column headings stand over the columns of figures.
    QGridLayout* body = form().body();
    for (const auto& [name, column] : {std::pair{"lblNK", 1}, std::pair{"lblMK", 2}}) {
        QWidget* heading = form().widget(QString::fromLatin1(name));
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        body->getItemPosition(body->indexOf(heading), &row, &col, &rowSpan, &colSpan);
        body->removeWidget(heading);
        body->addWidget(heading, row, column);
    }
    load();
}

void frmHetuMast::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    checkNamedRow(*this, NamedList::Purpose, stored, row, adding);
}

QWidget* openfrmHetuMast(Session& session, QWidget* parent)
{
    return new frmHetuMast(session, parent);
}

} // namespace kovira
