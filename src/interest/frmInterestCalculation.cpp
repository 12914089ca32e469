#include "interest/frmInterestCalculation.h"

#include "books/InterestDateLock.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtScreenHost.h"
#include "interest/InterestRuns.h"
#include "interest/frmInterestTransfer.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmInterestCalculation");
const QString kTitle = QStringLiteral("Interest Calculation");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmInterestCalculation::frmInterestCalculation(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    QList<ControlSpec> controls{{.name = "Frame1", .kind = FieldKind::Frame, .width = 3}};
    for (const InterestRunKind& k : interestRunKinds())
        controls << ControlSpec{.name = k.option, .kind = FieldKind::Option, .caption = k.caption,
                                .column = "IntKind", .in = "Frame1", .code = k.code};
    controls << QList<ControlSpec>{
        {.name = "Frame2", .kind = FieldKind::Frame, .width = 1},
        {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType",
         .in = "Frame2"},
        {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFrm_Dt", .in = "Frame2"},
        {.name = "dtpUpTo", .kind = FieldKind::Date, .caption = "UpTo Date", .label = "lblUpToDt", .in = "Frame2"},
        {.name = "dtpIntDate", .kind = FieldKind::Date, .caption = "Interest Store Date", .label = "lblIntDate",
         .in = "Frame2"},
        {.name = "txtDetail", .kind = FieldKind::Text, .caption = "Interest Posting Date", .width = 250,
         .label = "Label1", .in = "Frame2"},
        {.name = "Frame3", .kind = FieldKind::Frame, .caption = " See Hear for Progress Detail ", .width = 1},
        {.name = "txtMno", .kind = FieldKind::Display, .caption = "A/c No", .width = 10, .in = "Frame3"},
        {.name = "txtName", .kind = FieldKind::Display, .caption = "Name", .width = 40, .in = "Frame3"},
        {.name = "ProgressBar1", .kind = FieldKind::Progress, .in = "Frame3"},
        {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
        {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
    };
    m_form = screenForm(session, this, kScreen, kTitle, controls);
    move(0, 0);
    m_form->get<QGroupBox>(QStringLiteral("Frame3"))->setFont(QFont(QStringLiteral("Comic Sans MS"), 10));
    auto* combo = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
    SayWhereListIsFilled(combo, MasterList::LoanTypes);
    combo->setEditable(false);
    for (const char* name : {"cboLoanType", "lblLoanType"})
        m_form->widget(QString::fromLatin1(name))->setVisible(false);
    // The period proposes the financial year up to the working date.
    m_form->setText(QStringLiteral("dtpFrom"), session.FinYearStart.toString(kDate));
    m_form->proposeWorkingDate({QStringLiteral("dtpUpTo"), QStringLiteral("dtpIntDate")});
    for (const InterestRunKind& k : interestRunKinds()) {
        const QString code = k.code;
        connect(m_form->get<QRadioButton>(k.option), &QRadioButton::toggled, this, [this, code](bool on) {
            if (on)
                kindChosen(code);
        });
    }
    // Leaving the up-to date proposes it as the interest date.
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpUpTo")), &QLineEdit::editingFinished, this, [this] {
        if (parseTypedDate(m_form->text(QStringLiteral("dtpUpTo"))))
            m_form->setText(QStringLiteral("dtpIntDate"), m_form->text(QStringLiteral("dtpUpTo")));
    });
    // The interest date must be an open day before the focus leaves it.
    KeepOpenDay(m_session, this, kScreen, QStringLiteral("dtpIntDate_Validate"),
                m_form->get<QLineEdit>(QStringLiteral("dtpIntDate")));
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
}

frmInterestCalculation::~frmInterestCalculation() = default;

void frmInterestCalculation::closeEvent(QCloseEvent* event)
{
    // A run in progress finishes first: it lets the screen repaint, not close.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QString frmInterestCalculation::chosenKind() const
{
    for (const InterestRunKind& k : interestRunKinds())
        if (m_form->get<QRadioButton>(k.option)->isChecked())
            return k.code;
    return {};
}

void frmInterestCalculation::kindChosen(const QString& code)
{
    const bool product = code == QLatin1String("LOAN") || code == QLatin1String("FIXD");
    guarded(m_session, kScreen, QStringLiteral("Kind_Click"), [&] {
        auto* list = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        list->clear();
        // The list says where its entries come from while it offers none.
        if (code == QLatin1String("LOAN")) {
            list->addItems(LoanProductNames(m_session.db()));
            m_form->get<QLabel>(QStringLiteral("lblLoanType"))->setText(QStringLiteral("Loan Type"));
            SayWhereListIsFilled(list, MasterList::LoanTypes);
        } else if (code == QLatin1String("FIXD")) {
            list->addItems(DepositSchemes(m_session.db()));
            m_form->get<QLabel>(QStringLiteral("lblLoanType"))->setText(QStringLiteral("Scheme"));
            SayWhereListIsFilled(list, MasterList::FdSchemes);
        }
        list->setCurrentIndex(-1);
    });
    for (const char* name : {"cboLoanType", "lblLoanType"})
        m_form->widget(QString::fromLatin1(name))->setVisible(product);
}

void frmInterestCalculation::cmdOK()
{
    if (m_running)
        return;
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        const QString kind = chosenKind();
        if (kind.isEmpty())
            refuseWithNotice(m_session, kTitle, QStringLiteral("Choose the kind of account to calculate."));
        const auto date = [this](const char* name, const QString& what) {
            const QString typed = m_form->text(QString::fromLatin1(name));
            const std::optional<QDate> d = parseTypedDate(typed);
            if (!d) {
                m_form->widget(QString::fromLatin1(name))->setFocus();
                refuseWithNotice(m_session, kTitle,
                                 QStringLiteral("The %1 \"%2\" is not a date: type it as dd/mm/yyyy.").arg(what, typed));
            }
            return *d;
        };
        InterestRunRequest request;
        request.kind = kind;
        request.intDate = date("dtpIntDate", QStringLiteral("interest store date"));
        request.from = date("dtpFrom", QStringLiteral("from date"));
        request.upTo = date("dtpUpTo", QStringLiteral("up-to date"));
        request.product = m_form->text(QStringLiteral("cboLoanType")).trimmed();
        request.narration = m_form->text(QStringLiteral("txtDetail")).trimmed();

        auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
        auto* ok = m_form->get<QPushButton>(QStringLiteral("cmdOK"));
        auto* cancel = m_form->get<QPushButton>(QStringLiteral("cmdCancel"));
        m_running = true;
        ok->setEnabled(false);
        cancel->setEnabled(false);
        bar->setValue(0);
        struct Restore {
            frmInterestCalculation* screen;
            QProgressBar* bar;
            QPushButton* ok;
            QPushButton* cancel;
            ~Restore()
            {
                screen->m_running = false;
                ok->setEnabled(true);
                cancel->setEnabled(true);
                bar->setValue(0);
                screen->m_form->setText(QStringLiteral("txtMno"), QString());
                screen->m_form->setText(QStringLiteral("txtName"), QString());
            }
        } restore{this, bar, ok, cancel};
        const InterestRunOutcome outcome =
            CalcInterestRun(m_session, request, [this, bar](int done, int total, const QString& acNo, const QString& name) {
                bar->setMaximum(total);
                bar->setValue(done);
                m_form->setText(QStringLiteral("txtMno"), acNo);
                m_form->setText(QStringLiteral("txtName"), name);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        Notice(m_session, QStringLiteral("Message"), InterestRunSummary(outcome), MessageIcon::Information);
        handOver(kind, request.intDate);
    });
}

void frmInterestCalculation::handOver(const QString& kind, const QDate& intDate)
{
    const QString loanType = m_form->text(QStringLiteral("cboLoanType")).trimmed();
    Session& session = m_session;
    QWidget* w = showSingleScreen(this, QStringLiteral("frmInterestTransfer"),
                                  [&session] { return openfrmInterestTransfer(session, nullptr); });
    if (auto* transfer = qobject_cast<frmInterestTransfer*>(w))
        transfer->loadRun(kind, kind == QLatin1String("LOAN") ? loanType : QString(), intDate);
}

QWidget* openfrmInterestCalculation(Session& session, QWidget* parent)
{
    return new frmInterestCalculation(session, parent);
}

} // namespace kovira
