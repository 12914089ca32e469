#include "interest/InterestCertificate.h"

#include "core/StringHelpers.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/runtime/ReportRows.h"
#include "printing/SocietyHeading.h"

#include <QSqlRecord>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Interest Certificate");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

LoanRecovery memberLoanRecovery(Database& db, const QString& mno, const QDate& from, const QDate& upto)
{
    LoanRecovery r;
    for (const QSqlRecord& row : db.records(
             QStringLiteral("SELECT t.M_Type, SUM(t.Cr_Amt) FROM TranMast t WHERE t.M_Type IN ('LONI', 'LOAN') AND "
                            "t.AcNo IN (SELECT Lno FROM LoanMast WHERE Mno = ?) AND t.TranDate >= ? AND "
                            "t.TranDate <= ? AND COALESCE(t.TranType, '') <> ? AND t.Retu_Date IS NULL "
                            "GROUP BY t.M_Type"),
             {mno.trimmed(), dateParam(from), dateParam(upto), TranCode::Opening})) {
        const double credit = roundPaise(row.value(1).toDouble());
        if (SameName(row.value(0).toString().trimmed(), u"LONI"))
            r.interest = credit;
        else
            r.instalments = credit;
    }
    return r;
}

ReportDesign rptIntCerti()
{
    ReportDesign d(QStringLiteral("rptIntCerti"));
    d.reportHeader.name = QStringLiteral("Section4");
    d.pageHeader.name = QStringLiteral("Section2");
    d.detail.name = QStringLiteral("Section1");
    d.pageFooter.name = QStringLiteral("Section3");
    d.reportFooter.name = QStringLiteral("Section5");
    d.reportHeader.height = 0;
    d.pageHeader.height = 1305;
    d.detail.height = 17280;
    d.pageFooter.height = 0;
    d.reportFooter.height = 0;
    d.paperHeight = std::max(d.paperHeight, 1305 + 17280 + d.topMargin + d.bottomMargin);
    const ReportFont plain{QStringLiteral("Verdana"), 9.75};
    const ReportFont bold{QStringLiteral("Verdana"), 9.75, true};
    d.pageHeader.add(reportLabel(QStringLiteral("lblHead1"), 1094, 29, 9690, 420, QString(),
                                 ReportFont{QStringLiteral("Verdana"), 11.25, true}, ReportAlign::Center));
    d.pageHeader.add(reportLabel(QStringLiteral("lblHead2"), 1094, 461, 9690, 360, QString(), plain,
                                 ReportAlign::Center));
    ReportSection& s = d.detail;
    auto label = [&](const char* name, int left, int top, int width, const char* caption, const ReportFont& font,
                     ReportAlign align = ReportAlign::Left, int height = 360) {
        s.add(reportLabel(QString::fromLatin1(name), left, top, width, height, QString::fromLatin1(caption), font,
                          align));
    };
    auto text = [&](const char* name, int left, int top, int width, const char* field, const ReportFont& font,
                    int height = 360) {
        s.add(reportTextBox(QString::fromLatin1(name), left, top, width, height, QString::fromLatin1(field), font));
    };
    label("Label1", 1094, 26, 9690, "I N T E R E S T  C E R T I F I C A T E", bold, ReportAlign::Center);
    label("Label3", 7290, 490, 1544, "Report Date :", plain);
    text("Text1", 8903, 490, 1860, "RepoDate", plain, 375);
    label("Label2", 1094, 1210, 2387, "This is to certify that", plain);
    text("Text2", 3542, 1210, 7229, "Name", bold);
    label("Label4", 1094, 1645, 720, "Bank", plain);
    text("Text3", 1802, 1645, 5750, "BankName", bold);
    label("Label5", 7604, 1645, 3168, "is a  member  of  this  society.", plain);
    label("Label6", 1094, 2075, 9677,
          "He has availed a loan from this society for housing purpose. During the  period  of", plain);
    text("Text4", 1094, 2486, 4184, "Period", bold);
    label("Label7", 5342, 2486, 2675, "we  have  recovered Rs.", plain);
    text("Text5", 8037, 2486, 2154, "IntAmt", bold);
    label("Label8", 1094, 2911, 6912, "towards loan interest from him.  During  this  period he has paid Rs.", plain);
    text("Text6", 8037, 2911, 2154, "InstAmt", bold);
    label("Label9", 1094, 3346, 2391, "as loan installments.", plain);
    label("Label10", 4090, 5883, 6627, "Authorised Signatury.", bold, ReportAlign::Right);
    label("Label11", 4090, 6235, 6636, "", bold, ReportAlign::Right, 420);
    return d;
}

ReportDocument interestCertificateDocument(Session& session, const InterestCertificate& c)
{
    if (!c.from.isValid() || !c.upto.isValid() || !c.reportDate.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Enter the period and the report date as dd/mm/yyyy."));
    Database& db = session.db();
    const QList<QSqlRecord> member = db.records(
        QStringLiteral("SELECT m.Mno, m.Name, f.Name AS BrName FROM MMMember m LEFT JOIN MMFirmms f ON f.OfficeID = "
                       "m.OID1 WHERE m.Mno = ?"),
        {c.mno.trimmed()});
    if (member.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("No member has the number \"%1\".").arg(c.mno.trimmed()));
    const LoanRecovery recovery = memberLoanRecovery(db, c.mno, c.from, c.upto);

    ReportRows data;
    for (const auto& [field, width] : {std::pair{"RepoDate", 15}, {"Name", 50}, {"BankName", 50}, {"Period", 50},
                                       {"IntAmt", 50}, {"InstAmt", 50}})
        data.addField(QString::fromLatin1(field), FieldType::Text, width);
    const int n = data.addRow();
    data.setValue(n, QStringLiteral("RepoDate"), c.reportDate.toString(kDate));
    data.setValue(n, QStringLiteral("Name"), c.name.trimmed());
    data.setValue(n, QStringLiteral("BankName"), member.first().value(2).toString().trimmed());
    data.setValue(n, QStringLiteral("Period"), c.from.toString(kDate) + QStringLiteral(" to ") + c.upto.toString(kDate));
    data.setValue(n, QStringLiteral("IntAmt"), numberText(recovery.interest));
    data.setValue(n, QStringLiteral("InstAmt"), numberText(recovery.instalments));

    ReportDesign design = rptIntCerti();
    const QString society = societyName(session);
    design.control(QStringLiteral("lblHead1")).caption = society;
    design.control(QStringLiteral("lblHead2")).caption = session.CompInfo[2];
    design.control(QStringLiteral("Label11")).caption = society;
    ReportDocument doc = renderReport(design, data);
    doc.title = kTitle;
    return doc;
}

} // namespace kovira
