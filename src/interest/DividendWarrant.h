#pragma once
// Dividend warrants: the declared dividend of a year member by member, the
// correction of an unsettled member's amount, and the warrants of the members
// the clerk marks, one page each (the warrant above, the counterfoil below).

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

namespace kovira {

class Database;
class Session;

struct WarrantRow {
    QString mno;
    QString name;
    double divAmt = 0;
    double divRate = 0;
    QDate divDate;
    double shAmt = 0;
};

// The year's rows whose member is on the register, in member order.
QList<WarrantRow> warrantRows(Database& db, const QString& year);

// The members among mnos whose dividend of the year is already settled (paid
// by voucher, transferred or taken at closing: PDate set), with the day it
// was; a warrant for them would pay it twice.
QMap<QString, QDate> settledDividends(Database& db, const QString& year, const QStringList& mnos);

// Shares of 100 each: the share amount divided by 100 (may be fractional).
double warrantShares(double shAmt);

// The last day to collect: the declaration date plus three years (29
// February gives 28 February).
QDate warrantLastDate(const QDate& declared);

// Changes the dividend of one member's unsettled row of the year to the
// typed amount, read whole. A settled row, an amount that is not a number or
// is below 0, and a row that is not there are refused (Refused, nothing
// written). Returns the amount stored.
double setWarrantAmount(Session& session, const QString& year, const QString& mno, const QString& typed);

ReportDesign rptDividandWarrant();
// The warrants of the given rows, in their order.
ReportDocument dividendWarrantDocument(Session& session, const QString& year, const QDate& issued,
                                       const QList<WarrantRow>& rows);

} // namespace kovira
