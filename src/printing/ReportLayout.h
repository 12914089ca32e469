#pragma once
// The column-report layouts of the report-layout file (Rept_INIEng.ini /
// Rept_INIGuj.ini): one section per report, read into a ReportLayout, and
// section General with the texts every report shares. Lists in the file are
// runs of items each followed by its separator ("," for names and numbers,
// "^~^" for texts); text after the last separator is not an item.

#include "core/clsINI.h"
#include "printing/runtime/ReportDesign.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

// The items of a list value: every item is followed by `separator`; text
// after the last separator is not an item ("a,b," and "a,b,c" both give a, b).
QStringList layoutList(const QString& value, const QString& separator);

// The number at the start of a text (blanks before it skipped), 0 when the
// text does not start with one: "12.5 cm" gives 12.5, "abc" and "" give 0.
double layoutNumber(const QString& text);

// A number rounded to a whole number, halves to the even neighbour.
qint64 roundHalfEven(double value);

// The numbers of a layout (rows, styles, sizes, twips) are the layout file's
// 16-bit whole numbers: a value that does not round into this range (or is
// not a finite number) is refused, naming its key.
constexpr int kLayoutNumberMin = -32768;
constexpr int kLayoutNumberMax = 32767;
bool layoutNumberInRange(double value);

// The most columns a column report shows.
constexpr int kMaxReportColumns = 25;

struct ReportLayout {
    QString section;
    // The select items, in order, as the layout wrote them (m.Name, MySrNo=0).
    QStringList selectItems;
    // The order items; empty for no order.
    QStringList orderItems;
    int rowsPerPage = 0;             // HowManyLine
    int footerStyle = 0;             // FooterStyle
    QString dividerStyle;            // DevidrStyle: divider between rupees and paise in sums
    QList<int> grandTotalColumns;    // GrandTotalSUM, columns counted from 1
    double rowHeight = 0;            // Height, twips
    QStringList fieldNames;          // the column of each select item
    QStringList captions;
    QList<int> alignments;
    QList<int> widths;
    QList<bool> summed;              // Aggrigate
    QStringList columnFonts;
    QList<int> columnFontSizes;
    ReportFont titleFont;
    ReportFont headingFont;
    ReportFont bodyFont;
    int topMargin = 0;
    int leftMargin = 0;
    int bottomMargin = 0;
    QString degi;                    // designation line of the report footer
    bool ruleUnderRows = false;      // Line = "Y"
    QString rptHeading;              // RptHeading, with its criteria tokens
    QString defaultPrinter;          // DefaultPrinter

    // The number of columns the report shows: one per width, at most 25.
    int columnCount() const { return std::min<int>(int(widths.size()), kMaxReportColumns); }
};

// A report layout file's values as clsINI::GetValue reads them, from one
// read of the file: a report reads a few dozen keys, and every GetValue reads
// the whole file again. A file that gives no value at all (missing, empty,
// unreadable) is read key by key through GetValue, which reports a failure.
class LayoutValues {
public:
    explicit LayoutValues(const clsINI& ini);
    QString GetValue(const QString& section, const QString& key, const QString& defaultValue = QString()) const;

private:
    const clsINI& m_ini;
    QHash<QString, QString> m_values;  // by section and key, without case or surrounding spaces
};

// Section General: the texts of the page-break, total and record-count lines,
// the page caption and the gap between columns. read() throws KoviraError
// naming the key when SpaceField is out of the layout's range.
struct ReportGeneral {
    QString lblPageNo;
    double spaceField = 0;   // twips
    QString BCF;
    QString BBF;
    QString SeeBack;
    QString TOT;
    QString GTOT;
    QString TotRecords = QStringLiteral("Tot.Record :");

    static ReportGeneral read(const clsINI& reptIni);
    static ReportGeneral read(const LayoutValues& reptIni);
};

// Reads one report section. The select and order items must be column names
// (a table prefix and a point allowed, m.Name), the order items optionally
// followed by ASC or DESC, and the select list may hold the item MySrNo=0,
// the serial-number column; anything else is refused. Throws KoviraError with
// a message naming the section and the key when the section lacks Fields or
// Orderby, holds an item of another form, a list entry that is not a whole
// number where one is needed, a number out of the layout's range, or a list
// shorter than the columns it describes.
ReportLayout ReadReportLayout(const clsINI& reptIni, const QString& section);
ReportLayout ReadReportLayout(const LayoutValues& reptIni, const QString& section);

// The criteria a report heading may name: the dates and the number range of
// the report criteria, and the loan type of the loan reports. The screen that
// starts a report fills what it has.
struct ReportCriteria {
    QDate From;        // "From", "FrmDt"
    QDate To;          // "To", "To_Dt"
    QString FromNo;    // "FromNo", "FrmNo"
    QString ToNo;      // "ToNo", "UptoNo", "To_No"
    QString LoanType;  // "Type", "cboLoanType", "LoanType"
};

// A RptHeading value with its "^~^" items joined, each criteria token (whole
// item, letter case counted) replaced by its value; dates as dd-MM-yyyy. An
// item not followed by "^~^" at the end still counts.
QString ExpandReportHeading(const QString& heading, const ReportCriteria& criteria);

} // namespace kovira
