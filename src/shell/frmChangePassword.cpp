#include "shell/frmChangePassword.h"

#include "core/Passwords.h"
#include "admin/UserAccounts.h"
#include "core/Messages.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "core/Session.h"
#include "shell/LoginThrottle.h"
#include "forms/QtScreenCalls.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

namespace {

QLineEdit* passwordBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kPasswordLength);
    return box;
}

} // namespace

frmChangePassword::frmChangePassword(Session& session, LoginThrottle& throttle, const QString& userName,
                                     QWidget* parent)
    : QWidget(parent), m_session(session), m_throttle(throttle)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));

    txtName = new QLineEdit(userName, this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setReadOnly(true);
    txtName->setMaxLength(kUserNameLength);
    txtName->setProperty("Tag", "2");
    txtCurrentPassword = passwordBox("txtCurrentPassword", this);
    txtPassword = passwordBox("txtPassword", this);
    txtConfirm = passwordBox("txtConfirm", this);
    cmdCancel = dialogButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdUpdate = dialogButton(this, "cmdUpdate", QStringLiteral("&Update"));
    layOutDialog(this,
                 {{dialogLabel(this, "lblName", QStringLiteral("Name")), txtName},
                  {dialogLabel(this, "Label1", QStringLiteral("Current Password")), txtCurrentPassword},
                  {dialogLabel(this, "lblPassword", QStringLiteral("Password")), txtPassword},
                  {dialogLabel(this, "lblConfirm", QStringLiteral("Confirm")), txtConfirm}},
                 {cmdCancel, cmdUpdate});

    // The password boxes take the focus colours of the settings.
    for (QLineEdit* box : {txtCurrentPassword, txtPassword, txtConfirm})
        box->installEventFilter(this);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmChangePassword::update);
    onEscape(this, [this] { screens::closeScreen(this); });
    ApplyLanguage(m_session, *this);
    txtCurrentPassword->setFocus();
}

bool frmChangePassword::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        SetFocusColours(m_session, event->type() == QEvent::FocusIn ? 0 : 1, box);
        if (box && event->type() == QEvent::FocusIn)
            box->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

void frmChangePassword::update()
{
    const QString name = txtName->text();
    const QString title = windowTitle();
    const auto finish = [this] { screens::closeScreen(this); };
    int wait = 0;
    std::optional<UserRecord> user;
    bool currentMatches = false;
    if (!screens::runCommand(m_session, objectName(), QStringLiteral("Update"), [&] {
            Database& db = m_session.db();
            wait = m_throttle.beginTry(db, name);
            if (wait > 0)
                return;
            user = findUser(db, name);
            currentMatches = user && verifyPassword(txtCurrentPassword->text(), user->Password);
            if (currentMatches)
                m_throttle.recordSuccess(db, name);
        }))
        return finish();
    if (wait > 0) {
        screens::tell(m_session,
                    QStringLiteral("Too many failed tries for this name. Please wait %1 seconds and try again.").arg(wait),
                    title, MessageIcon::Warning);
        return finish();
    }
    if (!user) {
        ShowMessage(m_session, 3, MsgOk, QString(), MsgLock);
        return finish();
    }
    if (!currentMatches) {
        screens::tell(m_session, QStringLiteral("Password does not match with Current Password"), QString(),
                    MessageIcon::Critical);
        return finish();
    }
    if (txtPassword->text() != txtConfirm->text()) {
        screens::tell(m_session, QStringLiteral("Please Re-Confirm password"), QString(), MessageIcon::Critical);
        return finish();
    }
    const QString refusal = passwordRefusal(txtPassword->text());
    if (!refusal.isEmpty()) {
        screens::tell(m_session, refusal, QString(), MessageIcon::Warning);
        return finish();
    }
    m_changed = screens::runCommand(m_session, objectName(), QStringLiteral("Update"),
                                  [&] { setUserPassword(m_session.db(), name, txtPassword->text()); });
    finish();
}

} // namespace kovira
