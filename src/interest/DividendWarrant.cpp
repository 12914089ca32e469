#include "interest/DividendWarrant.h"

#include "core/AmountInWords.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/runtime/ReportRows.h"
#include "printing/SocietyHeading.h"

#include <QSqlRecord>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Dividend Warrent");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

QList<WarrantRow> warrantRows(Database& db, const QString& year)
{
    QList<WarrantRow> rows;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT d.Mno, m.Name, d.Div_Amt, d.Div_Rate, d.Div_Date, d.Sh_Amt FROM Dividand d "
                            "INNER JOIN MMMember m ON m.Mno = d.Mno WHERE d.Div_Year = ? ORDER BY d.Mno"),
             {year.trimmed()}))
        rows.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed(), r.value(2).toDouble(),
                     r.value(3).toDouble(), storedDate(r.value(4)), r.value(5).toDouble()});
    return rows;
}

QMap<QString, QDate> settledDividends(Database& db, const QString& year, const QStringList& mnos)
{
    QMap<QString, QDate> settled;
    for (const QString& mno : mnos) {
        const QList<QSqlRecord> r = db.records(
            QStringLiteral("SELECT PDate FROM Dividand WHERE Div_Year = ? AND Mno = ? AND PDate IS NOT NULL"),
            {year.trimmed(), mno.trimmed()});
        if (!r.isEmpty())
            settled.insert(mno.trimmed(), storedDate(r.first().value(0)));
    }
    return settled;
}

double warrantShares(double shAmt)
{
    return shAmt / 100.0;
}

QDate warrantLastDate(const QDate& declared)
{
    return declared.isValid() ? declared.addYears(3) : QDate();
}

double setWarrantAmount(Session& session, const QString& year, const QString& mno, const QString& typed)
{
    const std::optional<double> amount = parseTypedAmount(typed, TypedSign::NoSign);
    if (!amount)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The dividend amount \"%1\" %2")
                             .arg(typed.trimmed(), typedAmountRefusal(typed, TypedSign::NoSign)));
    Database& db = session.db();
    Transaction t(db);
    const QList<QSqlRecord> row = db.records(
        QStringLiteral("SELECT PDate FROM Dividand WHERE Div_Year = ? AND Mno = ?"), {year.trimmed(), mno.trimmed()});
    if (row.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("Member %1 has no dividend of the year %2.").arg(mno, year));
    if (!row.first().value(0).isNull())
        refuseWithNotice(session, kTitle,
                         QStringLiteral("The dividend of member %1 is already settled; its amount stays.").arg(mno));
    db.exec(QStringLiteral("UPDATE Dividand SET Div_Amt = ? WHERE Div_Year = ? AND Mno = ? AND PDate IS NULL"),
            {*amount, year.trimmed(), mno.trimmed()});
    t.commit();
    return *amount;
}

ReportDesign rptDividandWarrant()
{
    ReportDesign d(QStringLiteral("rptDividandWarrant"));
    d.paperHeight = 17040 + 720;
    d.topMargin = 360;
    d.bottomMargin = 360;
    d.reportHeader.height = 0;
    d.pageHeader.height = 0;
    d.pageFooter.height = 0;
    d.reportFooter.height = 0;
    ReportSection& s = d.detail;
    s.height = 17040;
    const ReportFont plain{QStringLiteral("Verdana"), 9.75};
    const ReportFont bold{QStringLiteral("Verdana"), 9.75, true};
    const ReportFont big{QStringLiteral("Verdana"), 12, true};
    auto label = [&](const char* name, int left, int top, int width, const QString& caption,
                     const ReportFont& font, ReportAlign align = ReportAlign::Left) {
        s.add(reportLabel(QString::fromLatin1(name), left, top, width, 315, caption, font, align));
    };
    auto text = [&](const char* name, int left, int top, int width, const char* field, const ReportFont& font,
                    const QString& format = QString()) {
        ReportControl& c =
            s.add(reportTextBox(QString::fromLatin1(name), left, top, width, 315, QString::fromLatin1(field), font));
        c.format = format;
    };
    // The two halves: the warrant, and the counterfoil 8845 twips below it.
    const int offset = 8845;
    for (int half = 0; half < 2; ++half) {
        const int o = half == 0 ? 0 : offset;
        auto n = [&](const char* upper, const char* lower) { return half == 0 ? upper : lower; };
        text(n("Text1", "Text14"), 957, o + 0, 9773, "CName", big);
        text(n("Text2", "Text15"), 957, o + 377, 9773, "CAddress", plain);
        text(n("Text3", "Text16"), 957, o + 696, 9773, "CRegNo", plain);
        s.add(reportLine(QString::fromLatin1(n("Line2", "Line3")), 957, o + 1070, 9802, 0));
        label(n("Label1", "Label34"), 957, o + 1210, 3449,
              QStringLiteral("Dividand warrent for the year of "), plain);
        text(n("Text27", "Text30"), 4461, o + 1210, 1208, "Div_Year", plain);
        text(n("Text28", "Text31"), 6019, o + 1210, 1410, "FromDate", plain);
        label(n("Label33", "Label35"), 7482, o + 1210, 375, QStringLiteral("to"), plain);
        text(n("Text29", "Text32"), 7933, o + 1210, 1410, "ToDate", plain);
        text(n("Text4", "Text17"), 957, o + 1711, 5945, "Name", bold);
        label(n("Label16", "Label36"), 957, half == 0 ? 2333 : 11207, 9765, QStringLiteral("Member Copy"), big, ReportAlign::Center);
        label(n("Label2", "Label17"), 950, o + 3110, 3930, QStringLiteral("Please collect dividand for the year of "),
              plain);
        text(n("Text5", "Text18"), 4896, o + 3110, 1208, "Div_Year", plain);
        label(n("Label3", "Label18"), 6141, o + 3110, 247, QStringLiteral("@"), plain);
        text(n("Text6", "Text19"), 6433, o + 3110, 686, "Div_Rate", plain);
        label(n("Label31", "Label32"), 7272, o + 3110, 1088, QStringLiteral("[Proreta]"), plain);
        label(n("Label4", "Label19"), 950, o + 3748, 2567, QStringLiteral("Member No"), plain);
        label(n("Label5", "Label20"), 5329, o + 3748, 160, QStringLiteral(":"), plain);
        text(n("Text7", "Text20"), 5534, o + 3748, 1208, "Mno", plain);
        label(n("Label6", "Label21"), 950, o + 4096, 2567, QStringLiteral("Dividend Declare Date"), plain);
        label(n("Label7", "Label22"), 5329, o + 4096, 160, QStringLiteral(":"), plain);
        text(n("Text8", "Text21"), 5534, o + 4096, 1208, "Div_Date", plain);
        label(n("Label8", "Label23"), 950, o + 4444, 2567, QStringLiteral("Warrent Issue Date"), plain);
        label(n("Label9", "Label24"), 5329, o + 4444, 160, QStringLiteral(":"), plain);
        text(n("Text9", "Text22"), 5534, o + 4444, 1208, "Div_IssueDate", plain);
        label(n("Label10", "Label25"), 950, o + 4792, 2567, QStringLiteral("No. of Share held as on"), plain);
        text(n("Text11", "Text24"), 3562, o + 4792, 1469, "Div_Year", plain);
        label(n("Label11", "Label26"), 5329, o + 4792, 160, QStringLiteral(":"), plain);
        text(n("Text10", "Text23"), 5534, o + 4792, 1208, "Sh_Qty", plain);
        label(n("Label12", "Label27"), 950, o + 5140, 2567, QStringLiteral("Dividend Amount"), bold);
        label(n("Label13", "Label28"), 5329, o + 5140, 160, QStringLiteral(":"), bold);
        text(n("Text12", "Text25"), 5534, o + 5140, 1208, "Div_Amt", bold, QStringLiteral("0.00"));
    }
    label("Label14", 1759, 5933, 3714, QStringLiteral("Dividend should be collected before"), plain);
    text("Text13", 5563, 5952, 1556, "LastDate", bold);
    label("Label37", 1759, 6339, 5367, QStringLiteral("Otherwise it will be Transfered to Reserve Fund."), plain);
    label("Label15", 8519, 7170, 1117, QStringLiteral("MANAGER"), plain);
    s.add(reportLine(QStringLiteral("Line4"), 7660, 7516, 2736, 0));
    s.add(reportLine(QStringLiteral("Line1"), 957, 8233, 9802, 0));
    label("Label29", 950, 14971, 2567, QStringLiteral("Member's Signature"), plain);
    label("Label30", 950, 16015, 2567, QStringLiteral("Date :"), plain);
    return d;
}

ReportDocument dividendWarrantDocument(Session& session, const QString& year, const QDate& issued,
                                       const QList<WarrantRow>& rows)
{
    ReportRows data;
    for (const char* f : {"CName", "CAddress", "CRegNo", "Div_Year", "FromDate", "ToDate", "Name"})
        data.addField(QString::fromLatin1(f));
    data.addField(QStringLiteral("Div_Rate"), FieldType::Number);
    for (const char* f : {"Mno", "Div_Date", "LastDate", "Div_IssueDate"})
        data.addField(QString::fromLatin1(f));
    data.addField(QStringLiteral("Sh_Qty"), FieldType::Number);
    data.addField(QStringLiteral("Div_Amt"), FieldType::Number);
    data.addField(QStringLiteral("Inword"));
    const QString y = year.trimmed();
    const QString society = societyName(session);
    for (const WarrantRow& w : rows) {
        const int n = data.addRow();
        data.setValue(n, QStringLiteral("CName"), society);
        data.setValue(n, QStringLiteral("CAddress"), session.CompInfo[2]);
        data.setValue(n, QStringLiteral("CRegNo"), session.CompInfo[16]);
        data.setValue(n, QStringLiteral("Div_Year"), y);
        data.setValue(n, QStringLiteral("FromDate"), QStringLiteral("01/04/") + y.left(4));
        data.setValue(n, QStringLiteral("ToDate"), QStringLiteral("31/03/") + y.right(4));
        data.setValue(n, QStringLiteral("Name"), w.name);
        data.setValue(n, QStringLiteral("Div_Rate"), w.divRate);
        data.setValue(n, QStringLiteral("Mno"), w.mno);
        data.setValue(n, QStringLiteral("Div_Date"), w.divDate.isValid() ? w.divDate.toString(kDate) : QString());
        const QDate last = warrantLastDate(w.divDate);
        data.setValue(n, QStringLiteral("LastDate"), last.isValid() ? last.toString(kDate) : QString());
        data.setValue(n, QStringLiteral("Div_IssueDate"), issued.isValid() ? issued.toString(kDate) : QString());
        data.setValue(n, QStringLiteral("Sh_Qty"), warrantShares(w.shAmt));
        data.setValue(n, QStringLiteral("Div_Amt"), w.divAmt);
        data.setValue(n, QStringLiteral("Inword"), AmountInWords(w.divAmt, QStringLiteral("Rs"), session.Language));
    }
    ReportDocument doc = renderReport(rptDividandWarrant(), data);
    doc.title = QStringLiteral("Dividend Warrent");
    return doc;
}

} // namespace kovira
