#include "books/DayBookPrint.h"

#include "core/Language.h"

#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/PrinterSwitch.h"
#include "printing/SocietyHeading.h"
#include "printing/VoucherRecord.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

namespace kovira {

namespace {

// Lengths of the print-line fields.
struct BufferField {
    const char* name;
    int size;
};
const BufferField kBufferFields[] = {
    {"JDetail", 150}, {"JRec_No", 15},  {"JCash", 12},    {"JTran", 12},     {"JTotl", 12},   {"JTr", 1},
    {"JDetail1", 150}, {"JRec_No1", 15}, {"JCash1", 12},  {"JTran1", 12},    {"JTotl1", 12},  {"JTr1", 1},
    {"UDetail", 150}, {"URec_No", 15},  {"UCash", 12},    {"UTran", 12},     {"UTotl", 12},   {"DTr", 1},
    {"UDetail1", 150}, {"URec_No1", 15}, {"UCash1", 12},  {"UTran1", 12},    {"UTotl1", 12},  {"DTr1", 1},
    {"FootLine1", 250}, {"FootLine2", 250},
};

// A cash cell that stands for a rule is printed as it is.
const QString kCashRule = QStringLiteral("  ----------");

// The cells of one side of a print line.
struct SideCells {
    QString detail, recNo, cash, tran, totl;
};

// One side of a print line: an ordinary line (entry, blank, continuation)
// or a head line (the fields of suffix 1).
struct SideLine {
    SideCells line, head;
};

QString money(double amount)
{
    return FormatRupeesPaise(amount, QStringLiteral("."));
}

QString formatted(const QString& cell)
{
    return money(leadingNumber(cell));
}

QString setting(Session& session, const char* section, const char* key, const QString& fallback = QString())
{
    return session.ReptIni.GetValue(QString::fromLatin1(section), QString::fromLatin1(key), fallback);
}

// Lays out the particulars of an ordinary line: as many lines as the width
// needs, cut at any character; at least one character goes on each line.
void wrapInto(QList<SideLine>& out, SideLine line, const QString& text,
              const std::function<double(const QString&)>& width, double detailWidth)
{
    QString s = text;
    if (width(s) <= detailWidth) {
        line.line.detail = s;
        out << line;
        return;
    }
    SideLine current = line;
    while (width(s) > detailWidth) {
        int n = 1;
        while (n < s.size() && width(s.left(n)) <= detailWidth)
            ++n;
        const int take = std::max(1, n - 1);
        current.line.detail = s.left(take);
        out << current;
        current = SideLine();
        s = s.mid(take).trimmed();
    }
    if (s.isEmpty())
        return;
    current.line.detail = s;
    out << current;
}

QList<SideLine> sideLines(const DayBookGrid& grid, int base, const DayBookPrintSettings& settings,
                          const std::function<double(const QString&)>& width)
{
    QList<SideLine> out;
    for (int r = 1; r <= grid.rowCount() - 3; ++r) {
        const auto& row = grid.rows.at(r);
        const SideCells cells{row[base], row[base + 1], row[base + 2], row[base + 3], row[base + 4]};
        SideLine l;
        if (leadingNumber(cells.totl) > 0) {
            l.head = cells;
            out << l;
            continue;
        }
        l.line = cells;
        l.line.detail.clear();
        wrapInto(out, l, cells.detail, width, settings.detailWidth);
    }
    return out;
}

ReportFont font(const QString& face, double size, bool bold = false, bool underline = false)
{
    ReportFont f;
    f.name = face;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

const ReportFont kReportFont{QStringLiteral("Arial"), 8.25};

using namespace design_rows;

// The controls of the two layouts: rptTType (type 1: cash, transfer and
// total on both sides) and rptTType1 (type 2: one amount column per side,
// transfers marked "T"). Each side's ordinary line (txtJDetail ...) and head
// line (txtJDetail1 ...) share their places; the rules part the columns.
const DesignControl kControls[] = {
    {"rptTType", PH, Lbl, "lblJDetail", 144, 1008, 3312, 420, "", AC},
    {"rptTType", PH, Lbl, "lblJRec_No", 3456, 1008, 855, 420, "", AC},
    {"rptTType", PH, Lbl, "lblJCash", 4320, 1008, 1575, 420, "", AC},
    {"rptTType", PH, Lbl, "lblJTran", 5904, 1008, 1575, 420, "", AC},
    {"rptTType", PH, Lbl, "lblJTotl", 7632, 1008, 1575, 420, "", AC},
    {"rptTType", PH, Lbl, "lblUDetail", 9504, 1008, 3312, 420, "", AC},
    {"rptTType", PH, Lbl, "lblURec_No", 12816, 1008, 846, 420, "", AC},
    {"rptTType", PH, Lbl, "lblUCash", 13680, 1008, 1566, 420, "", AC},
    {"rptTType", PH, Lbl, "lblUTran", 15264, 1008, 1566, 420, "", AC},
    {"rptTType", PH, Lbl, "lblUTotl", 16992, 1008, 1584, 420, "", AC},
    {"rptTType", PH, Lbl, "lblHead1", 2016, 0, 14538, 420, "", AC},
    {"rptTType", PH, Lbl, "lblHead2", 2016, 432, 14538, 435, "", AC},
    {"rptTType", PH, Lbl, "Label1", 16704, 576, 1131, 285, "Page No.", AC},
    {"rptTType", PH, Lbl, "Label2", 17856, 576, 720, 288, "%p", AC},
    {"rptTType", PH, Ln, "Line14", 0, 1008, 18720, 0, "", AL},
    {"rptTType", PH, Ln, "Line13", 0, 1440, 18720, 0, "", AL},
    {"rptTType", PH, Ln, "Line15", 3456, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line16", 0, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line17", 4320, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line18", 5904, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line19", 7632, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line20", 12816, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line21", 13680, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line22", 15264, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line23", 16992, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line24", 18720, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line25", 9310, 1008, 0, 432, "", AL},
    {"rptTType", PH, Ln, "Line26", 9385, 1008, 0, 432, "", AL},
    {"rptTType", DT, Txt, "txtJRec_No", 3456, 0, 861, 288, "JRec_No", AC},
    {"rptTType", DT, Txt, "txtJDetail", 144, 0, 3300, 288, "JDetail", AL},
    {"rptTType", DT, Txt, "txtJCash", 4320, 0, 1440, 285, "JCash", AR},
    {"rptTType", DT, Txt, "txtJTran", 5904, 0, 1584, 285, "JTran", AR},
    {"rptTType", DT, Txt, "txtJTotl", 7632, 0, 1590, 285, "JTotl", AR},
    {"rptTType", DT, Txt, "txtURec_No", 12816, 0, 861, 288, "URec_No", AC},
    {"rptTType", DT, Txt, "txtUDetail", 9504, 0, 3312, 285, "UDetail", AL},
    {"rptTType", DT, Txt, "txtUCash", 13680, 0, 1440, 285, "UCash", AR},
    {"rptTType", DT, Txt, "txtUTotl", 16992, 0, 1584, 288, "UTotl", AR},
    {"rptTType", DT, Txt, "txtUTran", 15264, 0, 1584, 285, "UTran", AR},
    {"rptTType", DT, Txt, "txtJRec_No1", 3456, 0, 861, 288, "JRec_No1", AC},
    {"rptTType", DT, Txt, "txtJDetail1", 144, 0, 3300, 285, "JDetail1", AL},
    {"rptTType", DT, Txt, "txtJCash1", 4320, 0, 1440, 285, "JCash1", AR},
    {"rptTType", DT, Txt, "txtJTran1", 5904, 0, 1584, 285, "JTran1", AR},
    {"rptTType", DT, Txt, "txtJTotl1", 7632, 0, 1590, 285, "JTotl1", AR},
    {"rptTType", DT, Txt, "txtURec_No1", 12816, 0, 861, 288, "URec_No1", AC},
    {"rptTType", DT, Txt, "txtUDetail1", 9504, 0, 3312, 285, "UDetail1", AL},
    {"rptTType", DT, Txt, "txtUCash1", 13680, 0, 1440, 285, "UCash1", AR},
    {"rptTType", DT, Txt, "txtUTotl1", 16992, 0, 1584, 285, "UTotl1", AR},
    {"rptTType", DT, Txt, "txtUTran1", 15264, 0, 1584, 285, "UTran1", AR},
    {"rptTType", DT, Txt, "Text1", 0, 0, 18718, 0, "FootLine1", AL},
    {"rptTType", DT, Txt, "Text2", 0, 58, 18718, 0, "FootLine2", AL},
    {"rptTType", DT, Ln, "Line1", 0, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line2", 3456, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line3", 4320, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line4", 5904, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line5", 7632, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line6", 9310, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line7", 9385, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line8", 12816, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line9", 13680, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line11", 16992, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line12", 18720, 0, 0, 315, "", AL},
    {"rptTType", DT, Ln, "Line10", 15264, 0, 0, 315, "", AL},
    {"rptTType", PF, Ln, "Line27", 0, 0, 18720, 0, "", AL},
    {"rptTType", RF, Lbl, "lbl1", 144, 30, 3309, 420, "", AC},
    {"rptTType", RF, Lbl, "lbl3", 4320, 30, 1440, 420, "", AR},
    {"rptTType", RF, Lbl, "lbl4", 5904, 0, 1575, 420, "", AR},
    {"rptTType", RF, Lbl, "lbl5", 7632, 30, 1575, 420, "", AR},
    {"rptTType", RF, Lbl, "lbl6", 9504, 30, 3312, 420, "", AC},
    {"rptTType", RF, Lbl, "lbl8", 13680, 30, 1440, 420, "", AR},
    {"rptTType", RF, Lbl, "lbl9", 15264, 30, 1566, 420, "", AR},
    {"rptTType", RF, Lbl, "lbl10", 16992, 30, 1584, 420, "", AR},
    {"rptTType", RF, Lbl, "lblFootDegi", 288, 1758, 18270, 276, "", AC},
    {"rptTType", RF, Lbl, "lblFootCName", 288, 2046, 18270, 420, "", AC},
    {"rptTType", RF, Ln, "Line28", 0, 0, 18720, 0, "", AL},
    {"rptTType", RF, Ln, "Line33", 0, 450, 18720, 0, "", AL},
    {"rptTType", RF, Ln, "Line29", 3456, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line30", 4320, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line31", 5904, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line32", 7632, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line34", 9310, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line35", 9385, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line37", 13680, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line38", 15264, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line39", 16992, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line40", 18720, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line42", 0, 15, 0, 432, "", AL},
    {"rptTType", RF, Ln, "Line43", 12816, 15, 0, 432, "", AL},
    {"rptTType1", PH, Lbl, "lblJDetail", 144, 1008, 4896, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblJRec_No", 5040, 1008, 855, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblJCash", 5904, 1008, 1575, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblJTotl", 7632, 1008, 1575, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblUDetail", 9504, 1008, 4896, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblURec_No", 14400, 1008, 846, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblUCash", 15264, 1008, 1566, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblUTotl", 16992, 1008, 1566, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblHead1", 2016, 0, 14538, 420, "", AC},
    {"rptTType1", PH, Lbl, "lblHead2", 2016, 432, 14538, 435, "", AC},
    {"rptTType1", PH, Lbl, "Label1", 16704, 432, 1284, 429, "Page No.", AC},
    {"rptTType1", PH, Lbl, "Label2", 18000, 432, 585, 432, "%p", AR},
    {"rptTType1", PH, Ln, "Line14", 0, 1008, 18720, 0, "", AL},
    {"rptTType1", PH, Ln, "Line13", 0, 1440, 18720, 0, "", AL},
    {"rptTType1", PH, Ln, "Line15", 5040, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line16", 0, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line17", 5904, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line19", 7632, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line20", 14400, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line21", 15264, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line23", 16992, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line24", 18720, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line25", 9310, 1008, 0, 432, "", AL},
    {"rptTType1", PH, Ln, "Line26", 9385, 1008, 0, 432, "", AL},
    {"rptTType1", DT, Txt, "txtJRec_No", 5040, 0, 861, 300, "JRec_No", AC},
    {"rptTType1", DT, Txt, "txtJDetail", 144, 0, 4458, 285, "JDetail", AL},
    {"rptTType1", DT, Txt, "txtJCash", 5904, 0, 1590, 285, "JCash", AR},
    {"rptTType1", DT, Txt, "txtJTotl", 7632, 0, 1590, 285, "JTotl", AR},
    {"rptTType1", DT, Txt, "txtURec_No", 14400, 0, 861, 300, "URec_No", AC},
    {"rptTType1", DT, Txt, "txtUDetail", 9504, 0, 4464, 285, "UDetail", AL},
    {"rptTType1", DT, Txt, "txtUCash", 15264, 0, 1590, 285, "UCash", AR},
    {"rptTType1", DT, Txt, "txtUTotl", 16992, 0, 1590, 285, "UTotl", AR},
    {"rptTType1", DT, Txt, "Text1", 4608, 0, 285, 300, "JTr", AC},
    {"rptTType1", DT, Txt, "Text2", 13968, 0, 285, 300, "DTr", AC},
    {"rptTType1", DT, Txt, "txtJDetail1", 144, 0, 4458, 285, "JDetail1", AL},
    {"rptTType1", DT, Txt, "txtJRec_No1", 5040, 0, 861, 300, "JRec_No1", AC},
    {"rptTType1", DT, Txt, "txtJCash1", 5904, 0, 1590, 285, "JCash1", AR},
    {"rptTType1", DT, Txt, "txtJTotl1", 7632, 0, 1590, 285, "JTotl1", AR},
    {"rptTType1", DT, Txt, "txtUDetail1", 9504, 0, 4464, 285, "UDetail1", AL},
    {"rptTType1", DT, Txt, "txtURec_No1", 14400, 0, 861, 300, "URec_No1", AC},
    {"rptTType1", DT, Txt, "txtUCash1", 15264, 0, 1590, 285, "UCash1", AR},
    {"rptTType1", DT, Txt, "txtUTotl1", 16992, 0, 1590, 285, "UTotl1", AR},
    {"rptTType1", DT, Ln, "Line1", 0, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line2", 5040, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line3", 5904, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line5", 7632, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line6", 9310, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line7", 9385, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line8", 14400, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line9", 15264, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line11", 16992, 0, 0, 315, "", AL},
    {"rptTType1", DT, Ln, "Line12", 18720, 0, 0, 315, "", AL},
    {"rptTType1", PF, Ln, "Line27", 0, 0, 18720, 0, "", AL},
    {"rptTType1", RF, Lbl, "lbl1", 144, 30, 4893, 420, "", AC},
    {"rptTType1", RF, Lbl, "lbl3", 5904, 30, 1575, 420, "", AR},
    {"rptTType1", RF, Lbl, "lbl5", 7632, 30, 1575, 420, "", AR},
    {"rptTType1", RF, Lbl, "lbl6", 9504, 30, 4896, 420, "", AC},
    {"rptTType1", RF, Lbl, "lbl8", 15264, 30, 1566, 420, "", AR},
    {"rptTType1", RF, Lbl, "lbl10", 16992, 30, 1566, 420, "", AR},
    {"rptTType1", RF, Lbl, "lblFootDegi", 144, 1758, 18414, 276, "", AC},
    {"rptTType1", RF, Lbl, "lblFootCName", 144, 2046, 18414, 420, "", AC},
    {"rptTType1", RF, Ln, "Line28", 0, 0, 18720, 0, "", AL},
    {"rptTType1", RF, Ln, "Line33", 0, 450, 18720, 0, "", AL},
    {"rptTType1", RF, Ln, "Line29", 5040, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line30", 5904, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line32", 7632, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line34", 9310, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line35", 9385, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line37", 15264, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line39", 16992, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line40", 18720, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line42", 0, 15, 0, 432, "", AL},
    {"rptTType1", RF, Ln, "Line43", 14400, 15, 0, 432, "", AL},
};

ReportDesign layoutDesign(const QString& name, int detailHeight)
{
    ReportDesign d(name);
    d.pageHeader.height = 1440;
    d.detail.height = detailHeight;
    d.pageFooter.height = 60;
    d.reportFooter.height = 2466;
    addDesignControls(d, kControls);
    // Every text of the layouts prints in one font.
    for (ReportSection* band : d.allSections())
        for (ReportControl& c : band->controls)
            if (c.kind == ControlKind::Label || c.kind == ControlKind::TextBox)
                c.font = kReportFont;
    return d;
}

// The layout of type 1, and the same for a large type (dtpTTypeDayBook) with
// taller lines: each field of a line 58 twips taller, its rules 431 long and
// the line 435 high.
ReportDesign cashAndTransferDesign(const QString& name, bool tall)
{
    ReportDesign d = layoutDesign(QStringLiteral("rptTType"), tall ? 435 : 315);
    d.name = name;
    if (tall) {
        for (ReportControl& c : d.detail.controls) {
            if (c.kind == ControlKind::TextBox && c.height > 0)
                c.height += 58;
            else if (c.kind == ControlKind::Line)
                c.height = 431;
        }
    }
    return d;
}

} // namespace

double dayBookDetailWidth(const QString& layoutType)
{
    if (layoutType == QLatin1String("1"))
        return 3400;
    if (layoutType == QLatin1String("2"))
        return 4425;
    return 0;
}

double printedWidthTwips(const QFont& font, const QString& text)
{
    // Measured on a device of 1,440 dots to the inch: one dot is one twip.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = int(std::lround(kTwipsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return QFontMetricsF(font, &device).horizontalAdvance(text);
}

ReportRows PrintBuffer()
{
    ReportRows rows;
    for (const BufferField& f : kBufferFields)
        rows.addField(QString::fromLatin1(f.name), FieldType::Text, f.size);
    return rows;
}

DayBookPrintSettings DayBookPrintSettings::fromSession(Session& session, const QString& layoutType)
{
    DayBookPrintSettings s;
    s.layoutType = layoutType;
    s.detailWidth = dayBookDetailWidth(layoutType);
    // The particulars are measured in the font of the settings; without
    // one, in the font they print in.
    QString face = setting(session, "DayBook", "FontName");
    double size = leadingNumber(setting(session, "DayBook", "FontSize"));
    if (face.isEmpty())
        face = setting(session, "DayBook", "FontName2", QStringLiteral("Arial"));
    if (size <= 0)
        size = leadingNumber(setting(session, "DayBook", "FontSize2", QStringLiteral("12")));
    s.measureFont = QFont(face);
    s.measureFont.setPointSizeF(size > 0 ? size : 12);
    s.howManyLine = setting(session, "DayBook", "HowManyLine");
    s.footerStyle = setting(session, "DayBook", "FooterStyle");
    s.totalCaption = setting(session, "General", "TOT");
    s.carriedCaption = setting(session, "General", "BCF");
    s.broughtCaption = setting(session, "General", "BBF");
    return s;
}

void FillPrintBuffer(ReportRows& buffer, const DayBookGrid& grid, const DayBookPrintSettings& settings)
{
    buffer = PrintBuffer();
    const QFont measureFont = settings.measureFont;
    const std::function<double(const QString&)> width =
        settings.measure ? settings.measure
                         : std::function<double(const QString&)>(
                               [measureFont](const QString& t) { return printedWidthTwips(measureFont, t); });
    const QList<SideLine> credit = sideLines(grid, CrParticulars, settings, width);
    const QList<SideLine> debit = sideLines(grid, DrParticulars, settings, width);
    const int pairs = int(std::max(credit.size(), debit.size()));
    if (pairs == 0)
        return;

    // Lines per page: a whole number above 0, or no page ends at all.
    const std::optional<qint64> perPage = parseTypedInteger(settings.howManyLine.trimmed());
    const bool pageEnds = perPage && *perPage > 0;
    const bool typeTwo = settings.layoutType == QLatin1String("2");
    const QString rule1 = QString(157, QChar(0x00AF));
    const QString rule2 = QString(157, QLatin1Char('_'));

    int counter = -3;
    double sums[6] = {0, 0, 0, 0, 0, 0};
    auto sumRow = [&](const QString& caption) {
        const int r = buffer.addRow();
        buffer.setValue(r, QStringLiteral("JDetail"), caption);
        const char* fields[] = {"JCash", "JTran", "JTotl", "UCash", "UTran", "UTotl"};
        for (int i = 0; i < 6; ++i)
            buffer.setValue(r, QString::fromLatin1(fields[i]), money(roundPaise(sums[i])));
        return r;
    };
    for (int p = 0; p < pairs; ++p) {
        const SideLine j = p < credit.size() ? credit.at(p) : SideLine();
        const SideLine u = p < debit.size() ? debit.at(p) : SideLine();
        ++counter;
        const int r = buffer.addRow();
        auto set = [&](const char* field, const QString& value) {
            buffer.setValue(r, QString::fromLatin1(field), value);
        };
        // The cells of one side (J, U) on its fields: the ordinary line's, and
        // the head line's with the suffix 1.
        auto put = [&](const QString& side, const SideCells& c, const char* suffix) {
            auto field = [&](const char* name) { return side + QLatin1String(name) + QLatin1String(suffix); };
            buffer.setValue(r, field("Detail"), c.detail);
            buffer.setValue(r, field("Rec_No"), c.recNo);
            buffer.setValue(r, field("Cash"), c.cash == kCashRule ? c.cash : formatted(c.cash));
            buffer.setValue(r, field("Tran"), formatted(c.tran));
            buffer.setValue(r, field("Totl"), formatted(c.totl));
        };
        put(QStringLiteral("J"), j.line, "");
        put(QStringLiteral("J"), j.head, "1");
        put(QStringLiteral("U"), u.line, "");
        put(QStringLiteral("U"), u.head, "1");
        if (typeTwo) {
            // A transfer stands in the amount column, marked "T".
            if (leadingNumber(j.line.tran) > 0) {
                set("JCash", formatted(j.line.tran));
                set("JTr", QStringLiteral("T"));
            }
            if (leadingNumber(u.line.tran) > 0) {
                set("UCash", formatted(u.line.tran));
                set("DTr", QStringLiteral("T"));
            }
        }
        const QString* cells[] = {&j.line.cash, &j.line.tran, &j.line.totl, &u.line.cash, &u.line.tran, &u.line.totl};
        for (int i = 0; i < 6; ++i)
            sums[i] += *cells[i] == kCashRule ? 0 : leadingNumber(*cells[i]);

        if (!pageEnds || counter < *perPage)
            continue;
        counter = 0;
        if (settings.footerStyle == QLatin1String("0")) {
            buffer.addRow();
            buffer.setPageBreakAfter(buffer.addRow());
            counter = 2;
        } else if (settings.footerStyle == QLatin1String("1")) {
            sumRow(settings.totalCaption);
            for (double& s : sums)
                s = 0;
            buffer.setPageBreakAfter(buffer.addRow());
            counter = 2;
        } else if (settings.footerStyle == QLatin1String("2")) {
            const int carried = sumRow(settings.carriedCaption);
            buffer.setValue(carried, QStringLiteral("FootLine1"), rule1);
            buffer.setPageBreakAfter(carried);
            const int brought = sumRow(settings.broughtCaption);
            buffer.setValue(brought, QStringLiteral("FootLine2"), rule2);
            counter = -2;
        }
    }
}

QString dayBookLayoutName(Session& session, const QString& layoutType)
{
    if (layoutType == QLatin1String("2"))
        return QStringLiteral("rptTType1");
    return leadingNumber(setting(session, "DayBook", "FontSize", QStringLiteral("12"))) > 12
               ? QStringLiteral("dtpTTypeDayBook")
               : QStringLiteral("rptTType");
}

ReportDesign dayBookDesign(const QString& layoutName)
{
    if (layoutName == QLatin1String("rptTType1"))
        return layoutDesign(layoutName, 315);
    return cashAndTransferDesign(layoutName, layoutName == QLatin1String("dtpTTypeDayBook"));
}

ReportDocument dayBookDocument(Session& session, const DayBookGrid& grid, const QDate& from,
                               const QString& layoutType)
{
    const bool typeOne = layoutType == QLatin1String("1");
    if (!typeOne && layoutType != QLatin1String("2"))
        throw KoviraError(QStringLiteral("The day book has no printed layout of type \"%1\" (report settings, "
                                         "section DayBook, key Type): set it to 1 or 2.")
                              .arg(layoutType));
    ReportRows buffer;
    FillPrintBuffer(buffer, grid, DayBookPrintSettings::fromSession(session, layoutType));

    const QString face1 = setting(session, "DayBook", "FontName1", QStringLiteral("Arial"));
    const double size1 = leadingNumber(setting(session, "DayBook", "FontSize1", QStringLiteral("12")));
    const ReportFont headingFont = font(face1, size1 + 4, true);
    const ReportFont headTotalFont = font(face1, size1 + 1, true, true);
    const ReportFont bodyFont = font(face1, size1);
    const ReportFont particularsFont = font(setting(session, "DayBook", "FontName2", QStringLiteral("Arial")),
                                            leadingNumber(setting(session, "DayBook", "FontSize2",
                                                                  QStringLiteral("12"))));

    ReportDesign d = dayBookDesign(dayBookLayoutName(session, layoutType));
    // Wide stationery: 15 by 11 inches.
    d.paperWidth = 15 * kTwipsPerInch;
    d.paperHeight = 11 * kTwipsPerInch;
    d.topMargin = int(leadingNumber(setting(session, "DayBook", "TopMargin", QStringLiteral("0"))));
    d.leftMargin = int(leadingNumber(setting(session, "DayBook", "LeftMargin", QStringLiteral("0"))));
    d.bottomMargin = int(leadingNumber(setting(session, "DayBook", "BottomMargin", QStringLiteral("0"))));
    d.rightMargin = 0;

    auto setFont = [&d](const QStringList& names, const ReportFont& f) {
        for (const QString& n : names)
            d.control(n).font = f;
    };
    for (const char* side : {"J", "U"}) {
        const QString s = QString::fromLatin1(side);
        setFont({QStringLiteral("txt%1Detail").arg(s)}, particularsFont);
        setFont({QStringLiteral("txt%1Rec_No").arg(s), QStringLiteral("txt%1Cash").arg(s),
                 QStringLiteral("txt%1Totl").arg(s)},
                bodyFont);
        setFont({QStringLiteral("txt%1Detail1").arg(s), QStringLiteral("txt%1Rec_No1").arg(s),
                 QStringLiteral("txt%1Cash1").arg(s), QStringLiteral("txt%1Totl1").arg(s)},
                headTotalFont);
        if (typeOne)
            setFont({QStringLiteral("txt%1Tran1").arg(s)}, headTotalFont);
    }
    setFont({"lblJDetail", "lblJRec_No", "lblJCash", "lblJTotl", "lblUDetail", "lblURec_No", "lblUCash", "lblUTotl",
             "lbl1", "lbl3", "lbl5", "lbl6", "lbl8", "lbl10", "lblFootCName", "lblFootDegi"},
            bodyFont);

    auto caption = [&session](const char* key) { return LanguageCaption(session, QString::fromLatin1(key)); };
    auto setCaption = [&](const char* control, const char* key) {
        setPrintedCaption(session, d.control(QString::fromLatin1(control)), caption(key));
    };
    setCaption("lblJDetail", "lblJamaVigat");
    setCaption("lblJRec_No", "lblPahochNo");
    setCaption("lblJCash", typeOne ? "lblCashJama" : "lblAmount");
    setCaption("lblJTotl", "lblTotalJama");
    setCaption("lblUDetail", "lblUdharVigat");
    setCaption("lblURec_No", "lblVoucherNo");
    setCaption("lblUCash", typeOne ? "lblCashUdhar" : "lblAmount");
    setCaption("lblUTotl", "lblTotalUdhar");
    // The number columns are narrow: their headings take two lines rather
    // than run into the columns' rules.
    for (const char* c : {"lblJRec_No", "lblURec_No"})
        d.control(QString::fromLatin1(c)).canGrow = true;

    // The footer repeats the grid's totals row.
    const int totals = grid.rowCount() - 2;
    auto total = [&](int col) { return totals >= 1 ? grid.cell(totals, col) : QString(); };
    d.control(QStringLiteral("lbl1")).caption = total(CrReceiptNo);
    d.control(QStringLiteral("lbl3")).caption = total(CrCash);
    d.control(QStringLiteral("lbl5")).caption = money(leadingNumber(total(CrTotal)));
    d.control(QStringLiteral("lbl6")).caption = total(CrReceiptNo);
    d.control(QStringLiteral("lbl8")).caption = total(DrCash);
    d.control(QStringLiteral("lbl10")).caption = money(leadingNumber(total(DrTotal)));
    if (typeOne) {
        setFont({"txtJTran", "txtUTran", "lblJTran", "lblUTran", "lbl4", "lbl9"}, bodyFont);
        setCaption("lblJTran", "lblTransferJama");
        setCaption("lblUTran", "lblTransferUdhar");
        d.control(QStringLiteral("lbl4")).caption = total(CrTransfer);
        d.control(QStringLiteral("lbl9")).caption = total(DrTransfer);
    }

    setSigningFooter(d, setting(session, "DayBook", "Degi"), societyName(session));
    setFont({"lblHead1", "lblHead2"}, headingFont);
    setSocietyHeading(session, d.control(QStringLiteral("lblHead1")));
    const QString day = from.toString(QStringLiteral("dd/MM/yyyy"));
    d.control(QStringLiteral("lblHead2")).caption =
        session.Language == QLatin1String("English")
            ? caption("lblDayBook").text + QStringLiteral(" for the Date  ") + day
            : QStringLiteral("TaRIk : ") + day + QStringLiteral("  NO ROJMEl");

    ReportDocument document = renderReport(d, buffer);
    document.title = QStringLiteral("Day Book");
    cSetDfltPrinter printer(session.dlg());
    printer.SetPrinterAsDefault(QStringLiteral("DayBook"));
    document.printerName = printer.printerName();
    return document;
}

void PrintDayBook(Session& session, const DayBookGrid& grid, const QDate& from, const QString& layoutType)
{
    const ReportDocument document = dayBookDocument(session, grid, from, layoutType);
    session.dlg().previewReport(document);
}

} // namespace kovira
