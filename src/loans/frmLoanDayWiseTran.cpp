#include "loans/frmLoanDayWiseTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "loans/LoanStatements.h"
#include "loans/QtLoanProductBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLoanDayWiseTran");
const QString kCaption = QStringLiteral("Day wise Loan Transaction");

} // namespace

frmLoanDayWiseTran::frmLoanDayWiseTran(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        periodControls() + QList<ControlSpec>{
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .tag = "1",
             .label = "lblLoanType"},
            {.name = "Check1", .kind = FieldKind::Check, .caption = "Print New Loan Transactions"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    m_form->proposeWorkingDate({QStringLiteral("dtpFrom"), QStringLiteral("dtpTo")});
    fillLoanTypeBox(m_session, m_form->get<QComboBox>(QStringLiteral("cboLoanType")), kScreen,
                    QStringLiteral("Form Load"));
    ApplyLanguage(session, *this);
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpFrom")), &QLineEdit::editingFinished, this,
            [this] { dtpFrom_Validate(); });
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { screens::closeScreen(this); });
}

frmLoanDayWiseTran::~frmLoanDayWiseTran()
{
    screens::disconnectChildren(this);
}

void frmLoanDayWiseTran::dtpFrom_Validate()
{
    m_form->setText(QStringLiteral("dtpTo"), m_form->text(QStringLiteral("dtpFrom")));
}

void frmLoanDayWiseTran::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("OK"), [&] {
        const auto [from, to] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"), kCaption);
        DayWiseChoice choice;
        choice.from = from;
        choice.to = to;
        choice.loanType = m_form->text(QStringLiteral("cboLoanType")).trimmed();
        choice.newLoans = m_form->get<QCheckBox>(QStringLiteral("Check1"))->isChecked();
        PrintLoanDayWise(m_session, choice);
    });
}

QWidget* openfrmLoanDayWiseTran(Session& session, QWidget* parent)
{
    return new frmLoanDayWiseTran(session, parent);
}

} // namespace kovira
