#include "admin/frmFirstAdmin.h"

#include "admin/UserAccounts.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "core/Session.h"
#include "forms/QtScreenCalls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

frmFirstAdmin::frmFirstAdmin(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmFirstAdmin"));
    setWindowTitle(QStringLiteral("First Administrator"));

    auto* lblInfo = new QLabel(QStringLiteral("This database has no users yet. Give the name and the password of "
                                              "its first administrator, who will then set up the other users."),
                               this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(kUserNameLength);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtConfirm = new QLineEdit(this);
    txtConfirm->setObjectName(QStringLiteral("txtConfirm"));
    for (QLineEdit* box : {txtPassword, txtConfirm}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(kPasswordLength);
    }
    cmdOK = dialogButton(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = dialogButton(this, "cmdCancel", QStringLiteral("Cancel"));
    QVBoxLayout* layout = layOutDialog(this,
                                       {{dialogLabel(this, "lblName", QStringLiteral("Name")), txtName},
                                        {dialogLabel(this, "lblPassword", QStringLiteral("Password")), txtPassword},
                                        {dialogLabel(this, "lblConfirm", QStringLiteral("Confirm")), txtConfirm}},
                                       {cmdOK, cmdCancel});
    layout->insertWidget(0, lblInfo);
    setMinimumWidth(420);

    connect(cmdOK, &QPushButton::clicked, this, &frmFirstAdmin::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    onEscape(this, [this] { screens::closeScreen(this); });
    ApplyLanguage(m_session, *this);
    txtName->setFocus();
}

void frmFirstAdmin::ok()
{
    const QString name = txtName->text().trimmed();
    if (txtPassword->text() != txtConfirm->text()) {
        screens::tell(m_session, QStringLiteral("Please Re-Confirm password"), QString(), MessageIcon::Critical);
        txtConfirm->setFocus();
        return;
    }
    if (!screens::runCommand(m_session, objectName(), QStringLiteral("Command"), [&] {
            createFirstAdministrator(m_session.db(), name, txtPassword->text(), m_session.WorkingDate);
        }))
        return;
    m_created = true;
    m_name = name;
    screens::closeScreen(this);
}

} // namespace kovira
