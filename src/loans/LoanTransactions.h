#pragma once
// The rules of the loan transaction screens, without a screen: the holder a
// loan shows, the batch of instalments, and the closing of a loan (its
// interest to the closing date and the voucher that settles it).

#include "ledger/NumberSeries.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

// The name shown beside a loan: the holder of the deposit the loan is drawn
// against (FrmType "PIPG" or "FIXD"), else the borrower's member name. Empty
// when the loan does not exist.
QString LoanHolderName(Session& session, const QString& lno);

// One open loan of the batch list, with its signed balance (negative while owed).
struct LoanListRow {
    QString empNo;
    QString lno;
    QString name;
    double balance = 0;
};

// The open loans of members whose employee number is above 1, by employee
// number; and the open loans of one reference name, by loan number.
QList<LoanListRow> ListLoansById(Database& db);
QList<LoanListRow> ListLoansByReference(Database& db, const QString& refName);

// A batch of instalments under one receipt number and one debit head. The
// lines are the loan numbers and the amounts as typed; empty amounts are
// skipped.
struct LoanBatch {
    QDate tranDate;
    QString recNo;          // as typed; empty: 0
    QString drAc;
    QString chqNo;
    QString bankName;
    QString branchNm;
    struct Line {
        QString lno;
        QString amount;
    };
    QList<Line> lines;
};

// Writes one "B" row per line with an amount, crediting the loan's product
// head, all in one transaction. Refused (Refused/KoviraError, nothing written)
// when the day is not open, an amount is not a number or below 0, an amount
// stands without a loan, a loan is unknown or closed, a head is unknown, or
// the receipt number typed is already in use. Returns the rows written.
int PostLoanBatch(Session& session, const LoanBatch& batch);

// The closing figures of one loan on a date.
struct LoanClosingFigures {
    QString lno;
    QDate closingDate;
    double balance = 0;     // outstanding, positive while owed
    double interest = 0;    // interest to the closing date, never below 0
    double stored = 0;      // of which the runs stored and not posted
    double paidAhead = 0;   // interest received beyond what the days earned: the member's
    double finalAmt = 0;    // balance + interest - paidAhead
    QString section;        // "LOAN<Code>"
    QString productCode;
    QString loanHead;       // the product's loan head
    QString interestHead;   // [LOAN<Code>] Inte_Posting
};

// The balance, interest and heads of a loan closed on `closingDate`, as its
// posting settles them (LoanOwedToDate): its runs stored and not posted (to
// the closing date itself, with their own days), what the days its record
// covers carried (a receipt short of its days, or ahead of them), and the
// days no period covers to the day before, those times [LOAN<Code>]
// ClDayup15 and rounded to whole rupees when that factor is not 0. Throws
// KoviraError when the loan or its product is missing.
LoanClosingFigures ComputeClosingInterest(Session& session, const QString& lno, const QDate& closingDate);

// Where a closing is paid from: the texts of the closing screen's list.
namespace ClosingSource {
inline const QString CashBank = QStringLiteral("Cash/Bank");
inline const QString Saving = QStringLiteral("Saving");
inline const QString CompulsorySaving = QStringLiteral("Compulsory Saving");
inline const QString Monthly = QStringLiteral("Monthly Recoring");
inline const QString Daily = QStringLiteral("Daily Deposit");
} // namespace ClosingSource

// The closing as the screen holds it when Close is pressed.
struct LoanClosing {
    LoanClosingFigures figures;  // as computed for the loan and date
    QString interest;            // the interest field, as typed (may be corrected)
    QString source = ClosingSource::CashBank;
    QString transferAcNo;
    QString recNo;               // as typed; the proposal of closingReceiptSeries
    qint64 proposedRecNo = 0;    // the number the screen proposed (0: none)
    QString chqNo;
    QString cashBankHead;
    QString narration;
};

// The series of closing numbers: the greatest Rec_No of all TranMast rows + 1.
NumberSeriesDef closingReceiptSeries();

// Posts the closing: the interest row ("CI"), the principal row ("CL") and,
// for a transfer, the withdrawal from the deposit account (and the daily
// deposit's collection-sheet line), then closes the loan, all in one
// transaction; interest received ahead (paidAhead) comes off what the
// closing collects, the interest row giving it back to the loan from the
// interest head. Every row carries the closing's number and day, so Re-Open
// finds them all; the loan's rows carry RptMod "LCLO", the withdrawal and the
// collection-sheet line their deposit kind's code ("Trans.To Loan <loan>"),
// so that a ledger opens the withdrawal on its deposit's screen. The figures are computed again for the loan and
// date given; the interest typed stands. Refused (nothing written) when the
// day is not open, the loan is missing or closed, a head is empty or
// unknown, or the transfer account is missing, closed or short. The number
// proposed (recNo equal to proposedRecNo, or none) gives way to the next free
// one when another desk took it first; a number typed is claimed or refused.
// Returns the voucher number written.
qint64 PostLoanClosing(Session& session, const LoanClosing& closing);

} // namespace kovira
