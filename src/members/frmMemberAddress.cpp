#include "members/frmMemberAddress.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "members/MemberRegister.h"


namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmMemberAddress");

} // namespace

frmMemberAddress::frmMemberAddress(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Member Address"),
        {
            {.name = "txtMno", .kind = FieldKind::Display, .caption = "Member No", .width = 6, .label = "lblMno"},
            {.name = "txtName", .kind = FieldKind::Display, .caption = "Name", .width = 50, .label = "lblName"},
            {.name = "txtRAddress", .kind = FieldKind::Memo, .caption = "Resi. Address", .width = 150,
             .label = "lblRAddress"},
            {.name = "txtRPhone1", .kind = FieldKind::Text, .caption = "Resi. Phone", .width = 25,
             .label = "lblRPhone"},
            {.name = "txtRPhone2", .kind = FieldKind::Text, .width = 25, .sameRow = true},
            {.name = "txtOAddress", .kind = FieldKind::Memo, .caption = "Office Address", .width = 150,
             .label = "lblOAddress"},
            {.name = "txtOPhone1", .kind = FieldKind::Text, .caption = "Office Phone", .width = 25,
             .label = "lblOPhone"},
            {.name = "txtOPhone2", .kind = FieldKind::Text, .width = 25, .sameRow = true},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    m_form->onClick(QStringLiteral("cmdOK"), [this] { accept(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { reject(); });
    onEscape(this, [this] { reject(); });
    ApplyLanguage(session, *this);
}

frmMemberAddress::~frmMemberAddress() = default;

void frmMemberAddress::setMemberNo(const QString& mno)
{
    m_form->setText(QStringLiteral("txtMno"), mno);
}

void frmMemberAddress::showEvent(QShowEvent* event)
{
    readMember();
    QWidget::showEvent(event);
}

void frmMemberAddress::readMember()
{
    guarded(m_session, kScreen, QStringLiteral("Activate"), [&] {
        const auto a = ReadMemberAddress(m_session.db(), m_form->text(QStringLiteral("txtMno")));
        if (!a)
            return;
        m_form->setText(QStringLiteral("txtName"), a->name);
        m_form->setText(QStringLiteral("txtRAddress"), a->rAddress);
        m_form->setText(QStringLiteral("txtRPhone1"), a->rPhone1);
        m_form->setText(QStringLiteral("txtRPhone2"), a->rPhone2);
        m_form->setText(QStringLiteral("txtOAddress"), a->oAddress);
        m_form->setText(QStringLiteral("txtOPhone1"), a->oPhone1);
        m_form->setText(QStringLiteral("txtOPhone2"), a->oPhone2);
    });
}

void frmMemberAddress::accept()
{
    MemberAddress a;
    a.rAddress = m_form->text(QStringLiteral("txtRAddress"));
    a.rPhone1 = m_form->text(QStringLiteral("txtRPhone1"));
    a.rPhone2 = m_form->text(QStringLiteral("txtRPhone2"));
    a.oAddress = m_form->text(QStringLiteral("txtOAddress"));
    a.oPhone1 = m_form->text(QStringLiteral("txtOPhone1"));
    a.oPhone2 = m_form->text(QStringLiteral("txtOPhone2"));
    for (const QString* address : {&a.rAddress, &a.oAddress}) {
        if (address->size() > 150) {
            Notice(m_session, windowTitle(),
                   QStringLiteral("An address holds at most 150 characters; this one has %1.").arg(address->size()));
            return;
        }
    }
    if (guarded(m_session, kScreen, QStringLiteral("OK"),
                [&] { WriteMemberAddress(m_session.db(), m_form->text(QStringLiteral("txtMno")), a); }))
        close();
}

void frmMemberAddress::reject()
{
    close();
}

void ShowMemberAddress(Session& session, const QString& mno)
{
    std::unique_ptr<frmMemberAddress> screen(new frmMemberAddress(session));
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->setMemberNo(mno);
    session.dlg().showModal(screen.get());
}

} // namespace kovira
