#pragma once
// The settlement of a leaving member on one closing date, and its posting.
//
// The settlement: what the society owes the member (share capital, the
// compulsory saving, the Nidhi fund, the ordinary, special and dividend
// saving accounts, each with its interest to the closing date) against what
// the member owes (every open loan with its interest to that date). The net
// is the credit total less the debit total; a member whose loans exceed the
// credits cannot resign.
//
// The posting: one "MCLO" voucher (one series over all years). Per deposit
// kind the interest shown is credited into the account ("CI") and the whole
// total withdrawn ("C"); each open loan is repaid in the same voucher (an
// interest row and a closing row under one Sid per loan, after 11); the net
// is paid through the
// cash head (carried in Dr_Ac of every withdrawal), through a bank head (Sid
// 11 "BANK" with the cheque), or into a saving or special saving account
// (Sid 11 crediting it). The member, his share certificates, his saving
// accounts and his loans are closed on the closing date, each account with
// the days its interest settles as its closing's period
// (ledger/InterestPeriods.h), all in one transaction.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kovira {

class Session;

// The rows of the credit side, in the order of the settlement grid.
enum class CreditKind { Share = 0, Compulsory, Nidhi, Saving, Special, Dividend };
constexpr int kCreditKinds = 6;

struct SettlementLine {
    QString label;                  // "Share", "Comp.Saving"...; a loan's type
    QString key;                    // account, member or loan number; empty: no account
    std::optional<double> balance;  // empty: shown blank
    std::optional<double> interest;
    QDate interestFrom;             // the first day the interest runs from; invalid: none
};

struct MemberSettlement {
    QString mno;
    QDate closingDate;
    std::array<SettlementLine, kCreditKinds> credits;
    QList<SettlementLine> loans;    // every open loan of the member, by loan number
    double pendingDividend = 0;     // unpaid dividend (PDate empty); not part of the settlement
    QStringList problems;           // interest that could not be worked out, one line each
};

// The M_Type of a credit row ("MEMB", "CSAV", "NIDH", "SAVE", "OMSV", "DSAV").
QString creditKindCode(CreditKind kind);
QString creditKindLabel(CreditKind kind);

// Works out the settlement from the ledger and the settings. Deposit interest
// runs from the first day the account's interest record has not covered (the
// day after its LastIntDate, else its opening) to the closing date by the
// kind's Int_Type (default "M"), ProductDay (default 10) and ROI (default 0);
// loan interest is LoanInterestToDate, to the day before. A kind or loan
// whose interest cannot be worked out gets none, with a line in `problems`.
MemberSettlement CalculateMemberSettlement(Session& session, const QString& mno, const QDate& closingDate);

// How the net amount is settled: the texts of the screen's list.
namespace SettlementMode {
inline const QString CashBank = QStringLiteral("Cash/Bank");
inline const QString Saving = QStringLiteral("Saving");
inline const QString SpecialSaving = QStringLiteral("Spl.Saving");
} // namespace SettlementMode

// The settlement as the screen holds it when Close is pressed.
struct MemberClosingEntry {
    QString mno;
    QDate closingDate;
    // The settlement the screen shows, with the interest as typed.
    MemberSettlement shown;
    QString mode;
    QString cashBankHead;
    QString chqNo;
    QString transferAcNo;
    QString narration;
};

// The net of a settlement as shown: credit totals less debit totals, in paise.
double SettlementNet(const MemberSettlement& s);

// Posts the closing voucher and the closing marks in one transaction and
// returns the voucher number. Refused (Refused, nothing written) when no mode
// is chosen, the day is not open, the figures are not those of the member's
// ledger on the closing date (the balances, and the days the interest runs
// from), an interest is below 0, the net is below 0
// ("Member Can not Resign"), the cash or bank head is not a head, the
// transfer account is not an open account of its kind or is closed by this
// voucher, the clerk does not answer Yes to the pledge warning of an account
// pledged to a loan that the voucher does not repay, the clerk does not
// confirm, or the member is closed meanwhile.
qint64 PostMemberClosing(Session& session, const MemberClosingEntry& entry);

} // namespace kovira
