#pragma once
// The period of the statement screens, typed into their pickers dtpFrom and
// dtpTo as dd/mm/yyyy: neither date after the working date (message 43),
// From not after To.

#include <QDate>
#include <QString>

namespace kovira {

class QtForm;
class Session;

// Both dates of the period, or false after a message saying what is wrong,
// with the focus on the picker to mend.
bool readStatementPeriod(Session& session, QtForm& form, const QString& title, QDate& from, QDate& to);

// A picker left with a date after the working date: message 43 and the focus
// back on the picker. `busy` is the screen's flag that keeps the message from
// coming twice while it is shown.
void checkPickerLeft(Session& session, QtForm& form, const QString& picker, bool& busy);

} // namespace kovira
