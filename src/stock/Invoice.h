#pragma once
// The invoice of a bill as the bill screen shows it (saved or not): the bill's
// lines in a ruled table of at least 28 rows, the number, date and party
// above, the final amount and its words below. One title for every kind.

#include "printing/runtime/ReportDocument.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

struct InvoiceLine {
    QString item;
    double rate = 0;
    double qty = 0;
    double amount = 0;   // the line amount
};

struct Invoice {
    QString refNo;
    QDate refDate;
    QString party;
    QString total;       // the final amount as the screen shows it
    QString words;       // the final amount in words
    QList<InvoiceLine> lines;
    // Printed for a desk whose language is Gujarati: the bill's headings in
    // the display font; otherwise in English words.
    bool gujarati = false;
};

// The rows a bill's table always reaches: short bills are ruled down to it.
inline constexpr int kInvoiceRows = 28;

ReportDocument buildInvoice(const Invoice& invoice);

} // namespace kovira
