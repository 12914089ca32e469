#include "registers/layouts/PrePrintedLayout.h"

#include "core/NumberFormat.h"
#include "platform/Errors.h"
#include "printing/ReportLayout.h"
#include "registers/layouts/LayoutLists.h"

#include <algorithm>

namespace kovira {

const QStringList& layoutFieldKeys()
{
    static const QStringList keys{"FieldName",     "FieldTop",      "FieldLeft",      "FieldWidth",
                                  "FieldHeight",   "FieldFont",     "FieldFontSize",  "FieldAlignment",
                                  "FieldFontStyle", "FieldFontEffects"};
    return keys;
}

QList<QStringList> readLayoutFieldRows(const clsINI& ini, const QString& section)
{
    QList<QStringList> lists;
    qsizetype count = 0;
    for (const QString& key : layoutFieldKeys()) {
        lists << readLayoutList(ini.GetValue(section, key), kCommaList);
        count = std::max(count, lists.last().size());
    }
    QList<QStringList> rows;
    for (qsizetype r = 0; r < count; ++r) {
        QStringList row;
        for (const QStringList& list : lists)
            row << (r < list.size() ? list[r] : QString());
        rows << row;
    }
    return rows;
}

namespace {

bool isNumberText(const QString& text, double* value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

QString layoutFieldRowsFault(const QList<QStringList>& rows)
{
    const QStringList& keys = layoutFieldKeys();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < LayoutCellCount; ++c) {
            const QString cell = c < rows[r].size() ? rows[r][c] : QString();
            const auto where = [&] { return QStringLiteral("Field %1, %2 \"%3\" ").arg(r + 1).arg(keys[c], cell); };
            if (const QString fault = layoutItemFault(cell, kCommaList); !fault.isEmpty())
                return where() + fault + QLatin1Char('.');
            if (cell.trimmed().isEmpty())
                continue;
            double n = 0;
            switch (c) {
            case CellTop:
            case CellLeft:
                if (!isNumberText(cell, &n))
                    return where() + QStringLiteral("is not a number of twips.");
                if (!layoutNumberInRange(n))
                    return where() + QStringLiteral("is out of range (%1 to %2 twips).")
                                         .arg(kLayoutNumberMin)
                                         .arg(kLayoutNumberMax);
                break;
            case CellWidth:
            case CellHeight:
                if (!isNumberText(cell, &n))
                    return where() + QStringLiteral("is not a number of twips.");
                if (n < 0 || !layoutNumberInRange(n))
                    return where() + QStringLiteral("is not a size the printer can take (0 to %1 twips).")
                                         .arg(kLayoutNumberMax);
                break;
            case CellFontSize:
                if (!isNumberText(cell, &n) || n <= 0 || n > kLayoutNumberMax)
                    return where() + QStringLiteral("is not a font size in points.");
                break;
            case CellAlignment:
                if (!isNumberText(cell, &n) || (n != 0 && n != 1 && n != 2))
                    return where() + QStringLiteral("is not an alignment (0 left, 1 right, 2 centre).");
                break;
            default:
                break;
            }
        }
    }
    return {};
}

void writeLayoutValue(const clsINI& ini, const QString& section, const QString& key, const QString& value)
{
    if (!ini.WriteValue(section, key, value))
        throw KoviraError(QStringLiteral("%1 of the layout \"%2\" could not be written: %3")
                              .arg(key, section, ini.lastError()));
}

void writeLayoutFieldRows(const clsINI& ini, const QString& section, const QList<QStringList>& rows)
{
    const QStringList& keys = layoutFieldKeys();
    for (int c = 0; c < LayoutCellCount; ++c) {
        QStringList items;
        for (const QStringList& row : rows)
            items << (c < row.size() ? row[c] : QString());
        writeLayoutValue(ini, section, keys[c], joinLayoutList(items, kCommaList));
    }
}

QString fontStyleText(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("Bold-Italic");
    if (bold)
        return QStringLiteral("Bold");
    if (italic)
        return QStringLiteral("Italic");
    return QStringLiteral("Normal");
}

QString fontEffectsText(bool underline, bool strikeOut)
{
    if (strikeOut)
        return QStringLiteral("Strikethru");
    if (underline)
        return QStringLiteral("Underline");
    return QStringLiteral("Normal");
}

LayoutField layoutFieldFromRow(const QStringList& row, const LayoutField& start)
{
    LayoutField f = start;
    const auto cell = [&](int c) { return c < row.size() ? row[c] : QString(); };
    const auto number = [&](int c, double& into) {
        if (!cell(c).trimmed().isEmpty())
            into = layoutNumber(cell(c));
    };
    f.name = cell(CellName);
    number(CellTop, f.top);
    number(CellLeft, f.left);
    number(CellWidth, f.width);
    number(CellHeight, f.height);
    if (!cell(CellFont).trimmed().isEmpty())
        f.font = cell(CellFont);
    number(CellFontSize, f.fontSize);
    if (!cell(CellAlignment).trimmed().isEmpty())
        f.alignment = int(roundHalfEven(layoutNumber(cell(CellAlignment))));
    const QString style = cell(CellStyle);
    f.bold = style == QLatin1String("Bold-Italic") || style == QLatin1String("Bold");
    f.italic = style == QLatin1String("Bold-Italic") || style == QLatin1String("Italic");
    const QString effects = cell(CellEffects);
    f.strikeOut = effects == QLatin1String("Strikethru");
    f.underline = effects == QLatin1String("Underline");
    return f;
}

QStringList layoutFieldRow(const LayoutField& f)
{
    QStringList row;
    row << f.name << numberText(f.top) << numberText(f.left) << numberText(f.width) << numberText(f.height) << f.font
        << numberText(f.fontSize) << QString::number(f.alignment) << fontStyleText(f.bold, f.italic)
        << fontEffectsText(f.underline, f.strikeOut);
    return row;
}

} // namespace kovira
