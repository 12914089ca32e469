#pragma once
// A voucher on its report design: the run-time changes applied to the
// design, the one-row record as the report's rows, and the page model that
// is previewed or printed.

#include "printing/VoucherFrame.h"
#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"

namespace kovira {

class Session;

// The designs of the seven vouchers. Everything lies in the detail band
// Section1, measured in twips.
ReportDesign rptLoanClosingReceipt();
ReportDesign rptSavReceipt();
ReportDesign rptShareVoucher();
ReportDesign rptPigmiClosing();
ReportDesign rptDividandPayment();
ReportDesign rptFDClosing();
// With room for `deductionLines` lines (at least ten); the lines below the
// tenth push the foot of the voucher down.
ReportDesign rptNewLoanReceipt(int deductionLines = 10);

// Renders a voucher on a copy of its design: captions, hidden controls,
// fonts and margins first, then the record's one row.
ReportDocument renderVoucher(ReportDesign design, const Voucher& voucher);

// Shows the rendered voucher in the modal preview, or prints it at once when
// the voucher asks for direct printing.
void showVoucher(Session& session, const ReportDocument& document, const Voucher& voucher);

// Renders a built voucher on its design and shows or prints it. No voucher
// (nothing to print) shows nothing and gives false.
bool printVoucher(Session& session, const std::optional<Voucher>& voucher, ReportDesign (*design)());

// Helpers the designs are written with: Arial unless another face is
// named; positions and sizes in twips (left, top, width, height).
ReportFont arial(double points, bool bold = false, bool italic = false);
ReportFont courierBold(double points);
ReportControl& addLabel(ReportSection& section, const QString& name, int left, int top, int width, int height,
                        const QString& caption, const ReportFont& font = arial(9.75),
                        ReportAlign align = ReportAlign::Left);
ReportControl& addText(ReportSection& section, const QString& name, int left, int top, int width, int height,
                       const QString& field, const ReportFont& font = arial(9.75),
                       ReportAlign align = ReportAlign::Left, const QString& format = QString());
// A right-aligned amount box with the picture "0.00".
ReportControl& addAmount(ReportSection& section, const QString& name, int left, int top, int width, int height,
                         const QString& field, const ReportFont& font = arial(11.25));
void addLine(ReportSection& section, const QString& name, int left, int top, int width, int height);
void addBox(ReportSection& section, const QString& name, int left, int top, int width, int height);

} // namespace kovira
