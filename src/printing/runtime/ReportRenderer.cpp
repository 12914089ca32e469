#include "printing/runtime/ReportRenderer.h"

#include "platform/Errors.h"
#include "core/NumberFormat.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace kovira {

namespace {

bool isDatePicture(const QString& format)
{
    static const QRegularExpression dateLetters(QStringLiteral("[dDyY]|mm|MM"));
    return format.contains(dateLetters) && !format.contains(QLatin1Char('0')) && !format.contains(QLatin1Char('#'));
}

// "dd/mm/yyyy" (months in small letters, as the designs write them) to Qt's
// "dd/MM/yyyy"; hours and minutes ("hh:nn") are kept apart.
QString qtDatePicture(const QString& format)
{
    QString out;
    for (QChar ch : format) {
        if (ch == QLatin1Char('m'))
            out += QLatin1Char('M');
        else if (ch == QLatin1Char('n'))
            out += QLatin1Char('m');
        else if (ch == QLatin1Char('Y'))
            out += QLatin1Char('y');
        else if (ch == QLatin1Char('D'))
            out += QLatin1Char('d');
        else
            out += ch;
    }
    return out;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

QString formatNumber(double value, const QString& format)
{
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < format.size(); ++i)
            if (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#'))
                ++decimals;
    const bool grouping = format.left(point >= 0 ? point : format.size()).contains(QLatin1Char(','));
    const QString intPicture = format.left(point >= 0 ? point : format.size());
    const bool wantsLeadingZero = intPicture.contains(QLatin1Char('0'));

    QString text = QString::number(std::fabs(value), 'f', decimals);
    QString whole = text;
    QString fraction;
    if (const qsizetype p = text.indexOf(QLatin1Char('.')); p >= 0) {
        whole = text.left(p);
        fraction = text.mid(p + 1);
    }
    if (whole == QLatin1String("0") && !wantsLeadingZero && decimals > 0)
        whole.clear();
    if (grouping)
        whole = groupThousands(whole);
    QString result = whole;
    if (decimals > 0)
        result += QLatin1Char('.') + fraction;
    const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + result : result;
}

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

} // namespace

QString formatReportValue(const QVariant& value, FieldType type, const QString& format)
{
    if (value.isNull())
        return QString();
    const int typeId = value.typeId();
    if (typeId == QMetaType::QDate || typeId == QMetaType::QDateTime || type == FieldType::Date) {
        QDateTime when;
        if (typeId == QMetaType::QDateTime)
            when = value.toDateTime();
        else if (typeId == QMetaType::QDate)
            when = value.toDate().startOfDay();
        else
            when = QDateTime(QDate::fromString(value.toString().left(10), Qt::ISODate), QTime(0, 0));
        if (!when.isValid())
            return value.toString();
        if (!format.isEmpty() && isDatePicture(format))
            return when.toString(qtDatePicture(format));
        if (when.time() == QTime(0, 0))
            return when.date().toString(QStringLiteral("dd/MM/yyyy"));
        return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    if (isNumberType(typeId)) {
        const double number = value.toDouble();
        if (!format.isEmpty() && !isDatePicture(format))
            return formatNumber(number, format);
        if (typeId == QMetaType::Double || typeId == QMetaType::Float)
            return numberText(number);
        return value.toString();
    }
    const QString text = value.toString();
    if (!format.isEmpty()) {
        if (isDatePicture(format)) {
            const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
            if (d.isValid())
                return d.toString(qtDatePicture(format));
        } else {
            bool ok = false;
            const double number = text.trimmed().toDouble(&ok);
            if (ok)
                return formatNumber(number, format);
        }
    }
    return text;
}

namespace {

// A device of 1440 dots to the inch: a font's metrics on it are in twips.
const QPaintDevice& twipDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kTwipsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

bool canMeasure()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// A size below which a text is no longer read at the counter.
constexpr double kSmallestSize = 5.0;
// What is printed is measured on another device than the page model's: keep
// a little room.
constexpr double kRoom = 0.97;

bool isAmount(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("^\\s*-?[0-9][0-9,]*(\\.[0-9]+)?\\s*(Cr|Dr)?\\s*$"));
    return amount.match(text).hasMatch();
}

} // namespace

double reportTextWidth(const ReportFont& font, const QString& text)
{
    if (!canMeasure())
        return 0;
    return QFontMetricsF(font.toQFont(), &twipDevice()).horizontalAdvance(text);
}

double reportWrappedHeight(const ReportFont& font, const QString& text, int width)
{
    if (!canMeasure())
        return 0;
    const QFontMetricsF m(font.toQFont(), &twipDevice());
    return m.boundingRect(QRectF(0, 0, width, 1e9), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).height();
}

// Brings a text item within the part of its paper a printer reaches and
// shrinks its font until the text fits.
void fitReportText(ReportItem& item, const ReportDesign& design)
{
    QRect& r = item.rect;
    const int paper = design.paperWidth;
    const int edge = design.onStationery ? 0 : kPrinterEdge;
    if (r.left() < edge || r.right() >= paper - edge) {
        if (item.alignment == ReportAlign::Center) {
            const int left = std::clamp(design.leftMargin, edge, paper / 4);
            const int right = std::clamp(design.rightMargin, edge, paper / 4);
            r.setLeft(left);
            r.setWidth(paper - left - right);
        } else {
            r.setLeft(std::max(r.left(), edge));
            r.setRight(std::min(r.right(), paper - edge - 1));
        }
    }
    if (item.text.trimmed().isEmpty() || r.width() <= 0 || !canMeasure())
        return;

    const double designed = item.font.size > 0 ? item.font.size : 10.0;
    const double smallest = std::min(kSmallestSize, designed);
    const double room = r.width() * kRoom;
    ReportFont font = item.font;
    font.size = designed;
    // Blanks at the end of a text take no room on the paper.
    QString shown = item.text;
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    if (item.wrap) {
        // A growing box keeps to its height while a smaller size can do it.
        if (r.height() <= 0)
            return;
        while (font.size > smallest && reportWrappedHeight(font, shown, int(room)) > r.height())
            font.size = std::max(smallest, font.size - 0.5);
    } else {
        for (int step = 0; step < 6; ++step) {
            const double width = reportTextWidth(font, shown);
            if (width <= room || font.size <= smallest)
                break;
            font.size = std::max(smallest, font.size * room / width - 0.05);
        }
        if (reportTextWidth(font, shown) > r.width()) {
            if (isAmount(shown))
                throw KoviraError(QStringLiteral("The report %1 cannot print %2 whole in %3: the box is too narrow "
                                                 "even at the smallest size. Nothing was printed.")
                                      .arg(design.name, item.text.trimmed(), item.name));
            // Words that do not go on one line (an amount in words) wrap
            // within the box's width, at the size that keeps them to two of
            // its heights.
            item.wrap = true;
            font.size = designed;
            const int lines = std::max(r.height(), 1) * 2;
            while (font.size > smallest && reportWrappedHeight(font, shown, int(room)) > lines)
                font.size = std::max(smallest, font.size - 0.5);
        }
    }
    if (font.size < designed)
        item.font.size = font.size;
}

namespace {

// Draws a line or box no further across the paper than the printer
// reaches.
void keepWithinEdges(ReportItem& item, const ReportDesign& design)
{
    const int edge = kPrinterEdge;
    const auto x = [&](int v) { return std::clamp(v, edge, std::max(edge, design.paperWidth - edge - 1)); };
    QRect& r = item.rect;
    const int from = x(r.left());
    const int to = x(r.left() + r.width());
    r = QRect(from, r.top(), to - from, r.height());
}

class Renderer {
public:
    // A design or a layout file that would put its controls within the
    // printer's edge (a voucher's layout section without margins gives 0)
    // is moved in just enough to clear it; pre-printed stationery keeps its
    // measured places.
    Renderer(const ReportDesign& design, const ReportRows& rows)
        : m_design(design)
        , m_rows(rows)
        , m_left(design.leftMargin + clearance(design, &ReportControl::left, design.leftMargin))
        , m_top(design.topMargin + clearance(design, &ReportControl::top, design.topMargin))
        , m_bottom(design.onStationery ? design.bottomMargin : std::max(design.bottomMargin, kPrinterEdge))
    {
    }

    ReportDocument run()
    {
        check();
        m_doc.title = m_design.name;
        m_doc.paperWidth = m_design.paperWidth;
        m_doc.paperHeight = m_design.paperHeight;

        startPage(true);
        const int n = m_rows.rowCount();
        const int levels = int(m_design.groups.size());
        for (int r = 0; r < n; ++r) {
            const int changed = firstChangedLevel(r);
            if (r > 0 && changed < levels) {
                bool newPage = false;
                for (int g = levels - 1; g >= changed; --g) {
                    place(m_design.groups[g].footer, r - 1);
                    newPage = newPage || (m_design.groups[g].footer.visible && m_design.groups[g].footer.newPageAfter);
                }
                if (newPage) {
                    finishPage();
                    startPage(false);
                }
            }
            for (int g = changed; g < levels; ++g)
                place(m_design.groups[g].header, r);
            place(m_design.detail, r);
            if (m_rows.pageBreakAfter(r) && r + 1 < n) {
                finishPage();
                startPage(false);
            }
        }
        if (n > 0)
            for (int g = levels - 1; g >= 0; --g)
                place(m_design.groups[g].footer, n - 1);
        place(m_design.reportFooter, n > 0 ? n - 1 : -1);
        finishPage();
        expandPageNumbers();
        // Blanks at the end of a text are not printed: a centred or
        // right-aligned text stands where its letters put it. A line or box
        // that runs past the printer's edge ends at it.
        for (ReportPage& page : m_doc.pages)
            for (ReportItem& item : page.items)
                if ((item.kind == ItemKind::Line || item.kind == ItemKind::Box) && !m_design.onStationery) {
                    keepWithinEdges(item, m_design);
                } else if (item.kind == ItemKind::Text) {
                    qsizetype n = item.text.size();
                    while (n > 0 && item.text.at(n - 1).isSpace())
                        --n;
                    item.text.truncate(n);
                    fitReportText(item, m_design);
                }
        return m_doc;
    }

private:
    void check() const
    {
        for (const ReportSection* s : m_design.allSections())
            for (const ReportControl& c : s->controls)
                if (c.kind == ControlKind::TextBox && c.visible && s->visible && !c.dataField.isEmpty()
                    && !m_rows.hasField(c.dataField))
                    throw KoviraError(QStringLiteral("The report %1 shows the field %2 in %3, which its rows do not "
                                                     "hold.")
                                          .arg(m_design.name, c.dataField, c.name));
                else if (c.kind == ControlKind::TextBox && !c.rowFontField.isEmpty() && !m_rows.hasField(c.rowFontField))
                    throw KoviraError(QStringLiteral("The report %1 takes the font of %2 from the field %3, which its "
                                                     "rows do not hold.")
                                          .arg(m_design.name, c.name, c.rowFontField));
        for (const ReportGroup& g : m_design.groups)
            if (!m_rows.hasField(g.field))
                throw KoviraError(QStringLiteral("The report %1 groups by the field %2, which its rows do not hold.")
                                      .arg(m_design.name, g.field));
    }

    int firstChangedLevel(int r) const
    {
        const int levels = int(m_design.groups.size());
        if (r == 0)
            return 0;
        for (int g = 0; g < levels; ++g)
            if (m_rows.text(r, m_design.groups[g].field) != m_rows.text(r - 1, m_design.groups[g].field))
                return g;
        return levels;
    }

    int footerTop() const
    {
        const int footer = m_design.pageFooter.visible ? m_design.pageFooter.height : 0;
        return m_design.paperHeight - m_bottom - footer;
    }

    void startPage(bool first)
    {
        m_doc.pages.append(ReportPage());
        m_y = m_top;
        if (first && m_design.reportHeader.visible) {
            putBand(m_design.reportHeader, m_rows.rowCount() > 0 ? 0 : -1, m_y);
            m_y += m_design.reportHeader.height;
        }
        if (m_design.pageHeader.visible) {
            putBand(m_design.pageHeader, m_currentRow, m_y);
            m_y += m_design.pageHeader.height;
        }
        m_bodyTop = m_y;
    }

    void finishPage()
    {
        if (m_design.pageFooter.visible)
            putBand(m_design.pageFooter, m_currentRow, footerTop());
    }

    void place(const ReportSection& section, int row)
    {
        if (!section.visible)
            return;
        if (row >= 0)
            m_currentRow = row;
        // A band that does not fit goes to a new page, unless the page holds
        // nothing yet (a band taller than the page is printed as it is).
        if (m_y + section.height > footerTop() && m_y > m_bodyTop) {
            finishPage();
            startPage(false);
        }
        putBand(section, row, m_y);
        m_y += section.height;
    }

    void putBand(const ReportSection& section, int row, int top)
    {
        ReportPage& page = m_doc.pages.last();
        const int pageIndex = int(m_doc.pages.size()) - 1;
        for (const ReportControl& c : section.controls) {
            if (!c.visible)
                continue;
            ReportItem item;
            item.name = c.name;
            item.section = section.name;
            item.rect = QRect(m_left + c.left, top + c.top, c.width, c.height);
            item.font = c.font;
            item.alignment = c.alignment;
            item.wrap = c.canGrow;
            item.lineWidth = c.lineWidth;
            item.row = section.kind == SectionKind::Detail ? row : -1;
            bool pageCodes = false;
            switch (c.kind) {
            case ControlKind::Label:
                item.kind = ItemKind::Text;
                item.text = c.caption;
                pageCodes = c.caption.contains(QLatin1Char('%'));
                break;
            case ControlKind::PageNumber:
                item.kind = ItemKind::Text;
                item.text = QStringLiteral("%p");
                pageCodes = true;
                break;
            case ControlKind::TextBox:
                item.kind = ItemKind::Text;
                if (row >= 0 && !c.dataField.isEmpty()) {
                    const int col = m_rows.indexOf(c.dataField);
                    item.text = formatReportValue(m_rows.value(row, col), m_rows.field(col).type, c.format);
                    if (!c.rowFontField.isEmpty() && m_rows.value(row, m_rows.indexOf(c.rowFontField)).toBool())
                        item.font = c.rowFont;
                }
                break;
            case ControlKind::Line: item.kind = ItemKind::Line; break;
            case ControlKind::Box: item.kind = ItemKind::Box; break;
            case ControlKind::Image:
                item.kind = ItemKind::Image;
                item.image = c.image;
                break;
            }
            page.items.append(item);
            if (pageCodes)
                m_pageCodes.append({pageIndex, int(page.items.size()) - 1});
        }
    }

    void expandPageNumbers()
    {
        const QString count = QString::number(m_doc.pages.size());
        for (const auto& [pageIndex, itemIndex] : m_pageCodes) {
            QString& text = m_doc.pages[pageIndex].items[itemIndex].text;
            text.replace(QStringLiteral("%p"), QString::number(pageIndex + 1));
            text.replace(QStringLiteral("%P"), count);
        }
    }

    // How far the design moves in along one axis: the least position of its
    // visible controls from the margin keeps clear of the printer's edge.
    static int clearance(const ReportDesign& design, int ReportControl::*position, int margin)
    {
        if (design.onStationery)
            return 0;
        constexpr int none = std::numeric_limits<int>::max();
        int least = none;
        for (const ReportSection* s : design.allSections())
            if (s->visible)
                for (const ReportControl& c : s->controls)
                    if (c.visible)
                        least = std::min(least, c.*position);
        if (least == none)
            least = 0;
        return std::max(0, kPrinterEdge - (margin + least));
    }

    const ReportDesign& m_design;
    const ReportRows& m_rows;
    const int m_left;
    const int m_top;
    const int m_bottom;
    ReportDocument m_doc;
    int m_y = 0;
    int m_bodyTop = 0;
    int m_currentRow = -1;
    QList<std::pair<int, int>> m_pageCodes;
};

} // namespace

ReportDocument renderReport(const ReportDesign& design, const ReportRows& rows)
{
    return Renderer(design, rows).run();
}

} // namespace kovira
