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
