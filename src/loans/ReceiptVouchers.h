#pragma once
// The member receipt voucher: everything a member pays at the counter in one
// visit, several lines under one receipt, and on the same voucher a new loan
// paid out to the member with those lines deducted from it.
//
// Every amount is one TranMast row; the rows of one voucher share the receipt
// serial number Rec_SrNo (one series over the whole table, shared with the
// split loan receipt) and the receipt number Rec_No (the common receipt
// series of the financial year). A plain receipt writes its lines with RptMod
// "RCPT"; a voucher that pays out a new loan writes every row with "NEWL":
// the loan row (Sid 0, Dr_Amt the loan amount, the loan head in Cr_Ac), the
// lines, and the cash row (Sid 0, Cr_Amt what is paid out). A line's Sid is
// its settings line number + 1.
//
// The lines come from the society's settings (kept with Policy.ini, so that
// a receipt posts alike at every desk), section "RCPT" + the first three
// letters of the language (RCPTEng, RCPTGuj): TotalField lines 0 to
// TotalField, each with its caption (key n), kind (nType), head (nAC), tag
// (nTag), member fee (nMFee) and new-loan fee (nLFee).

#include "ledger/NumberSeries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Session;

// The number at the start of a text, as the receipt grids read an amount
// ("12.5" 12.5, "1.2.3" 1.2, "" or "abc" 0).
double LeadingNumber(const QString& text);
// x rounded to a whole number, a half to the even neighbour (2.5 -> 2).
double RoundHalfEven(double x);

// One line of the receipt-line settings.
struct ReceiptLineSetting {
    QString caption;
    QString kind;
    QString head;
    QString tag;
    QString memberFee;
    QString loanFee;
};

// The settings section of a screen code ("RCPT" -> "RCPTEng").
QString ReceiptLineSection(const Session& session, const QString& code = QStringLiteral("RCPT"));
// TotalField of the section, read as every count of receipt lines is
// (ReceiptLineCountSetting: missing or empty 0, a text that is no whole
// number up to the most refused in words).
int ReceiptLineCount(Session& session, const QString& code = QStringLiteral("RCPT"));
// Lines 0 to TotalField, both included (the last is normally without a
// caption and ends the lines).
QList<ReceiptLineSetting> ReceiptLineSettings(Session& session, const QString& code = QStringLiteral("RCPT"));

// What a receipt screen says while the desk's language has no receipt lines
// (TotalField 0): nothing can be received on it, and where the lines are set
// up. Empty when there are lines.
QString NoReceiptLinesText(Session& session, const QString& code = QStringLiteral("RCPT"));

// A fee setting: a plain amount, or a percentage ("2%") of the loan amount,
// rounded half to even.
double FeeAmount(const QString& setting, double loanAmount);

// ---- The voucher

struct ReceiptLine {
    int sid = 0;          // settings line + 1
    QString kind;         // M_Type
    QString head;         // Cr_Ac
    QString acNo;
    double amount = 0;
    // A "Loan Interest" line member entry proposed: the loan's interest runs
    // stored and not posted that its figures counted. The save refuses in
    // words when the loan's runs are no longer that amount (a run stored,
    // posted or paid at another desk meanwhile); none: taken as they stand.
    std::optional<double> storedCounted;
    // What its figures counted the loan owes of the interest of its days
    // (LoanInterestSinceLastDate): refused in words when the books no longer
    // bear it; none, a typed line, held to what its days owe
    // (HoldReceiptInterest, ledger/InterestOwed.h).
    std::optional<double> interestCounted;
};

struct ShareCertificate {
    double certNo = 0;
    double fromNo = 0;
    double toNo = 0;
    double qty = 0;
    double rate = 0;
    double amount = 0;
    QString lno;
    QString regPNo;
};

struct ReceiptVoucher {
    double serial = 0;        // Rec_SrNo; 0 for a new voucher
    qint64 recNo = 0;         // Rec_No
    QDate date;
    QString mno;
    QString counterHead;      // the cash or bank head
    QString chqNo;
    QString bankName;
    QString narration;
    QString newLoan;          // the loan paid out; empty for a plain receipt
    QString loanHead;         // its posting head
    double loanAmount = 0;
    QList<ReceiptLine> lines; // the lines with an amount above 0
    std::optional<ShareCertificate> certificate;  // issued with a new voucher
    // The member's receipt line of the counter scroll that a new voucher
    // posts (ScrollMast.Rno); 0 for none. The voucher's lines must come to
    // the line's amount, and its save marks the line authorised.
    qint64 scrollRno = 0;
};

// The receipt serial series: Rec_SrNo over every TranMast row.
NumberSeriesDef receiptSerialSeries();

// What is paid out on a new-loan voucher: the loan amount less the lines.
double ReceiptChequeAmount(const ReceiptVoucher& v);

// Gives the "RCPT" and "NEWL" rows that carry no serial (written by the
// voucher by receipt number, or before serials were kept) one serial per
// voucher: rows of one receipt number, date and member. Touches no other
// rows, in one transaction. Returns how many vouchers were numbered.
int NumberLooseReceiptRows(Session& session);

// The serial numbers the screen walks: every voucher, ascending, or with
// rcptNo not 0 only that one (none when no voucher carries it). Rows without
// a serial are numbered first.
QList<double> ReceiptVoucherList(Session& session, double rcptNo = 0);

// The stored voucher of a serial number, in any year; nothing when it has no
// rows. Rows of equal Sid come in the order they were written.
std::optional<ReceiptVoucher> ReadReceiptVoucher(Session& session, double serial);

// The loans whose "LOAN" line brings their balance on the voucher date to
// exactly 0 once the voucher is saved (the voucher's own stored rows
// replaced by the new ones).
QStringList LoansClearedBy(Session& session, const ReceiptVoucher& v, bool adding);

// The checks of a save, each said before Refused is thrown: the date within
// the financial year and its day open; a known member; an existing cash or
// bank head; a head on every line; a stored voucher wholly within the year,
// which closed no loan and issued no certificate; a new loan of the member's
// own, open, with a head, not yet paid out (here or by the loan master's
// disbursement), for a new voucher within its sanction, and covering its
// deductions; a certificate whose numbers the
// register does not hold yet; a typed receipt number not in use; for a
// scroll line, a line still pending whose amount the lines come to.
void CheckReceiptVoucher(Session& session, const ReceiptVoucher& v, bool adding, bool recNoProposed);

struct SavedReceipt {
    double serial = 0;
    qint64 recNo = 0;
};

// Writes the voucher in one transaction: a new voucher takes its serial and,
// when the number stands as proposed, the next receipt number (a typed one is
// claimed, and refused when another desk took it meanwhile); a stored
// voucher's rows of the year are replaced, its loans first given back the
// dates it moved. A "LONI" line's loan charged to a day before the voucher
// date is charged to that date by the voucher (its period and LastIntDate,
// LoanIntPeriods.h); one charged to it or later keeps its date. What the
// loan's interest lines pay after that period pays its interest runs stored
// and not posted, in their order: the voucher settles those it pays whole
// (ledger/InterestOwed.h), a change or a removal stores them again. A new
// loan paid out past its sanction is refused (RequirePayoutWithinSanction),
// with nothing written. Closes the loans named in `loansToClose` on that
// date, each settled as its closing that day settles it: its lines take its
// balance and, on its interest lines, what it owes of the interest of its
// days to the day before once (ledger/InterestOwed.h), and those days are
// the voucher's period; other figures are refused in words naming the loan
// and the figures to type, with the loan held. Registers the certificate of
// a new voucher.
SavedReceipt SaveReceiptVoucher(Session& session, const ReceiptVoucher& v, bool adding, bool recNoProposed,
                                 const QStringList& loansToClose = {});

// Why a stored voucher may not be changed or removed (outside the year, it
// closed a loan, it issued a certificate); empty when it may.
QString StoredReceiptRefusal(Session& session, double serial);

// Removes the voucher's rows, in one transaction (refused as above); its
// loans get back the dates it moved.
void RemoveReceiptVoucher(Session& session, double serial);

// ---- Member entry and the new-loan line

// One line of the grid as member entry and the new-loan line fill it: the
// amount as text, since an empty amount and "0" differ (only empty lines take
// a new loan's fee).
struct ReceiptGridLine {
    ReceiptLineSetting setting;
    QString acNo;
    QString amount;
    std::optional<double> storedCounted;    // as ReceiptLine's, for the line's acNo
    std::optional<double> interestCounted;  // as ReceiptLine's
};

// Fills the member's accounts and dues into the lines (member entry). Fees
// only for a member who holds no shares on the date; with Policy.ini GENERAL
// ShowLoanDetail exactly "Y" the instalments, arrears, overdue, interest to
// date and penalty; a loan whose instalment would clear it is proposed what
// a voucher that closes it takes (SaveReceiptVoucher), as "Loan Clear"
// proposes it. The member must exist (the caller checks).
void FillMemberLines(Session& session, const QString& mno, const QDate& date, double loanAmount,
                     QList<ReceiptGridLine>& lines);

// The penalty of a "PENU" line: 5 % of an instalment for the first missed
// instalment, 10 % for the second and so on, on the compulsory saving and on
// the loan, each part rounded by itself.
double ReceiptPenalty(Session& session, const QString& csavAc, const QString& loanAc, const QDate& firstOfMonth);

// The interest a loan owes to `to`: its interest runs stored and not posted
// (which a line of its interest takes with it), and the days from the first
// day its interest record has not covered to `to`, by its product's rule
// (LoanPeriodCharge); 0 for a closed loan and one without a start. Throws KoviraError when the
// product day is not a whole number.
double LoanInterestSinceLastDate(Session& session, const QString& lno, const QDate& to);
// The same from `from` to `to`; 0 for an unknown loan, one without its
// product, or an empty period.
double LoanInterestOfPeriod(Session& session, const QString& lno, const QDate& from, const QDate& to);

// A new loan named on the voucher.
struct NewLoanDetails {
    QString lno;
    QString mno;
    QString head;
    double instAmt = 0;
    double loanAmt = 0;
};
std::optional<NewLoanDetails> ReadNewLoan(Session& session, const QString& lno);

// Fills the empty lines with the new loan's fees (nLFee), a "LOAN" line with
// the whole balance of the member's loan on it.
void FillNewLoanLines(Session& session, const QString& mno, const QDate& date, double loanAmount,
                      QList<ReceiptGridLine>& lines);

// The certificate that follows the register's highest: number + 1, its rate,
// the quantity the amount buys, share numbers after its last. Nothing when
// the register is empty; KoviraError when the last rate is 0.
std::optional<ShareCertificate> ProposeShareCertificate(Session& session, double amount, const QString& lno);

// ---- The voucher by receipt number (its rows carry a serial of the receipts'
// series, under which its "Loan Interest" lines take a loan's interest as the
// member receipt voucher's do)

struct CentVoucher {
    QString trnForm = QStringLiteral("RCPT");
    qint64 recNo = 0;
    QDate date;
    QString mno;
    QString drAc;
    QString narration;
    QString chqNo;
    QString bankName;
    QString branchNm;
    QList<ReceiptLine> lines;   // sid: the grid row
};

// The receipt numbers of the screen code in the financial year, ascending;
// with rcptNo not 0 only that one.
QList<qint64> CentVoucherList(Session& session, const QString& trnForm, qint64 rcptNo = 0);
std::optional<CentVoucher> ReadCentVoucher(Session& session, const QString& trnForm, qint64 recNo);
// The checks of a save (day open, date within the year, member, debit head,
// a head on every line, at least one line, a typed number not in use).
void CheckCentVoucher(Session& session, const CentVoucher& v, bool adding, bool recNoProposed);
// Writes in one transaction; a new voucher takes or claims its number in the
// common receipt series; a stored one's rows are replaced, what it took of
// its loans' interest given back first. TranType "".
qint64 SaveCentVoucher(Session& session, const CentVoucher& v, bool adding, bool recNoProposed);
void RemoveCentVoucher(Session& session, const QString& trnForm, qint64 recNo);

} // namespace kovira
