#include "books/frmChangeAcNo.h"

#include "books/AccountNoChange.h"
#include "books/DayControl.h"
#include "books/QtDayControl.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormControls.h"
#include "forms/QtFormBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmChangeAcNo");
const QString kTitle = QStringLiteral("Change A/c No");

} // namespace

frmChangeAcNo::frmChangeAcNo(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Type"},
            {.name = "txtOldAcNo", .kind = FieldKind::Text, .caption = "Old Account No", .width = 6,
             .label = "lblFromNo"},
            {.name = "txtNewAcNo", .kind = FieldKind::Text, .caption = "New Account No", .width = 6,
             .label = "lblToNo"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "Change"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    move(0, 0);
    auto* kinds = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    kinds->addItems(RenumberableKinds());
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("CSAV")));
    for (const char* name : {"txtOldAcNo", "txtNewAcNo"})
        if (auto* e = m_form->get<QLineEdit>(QString::fromLatin1(name)))
            e->setMaxLength(6);
    m_form->widget(QStringLiteral("txtNewAcNo"))->installEventFilter(this);
    m_form->widget(QStringLiteral("cmdCancel"))->setFocusPolicy(Qt::NoFocus);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    daycontrol::closeOnEscape(this);
}

frmChangeAcNo::~frmChangeAcNo()
{
    daycontrol::disconnectControls(this);
}

bool frmChangeAcNo::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusOut && !m_checking && !field->text().trimmed().isEmpty()) {
        m_checking = true;
        bool keep = false;
        guarded(m_session, kScreen, QStringLiteral("txtNewAcNo_Validate"), [&] {
            const QString refusal =
                NewAccountNoRefusal(m_session, m_form->text(QStringLiteral("Combo1")), field->text());
            if (!refusal.isEmpty()) {
                Notice(m_session, QStringLiteral("Information"), refusal, MessageIcon::Critical);
                keep = true;
            }
        });
        if (keep)
            KeepRefusedField(field, QApplication::focusWidget());
        m_checking = false;
    }
    return QWidget::eventFilter(watched, event);
}

void frmChangeAcNo::cmdOK()
{
    m_checking = true;
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        if (!SupervisorMay(m_session, kTitle))
            return;
        if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you SURE to change it ?"),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        ChangeAccountNo(m_session, m_form->text(QStringLiteral("Combo1")), m_form->text(QStringLiteral("txtOldAcNo")),
                        m_form->text(QStringLiteral("txtNewAcNo")));
    });
    m_checking = false;
}

QWidget* openfrmChangeAcNo(Session& session, QWidget* parent)
{
    return new frmChangeAcNo(session, parent);
}

} // namespace kovira
