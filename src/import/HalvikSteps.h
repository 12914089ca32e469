#pragma once
// The steps of the Halvik society's converter (ConvertHalvik.h), each
// planning its rows into the run's ImportPlan. Shared by its units only.

#include "import/ImportFrame.h"
#include "import/ImportLoans.h"

#include <QMultiHash>

namespace kovira::halvik {

// Cut-over dates of the Halvik society's books.
inline const QDate kOpeningDay{2009, 3, 31};          // the members' and accounts' opening
inline const QDate kCutOff{2010, 3, 31};              // the converted books start after it
inline const QDate kClosingBalancesDay{2011, 1, 16};  // the heads' balances of AAA
constexpr double kFirstReceipt = 4340;                // fixed deposits converted from this number

// The holders of the accounts the run writes, by name, found as
// FindAccountByHolderName finds them in the books (apostrophes out, letter
// case and trailing blanks aside), but every account, not the first: the
// run looks its holders up before it writes them.
class Holders {
public:
    void member(const QString& mno, const QString& name);
    void loan(const QString& lno, const QString& mno);
    void compulsory(const QString& csNo, const QString& memNo);
    void saving(const QString& sno, const QString& name);
    void special(const QString& sno, const QString& name);

    // Kinds "MEMB" (with memberClass "R": the numbers beginning with "0"),
    // "LOAN", "CSAV", "SAVE", "OMSV"; sorted.
    QStringList find(const QString& name, const QString& kind, const QString& memberClass) const;

private:
    QMultiHash<QString, QString> m_members;     // name -> Mno
    QMultiHash<QString, QString> m_loans;       // Mno -> Lno
    QMultiHash<QString, QString> m_compulsory;  // Mno -> CsNo
    QMultiHash<QString, QString> m_saving;      // name -> Sno
    QMultiHash<QString, QString> m_special;     // name -> Sno
};

// The run's ledger rows: those dated on or before the cut-off (opening rows
// "**" aside) are not written, and are counted for the report.
class Postings {
public:
    explicit Postings(ImportPlan& plan) : m_plan(plan) {}
    // Whether the cut-off keeps the row out.
    static bool cutOff(const TranRow& row);
    void post(const TranRow& row, const SourceRow& origin);
    int rowsCut() const { return m_rowsCut; }
    double amountCut() const { return m_amountCut; }

private:
    ImportPlan& m_plan;
    int m_rowsCut = 0;
    double m_amountCut = 0;
};

// A member number of the former tables: the whole number a field holds
// ("0042" and 42 give "42"); "" when the field holds none above 0. A value
// that begins with a number but is not a whole one refuses the run.
QString memberDigits(const SourceTable& table, int row, const QString& field);
// A number made `width` wide with zeros; "" (and a note) when it is longer.
QString paddedNumber(ImportPlan& plan, const SourceTable& table, int row, const QString& field,
                     const QString& digits, int width, const QString& prefix = QString());
// A name as the run writes it: trimmed, its apostrophes taken out.
QString cleanName(const QString& text);

// The steps, in the order of the run.
void planOffices(ImportPlan& plan, const SourceTable& branch);
// The members' loans are given to `figures`, which their ledger rows are
// held to.
void planMembers(ImportPlan& plan, const SourceTable& party, Holders& holders, FormerLoanFigures& figures);
void planLedgerTables(ImportPlan& plan, ImportSource& source, const Holders& holders, Postings& postings);
void planRecurringDeposits(ImportPlan& plan, ImportSource& source, Postings& postings);
void planFixedDeposits(ImportPlan& plan, ImportSource& source);

} // namespace kovira::halvik
