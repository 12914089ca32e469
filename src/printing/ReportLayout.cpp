#include "printing/ReportLayout.h"

#include "platform/Errors.h"
#include "core/StringTockenizer.h"

#include <QRegularExpression>
#include <cmath>

namespace kovira {

QStringList layoutList(const QString& value, const QString& separator)
{
    QStringList items;
    StringTockenizer tokens;
    tokens.StringTockenize(value, separator);
    for (tokens.MoveFirst(); !tokens.EOT(); tokens.MoveNext())
        items << tokens.GetTocken();
    return items;
}

double layoutNumber(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toDouble();
}

qint64 roundHalfEven(double value)
{
    return qint64(std::nearbyint(value));
}

bool layoutNumberInRange(double value)
{
    // Halves round to the even neighbour: -32768.5 gives -32768, 32767.5 gives 32768.
    return value >= kLayoutNumberMin - 0.5 && value < kLayoutNumberMax + 0.5;
}

namespace {

[[noreturn]] void failOutOfRange(const QString& section, const QString& key, const QString& text)
{
    throw KoviraError(QStringLiteral("Report layout \"%1\": %2 \"%3\" is out of range (%4 to %5).")
                          .arg(section, key, text)
                          .arg(kLayoutNumberMin)
                          .arg(kLayoutNumberMax));
}

} // namespace

namespace {

QString layoutKey(const QString& section, const QString& key)
{
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

} // namespace

LayoutValues::LayoutValues(const clsINI& ini) : m_ini(ini)
{
    try {
        // The entries GetValue reaches: the first section and key of each name.
        for (const IniEntry& e : ini.GetAllEntries())
            m_values.insert(layoutKey(e.section, e.key), e.value);
    } catch (const KoviraError&) {
        m_values.clear();  // read key by key, each failure reported
    }
}

QString LayoutValues::GetValue(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (m_values.isEmpty())
        return m_ini.GetValue(section, key, defaultValue);
    const auto it = m_values.constFind(layoutKey(section, key));
    return it == m_values.cend() ? defaultValue.trimmed() : *it;
}

ReportGeneral ReportGeneral::read(const clsINI& reptIni)
{
    return read(LayoutValues(reptIni));
}

ReportGeneral ReportGeneral::read(const LayoutValues& reptIni)
{
    const QString g = QStringLiteral("General");
    ReportGeneral general;
    general.lblPageNo = reptIni.GetValue(g, QStringLiteral("lblPageNo"));
    const QString spaceField = reptIni.GetValue(g, QStringLiteral("SpaceField"));
    general.spaceField = layoutNumber(spaceField);
    if (!layoutNumberInRange(general.spaceField))
        failOutOfRange(g, QStringLiteral("SpaceField"), spaceField);
    general.BCF = reptIni.GetValue(g, QStringLiteral("BCF"));
    general.BBF = reptIni.GetValue(g, QStringLiteral("BBF"));
    general.SeeBack = reptIni.GetValue(g, QStringLiteral("SeeBack"));
    general.TOT = reptIni.GetValue(g, QStringLiteral("TOT"));
    general.GTOT = reptIni.GetValue(g, QStringLiteral("GTOT"));
    general.TotRecords = reptIni.GetValue(g, QStringLiteral("TotRecords"), QStringLiteral("Tot.Record :"));
    return general;
}

namespace {

const QString kSerialItem = QStringLiteral("MySrNo=0");

QString identifierPattern()
{
    return QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");
}

bool isColumnItem(const QString& item)
{
    static const QRegularExpression re(
        QStringLiteral("^(%1\\.)?%1$").arg(identifierPattern()));
    return re.match(item).hasMatch();
}

bool isOrderItem(const QString& item)
{
    static const QRegularExpression re(
        QStringLiteral("^((%1\\.)?%1|[1-9][0-9]*)(\\s+(ASC|DESC))?$").arg(identifierPattern()),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(item).hasMatch();
}

class SectionReader {
public:
    SectionReader(const LayoutValues& ini, const QString& section) : m_ini(ini), m_section(section) {}

    QString value(const QString& key, const QString& defaultValue = QString()) const
    {
        return m_ini.GetValue(m_section, key, defaultValue);
    }

    [[noreturn]] void fail(const QString& what) const
    {
        throw KoviraError(QStringLiteral("Report layout \"%1\": %2").arg(m_section, what));
    }

    QList<int> wholeNumbers(const QString& key) const
    {
        QList<int> numbers;
        const QStringList items = layoutList(value(key), QStringLiteral(","));
        for (qsizetype i = 0; i < items.size(); ++i) {
            bool ok = false;
            const qint64 n = items[i].trimmed().toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("item %1 of %2 (\"%3\") is not a whole number.").arg(i + 1).arg(key, items[i]));
            if (!layoutNumberInRange(double(n)))
                failOutOfRange(m_section, key, items[i]);
            numbers << int(n);
        }
        return numbers;
    }

    // The number at the start of a text of the key (0 when none), kept real.
    double number(const QString& key, const QString& text) const
    {
        const double n = layoutNumber(text);
        if (!layoutNumberInRange(n))
            failOutOfRange(m_section, key, text);
        return n;
    }
    double number(const QString& key) const { return number(key, value(key)); }

    // The same rounded to a whole number, halves to even.
    int whole(const QString& key, const QString& text) const { return int(roundHalfEven(number(key, text))); }
    int whole(const QString& key) const { return whole(key, value(key)); }

    void requireItems(const QString& key, qsizetype have, int columns) const
    {
        if (have < columns)
            fail(QStringLiteral("%1 has %2 items for the %3 columns that Width shows.").arg(key).arg(have).arg(columns));
    }

private:
    const LayoutValues& m_ini;
    QString m_section;
};

} // namespace

ReportLayout ReadReportLayout(const clsINI& reptIni, const QString& section)
{
    return ReadReportLayout(LayoutValues(reptIni), section);
}

ReportLayout ReadReportLayout(const LayoutValues& reptIni, const QString& section)
{
    const SectionReader r(reptIni, section);
    ReportLayout layout;
    layout.section = section;

    const QString fields = r.value(QStringLiteral("Fields"));
    if (fields.isEmpty())
        r.fail(QStringLiteral("the section has no Fields."));
    const QString orderBy = r.value(QStringLiteral("Orderby"));
    if (orderBy.isEmpty())
        r.fail(QStringLiteral("the section has no Orderby (0, for no order)."));

    for (const QString& raw : layoutList(fields, QStringLiteral(","))) {
        const QString item = raw.trimmed();
        if (item == kSerialItem) {
            layout.fieldNames << QStringLiteral("MySrNo");
        } else if (isColumnItem(item)) {
            const qsizetype point = item.indexOf(QLatin1Char('.'));
            layout.fieldNames << (point >= 0 ? item.mid(point + 1) : item);
        } else {
            r.fail(QStringLiteral("\"%1\" in Fields is not a column name.").arg(item));
        }
        layout.selectItems << item;
    }
    if (layout.selectItems.isEmpty())
        r.fail(QStringLiteral("Fields names no column (every column is followed by a comma)."));

    QStringList orderItems;
    for (const QString& raw : layoutList(orderBy, QStringLiteral(",")))
        orderItems << raw.trimmed();
    if (!(orderItems.size() == 1 && orderItems.first() == QLatin1String("0"))) {
        for (const QString& item : orderItems)
            if (!isOrderItem(item))
                r.fail(QStringLiteral("\"%1\" in Orderby is not a column name.").arg(item));
        layout.orderItems = orderItems;
    }

    layout.rowsPerPage = r.whole(QStringLiteral("HowManyLine"));
    layout.footerStyle = r.whole(QStringLiteral("FooterStyle"));
    layout.dividerStyle = r.value(QStringLiteral("DevidrStyle"));
    for (const int column : r.wholeNumbers(QStringLiteral("GrandTotalSUM")))
        layout.grandTotalColumns << column;
    layout.rowHeight = r.number(QStringLiteral("Height"));

    layout.captions = layoutList(r.value(QStringLiteral("Captions")), QStringLiteral("^~^"));
    layout.alignments = r.wholeNumbers(QStringLiteral("Alignment"));
    layout.widths = r.wholeNumbers(QStringLiteral("Width"));
    for (const QString& item : layoutList(r.value(QStringLiteral("Aggrigate")), QStringLiteral(",")))
        layout.summed << (item == QLatin1String("1"));

    const QString fontName = r.value(QStringLiteral("FontName"));
    const double fontSize = r.number(QStringLiteral("FontSize"));
    const double titleSize = r.number(QStringLiteral("TitleSize"));
    layout.columnFonts = layoutList(r.value(QStringLiteral("FieldFont")), QStringLiteral("^~^"));
    if (layout.columnFonts.isEmpty())
        for (qsizetype i = 0; i < layout.captions.size(); ++i)
            layout.columnFonts << fontName;
    for (const QString& item : layoutList(r.value(QStringLiteral("FieldFontSize")), QStringLiteral(",")))
        layout.columnFontSizes << r.whole(QStringLiteral("FieldFontSize"), item);
    if (layout.columnFontSizes.isEmpty())
        for (qsizetype i = 0; i < layout.captions.size(); ++i)
            layout.columnFontSizes << int(roundHalfEven(fontSize));

    layout.titleFont = ReportFont{fontName, titleSize, true};
    layout.headingFont = ReportFont{fontName, fontSize, true};
    layout.bodyFont = ReportFont{fontName, fontSize, false};

    layout.topMargin = r.whole(QStringLiteral("TopMargin"));
    layout.leftMargin = r.whole(QStringLiteral("LeftMargin"));
    layout.bottomMargin = r.whole(QStringLiteral("BottomMargin"));
    layout.degi = r.value(QStringLiteral("Degi"));
    layout.ruleUnderRows = r.value(QStringLiteral("Line")) == QLatin1String("Y");
    layout.rptHeading = r.value(QStringLiteral("RptHeading"));
    layout.defaultPrinter = r.value(QStringLiteral("DefaultPrinter"));

    // Every shown column needs its field, caption, alignment and font.
    const int columns = layout.columnCount();
    r.requireItems(QStringLiteral("Fields"), layout.fieldNames.size(), columns);
    r.requireItems(QStringLiteral("Captions"), layout.captions.size(), columns);
    r.requireItems(QStringLiteral("Alignment"), layout.alignments.size(), columns);
    r.requireItems(QStringLiteral("FieldFont"), layout.columnFonts.size(), columns);
    r.requireItems(QStringLiteral("FieldFontSize"), layout.columnFontSizes.size(), columns);
    return layout;
}

QString ExpandReportHeading(const QString& heading, const ReportCriteria& criteria)
{
    const QString separator = QStringLiteral("^~^");
    QString value = heading;
    if (!value.endsWith(separator))
        value += separator;
    const auto date = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); };
    QString result;
    for (const QString& item : layoutList(value, separator)) {
        if (item == QLatin1String("From") || item == QLatin1String("FrmDt"))
            result += date(criteria.From);
        else if (item == QLatin1String("To") || item == QLatin1String("To_Dt"))
            result += date(criteria.To);
        else if (item == QLatin1String("FromNo") || item == QLatin1String("FrmNo"))
            result += criteria.FromNo;
        else if (item == QLatin1String("ToNo") || item == QLatin1String("UptoNo") || item == QLatin1String("To_No"))
            result += criteria.ToNo;
        else if (item == QLatin1String("Type") || item == QLatin1String("cboLoanType")
                 || item == QLatin1String("LoanType"))
            result += criteria.LoanType;
        else
            result += item;
    }
    return result;
}

} // namespace kovira
