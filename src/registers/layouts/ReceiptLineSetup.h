#pragma once
// The lines of the member receipt voucher as the setup screen edits them:
// section "RCPT" + the first three letters of the screen language of the
// society's settings (RCPTEng, RCPTGuj, kept with Policy.ini in the
// database), TotalField the highest line index, and per
// line i the description (key i), the account kind (iType), the ledger head
// (iAC) and the amounts for a new member (iMFee) and a new loan (iLFee).

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

class Session;

struct ReceiptLineEntry {
    QString description;
    QString kind;        // the caption shown ("Share", "Loans" ...); empty or unknown: none chosen
    QString head;
    QString memberFee;
    QString loanFee;
};

// The eight kinds a line may have, as shown, in the list's order.
const QStringList& ReceiptKindCaptions();
// The stored code of a caption ("Other General Balance" gives ""); a null
// string for a text that is none of the eight.
QString ReceiptKindCode(const QString& caption);
// The caption of a stored code; a null string for a code that is none of the eight.
QString ReceiptKindCaption(const QString& code);

// TotalField of the screen language's section as stored (empty when missing).
QString StoredReceiptLineTotal(Session& session);
// The highest line index a TotalField text names, read as every count of
// receipt lines is (parseReceiptLineCount): nothing for a text that is not a
// whole number from 0 to the most.
std::optional<int> ReceiptLineTotal(const QString& totalField);

// The stored lines 0 to `highest` that have a description, by index.
QMap<int, ReceiptLineEntry> ReadReceiptLines(Session& session, int highest);

// Writes the lines (index = position in the list) and then TotalField, all
// in one transaction: a value refused leaves the lines as they were. A
// line is written when it has a description, or when its stored description
// is being cleared; its kind only when it is one of the eight (otherwise the
// stored code stays); head and amounts also when empty.
void SaveReceiptLines(Session& session, const QString& totalField, const QList<ReceiptLineEntry>& lines);

} // namespace kovira
