#include "printing/runtime/QtReportPrinter.h"

#include "platform/Errors.h"
#include "printing/runtime/ReportPainter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kovira {

bool printReportDocument(const ReportDocument& document, QWidget* parent, bool askUser)
{
    QPrinter printer(QPrinter::HighResolution);
    // The job goes to its own printer; the system's default stays as it is.
    if (!document.printerName.isEmpty() && !QPrinterInfo::printerInfo(document.printerName).isNull())
        printer.setPrinterName(document.printerName);
    printer.setFullPage(true);
    printer.setPageLayout(reportPageLayout(document));
    printer.setDocName(document.title.isEmpty() ? QStringLiteral("Kovira report") : document.title);

    int first = 0;
    int last = document.pageCount() - 1;
    if (askUser) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, std::max(1, document.pageCount()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = printer.fromPage() - 1;
            last = std::min(last, printer.toPage() - 1);
        }
    }
    if (document.pageCount() == 0)
        return true;
    QPainter painter;
    if (!painter.begin(&printer))
        throw KoviraError(QStringLiteral("The printer %1 cannot print.")
                              .arg(printer.printerName().isEmpty() ? QStringLiteral("(default)")
                                                                   : printer.printerName()));
    paintReportPages(painter, printer, document, first, last);
    painter.end();
    return true;
}

} // namespace kovira
