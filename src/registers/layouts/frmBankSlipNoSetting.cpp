#include "registers/layouts/frmBankSlipNoSetting.h"

#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"

#include <QPushButton>
#include <QTableWidget>

namespace kovira {

frmBankSlipNoSetting::frmBankSlipNoSetting(Session& session, QWidget* parent) : QWidget(parent)
{
    m_form = screenForm(
        session, this, QStringLiteral("frmBankSlipNoSetting"), QStringLiteral("Manage Bank Slip No"),
        {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .label = "lblUpToDt", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 10},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    const QString day = session.workingDay().toString(QStringLiteral("dd/MM/yyyy"));
    m_form->setText(QStringLiteral("dtpFrom"), day);
    m_form->setText(QStringLiteral("dtpTo"), day);
    auto* grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    grid->setRowCount(50);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShowGridNotFilled(grid, QStringLiteral("Bank slip numbers are not listed here yet"));
    // The bank slip numbers are not kept from here yet: the buttons stay
    // without a command rather than seem to do one.
    for (const char* name : {"cmdOK", "cmdCancel"}) {
        auto* b = m_form->get<QPushButton>(QString::fromLatin1(name));
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("Not available yet"));
    }
    ApplyLanguage(session, *this);
}

frmBankSlipNoSetting::~frmBankSlipNoSetting() = default;

QWidget* openfrmBankSlipNoSetting(Session& session, QWidget* parent)
{
    return new frmBankSlipNoSetting(session, parent);
}

} // namespace kovira
