#include "shares/Certificates.h"

#include "core/AmountInWords.h"
#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/ReceiptLookups.h"
#include "platform/db/StoredDate.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/PrePrintedForm.h"
#include "printing/SocietyHeading.h"
#include "printing/VoucherFrame.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <cmath>

namespace kovira {

namespace {

QString monthName(const QDate& d)
{
    return d.isValid() ? QLocale().monthName(d.month(), QLocale::LongFormat) : QString();
}

// Day, month and year of a date, as the layouts print them.
void setDateParts(ReportRows& rows, int row, const QDate& d, bool upperMonth)
{
    rows.setValue(row, QStringLiteral("Day"), d.isValid() ? QString::number(d.day()) : QString());
    const QString month = monthName(d);
    rows.setValue(row, QStringLiteral("Mahe"), upperMonth ? month.toUpper() : month);
    rows.setValue(row, QStringLiteral("Sane"), d.isValid() ? QString::number(d.year()) : QString());
}

void addFields(ReportRows& rows, const QList<std::pair<const char*, int>>& fields)
{
    for (const auto& [name, width] : fields)
        rows.addField(QString::fromLatin1(name), FieldType::Text, width);
}

QString plainNumber(const QSqlRecord& r, const QString& column)
{
    const QVariant v = r.value(column);
    return v.isNull() ? QString() : numberText(v.toDouble());
}

} // namespace

CertKind certKindOf(const QString& certType)
{
    if (certType == QLatin1String("Share"))
        return CertKind::Share;
    if (certType == QLatin1String("FD"))
        return CertKind::FD;
    return CertKind::CS;
}

QString certificateSection(CertKind kind)
{
    switch (kind) {
    case CertKind::Share: return QStringLiteral("ShareCertificate");
    case CertKind::FD: return QStringLiteral("FDCertificate");
    case CertKind::CS: return QStringLiteral("CSCertificate");
    }
    return {};
}

ReportRows ShareCertificateFields()
{
    ReportRows rows;
    addFields(rows, {{"Cert_No", 10}, {"OId1", 10},    {"OId2", 10},     {"EmpNo", 10},    {"RegPNo", 10},
                     {"Mno", 10},     {"Sh_Date", 10}, {"Name", 50},     {"Sh_F_No", 10},  {"Sh_T_No", 10},
                     {"Sh_Qty", 10},  {"Sh_Amt", 10},  {"Lno", 10},      {"AmtWord1", 200}, {"AmtWord2", 200},
                     {"Day", 25},     {"Mahe", 25},    {"Sane", 25},     {"Nominee", 50},  {"City", 50}});
    return rows;
}

ReportRows FdCertificateFields()
{
    ReportRows rows;
    addFields(rows, {{"FdRno", 10},      {"Scheme", 50},    {"FD_Date", 10},   {"AcNo", 10},      {"Period", 50},
                     {"Matu_Date", 10},  {"Name", 50},      {"Name1", 50},     {"Name2", 50},     {"Name3", 50},
                     {"Name4", 50},      {"Fd_Amt", 10},    {"Matu_AMt", 10},  {"ROI", 10},       {"MemNo", 10},
                     {"AType", 25},      {"Operated", 25},  {"Narration", 50}, {"ExtDetail", 50}, {"TransferTo", 25},
                     {"TrAcNo", 10},     {"Mont_Amt", 10},  {"AmtWord1", 200}, {"AmtWord2", 200}, {"AsOfDate", 10},
                     {"Nominee", 50},    {"Day", 25},       {"Mahe", 25},      {"Sane", 25},      {"Address", 150},
                     {"SocietyName", 100}, {"SocietyAddress", 150}});
    return rows;
}

ReportRows CsCertificateFields()
{
    ReportRows rows;
    addFields(rows, {{"Mno", 10},     {"CsNo", 10},   {"CertSerialNo", 10}, {"Op_Dt", 10},     {"Name", 50},
                     {"RegPNo", 10},  {"Roi", 10},    {"Amount", 10},       {"AmtWord1", 200}, {"AmtWord2", 200},
                     {"Day", 25},     {"Mahe", 25},   {"Sane", 25}});
    return rows;
}

ReportRows ShareCertificateRows(Session& session, double fromNo, double toNo)
{
    ReportRows rows = ShareCertificateFields();
    // The place of issue is the installation's: the share certificate
    // layout's City key.
    session.CustReptIni = clsINI(session.settingsPath(QStringLiteral("Cust_Rept_INI.INI")), session.dialogs);
    const QString city = session.CustReptIni.GetValue(QStringLiteral("ShareCertificate"), QStringLiteral("City"));
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT s.Mno, s.Sh_Date, s.Sh_Cert_No, s.Sh_F_No, s.Sh_T_No, s.Sh_Qty, s.Sh_Amt, s.Lno, "
                            "s.RegPNo, m.Name, m.OID1, m.OID2, m.EmpNo, m.Nominee "
                            "FROM ShareReg s INNER JOIN MMMember m ON m.Mno = s.Mno "
                            "WHERE s.Sh_Cert_No >= ? AND s.Sh_Cert_No <= ? ORDER BY s.Sh_Cert_No, s.Series, s.UniqNo"),
             {fromNo, toNo})) {
        const int i = rows.addRow();
        const double amount = r.value(QStringLiteral("Sh_Amt")).toDouble();
        const QDate date = storedDate(r.value(QStringLiteral("Sh_Date")));
        const QString words = AmountInWords(amount, QString(), session.Language).toUpper();
        rows.setValue(i, QStringLiteral("Cert_No"), plainNumber(r, QStringLiteral("Sh_Cert_No")));
        rows.setValue(i, QStringLiteral("OId1"), colText(r, QStringLiteral("OID1")));
        rows.setValue(i, QStringLiteral("OId2"), colText(r, QStringLiteral("OID2")));
        rows.setValue(i, QStringLiteral("EmpNo"), plainNumber(r, QStringLiteral("EmpNo")));
        rows.setValue(i, QStringLiteral("RegPNo"), colText(r, QStringLiteral("RegPNo")));
        rows.setValue(i, QStringLiteral("Mno"), colText(r, QStringLiteral("Mno")));
        rows.setValue(i, QStringLiteral("Sh_Date"), dateText(date));
        rows.setValue(i, QStringLiteral("Name"), colText(r, QStringLiteral("Name")));
        rows.setValue(i, QStringLiteral("Sh_F_No"), plainNumber(r, QStringLiteral("Sh_F_No")));
        rows.setValue(i, QStringLiteral("Sh_T_No"), plainNumber(r, QStringLiteral("Sh_T_No")));
        rows.setValue(i, QStringLiteral("Sh_Qty"), plainNumber(r, QStringLiteral("Sh_Qty")));
        rows.setValue(i, QStringLiteral("Sh_Amt"), FormatRupeesPaise(amount, QStringLiteral(".")));
        rows.setValue(i, QStringLiteral("Lno"), colText(r, QStringLiteral("Lno")));
        rows.setValue(i, QStringLiteral("AmtWord1"), words);
        rows.setValue(i, QStringLiteral("AmtWord2"), words);
        setDateParts(rows, i, date, true);
        rows.setValue(i, QStringLiteral("Nominee"), colText(r, QStringLiteral("Nominee")));
        rows.setValue(i, QStringLiteral("City"), city.isEmpty() ? QString() : city + QStringLiteral("."));
    }
    return rows;
}

QString DepositPeriodText(double months, double days, const QString& language)
{
    const bool gujarati = language == QLatin1String("Gujarati");
    const qint64 m = std::llround(months);
    const qint64 d = std::llround(days);
    QString text;
    if (m > 0)
        text += QString::number(m)
                + (d > 0 ? (gujarati ? QStringLiteral(" MiHNa, ") : QStringLiteral(" Month, "))
                         : (gujarati ? QStringLiteral(" MiHNa") : QStringLiteral(" Month")));
    if (d > 0)
        text += QString::number(d) + (gujarati ? QStringLiteral(" idVS") : QStringLiteral(" Days"));
    return text;
}

ReportRows FdCertificateRows(Session& session, const QString& fromNo, const QString& toNo)
{
    ReportRows rows = FdCertificateFields();
    // The society as the settings hold it now, for the certificate's heading.
    const QString society = societyName(session);
    const QString address = session.CompInfo[2].trimmed();
    for (const QSqlRecord& r : session.db().records(
             QStringLiteral("SELECT f.FdrNo, f.Scheme, f.Fd_Date, f.AcNo, f.AsOfDate, f.PMonth, f.PDay, f.Matu_Date, "
                            "f.Fd_Amt, f.Matu_Amt, f.Roi, f.AType, f.Operated, f.Narration, f.ExtDetail, "
                            "f.TransferTo, f.TrAcNo, f.Mont_Amt, h.Nominee, h.Name, h.Name1, h.Name2, h.Name3, "
                            "h.Name4, h.MemNo, h.Address "
                            "FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo "
                            "WHERE f.FdrNo >= ? AND f.FdrNo <= ? ORDER BY f.FdrNo"),
             {fromNo, toNo})) {
        const int i = rows.addRow();
        const double amount = r.value(QStringLiteral("Fd_Amt")).toDouble();
        const QDate date = storedDate(r.value(QStringLiteral("Fd_Date")));
        for (const char* column : {"Scheme", "AcNo", "Name", "Name1", "Name2", "Name3", "Name4", "MemNo", "AType",
                                   "Operated", "Narration", "ExtDetail", "TransferTo", "TrAcNo", "Nominee", "Address"})
            rows.setValue(i, QString::fromLatin1(column), colText(r, QString::fromLatin1(column)));
        rows.setValue(i, QStringLiteral("FdRno"), colText(r, QStringLiteral("FdrNo")));
        rows.setValue(i, QStringLiteral("FD_Date"), dateText(date));
        rows.setValue(i, QStringLiteral("Period"),
                      DepositPeriodText(colNumber(r, QStringLiteral("PMonth")), colNumber(r, QStringLiteral("PDay")),
                                        session.Language));
        rows.setValue(i, QStringLiteral("Matu_Date"), dateText(storedDate(r.value(QStringLiteral("Matu_Date")))));
        rows.setValue(i, QStringLiteral("Fd_Amt"), FormatRupeesPaise(amount, QStringLiteral(".")));
        rows.setValue(i, QStringLiteral("Matu_AMt"),
                      FormatRupeesPaise(colNumber(r, QStringLiteral("Matu_Amt")), QStringLiteral(".")));
        rows.setValue(i, QStringLiteral("ROI"), plainNumber(r, QStringLiteral("Roi")) + QStringLiteral(" %"));
        rows.setValue(i, QStringLiteral("Mont_Amt"),
                      FormatRupeesPaise(colNumber(r, QStringLiteral("Mont_Amt")), QStringLiteral(".")));
        // The deposit's amount and the maturity amount, each in words.
        rows.setValue(i, QStringLiteral("AmtWord1"), AmountInWords(amount, QString(), session.Language));
        rows.setValue(i, QStringLiteral("AmtWord2"),
                      AmountInWords(colNumber(r, QStringLiteral("Matu_Amt")), QString(), session.Language));
        rows.setValue(i, QStringLiteral("SocietyName"), society);
        rows.setValue(i, QStringLiteral("SocietyAddress"), address);
        rows.setValue(i, QStringLiteral("AsOfDate"), dateText(storedDate(r.value(QStringLiteral("AsOfDate")))));
        setDateParts(rows, i, date, false);
    }
    return rows;
}

ReportRows CsCertificateRows(Session& session, const QString& fromNo, const QString& toNo)
{
    ReportRows rows = CsCertificateFields();
    Database& db = session.db();
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT c.MemNo, c.CsNo, c.Op_Dt, c.CertSerialNo, c.RegPno, c.Roi, c.MonthlyAmt, "
                                   "m.Name FROM CsavMast c INNER JOIN MMMember m ON m.Mno = c.MemNo "
                                   "WHERE c.CsNo >= ? AND c.CsNo <= ? ORDER BY c.CsNo"),
                    {fromNo, toNo})) {
        const int i = rows.addRow();
        const QString csNo = colText(r, QStringLiteral("CsNo"));
        const QDate opened = storedDate(r.value(QStringLiteral("Op_Dt")));
        // The date of the first deposit, or the opening date without one.
        QDate firstDeposit = storedDate(db.scalar(
            QStringLiteral("SELECT MIN(TranDate) FROM TranMast WHERE AcNo = ? AND M_Type = 'CSAV' AND Cr_Amt > 0"),
            {csNo}));
        if (!firstDeposit.isValid())
            firstDeposit = opened;
        const double monthly = colNumber(r, QStringLiteral("MonthlyAmt"));
        const QString words = AmountInWords(monthly, QString(), session.Language);
        rows.setValue(i, QStringLiteral("Mno"), colText(r, QStringLiteral("MemNo")));
        rows.setValue(i, QStringLiteral("CsNo"), csNo);
        rows.setValue(i, QStringLiteral("CertSerialNo"), colText(r, QStringLiteral("CertSerialNo")));
        rows.setValue(i, QStringLiteral("Op_Dt"), dateText(firstDeposit));
        rows.setValue(i, QStringLiteral("Name"), colText(r, QStringLiteral("Name")));
        rows.setValue(i, QStringLiteral("RegPNo"), colText(r, QStringLiteral("RegPno")));
        rows.setValue(i, QStringLiteral("Roi"), plainNumber(r, QStringLiteral("Roi")));
        rows.setValue(i, QStringLiteral("Amount"), numberText(monthly) + QStringLiteral("/="));
        rows.setValue(i, QStringLiteral("AmtWord1"), words);
        rows.setValue(i, QStringLiteral("AmtWord2"), words);
        setDateParts(rows, i, opened, false);
    }
    return rows;
}

namespace {

struct Box {
    const char* name;
    bool label;          // a caption, else a text box bound to a field
    const char* text;    // the caption or the field
    int left, top, width, height;
    double size;
    bool right = false;  // an amount
};

struct Rule {
    const char* name;
    int left, top, width, height;
};

ReportFont verdana(double points)
{
    ReportFont f;
    f.name = QStringLiteral("Verdana");
    f.size = points;
    f.bold = true;
    return f;
}

// A certificate fills a page: legal paper with narrow margins takes the
// 17,442-twip detail band and its 11,175-twip width.
ReportDesign certificateDesign(const QString& name, int detailHeight, int headerHeight)
{
    ReportDesign d(name);
    d.paperWidth = 12240;
    d.paperHeight = 20160;
    d.leftMargin = d.rightMargin = 360;
    d.topMargin = d.bottomMargin = 360;
    d.reportHeader.height = headerHeight;
    d.pageHeader.height = 15;
    d.detail.height = detailHeight;
    d.pageFooter.height = 0;
    d.reportFooter.height = 0;
    return d;
}

void addBoxes(ReportSection& s, std::initializer_list<Box> boxes)
{
    for (const Box& b : boxes) {
        const ReportAlign align = b.right ? ReportAlign::Right : ReportAlign::Left;
        if (b.label)
            s.add(reportLabel(QString::fromLatin1(b.name), b.left, b.top, b.width, b.height,
                              QString::fromLatin1(b.text), verdana(b.size), align));
        else
            s.add(reportTextBox(QString::fromLatin1(b.name), b.left, b.top, b.width, b.height,
                                QString::fromLatin1(b.text), verdana(b.size), align));
    }
}

// The ":" between each caption and its box.
void addColons(ReportSection& s, std::initializer_list<std::pair<const char*, std::pair<int, int>>> at, int width,
               int height)
{
    for (const auto& [name, pos] : at)
        s.add(reportLabel(QString::fromLatin1(name), pos.first, pos.second, width, height, QStringLiteral(":"),
                          verdana(9.75)));
}

void addRules(ReportSection& s, std::initializer_list<Rule> rules)
{
    for (const Rule& r : rules)
        s.add(reportBox(QString::fromLatin1(r.name), r.left, r.top, r.width, r.height));
}

} // namespace

ReportDesign rptShareCerti()
{
    ReportDesign d = certificateDesign(QStringLiteral("rptShareCerti"), 17442, 0);
    ReportSection& s = d.detail;
    addBoxes(s, {
        {"Label1", true, "Member No.", 648, 4248, 1848, 285, 9.75},
        {"txtMNo", false, "Mno", 2736, 4248, 936, 288, 9.75},
        {"Label6", true, "Certificate Date", 6048, 4248, 1773, 285, 9.75},
        {"txtCertiDate", false, "Sh_Date", 8064, 4248, 1296, 288, 9.75},
        {"Label2", true, "Member Name", 648, 4680, 1848, 285, 9.75},
        {"txtName", false, "Name", 2736, 4680, 3600, 300, 9.75},
        {"Label3", true, "Certificate No.", 648, 5328, 1848, 285, 9.75},
        {"txtCertiNo", false, "Cert_No", 2736, 5328, 936, 288, 9.75},
        {"Label4", true, "From No.", 648, 5760, 1848, 285, 9.75},
        {"txtFromNo", false, "Sh_F_No", 2736, 5760, 936, 288, 9.75},
        {"Label5", true, "To No.", 4392, 5760, 765, 285, 9.75},
        {"txtToNo", false, "Sh_T_No", 5400, 5760, 936, 288, 9.75},
        {"Label7", true, "Qty", 7416, 5760, 765, 285, 9.75},
        {"txtQty", false, "Sh_Qty", 8424, 5760, 936, 288, 9.75},
        {"Label8", true, "Amount", 648, 6480, 1848, 285, 9.75},
        {"txtAmt", false, "Sh_Amt", 2736, 6480, 1656, 288, 11.25, true},
        {"Label9", true, "Amount In Word", 648, 6912, 1848, 285, 9.75},
        {"txtAmtInWord", false, "AmtWord1", 2736, 6912, 4680, 288, 9.75},
        {"Label10", true, "Member No.", 720, 13518, 1614, 213, 8.25},
        {"Text1", false, "Mno", 2664, 13518, 706, 225, 8.25},
        {"Label15", true, "Certificate Date", 6552, 13536, 1614, 213, 8.25},
        {"Text6", false, "Sh_Date", 8424, 13536, 1210, 213, 8.25},
        {"Label11", true, "Member Name", 720, 13824, 1614, 210, 8.25},
        {"Text2", false, "Name", 2664, 13824, 3162, 225, 8.25},
        {"Label12", true, "Certificate No.", 720, 14112, 1614, 213, 8.25},
        {"Text3", false, "Cert_No", 2664, 14112, 706, 213, 8.25},
        {"Label13", true, "From No.", 3528, 14112, 975, 213, 8.25},
        {"Text4", false, "Sh_F_No", 4752, 14112, 783, 210, 8.25},
        {"Label14", true, "To No.", 5760, 14112, 765, 216, 8.25},
        {"Text5", false, "Sh_T_No", 6768, 14112, 706, 216, 8.25},
        {"Label16", true, "Qty", 7704, 14112, 975, 213, 8.25},
        {"Text7", false, "Sh_Qty", 8928, 14112, 706, 225, 8.25},
        {"Label17", true, "Amount", 720, 14400, 1614, 213, 8.25},
        {"Text8", false, "Sh_Amt", 2664, 14400, 1215, 210, 9, true},
        {"Label18", true, "In Word", 720, 14688, 1614, 225, 8.25},
        {"Text9", false, "AmtWord1", 2664, 14688, 4104, 216, 8.25},
    });
    addColons(s, {{"Label19", {2520, 4248}}, {"Label23", {7848, 4248}}, {"Label20", {2520, 4680}},
                  {"Label21", {2520, 5328}}, {"Label22", {2520, 5760}}, {"Label25", {5184, 5760}},
                  {"Label24", {8208, 5760}}, {"Label26", {2520, 6480}}, {"Label27", {2520, 6912}}},
              144, 288);
    addColons(s, {{"Label28", {2376, 13518}}, {"Label31", {8208, 13536}}, {"Label29", {2376, 13824}},
                  {"Label30", {2376, 14112}}, {"Label33", {4536, 14112}}, {"Label34", {6552, 14112}},
                  {"Label32", {8712, 14112}}, {"Label35", {2376, 14400}}, {"Label36", {2376, 14688}}},
              216, 216);
    addRules(s, {{"Shape1", 2736, 4512, 936, 24},    {"Shape6", 8064, 4536, 1296, 24},
                 {"Shape2", 2736, 4944, 3600, 24},   {"Shape3", 2736, 5616, 936, 24},
                 {"Shape7", 8424, 6024, 936, 24},    {"Shape4", 2736, 6048, 936, 24},
                 {"Shape5", 5400, 6048, 936, 24},    {"Shape9", 2736, 7176, 4656, 24},
                 {"Shape13", 8424, 13728, 1210, 24}, {"Shape10", 2664, 13734, 706, 24},
                 {"Shape11", 2664, 14064, 3144, 24}, {"Shape12", 2664, 14304, 706, 24},
                 {"Shape15", 4752, 14304, 778, 24},  {"Shape16", 6768, 14304, 706, 24},
                 {"Shape14", 8928, 14304, 706, 30},  {"Shape17", 2664, 14880, 4104, 24}});
    s.add(reportImage(QStringLiteral("imgBack"), 6408, 4896, 870, 720));
    return d;
}

ReportDesign rptFDCerti()
{
    ReportDesign d = certificateDesign(QStringLiteral("rptFDCerti"), 17280, 15);
    ReportSection& s = d.detail;
    addBoxes(s, {
        {"Label1", true, "F.D.No.", 1080, 2592, 2058, 288, 9.75},
        {"Text1", false, "FdRno", 3312, 2592, 1008, 288, 9.75},
        {"Label6", true, "As On Date", 6888, 2616, 1536, 285, 9.75},
        {"Text7", false, "AsOfDate", 8616, 2616, 1296, 288, 9.75},
        {"Label2", true, "A/C No.", 1080, 2952, 2058, 285, 9.75},
        {"Text2", false, "AcNo", 3312, 2952, 1008, 288, 9.75},
        {"Label7", true, "Matu. Date", 6888, 2976, 1536, 285, 9.75},
        {"Text8", false, "Matu_Date", 8616, 2976, 1296, 288, 9.75},
        {"Label3", true, "Depositer Name", 1080, 3528, 2058, 285, 9.75},
        {"Text3", false, "Name", 3360, 3528, 3816, 288, 9.75},
        {"Text4", false, "Address", 3360, 3816, 3816, 720, 9.75},
        {"Label4", true, "Depositer Address", 1080, 3888, 2058, 285, 9.75},
        {"Label5", true, "Member No.", 1080, 4608, 2058, 285, 9.75},
        {"Text6", false, "MemNo", 3384, 4608, 1008, 288, 9.75},
        {"Label8", true, "Days", 1080, 4968, 2058, 285, 9.75},
        {"Text9", false, "Period", 3384, 4968, 1008, 288, 9.75},
        {"Label9", true, "Interest Rate", 1080, 5328, 2058, 285, 9.75},
        {"Text10", false, "ROI", 3384, 5328, 1008, 288, 9.75},
        {"Label10", true, "F.D.Amount", 1080, 6048, 2058, 285, 9.75},
        {"Text11", false, "Fd_Amt", 3384, 6048, 1416, 288, 11.25, true},
        {"Label12", true, "Amount In Words", 1080, 6408, 2058, 285, 9.75},
        {"Text13", false, "AmtWord1", 3408, 6408, 5208, 288, 9.75},
        {"Label11", true, "Matu.Amount", 1080, 7128, 2058, 285, 9.75},
        {"Text12", false, "Matu_AMt", 3384, 7128, 1416, 288, 11.25, true},
        {"Label13", true, "Amount In Words", 1080, 7488, 2058, 285, 9.75},
        {"Text14", false, "AmtWord2", 3408, 7488, 5208, 288, 9.75},
        {"Label14", true, "F.D.No.", 792, 12720, 1632, 216, 8.25},
        {"Text15", false, "FdRno", 2784, 12720, 864, 216, 8.25},
        {"Label19", true, "As On Date", 7128, 12792, 1335, 210, 8.25},
        {"Text21", false, "AsOfDate", 8760, 12792, 1164, 225, 8.25},
        {"Label15", true, "A/C No.", 792, 13008, 1632, 213, 8.25},
        {"Text5", false, "AcNo", 2784, 13008, 864, 216, 8.25},
        {"Label20", true, "Matu. Date", 7128, 13128, 1335, 210, 8.25},
        {"Text22", false, "Matu_Date", 8760, 13128, 1164, 225, 8.25},
        {"Label16", true, "Depositer Name", 792, 13392, 1632, 210, 8.25},
        {"Text17", false, "Name", 2784, 13392, 3471, 225, 8.25},
        {"Label18", true, "Member No.", 792, 13632, 1632, 210, 8.25},
        {"Text20", false, "MemNo", 2784, 13632, 873, 225, 8.25},
        {"Label21", true, "Days", 792, 13920, 1632, 210, 8.25},
        {"Text23", false, "Period", 2784, 13920, 873, 225, 8.25},
        {"Label22", true, "Interest Rate", 792, 14136, 1632, 210, 8.25},
        {"Text24", false, "ROI", 2784, 14136, 873, 225, 8.25},
        {"Label23", true, "F.D.Amount", 816, 14640, 1632, 210, 8.25},
        {"Text25", false, "Fd_Amt", 2784, 14640, 1089, 210, 9, true},
        {"Label25", true, "In Words", 3984, 14640, 996, 210, 8.25},
        {"Text27", false, "AmtWord1", 5256, 14640, 4668, 210, 8.25},
        {"Label24", true, "Matu.Amount", 816, 14928, 1632, 210, 8.25},
        {"Text26", false, "Matu_AMt", 2784, 14928, 1089, 210, 9, true},
        {"Label26", true, "In Words", 3984, 14928, 996, 210, 8.25},
        {"Text28", false, "AmtWord2", 5256, 14928, 4668, 210, 8.25},
    });
    s.find(QStringLiteral("Text4"))->canGrow = true;
    // On blank paper without the certificate's own picture: the society's
    // name and address and the certificate's title above the particulars.
    addBoxes(s, {
        {"txtSocietyName", false, "SocietyName", 0, 600, 11520, 420, 12},
        {"txtSocietyAddress", false, "SocietyAddress", 0, 1080, 11520, 285, 8.25},
        {"lblTitle", true, "FIXED DEPOSIT CERTIFICATE", 0, 1680, 11520, 360, 11.25},
    });
    for (const char* name : {"txtSocietyName", "txtSocietyAddress", "lblTitle"})
        s.find(QString::fromLatin1(name))->alignment = ReportAlign::Center;
    addColons(s, {{"Label27", {3168, 2592}}, {"Label32", {8448, 2640}}, {"Label33", {8448, 2640}},
                  {"Label28", {3168, 2976}}, {"Label34", {8448, 2976}}, {"Label29", {3168, 3528}},
                  {"Label30", {3168, 3864}}, {"Label31", {3168, 4608}}, {"Label35", {3168, 4944}},
                  {"Label36", {3168, 5328}}, {"Label37", {3168, 6048}}, {"Label40", {3168, 6408}},
                  {"Label38", {3168, 7128}}, {"Label39", {3168, 7488}}},
              144, 288);
    addColons(s, {{"Label41", {2520, 12720}}, {"Label46", {8496, 12792}}, {"Label42", {2520, 13008}},
                  {"Label47", {8496, 13080}}, {"Label43", {2520, 13392}}, {"Label45", {2520, 13632}},
                  {"Label48", {2520, 13920}}, {"Label49", {2520, 14136}}, {"Label50", {2520, 14640}},
                  {"Label52", {5016, 14640}}, {"Label51", {2520, 14928}}, {"Label53", {5016, 14928}}},
              192, 240);
    addRules(s, {{"Shape1", 3312, 2880, 1008, 24},   {"Shape4", 8616, 2880, 1296, 24},
                 {"Shape2", 3312, 3216, 1008, 24},   {"Shape5", 8616, 3216, 1296, 24},
                 {"Shape8", 3360, 3768, 3816, 24},   {"Shape3", 3384, 4848, 1008, 24},
                 {"Shape6", 3384, 5232, 1008, 24},   {"Shape7", 3384, 5616, 1008, 24},
                 {"Shape12", 3408, 6696, 5208, 24},  {"Shape11", 3408, 7728, 5208, 24},
                 {"Shape13", 2784, 12912, 864, 24},  {"Shape17", 8760, 13032, 1164, 24},
                 {"Shape14", 2784, 13200, 864, 24},  {"Shape18", 8760, 13320, 1152, 24},
                 {"Shape15", 2784, 13584, 3456, 24}, {"Shape16", 2784, 13872, 864, 24},
                 {"Shape19", 2784, 14112, 864, 24},  {"Shape20", 2784, 14328, 864, 24},
                 {"Shape21", 5256, 14832, 4668, 24}, {"Shape22", 5256, 15120, 4668, 24}});
    s.add(reportImage(QStringLiteral("imgBack"), 5904, 5040, 864, 720));
    s.add(reportImage(QStringLiteral("Image1"), 7704, 4176, 2016, 1800));
    return d;
}

ReportDocument BuildBlankCertificates(Session& session, CertKind kind, const ReportRows& rows)
{
    ReportDesign design = kind == CertKind::FD ? rptFDCerti() : rptShareCerti();
    const QString section = certificateSection(kind);
    session.CustReptIni = clsINI(session.settingsPath(QStringLiteral("Cust_Rept_INI.INI")), session.dialogs);
    const clsINI& ini = session.CustReptIni;
    if (ini.GetValue(section, QStringLiteral("BackImageYN")).isEmpty()) {
        ini.WriteValue(section, QStringLiteral("BackImageYN"), QStringLiteral("N"));
        ini.WriteValue(section, QStringLiteral("BackImageName"), QDir::toNativeSeparators(session.DataFolder + "/"));
    }
    ReportControl& back = design.detail.control(QStringLiteral("imgBack"));
    back.visible = false;
    // The heading stands where the background picture brings none.
    const bool picture = ini.GetValue(section, QStringLiteral("BackImageYN"), QStringLiteral("N")) == QLatin1String("Y");
    for (const char* name : {"txtSocietyName", "txtSocietyAddress", "lblTitle"})
        if (ReportControl* heading = design.detail.find(QString::fromLatin1(name)))
            heading->visible = !picture;
    if (ini.GetValue(section, QStringLiteral("BackImageYN"), QStringLiteral("N")) == QLatin1String("Y")) {
        const QString file = ini.GetValue(section, QStringLiteral("BackImageName"));
        QImage picture;
        if (!picture.load(file))
            throw KoviraError(QStringLiteral("The background picture \"%1\" of %2 cannot be read.").arg(file, section));
        back.left = 0;
        back.top = 0;
        back.width = int(leadingNumber(ini.GetValue(section, QStringLiteral("ReportWidth"))));
        back.height = int(leadingNumber(ini.GetValue(section, QStringLiteral("ReportHeight"))));
        back.image = picture;
        back.visible = true;
    }
    if (kind != CertKind::FD)
        return renderReport(design, rows);

    // Each deposit's own photograph on its certificate: one certificate is
    // rendered at a time and the pages are put together.
    ReportDocument all;
    all.title = design.name;
    all.paperWidth = design.paperWidth;
    all.paperHeight = design.paperHeight;
    for (int i = 0; i < rows.rowCount(); ++i) {
        ReportRows one;
        for (const ReportField& f : rows.fields())
            one.addField(f.name, f.type, f.size);
        one.addRow();
        for (int c = 0; c < rows.fieldCount(); ++c)
            one.setValue(0, c, rows.value(i, c));
        ReportDesign d = design;
        QImage photo;
        if (!ExtractMemberPhoto(session, rows.text(i, QStringLiteral("FdRno")), QStringLiteral("FIXD"), &photo))
            photo = QImage();
        d.detail.control(QStringLiteral("Image1")).image = photo;
        const ReportDocument page = renderReport(d, one);
        all.pages += page.pages;
    }
    return all;
}

int PrintCertificates(Session& session, CertKind kind, const QString& fromNo, const QString& toNo, bool prePrinted)
{
    ReportRows rows;
    if (kind == CertKind::Share) {
        const auto from = parseTypedDecimal(fromNo);
        const auto to = parseTypedDecimal(toNo);
        if (!from || !to || fromNo.trimmed().isEmpty() || toNo.trimmed().isEmpty())
            throw KoviraError(QStringLiteral("\"%1\" to \"%2\" is not a range of certificate numbers.")
                                  .arg(fromNo, toNo));
        rows = ShareCertificateRows(session, *from, *to);
    } else if (kind == CertKind::FD) {
        rows = FdCertificateRows(session, fromNo.trimmed(), toNo.trimmed());
    } else {
        rows = CsCertificateRows(session, fromNo.trimmed(), toNo.trimmed());
    }
    if (rows.rowCount() == 0)
        return 0;
    if (prePrinted || kind == CertKind::CS)
        PrintPrePrintedForm(session, rows, certificateSection(kind));
    else
        session.dlg().previewReport(BuildBlankCertificates(session, kind, rows));
    return rows.rowCount();
}

} // namespace kovira
