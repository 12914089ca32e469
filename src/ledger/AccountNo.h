#pragma once
// Account, member and agent numbers as the tables hold them: text of a fixed
// width (6 for accounts and members, 5 on some daily and monthly deposit
// screens, 4 for agents), digits padded with zeros on the left, optionally led
// by one series letter that stays in front of the zeros.

#include "ledger/NumberSeries.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace kovira {

class Database;
class Session;

// Turns what a clerk typed into a number of the given width: spaces trimmed,
// the letters a to z upper-cased in the English screen language and every
// other letter kept as typed (the engines fold A to Z alone, so "ä1" stays
// "ä00001" and reaches the account a Gujarati desk reaches), zeros put after
// a leading letter or in front of the digits. "45" gives "000045", "a12"
// gives "A00012" (width 6, English). An empty or all-space text gives "". A text longer than
// the width is refused with numbered message 2 and handed back trimmed but
// otherwise as typed, so a result whose length is not `Width` (and not empty)
// is a refused number that must not be looked up. Account numbers are read by
// one rule (NumberAfter reads them alike): the digits 0 to 9 after at most one
// series letter; a text holding anything else (digits of another script, a
// tab, a line break, a letter after the digits) is refused with a message
// naming it, and Refused is thrown.
QString PadAccountNo(Session& session, const QString& AcNo, int Width);

// The same rule without a word to anyone, for a writer that lists the numbers
// it could not pad (an import of a former system's data): `text` is the
// padded number, or the trimmed text as it stands when `fault` says why it
// is none.
struct PaddedNo {
    enum class Fault { None, TooLong, NotANumber };
    QString text;
    Fault fault = Fault::None;
};
PaddedNo padAccountNoQuietly(const QString& AcNo, int Width, bool upperCase);

// The series of the numbers kept in one column of a table for one account kind
// (M_Type), over all its rows: the contra vouchers' Rec_No of kind "CONT".
// The column and table must be one of this program's numbered columns
// (TranMast.Rec_No); any other throws KoviraError.
NumberSeriesDef KindNumberSeries(const QString& Column, const QString& Table, const QString& MType);

// The number to propose for the next voucher of a kind: the greatest in use
// plus 1 (1 when there is none). It reserves nothing; the voucher takes its
// number at save with NumberSeries::take(db, KindNumberSeries(...)).
qint64 NextNumberOfKind(Session& session, const QString& Column, const QString& Table, const QString& MType);

// The number that follows `number` in its series: a leading non-digit (the
// series letter) stays in front, the digits after it count on by one and are
// zero-filled to `width` characters in all (6 unless the kind gives another).
// "A00012" gives "A00013", "000099" gives "000100", "99" (an unpadded number
// of a former system) "000100", an empty text or "0" gives "000001". When
// the digits run out ("L99999") the result is longer than `width`, which no
// number may be: the caller refuses it. A text that is no account number by
// PadAccountNo's rule throws KoviraError saying so.
QString NumberAfter(const QString& number, int width = 6);

// The numbers of accounts and members, each held in one column of one table.
// Only these may be numbered (the names are our own, never a person's).
struct AccountNumbering {
    QString table;   // "SaveMast"
    QString column;  // "Sno"
    // Characters of a number, series letter included.
    int width = 6;
    // Where the series is kept within the table rather than over all of it
    // (the loans of one product, the daily accounts of one agent): a
    // condition over the table's own columns, written by this program and
    // never by a person, with the values it binds. Empty: the whole table.
    QString scope;
    QVariantList scopeValues;

    // The same numbering within the rows that `condition` keeps.
    AccountNumbering within(const QString& condition, const QVariantList& values) const;
    AccountNumbering ofWidth(int characters) const;
};
// The numbering of a table's key: MMMember.Mno, SaveMast.Sno, CsavMast.CsNo,
// OMSaveMast.Sno, DSaveMast.Sno, DethBenifit.Dno, LoanMast.Lno, PipdaMas.Num,
// PimaMast.Num, Pipagent.Ano (4 wide), FDMember.AcNo, FDMaster.FdrNo. Any
// other throws KoviraError.
AccountNumbering accountNumbering(const QString& table);

// The greatest number of the column counted numerically over all its rows
// (of the numbering's scope), open and closed alike (never the greatest text: "99" stands below
// "000500"), among the numbers of one series when `series` is given (the
// leading letter, or "" for the numbers that are digits only); an empty text
// when there is none. Of two numbers with the same count the greater text is
// taken ("S00041" over "000041").
QString GreatestAccountNo(Database& db, const AccountNumbering& numbering, const std::optional<QString>& series = {});

// The number to propose: the one after the greatest (NumberAfter), passing
// over any number in use; "000001" for an empty table. It reserves nothing:
// the save takes it afresh inside its transaction (LockNumbering first).
QString NextAccountNo(Database& db, const AccountNumbering& numbering, const std::optional<QString>& series = {});

// Whether a row of the table (of the numbering's scope) already carries the
// number (compared as the books compare keys: letter case and trailing
// blanks aside).
bool AccountNoInUse(Database& db, const AccountNumbering& numbering, const QString& number);

// Inside a save's transaction, before its numbers are settled: a second desk
// saving in the same series waits here until the first has committed, so
// it settles its numbers after the first one's are in the table. (SQLite's
// write transaction already holds the database.)
void LockNumbering(Database& db, const QString& series);

} // namespace kovira
