#include "interest/frmInterestRebet.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"
#include "masters/RecoveryCategories.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmInterestRebet");
const QString kCaption = QStringLiteral("Interest Rebet");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmInterestRebet::frmInterestRebet(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFrom"},
            {.name = "dtpUpTo", .kind = FieldKind::Date, .caption = "UpTo Date", .label = "lblUpTo", .sameRow = true},
            {.name = "txtAmtperDasHajar", .kind = FieldKind::Text, .caption = "Rebet %", .width = 8,
             .label = "lblRebet"},
            {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
            {.name = "txtInsuPosting", .kind = FieldKind::Text, .caption = "Cr.A/c", .width = 50,
             .label = "lblInsuPosting"},
            {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 150,
             .label = "lblNarration"},
            {.name = "Text1", .kind = FieldKind::Display, .caption = "Total", .width = 15, .label = "lblTotal",
             .alignRight = true},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    auto* grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    grid->setColumnCount(5);
    grid->setHorizontalHeaderLabels({"Loan No", "Member No", "Loan Amount", "Total Interest", "Rebet"});
    grid->setFont(QFont(QStringLiteral("Verdana"), 9));
    grid->setColumnWidth(0, 550 / 15 + 40);
    auto* types = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
    SayWhereListIsFilled(types, MasterList::LoanTypes);
    types->setEditable(false);
    screens::runCommand(session, kScreen, QStringLiteral("Load"), [&] { types->addItems(loanTypeNames(session.db())); });
    m_form->setText(QStringLiteral("dtpFrom"), session.FinYearStart.toString(kDate));
    m_form->setText(QStringLiteral("dtpUpTo"), session.WorkingDate.toString(kDate));
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(kDate));
    m_form->onClick(QStringLiteral("cmdLoad"), [this] {
        Notice(m_session, kCaption,
               QStringLiteral("The interest rebate is not worked out by this screen: nothing was loaded."),
               MessageIcon::Information);
    });
    m_form->onClick(QStringLiteral("cmdSave"), [this] {
        Notice(m_session, kCaption,
               QStringLiteral("The interest rebate is not worked out by this screen: nothing was posted."),
               MessageIcon::Information);
    });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
    ApplyLanguage(session, *this);
}

frmInterestRebet::~frmInterestRebet() = default;

QWidget* openfrmInterestRebet(Session& session, QWidget* parent)
{
    return new frmInterestRebet(session, parent);
}

} // namespace kovira
