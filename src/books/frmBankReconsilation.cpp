#include "books/frmBankReconsilation.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "forms/QtFormControls.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSqlRecord>
#include <QTableWidget>

namespace kovira {

frmBankReconsilation::frmBankReconsilation(Session& session, QWidget* parent) : QWidget(parent)
{
    m_form = screenForm(
        session, this, QStringLiteral("frmBankReconsilation"), QStringLiteral("Bank Reconsilation"),
        {
            {.name = "cboBankName", .kind = FieldKind::Combo, .caption = "Bank Name", .label = "lblFrmBank"},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
        });
    resize(11610 / 15, 6420 / 15);
    ApplyLanguage(session, *this);

    auto* banks = m_form->get<QComboBox>(QStringLiteral("cboBankName"));
    SayWhereListIsFilled(banks, MasterList::BankHeads);
    banks->setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    guarded(session, objectName(), QStringLiteral("Form_Load"), [&] {
        for (const QSqlRecord& r : session.db().records(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'BANK'")))
            banks->addItem(r.value(0).toString().trimmed());
    });
    banks->setCurrentIndex(-1);

    auto* grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setRowCount(49);  // under the fixed heading row
    grid->horizontalHeader()->setMinimumHeight(325 / 15);
    const int widths[] = {1650, 1050, 1250, 1250, 1850};
    for (int c = 0; c < 5; ++c) {
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        grid->setColumnWidth(c, widths[c] / 15);
    }
    ShowGridNotFilled(grid, QStringLiteral("The bank's statement is not reconciled from this screen yet"));
}

frmBankReconsilation::~frmBankReconsilation() = default;

QWidget* openfrmBankReconsilation(Session& session, QWidget* parent)
{
    return new frmBankReconsilation(session, parent);
}

} // namespace kovira
