#include "fixed_deposits/frmFDSummary.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "fixed_deposits/FdReports.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "printing/ReportLayout.h"
#include "printing/RunIniReport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmFDSummary");
const QString kCaption = QStringLiteral("FD/ Recuring/ Share Supplimentory");
const QString kSection = QStringLiteral("optLoanR9");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmFDSummary::frmFDSummary(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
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
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    layout->addWidget(m_form->widget());
    const QString today = session.WorkingDate.toString(kDate);
    m_form->setText(QStringLiteral("dtpFrom"), today);
    m_form->setText(QStringLiteral("dtpTo"), today);
    connect(m_form->get<QPushButton>(QStringLiteral("cmdOK")), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this, [this] { close(); });
    // The To date follows the From date when the From date is left.
    if (auto* from = m_form->get<QLineEdit>(QStringLiteral("dtpFrom")))
        connect(from, &QLineEdit::editingFinished, this,
                [this] { m_form->setText(QStringLiteral("dtpTo"), m_form->text(QStringLiteral("dtpFrom"))); });
    ApplyLanguage(session, *this);
}

frmFDSummary::~frmFDSummary()
{
    // The fields outlive the form's binding: nothing of theirs may reach it then.
    if (auto* from = m_form->get<QLineEdit>(QStringLiteral("dtpFrom")))
        from->disconnect(this);
}

void frmFDSummary::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("OK"), [&] {
        const auto [from, to] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"), kCaption);
        const ReportRows all = FdSupplementaryRows(m_session, from, to);
        // The rows print in the order written: the report gets them as they
        // stand, with the columns its section names.
        const ReportLayout layout = ReadReportLayout(m_session.ReptIni, kSection);
        const ReportRows rows = ReportColumnsOf(all, layout.fieldNames, kSection);
        IniReportRequest request;
        request.section = kSection;
        request.rows = &rows;
        request.heading = QStringLiteral("Supplimentry For the Date : ") + from.toString(kDate);
        request.criteria.From = from;
        request.criteria.To = to;
        RunIniReport(m_session, request);
    });
}

QWidget* openfrmFDSummary(Session& session, QWidget* parent)
{
    return new frmFDSummary(session, parent);
}

} // namespace kovira
