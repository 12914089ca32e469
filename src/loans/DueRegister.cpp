#include "loans/DueRegister.h"

#include "core/Dialogs.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "loans/InstalmentDues.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/RunIniReport.h"
#include "printing/runtime/ReportRenderer.h"

#include <QSqlQuery>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

QString numberCell(const QVariant& v)
{
    return v.isNull() ? QString() : numberText(v.toDouble());
}

// A grid that grows as lines are written at any row.
class Lines {
public:
    DueRegisterLine& at(int row)
    {
        while (m_lines.size() <= row)
            m_lines.append(DueRegisterLine{});
        return m_lines[row];
    }
    void cut(int rows)
    {
        while (m_lines.size() > rows)
            m_lines.removeLast();
        at(rows - 1);
    }
    QList<DueRegisterLine> take() { return std::move(m_lines); }

private:
    QList<DueRegisterLine> m_lines;
};

struct Totals {
    int count = 0;
    double loans = 0;
    double dues = 0;
    void add(double loan, double due)
    {
        ++count;
        loans = roundPaise(loans + loan);
        dues = roundPaise(dues + due);
    }
};

DueRegisterLine totalLine(DueRegisterLine::Kind kind, const QString& label, const Totals& t)
{
    DueRegisterLine line;
    line.kind = kind;
    line.cells = QStringList(9);
    line.cells[1] = label + QString::number(t.count);
    line.cells[3] = numberText(t.loans);
    line.cells[6] = numberText(t.dues);
    return line;
}

// Thirteen blanks open the two long texts of the notice.
const QString kIndent(13, QLatin1Char(' '));

} // namespace

std::optional<DueOrder> dueOrderOf(const QString& text)
{
    if (text == QLatin1String("By Installment") || text == QLatin1String("HpTa MUJB"))
        return DueOrder::Instalments;
    if (text == QLatin1String("By Loan No.") || text == QLatin1String("LON NmBR MUJB"))
        return DueOrder::LoanNo;
    if (text == QLatin1String("By Year") || text == QStringLiteral("Vf\u00B7 MUJB"))
        return DueOrder::Year;
    return std::nullopt;
}

QStringList dueOrderItems(const QString& language)
{
    if (language == QLatin1String("Gujarati"))
        return {QStringLiteral("HpTa MUJB"), QStringLiteral("LON NmBR MUJB"), QStringLiteral("Vf\u00B7 MUJB")};
    return {QStringLiteral("By Installment"), QStringLiteral("By Loan No."), QStringLiteral("By Year")};
}

DueRegister buildDueRegister(Session& session, const DueRegisterFilter& f)
{
    Database& db = session.db();
    ensureInstalmentDueTable(db);
    QString sql = QStringLiteral("SELECT d.LNO, d.MNAME, d.OP_DT, d.LON_AMT, d.INS_AMT, d.DUEINS, d.DUEAMT, "
                                 "d.LASTDUE, d.ExtDetail, d.ADDRESS FROM TmpDueIns d "
                                 "WHERE d.DUEINS >= ? AND d.DUEINS <= ?");
    QVariantList params{f.fromIns, f.toIns};
    if (!f.category.isEmpty()) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM reco_cat c WHERE c.Lno = d.LNO AND c.Cat_Name = ?)");
        params << f.category;
    }
    if (!f.loanType.isEmpty()) {
        sql += QStringLiteral(" AND d.LoanType = ?");
        params << f.loanType;
    }
    switch (f.order) {
    case DueOrder::Instalments: sql += QStringLiteral(" ORDER BY d.DUEINS, d.LoanType, d.LNO"); break;
    case DueOrder::LoanNo: sql += QStringLiteral(" ORDER BY d.LNO"); break;
    case DueOrder::Year:
        sql += QStringLiteral(" ORDER BY %1, d.LoanType, d.LNO").arg(db.yearOf(QStringLiteral("d.OP_DT")));
        break;
    }

    DueRegister reg;
    static const QString kTitles[3][2] = {
        {QStringLiteral("Due Installment wise Loan Installemt Due Report as on Date "),
         QStringLiteral("Due Installment wise Loan Installemt Due Report as on Date ")},
        {QStringLiteral("Loan No. Loan Installemt Due Report as on Date "),
         QStringLiteral("Loan No. wise Loan Installemt Due Report as on Date ")},
        {QStringLiteral("Year wise Loan Installemt Due Report as on Date "),
         QStringLiteral("Year wise Loan Installemt Due Report as on Date ")}};
    reg.heading = kTitles[int(f.order)][f.category.isEmpty() ? 0 : 1] + f.date.toString(kDate);
    if (!f.category.isEmpty())
        reg.heading += QStringLiteral(" for Catagorie :") + f.category;

    const QString label = session.Language == QLatin1String("English") ? QStringLiteral("Total A/cs are ")
                                                                        : QStringLiteral("KUL kaTa ");
    QSqlQuery q = db.query(sql, params);
    Lines lines;
    int r = 0;
    bool first = true;
    QVariant groupIns;
    int groupYear = 0;
    Totals group, grand;
    const auto groupBreak = [&] {
        lines.at(r + 1) = totalLine(DueRegisterLine::Kind::GroupTotal, label, group);
        group = Totals{};
        r += 4;
    };
    while (q.next()) {
        const QDate opened = storedDate(q.value(2));
        if (first) {
            groupIns = q.value(5);
            groupYear = opened.isValid() ? opened.year() : 0;
            first = false;
        }
        if (f.order == DueOrder::Instalments && q.value(5).toDouble() != groupIns.toDouble()) {
            groupBreak();
            groupIns = q.value(5);
        }
        if (f.order == DueOrder::Year && opened.isValid() && opened.year() != groupYear) {
            groupBreak();
            groupYear = opened.year();
        }
        DueRegisterLine& detail = lines.at(r);
        detail.kind = DueRegisterLine::Kind::Detail;
        detail.cells = {q.value(0).toString(),   q.value(1).toString(),   opened.toString(kDate),
                        numberCell(q.value(3)),  numberCell(q.value(4)),  numberCell(q.value(5)),
                        numberCell(q.value(6)),  numberCell(q.value(7)),  q.value(8).toString()};
        const double loan = q.value(3).toDouble();
        const double due = q.value(6).toDouble();
        group.add(loan, due);
        grand.add(loan, due);
        DueRegisterLine& address = lines.at(++r);
        address.kind = DueRegisterLine::Kind::Address;
        address.cells = QStringList(9);
        address.cells[1] = q.value(9).toString();
        ++r;
    }
    if (first)
        return reg;
    lines.at(r + 1) = totalLine(DueRegisterLine::Kind::GroupTotal, label, group);
    lines.at(r + 3) = totalLine(DueRegisterLine::Kind::GrandTotal, label, grand);
    lines.cut(r + 5);
    reg.lines = lines.take();
    return reg;
}

bool setNoticeMark(Session& session, const QString& lno, const QDate& date)
{
    ensureInstalmentDueTable(session.db());
    return session.db().exec(QStringLiteral("UPDATE TmpDueIns SET NotDt = ? WHERE LNO = ?"),
                             {date.isValid() ? QVariant(date.toString(kDate)) : QVariant(QMetaType(QMetaType::QString)),
                              lno.trimmed()})
           > 0;
}

ReportDesign rptNotice()
{
    ReportDesign d(QStringLiteral("rptNotice"));
    d.paperWidth = 11906;
    d.paperHeight = 16838;
    d.leftMargin = d.rightMargin = 283;
    d.topMargin = d.bottomMargin = 270;
    for (ReportSection* s : {&d.reportHeader, &d.pageHeader, &d.pageFooter, &d.reportFooter})
        s->height = 0;
    ReportSection& s = d.detail;
    s.height = 16290;
    const ReportFont own{QStringLiteral("Own"), 14.25};
    const ReportFont ownBold{QStringLiteral("Own"), 14.25, true};
    const ReportFont box{QStringLiteral("Verdana"), 9.75};
    const auto label = [&](const char* name, int left, int top, int width, int height, const QString& caption,
                           ReportFont font = {}, ReportAlign align = ReportAlign::Left) {
        if (font.name.isEmpty())
            font = own;
        s.add(reportLabel(QString::fromLatin1(name), left, top, width, height, caption, font, align));
    };
    const auto line = [&](const char* name, int top) {
        s.add(reportLine(QString::fromLatin1(name), 72, top, 11088, 0));
    };
    const auto text = [&](const char* name, int left, int top, int width, int height, const char* field) {
        ReportControl& c = s.add(reportTextBox(QString::fromLatin1(name), left, top, width, height,
                                               QString::fromLatin1(field), box));
        c.canGrow = height > 360;
    };
    label("lblMName", 72, 144, 11085, 507, {}, {QStringLiteral("Own"), 18, true}, ReportAlign::Center);
    label("lblRegNo", 72, 576, 11085, 363, {}, own, ReportAlign::Center);
    label("lblAddress", 72, 936, 11085, 795, {}, {QStringLiteral("Own"), 15.75}, ReportAlign::Center);
    line("Line1", 1728);
    line("Line2", 1750);
    label("Label1", 72, 1872, 11085, 504, QStringLiteral("VSULaT NOtIS"), {QStringLiteral("Own"), 18, true},
          ReportAlign::Center);
    label("Label2", 72, 2376, 1365, 375, QStringLiteral("}VK NmBR :"));
    label("Label3", 2664, 2520, 933, 375, QStringLiteral("saka   :"));
    label("Label4", 7128, 2376, 933, 375, QStringLiteral("TaRIk :"));
    line("Line3", 3118);
    label("Label5", 216, 3168, 1365, 375, QStringLiteral("P\u00AAiT \u00A5I,"));
    label("Label6", 6408, 3168, 1653, 375, QStringLiteral("LON kaTa NmBR :"));
    label("Label7", 6408, 3528, 1653, 375, QStringLiteral("SbaSd NmBR   :"));
    line("Line4", 4918);
    label("Label8", 216, 4968, 10791, 1656,
          kIndent
              + QStringLiteral(
                  "JY baRT SaX JnaVVaNUm KE TMOAE Aa SOSaYtIMamXI NICENI iVGTE LI`EL LON MatE bRVaNam HpTaNI RKM "
                  "iNYiMT bRPa{ KREL NXI. TEXI AaPNam LON kaTaMam NICE MUJBNI RKM CDT XYEL cE. Aa CDT XYEL RKM "
                  "idVS ^nMam Ta\u00BBKaLIK bRPa{ KRsO. A\u2039YXa CDT XYEL RKM TXa KUL BaKI RKM VSUL KRVa TMO ANE "
                  "TMaRa }MINO PR KaYdESRNam KaNUNI PGLa LEVaMam AaVsE, ANE TENO SglO kC\u00B7 ANE JVaBdaRI TMaRI "
                  "RHEsE JENI NOm` LEsO."));
    s.controls.last().canGrow = true;
    line("Line5", 6646);
    label("Label9", 216, 6696, 1881, 375, QStringLiteral("LONNO P\u00AAKaR"));
    label("Label10", 216, 7128, 1881, 375, QStringLiteral("LONNI RKM"));
    label("Label11", 216, 7560, 1881, 375, QStringLiteral("CDT HpTaNI Sm~Ya"));
    label("Label12", 216, 7992, 1881, 375, QStringLiteral("CDT HpTaNI RKM"));
    label("Label13", 216, 8424, 1881, 375, QStringLiteral("KUL BaKI RKM"));
    label("Label14", 2160, 6696, 153, 375, QStringLiteral(":"));
    label("Label15", 2160, 7128, 153, 375, QStringLiteral(":"));
    label("Label16", 2160, 7560, 153, 375, QStringLiteral(":"));
    label("Label17", 2160, 7992, 153, 375, QStringLiteral(":"));
    label("Label18", 2160, 8424, 153, 375, QStringLiteral(":"));
    label("Label19", 216, 9216, 1440, 375, QStringLiteral("NKL RVaNa"));
    label("Label20", 8280, 9216, 2721, 375, QStringLiteral("/=    AaPNa kaTE @`aREL cE."), own, ReportAlign::Right);
    line("Line6", 9670);
    line("Line7", 9631);
    label("Label21", 216, 9720, 1800, 375, QStringLiteral("}MIN NmBR 1 :"), ownBold);
    label("Label22", 6408, 9720, 1656, 375, QStringLiteral("SbaSd NmBR :"), ownBold);
    line("Line8", 11791);
    line("Line9", 13879);
    label("Label23", 216, 11808, 1800, 375, QStringLiteral("}MIN NmBR 2 :"), ownBold);
    label("Label24", 6408, 11808, 1656, 375, QStringLiteral("SbaSd NmBR :"), ownBold);
    label("Label25", 216, 13968, 10728, 807,
          kIndent
              + QStringLiteral("}MINONI }n TEMJ TEMNI }MINGIRIVala LON kaTaMam CDT HpTaNI RKM SMYSR bRPa{ KRaVI "
                               "AaPVaNI JVaBdaRI }MINNI Pn cE, JENI NOm` LEsO."));
    s.controls.last().canGrow = true;
    text("Text2", 8064, 2448, 3096, 360, "NotDt");
    text("Text3", 8064, 3240, 3096, 360, "Lno");
    text("Text4", 8064, 3600, 3090, 360, "Mno");
    text("Text5", 216, 3600, 5970, 360, "MName");
    text("Text6", 216, 3960, 5970, 864, "Address");
    text("Text7", 2376, 6768, 5970, 360, "LoanType");
    text("Text8", 2376, 7200, 5970, 360, "Lon_Amt");
    text("Text9", 2376, 7632, 5970, 360, "DueIns");
    text("Text10", 2376, 8064, 5970, 360, "DueAmt");
    text("Text11", 2376, 8496, 5970, 360, "LastDue");
    text("Text12", 216, 10224, 5970, 360, "MName1");
    text("Text13", 216, 10584, 5970, 1080, "Address1");
    text("Text14", 8064, 9792, 3090, 360, "Jmno1");
    text("Text15", 216, 12312, 5970, 360, "MName2");
    text("Text16", 216, 12672, 5970, 1080, "Address2");
    text("Text17", 8064, 11880, 3090, 360, "Jmno2");
    label("Label26", 5256, 15048, 5688, 375, QStringLiteral("MENEJR"), ownBold, ReportAlign::Center);
    label("Label27", 5256, 15408, 5688, 375, {}, ownBold, ReportAlign::Center);
    label("lblBrName", 3600, 2592, 3090, 375, QStringLiteral("saka   :"), box);
    label("Label28", 6048, 9216, 1500, 375, QStringLiteral("NOtIS kC\u00B7 #a."), own, ReportAlign::Right);
    label("lblCharge", 7560, 9216, 705, 375, {}, own, ReportAlign::Right);
    return d;
}

ReportDocument noticeReport(Session& session)
{
    Database& db = session.db();
    ensureInstalmentDueTable(db);
    QSqlQuery q = db.query(QStringLiteral("SELECT NotDt, LNO, MNO, MNAME, ADDRESS, LoanType, LON_AMT, DUEINS, DUEAMT, "
                                          "LASTDUE, MNAME1, ADDRESS1, JMNO1, MNAME2, ADDRESS2, JMNO2 FROM TmpDueIns "
                                          "WHERE NotDt IS NOT NULL AND NotDt <> '' ORDER BY LNO"));
    ReportRows rows;
    const QStringList fields{"NotDt", "Lno",     "Mno",      "MName", "Address", "LoanType", "Lon_Amt", "DueIns",
                             "DueAmt", "LastDue", "MName1", "Address1", "Jmno1", "MName2", "Address2", "Jmno2"};
    for (const QString& f : fields)
        rows.addField(f);
    while (q.next()) {
        const int r = rows.addRow();
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = q.value(c);
            const bool amount = c >= 6 && c <= 9;
            rows.setValue(r, c, amount ? numberCell(v) : (v.isNull() ? QString() : v.toString()));
        }
    }
    if (rows.rowCount() == 0)
        return {};
    clsINI& ini = session.ReptIni;
    const QString section = QStringLiteral("Notice");
    if (ini.GetValue(section, QStringLiteral("Name")).isEmpty())
        for (const char* key : {"Name", "RegNo", "Address", "Charge"})
            ini.WriteValue(section, QString::fromLatin1(key), QString());
    ReportDesign design = rptNotice();
    design.control(QStringLiteral("lblMName")).caption = ini.GetValue(section, QStringLiteral("Name"));
    design.control(QStringLiteral("lblRegNo")).caption = ini.GetValue(section, QStringLiteral("RegNo"));
    design.control(QStringLiteral("lblAddress")).caption = ini.GetValue(section, QStringLiteral("Address"));
    design.control(QStringLiteral("lblCharge")).caption = ini.GetValue(section, QStringLiteral("Charge"));
    design.control(QStringLiteral("Label27")).caption = ini.GetValue(section, QStringLiteral("Name"));
    ReportDocument doc = renderReport(design, rows);
    doc.title = QStringLiteral("Kovira - rptNotice (DataReport)");
    return doc;
}

ReportRows duePeriodBalanceRows(Session& session, const QDate& today)
{
    Database& db = session.db();
    ensureInstalmentDueTable(db);
    QSqlQuery q = db.query(
        QStringLiteral("SELECT d.LNO, d.MNO, d.MNAME, d.OP_DT, d.LON_AMT, d.TOTREC, d.Period, "
                       "(SELECT SUM(COALESCE(t.Dr_Amt, 0) - COALESCE(t.Cr_Amt, 0)) FROM TranMast t "
                       " WHERE t.AcNo = d.LNO AND t.M_Type = 'LOAN'), "
                       "(SELECT SUM(COALESCE(t.Cr_Amt, 0) - COALESCE(t.Dr_Amt, 0)) FROM TranMast t "
                       " WHERE t.AcNo = d.MNO AND t.M_Type = 'MEMB') "
                       "FROM TmpDueIns d ORDER BY d.LNO"));
    ReportRows rows;
    rows.addField(QStringLiteral("Lno"), FieldType::Text, 6);
    rows.addField(QStringLiteral("Mno"), FieldType::Text, 6);
    rows.addField(QStringLiteral("Name"), FieldType::Text, 50);
    rows.addField(QStringLiteral("LoanDate"), FieldType::Date);
    for (const char* f : {"LoanAmt", "TotRec", "LoanBaki", "ShareBaki", "Differance"})
        rows.addField(QString::fromLatin1(f), FieldType::Number);
    while (q.next()) {
        const QDate opened = storedDate(q.value(3));
        if (!opened.isValid() || opened.addMonths(int(q.value(6).toDouble())) > today)
            continue;
        // A loan or member without rows has a balance of 0.
        const double loan = roundPaise(q.value(7).toDouble());
        const double share = roundPaise(q.value(8).toDouble());
        const int r = rows.addRow();
        rows.setValue(r, 0, q.value(0).toString());
        rows.setValue(r, 1, q.value(1).toString());
        rows.setValue(r, 2, q.value(2).toString());
        rows.setValue(r, 3, opened);
        rows.setValue(r, 4, q.value(4).toDouble());
        rows.setValue(r, 5, q.value(5).toDouble());
        rows.setValue(r, 6, loan);
        rows.setValue(r, 7, share);
        rows.setValue(r, 8, roundPaise(loan - share));
    }
    return rows;
}

void printDuePeriodBalanceStatus(Session& session, const QDate& today, const QDate& shownDate)
{
    // The columns the society's layout names, in its order (the serial too).
    const QString section = QStringLiteral("LoanPeriod");
    const ReportRows rows = ReportColumnsOf(duePeriodBalanceRows(session, today),
                                            ReadReportLayout(session.ReptIni, section).fieldNames, section);
    IniReportRequest r;
    r.section = section;
    r.rows = &rows;
    r.heading = session.ReptIni.GetValue(QStringLiteral("LoanPeriod"), QStringLiteral("RptHeading"))
                + QStringLiteral(" as On : ") + shownDate.toString(kDate);
    r.criteria.From = shownDate;
    RunIniReport(session, r);
}

} // namespace kovira
