#include "forms/QtLedgerScreen.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "forms/QtPeriodPickers.h"

#include <QDateEdit>

namespace kovira {

QtLedgerScreen::QtLedgerScreen(Session& session, QWidget* parent) : QWidget(parent), m_session(session) {}

QtLedgerScreen::~QtLedgerScreen()
{
    // The controls go after the screen: none of them may still reach its
    // filter of keys and focus on the way.
    for (QObject* o : findChildren<QWidget*>())
        o->removeEventFilter(this);
}

void QtLedgerScreen::buildForm(const QString& name, const QString& caption, const QList<ControlSpec>& controls,
                               const QString& periodFrame, ButtonBar buttons)
{
    m_form = screenForm(m_session, this, name, caption, controls, buttons);
    const PeriodPickers period = addPeriodPickers(m_session, m_form->widget(periodFrame));
    m_from = period.from;
    m_to = period.to;
}

bool QtLedgerScreen::periodAccepted()
{
    return periodInOrder(m_session, PeriodPickers{m_from, m_to}, windowTitle());
}

void QtLedgerScreen::refuseLaterDay(QDateEdit* picker)
{
    if (m_refusingDay || !m_session.WorkingDate.isValid() || picker->date() <= m_session.WorkingDate)
        return;
    m_refusingDay = true;
    ShowMessage(m_session, 43, MsgOk, QString(), MsgCrit);
    picker->setFocus();
    m_refusingDay = false;
}

} // namespace kovira
