#include "shell/frmPending.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovira {

frmPending::frmPending(Session& session, QWidget* parent, const QDate& today)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPending"));
    setWindowTitle(QStringLiteral("Pending"));

    lstPending = new QTreeWidget(this);
    lstPending->setObjectName(QStringLiteral("lstPending"));
    lstPending->setRootIsDecorated(false);
    lstPending->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Reminder")});
    lstPending->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstPending);
    resize(420, 200);
    move(0, 0);

    const QDate day = today.isValid() ? today : QDate::currentDate();
    guarded(session, QStringLiteral("frmPending"), QStringLiteral("Form_Load"),
            [&] { m_reminders = remindersAround(session.db(), day); });
    for (const Reminder& r : m_reminders)
        new QTreeWidgetItem(lstPending, {r.RemDate.date().toString(QStringLiteral("dd/MM/yyyy")), r.RemTime, r.RemDetail});
}

QWidget* openfrmPending(Session& session, QWidget* parent)
{
    return new frmPending(session, parent);
}

} // namespace kovira
