#include "interest/frmInterestCertificate.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "interest/InterestCertificate.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"

#include <QLineEdit>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmInterestCertificate");
const QString kCaption = QStringLiteral("Interest Certificate");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmInterestCertificate::frmInterestCertificate(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "txtMno", .kind = FieldKind::Text, .caption = "Mno/Name", .width = 6, .label = "lblMno"},
            {.name = "txtMName", .kind = FieldKind::Text, .width = 50, .sameRow = true},
            {.name = "DTPicker1", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFrom"},
            {.name = "DTPicker2", .kind = FieldKind::Date, .caption = "Upto Date", .label = "lblUpto"},
            {.name = "dtpSecDate", .kind = FieldKind::Date, .caption = "Report Date", .label = "lblRepoDate"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    // The screen proposes the working date, never the computer's.
    m_form->setText(QStringLiteral("DTPicker1"), session.FinYearStart.toString(kDate));
    m_form->setText(QStringLiteral("DTPicker2"), session.WorkingDate.toString(kDate));
    m_form->setText(QStringLiteral("dtpSecDate"), session.WorkingDate.toString(kDate));
    connect(m_form->get<QLineEdit>(QStringLiteral("txtMno")), &QLineEdit::editingFinished, this,
            [this] { memberLeft(); });
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmInterestCertificate::~frmInterestCertificate()
{
    // The field outlives the form's binding: nothing of it may reach the screen then.
    if (auto* mno = m_form->get<QLineEdit>(QStringLiteral("txtMno")))
        mno->disconnect(this);
}

void frmInterestCertificate::memberLeft()
{
    const QString typed = m_form->text(QStringLiteral("txtMno")).trimmed();
    if (typed.isEmpty())
        return;
    screens::runCommand(m_session, kScreen, QStringLiteral("Member"), [&] {
        const QString mno = PadAccountNo(m_session, typed, 6);
        m_form->setText(QStringLiteral("txtMno"), mno);
        // A name corrected by hand stays while the number stays.
        if (mno == m_named)
            return;
        m_named = mno;
        m_form->setText(QStringLiteral("txtMName"), GetAccountName(m_session, mno, AccountKind::MEMB));
    });
}

void frmInterestCertificate::cmdOK_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("OK"), [&] {
        memberLeft();
        InterestCertificate c;
        c.mno = m_form->text(QStringLiteral("txtMno")).trimmed();
        if (c.mno.isEmpty())
            refuseWithNotice(m_session, kCaption, QStringLiteral("Enter the member number."));
        c.name = m_form->text(QStringLiteral("txtMName"));
        c.from = parseTypedDate(m_form->text(QStringLiteral("DTPicker1"))).value_or(QDate());
        c.upto = parseTypedDate(m_form->text(QStringLiteral("DTPicker2"))).value_or(QDate());
        c.reportDate = parseTypedDate(m_form->text(QStringLiteral("dtpSecDate"))).value_or(QDate());
        m_session.dlg().previewReport(interestCertificateDocument(m_session, c));
    });
}

QWidget* openfrmInterestCertificate(Session& session, QWidget* parent)
{
    return new frmInterestCertificate(session, parent);
}

} // namespace kovira
