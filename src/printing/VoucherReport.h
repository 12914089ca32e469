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

// The member statement of rptShareVoucher (the settlement of a member who
// leaves, and the share re-purchase voucher): its six kinds of account in
// its order, each with the prefix of its fields (ShareAcNo, ShareBal,
// ShareInt, ShareTot ...), the label of its row and that label's caption.
struct StatementKind {
    const char* prefix;
    const char* label;
    const char* caption;
};
extern const StatementKind kStatementKinds[6];
// A kind's field: its prefix and `suffix` ("AcNo", "Bal", "Int", "Tot").
QString statementField(const StatementKind& kind, const char* suffix);
// The statement's record: TranDate, Name, PaidBy, every kind's AcNo, then
// their Bal, Int and Tot, PblAmt and InWords.
void addStatementFields(VoucherRecord& record);
// What the statement changes on its design: the society's name on top, the
// rows of the kinds without an account hidden, and in Gujarati the display
// font for the society, the member, the payment and the words.
void finishStatement(Session& session, Voucher& voucher);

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

// The frame the payment and closing vouchers share, measured from the
// voucher's top-left corner (left, top) in its detail band. The heading: the
// society's name (Label1), the voucher's title (Label2), the date (Label4,
// Text1), the ruled row of the captions "Particulars" and "Amount" (Line1,
// Label3, Label5, Line2) and the rule that parts the amounts from the
// particulars (Line3). The foot: the total (Line5, Label15, Text8), the
// amount in words (Label16, Line4, Text9, Line6), the box for the receiver's
// stamp (Shape1) and the signatures (Label17 to Label19).
struct VoucherLayout {
    int left = 216;
    int top = 144;
    QString title;
    int titleWidth = 4392;
    int nameWidth = 6972;
    ReportAlign nameAlign = ReportAlign::Left;
    ReportAlign amountAlign = ReportAlign::Right;
    int amountRuleHeight = 3105;   // 0: no rule below the captions
    QString totalCaption;
    int totalLeft = 2952;          // from the voucher's left
    int totalWidth = 2736;
    QString totalField;
    int wordsWidth = 5688;
    bool receiverSigns = true;     // a voucher the society pays out: stamp and receiver's signature
    int signaturesTop = 5760;      // from the voucher's top
};
void addVoucherHeading(ReportSection& section, const VoucherLayout& layout);
void addVoucherFoot(ReportSection& section, const VoucherLayout& layout);
// A voucher's design: everything in its detail band, `height` twips high,
// which opens with the heading of `layout`.
ReportDesign voucherDesign(const QString& name, int height, const VoucherLayout& layout);

} // namespace kovira
