#pragma once
// The period of a ledger or register screen: two date pickers shown as
// "dd/MM/yyyy" with a calendar, dtpFrom and dtpTo, with their labels
// lblFrm_Dt ("From") and lblUpToDt ("To"), in one row of a frame.

class QDate;
class QDateEdit;
class QString;
class QWidget;

namespace kovira {

class Session;

struct PeriodPickers {
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
};

// Puts the pickers into the first row of `frame`'s grid layout. From proposes
// the first day of the financial year (the working date when none is
// chosen), To the working date.
PeriodPickers addPeriodPickers(const Session& session, QWidget* frame);

// Whether a period starts on or before its last day; when it does not, a
// warning under `title` asks for one that does, and nothing is shown.
bool periodInOrder(Session& session, const QDate& from, const QDate& to, const QString& title);
// Whether each picker of the period holds the date typed into it: a day
// typed that its month does not have is refused in words under `title`,
// naming the picker (From, To), and the focus goes to it.
bool periodTypedWhole(Session& session, const PeriodPickers& period, const QString& title);
// Both of the period's pickers.
bool periodInOrder(Session& session, const PeriodPickers& period, const QString& title);

} // namespace kovira
