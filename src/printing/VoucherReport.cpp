#include "printing/VoucherReport.h"

#include "core/Dialogs.h"
#include "core/Session.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/runtime/ReportRows.h"

namespace kovira {

ReportFont arial(double points, bool bold, bool italic)
{
    ReportFont f;
    f.name = QStringLiteral("Arial");
    f.size = points;
    f.bold = bold;
    f.italic = italic;
    return f;
}

ReportFont courierBold(double points)
{
    ReportFont f = arial(points, true);
    f.name = QStringLiteral("Courier New");
    return f;
}

ReportControl& addLabel(ReportSection& section, const QString& name, int left, int top, int width, int height,
                        const QString& caption, const ReportFont& font, ReportAlign align)
{
    return section.add(reportLabel(name, left, top, width, height, caption, font, align));
}

ReportControl& addText(ReportSection& section, const QString& name, int left, int top, int width, int height,
                       const QString& field, const ReportFont& font, ReportAlign align, const QString& format)
{
    ReportControl& c = section.add(reportTextBox(name, left, top, width, height, field, font, align));
    c.format = format;
    return c;
}

ReportControl& addAmount(ReportSection& section, const QString& name, int left, int top, int width, int height,
                         const QString& field, const ReportFont& font)
{
    return addText(section, name, left, top, width, height, field, font, ReportAlign::Right, QStringLiteral("0.00"));
}

void addLine(ReportSection& section, const QString& name, int left, int top, int width, int height)
{
    section.add(reportLine(name, left, top, width, height));
}

void addBox(ReportSection& section, const QString& name, int left, int top, int width, int height)
{
    section.add(reportBox(name, left, top, width, height));
}

void addVoucherHeading(ReportSection& s, const VoucherLayout& v)
{
    const int x = v.left;
    const int y = v.top;
    addLabel(s, QStringLiteral("Label1"), x, y, v.nameWidth, 285, QString(), arial(12), v.nameAlign);
    addLabel(s, QStringLiteral("Label2"), x, y + 288, v.titleWidth, 285, v.title);
    addLabel(s, QStringLiteral("Label4"), x + 4752, y + 360, 855, 285, QStringLiteral("Date :"));
    addText(s, QStringLiteral("Text1"), x + 5688, y + 360, 1296, 285, QStringLiteral("TranDate"));
    addLine(s, QStringLiteral("Line1"), x, y + 720, 7200, 0);
    addLabel(s, QStringLiteral("Label3"), x + 576, y + 792, 1725, 285, QStringLiteral("Particulars"));
    addLabel(s, QStringLiteral("Label5"), x + 6048, y + 792, 1005, 285, QStringLiteral("Amount"), arial(9.75),
             v.amountAlign);
    addLine(s, QStringLiteral("Line2"), x, y + 1152, 7200, 0);
    if (v.amountRuleHeight > 0)
        addLine(s, QStringLiteral("Line3"), x + 5832, y + 1152, 0, v.amountRuleHeight);
}

ReportDesign voucherDesign(const QString& name, int height, const VoucherLayout& layout)
{
    ReportDesign d(name);
    d.detail.height = height;
    addVoucherHeading(d.detail, layout);
    return d;
}

void addVoucherFoot(ReportSection& s, const VoucherLayout& v)
{
    const int x = v.left;
    const int y = v.top;
    addLine(s, QStringLiteral("Line5"), x + 5832, y + 3816, 1368, 0);
    addLabel(s, QStringLiteral("Label15"), x + v.totalLeft, y + 3888, v.totalWidth, 285, v.totalCaption,
             courierBold(9.75), ReportAlign::Right);
    addAmount(s, QStringLiteral("Text8"), x + 5976, y + 3888, 1152, 285, v.totalField);
    addLabel(s, QStringLiteral("Label16"), x, y + 4248, 1290, 285, QStringLiteral("In words :"));
    addLine(s, QStringLiteral("Line4"), x, y + 4248, 7200, 0);
    addText(s, QStringLiteral("Text9"), x + 1440, y + 4320, v.wordsWidth, 585, QStringLiteral("InWords")).canGrow =
        true;
    if (v.receiverSigns)
        addBox(s, QStringLiteral("Shape1"), x + 144, y + 4680, 1080, 1008);
    addLine(s, QStringLiteral("Line6"), x + 1440, y + 4968, 5688, 0);
    const int signatures = y + v.signaturesTop;
    if (v.receiverSigns)
        addLabel(s, QStringLiteral("Label17"), x + 144, signatures, 2520, 285, QStringLiteral("Receiver's Signature"));
    addLabel(s, QStringLiteral("Label18"), x + 3528, signatures, 1365, 285, QStringLiteral("Manager"));
    addLabel(s, QStringLiteral("Label19"), x + 6336, signatures, 795, 285, QStringLiteral("Cleark"));
}

namespace {

ReportRows voucherRows(const VoucherRecord& record)
{
    ReportRows rows;
    for (const VoucherField& f : record.fields()) {
        const FieldType type = f.type == VoucherFieldType::Text     ? FieldType::Text
                               : f.type == VoucherFieldType::Number ? FieldType::Number
                                                                    : FieldType::Date;
        rows.addField(f.name, type);
    }
    const int row = rows.addRow();
    // A field nobody set prints as nothing, whatever its type.
    for (const VoucherField& f : record.fields())
        rows.setValue(row, f.name, f.value.isNull() ? QVariant() : f.value);
    return rows;
}

} // namespace

ReportDocument renderVoucher(ReportDesign design, const Voucher& voucher)
{
    ReportSection& detail = design.detail;
    for (auto it = voucher.captions.begin(); it != voucher.captions.end(); ++it)
        detail.control(it.key()).caption = it.value();
    for (const QString& name : voucher.hidden)
        detail.control(name).visible = false;
    for (auto it = voucher.fonts.begin(); it != voucher.fonts.end(); ++it) {
        ReportControl& c = detail.control(it.key());
        if (!it.value().family.isEmpty())
            c.font.name = it.value().family;
        if (it.value().pointSize > 0)
            c.font.size = it.value().pointSize;
    }
    if (voucher.topMargin)
        design.topMargin = *voucher.topMargin;
    if (voucher.leftMargin)
        design.leftMargin = *voucher.leftMargin;
    return renderReport(design, voucherRows(voucher.record));
}

void showVoucher(Session& session, const ReportDocument& document, const Voucher& voucher)
{
    if (voucher.directPrint)
        session.dlg().printReport(document);
    else
        session.dlg().previewReport(document);
}

bool printVoucher(Session& session, const std::optional<Voucher>& voucher, ReportDesign (*design)())
{
    if (!voucher)
        return false;
    showVoucher(session, renderVoucher(design(), *voucher), *voucher);
    return true;
}

} // namespace kovira
