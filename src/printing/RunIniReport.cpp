#include "printing/RunIniReport.h"

#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "printing/PrinterSwitch.h"
#include "core/Session.h"
#include "platform/db/Database.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/SocietyHeading.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <cmath>

namespace kovira {

namespace {

const QString kSerialColumn = QStringLiteral("MySrNo");
const QString kSerialItem = QStringLiteral("MySrNo=0");

// A work column narrower than this is a narrow (amount, number, date) column;
// the first wide one carries the texts of the page-break and total lines.
constexpr int kWideColumn = 25;

// The storage size of a number or date read from the database.
constexpr int kStoredValueSize = 8;

// The words of a source that would turn it into something else than a table,
// view or join.
const QSet<QString>& forbiddenSourceWords()
{
    static const QSet<QString> words{"SELECT", "UNION",  "INTERSECT", "EXCEPT", "WHERE",  "GROUP",
                                     "HAVING", "ORDER",  "LIMIT",     "OFFSET", "FROM",   "INTO",
                                     "VALUES", "WITH",   "WINDOW",    "RETURNING", "INSERT", "UPDATE",
                                     "DELETE", "DROP",   "ALTER",     "CREATE", "ATTACH", "PRAGMA"};
    return words;
}

const QSet<QString>& joinWords()
{
    static const QSet<QString> words{"JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "CROSS", "FULL", "ON", "AND", "OR", "AS"};
    return words;
}

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QStringList words;
    auto it = word.globalMatch(text);
    while (it.hasNext())
        words << it.next().captured(0);
    return words;
}

void checkSource(const QString& fromClause)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_.,=\\s]*$"));
    bool ok = plain.match(fromClause).hasMatch();
    if (ok)
        for (const QString& w : wordsOf(fromClause))
            if (forbiddenSourceWords().contains(w.toUpper()))
                ok = false;
    if (!ok)
        throw KoviraError(QStringLiteral("The report source \"%1\" is not a table, view or join.").arg(fromClause));
}

void checkFilter(const QString& whereClause)
{
    if (whereClause.contains(QLatin1Char(';')) || whereClause.contains(QStringLiteral("--"))
        || whereClause.contains(QStringLiteral("/*")))
        throw KoviraError(QStringLiteral("The report filter \"%1\" holds a statement separator or a comment.")
                              .arg(whereClause));
}

// The tables and views a source names (the words that are not join words
// nor aliases cannot be told apart, so every word is tried).
QStringList sourceNames(const QString& fromClause)
{
    QStringList names;
    for (const QString& w : wordsOf(fromClause))
        if (!joinWords().contains(w.toUpper()) && !names.contains(w, Qt::CaseInsensitive))
            names << w;
    return names;
}

struct ColumnKind {
    FieldType type = FieldType::Text;
    int size = 0;
    bool known = false;
};

ColumnKind kindOfDeclared(const QString& declared)
{
    const QString t = declared.trimmed().toUpper();
    ColumnKind k;
    if (t.isEmpty())
        return k;
    k.known = true;
    static const QRegularExpression length(QStringLiteral("\\(\\s*(\\d+)"));
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))
        || t.contains(QLatin1String("VARYING"))) {
        const auto m = length.match(t);
        k.type = FieldType::Text;
        k.size = m.hasMatch() ? m.captured(1).toInt() : 0;
        return k;
    }
    // Small integers and currency print as they stand, like text.
    if (t.startsWith(QLatin1String("SMALLINT")) || t.startsWith(QLatin1String("TINYINT"))
        || t.startsWith(QLatin1String("MONEY")) || t.startsWith(QLatin1String("SMALLMONEY"))
        || t.startsWith(QLatin1String("BIT")) || t.startsWith(QLatin1String("BOOL"))) {
        k.type = FieldType::Text;
        k.size = 8;
        return k;
    }
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("SERIAL"))) {
        k.type = FieldType::Number;
        k.size = t.startsWith(QLatin1String("BIG")) ? 8 : 4;
        return k;
    }
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))) {
        k.type = FieldType::Number;
        k.size = 8;
        return k;
    }
    if (t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL"))) {
        k.type = FieldType::Number;
        k.size = 19;
        return k;
    }
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) {
        k.type = FieldType::Date;
        k.size = 8;
        return k;
    }
    k.known = false;
    return k;
}

// Declared column types of the tables and views a source names, by column
// name in small letters. Only names the catalogue knows are looked at.
QHash<QString, QString> declaredTypes(Database& db, const QString& fromClause)
{
    QHash<QString, QString> types;
    const QStringList names = sourceNames(fromClause);
    if (names.isEmpty())
        return types;
    // The tables and views the catalogue knows, read once rather than
    // asked after word by word: by name with its letters A-Z made small
    // (as the database's lower() compares them), to the name as stored.
    const auto asciiLower = [](QString name) {
        for (QChar& c : name)
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + ('a' - 'A'));
        return name;
    };
    QHash<QString, QString> known;
    {
        QSqlQuery q = db.engine() == Engine::SQLite
                          ? db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view')"))
                          : db.query(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                    "table_schema=")
                                         + Database::ownSchemaSql()
                                         + QStringLiteral(" AND table_type IN ('BASE TABLE', 'VIEW')"),
                                     {db.ownSchemaValue()});
        while (q.next()) {
            const QString stored = q.value(0).toString();
            const QString key = db.engine() == Engine::SQLite ? asciiLower(stored) : stored.toLower();
            if (!known.contains(key))
                known.insert(key, stored);
        }
    }
    for (const QString& name : names) {
        const auto found = known.constFind(db.engine() == Engine::SQLite ? asciiLower(name) : name.toLower());
        if (found == known.cend())
            continue;
        if (db.engine() == Engine::SQLite) {
            const QString& stored = *found;
            QSqlQuery q = db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {stored});
            while (q.next())
                if (!types.contains(q.value(0).toString().toLower()))
                    types.insert(q.value(0).toString().toLower(), q.value(1).toString());
        } else {
            QSqlQuery q = db.query(QStringLiteral("SELECT column_name, data_type, character_maximum_length "
                                                  "FROM information_schema.columns WHERE table_schema=")
                                       + Database::ownSchemaSql() + QStringLiteral(" AND lower(table_name)=lower(?)"),
                                   {db.ownSchemaValue(), name});
            while (q.next()) {
                QString type = q.value(1).toString();
                if (!q.value(2).isNull())
                    type += QStringLiteral("(%1)").arg(q.value(2).toInt());
                if (!types.contains(q.value(0).toString().toLower()))
                    types.insert(q.value(0).toString().toLower(), type);
            }
        }
    }
    return types;
}

ColumnKind kindOfField(const QSqlField& field, const QHash<QString, QString>& declared)
{
    ColumnKind k = kindOfDeclared(declared.value(field.name().toLower()));
    if (k.known)
        return k;
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: k.type = FieldType::Number; k.size = 8; break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: k.type = FieldType::Date; k.size = 8; break;
    default: k.type = FieldType::Text; k.size = field.length() > 0 ? int(field.length()) : 0; break;
    }
    k.known = true;
    return k;
}

QVariant sourceValue(const QVariant& raw, FieldType type)
{
    if (raw.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Number: return raw.toDouble();
    case FieldType::Date: {
        if (raw.typeId() == QMetaType::QDate || raw.typeId() == QMetaType::QDateTime)
            return raw;
        const QString text = raw.toString().trimmed();
        if (text.size() > 10) {
            QDateTime when = QDateTime::fromString(text.left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
            if (when.isValid())
                return when;
        }
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    case FieldType::Text: return raw.toString();
    }
    return raw;
}

// The number of a value: the number itself, or the number its text starts with.
double numberOf(const QVariant& value, FieldType type)
{
    if (value.isNull())
        return 0;
    if (type == FieldType::Number)
        return value.toDouble();
    return layoutNumber(value.toString());
}

// The name a select or order item refers to, in small letters: m.Name gives
// "name", "Sno DESC" gives "sno"; empty for a column position ("2").
QString referredColumn(const QString& item)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString name = item.trimmed().section(blanks, 0, 0);
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    if (point >= 0)
        name = name.mid(point + 1);
    if (!name.isEmpty() && name.at(0).isDigit())
        return QString();
    return name.toLower();
}

// The columns of a source (tables, views, joins and work tables alike), in
// small letters, as a select of no rows over it reports them.
QSet<QString> sourceColumns(Database& db, const QString& fromClause, const QVariantList& params)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(fromClause.trimmed()), params);
    const QSqlRecord record = q.record();
    QSet<QString> columns;
    for (int i = 0; i < record.count(); ++i)
        columns.insert(record.fieldName(i).toLower());
    return columns;
}

// Every item of Fields (but the serial column) and of Orderby must be a
// column the source holds, so that a layout prints the society's data and
// nothing the database would compute for a bare word (CURRENT_USER).
void checkLayoutColumns(Database& db, const ReportLayout& layout, const QString& fromClause,
                        const QVariantList& params = {})
{
    const QSet<QString> columns = sourceColumns(db, fromClause, params);
    const auto refuse = [&](const QString& item, const QString& key) {
        throw KoviraError(QStringLiteral("Report layout \"%1\": \"%2\" in %3 is not a column of %4.")
                              .arg(layout.section, item, key, fromClause.trimmed()));
    };
    QSet<QString> selected;
    for (const QString& item : layout.selectItems) {
        if (item == kSerialItem) {
            selected.insert(kSerialColumn.toLower());
            continue;
        }
        const QString column = referredColumn(item);
        if (!columns.contains(column))
            refuse(item, QStringLiteral("Fields"));
        selected.insert(column);
    }
    for (const QString& item : layout.orderItems) {
        const QString column = referredColumn(item);
        if (!column.isEmpty() && !columns.contains(column) && !selected.contains(column))
            refuse(item, QStringLiteral("Orderby"));
    }
}

// The tables and views a built source reads (the names after FROM and JOIN),
// whose declared column kinds its columns of the same names take.
QString tablesRead(const QString& sql)
{
    static const QRegularExpression named(QStringLiteral("\\b(?:FROM|JOIN)\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    auto it = named.globalMatch(sql);
    while (it.hasNext())
        names << it.next().captured(1);
    return names.join(QLatin1Char(' '));
}

QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        if (when.time() == QTime(0, 0))
            return when.date().toString(QStringLiteral("dd/MM/yyyy"));
        return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    return value.toString();
}

// The select of a layout over a source already checked (or built by our own
// code, as the caller's select of a run is).
QString reportQueryOver(const ReportLayout& layout, const QString& fromClause, const QString& whereClause)
{
    checkFilter(whereClause);
    QStringList select;
    for (const QString& item : layout.selectItems)
        select << (item == kSerialItem ? QStringLiteral("0 AS \"%1\"").arg(kSerialColumn) : item);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), fromClause.trimmed());
    if (!whereClause.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + whereClause.trimmed();
    if (!layout.orderItems.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + layout.orderItems.join(QStringLiteral(", "));
    return sql;
}

} // namespace

QString BuildReportQuery(const ReportLayout& layout, const QString& fromClause, const QString& whereClause)
{
    checkSource(fromClause);
    return reportQueryOver(layout, fromClause, whereClause);
}

ReportRows ReadReportSource(Database& db, const QString& sql, const QVariantList& params, const QString& fromClause)
{
    const QHash<QString, QString> declared = declaredTypes(db, fromClause);
    QSqlQuery q = db.query(sql, params);
    const QSqlRecord record = q.record();
    QList<QVariantList> values;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        values << row;
    }
    ReportRows rows;
    QList<FieldType> types;
    for (int i = 0; i < record.count(); ++i) {
        ColumnKind k = kindOfField(record.field(i), declared);
        // A computed column of no declared kind whose first value was empty
        // (SQLite names no kind then) takes the kind of its first number.
        if (record.field(i).metaType().id() == QMetaType::UnknownType
            && declared.value(record.fieldName(i).toLower()).trimmed().isEmpty()) {
            for (const QVariantList& row : values) {
                if (row.at(i).isNull())
                    continue;
                const int id = row.at(i).typeId();
                if (id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int) {
                    k.type = FieldType::Number;
                    k.size = kStoredValueSize;
                }
                break;
            }
        }
        rows.addField(record.fieldName(i), k.type, k.size);
        types << k.type;
    }
    for (const QVariantList& row : values) {
        const int r = rows.addRow();
        for (int i = 0; i < record.count(); ++i)
            rows.setValue(r, i, sourceValue(row.at(i), types[i]));
    }
    return rows;
}

ReportRows CloneReportFields(const ReportRows& source)
{
    ReportRows work;
    for (const ReportField& f : source.fields()) {
        // A number or date whose size the caller left unknown is the
        // database's 8-byte value; a text of unknown size is unbounded.
        int size = f.size;
        if (size <= 0 && f.type != FieldType::Text)
            size = kStoredValueSize;
        work.addField(f.name, FieldType::Text, size > 0 ? size + 5 : 0);
    }
    return work;
}

ReportRows FillReportRows(const ReportRows& source, const ReportLayout& layout, const ReportGeneral& general)
{
    const int columns = source.fieldCount();
    if (layout.summed.size() < columns)
        throw KoviraError(QStringLiteral("Report layout \"%1\": Aggrigate has %2 items for the %3 columns of the "
                                         "report.")
                              .arg(layout.section)
                              .arg(layout.summed.size())
                              .arg(columns));
    for (const int c : layout.grandTotalColumns)
        if (c < 1 || c > layout.summed.size())
            throw KoviraError(QStringLiteral("Report layout \"%1\": GrandTotalSUM names column %2, which the report "
                                             "does not have.")
                                  .arg(layout.section)
                                  .arg(c));

    ReportRows work = CloneReportFields(source);
    int serialColumn = -1;
    for (int k = 0; k < columns; ++k)
        if (work.field(k).name.compare(kSerialColumn, Qt::CaseInsensitive) == 0)
            serialColumn = k;
    if (source.rowCount() == 0)
        return work;

    const QString& divider = layout.dividerStyle;
    const auto amount = [&divider](double value) { return FormatRupeesPaise(value, divider); };
    const auto narrow = [&work](int k) {
        const int size = work.field(k).size;
        return size > 0 && size < kWideColumn;
    };
    QList<double> pageSums(layout.summed.size(), 0.0);
    QList<double> grandSums(layout.summed.size(), 0.0);

    const auto pageBreak = [&]() {
        work.addRow();
        const int foot = work.addRow();
        bool marked = false;
        for (int k = 0; k < columns; ++k) {
            if (layout.footerStyle == 1 || layout.footerStyle == 2) {
                if (narrow(k)) {
                    work.setValue(foot, k, amount(pageSums[k]));
                } else if (!marked) {
                    work.setValue(foot, k, general.BCF);
                    marked = true;
                }
            } else if (!narrow(k) && !marked) {
                work.setValue(foot, k, general.SeeBack);
                marked = true;
            }
        }
        if (layout.footerStyle == 1)
            pageSums.fill(0.0);
        work.setPageBreakAfter(foot);

        const int head = work.addRow();
        marked = false;
        for (int k = 0; k < columns; ++k) {
            if (layout.footerStyle == 2 && narrow(k)) {
                work.setValue(head, k, amount(pageSums[k]));
            } else if (!narrow(k) && !marked) {
                work.setValue(head, k, layout.footerStyle == 2 ? general.BBF : QStringLiteral("!"));
                marked = true;
            }
        }
    };

    work.addRow();
    qint64 serial = 0;
    qint64 onPage = 0;
    for (int r = 0; r < source.rowCount(); ++r) {
        const bool own = source.ownLine(r);
        if (!own)
            ++serial;
        const int w = work.addRow();
        for (int k = 0; k < columns; ++k) {
            const FieldType type = source.field(k).type;
            const QVariant value = source.value(r, k);
            // A text column that is not summed prints its text: its number
            // is not wanted.
            const double number = type == FieldType::Number || layout.summed[k] ? numberOf(value, type) : 0.0;
            if (type == FieldType::Number && layout.summed[k])
                work.setValue(w, k, amount(number));
            else if (type == FieldType::Number)
                work.setValue(w, k, QString::number(roundHalfEven(number)));
            else
                work.setValue(w, k, cellText(value));
            if (layout.summed[k] && !own) {
                pageSums[k] += number;
                grandSums[k] += number;
            }
        }
        if (serialColumn >= 0)
            work.setValue(w, serialColumn, own ? QString() : QString::number(serial));
        if (++onPage >= layout.rowsPerPage) {
            pageBreak();
            onPage = 0;
        }
    }

    if (layout.footerStyle == 1 || layout.footerStyle == 2) {
        work.addRow();
        const int total = work.addRow();
        bool marked = false;
        for (int k = 0; k < columns; ++k) {
            if (!narrow(k) && !marked) {
                work.setValue(total, k, general.TOT);
                marked = true;
            } else {
                work.setValue(total, k, amount(pageSums[k]));
            }
        }
    }

    if (!layout.grandTotalColumns.isEmpty()) {
        double grandTotal = 0;
        for (const int c : layout.grandTotalColumns)
            grandTotal += grandSums[c - 1];
        const int row = work.addRow();
        for (int k = 0; k < columns; ++k) {
            if (!narrow(k))
                work.setValue(row, k, general.GTOT);
            else if (k + 1 == layout.grandTotalColumns.first())
                work.setValue(row, k, amount(grandTotal));
        }
    }

    const int count = work.addRow();
    for (int k = 0; k < columns; ++k) {
        if (!narrow(k)) {
            work.setValue(count, k, general.TotRecords + QLatin1Char(' ') + QString::number(serial));
            break;
        }
    }
    return work;
}

ReportDesign LayoutReportControls(const ReportLayout& layout, const ReportGeneral& general, const QString& compName,
                                  const QString& heading)
{
    ReportDesign d(QStringLiteral("rptPrint"));
    d.reportHeader.name = QStringLiteral("SecRptHeader");
    d.pageHeader.name = QStringLiteral("SecPgHeader");
    d.detail.name = QStringLiteral("SecDetail");
    d.pageFooter.name = QStringLiteral("SecPgFooter");
    d.reportFooter.name = QStringLiteral("SecRptFooter");
    d.reportHeader.height = 0;
    d.pageHeader.height = 1980;
    d.pageFooter.height = 0;
    d.reportFooter.height = 2178;

    // The design: 25 heading slots over 25 cell slots, then the title,
    // heading, rules, page number and footer.
    ReportFont bold;
    bold.bold = true;
    for (int p = 1; p <= kMaxReportColumns; ++p)
        d.pageHeader.add(reportLabel(QStringLiteral("Label%1").arg(p), 0, 1440, 0, 285, QString(), bold));
    d.pageHeader.add(reportLabel(QStringLiteral("lblHead1"), 0, 144, 0, 420, QString(), {}, ReportAlign::Center));
    d.pageHeader.add(reportLabel(QStringLiteral("lblHead2"), 0, 576, 0, 585, QString(), {}, ReportAlign::Center));
    d.pageHeader.add(reportLine(QStringLiteral("Line1"), 0, 1872, 0, 0));
    d.pageHeader.add(reportLabel(QStringLiteral("lblPNo"), 0, 1152, 720, 240, QStringLiteral("%p")));
    d.pageHeader.add(reportLabel(QStringLiteral("lblPageNo"), 0, 1152, 1005, 285, QString()));
    for (int p = 1; p <= kMaxReportColumns; ++p)
        d.detail.add(reportTextBox(QStringLiteral("Text%1").arg(p), 0, 0, 0, 285, QString()));
    d.detail.add(reportLine(QStringLiteral("Line2"), 0, 0, 0, 0));
    d.reportFooter.add(reportLabel(QStringLiteral("lblFootDegi"), 0, 1440, 0, 288, QString(), {}, ReportAlign::Center));
    d.reportFooter.add(reportLabel(QStringLiteral("lblFootCName"), 0, 1728, 0, 450, QString(), {}, ReportAlign::Center));

    // Report-wide settings.
    d.topMargin = layout.topMargin;
    d.leftMargin = layout.leftMargin;
    d.bottomMargin = layout.bottomMargin;
    d.rightMargin = 0;
    ReportControl& head1 = d.control(QStringLiteral("lblHead1"));
    ReportControl& head2 = d.control(QStringLiteral("lblHead2"));
    ReportControl& pno = d.control(QStringLiteral("lblPNo"));
    ReportControl& pageCaption = d.control(QStringLiteral("lblPageNo"));
    ReportControl& footDegi = d.control(QStringLiteral("lblFootDegi"));
    ReportControl& footName = d.control(QStringLiteral("lblFootCName"));
    ReportControl& line1 = d.control(QStringLiteral("Line1"));
    ReportControl& line2 = d.control(QStringLiteral("Line2"));
    head1.font = layout.titleFont;
    head2.font = layout.headingFont;
    head1.caption = compName;
    head2.caption = heading;
    pageCaption.caption = general.lblPageNo;
    pageCaption.font = pno.font = footDegi.font = footName.font = layout.bodyFont;
    setSigningFooter(d, layout.degi, compName);
    line2.visible = layout.ruleUnderRows;

    // The columns, from the left margin measured on the paper.
    double x = d.leftMargin;
    d.leftMargin = 0;
    const int rowHeight = layout.rowHeight > 0 ? int(roundHalfEven(layout.rowHeight)) : 285;
    const int columns = layout.columnCount();
    for (int p = 1; p <= kMaxReportColumns; ++p) {
        const int i = p - 1;
        ReportControl& cell = d.detail.control(QStringLiteral("Text%1").arg(p));
        ReportControl& caption = d.pageHeader.control(QStringLiteral("Label%1").arg(p));
        cell.height = rowHeight;
        if (i >= columns) {
            cell.left = caption.left = 144;
            cell.visible = caption.visible = false;
            cell.dataField.clear();
            continue;
        }
        cell.width = caption.width = layout.widths[i];
        cell.left = caption.left = int(roundHalfEven(x));
        cell.dataField = layout.fieldNames[i];
        caption.caption = layout.captions[i];
        cell.alignment = caption.alignment = reportAlignFromCode(layout.alignments[i]);
        cell.font.name = caption.font.name = layout.columnFonts[i];
        cell.font.size = caption.font.size = layout.columnFontSizes[i];
        x = double(roundHalfEven(x + general.spaceField + layout.widths[i]));
    }
    line2.top = rowHeight;
    d.detail.height = rowHeight;

    const int left = d.detail.control(QStringLiteral("Text1")).left;
    const int width = int(roundHalfEven(x)) - left;
    line1.left = line2.left = left;
    line1.width = line2.width = width;
    head1.left = head2.left = footDegi.left = footName.left = left;
    head1.width = head2.width = footDegi.width = footName.width = width;
    pno.left = int(roundHalfEven(x)) - pno.width;
    pageCaption.left = pno.left - pageCaption.width;

    // Columns wider than portrait paper are printed across landscape paper.
    if (x > d.paperWidth)
        d.setLandscape(true);
    return d;
}

ReportDocument BuildIniReport(Session& session, const IniReportRequest& request)
{
    if (request.section.trimmed().isEmpty())
        throw KoviraError(QStringLiteral("No report layout was named."));
    const LayoutValues rept(session.ReptIni);

    const QString heading = request.heading.isEmpty()
                                ? ExpandReportHeading(rept.GetValue(request.section, QStringLiteral("RptHeading")),
                                                      request.criteria)
                                : request.heading;
    const ReportLayout layout = ReadReportLayout(rept, request.section);
    const ReportGeneral general = ReportGeneral::read(rept);

    // The section's own printer serves this job only; the system's default
    // printer is left as it is.
    QString printer;
    if (!layout.defaultPrinter.isEmpty() && session.dialogs) {
        cSetDfltPrinter printerSwitch(session.dlg());
        printerSwitch.SetPrinterAsDefault(layout.defaultPrinter);
        printer = printerSwitch.printerName();
    }

    ReportRows source;
    if (!request.source.sql.isEmpty()) {
        // The built source is read under its name: the name is checked as
        // any source, then stands for the derived table.
        const QString name = request.fromClause.trimmed();
        const QString sql = BuildReportQuery(layout, name, request.whereClause);
        const QString derived = QStringLiteral("(%1) %2").arg(request.source.sql, name);
        checkLayoutColumns(session.db(), layout, derived, request.source.params);
        QString select = sql;
        select.replace(QStringLiteral(" FROM ") + name, QStringLiteral(" FROM ") + derived);
        source = ReadReportSource(session.db(), select, request.source.params + request.whereParams,
                                  name + QLatin1Char(' ') + tablesRead(request.source.sql));
    } else if (!request.fromClause.trimmed().isEmpty()) {
        const QString sql = BuildReportQuery(layout, request.fromClause, request.whereClause);
        checkLayoutColumns(session.db(), layout, request.fromClause);
        source = ReadReportSource(session.db(), sql, request.whereParams, request.fromClause);
    } else if (!request.sourceQuery.trimmed().isEmpty()) {
        // The caller's select of this run, read as a derived table.
        const QString derived = QStringLiteral("(%1) src").arg(request.sourceQuery.trimmed());
        const QString sql = reportQueryOver(layout, derived, request.whereClause);
        checkLayoutColumns(session.db(), layout, derived, request.sourceParams);
        // Its columns take the kinds and sizes of the columns of the same
        // name in the tables it reads, as a join's do.
        source = ReadReportSource(session.db(), sql, request.sourceParams + request.whereParams,
                                  request.sourceQuery);
    } else if (request.rows) {
        source = *request.rows;
    } else {
        throw KoviraError(QStringLiteral("The report \"%1\" was given neither a source nor rows.").arg(request.section));
    }

    const ReportRows work = FillReportRows(source, layout, general);
    const ReportDesign design = LayoutReportControls(layout, general, societyName(session), heading);
    ReportDocument document = renderReport(design, work);
    document.title = heading.trimmed().isEmpty() ? request.section : heading;
    document.printerName = printer;
    return document;
}

ReportRows ReportColumnsOf(const ReportRows& rows, const QStringList& fieldNames, const QString& section)
{
    ReportRows out;
    QList<int> from;
    for (const QString& name : fieldNames) {
        if (name.compare(kSerialColumn, Qt::CaseInsensitive) == 0) {
            out.addField(kSerialColumn, FieldType::Number, 8);
            from << -1;
            continue;
        }
        const int at = rows.indexOf(name);
        if (at < 0)
            throw KoviraError(QStringLiteral("Report layout \"%1\" names the column %2, which this report does not "
                                             "have (it has %3).")
                                  .arg(section, name, rows.fieldNames().join(QStringLiteral(", "))));
        out.addField(rows.field(at).name, rows.field(at).type, rows.field(at).size);
        from << at;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int row = out.addRow();
        out.setOwnLine(row, rows.ownLine(r));
        for (int c = 0; c < from.size(); ++c)
            if (from.at(c) >= 0)
                out.setValue(row, c, rows.value(r, from.at(c)));
    }
    return out;
}

void RunIniReport(Session& session, const IniReportRequest& request)
{
    const ReportDocument document = BuildIniReport(session, request);
    session.dlg().previewReport(document);
}

} // namespace kovira
