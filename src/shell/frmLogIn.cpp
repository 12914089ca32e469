#include "shell/frmLogIn.h"

#include "core/Passwords.h"
#include "admin/UserAccounts.h"
#include "core/Messages.h"
#include "forms/QtLanguage.h"
#include "core/Session.h"
#include "forms/QtScreenCalls.h"
#include "shell/frmChangePassword.h"
#include "shell/mdiBank.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace kovira {

frmLogIn::frmLogIn(Session& session, mdiBank& main, QWidget* parent)
    : QWidget(parent), m_session(session), m_main(main)
{
    setObjectName(QStringLiteral("frmLogIn"));
    setWindowTitle(QStringLiteral("  L O G I N"));

    auto* lblUserName = new QLabel(QStringLiteral("User Name"), this);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    lblUserName->setProperty("Tag", "1");
    cboUserName = new QComboBox(this);
    cboUserName->setObjectName(QStringLiteral("cboUserName"));
    cboUserName->setEditable(true);
    cboUserName->setInsertPolicy(QComboBox::NoInsert);
    cboUserName->setProperty("Tag", "2");
    lblUserName->setBuddy(cboUserName);

    auto* lblPassword = new QLabel(QStringLiteral("Password"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    lblPassword->setProperty("Tag", "1");
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(kPasswordLength);
    txtPassword->setProperty("Tag", "2");
    lblPassword->setBuddy(txtPassword);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdChangePass = new QPushButton(QStringLiteral("Change password"), this);
    cmdChangePass->setObjectName(QStringLiteral("cmdChangePass"));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblUserName, 0, 0);
    grid->addWidget(cboUserName, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdChangePass);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(cmdOk, &QPushButton::clicked, this, &frmLogIn::login);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    connect(cmdChangePass, &QPushButton::clicked, this, &frmLogIn::changePassword);
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmLogIn::login);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { screens::closeScreen(this); });

    loadNames();
    ApplyLanguage(m_session, *this);
    setTabOrder(cboUserName, txtPassword);
    setTabOrder(txtPassword, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdChangePass);
    cboUserName->setFocus();
}

void frmLogIn::loadNames()
{
    screens::runCommand(m_session, objectName(), QStringLiteral("Load"), [&] {
        cboUserName->clear();
        cboUserName->addItems(userNames(m_session.db()));
        if (cboUserName->count() > 0)
            cboUserName->setCurrentIndex(0);
        else
            cboUserName->setEditText(QString());
        // The name proposed is typed over, not run on.
        cboUserName->lineEdit()->selectAll();
    });
}

void frmLogIn::login()
{
    const QString name = cboUserName->currentText();
    LoginThrottle& throttle = m_main.loginThrottle();
    int wait = 0;
    std::optional<UserRecord> user;
    bool matched = false;
    const bool ran = screens::runCommand(m_session, objectName(), QStringLiteral("Command"), [&] {
        Database& db = m_session.db();
        wait = throttle.beginTry(db, name);
        if (wait > 0)
            return;
        user = findUser(db, name);
        matched = user && !txtPassword->text().isEmpty() && verifyPassword(txtPassword->text(), user->Password);
        if (matched)
            throttle.recordSuccess(db, name);
    });
    if (!ran)
        return;
    if (wait > 0) {
        screens::tell(m_session,
                    QStringLiteral("Too many failed logins for this name. Please wait %1 seconds and try again.").arg(wait),
                    windowTitle().trimmed(), MessageIcon::Warning);
        return;
    }
    if (!user) {
        ShowMessage(m_session, 3, MsgOk, QString(), MsgLock);
        return;
    }
    if (!matched) {
        ShowMessage(m_session, 4, MsgOk, QString(), MsgLock);
        txtPassword->selectAll();
        return;
    }
    txtPassword->clear();
    m_main.completeLogin(*user, name);
    screens::closeScreen(this);
}

void frmLogIn::changePassword()
{
    frmChangePassword screen(m_session, m_main.loginThrottle(), cboUserName->currentText());
    m_session.dlg().showModal(&screen);
}

} // namespace kovira
