#pragma once
// The ledger view of a head or of one account: the lines the ledger screen
// shows (opening, entries with their running balance, totals, closing), the
// lines its printout takes from them, and the printout itself on the plain
// ledger layout or on the holder's statement with address.
//
// The lines keep the screen's fixed arrangement: the opening line, one empty
// line, the entry lines, one empty line, the totals line, the closing line
// and one empty last line. Amounts are credit positive; a zero amount or
// balance shows as an empty cell.

#include "ledger/LedgerRows.h"
#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace kovira {

class Session;

enum class LedgerLineKind { Opening, Blank, Entry, Total, Closing };

struct LedgerLine {
    LedgerLineKind kind = LedgerLineKind::Blank;
    QDate date;            // invalid on blank and totals lines
    QString particulars;
    // The particulars are an English caption standing in for the desk's
    // language (the opening, total and closing lines): drawn in an English font.
    bool englishParticulars = false;
    double cr = 0;
    double dr = 0;
    double balance = 0;    // the running balance after the line (opening and entries)
    bool showsBalance = false;
    qint64 rno = 0;        // the row an account's entry comes from

    // The cells as the grid shows them: "dd/MM/yyyy", the amounts in rupees
    // and paise ("1500.00", "-200.50"), a zero as an empty cell.
    QString dateText() const;
    QString crText() const;
    QString drText() const;
    QString balanceText() const;
};

// What the ledger shows: its kind, account (or head) and period.
struct LedgerRequest {
    QString kind;          // "G" or an account kind
    QString account;       // the head's name or the account number
    QDate from;
    QDate to;
    bool detail = true;    // daily deposit: one line per day (else per month)
};

// The entries of a ledger (headLedgerEntries, accountLedgerEntries or
// dailyDepositLedgerEntries by its kind).
QList<LedgerEntry> ledgerEntries(Database& db, const LedgerRequest& request);
// The same under the name the ledger screens know the read by.
inline QList<LedgerEntry> GetDaybookLedger(Database& db, const LedgerRequest& request)
{
    return ledgerEntries(db, request);
}

// The lines of a ledger from its opening balance and entries. Entries with
// neither amount above zero give no line. The captions of the opening,
// totals and closing lines come from Lenguage.ini (lblOpBal, lblTotal,
// lblClBal); a daily deposit's particulars from its type.
QList<LedgerLine> ledgerLines(const Session& session, const LedgerRequest& request, double opening,
                              const QList<LedgerEntry>& entries);

// The whole ledger: opening, entries and lines.
QList<LedgerLine> buildLedger(Session& session, const LedgerRequest& request);

// The particulars of a daily deposit's line by its type, in the screen language.
QString dailyDepositParticulars(const Session& session, const LedgerEntry& entry, bool detail);

// The balance as the printout writes it: "NIL", or the amount with " Cr" or
// " Dr" (" J", " @" and the Gujarati NIL in any other language).
QString printedBalance(const Session& session, double balance);

// The width of a text in the printout's particulars font, in twips.
using TextWidth = std::function<double(const QString&)>;
// The measure of Rept_INI PLedger FontName and FontSize (or the keys given;
// 10 points when the size is missing) on this machine's screen resolution.
TextWidth ledgerTextWidth(const Session& session, const QString& nameKey = QStringLiteral("FontName"),
                          const QString& sizeKey = QStringLiteral("FontSize"));

// The width of the printout's particulars column, in twips.
constexpr double kLedgerParticularsWidth = 4032;
// The most characters a printed particulars line holds.
constexpr int kLedgerParticularsChars = 50;

// Cuts particulars into pieces that each fit `width` (and hold at most
// kLedgerParticularsChars characters): the longest head of the text that
// fits, then the rest trimmed, and so on. A character wider than the column
// goes on a line of its own, so the cutting always ends.
QStringList cutParticulars(const QString& text, const TextWidth& measure, double width = kLedgerParticularsWidth);

// The footer of the printout: the period's credits and debits (without the
// opening), the last day and the closing balance on its side.
struct LedgerFooter {
    QString crTotal;
    QString drTotal;
    QString date;
    QString crClosing;
    QString drClosing;
};

// The printout's rows (fields Date, Detail, DrAmt, CrAmt, Balance) from the
// lines up to the empty line before the totals, and its footer.
ReportRows ledgerPrintRows(const Session& session, const QList<LedgerLine>& lines, const TextWidth& measure,
                           LedgerFooter* footer = nullptr);

// A font of the personal ledgers' printouts: Rept_INI PLedger `nameKey` and
// `sizeKey` ("FontName1", "FontSize1"), Arial 10 when missing.
ReportFont ledgerPrintFont(const Session& session, const char* nameKey, const char* sizeKey);

// The two layouts of the ledger printouts, as designed: the plain ledger
// (rptDayBook, which the bank ledger prints on too) and the holder's
// statement with address, guarantors and signature footer
// (rptPersonalLedgerwithAddress).
ReportDesign ledgerDayBookDesign();
ReportDesign personalLedgerDesign();

// What the printout shows beside the lines.
struct LedgerPrintHeading {
    QString kind;           // "G" or the account kind
    QString printType;      // "1": the plain ledger; any other: the statement with address
    QString accountLabel;   // the screen's caption of the account field
    QString account;        // the account number or head name, as shown
    QString holderName;
    QDate from;
    QDate to;
};

// The print type of a ledger: "1" for a head; otherwise Rept_INI PLedger
// PrintType, written as "1" when empty.
QString ledgerPrintType(Session& session, const QString& kind);

// Renders the printout of the lines (the plain ledger rptDayBook, or
// rptPersonalLedgerwithAddress by the print type). Writes Rept_INI PLedger
// ShowHead "Y" when it is empty (that print leaves the society's name out).
ReportDocument ledgerPrintout(Session& session, const QList<LedgerLine>& lines, const LedgerPrintHeading& heading,
                              const TextWidth& measure);

} // namespace kovira
