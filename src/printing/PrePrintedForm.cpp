#include "printing/PrePrintedForm.h"

#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "printing/ReportLayout.h"
#include "core/Session.h"
#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportRenderer.h"

#include <QFileInfo>
#include <QImageReader>

namespace kovira {

namespace {

const QString kFileName = QStringLiteral("Cust_Rept_INI.INI");

class LayoutReader {
public:
    LayoutReader(const PrePrintedKeys& keys, const QString& section) : m_keys(keys), m_section(section) {}

    QString value(const QString& key) const { return m_keys(key); }

    [[noreturn]] void fail(const QString& what) const
    {
        throw KoviraError(QStringLiteral("Pre-printed layout \"%1\": %2").arg(m_section, what));
    }

    // A whole-text number; anything else is refused.
    int strictNumber(const QString& key, const QString& text) const
    {
        bool ok = false;
        const double n = text.trimmed().toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("%1 \"%2\" is not a number.").arg(key, text));
        return inRange(key, text, n);
    }

    // The number at the start of the text, 0 when there is none.
    int lenientNumber(const QString& key, const QString& text) const
    {
        return inRange(key, text, layoutNumber(text));
    }
    int lenientNumber(const QString& key) const { return lenientNumber(key, value(key)); }

private:
    int inRange(const QString& key, const QString& text, double n) const
    {
        if (!layoutNumberInRange(n))
            fail(QStringLiteral("%1 \"%2\" is out of range (%3 to %4).")
                     .arg(key, text)
                     .arg(kLayoutNumberMin)
                     .arg(kLayoutNumberMax));
        return int(roundHalfEven(n));
    }

    const PrePrintedKeys& m_keys;
    QString m_section;
};

// One list of the layout, parallel to FieldName.
struct FieldList {
    QString key;
    QStringList items;

    // The entry of field k: an empty list gives empty entries; a list that
    // holds entries but fewer than FieldName is a broken layout.
    QString entry(int k, const LayoutReader& reader) const
    {
        if (items.isEmpty())
            return QString();
        if (k >= items.size())
            reader.fail(QStringLiteral("%1 has fewer entries than FieldName.").arg(key));
        return items[k];
    }
};

} // namespace

ReportDocument BuildPrePrintedForm(Session& session, const ReportRows& records, const QString& section)
{
    session.CustReptIni = clsINI(session.settingsPath(kFileName), session.dialogs);
    const clsINI& ini = session.CustReptIni;
    return BuildPrePrintedForm([&ini, &section](const QString& key) { return ini.GetValue(section, key); }, records,
                               section);
}

ReportDocument BuildPrePrintedForm(const PrePrintedKeys& keys, const ReportRows& records, const QString& section)
{
    const LayoutReader reader(keys, section);

    ReportDesign design(QStringLiteral("DrDesigner"));
    design.topMargin = design.leftMargin = design.rightMargin = design.bottomMargin = 0;
    // The fields stand where the society measured them on its forms.
    design.onStationery = true;
    design.detail.add(reportImage(QStringLiteral("imgBack"), 0, 0, 0, 0)).visible = false;
    ReportFont designFont;
    designFont.name = QStringLiteral("Arial Black");
    designFont.size = 10;
    for (int k = 1; k <= kPrePrintedFields; ++k)
        design.detail.add(reportTextBox(QStringLiteral("Text%1").arg(k), 0, 0, 1440, 285, QString(), designFont));
    ReportControl& back = design.detail.control(QStringLiteral("imgBack"));

    if (reader.value(QStringLiteral("BackImageYN")) == QLatin1String("Y")) {
        const int height = reader.strictNumber(QStringLiteral("ReportHeight"), reader.value(QStringLiteral("ReportHeight")));
        const int width = reader.strictNumber(QStringLiteral("ReportWidth"), reader.value(QStringLiteral("ReportWidth")));
        const QString picture = reader.value(QStringLiteral("BackImageName"));
        QImageReader imageReader(picture);
        const QImage image = imageReader.read();
        if (picture.isEmpty() || image.isNull())
            reader.fail(QStringLiteral("the picture \"%1\" cannot be read.").arg(picture));
        back.left = back.top = 0;
        back.width = width;
        back.height = height;
        back.image = image;
        back.visible = true;
    }

    // Each record is one form of this height, the next one below it; without
    // a height every record would print over the first.
    const QString reportHeight = reader.value(QStringLiteral("ReportHeight"));
    design.detail.height = reader.lenientNumber(QStringLiteral("ReportHeight"), reportHeight);
    if (reportHeight.trimmed().isEmpty())
        reader.fail(QStringLiteral("the section has no ReportHeight, the height of one form in twips."));
    if (design.detail.height <= 0)
        reader.fail(QStringLiteral("ReportHeight \"%1\" is not the height of one form (twips, above 0).")
                        .arg(reportHeight));
    const int reportWidth = reader.lenientNumber(QStringLiteral("ReportWidth"));
    if (reportWidth > design.paperWidth)
        design.paperWidth = reportWidth;
    const int reportTop = reader.lenientNumber(QStringLiteral("ReportTop"));
    const int reportLeft = reader.lenientNumber(QStringLiteral("ReportLeft"));

    const auto list = [&](const QString& key) {
        return FieldList{key, layoutList(reader.value(key), QStringLiteral(","))};
    };
    const FieldList widths = list(QStringLiteral("FieldWidth"));
    const FieldList heights = list(QStringLiteral("FieldHeight"));
    const FieldList lefts = list(QStringLiteral("FieldLeft"));
    const FieldList tops = list(QStringLiteral("FieldTop"));
    const FieldList names = list(QStringLiteral("FieldName"));
    const FieldList fonts = list(QStringLiteral("FieldFont"));
    const FieldList alignments = list(QStringLiteral("FieldAlignment"));
    const FieldList sizes = list(QStringLiteral("FieldFontSize"));
    const FieldList styles = list(QStringLiteral("FieldFontStyle"));
    const FieldList effects = list(QStringLiteral("FieldFontEffects"));

    // Field k of the layout in text box k + 1: its place on the form (plus
    // the form's margins), size, font, alignment and printed value.
    const auto AddPreviewBox = [&](ReportControl& box, int k) {
        const QString style = styles.entry(k, reader);
        box.font.bold = style == QLatin1String("Bold-Italic") || style == QLatin1String("Bold");
        box.font.italic = style == QLatin1String("Bold-Italic") || style == QLatin1String("Italic");
        const QString effect = effects.entry(k, reader);
        box.font.strikeOut = effect == QLatin1String("Strikethru");
        box.font.underline = effect == QLatin1String("Underline");
        const QString fontName = fonts.entry(k, reader).trimmed();
        if (!fontName.isEmpty())
            box.font.name = fontName;
        const double fontSize = layoutNumber(sizes.entry(k, reader));
        if (fontSize > 0)
            box.font.size = fontSize;

        box.top = reader.strictNumber(QStringLiteral("FieldTop"), tops.entry(k, reader)) + reportTop;
        box.left = reader.strictNumber(QStringLiteral("FieldLeft"), lefts.entry(k, reader)) + reportLeft;
        box.width = reader.lenientNumber(widths.key, widths.entry(k, reader));
        box.height = reader.lenientNumber(heights.key, heights.entry(k, reader));
        box.alignment = reportAlignFromCode(reader.lenientNumber(alignments.key, alignments.entry(k, reader)));

        box.dataField = names.items[k].trimmed();
        if (!records.hasField(box.dataField))
            reader.fail(QStringLiteral("the field \"%1\" is not among the printed values.").arg(box.dataField));
        box.visible = true;
    };

    QString firstField;
    for (int k = 0; k < kPrePrintedFields; ++k) {
        ReportControl& box = design.detail.control(QStringLiteral("Text%1").arg(k + 1));
        if (k >= names.items.size()) {
            // A box without a field is hidden.
            box.top = box.left = 0;
            box.visible = false;
            box.dataField = firstField;
            continue;
        }
        AddPreviewBox(box, k);
        if (k == 0)
            firstField = box.dataField;
    }

    ReportDocument document = renderReport(design, records);
    document.title = section;
    return document;
}

void PrintPrePrintedForm(Session& session, const ReportRows& records, const QString& section)
{
    const ReportDocument document = BuildPrePrintedForm(session, records, section);
    const clsINI& ini = session.CustReptIni;
    if (ini.GetValue(section, QStringLiteral("DirectPrint")).isEmpty())
        ini.WriteValue(section, QStringLiteral("DirectPrint"), QStringLiteral("N"));
    if (ini.GetValue(section, QStringLiteral("DirectPrint"), QStringLiteral("N")) == QLatin1String("Y"))
        session.dlg().printReport(document);
    else
        session.dlg().previewReport(document);
}

} // namespace kovira
