#include "stock/Invoice.h"

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/runtime/ReportRows.h"

namespace kovira {

namespace {

// The Gujarati display font the invoice is laid out for.
ReportFont own(double size, bool bold = false)
{
    ReportFont f;
    f.name = QStringLiteral("Own");
    f.size = size;
    f.bold = bold;
    return f;
}

ReportFont arial(double size)
{
    ReportFont f;
    f.name = QStringLiteral("Arial");
    f.size = size;
    return f;
}

// The column rules of the table, and the rule across it, from `top` down.
void rules(ReportSection& band, const QString& prefix, int top, int height)
{
    band.add(reportLine(prefix + QStringLiteral("Rule"), 192, top, 7824 - 192, 0));
    int n = 0;
    for (int x : {192, 768, 4704, 5616, 6624, 7824})
        band.add(reportLine(prefix + QStringLiteral("Col%1").arg(++n), x, top, 0, height));
}

ReportDesign invoiceDesign()
{
    // A4 upright, the design's paper, with margins of an inch at the sides.
    ReportDesign d(QStringLiteral("rptInvoice"));
    d.leftMargin = 1440;
    d.rightMargin = 1440;

    ReportSection& head = d.pageHeader;
    head.height = 1635;
    head.add(reportLabel(QStringLiteral("Label1"), 192, 0, 7623, 270,
                         QStringLiteral("¥I GnEsaY NM:") + QString(34, QLatin1Char(' ')) + QStringLiteral("¥I 1a")
                             + QString(44, QLatin1Char(' ')) + QStringLiteral("JY MaTadI"),
                         own(12), ReportAlign::Center));
    head.add(reportBox(QStringLiteral("Shape1"), 192, 336, 2592, 390));
    head.add(reportLabel(QStringLiteral("Label2"), 336, 384, 465, 270, QStringLiteral("No.:"), arial(9.75)));
    head.add(reportLabel(QStringLiteral("lblRefNo"), 912, 384, 1755, 270, QString(), own(11.25)));
    head.add(reportLabel(QStringLiteral("Label3"), 2928, 336, 2340, 390, QStringLiteral("KEs BIL"), own(14.25, true),
                         ReportAlign::Center));
    head.add(reportBox(QStringLiteral("Shape2"), 5424, 336, 2400, 390));
    head.add(reportLabel(QStringLiteral("Label4"), 5568, 384, 561, 270, QStringLiteral("Date:"), arial(9.75)));
    head.add(reportLabel(QStringLiteral("lblRefDate"), 6240, 384, 1467, 270, QString(), own(11.25)));
    head.add(reportBox(QStringLiteral("Shape3"), 192, 768, 7632, 390));
    head.add(reportLabel(QStringLiteral("Label5"), 336, 816, 609, 270, QStringLiteral("M/s."), arial(9.75)));
    head.add(reportLabel(QStringLiteral("lblPName"), 1056, 816, 6603, 270, QString(), own(11.25)));
    rules(head, QStringLiteral("Head"), 1200, 432);
    head.add(reportLabel(QStringLiteral("Label6"), 288, 1296, 414, 270, QStringLiteral("KªM"), own(12),
                         ReportAlign::Center));
    head.add(reportLabel(QStringLiteral("Label7"), 864, 1296, 3600, 270, QStringLiteral("iVGT"), own(12),
                         ReportAlign::Center));
    head.add(reportLabel(QStringLiteral("Label8"), 4752, 1296, 765, 270, QStringLiteral("NmG"), own(12),
                         ReportAlign::Center));
    head.add(reportLabel(QStringLiteral("Label9"), 5664, 1296, 855, 270, QStringLiteral("baV"), own(12),
                         ReportAlign::Center));
    head.add(reportLabel(QStringLiteral("Label10"), 6672, 1296, 1053, 270, QStringLiteral("#iPYa"), own(12),
                         ReportAlign::Center));

    ReportSection& row = d.detail;
    row.height = 390;
    rules(row, QStringLiteral("Line"), 0, 384);
    row.add(reportTextBox(QStringLiteral("Text1"), 288, 48, 414, 288, QStringLiteral("Nos"), own(11.25)));
    row.add(reportTextBox(QStringLiteral("Text2"), 864, 48, 3600, 288, QStringLiteral("Item"), own(11.25)));
    row.add(reportTextBox(QStringLiteral("Text3"), 4752, 48, 765, 288, QStringLiteral("Qty"), own(11.25),
                          ReportAlign::Center));
    row.add(reportTextBox(QStringLiteral("Text4"), 5664, 48, 855, 285, QStringLiteral("Rate"), own(11.25),
                          ReportAlign::Right))
        .format = QStringLiteral("0.00");
    row.add(reportTextBox(QStringLiteral("Text5"), 6672, 48, 1056, 288, QStringLiteral("Amount"), own(11.25),
                          ReportAlign::Right))
        .format = QStringLiteral("0.00");

    d.pageFooter.height = 60;
    d.pageFooter.add(reportLine(QStringLiteral("FootRule"), 192, 0, 7824 - 192, 0));

    ReportSection& foot = d.reportFooter;
    foot.height = 420;
    foot.add(reportLine(QStringLiteral("EndRule"), 192, 0, 7824 - 192, 0));
    foot.add(reportLabel(QStringLiteral("lblSalSummary"), 288, 144, 5040, 270, QString(), own(11.25)));
    foot.add(reportLabel(QStringLiteral("Label11"), 5760, 96, 801, 270, QStringLiteral("Total :"), arial(9.75)));
    foot.add(reportLabel(QStringLiteral("lblTotBillAmt"), 6720, 96, 1035, 270, QString(), own(11.25, true),
                         ReportAlign::Right));
    return d;
}

} // namespace

ReportDocument buildInvoice(const Invoice& invoice)
{
    ReportRows rows;
    rows.addField(QStringLiteral("Nos"), FieldType::Text, 3);
    rows.addField(QStringLiteral("Item"), FieldType::Text, 50);
    rows.addField(QStringLiteral("Rate"), FieldType::Number);
    rows.addField(QStringLiteral("Qty"), FieldType::Number);
    rows.addField(QStringLiteral("Amount"), FieldType::Number);
    for (const InvoiceLine& l : invoice.lines) {
        const int r = rows.addRow();
        rows.setValue(r, 0, QString::number(r + 1));
        rows.setValue(r, 1, l.item);
        rows.setValue(r, 2, l.rate);
        rows.setValue(r, 3, l.qty);
        rows.setValue(r, 4, l.amount);
    }
    // Ruled rows without figures down to the table's foot.
    while (rows.rowCount() < kInvoiceRows) {
        const int r = rows.addRow();
        rows.setValue(r, 1, QStringLiteral(" "));
        for (int c : {2, 3, 4})
            rows.setValue(r, c, QVariant());
    }

    ReportDesign d = invoiceDesign();
    d.control(QStringLiteral("lblRefNo")).caption = invoice.refNo;
    d.control(QStringLiteral("lblRefDate")).caption =
        invoice.refDate.isValid() ? invoice.refDate.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    d.control(QStringLiteral("lblPName")).caption = invoice.party;
    d.control(QStringLiteral("lblSalSummary")).caption = invoice.words;
    d.control(QStringLiteral("lblTotBillAmt")).caption = invoice.total;
    if (!invoice.gujarati)
        useEnglishWords(d, {{QStringLiteral("Label1"), QStringLiteral("Shree Ganeshaya Namah") + QString(40, QLatin1Char(' '))
                                                           + QStringLiteral("Jay Mataji")},
                            {QStringLiteral("Label3"), QStringLiteral("CASH BILL")},
                            {QStringLiteral("Label6"), QStringLiteral("No.")},
                            {QStringLiteral("Label7"), QStringLiteral("Particulars")},
                            {QStringLiteral("Label8"), QStringLiteral("Qty")},
                            {QStringLiteral("Label9"), QStringLiteral("Rate")},
                            {QStringLiteral("Label10"), QStringLiteral("Amount")}});
    ReportDocument doc = renderReport(d, rows);
    doc.title = QStringLiteral("Invoice");
    return doc;
}

} // namespace kovira
