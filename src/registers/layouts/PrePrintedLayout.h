#pragma once
// A pre-printed layout section of Cust_Rept_INI.INI as the layout screens
// edit it: the page keys, and ten parallel lists, one entry per placed field
// (FieldName, FieldTop, FieldLeft, FieldWidth, FieldHeight, FieldFont,
// FieldFontSize, FieldAlignment, FieldFontStyle, FieldFontEffects), every
// entry followed by a comma. Positions and sizes are twips from the page's
// top-left corner, font sizes points. The section's other keys (the
// background picture, DirectPrint, the receipt's own keys) are never touched.

#include "core/clsINI.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

// The ten lists, in the order of a field row's cells.
enum LayoutCell {
    CellName, CellTop, CellLeft, CellWidth, CellHeight, CellFont, CellFontSize, CellAlignment, CellStyle, CellEffects,
    LayoutCellCount
};
const QStringList& layoutFieldKeys();

// The fields as text, one row of ten cells per field. The rows run as far as
// the longest list, so that no field is lost when the lists differ in
// length; a shorter list leaves its cells empty.
QList<QStringList> readLayoutFieldRows(const clsINI& ini, const QString& section);

// Why the rows cannot be written, naming the row and the list: a cell holding
// a comma or a line break, a number cell (Top, Left, Width, Height, Font
// Size, Alignment) holding text that is not a number, or a size or position
// the printer cannot place; empty when they can.
QString layoutFieldRowsFault(const QList<QStringList>& rows);

// Writes the ten lists from the rows, in order (no rows: ten empty lists).
// Throws KoviraError, naming the key, when a write fails.
void writeLayoutFieldRows(const clsINI& ini, const QString& section, const QList<QStringList>& rows);

// Writes one value; throws KoviraError naming the key when it cannot.
void writeLayoutValue(const clsINI& ini, const QString& section, const QString& key, const QString& value);

// One placed field of the designer.
struct LayoutField {
    QString name;
    double top = 0;
    double left = 0;
    double width = 1440;
    double height = 280;
    QString font;
    double fontSize = 0;
    int alignment = 0;  // 0 left, 1 right, 2 centre
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const LayoutField&) const = default;
};

// "Bold-Italic", "Bold", "Italic" or "Normal".
QString fontStyleText(bool bold, bool italic);
// "Strikethru" (also when both are set), "Underline" or "Normal".
QString fontEffectsText(bool underline, bool strikeOut);

// A field from its row: numbers read from the start of their cells; an
// empty cell keeps the field's starting value.
LayoutField layoutFieldFromRow(const QStringList& row, const LayoutField& start);
QStringList layoutFieldRow(const LayoutField& field);

} // namespace kovira
