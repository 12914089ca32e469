#pragma once
// The days on which postings are allowed: DateMast holds one row per
// transaction date with its status, "Y" open and "N" closed; a date without a
// row is not open. The day-open check of the posting screens reads it
// (ledger/Validations.h, CheckDayOpen) when Policy.ini GENERAL DateLock is
// "Y". Opening and closing days is the supervisor's work.

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

// True when the logged-in user may do the day control's supervisor work
// (open and close days, authorise the scroll, set interest dates, change
// receipt and account numbers): a logged-in administrator. Otherwise says so
// under `title` and returns false.
bool SupervisorMay(Session& session, const QString& title);

// Opens every date from `from` to `upto` (both included) in one transaction:
// a date that has a row is set open again, any other gets one open row. With
// `closePrevious` every row of DateMast goes first, so that only the range is
// open afterwards. A `from` later than `upto` opens nothing. Returns the
// number of dates opened. A failure throws and changes nothing.
int OpenDays(Database& db, const QDate& from, const QDate& upto, bool closePrevious);

// Closes a date: its row stays, with the status "N". Returns false when the
// date has no row.
bool CloseDay(Database& db, const QDate& date);

// The open dates, earliest first.
QList<QDate> OpenDayList(Database& db);

} // namespace kovira
