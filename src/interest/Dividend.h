#pragma once
// The yearly dividend on share capital: one Dividand row per member and
// dividend year (key Mno + Div_Year). The calculation inserts a year's rows;
// the register lists them and removes the unsettled ones; the transfers, the
// reserve fund and the payment voucher settle them. A row is unsettled while
// its PDate is NULL.
//
// A year is calculated once: the check that the year has no row and the
// insert of its rows are one transaction, under a lock on the year, so a
// second run, a run that fails part-way or two desks at once leave one set
// of rows or none.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kovira {

class Database;
class Session;

namespace DividendMethod {
inline const QString MonthlyProduct = QStringLiteral("Monthly Product");
inline const QString CertificateValuation = QStringLiteral("Certificate Valuation");
inline const QString OnDateBalance = QStringLiteral("On Date's Balance");
} // namespace DividendMethod

// The monthly products of every account of a kind over [from, to], by
// account number without its trailing blanks and case-folded ("m001" for
// "M001 "), as CalcProduct (ledger/Interest.h) gives them one account
// at a time, from one pass over the kind's rows; with `balances`, also each
// account's balance at the end of `to`.
QHash<QString, double> monthlyProductsOfKind(Database& db, const QString& kind, const QDate& from, const QDate& to,
                                             int productDay, QHash<QString, double>* balances = nullptr);

// The three methods in the order the calculation screen lists them.
QStringList dividendMethods();

// The financial year a dividend year text names ("2010-2011": 1 April 2010
// to 31 March 2011); nothing when the text is not two years, the second the
// year after the first.
struct DividendPeriod {
    QDate start;
    QDate end;
};
std::optional<DividendPeriod> dividendPeriod(const QString& year);

// Whether the year has any Dividand row, settled or not.
bool dividendYearCalculated(Database& db, const QString& year);

// The dividend of the balance methods: rate x base / divisor to whole
// rupees, an exact half to the even rupee (12.5 gives 12, 13.5 gives 14).
double dividendOnBalance(double rate, double base, double divisor);
// The dividend of the certificate method: rate x product / 36500 to whole
// rupees, a half going up (12.5 gives 13).
double dividendOnCertificates(double rate, double product);

// One share certificate as the certificate method weighs it.
struct HeldCertificate {
    QDate issued;     // ShareReg.Sh_Date
    QDate returned;   // ShareReg.Retu_Date; invalid while held
    double amount = 0;
};
// The certificates' amounts weighted by the days each was held within the
// year, both the first and the last day counting (rupee-days).
double certificateProduct(const DividendPeriod& period, const QList<HeldCertificate>& certificates);

// What the clerk gives the calculation.
struct DividendRun {
    QString year;            // "2010-2011"
    QDate declared;          // Div_Date
    double rate = 0;         // percent a year
    QString head;            // Div_Ac, an Acc_Mast head
    QString method;          // one of DividendMethod
    QDate onDate;            // the balance date of "On Date's Balance"
    // The certificate method's two questions: members who resigned during
    // the year, and members who resigned after the year end, are counted.
    bool closedDuringYear = false;
    bool closedAfterYearEnd = false;
};

// Progress of a run: members done and the number of members. A throw from
// it stops the run with nothing written.
using DividendProgress = std::function<void(int done, int total)>;

// Checks the run (year, head, method, rate, dates, open day) and calculates
// the year in one transaction. A refusal says why and throws Refused with
// nothing written; a year that has rows is refused with "Dividand already
// calculated, Please Remove first". Returns the number of rows written.
int CalcDividand(Session& session, const DividendRun& run, const DividendProgress& progress = {});

// The two methods, inside the caller's transaction; they return the rows
// written. Every member gets a row under the balance methods; only members
// whose dividend is at least one rupee, of those the questions select, under
// the certificate method.
int CalcOnShareBalance(Session& session, const DividendRun& run, const DividendPeriod& period,
                       const DividendProgress& progress);
int CalcOnCertificates(Session& session, const DividendRun& run, const DividendPeriod& period,
                       const DividendProgress& progress);

// The stored parameters of a calculated year (its first row), as the
// calculation screen shows them; nothing for a year without rows.
std::optional<DividendRun> storedDividendRun(Database& db, const QString& year);

// The dividend years present, ascending.
QStringList dividendYears(Database& db);

} // namespace kovira
