#pragma once
// The reminders of yesterday, today and tomorrow, from the table Pending, in a
// small window of its own at the top left corner of the screen.

#include "shell/Reminders.h"

#include <QWidget>

class QTreeWidget;

namespace kovira {

class Session;

class frmPending : public QWidget {
    Q_OBJECT
public:
    // Reads the reminders around `today` (the system date when invalid).
    explicit frmPending(Session& session, QWidget* parent = nullptr, const QDate& today = QDate());
    const QList<Reminder>& reminders() const { return m_reminders; }

private:
    QTreeWidget* lstPending;
    QList<Reminder> m_reminders;
};

QWidget* openfrmPending(Session& session, QWidget* parent);

} // namespace kovira
