#include "deposits/CollectionSheetPrint.h"

#include "core/Dialogs.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "printing/PrinterSwitch.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/SocietyHeading.h"

#include <QLocale>
#include <QSqlQuery>

namespace kovira {

namespace {

const ReportFont kTitle{QStringLiteral("Book Antiqua"), 12, true};
const ReportFont kHeading{QStringLiteral("Book Antiqua"), 9.75, true};
const ReportFont kColumn{QStringLiteral("Arial"), 8.25, true};
const ReportFont kCell{QStringLiteral("Courier New"), 11.25};
const ReportFont kStars{QStringLiteral("System"), 9.75, true};
const QString kGujaratiTitle = QStringLiteral("deiNK BCT KLEKsN sIt");
const QString kGujaratiFont = QStringLiteral("Own");

int linesPerSheet(SheetKind kind)
{
    return kind == SheetKind::TwoWeek ? 26 : 33;
}

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// "Dt.5 " over "Mon": the day of the month and its weekday.
QString dayHeading(const QDate& d)
{
    return QStringLiteral("Dt.%1 \n%2").arg(d.day()).arg(QLocale(QLocale::English).dayName(d.dayOfWeek(),
                                                                                             QLocale::ShortFormat));
}

// The ruled frame of a sheet: the rules of the heading box, of every line and
// of the footer's total row, at the column boundaries `xs`.
struct Rules {
    QList<int> xs;
    int left = 0;            // where the long horizontal rules start
    int length = 0;          // and how long they are
    int headingTop = 1440;
    int headingLeft = 0, headingLength = 0;   // the upper rule of the heading box
    int headingBottom = 2064;
    int headingBottomLeft = 0, headingBottomLength = 0;
    int headingRule = 624, firstHeadingRule = 630;
    int lineHeight = 336, firstLineRule = 330;
    int footerLength = 0;
};

void rule(ReportSection& s, const QString& name, int left, int top, int width, int height)
{
    s.add(reportLine(name, left, top, width, height));
}

void drawRules(ReportDesign& d, const Rules& r, const QList<std::pair<int, int>>& detailMoves = {},
               const QList<std::pair<int, int>>& footerMoves = {})
{
    auto moved = [](int x, const QList<std::pair<int, int>>& moves) {
        for (const auto& [from, to] : moves)
            if (x == from)
                return to;
        return x;
    };
    rule(d.pageHeader, QStringLiteral("LineTop"), r.headingLeft, r.headingTop, r.headingLength, 0);
    rule(d.pageHeader, QStringLiteral("LineBottom"), r.headingBottomLeft, r.headingBottom, r.headingBottomLength, 0);
    for (int i = 0; i < r.xs.size(); ++i) {
        const bool first = i == 0;
        rule(d.pageHeader, QStringLiteral("LineH%1").arg(i), r.xs[i], r.headingTop, 0,
             first ? r.firstHeadingRule : r.headingRule);
        rule(d.detail, QStringLiteral("LineD%1").arg(i), moved(r.xs[i], detailMoves), 0, 0,
             first ? r.firstLineRule : r.lineHeight);
        rule(d.pageFooter, QStringLiteral("LineF%1").arg(i), moved(r.xs[i], footerMoves), first ? 0 : 24, 0,
             first ? 435 : 432);
    }
    rule(d.detail, QStringLiteral("LineRow"), r.left, r.lineHeight, r.length, 0);
    const int footerLength = r.footerLength > 0 ? r.footerLength : r.length;
    for (int top : {0, 24, 432, 480})
        rule(d.pageFooter, QStringLiteral("LineT%1").arg(top), r.left, top, footerLength, 0);
}

// The day headings of a week: "lblMon" to "lblSat" (with `suffix`), `step`
// apart from `left`.
void addDays(ReportSection& s, const QString& suffix, int left, int step, int width)
{
    const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 6; ++i)
        s.add(reportLabel(QStringLiteral("lbl") + QLatin1String(days[i]) + suffix, left + step * i, 1512, width, 480,
                          QLatin1String(days[i]), kColumn, ReportAlign::Center))
            .canGrow = true;
}

using namespace design_rows;

// The labels and fields of the three sheets: the two-week sheet
// (rptDailyBlankForm), the one-week sheet (rptBlankFormDaily) and the daily
// sheet (rptBlankFormSingle), with the headings of two lines that grow. The
// title, the day headings and the rules are drawn apart.
const DesignControl kControls[] = {
    {"rptDailyBlankForm", PH, Lbl, "lblCName", 72, 0, 18432, 360, "Label1", AC, kTitle, false},
    {"rptDailyBlankForm", PH, Lbl, "Label1", 96, 384, 18435, 360, "", AC, kTitle, false},
    {"rptDailyBlankForm", PH, Lbl, "Label2", 72, 864, 1224, 360, "Agent Code :", AL, kHeading, false},
    {"rptDailyBlankForm", PH, Lbl, "lblAno", 1320, 864, 8616, 360, "", AL, kHeading, false},
    {"rptDailyBlankForm", PH, Lbl, "Label4", 10704, 864, 1320, 360, "From Date :", AL, kHeading, false},
    {"rptDailyBlankForm", PH, Lbl, "lblFromDate", 12096, 864, 1362, 360, "", AL, kHeading, false},
    {"rptDailyBlankForm", PH, Lbl, "Label6", 13656, 864, 1032, 360, "To Date :", AL, kHeading, false},
    {"rptDailyBlankForm", PH, Lbl, "lblToDate", 14760, 864, 1362, 360, "", AL, kHeading, false},
    {"rptDailyBlankForm", PH, Lbl, "Label8", 16872, 864, 1056, 360, "Page No.", AL, kHeading, false},
    {"rptDailyBlankForm", PH, Lbl, "Label9", 18000, 864, 432, 360, "%p", AL, kHeading, false},
    {"rptDailyBlankForm", PH, Lbl, "lblSrNo", 144, 1512, 495, 480, "Sr.No.", AC, kColumn, true},
    {"rptDailyBlankForm", PH, Lbl, "lblBalance", 792, 1512, 783, 480, "Op. Bal.", AC, kColumn, true},
    {"rptDailyBlankForm", PH, Lbl, "Label12", 1728, 1656, 3303, 288, "Name", AC, kColumn, false},
    {"rptDailyBlankForm", PH, Lbl, "lblNum", 5184, 1512, 915, 480, "A/c No.", AC, kColumn, true},
    {"rptDailyBlankForm", PH, Lbl, "Label14", 11880, 1512, 915, 480, "A/c No.", AC, kColumn, false},
    {"rptDailyBlankForm", DT, Txt, "Text1", 144, 48, 495, 288, "Nos", AR, kCell, false},
    {"rptDailyBlankForm", DT, Txt, "Text2", 792, 48, 792, 288, "Balance", AR, kCell, false},
    {"rptDailyBlankForm", DT, Txt, "Text3", 1728, 48, 3315, 288, "Name", AL, kCell, false},
    {"rptDailyBlankForm", DT, Txt, "Text4", 5184, 48, 930, 285, "Num", AC, kCell, false},
    {"rptDailyBlankForm", DT, Txt, "Text5", 11832, 48, 1032, 288, "Num", AC, kCell, false},
    {"rptDailyBlankForm", PF, Lbl, "Label23", 1728, 96, 3303, 288, "Total", AC, kColumn, false},
    {"rptDailyBlankForm", PF, Lbl, "Label21", 5232, 96, 903, 288, "*******", AC, kStars, false},
    {"rptDailyBlankForm", PF, Lbl, "Label22", 11904, 96, 903, 288, "*******", AC, kStars, false},
    {"rptBlankFormDaily", PH, Lbl, "lblCName", 36, 0, 10980, 360, "Label1", AC, kTitle, false},
    {"rptBlankFormDaily", PH, Lbl, "Label1", 60, 384, 10956, 360, "", AC, kTitle, false},
    {"rptBlankFormDaily", PH, Lbl, "Label2", 36, 864, 1224, 360, "Agent Code :", AL, kHeading, false},
    {"rptBlankFormDaily", PH, Lbl, "lblAno", 1284, 864, 6168, 360, "", AL, kHeading, false},
    {"rptBlankFormDaily", PH, Lbl, "lblFromDate", 7488, 864, 3528, 360, "", AR, kHeading, false},
    {"rptBlankFormDaily", PH, Lbl, "lblSrNo", 36, 1512, 420, 480, "Sr. No.", AC, kColumn, true},
    {"rptBlankFormDaily", PH, Lbl, "lblBalance", 468, 1512, 783, 480, "Op. Bal.", AC, kColumn, true},
    {"rptBlankFormDaily", PH, Lbl, "Label12", 1332, 1656, 3087, 288, "Name", AC, kColumn, false},
    {"rptBlankFormDaily", PH, Lbl, "lblNum", 4464, 1512, 915, 480, "A/c No.", AC, kColumn, true},
    {"rptBlankFormDaily", PH, Lbl, "Label14", 10152, 1512, 879, 480, "Total", AC, kColumn, false},
    {"rptBlankFormDaily", DT, Txt, "Text1", 36, 48, 423, 288, "Nos", AR, kCell, false},
    {"rptBlankFormDaily", DT, Txt, "Text2", 468, 48, 792, 288, "Balance", AR, kCell, false},
    {"rptBlankFormDaily", DT, Txt, "Text3", 1332, 48, 3099, 288, "Name", AL, kCell, false},
    {"rptBlankFormDaily", DT, Txt, "Text4", 4464, 48, 936, 288, "Num", AC, kCell, false},
    {"rptBlankFormDaily", PF, Lbl, "Label23", 1332, 96, 3087, 288, "Total", AC, kColumn, false},
    {"rptBlankFormDaily", PF, Lbl, "Label21", 4512, 96, 903, 288, "*******", AC, kStars, false},
    {"rptBlankFormSingle", PH, Lbl, "lblCName", 36, 0, 9468, 360, "Label1", AC, kTitle, false},
    {"rptBlankFormSingle", PH, Lbl, "Label1", 60, 384, 9444, 360, "", AC, kTitle, false},
    {"rptBlankFormSingle", PH, Lbl, "Label2", 36, 864, 1224, 360, "Agent Code :", AL, kHeading, false},
    {"rptBlankFormSingle", PH, Lbl, "lblAno", 1284, 864, 5016, 360, "", AL, kHeading, false},
    {"rptBlankFormSingle", PH, Lbl, "lblFromDate", 6372, 864, 3132, 360, "", AR, kHeading, false},
    {"rptBlankFormSingle", PH, Lbl, "lblSrNo", 36, 1512, 564, 480, "Sr. No.", AC, kColumn, true},
    {"rptBlankFormSingle", PH, Lbl, "lblNum", 720, 1512, 1095, 480, "A/c No.", AC, kColumn, true},
    {"rptBlankFormSingle", PH, Lbl, "Label12", 1944, 1656, 3951, 288, "Name", AC, kColumn, false},
    {"rptBlankFormSingle", PH, Lbl, "lblDailyAmt", 6048, 1512, 807, 480, "Daily Amount", AC, kColumn, true},
    {"rptBlankFormSingle", PH, Lbl, "lblBalance", 7020, 1512, 996, 480, "Op. Bal.", AC, kColumn, true},
    {"rptBlankFormSingle", PH, Lbl, "lblAmount", 8172, 1512, 1275, 480, "Amount", AC, kColumn, false},
    {"rptBlankFormSingle", DT, Txt, "Text1", 36, 48, 567, 288, "Nos", AR, kCell, false},
    {"rptBlankFormSingle", DT, Txt, "Text4", 720, 48, 1080, 288, "Num", AC, kCell, false},
    {"rptBlankFormSingle", DT, Txt, "Text3", 1944, 48, 4006, 288, "Name", AL, kCell, false},
    {"rptBlankFormSingle", DT, Txt, "Text2", 6055, 36, 809, 300, "DailyAmt", AR, kCell, false},
    {"rptBlankFormSingle", DT, Txt, "Text5", 7020, 48, 972, 288, "Balance", AR, kCell, false},
    {"rptBlankFormSingle", PF, Lbl, "Label23", 1980, 96, 3994, 288, "Total", AC, kColumn, false},
    {"rptBlankFormSingle", PF, Lbl, "Label21", 768, 96, 1011, 288, "*******", AC, kStars, false},
};

ReportDesign sheetDesign(const QString& name)
{
    ReportDesign d(name);
    d.pageHeader.height = 2070;
    d.detail.height = 336;
    d.pageFooter.height = 969;
    addDesignControls(d, kControls);
    d.control(QStringLiteral("Label1")).caption = QStringLiteral("DAILY SAVING COLLECTION STATEMENT");
    return d;
}

ReportDesign twoWeekDesign()
{
    ReportDesign d = sheetDesign(QStringLiteral("rptDailyBlankForm"));
    d.paperWidth = 21600;   // 15 by 11 inches: the sheet is 13.2 inches wide
    d.paperHeight = 15840;
    addDays(d.pageHeader, QString(), 6264, 936, 771);
    addDays(d.pageHeader, QStringLiteral("1"), 12960, 936, 771);
    drawRules(d, {.xs = {48, 720, 1656, 5112, 6192, 7128, 8064, 9000, 9936, 10872, 11808, 12888, 13824, 14760, 15696,
                         16632, 17568, 18504},
                  .left = 48, .length = 18480, .headingLeft = 72, .headingLength = 18432, .headingBottomLeft = 48,
                  .headingBottomLength = 18435});
    return d;
}

ReportDesign oneWeekDesign()
{
    ReportDesign d = sheetDesign(QStringLiteral("rptBlankFormDaily"));
    // A4 upright with narrow side margins: the sheet is 11076 twips wide.
    d.leftMargin = d.rightMargin = 360;
    addDays(d.pageHeader, QString(), 5400, 792, 735);
    drawRules(d, {.xs = {12, 468, 1260, 4464, 5400, 6156, 6948, 7740, 8532, 9324, 10116, 11052},
                  .left = 12, .length = 11064, .headingLeft = 36, .headingLength = 11016, .headingBottomLeft = 12,
                  .headingBottomLength = 11064});
    return d;
}

ReportDesign singleColumnDesign()
{
    ReportDesign d = sheetDesign(QStringLiteral("rptBlankFormSingle"));
    drawRules(d,
              {.xs = {12, 684, 1872, 6012, 6948, 8100, 9540}, .left = 12, .length = 9528, .headingLeft = 36,
               .headingLength = 9504, .headingBottom = 2052, .headingBottomLeft = 0, .headingBottomLength = 9525,
               .headingRule = 630, .firstHeadingRule = 630, .lineHeight = 331, .firstLineRule = 331,
               .footerLength = 9516},
              {{6012, 6019}}, {{6012, 6019}, {8100, 8136}});
    return d;
}

} // namespace

ReportRows CollectionSheetRows(Database& db, const SheetRequest& request)
{
    const bool daily = request.kind == SheetKind::Daily;
    ReportRows rows;
    rows.addField(QStringLiteral("Nos"), FieldType::Number);
    rows.addField(QStringLiteral("Num"), FieldType::Text, 10);
    rows.addField(QStringLiteral("Name"), FieldType::Text, 50);
    rows.addField(QStringLiteral("Balance"), FieldType::Number);
    if (daily)
        rows.addField(QStringLiteral("DailyAmt"), FieldType::Number);

    // The agent's open accounts with their balance before the from-date.
    QSqlQuery q = db.query(QStringLiteral("SELECT p.Num, p.Name, p.DailyAmt, (SELECT SUM(COALESCE(t.Cr_Amt, 0) - "
                                          "COALESCE(t.Dr_Amt, 0)) FROM PipgTran t WHERE t.Num = p.Num AND "
                                          "t.TranDate < ?) FROM PipdaMas p WHERE p.Ano = ? AND p.cl_Dt IS NULL "
                                          "ORDER BY p.Num"),
                           {request.from, request.agent});
    int accounts = 0;
    while (q.next()) {
        ++accounts;
        if (request.blank)
            continue;
        const int r = rows.addRow();
        rows.setValue(r, 0, double(accounts));
        rows.setValue(r, 1, q.value(0).toString());
        rows.setValue(r, 2, q.value(1).toString());
        rows.setValue(r, 3, roundPaise(q.value(3).toDouble()));
        if (daily)
            rows.setValue(r, 4, q.value(2).isNull() ? QVariant() : QVariant(q.value(2).toDouble()));
    }
    if (accounts == 0)
        return rows;

    // Blank lines to the end of the sheet.
    const int per = linesPerSheet(request.kind);
    const int written = rows.rowCount();
    const int total = written == 0 ? per : (written + per - 1) / per * per;
    while (rows.rowCount() < total) {
        const int r = rows.addRow();
        for (int c = 0; c < rows.fieldCount(); ++c)
            rows.setValue(r, c, QVariant());
    }
    return rows;
}

ReportDesign CollectionSheetDesign(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Daily: return singleColumnDesign();
    case SheetKind::OneWeek: return oneWeekDesign();
    case SheetKind::TwoWeek: break;
    }
    return twoWeekDesign();
}

ReportDocument CollectionSheetDocument(Session& session, const SheetRequest& request)
{
    const ReportRows rows = CollectionSheetRows(session.db(), request);
    ReportDesign d = CollectionSheetDesign(request.kind);
    const QDate& from = request.from;
    d.control(QStringLiteral("lblAno")).caption =
        request.agent + QStringLiteral(" - ") + GetAccountName(session, request.agent, AccountKind::PIPG);
    d.control(QStringLiteral("lblSrNo")).caption = QStringLiteral("Sr.\nNo.");
    d.control(QStringLiteral("lblBalance")).caption = QStringLiteral("Op.\nBal.");
    d.control(QStringLiteral("lblNum")).caption = QStringLiteral("A/c\nNo.");
    const QStringList days = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                              QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    QStringList gujaratiBoxes = {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                                 QStringLiteral("Text4")};
    switch (request.kind) {
    case SheetKind::TwoWeek:
        d.control(QStringLiteral("lblFromDate")).caption = dateText(from);
        d.control(QStringLiteral("lblToDate")).caption = dateText(from.addDays(12));
        for (int i = 0; i < 6; ++i) {
            d.control(QStringLiteral("lbl") + days[i]).caption = dayHeading(from.addDays(i));
            d.control(QStringLiteral("lbl") + days[i] + QStringLiteral("1")).caption = dayHeading(from.addDays(7 + i));
        }
        gujaratiBoxes << QStringLiteral("Text5");
        break;
    case SheetKind::OneWeek:
        d.control(QStringLiteral("lblFromDate")).caption =
            QStringLiteral("Date : %1 - %2").arg(dateText(from), dateText(from.addDays(5)));
        for (int i = 0; i < 6; ++i)
            d.control(QStringLiteral("lbl") + days[i]).caption = dayHeading(from.addDays(i));
        break;
    case SheetKind::Daily:
        // The period of the two-week sheet, whose rounds the daily sheet serves.
        d.control(QStringLiteral("lblFromDate")).caption =
            QStringLiteral("Date : %1 - %2").arg(dateText(from), dateText(from.addDays(12)));
        break;
    }
    if (session.Language == QLatin1String("Gujarati")) {
        ReportControl& title = d.control(QStringLiteral("Label1"));
        title.caption = kGujaratiTitle;
        title.font.name = kGujaratiFont;
        title.font.size = 16;
        QStringList own = gujaratiBoxes;
        own << QStringLiteral("lblCName") << QStringLiteral("lblAno");
        for (const QString& name : own) {
            ReportControl& c = d.control(name);
            c.font.name = kGujaratiFont;
            c.font.size = 12;
        }
    }
    // Once the fonts are set: an English name standing in takes an ordinary one.
    setSocietyHeading(session, d.control(QStringLiteral("lblCName")));
    ReportDocument doc = renderReport(d, rows);
    if (request.kind == SheetKind::TwoWeek) {
        // The two-week sheet goes to the wide-carriage printer "DayBook" when
        // this desk has one; the system's default printer stays as it is.
        cSetDfltPrinter printer(session.dlg());
        printer.SetPrinterAsDefault(QStringLiteral("DayBook"));
        doc.printerName = printer.printerName();
    }
    return doc;
}

} // namespace kovira
