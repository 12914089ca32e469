#include "loans/frmInsuranceCalculation.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"
#include "ledger/LoanProducts.h"
#include "ledger/Validations.h"
#include "loans/InsuranceCharges.h"
#include "loans/QtReceiptLookupKeys.h"
#include "loans/QtTypedFigures.h"
#include "loans/QtUCProgressBar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmInsuranceCalculation");
const QString kCaption = QStringLiteral("Insurance Calculation");
const QString kDate = QStringLiteral("dd/MM/yyyy");

const QHash<QString, FieldLookup>& lookups()
{
    static const QHash<QString, FieldLookup> l{
        {QStringLiteral("txtInsuPosting"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
        {QStringLiteral("txtNarration"), {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")}},
    };
    return l;
}

} // namespace

frmInsuranceCalculation::frmInsuranceCalculation(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpFromDate", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFromDate"},
            {.name = "dtpUpToDate", .kind = FieldKind::Date, .caption = "UpTo Date", .label = "lblUpToDate"},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
            {.name = "txtInsuPosting", .kind = FieldKind::Text, .caption = "Cr.A/c", .width = 50,
             .label = "lblInsuPosting"},
            {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 100,
             .label = "lblNarration"},
            {.name = "txtAmtperDasHajar", .kind = FieldKind::Text, .caption = "Amt./10000", .width = 12,
             .label = "lblAmtperDasHajar"},
            {.name = "lblAcNo", .kind = FieldKind::Label},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    auto* bar = new UCProgressBar(this);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    layout()->addWidget(bar);
    bar->hide();
    m_form->widget(QStringLiteral("lblAcNo"))->hide();

    const QDate today = m_session.workingDay();
    m_form->setText(QStringLiteral("dtpFromDate"), QDate(today.year(), today.month(), 1).toString(kDate));
    m_form->setText(QStringLiteral("dtpUpToDate"), today.toString(kDate));
    m_form->setText(QStringLiteral("dtpTranDate"), today.toString(kDate));
    guarded(m_session, kScreen, QStringLiteral("Form Load"), [&] {
        auto* loans = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        SayWhereListIsFilled(loans, MasterList::LoanTypes);
        for (const LoanProduct& p : LoanProductList(m_session.db()))
            loans->addItem(p.name);
        loans->setCurrentIndex(-1);
    });
    connect(m_form->get<QComboBox>(QStringLiteral("cboLoanType")), &QComboBox::activated, this,
            [this] { cboLoanType_Validate(); });
    for (const char* name : {"txtInsuPosting", "txtNarration"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmInsuranceCalculation::~frmInsuranceCalculation() = default;

void frmInsuranceCalculation::cboLoanType_Validate()
{
    guarded(m_session, kScreen, QStringLiteral("cboLoanType Validate"), [&] {
        const QString type = m_form->text(QStringLiteral("cboLoanType")).trimmed();
        const std::optional<QDate> upTo = parseTypedDate(m_form->text(QStringLiteral("dtpUpToDate")));
        if (type.isEmpty() || !upTo || !upTo->isValid())
            return;
        if (!insuranceLoans(m_session, type, *upTo).isEmpty())
            m_form->setText(QStringLiteral("txtInsuPosting"), insuranceHeadOf(m_session, type));
    });
}

void frmInsuranceCalculation::cmdOK_Click()
{
    auto* label = m_form->get<QLabel>(QStringLiteral("lblAcNo"));
    auto* bar = findChild<UCProgressBar*>(QStringLiteral("ProgressBar1"));
    guarded(m_session, kScreen, QStringLiteral("OK"), [&] {
        InsuranceRequest r;
        const auto [from, upTo] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFromDate"), QStringLiteral("dtpUpToDate"),
                                 kCaption);
        r.from = from;
        r.upTo = upTo;
        r.tranDate = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kCaption);
        if (!CheckDayOpen(m_session, r.tranDate))
            throw Refused(QStringLiteral("day not open"));
        r.loanType = m_form->text(QStringLiteral("cboLoanType")).trimmed();
        if (r.loanType.isEmpty()) {
            screens::tell(m_session, QStringLiteral("Choose the loan type to charge."), kCaption, MessageIcon::Warning);
            throw Refused(QStringLiteral("no type"));
        }
        r.head = m_form->text(QStringLiteral("txtInsuPosting")).trimmed();
        r.narration = m_form->text(QStringLiteral("txtNarration"));
        r.rate = typedFigure(m_session, *m_form, QStringLiteral("txtAmtperDasHajar"), QStringLiteral("Amt./10000"),
                             kCaption);
        if (screens::tell(m_session, QStringLiteral("Are you sure to Process it ? "), QStringLiteral("Confirmation"),
                          MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            throw Refused(QStringLiteral("not confirmed"));
        label->show();
        bar->show();
        bar->setValue(0);
        bar->setMin(0);
        const LoanChargePosting posting = insuranceCharges(m_session, r);
        bar->setMax(posting.charges.size());
        int done = 0;
        for (const LoanCharge& c : posting.charges) {
            label->setText(c.lno);
            bar->setValue(++done);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        const LoanChargeOutcome out = postLoanCharges(m_session, posting);
        label->hide();
        bar->hide();
        QString text = QStringLiteral("Insurance Calculated and DEBITED into personal a/cs");
        if (out.leftOut > 0)
            text += QStringLiteral("\n%1 loan(s) already charged for a month of the span are left out.")
                        .arg(out.leftOut);
        screens::tell(m_session, text, kCaption, MessageIcon::None);
    });
    label->hide();
    bar->hide();
}

bool frmInsuranceCalculation::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* field = qobject_cast<QWidget*>(watched))
        if (receiptFieldKeys(m_session, *m_form, field, event, lookups()))
            return true;
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmInsuranceCalculation(Session& session, QWidget* parent)
{
    return new frmInsuranceCalculation(session, parent);
}

} // namespace kovira
