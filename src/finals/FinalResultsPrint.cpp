#include "finals/FinalResultsPrint.h"

#include "core/Language.h"

#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "printing/PrinterSwitch.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/ReportLayout.h"
#include "printing/SocietyHeading.h"

namespace kovira {

namespace {

const QString kGujaratiFace = QStringLiteral("Own");

QString money(double amount)
{
    return FormatRupeesPaise(amount, QStringLiteral("."));
}

ReportFont font(const QString& name, double size, bool bold = false)
{
    ReportFont f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    return f;
}

ReportFont arialFont(double size, bool bold = false)
{
    return font(QStringLiteral("Arial"), size, bold);
}

// A size from the settings: a number, or refused naming its key.
double fontSize(const QString& section, const QString& key, const QString& value)
{
    bool ok = false;
    const double size = value.trimmed().toDouble(&ok);
    if (!ok || size <= 0 || size > 200)
        throw KoviraError(QStringLiteral("The font size \"%1\" of %2 in section [%3] of the report settings is not "
                                         "a size in points.")
                              .arg(value, key, section));
    return size;
}

ReportFont settingsFont(const Session& session, const QString& section, const char* nameKey, const char* sizeKey,
                        const QString& defaultSize)
{
    const QString nk = QString::fromLatin1(nameKey);
    const QString sk = QString::fromLatin1(sizeKey);
    return font(session.ReptIni.GetValue(section, nk, QStringLiteral("Arial")), fontSize(section, sk,
                session.ReptIni.GetValue(section, sk, defaultSize)));
}

// Keeps the weight of a design font and takes the name and size.
void setFace(ReportControl& c, const ReportFont& f)
{
    c.font.name = f.name;
    c.font.size = f.size;
}

int margin(const Session& session, const QString& section, const char* key)
{
    return int(roundHalfEven(layoutNumber(session.ReptIni.GetValue(section, QString::fromLatin1(key)))));
}

void applyMargins(const Session& session, const QString& section, ReportDesign& d)
{
    d.topMargin = margin(session, section, "TopMargin");
    d.bottomMargin = margin(session, section, "BottomMargin");
    d.leftMargin = margin(session, section, "LeftMargin");
}

QString caption(const Session& session, const QString& language, const char* key, const char* english)
{
    return languageCaption(session, language, key, english);
}

QString date(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The grid row after the body: the statement's totals row.
int totalsRow(const StatementGrid& grid)
{
    return grid.rowCount() < 3 ? 1 : grid.rowCount() - 2;
}

ReportDocument finish(const ReportDesign& design, const StatementPrintRows& rows, const QString& title,
                      const QString& printer = QString())
{
    ReportDocument doc = renderReport(design, rows.rows);
    doc.title = title;
    doc.printerName = printer;
    return doc;
}

} // namespace

StatementPageRule::StatementPageRule(const Session& session, const QString& section, const QString& textField,
                                     const QStringList& amountFields, const QString& separator, bool gujaratiKeys)
    : m_session(session),
      m_textField(textField),
      m_amountFields(amountFields),
      m_separator(separator),
      m_gujaratiKeys(gujaratiKeys),
      m_style(session.ReptIni.GetValue(section, QStringLiteral("FooterStyle")))
{
    bool ok = false;
    const double n = session.ReptIni.GetValue(section, QStringLiteral("HowManyLine")).trimmed().toDouble(&ok);
    m_hasBlocks = ok;
    m_perBlock = n;
    for (qsizetype i = 0; i < amountFields.size(); ++i)
        m_sums.append(0);
}

int StatementPageRule::addPageLine(ReportRows& rows, const char* key)
{
    const QString k = QString::fromLatin1(key) + (m_gujaratiKeys ? QStringLiteral("Guj") : QString());
    const int r = rows.addRow();
    rows.setValue(r, m_textField, m_session.ReptIni.GetValue(QStringLiteral("General"), k));
    for (qsizetype i = 0; i < m_amountFields.size(); ++i)
        rows.setValue(r, m_amountFields[i], FormatRupeesPaise(m_sums[i], m_separator));
    return r;
}

void StatementPageRule::rowAdded(ReportRows& rows, int row, const QList<double>& amounts)
{
    for (qsizetype i = 0; i < m_sums.size() && i < amounts.size(); ++i)
        m_sums[i] = roundPaise(m_sums[i] + amounts[i]);
    ++m_counter;
    if (!m_hasBlocks || m_perBlock > m_counter)
        return;
    m_counter = 0;
    int last = row;
    if (m_style == QLatin1String("0")) {
        rows.addRow();
        last = rows.addRow();
    } else if (m_style == QLatin1String("1")) {
        addPageLine(rows, "TOT");
        for (double& s : m_sums)
            s = 0;
        last = rows.addRow();
    } else if (m_style == QLatin1String("2")) {
        rows.setPageBreakAfter(addPageLine(rows, "BCF"));
        addPageLine(rows, "BBF");
        return;
    }
    rows.setPageBreakAfter(last);
}

bool gujaratiFontCase(const Session& session, const QString& displayLanguage)
{
    return session.Language == QLatin1String("English") && displayLanguage == QLatin1String("Gujarati");
}

StatementPrintRows buildStatementPrintRows(const Session& session, const StatementPrintRequest& request)
{
    StatementPrintRows out;
    const Statement statement = request.statement;
    const QString section = statementText(statement);
    const StatementGrid& grid = *request.grid;
    const QStringList fields = [&]() -> QStringList {
        switch (statement) {
        case Statement::Tarij:
            return {"Name", "TotCr", "TotDr"};
        case Statement::TrialBalanceTarij:
            return {"Name", "CrAmt", "DrAmt", "TotCr", "TotDr"};
        case Statement::None:
            return {};
        default:
            if (request.twoSided == TwoSidedLayout::TwoColumns)
                return {"CrAc", "CrAmt", "DrAc", "DrAmt"};
            return {"CrAc", "CrAc1", "CrAmt", "CrAmt1", "DrAc", "DrAc1", "DrAmt", "DrAmt1"};
        }
    }();
    for (const QString& f : fields)
        out.rows.addField(f, FieldType::Text, f.endsWith(QLatin1String("Ac")) || f.endsWith(QLatin1String("Ac1"))
                                                      || f == QLatin1String("Name")
                                                  ? 50
                                                  : 15);
    if (statement == Statement::None)
        return out;

    const int last = grid.rowCount() - 3;
    const bool gujaratiKeys = request.displayLanguage != session.Language;
    const QString point = QStringLiteral(".");
    std::unique_ptr<StatementPageRule> rule;
    switch (statement) {
    case Statement::Tarij:
        rule = std::make_unique<StatementPageRule>(session, section, QStringLiteral("Name"),
                                                   QStringList{"TotCr", "TotDr"}, point, gujaratiKeys);
        break;
    case Statement::TrialBalanceTarij:
        rule = std::make_unique<StatementPageRule>(session, section, QStringLiteral("Name"),
                                                   QStringList{"TotCr", "TotDr", "CrAmt", "DrAmt"}, point,
                                                   gujaratiKeys);
        break;
    default:
        rule = std::make_unique<StatementPageRule>(session, section, QStringLiteral("CrAc"),
                                                   QStringList{"CrAmt", "DrAmt"}, point, gujaratiKeys);
        break;
    }
    auto amount = [&](int r, int c) { return roundPaise(textNumber(grid.text(r, c)).value_or(0)); };
    for (int i = 1; i <= last; ++i) {
        const int r = out.rows.addRow();
        QList<double> amounts;
        if (isTwoSided(statement) && request.twoSided == TwoSidedLayout::TwoColumns) {
            out.rows.setValue(r, QStringLiteral("CrAc"), grid.text(i, 0));
            out.rows.setValue(r, QStringLiteral("CrAmt"), money(amount(i, 1)));
            out.rows.setValue(r, QStringLiteral("DrAc"), grid.text(i, 2));
            out.rows.setValue(r, QStringLiteral("DrAmt"), money(amount(i, 3)));
            amounts = {amount(i, 1), amount(i, 3)};
        } else if (isTwoSided(statement)) {
            const double g2 = amount(i, 2);
            const double g5 = amount(i, 5);
            out.rows.setValue(r, g2 > 0 ? QStringLiteral("CrAc1") : QStringLiteral("CrAc"), grid.text(i, 0));
            out.rows.setValue(r, QStringLiteral("CrAmt"), money(amount(i, 1)));
            out.rows.setValue(r, QStringLiteral("CrAmt1"), money(g2));
            out.rows.setValue(r, g5 > 0 ? QStringLiteral("DrAc1") : QStringLiteral("DrAc"), grid.text(i, 3));
            out.rows.setValue(r, QStringLiteral("DrAmt"), money(amount(i, 4)));
            out.rows.setValue(r, QStringLiteral("DrAmt1"), money(g5));
            amounts = {g2, g5};
        } else if (statement == Statement::Tarij) {
            out.rows.setValue(r, QStringLiteral("Name"), grid.text(i, 0));
            out.rows.setValue(r, QStringLiteral("TotCr"), money(amount(i, 1)));
            out.rows.setValue(r, QStringLiteral("TotDr"), money(amount(i, 2)));
            amounts = {amount(i, 1), amount(i, 2)};
        } else {
            out.rows.setValue(r, QStringLiteral("Name"), grid.text(i, 0));
            out.rows.setValue(r, QStringLiteral("TotCr"), money(amount(i, 1)));
            out.rows.setValue(r, QStringLiteral("TotDr"), money(amount(i, 2)));
            out.rows.setValue(r, QStringLiteral("CrAmt"), money(amount(i, 3)));
            out.rows.setValue(r, QStringLiteral("DrAmt"), money(amount(i, 4)));
            amounts = {amount(i, 1), amount(i, 2), amount(i, 3), amount(i, 4)};
        }
        rule->rowAdded(out.rows, r, amounts);
    }
    for (int c = 0; c < 4; ++c)
        out.sums[c] = rule->sum(c);

    if (gujaratiFontCase(session, request.displayLanguage)) {
        const ReportFont own = font(kGujaratiFace, 12);
        out.fonts = {own, own, own, own, own, own};
    } else {
        out.fonts.HeadFont1 = settingsFont(session, section, "FontTN1", "FontTS1", QStringLiteral("12"));
        out.fonts.HeadFont2 = settingsFont(session, section, "FontTN2", "FontTS2", QStringLiteral("12"));
        out.fonts.PrintFont = settingsFont(session, section, "FontName", "FontSize", QStringLiteral("12"));
        out.fonts.PrintFont1 = settingsFont(session, section, "FontName1", "FontSize1", QStringLiteral("12"));
        out.fonts.PrintFont2 = settingsFont(session, section, "FontName2", "FontSize2", QStringLiteral("12"));
        out.fonts.PrintFont3 = settingsFont(session, section, "FontName3", "FontSize3", QStringLiteral("12"));
    }
    return out;
}

// ------------------------------------------------------------------ designs

namespace {

using namespace design_rows;

const ReportFont kArial = arialFont(8.25);
const ReportFont kCourier = font(QStringLiteral("Courier New"), 9.75);
const ReportFont kCourierBold = font(QStringLiteral("Courier New"), 9.75, true);

// The controls of the statements' designs: the Tarij (rptTrial), the trial
// balance with the Tarij (rptTrailTarij), the two-sided statements upright
// (rptBalanceSheet) and across the page (rptBalanceSheetLandScap), and the
// list statements (rptBalance).
const DesignControl kControls[] = {
    {"rptTrial", PH, Lbl, "lblHead1", 144, 0, 10725, 420, "", AC, kArial},
    {"rptTrial", PH, Lbl, "lblHead2", 144, 432, 10725, 435, "", AC, kArial},
    {"rptTrial", PH, Ln, "Line12", 144, 1008, 10794, 0, "", AL, kDefaultFont},
    {"rptTrial", PH, Lbl, "lblDrAc", 144, 1080, 5600, 291, "", AC, kArial},
    {"rptTrial", PH, Lbl, "lblDrAmt", 5900, 1080, 2300, 276, "", AC, kArial},
    {"rptTrial", PH, Lbl, "lblCrAmt", 8400, 1080, 2300, 276, "", AC, kArial},
    {"rptTrial", PH, Ln, "Line1", 0, 1440, 10938, 0, "", AL, kDefaultFont},
    {"rptTrial", DT, Txt, "Text1", 144, 0, 5600, 285, "Name", AL, kArial},
    {"rptTrial", DT, Txt, "Text2", 5900, 0, 2300, 285, "TotCr", AR, kArial},
    {"rptTrial", DT, Txt, "Text4", 8400, 0, 2300, 285, "TotDr", AR, kArial},
    {"rptTrial", PF, Ln, "Line7", 144, 0, 10785, 0, "", AL, kDefaultFont},
    {"rptTrial", RF, Ln, "Line2", 5900, 216, 2300, 0, "", AL, kDefaultFont},
    {"rptTrial", RF, Ln, "Line3", 8400, 216, 2300, 0, "", AL, kDefaultFont},
    {"rptTrial", RF, Lbl, "Label1", 144, 288, 5600, 291, "", AC, kArial},
    {"rptTrial", RF, Lbl, "Label2", 5900, 288, 2300, 276, "", AR, kArial},
    {"rptTrial", RF, Lbl, "Label4", 8400, 288, 2300, 276, "", AR, kArial},
    {"rptTrial", RF, Ln, "Line6", 144, 648, 10725, 0, "", AL, kDefaultFont},
    {"rptTrial", RF, Lbl, "lblFootDegi", 144, 1800, 10725, 288, "", AC, kArial},
    {"rptTrial", RF, Lbl, "lblFootCName", 144, 2088, 10725, 450, "", AC, kArial},
    {"rptTrailTarij", PH, Lbl, "lblHead1", 144, 0, 10725, 420, "", AC, kArial},
    {"rptTrailTarij", PH, Lbl, "lblHead2", 144, 432, 10725, 435, "", AC, kArial},
    {"rptTrailTarij", PH, Ln, "Line12", 144, 1008, 10794, 0, "", AL, kDefaultFont},
    {"rptTrailTarij", PH, Lbl, "lblDrAc", 144, 1080, 4101, 291, "", AC, kArial},
    {"rptTrailTarij", PH, Lbl, "lblCrTot", 4392, 1080, 1512, 276, "", AC, kArial},
    {"rptTrailTarij", PH, Lbl, "lblDrTot", 6048, 1080, 1512, 276, "", AC, kArial},
    {"rptTrailTarij", PH, Lbl, "lblCrAmt", 7704, 1080, 1512, 276, "", AC, kArial},
    {"rptTrailTarij", PH, Lbl, "lblDrAmt", 9360, 1080, 1512, 276, "", AC, kArial},
    {"rptTrailTarij", PH, Ln, "Line1", 0, 1440, 10938, 0, "", AL, kDefaultFont},
    {"rptTrailTarij", DT, Txt, "Text1", 144, 0, 4101, 285, "Name", AL, kArial},
    {"rptTrailTarij", DT, Txt, "Text2", 4392, 0, 1512, 285, "TotCr", AR, kArial},
    {"rptTrailTarij", DT, Txt, "Text4", 6048, 0, 1515, 285, "TotDr", AR, kArial},
    {"rptTrailTarij", DT, Txt, "Text3", 7704, 0, 1512, 285, "CrAmt", AR, kArial},
    {"rptTrailTarij", DT, Txt, "Text5", 9360, 0, 1512, 285, "DrAmt", AR, kArial},
    {"rptTrailTarij", PF, Ln, "Line7", 144, 0, 10785, 0, "", AL, kDefaultFont},
    {"rptTrailTarij", RF, Ln, "Line2", 4392, 216, 1509, 0, "", AL, kDefaultFont},
    {"rptTrailTarij", RF, Ln, "Line3", 6048, 216, 1509, 0, "", AL, kDefaultFont},
    {"rptTrailTarij", RF, Ln, "Line4", 7704, 216, 1509, 0, "", AL, kDefaultFont},
    {"rptTrailTarij", RF, Ln, "Line5", 9360, 216, 1509, 0, "", AL, kDefaultFont},
    {"rptTrailTarij", RF, Lbl, "lblTotal", 144, 288, 4101, 291, "", AC, kArial},
    {"rptTrailTarij", RF, Lbl, "lblCrTot1", 4392, 288, 1512, 276, "", AR, kArial},
    {"rptTrailTarij", RF, Lbl, "lblDrTot1", 6048, 288, 1512, 276, "", AR, kArial},
    {"rptTrailTarij", RF, Lbl, "lblCrAmt1", 7704, 288, 1512, 276, "", AR, kArial},
    {"rptTrailTarij", RF, Lbl, "lblDrAmt1", 9360, 288, 1512, 276, "", AR, kArial},
    {"rptTrailTarij", RF, Ln, "Line6", 144, 648, 10725, 0, "", AL, kDefaultFont},
    {"rptBalanceSheet", RH, Lbl, "lblHead1", 144, 0, 10572, 420, "", AC, kArial},
    {"rptBalanceSheet", RH, Lbl, "lblHead2", 144, 432, 10572, 375, "", AC, kArial},
    {"rptBalanceSheet", PH, Lbl, "lblCrAc", 144, 216, 3225, 363, "", AC, kCourier},
    {"rptBalanceSheet", PH, Lbl, "lblCrAmt", 3456, 216, 1956, 348, "", AC, kCourier},
    {"rptBalanceSheet", PH, Lbl, "lblDrAc", 5616, 216, 3234, 348, "", AC, kCourier},
    {"rptBalanceSheet", PH, Lbl, "lblDrAmt", 9000, 216, 1668, 348, "", AC, kCourier},
    {"rptBalanceSheet", PH, Ln, "Line12", 0, 144, 10728, 0, "", AL, kDefaultFont},
    {"rptBalanceSheet", PH, Ln, "Line6", 0, 576, 10728, 0, "", AL, kDefaultFont},
    {"rptBalanceSheet", PH, Ln, "Line10", 0, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", PH, Ln, "Line7", 3384, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", PH, Ln, "Line8", 5472, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", PH, Ln, "Line9", 8856, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", PH, Ln, "Line11", 10728, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", DT, Txt, "Text1", 144, 0, 3234, 285, "CrAc1", AL, kArial},
    {"rptBalanceSheet", DT, Txt, "Text3", 5616, 0, 3234, 285, "DrAc1", AL, kArial},
    {"rptBalanceSheet", DT, Txt, "Text2", 3528, 0, 1791, 285, "CrAmt1", AR, kArial},
    {"rptBalanceSheet", DT, Txt, "Text4", 8928, 0, 1719, 285, "DrAmt1", AR, kArial},
    {"rptBalanceSheet", DT, Txt, "Text5", 3384, 0, 1647, 285, "CrAmt", AR, kArial},
    {"rptBalanceSheet", DT, Txt, "Text6", 8856, 0, 1575, 285, "DrAmt", AR, kArial},
    {"rptBalanceSheet", DT, Txt, "Text7", 288, 0, 3090, 285, "CrAc", AL, kArial},
    {"rptBalanceSheet", DT, Txt, "Text8", 5760, 0, 3090, 285, "DrAc", AL, kArial},
    {"rptBalanceSheet", DT, Ln, "Line3", 0, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheet", DT, Ln, "Line1", 3384, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheet", DT, Ln, "Line2", 5472, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheet", DT, Ln, "Line4", 8856, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheet", DT, Ln, "Line5", 10728, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheet", PF, Ln, "Line20", 0, 0, 10728, 0, "", AL, kDefaultFont},
    {"rptBalanceSheet", RF, Lbl, "Label1", 144, 72, 3234, 363, "", AC, kArial},
    {"rptBalanceSheet", RF, Lbl, "Label2", 3456, 72, 1941, 348, "", AR, kArial},
    {"rptBalanceSheet", RF, Lbl, "Label3", 5616, 72, 3234, 348, "", AC, kArial},
    {"rptBalanceSheet", RF, Lbl, "Label4", 9000, 72, 1668, 348, "", AR, kArial},
    {"rptBalanceSheet", RF, Lbl, "lblFootDegi", 144, 1800, 10566, 288, "", AC, kArial},
    {"rptBalanceSheet", RF, Lbl, "lblFootCName", 144, 2088, 10566, 450, "", AC, kArial},
    {"rptBalanceSheet", RF, Ln, "Line13", 0, 0, 10728, 0, "", AL, kDefaultFont},
    {"rptBalanceSheet", RF, Ln, "Line14", 0, 432, 10728, 0, "", AL, kDefaultFont},
    {"rptBalanceSheet", RF, Ln, "Line19", 0, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", RF, Ln, "Line15", 3384, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", RF, Ln, "Line16", 5472, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", RF, Ln, "Line17", 8856, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheet", RF, Ln, "Line18", 10728, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RH, Lbl, "lblHead1", 144, 0, 14835, 420, "", AC, kArial},
    {"rptBalanceSheetLandScap", RH, Lbl, "lblHead2", 144, 432, 14835, 375, "", AC, kArial},
    {"rptBalanceSheetLandScap", PH, Lbl, "lblCrAc", 144, 187, 3225, 363, "", AC, kCourierBold},
    {"rptBalanceSheetLandScap", PH, Lbl, "lblCrAmt", 5616, 202, 1791, 345, "", AC, kCourierBold},
    {"rptBalanceSheetLandScap", PH, Lbl, "lblDrAc", 7574, 202, 3443, 345, "", AC, kCourierBold},
    {"rptBalanceSheetLandScap", PH, Lbl, "lblDrAmt", 13118, 216, 1784, 348, "", AC, kCourierBold},
    {"rptBalanceSheetLandScap", PH, Ln, "Line12", 0, 144, 14991, 0, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", PH, Ln, "Line6", 0, 576, 14991, 0, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", PH, Ln, "Line10", 0, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", PH, Ln, "Line7", 3600, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", PH, Ln, "Line25", 7460, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", PH, Ln, "Line26", 7489, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", PH, Ln, "Line24", 11089, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", PH, Ln, "Line11", 14978, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Txt, "Text1", 144, 0, 3450, 285, "CrAc1", AL, kArial},
    {"rptBalanceSheetLandScap", DT, Txt, "Text3", 7604, 0, 3450, 285, "DrAc1", AL, kArial},
    {"rptBalanceSheetLandScap", DT, Txt, "Text2", 5530, 0, 1858, 285, "CrAmt1", AR, kArial},
    {"rptBalanceSheetLandScap", DT, Txt, "Text4", 13076, 0, 1843, 285, "DrAmt1", AR, kArial},
    {"rptBalanceSheetLandScap", DT, Txt, "Text5", 3600, 0, 1849, 285, "CrAmt", AR, kArial},
    {"rptBalanceSheetLandScap", DT, Txt, "Text6", 11132, 0, 1858, 285, "DrAmt", AR, kArial},
    {"rptBalanceSheetLandScap", DT, Txt, "Text7", 288, 0, 3306, 285, "CrAc", AL, kArial},
    {"rptBalanceSheetLandScap", DT, Txt, "Text8", 7748, 0, 3312, 285, "DrAc", AL, kArial},
    {"rptBalanceSheetLandScap", DT, Ln, "Line3", 0, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Ln, "Line1", 3600, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Ln, "Line21", 5530, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Ln, "Line22", 7460, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Ln, "Line9", 7489, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Ln, "Line2", 11089, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Ln, "Line4", 13048, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Ln, "Line5", 14978, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", DT, Ln, "Line18", 0, 316, 14991, 0, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", PF, Ln, "Line20", 0, 0, 14991, 0, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RF, Lbl, "Label1", 144, 72, 3234, 363, "", AC, kArial},
    {"rptBalanceSheetLandScap", RF, Lbl, "Label2", 5153, 58, 2240, 345, "", AR, kArial},
    {"rptBalanceSheetLandScap", RF, Lbl, "Label3", 7546, 58, 3472, 345, "", AC, kArial},
    {"rptBalanceSheetLandScap", RF, Lbl, "Label4", 12669, 58, 2235, 345, "", AR, kArial},
    {"rptBalanceSheetLandScap", RF, Lbl, "lblFootDegi", 144, 1510, 14829, 288, "", AC, kArial},
    {"rptBalanceSheetLandScap", RF, Lbl, "lblFootCName", 144, 1798, 14829, 450, "", AC, kArial},
    {"rptBalanceSheetLandScap", RF, Ln, "Line13", 0, 0, 14991, 0, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RF, Ln, "Line14", 0, 432, 14991, 0, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RF, Ln, "Line19", 0, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RF, Ln, "Line15", 3600, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RF, Ln, "Line17", 7460, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RF, Ln, "Line30", 7489, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RF, Ln, "Line29", 11089, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalanceSheetLandScap", RF, Ln, "Line27", 14978, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", RH, Lbl, "lblHead1", 144, 0, 10716, 420, "", AC, kArial},
    {"rptBalance", RH, Lbl, "lblHead2", 144, 432, 10716, 375, "", AC, kArial},
    {"rptBalance", PH, Lbl, "lblCrAc", 144, 144, 3450, 435, "", AC, kArial},
    {"rptBalance", PH, Lbl, "lblCrAmt", 3672, 144, 1668, 420, "", AC, kArial},
    {"rptBalance", PH, Lbl, "lblDrAc", 5616, 144, 3456, 420, "", AC, kArial},
    {"rptBalance", PH, Lbl, "lblDrAmt", 9144, 144, 1668, 420, "", AC, kArial},
    {"rptBalance", PH, Ln, "Line12", 0, 144, 10872, 0, "", AL, kDefaultFont},
    {"rptBalance", PH, Ln, "Line6", 0, 576, 10872, 0, "", AL, kDefaultFont},
    {"rptBalance", PH, Ln, "Line10", 0, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", PH, Ln, "Line7", 3672, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", PH, Ln, "Line8", 5472, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", PH, Ln, "Line9", 9144, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", PH, Ln, "Line11", 10872, 144, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", DT, Txt, "Text1", 144, 0, 3450, 285, "CrAc", AL, kArial},
    {"rptBalance", DT, Txt, "Text2", 3672, 0, 1647, 285, "CrAmt", AR, kArial},
    {"rptBalance", DT, Txt, "Text3", 5616, 0, 3456, 285, "DrAc", AL, kArial},
    {"rptBalance", DT, Txt, "Text4", 9144, 0, 1647, 285, "DrAmt", AR, kArial},
    {"rptBalance", DT, Ln, "Line3", 0, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalance", DT, Ln, "Line1", 3672, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalance", DT, Ln, "Line2", 5472, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalance", DT, Ln, "Line4", 9144, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalance", DT, Ln, "Line5", 10872, 0, 0, 315, "", AL, kDefaultFont},
    {"rptBalance", PF, Ln, "Line20", 0, 0, 10872, 0, "", AL, kDefaultFont},
    {"rptBalance", RF, Lbl, "Label1", 144, 0, 3450, 435, "", AC, kArial},
    {"rptBalance", RF, Lbl, "Label2", 3672, 0, 1653, 420, "", AR, kArial},
    {"rptBalance", RF, Lbl, "Label3", 5616, 0, 3456, 420, "", AC, kArial},
    {"rptBalance", RF, Lbl, "Label4", 9144, 0, 1668, 420, "", AR, kArial},
    {"rptBalance", RF, Ln, "Line13", 0, 0, 10872, 0, "", AL, kDefaultFont},
    {"rptBalance", RF, Ln, "Line14", 0, 432, 10872, 0, "", AL, kDefaultFont},
    {"rptBalance", RF, Ln, "Line19", 0, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", RF, Ln, "Line15", 3672, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", RF, Ln, "Line16", 5472, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", RF, Ln, "Line17", 9144, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", RF, Ln, "Line18", 10872, 0, 0, 420, "", AL, kDefaultFont},
    {"rptBalance", RF, Lbl, "lblFootDegi", 144, 1800, 10638, 288, "", AC, kArial},
    {"rptBalance", RF, Lbl, "lblFootCName", 144, 2088, 10638, 450, "", AC, kArial},
};

ReportDesign statementDesign(const char* name, int reportHeader, int pageHeader, int detail, int reportFooter)
{
    ReportDesign d(QString::fromLatin1(name));
    d.reportHeader.height = reportHeader;
    d.pageHeader.height = pageHeader;
    d.detail.height = detail;
    d.pageFooter.height = 90;
    d.reportFooter.height = reportFooter;
    addDesignControls(d, kControls);
    return d;
}

} // namespace

ReportDesign rptTrial()
{
    return statementDesign("rptTrial", 0, 1500, 315, 2538);
}

ReportDesign rptTrailTarij()
{
    ReportDesign d = statementDesign("rptTrailTarij", 0, 1500, 315, 2538);
    for (const char* amount : {"Text2", "Text4", "Text3", "Text5"})
        d.detail.control(QString::fromLatin1(amount)).format = QStringLiteral("0.00");
    return d;
}

ReportDesign rptBalanceSheet()
{
    return statementDesign("rptBalanceSheet", 915, 585, 315, 2538);
}

ReportDesign rptBalanceSheetLandScap()
{
    ReportDesign d = statementDesign("rptBalanceSheetLandScap", 915, 576, 316, 2248);
    d.setLandscape(true);
    return d;
}

// ------------------------------------------------------------------ the prints

namespace {

ReportDocument printTarij(Session& session, const StatementPrintRequest& request, const StatementPrintRows& rows)
{
    const QString section = statementText(Statement::Tarij);
    const QString lang = request.displayLanguage;
    const bool own = gujaratiFontCase(session, lang);
    const ReportFont own12 = font(kGujaratiFace, 12);
    ReportDesign d = rptTrial();
    d.control(QStringLiteral("lblHead2")).caption = caption(session, lang, "lblTarij", "Tarij")
                                                    + QStringLiteral("      ") + date(request.from)
                                                    + QStringLiteral(" - ") + date(request.to);
    d.control(QStringLiteral("lblHead1")).font = rows.fonts.HeadFont1;
    setSocietyHeading(session, d.control(QStringLiteral("lblHead1")));
    d.control(QStringLiteral("lblHead2")).font = rows.fonts.HeadFont2;
    d.control(QStringLiteral("lblDrAc")).caption = caption(session, lang, "lblDescription", "Particulars");
    d.control(QStringLiteral("lblDrAmt")).caption = caption(session, lang, "lblCr_Amt", "Credit");
    d.control(QStringLiteral("lblCrAmt")).caption = caption(session, lang, "lblDr_Amt", "Debit");
    for (const char* c : {"lblDrAc", "lblDrAmt", "lblCrAmt", "Text2", "Text4"})
        d.control(QString::fromLatin1(c)).font = own ? own12 : rows.fonts.PrintFont3;
    d.control(QStringLiteral("Text1")).font = own ? own12 : rows.fonts.PrintFont2;
    const StatementGrid& grid = *request.grid;
    const int t = totalsRow(grid);
    d.control(QStringLiteral("Label1")).caption = caption(session, lang, "lblTotal", "Total");
    d.control(QStringLiteral("Label2")).caption = money(textNumber(grid.text(t, 1)).value_or(0));
    d.control(QStringLiteral("Label4")).caption = money(textNumber(grid.text(t, 2)).value_or(0));
    for (const char* c : {"Label1", "Label2", "Label4"})
        d.control(QString::fromLatin1(c)).font = own ? own12 : rows.fonts.PrintFont;
    applyMargins(session, section, d);
    for (const char* c : {"lblFootDegi", "lblFootCName"})
        d.control(QString::fromLatin1(c)).font = own ? own12 : rows.fonts.PrintFont3;
    setSigningFooter(d, session.ReptIni.GetValue(section, QStringLiteral("Degi")),
                     request.compInfo.GetValue(lang, QStringLiteral("key1")));
    return finish(d, rows, section);
}

ReportDocument printTrialTarij(Session& session, const StatementPrintRequest& request,
                               const StatementPrintRows& rows)
{
    const QString section = statementText(Statement::TrialBalanceTarij);
    const QString lang = request.displayLanguage;
    const bool own = gujaratiFontCase(session, lang);
    ReportDesign d = rptTrailTarij();
    const QStringList captions{"lblDrAc", "lblCrAmt", "lblDrAmt", "lblCrTot", "lblDrTot"};
    if (own) {
        d.control(QStringLiteral("lblHead1")).font = font(kGujaratiFace, 14);
        d.control(QStringLiteral("lblHead2")).font = font(kGujaratiFace, 14);
        for (const QString& c : captions)
            d.control(c).font = font(kGujaratiFace, 12);
        d.control(QStringLiteral("lblHead1")).caption = request.compInfo.GetValue(lang, QStringLiteral("key1"));
    } else {
        d.control(QStringLiteral("lblHead1")).font = rows.fonts.HeadFont1;
        d.control(QStringLiteral("lblHead2")).font = rows.fonts.HeadFont2;
        for (const QString& c : captions)
            d.control(c).font = rows.fonts.PrintFont;
        setSocietyHeading(session, d.control(QStringLiteral("lblHead1")));
    }
    d.control(QStringLiteral("lblHead2")).caption =
        lang == QLatin1String("Gujarati")
            ? date(request.from) + QStringLiteral(" XI ") + date(request.to)
                  + QStringLiteral(" Na ROJNU TaRIJ-KaCU SRVeYU")
            : QStringLiteral(" Tarij-Trial Balance as on Date ") + date(request.from) + QStringLiteral(" to ")
                  + date(request.to);
    d.control(QStringLiteral("lblDrAc")).caption = caption(session, lang, "lblAcName", "Account Name");
    d.control(QStringLiteral("lblCrAmt")).caption = caption(session, lang, "lblCr_Amt", "Credit Balance");
    d.control(QStringLiteral("lblDrAmt")).caption = caption(session, lang, "lblDr_Amt", "Debit Balance");
    d.control(QStringLiteral("lblCrTot")).caption = caption(session, lang, "lblCr_Tot", "Total Credit");
    d.control(QStringLiteral("lblDrTot")).caption = caption(session, lang, "lblDr_Tot", "Total Debit");
    d.control(QStringLiteral("Text1")).font = own ? font(kGujaratiFace, 12) : rows.fonts.PrintFont2;
    for (const char* c : {"Text2", "Text4", "Text3", "Text5"})
        d.control(QString::fromLatin1(c)).font = own ? font(kGujaratiFace, 12) : rows.fonts.PrintFont1;
    d.control(QStringLiteral("lblTotal")).caption = caption(session, lang, "lblTotal", "Total");
    d.control(QStringLiteral("lblCrTot1")).caption = money(rows.sums[0]);
    d.control(QStringLiteral("lblDrTot1")).caption = money(rows.sums[1]);
    d.control(QStringLiteral("lblCrAmt1")).caption = money(rows.sums[2]);
    d.control(QStringLiteral("lblDrAmt1")).caption = money(rows.sums[3]);
    for (const char* c : {"lblTotal", "lblCrAmt1", "lblDrAmt1", "lblCrTot1", "lblDrTot1"})
        d.control(QString::fromLatin1(c)).font = own ? font(kGujaratiFace, 12) : rows.fonts.PrintFont;
    applyMargins(session, section, d);
    return finish(d, rows, section);
}

struct TwoSidedHeading {
    const char* english;
    const char* gujarati;
    const char* left;
    const char* right;
    const char* leftEnglish;
    const char* rightEnglish;
};

TwoSidedHeading twoSidedHeading(Statement statement)
{
    switch (statement) {
    case Statement::TrialBalance:
        return {"TRIAL BALANCE SHEET AS ON DATE  ", " Na ROJNU KaCU SRVeYU", "optCredit", "optDebit", "Credit",
                "Debit"};
    case Statement::BalanceSheet:
        return {"BALANCE SHEET AS ON DATE  ", " Na ROJNU PaKU SRVeYU", "optLiability", "optAssets", "Liabilities",
                "Assets"};
    default:
        return {"PROFIT & LOSS AS ON DATE  ", " Na ROJNU NFa-NUKsaN kaTU", "optIncome", "optExpance", "Income",
                "Expenses"};
    }
}

ReportDocument printTwoSided(Session& session, const StatementPrintRequest& request, const StatementPrintRows& rows)
{
    const QString section = statementText(request.statement);
    const QString lang = request.displayLanguage;
    const bool own = gujaratiFontCase(session, lang);

    QString printType = session.ReptIni.GetValue(section, QStringLiteral("PrintType"));
    if (printType.isEmpty()) {
        session.ReptIni.WriteValue(section, QStringLiteral("PrintType"), QStringLiteral("P"));
        printType = QStringLiteral("P");
    }
    const bool twoColumns = request.twoSided == TwoSidedLayout::TwoColumns;
    const bool landscape = printType == QLatin1String("L") && !twoColumns;
    ReportDesign d = twoColumns ? rptBalance() : landscape ? rptBalanceSheetLandScap() : rptBalanceSheet();

    // Headings, column captions and the foot.
    const TwoSidedHeading h = twoSidedHeading(request.statement);
    d.control(QStringLiteral("lblHead1")).caption =
        lang != session.Language ? request.compInfo.GetValue(lang, QStringLiteral("key1")) : societyName(session);
    d.control(QStringLiteral("lblHead2")).caption =
        lang == QLatin1String("Gujarati")
            ? QStringLiteral("TaRIk  ") + date(request.to) + QString::fromLatin1(h.gujarati)
            : QString::fromLatin1(h.english) + date(request.to);
    d.control(QStringLiteral("lblCrAc")).caption = caption(session, lang, h.left, h.leftEnglish);
    d.control(QStringLiteral("lblDrAc")).caption = caption(session, lang, h.right, h.rightEnglish);
    d.control(QStringLiteral("lblHead1")).font = rows.fonts.HeadFont1;
    d.control(QStringLiteral("lblHead2")).font = rows.fonts.HeadFont2;
    d.control(QStringLiteral("lblFootDegi")).font = rows.fonts.PrintFont3;
    d.control(QStringLiteral("lblFootCName")).font = rows.fonts.PrintFont3;
    setSigningFooter(d, session.ReptIni.GetValue(section, QStringLiteral("Degi")),
                     request.compInfo.GetValue(lang, QStringLiteral("key1")));

    // The font rule: the Gujarati font, or the section's font.
    auto faceFor = [&](const QString& defaultSize) {
        if (own)
            return font(kGujaratiFace, 12);
        return settingsFont(session, section, "FontName", "FontSize", defaultSize);
    };
    const ReportFont captionFace = faceFor(QStringLiteral("9"));
    const ReportFont detailFace = faceFor(QStringLiteral("10"));
    const QString amountCaption = caption(session, lang, "lblAmount", "Amount");
    d.control(QStringLiteral("lblCrAmt")).caption = amountCaption;
    d.control(QStringLiteral("lblDrAmt")).caption = amountCaption;
    for (const char* c : {"lblDrAc", "lblDrAmt", "lblCrAc", "lblCrAmt"})
        setFace(d.control(QString::fromLatin1(c)), captionFace);
    for (int i = 1; i <= (twoColumns ? 4 : 8); ++i) {
        ReportControl& c = d.control(QStringLiteral("Text%1").arg(i));
        setFace(c, detailFace);
        c.font.bold = !twoColumns && i <= 4;
    }
    const StatementGrid& grid = *request.grid;
    const int t = totalsRow(grid);
    const TwoSidedColumns columns = twoSidedColumns(request.twoSided);
    const QString total = caption(session, lang, "lblTotal", "Total");
    d.control(QStringLiteral("Label1")).caption = total;
    d.control(QStringLiteral("Label2")).caption = money(textNumber(grid.text(t, columns.crTotal)).value_or(0));
    d.control(QStringLiteral("Label3")).caption = total;
    d.control(QStringLiteral("Label4")).caption = money(textNumber(grid.text(t, columns.drTotal)).value_or(0));
    for (const char* c : {"Label1", "Label2", "Label3", "Label4"})
        setFace(d.control(QString::fromLatin1(c)), captionFace);

    applyMargins(session, section, d);
    QString printer;
    if (landscape) {
        // The wide statements go to the society's wide-stationery printer
        // when this desk has one.
        cSetDfltPrinter wide(session.dlg());
        wide.SetPrinterAsDefault(QStringLiteral("DayBook"));
        printer = wide.printerName();
        if (session.ReptIni.GetValue(section, QStringLiteral("HLine")).isEmpty())
            session.ReptIni.WriteValue(section, QStringLiteral("HLine"), QStringLiteral("N"));
        if (session.ReptIni.GetValue(section, QStringLiteral("HLine")) == QLatin1String("N"))
            d.control(QStringLiteral("Line18")).visible = false;
    }
    return finish(d, rows, section, printer);
}

} // namespace

ReportDocument renderStatementPrint(Session& session, const StatementPrintRequest& request)
{
    if (request.statement == Statement::None || !request.grid)
        throw KoviraError(QStringLiteral("There is no statement to print."));
    const StatementPrintRows rows = buildStatementPrintRows(session, request);
    switch (request.statement) {
    case Statement::Tarij:
        return printTarij(session, request, rows);
    case Statement::TrialBalanceTarij:
        return printTrialTarij(session, request, rows);
    default:
        return printTwoSided(session, request, rows);
    }
}

void printStatement(Session& session, const StatementPrintRequest& request)
{
    const ReportDocument doc = renderStatementPrint(session, request);
    session.dlg().previewReport(doc);
}

// ------------------------------------------------------------------ the list statements

ReportDesign rptBalance()
{
    ReportDesign d = statementDesign("rptBalance", 915, 600, 315, 2538);
    d.detail.control(QStringLiteral("Text2")).format = QStringLiteral("#,##0.00");
    return d;
}

ReportDocument renderStatementListsPrint(Session& session, const StatementLists& lists)
{
    const QString section = QStringLiteral("BalanceSheet");
    const QString lang = session.Language;
    const QString separator = session.ReptIni.GetValue(section, QStringLiteral("DevidrStyle"));
    const ReportFont font1 = settingsFont(session, section, "FontName1", "FontSize1", QStringLiteral("12"));
    const ReportFont font2 = settingsFont(session, section, "FontName2", "FontSize2", QStringLiteral("12"));

    // The print buffer: both lists side by side, their total rows left to
    // the report footer.
    ReportRows rows;
    for (const char* f : {"DrAc", "DrAmt", "CrAc", "CrAmt"})
        rows.addField(QString::fromLatin1(f), FieldType::Text, qstrcmp(f + 2, "Amt") == 0 ? 12 : 50);
    StatementPageRule rule(session, section, QStringLiteral("CrAc"), {QStringLiteral("CrAmt"), QStringLiteral("DrAmt")},
                           separator);
    const qsizetype lines = std::min(lists.liabilities.size(), lists.assets.size());
    for (qsizetype i = 0; i + 1 < lines; ++i) {
        const StatementListRow& cr = lists.liabilities[i];
        const StatementListRow& dr = lists.assets[i];
        const int r = rows.addRow();
        rows.setValue(r, QStringLiteral("CrAc"), cr.text.trimmed());
        rows.setValue(r, QStringLiteral("CrAmt"), FormatRupeesPaise(cr.amount, separator));
        rows.setValue(r, QStringLiteral("DrAc"), dr.text.trimmed());
        rows.setValue(r, QStringLiteral("DrAmt"), FormatRupeesPaise(dr.amount, separator));
        rule.rowAdded(rows, r, {cr.amount, dr.amount});
    }

    ReportDesign d = rptBalance();
    for (const char* c : {"Text1", "Text3", "lblDrAc", "lblDrAmt", "lblCrAc", "lblCrAmt", "lblHead2", "Label1",
                          "Label2", "Label3", "Label4"})
        d.control(QString::fromLatin1(c)).font = font1;
    for (const char* c : {"Text2", "Text4", "lblHead1"})
        d.control(QString::fromLatin1(c)).font = font2;
    setSocietyHeading(session, d.control(QStringLiteral("lblHead1")));
    const QString total = caption(session, lang, "lblTotal", "Total");
    d.control(QStringLiteral("Label1")).caption = total;
    d.control(QStringLiteral("Label3")).caption = total;
    const QString amount = caption(session, lang, "lblAmount", "Amount");
    d.control(QStringLiteral("lblCrAmt")).caption = amount;
    d.control(QStringLiteral("lblDrAmt")).caption = amount;
    const QString to = date(lists.to);
    if (lists.ST == kTradingAccount) {
        d.control(QStringLiteral("lblCrAc")).caption = caption(session, lang, "optSales", "Sales");
        d.control(QStringLiteral("lblDrAc")).caption = caption(session, lang, "optPurchase", "Purchase");
        d.control(QStringLiteral("lblHead2")).caption =
            caption(session, lang, "lblDate", "Date") + QStringLiteral("  ") + to + QLatin1Char(' ')
            + caption(session, lang, "lblNaRoj", "") + QStringLiteral("  ")
            + caption(session, lang, "lblTrading", "Trading A/c");
    } else {
        d.control(QStringLiteral("lblCrAc")).caption = caption(session, lang, "optLiability", "Liabilities");
        d.control(QStringLiteral("lblDrAc")).caption = caption(session, lang, "optAssets", "Assets");
        d.control(QStringLiteral("lblHead2")).caption =
            lang == QLatin1String("Gujarati") ? QStringLiteral("TaRIk  ") + to + QStringLiteral(" Na ROJNU KaCU SRVeYU")
                                              : QStringLiteral("TRIAL BALANCE SHEET AS ON DATE  ") + to;
    }
    if (!lists.liabilities.isEmpty())
        d.control(QStringLiteral("Label2")).caption = lists.liabilities.last().amountText;
    if (!lists.assets.isEmpty())
        d.control(QStringLiteral("Label4")).caption = lists.assets.last().amountText;
    setSigningFooter(d, session.ReptIni.GetValue(section, QStringLiteral("Degi")), societyName(session));
    ReportDocument doc = renderReport(d, rows);
    doc.title = QStringLiteral("Kovira - rptBalance (DataReport)");
    return doc;
}

ReportDocument renderTarijPrint(Session& session, const StatementGrid& grid, const QDate& from, const QDate& to)
{
    const QString section = QStringLiteral("Tarij");
    const QString lang = session.Language;
    const QString separator = session.ReptIni.GetValue(section, QStringLiteral("DevidrStyle"));
    const ReportFont font0 = settingsFont(session, section, "FontName", "FontSize", QStringLiteral("12"));
    const ReportFont font1 = settingsFont(session, section, "FontName1", "FontSize1", QStringLiteral("12"));
    const ReportFont font2 = settingsFont(session, section, "FontName2", "FontSize2", QStringLiteral("12"));

    // The print buffer: the grid from the opening cash to the closing cash.
    ReportRows rows;
    rows.addField(QStringLiteral("Name"), FieldType::Text, 50);
    rows.addField(QStringLiteral("TotCr"), FieldType::Text, 12);
    rows.addField(QStringLiteral("TotDr"), FieldType::Text, 12);
    StatementPageRule rule(session, section, QStringLiteral("Name"), {QStringLiteral("TotCr"), QStringLiteral("TotDr")},
                           separator);
    for (int i = 1; i <= grid.rowCount() - 3; ++i) {
        const double cr = roundPaise(textNumber(grid.text(i, 1)).value_or(0));
        const double dr = roundPaise(textNumber(grid.text(i, 2)).value_or(0));
        const int r = rows.addRow();
        rows.setValue(r, QStringLiteral("Name"), grid.text(i, 0).trimmed());
        rows.setValue(r, QStringLiteral("TotCr"), FormatRupeesPaise(cr, separator));
        rows.setValue(r, QStringLiteral("TotDr"), FormatRupeesPaise(dr, separator));
        rule.rowAdded(rows, r, {cr, dr});
    }

    ReportDesign d = rptTrial();
    for (const char* c : {"Text1", "lblHead1", "lblHead2"})
        d.control(QString::fromLatin1(c)).font = font0;
    for (const char* c : {"lblDrAc", "lblDrAmt", "lblCrAmt", "Label1", "Label2", "Label4"})
        d.control(QString::fromLatin1(c)).font = font1;
    for (const char* c : {"Text2", "Text4"})
        d.control(QString::fromLatin1(c)).font = font2;
    setSocietyHeading(session, d.control(QStringLiteral("lblHead1")));
    LanguageText title = LanguageCaptionIn(session, lang, QStringLiteral("lblTarij"), QStringLiteral("Tarij"));
    title.text += QStringLiteral("      ") + date(from) + QStringLiteral(" - ") + date(to);
    setPrintedCaption(session, d.control(QStringLiteral("lblHead2")), title);
    const struct {
        const char* control;
        const char* key;
        const char* english;
    } headings[] = {{"lblDrAc", "lblDescription", "Particulars"},
                    {"lblDrAmt", "lblCr_Amt", "Credit"},
                    {"lblCrAmt", "lblDr_Amt", "Debit"},
                    {"Label1", "lblTotal", "Total"}};
    for (const auto& h : headings)
        setPrintedCaption(session, d.control(QString::fromLatin1(h.control)),
                          LanguageCaptionIn(session, lang, QString::fromLatin1(h.key), QString::fromLatin1(h.english)));
    const int t = totalsRow(grid);
    d.control(QStringLiteral("Label2")).caption = grid.text(t, 1);
    d.control(QStringLiteral("Label4")).caption = grid.text(t, 2);
    setSigningFooter(d, session.ReptIni.GetValue(section, QStringLiteral("Degi")), societyName(session));
    ReportDocument doc = renderReport(d, rows);
    doc.title = QStringLiteral("Kovira - rptTrial (DataReport)");
    return doc;
}

} // namespace kovira
