#include "masters/frmOptoCl.h"

#include "core/ErrorDisplay.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "core/Session.h"
#include "core/Notice.h"
#include "forms/QtScreenCalls.h"
#include "masters/YearEnd.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmOptoCl");

} // namespace

frmOptoCl::frmOptoCl(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{

    const QString balanceDate = session.FinYearEnd.toString(QStringLiteral("dd/MM/yyyy"));
    m_form = screenForm(session, this, kScreen, QStringLiteral("Current Balance to Opening Balance"), {
        {.name = "Label1_1", .kind = FieldKind::Label,
         .caption = QStringLiteral("Make %1, the last day of the financial year %2, the working date: the "
                                   "balances as on that day become the opening balances.")
                        .arg(balanceDate, session.FinYear)},
        {.name = "Label1_0", .kind = FieldKind::Label,
         .caption = "It is Highly Risky that Transfer all Present Balance to Opening Balance. make sure that you "
                    "are going on right way otherwise you may loss your data. which will never recover."},
        {.name = "txtPassWord", .kind = FieldKind::Password, .caption = "Password", .width = 20,
         .label = "lblPassWord"},
        {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
        {.name = "cmdChangePassword", .kind = FieldKind::Button, .caption = "Change Password"},
        {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
    });
    QFont heavy(QStringLiteral("Arial Black"));
    for (const char* n : {"Label1_0", "Label1_1"}) {
        auto* l = m_form->get<QLabel>(QString::fromLatin1(n));
        l->setFont(heavy);
        l->setWordWrap(true);
    }
    auto* ok = m_form->get<QPushButton>(QStringLiteral("cmdOK"));
    ok->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, &frmOptoCl::run);
    auto* change = m_form->get<QPushButton>(QStringLiteral("cmdChangePassword"));
    change->setEnabled(false);
    connect(change, &QPushButton::clicked, this, &frmOptoCl::changePassword);
    connect(m_form->get<QLineEdit>(QStringLiteral("txtPassWord")), &QLineEdit::editingFinished, this,
            &frmOptoCl::checkPassword);
    connect(m_form->get<QPushButton>(QStringLiteral("cmdExit")), &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    guarded(m_session, kScreen, QStringLiteral("Load"), [this] { ApplyLanguage(m_session, *this); });
    resize(520, 260);
}

frmOptoCl::~frmOptoCl()
{
    // Leaving the password box while the screen closes checks nothing.
    screens::disconnectChildren(this);
}

void frmOptoCl::checkPassword()
{
    bool matches = false;
    guarded(m_session, kScreen, QStringLiteral("PassWord"), [&] {
        matches = yearEndPasswordMatches(m_session, m_form->text(QStringLiteral("txtPassWord")));
    });
    m_form->widget(QStringLiteral("cmdOK"))->setEnabled(matches);
    // A password typed wrong says so; leaving the box empty says nothing.
    const QString typed = m_form->text(QStringLiteral("txtPassWord"));
    if (!matches && !typed.isEmpty() && typed != m_refusedPassword) {
        m_refusedPassword = typed;
        Notice(m_session, windowTitle(),
               QStringLiteral("The password is not right: the balances cannot be carried forward. The year-end "
                              "password is the society's own, set by an administrator with Change Password here; "
                              "a new society's is the one the README gives."));
    } else if (matches) {
        m_refusedPassword.clear();
    }
    // Who knows the password and is an administrator may set another one.
    m_form->widget(QStringLiteral("cmdChangePassword"))->setEnabled(matches && administrator());
}

bool frmOptoCl::administrator() const
{
    return !m_session.CurrentUser.isEmpty() && m_session.CurrentUserIsAdmin;
}

void frmOptoCl::changePassword()
{
    if (!administrator()) {
        Notice(m_session, windowTitle(), QStringLiteral("Only an administrator may change the year-end password."));
        return;
    }
    bool known = false;
    guarded(m_session, kScreen, QStringLiteral("Change Password"), [&] {
        known = yearEndPasswordMatches(m_session, m_form->text(QStringLiteral("txtPassWord")));
    });
    if (!known)
        return;
    InputRequest ask;
    ask.title = windowTitle();
    ask.password = true;
    ask.prompt = QStringLiteral("New year-end password:");
    const QString password = m_session.dlg().input(ask);
    if (password.isNull())
        return;
    ask.prompt = QStringLiteral("The new password once more:");
    const QString confirm = m_session.dlg().input(ask);
    if (confirm.isNull())
        return;
    // Letters count whatever their case, in the confirmation as at the gate.
    if (password.toUpper() != confirm.toUpper()) {
        Notice(m_session, windowTitle(), QStringLiteral("Please Re-Confirm password"));
        return;
    }
    if (password.isEmpty()) {
        Notice(m_session, windowTitle(), QStringLiteral("The password cannot be empty."));
        return;
    }
    if (!guarded(m_session, kScreen, QStringLiteral("Change Password"),
                 [&] { setYearEndPassword(m_session, password); }))
        return;
    // The new password opens the screen from now on.
    m_form->setText(QStringLiteral("txtPassWord"), QString());
    m_form->widget(QStringLiteral("cmdOK"))->setEnabled(false);
    m_form->widget(QStringLiteral("cmdChangePassword"))->setEnabled(false);
    Notice(m_session, windowTitle(), QStringLiteral("The year-end password has been changed."),
           MessageIcon::Information);
}

void frmOptoCl::run()
{
    if (!administrator()) {
        Notice(m_session, windowTitle(), QStringLiteral("Only an administrator may carry the balances forward."));
        return;
    }
    const QDate balanceDate = m_session.FinYearEnd;
    QStringList obstacles;
    if (!guarded(m_session, kScreen, QStringLiteral("Check"),
                 [&] { obstacles = yearEndObstacles(m_session, balanceDate); }))
        return;
    if (!obstacles.isEmpty()) {
        Notice(m_session, windowTitle(), obstacles.join(QStringLiteral("\n")));
        return;
    }
    if (Notice(m_session, QStringLiteral("Confirmation"),
               QStringLiteral("The balances as on %1 become the opening balances, and every transaction up to that "
                              "day is removed. Go ahead ?")
                   .arg(balanceDate.toString(QStringLiteral("dd/MM/yyyy"))),
               MessageIcon::Question, MessageButtons::YesNo, 1)
        != Answer::Yes)
        return;
    if (guarded(m_session, kScreen, QStringLiteral("OK"), [&] { carryForward(m_session, balanceDate); }))
        Notice(m_session, windowTitle(), QStringLiteral("Process Over"), MessageIcon::Information);
}

QWidget* openfrmOptoCl(Session& session, QWidget* parent)
{
    return new frmOptoCl(session, parent);
}

} // namespace kovira
