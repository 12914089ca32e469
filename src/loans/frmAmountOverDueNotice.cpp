#include "loans/frmAmountOverDueNotice.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/clsINI.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLayoutSettings.h"
#include "forms/QtScreenCalls.h"
#include "loans/LoanCharges.h"
#include "loans/OverdueNotices.h"
#include "loans/QtTypedFigures.h"
#include "printing/PrePrintedForm.h"
#include "printing/ReportLayout.h"

#include <QComboBox>
#include <QLabel>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmAmountOverDueNotice");
const QString kCaption = QStringLiteral("Amount OverDue Notice");

} // namespace

frmAmountOverDueNotice::frmAmountOverDueNotice(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 1},
            {.name = "cboType", .kind = FieldKind::Combo, .caption = "Notice Type", .label = "Label1", .in = "Frame1"},
            {.name = "txtFrmIns", .kind = FieldKind::Text, .caption = "Inst. Between", .width = 6, .label = "Label2",
             .in = "Frame1"},
            {.name = "txtTo_Ins", .kind = FieldKind::Text, .width = 6, .in = "Frame1", .sameRow = true},
            {.name = "txtNotNo", .kind = FieldKind::Text, .caption = "Notice No From", .width = 12, .label = "Label3",
             .in = "Frame1"},
            {.name = "dtpNotDate", .kind = FieldKind::Date, .caption = "Notice Date", .label = "Label4",
             .in = "Frame1"},
            {.name = "txtNCharge", .kind = FieldKind::Text, .caption = "Notice Charge", .width = 12,
             .label = "Label5", .in = "Frame1"},
            {.name = "txtDays", .kind = FieldKind::Text, .caption = "Day Limit", .width = 6, .label = "Label6",
             .in = "Frame1"},
            {.name = "cboYesNo", .kind = FieldKind::Combo,
             .caption = "Do you want to Automatic Posting Notice Charge into Personal Loan A/cs", .label = "Label7",
             .in = "Frame1"},
            {.name = "Label8", .kind = FieldKind::Label, .in = "Frame1"},
            {.name = "cmdPreview", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdSetup", .kind = FieldKind::Button, .caption = "Setup"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_form->get<QComboBox>(QStringLiteral("cboType"))->addItems(noticeTypes());
    m_form->get<QComboBox>(QStringLiteral("cboYesNo"))->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    m_form->proposeWorkingDate({QStringLiteral("dtpNotDate")});
    m_form->onClick(QStringLiteral("cmdPreview"), [this] { cmdPreview_Click(); });
    m_form->onClick(QStringLiteral("cmdSetup"), [this] { cmdSetup_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmAmountOverDueNotice::~frmAmountOverDueNotice() = default;

void frmAmountOverDueNotice::cmdPreview_Click()
{
    auto* yesNo = m_form->get<QComboBox>(QStringLiteral("cboYesNo"));
    auto* label = m_form->get<QLabel>(QStringLiteral("Label8"));
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        NoticeRun run;
        run.type = m_form->text(QStringLiteral("cboType"));
        run.fromIns = typedFigure(m_session, *m_form, QStringLiteral("txtFrmIns"), QStringLiteral("Inst. Between"), kCaption);
        run.toIns = typedFigure(m_session, *m_form, QStringLiteral("txtTo_Ins"), QStringLiteral("Inst. Between"), kCaption);
        run.firstNo = roundHalfEven(
            typedFigure(m_session, *m_form, QStringLiteral("txtNotNo"), QStringLiteral("Notice No From"), kCaption));
        run.date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpNotDate"), kCaption);
        run.charge =
            typedCharge(m_session, *m_form, QStringLiteral("txtNCharge"), QStringLiteral("Notice Charge"), kCaption);
        run.days = typedFigure(m_session, *m_form, QStringLiteral("txtDays"), QStringLiteral("Day Limit"), kCaption);

        numberNotices(m_session, run);
        PrintPrePrintedForm(m_session, noticeRecords(m_session, run.fromIns, run.toIns), run.type);

        if (yesNo->currentText() == QLatin1String("Yes")) {
            const Answer sure = screens::tell(m_session, QStringLiteral("Are you sure for Auto Psting Process ?"),
                                              QStringLiteral("Confirmation"), MessageIcon::Question,
                                              MessageButtons::YesNo);
            if (sure == Answer::Yes) {
                const LoanChargePosting posting = noticeCharges(m_session, run);
                if (posting.chargeHead.isEmpty()) {
                    screens::tell(m_session,
                                  QStringLiteral("You don't have proper setup for auto posting: the setting "
                                                 "[GENERAL] NoticeCharge names no charge head. ") +
                                      policySettingHowTo(QStringLiteral("GENERAL"), QStringLiteral("NoticeCharge")),
                                  QStringLiteral("Error"), MessageIcon::Critical);
                    return;
                }
                label->setText(posting.charges.isEmpty() ? QString() : posting.charges.last().lno);
                const LoanChargeOutcome done = postLoanCharges(m_session, posting);
                QString text = QStringLiteral("Process Over");
                if (done.leftOut > 0)
                    text += QStringLiteral("\n%1 notice(s) were charged before and are left out.").arg(done.leftOut);
                screens::tell(m_session, text, kCaption);
            }
        }
        yesNo->setCurrentIndex(0);
        label->clear();
    });
}

QWidget* frmAmountOverDueNotice::cmdSetup_Click()
{
    const QString type = m_form->text(QStringLiteral("cboType"));
    return openLayoutSettings(m_session, this, type, type);
}

QWidget* openfrmAmountOverDueNotice(Session& session, QWidget* parent)
{
    return new frmAmountOverDueNotice(session, parent);
}

} // namespace kovira
