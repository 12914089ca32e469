#include "deposits/frmAgentTransfer.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/DepositAccounts.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenHost.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmAgentTransfer");
const QString kTitle = QStringLiteral("Agent Transfer");

} // namespace

frmAgentTransfer::frmAgentTransfer(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "txtNUM", .kind = FieldKind::Text, .caption = "A/c No", .width = 6, .tag = "1", .label = "lblNUM"},
            {.name = "txtName", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
            {.name = "txtANO", .kind = FieldKind::Text, .caption = "Current Agent", .width = 4, .tag = "1",
             .label = "lblANO"},
            {.name = "txtAName", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
            {.name = "txtNANO", .kind = FieldKind::Text, .caption = "New Agent", .width = 4, .tag = "1",
             .label = "lblNANO"},
            {.name = "txtNAName", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .label = "lblTranDate"},
            {.name = "lblNote", .kind = FieldKind::Label,
             .caption = "The collection rows of this date move to the new agent with the account."},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    move(0, 0);
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
    for (const char* name : {"txtNUM", "txtANO", "txtNANO"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    ApplyLanguage(session, *this);
}

frmAgentTransfer::~frmAgentTransfer()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->removeEventFilter(this);
}

frmAgentTransfer* frmAgentTransfer::showFor(Session& session, QWidget* opener, const QString& number,
                                            const QString& name)
{
    auto* screen = qobject_cast<frmAgentTransfer*>(
        showSingleScreen(opener, kScreen, [&session] { return new frmAgentTransfer(session); }));
    if (!screen)
        return nullptr;
    screen->form().setText(QStringLiteral("txtNUM"), number);
    screen->form().setText(QStringLiteral("txtName"), name);
    screen->accountCheck();
    return screen;
}

void frmAgentTransfer::accountCheck()
{
    guarded(m_session, kScreen, QStringLiteral("txtNUM_Validate"), [&] {
        const QString typed = m_form->text(QStringLiteral("txtNUM"));
        if (typed.trimmed().isEmpty())
            return;
        const QString number = PadAccountNo(m_session, typed, 6);
        m_form->setText(QStringLiteral("txtNUM"), number);
        QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Name, Ano FROM PipdaMas WHERE Num = ?"), {number});
        if (q.next()) {
            const QString ano = q.value(1).isNull() ? QString() : q.value(1).toString().trimmed();
            m_form->setText(QStringLiteral("txtANO"), ano);
            m_form->setText(QStringLiteral("txtAName"), GetAccountName(m_session, ano, QStringLiteral("PIPG")));
        }
        m_form->setText(QStringLiteral("txtName"), GetAccountName(m_session, number, QStringLiteral("PIPG")));
    });
}

void frmAgentTransfer::agentCheck(const QString& field, const QString& nameField)
{
    guarded(m_session, kScreen, QStringLiteral("Ano_Validate"), [&] {
        const QString typed = m_form->text(field);
        if (typed.trimmed().isEmpty())
            return;
        const QString ano = PadAccountNo(m_session, typed, 4);
        m_form->setText(field, ano);
        if (!nameField.isEmpty())
            m_form->setText(nameField, GetAccountName(m_session, ano, QStringLiteral("PIPG")));
    });
}

bool frmAgentTransfer::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusOut) {
        if (name == QLatin1String("txtNUM"))
            accountCheck();
        else if (name == QLatin1String("txtANO"))
            agentCheck(name, QString());
        else if (name == QLatin1String("txtNANO"))
            agentCheck(name, QStringLiteral("txtNAName"));
    } else if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown) {
            QString result;
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                const QString text = m_form->text(name);
                result = name == QLatin1String("txtNUM")
                             ? ShowLookup(m_session, QStringLiteral("PipdaMas"), QStringLiteral("Num"), text,
                                          QStringLiteral("Num"))
                             : ShowLookup(m_session, QStringLiteral("Pipagent"), QStringLiteral("AName"), text,
                                          QStringLiteral("Ano"));
            });
            if (!result.isEmpty())
                if (auto* e = qobject_cast<QLineEdit*>(watched)) {
                    e->setText(result);
                    e->setCursorPosition(int(result.size()));
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmAgentTransfer::cmdOK()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        accountCheck();
        agentCheck(QStringLiteral("txtNANO"), QStringLiteral("txtNAName"));
        if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you Sure to Process"),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        TransferDailyAccount(m_session, m_form->text(QStringLiteral("txtNUM")), m_form->text(QStringLiteral("txtNANO")),
                             date ? *date : QDate());
        Notice(m_session, kTitle, QStringLiteral("Process Over,  Agent Transfered"), MessageIcon::Information);
    });
}

} // namespace kovira
