#include "admin/frmFirstAdmin.h"

#include "admin/UserAccounts.h"
#include "forms/QtLanguage.h"
#include "core/Session.h"
#include "forms/QtScreenCalls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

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
    const auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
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
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(label("lblName", "Name"), 0, 0);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(label("lblPassword", "Password"), 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(label("lblConfirm", "Confirm"), 2, 0);
    grid->addWidget(txtConfirm, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(cmdOK, &QPushButton::clicked, this, &frmFirstAdmin::ok);
    connect(txtConfirm, &QLineEdit::returnPressed, this, &frmFirstAdmin::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { screens::closeScreen(this); });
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
