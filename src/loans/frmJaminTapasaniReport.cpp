#include "loans/frmJaminTapasaniReport.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "loans/GuarantorScrutiny.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmJaminTapasaniReport");
const QString kCaption = QStringLiteral("Jamin Tapasani Register");

QString numbered(const char* name, int n)
{
    return QString::fromLatin1(name) + QString::number(n);
}

} // namespace

frmJaminTapasaniReport::frmJaminTapasaniReport(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    QList<ControlSpec> controls{{.name = "lblMno", .kind = FieldKind::Label, .caption = "Mno/Name", .tag = "1"}};
    const char* const captions[] = {"Applicant", "Jamin 1", "Jamin 2"};
    const char* const labels[] = {"lblApplicant", "lblJamin1", "lblJamin2"};
    for (int n = 1; n <= 3; ++n) {
        controls << ControlSpec{.name = numbered("txtMno", n), .kind = FieldKind::Text,
                                .caption = QString::fromLatin1(captions[n - 1]), .width = 6, .tag = "1",
                                .label = QString::fromLatin1(labels[n - 1])}
                 << ControlSpec{.name = numbered("txtName", n), .kind = FieldKind::Text, .width = 50, .tag = "2",
                                .sameRow = true}
                 << ControlSpec{.name = numbered("tJamin", n), .kind = FieldKind::Display, .caption = "Guarantees",
                                .width = 4, .tag = "1",
                                .sameRow = true};
    }
    controls << ControlSpec{.name = "dtpEntDate", .kind = FieldKind::Date, .caption = "Date", .tag = "1",
                            .label = "lblDate"}
             << ControlSpec{.name = "txtApplyLoan", .kind = FieldKind::Text, .caption = "Loan Amt", .width = 10,
                            .tag = "1", .label = "lblLoanAmt", .sameRow = true}
             << ControlSpec{.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"}
             << ControlSpec{.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"};
    m_form = screenForm(session, this, kScreen, kCaption, controls);
    m_form->proposeWorkingDate({QStringLiteral("dtpEntDate")});
    ApplyLanguage(session, *this);
    for (const QString& name : m_form->entryFields())
        if (QWidget* w = m_form->widget(name); qobject_cast<QLineEdit*>(w))
            w->installEventFilter(this);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmJaminTapasaniReport::~frmJaminTapasaniReport()
{
    for (const QString& name : m_form->entryFields())
        if (QWidget* w = m_form->widget(name))
            w->removeEventFilter(this);
    screens::disconnectChildren(this);
}

void frmJaminTapasaniReport::txtMno_Validate(int n)
{
    guarded(m_session, kScreen, numbered("txtMno", n) + QStringLiteral(" Validate"), [&] {
        const QString mno = PadAccountNo(m_session, m_form->text(numbered("txtMno", n)), 6);
        m_form->setText(numbered("txtMno", n), mno);
        m_form->setText(numbered("txtName", n),
                        mno.isEmpty() ? QString() : GetAccountName(m_session, mno, QStringLiteral("MEMB")).trimmed());
        m_form->setText(numbered("tJamin", n), mno.isEmpty() ? QString()
                                                             : QString::number(CountGuarantees(m_session, mno)));
    });
}

void frmJaminTapasaniReport::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        ScrutinyRequest request;
        request.asOn = screens::typedDate(m_session, *m_form, QStringLiteral("dtpEntDate"), kCaption);
        request.applyLoan = m_form->text(QStringLiteral("txtApplyLoan")).trimmed();
        m_form->typedAmount(QStringLiteral("txtApplyLoan"));
        for (int n = 1; n <= 3; ++n) {
            // The number as leaving its box makes it (a wrong one refused).
            const QString mno = PadAccountNo(m_session, m_form->text(numbered("txtMno", n)), 6);
            request.persons[n - 1] = {mno, m_form->text(numbered("txtName", n)).trimmed(),
                                      m_form->text(numbered("tJamin", n))};
        }
        const ReportRows record = GuarantorScrutinyRecord(m_session, request);
        m_session.dlg().previewReport(GuarantorScrutinyReport(m_session, record));
    });
}

bool frmJaminTapasaniReport::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e)
        return QWidget::eventFilter(watched, event);
    const QString name = e->objectName();
    const bool memberBox = name.startsWith(QLatin1String("txtMno"));
    if (event->type() == QEvent::KeyPress) {
        // Ctrl+Alt with a letter types nothing of its own: its release gives the Gujarati character.
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::AltModifier)
            && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z)
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool lookup = (k->key() == Qt::Key_Space && k->modifiers() == Qt::ControlModifier)
                            || k->key() == Qt::Key_PageDown;
        if (lookup && memberBox) {
            guarded(m_session, kScreen, QStringLiteral("Form Help"), [&] {
                const QString chosen = ShowLookup(m_session, QStringLiteral("MMMember"), QStringLiteral("Name"),
                                                  e->text(), QStringLiteral("Mno"));
                if (!chosen.isEmpty()) {
                    e->setText(chosen);
                    e->setCursorPosition(int(chosen.size()));
                }
            });
        } else if ((k->modifiers() & Qt::ControlModifier) && (k->modifiers() & Qt::AltModifier)) {
            guarded(m_session, kScreen, QStringLiteral("Form Help"), [&] { ApplyGujaratiKey(m_session, *e, k->key()); });
        }
    } else if (event->type() == QEvent::FocusOut && memberBox && isVisible()) {
        txtMno_Validate(name.mid(6).toInt());
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmJaminTapasaniReport(Session& session, QWidget* parent)
{
    return new frmJaminTapasaniReport(session, parent);
}

} // namespace kovira
