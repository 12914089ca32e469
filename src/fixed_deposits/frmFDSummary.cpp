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

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmFDSummary");
const QString kCaption = QStringLiteral("FD/ Recuring/ Share Supplimentory");
const QString kSection = QStringLiteral("optLoanR9");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmFDSummary::frmFDSummary(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        periodControls() + QList<ControlSpec>{
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    const QString today = session.WorkingDate.toString(kDate);
    m_form->setText(QStringLiteral("dtpFrom"), today);
    m_form->setText(QStringLiteral("dtpTo"), today);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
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
