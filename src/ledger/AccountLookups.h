#pragma once
// Small questions about one account of any kind: whose it is, where the holder
// lives, the holder's office, a member's open account of a kind, the
// instalment, whether it is closed, the policy section of a loan, the scheme
// of a fixed deposit, the name of an office.
//
// Kind codes (M_Type) are compared exactly, upper case, untrimmed; numbers are
// used as the caller gives them (already padded). An account is open exactly
// while its closing date (Cl_Dt) is empty. Nothing found gives "" (0 for
// amounts, false for IsAccountClosed). Database failures throw DbError.

#include <QDate>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;
enum class Engine;

// The open loans secured on a deposit of kind `kind` (LoanMast.FrmType and
// FrmAcNo), in loan number order, read through the index of the pledged
// account: a lookup of a few rows however many loans the society holds (the
// embedded database is told to use that index, which its statistics pass
// over while most loans are secured on nothing). With `hold`, inside the
// writer's transaction, the loans are held as they are read (RowLocks.h).
QStringList OpenLoansSecuredOn(Database& db, const QString& kind, const QString& acNo, bool hold = false);

// The holder's name. Interest twins (SAVI, OMSI, DSVI, LONI, FIXI, CSVI, PIGI,
// PIMI) name the same account as their base kind. A loan secured on a daily
// deposit or a fixed deposit gives the deposit holder's name; a PIPG number
// of exactly 4 characters (trimmed) is an agent.
QString GetAccountName(Session& session, const QString& AcNo, const QString& MType);

// The same name as an SQL expression over a kind and an account number
// (columns or other expressions of the query it goes into), so that a query
// over ledger rows reads each row's holder with the row, not one query per
// account. NULL where GetAccountName gives "". The kinds compare as the
// expressions' own columns compare.
QString accountNameSql(const QString& kindExpr, const QString& acNoExpr);

// The names of many accounts at once: a query over `keys`, a derived table
// (SQL text) with the text columns K (the kind) and A (the account number) as
// spelt, that gives each row of it as K, A and the name accountNameSql gives,
// kinds and numbers compared without regard to case. `many` says that the
// keys are many (thousands): on PostgreSQL the masters are then read once and
// matched by a hash of their numbers as spelt (one case-blind index search a
// key costs more than reading them all), a key the masters spell otherwise
// going the way of accountNameSql; with few keys, or on SQLite, every key
// goes that way.
QString accountNamesOfKeysSql(Engine engine, const QString& keys, bool many);

// The name of the holder's office (MMFirmms) for loans, members and
// compulsory saving accounts; "" for the other kinds.
QString GetAccountOfficeName(Session& session, const QString& AcNo, const QString& MType);

// The holder's address; an empty kind means "MEMB".
QString GetAccountAddress(Session& session, const QString& AcNo, const QString& MType);

// MMFirmms.Name of an office.
QString GetOfficeName(Session& session, const QString& OfficeID);

// The member's open account of a kind. For LOAN and LONI: the member's open
// loan of the product(s) whose ledger head is LoanPost, or of any product when
// no product has that head; the earliest sanctioned first. Any kind outside
// the table (MEMB, NIDH, DIVD...) gives the member's own number while the
// member is open.
QString GetMemberAccountNo(Session& session, const QString& MemNo, const QString& MType, const QString& LoanPost);

// The instalment of an open loan (empty kind or LOAN) or the monthly amount
// of an open compulsory or special saving account; 0 otherwise.
double GetInstalmentAmount(Session& session, const QString& AcNo, const QString& MType);

// True when the account exists and has a closing date.
bool IsAccountClosed(Session& session, const QString& AcNo, const QString& MType);
// The day the account was closed; an invalid date while it is open, when
// there is no such account, or for a kind without closings. The kind is
// compared trimmed, in capitals.
QDate AccountClosingDate(Session& session, const QString& AcNo, const QString& MType);

// "LOAN" followed by the code of the loan's product ("LOAN3"): the product's
// section of Policy.ini.
QString GetLoanSection(Session& session, const QString& Lno);

// FDMaster.Scheme of a deposit receipt.
QString GetFdScheme(Session& session, const QString& FdrNo);

// The first ledger head of a type ("BANK" with a cheque, "CASH" without), by
// name; empty when there is none.
QString FirstHeadOfType(Session& session, const QString& type);

// The accounts of a kind that an amount is moved from or into (a loan's
// closing paid from a deposit, a loan paid into an account): the master of
// the kind's accounts, its key, and the Policy.ini section and key of the
// kind's posting head (empty for loans, whose head is their product's). Every
// name is fixed here, never typed by a person.
struct TransferMaster {
    QString kind;     // M_Type
    QString table;
    QString key;
    QString section;
    QString headKey;
};
// The master of SAVE, CSAV, PIMA, PIPG or LOAN; nullptr for another kind.
const TransferMaster* transferMaster(const QString& kind);

} // namespace kovira
