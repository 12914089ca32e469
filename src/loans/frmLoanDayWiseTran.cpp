#include "loans/frmLoanDayWiseTran.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "ledger/LoanProducts.h"
#include "loans/LoanStatements.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLoanDayWiseTran");
const QString kCaption = QStringLiteral("Day wise Loan Transaction");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmLoanDayWiseTran::frmLoanDayWiseTran(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(
        session, this,
        QList<ControlSpec>{
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .tag = "1", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .tag = "1", .label = "lblUpToDt",
             .sameRow = true},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .tag = "1",
             .label = "lblLoanType"},
            {.name = "Check1", .kind = FieldKind::Check, .caption = "Print New Loan Transactions"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    layout->addWidget(m_form->widget());
    const QString today = m_session.workingDay().toString(kDate);
    m_form->setText(QStringLiteral("dtpFrom"), today);
    m_form->setText(QStringLiteral("dtpTo"), today);
    guarded(m_session, kScreen, QStringLiteral("Form Load"), [&] {
        auto* types = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        types->addItem(QString());
        for (const LoanProduct& p : LoanProductList(m_session.db()))
            types->addItem(p.name);
    });
    ApplyLanguage(session, *this);
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpFrom")), &QLineEdit::editingFinished, this,
            [this] { dtpFrom_Validate(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdOK")), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this,
            [this] { screens::closeScreen(this); });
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
