#include "loans/frmLoanOutStanding.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "loans/LoanStatements.h"
#include "loans/QtLoanProductBoxes.h"

#include <QCheckBox>
#include <QComboBox>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLoanOutStanding");
const QString kCaption = QStringLiteral("Loan Out-Standing");

} // namespace

frmLoanOutStanding::frmLoanOutStanding(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .tag = "1", .label = "lblFrm_Dt"},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .tag = "1",
             .label = "lblLoanType"},
            {.name = "Check3", .kind = FieldKind::Check, .caption = "FKT MUdT PURI XYEL kaTa BTaVO", .tag = "2",
             .gujaratiCaption = true, .english = "Show only the accounts past their term"},
            {.name = "Check1", .kind = FieldKind::Check, .caption = "Insured by Policy 1"},
            {.name = "Check2", .kind = FieldKind::Check, .caption = "Insured by Policy 2", .sameRow = true},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    m_form->proposeWorkingDate({QStringLiteral("dtpFrom")});
    fillLoanTypeBox(m_session, m_form->get<QComboBox>(QStringLiteral("cboLoanType")), kScreen,
                    QStringLiteral("Form Load"));
    ApplyLanguage(session, *this);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { screens::closeScreen(this); });
}

frmLoanOutStanding::~frmLoanOutStanding()
{
    screens::disconnectChildren(this);
}

void frmLoanOutStanding::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("OK"), [&] {
        const QDate asOn = screens::typedDate(m_session, *m_form, QStringLiteral("dtpFrom"), kCaption);
        const bool policy1 = m_form->get<QCheckBox>(QStringLiteral("Check1"))->isChecked();
        const bool policy2 = m_form->get<QCheckBox>(QStringLiteral("Check2"))->isChecked();
        if (policy1 || policy2) {
            PrintInsuredBorrowers(m_session, asOn, policy1 ? 1 : 2);
            return;
        }
        OutstandingChoice choice;
        choice.asOn = asOn;
        choice.loanType = m_form->text(QStringLiteral("cboLoanType")).trimmed();
        choice.pastTerm = m_form->get<QCheckBox>(QStringLiteral("Check3"))->isChecked();
        PrintLoanOutstanding(m_session, choice);
    });
}

QWidget* openfrmLoanOutStanding(Session& session, QWidget* parent)
{
    return new frmLoanOutStanding(session, parent);
}

} // namespace kovira
