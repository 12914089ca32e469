#pragma once
// Account, member and agent numbers as the tables hold them: text of a fixed
// width (6 for accounts and members, 5 on some daily and monthly deposit
// screens, 4 for agents), digits padded with zeros on the left, optionally led
// by one series letter that stays in front of the zeros.

#include "ledger/NumberSeries.h"

#include <QString>

namespace kovira {

class Session;

// Turns what a clerk typed into a number of the given width: spaces trimmed,
// upper-cased letter by letter in the English screen language (a letter
// without a capital of its own, such as "ß", stays), zeros put after a leading
// non-digit or in front of the digits. "45" gives "000045", "a12" gives
// "A00012" (width 6, English). An empty or all-space text gives "". A text
// longer than the width is refused with numbered message 2 and handed back
// trimmed but otherwise as typed, so a result whose length is not `Width`
// (and not empty) is a refused number that must not be looked up.
QString PadAccountNo(Session& session, const QString& AcNo, int Width);

// The series of the numbers kept in one column of a table for one account kind
// (M_Type), over all its rows: the contra vouchers' Rec_No of kind "CONT".
// The column and table must be one of this program's numbered columns
// (TranMast.Rec_No); any other throws KoviraError.
NumberSeriesDef KindNumberSeries(const QString& Column, const QString& Table, const QString& MType);

// The number to propose for the next voucher of a kind: the greatest in use
// plus 1 (1 when there is none). It reserves nothing; the voucher takes its
// number at save with NumberSeries::take(db, KindNumberSeries(...)).
qint64 NextNumberOfKind(Session& session, const QString& Column, const QString& Table, const QString& MType);

} // namespace kovira
