#include "registers/MemberLabels.h"

#include "core/Session.h"
#include "platform/db/Database.h"
#include "printing/VoucherFrame.h"
#include "printing/VoucherReport.h"
#include "printing/runtime/ReportRenderer.h"

#include <QSqlRecord>

namespace kovira {

namespace {

QString labelText(const QSqlRecord& r)
{
    const QString address = r.value(2).isNull() ? QString() : r.value(2).toString();
    return r.value(0).toString().trimmed() + QStringLiteral("\r\n") + r.value(1).toString().trimmed()
           + QStringLiteral("\r\n") + address;
}

} // namespace

QList<LabelMember> OpenLabelMembers(Database& db)
{
    QList<LabelMember> members;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT NRelation4, Mno, Name FROM MMMember WHERE cl_Dt IS NULL ORDER BY Mno")))
        members.append({r.value(0).toString().trimmed(), r.value(1).toString(), r.value(2).toString()});
    return members;
}

void SetLabelMark(Database& db, const QString& mno, bool marked)
{
    db.exec(QStringLiteral("UPDATE MMMember SET NRelation4 = ? WHERE Mno = ?"),
            {marked ? QStringLiteral("Y") : QStringLiteral(""), mno});
}

void SetAllLabelMarks(Database& db, bool marked)
{
    db.exec(QStringLiteral("UPDATE MMMember SET NRelation4 = ?"), {marked ? QStringLiteral("Y") : QStringLiteral("")});
}

ReportRows LabelRows(Database& db)
{
    ReportRows rows;
    rows.addField(QStringLiteral("RAddress_1"), FieldType::Text, 250);
    rows.addField(QStringLiteral("RAddress_2"), FieldType::Text, 250);
    const QList<QSqlRecord> marked = db.records(
        QStringLiteral("SELECT Mno, Name, RAddress FROM MMMember WHERE NRelation4 = 'Y' ORDER BY Mno"));
    for (int i = 0; i < marked.size(); i += 2) {
        const int row = rows.addRow();
        rows.setValue(row, 0, labelText(marked[i]));
        if (i + 1 < marked.size())
            rows.setValue(row, 1, labelText(marked[i + 1]));
    }
    return rows;
}

ReportDesign rptA4Label()
{
    // The labels run to the paper's sides; top and bottom keep the design's
    // half inch.
    ReportDesign d(QStringLiteral("rptA4Label"));
    d.leftMargin = 0;
    d.rightMargin = 0;
    ReportSection& s = d.detail;
    s.height = 1912;
    ReportFont font = arial(11.25);
    font.name = QStringLiteral("Courier New");
    // The lines of a label wrap within its box.
    addText(s, QStringLiteral("Text1"), 288, 0, 5040, 1872, QStringLiteral("RAddress_1"), font).canGrow = true;
    addText(s, QStringLiteral("Text2"), 6048, 0, 4905, 1872, QStringLiteral("RAddress_2"), font).canGrow = true;
    return d;
}

ReportDocument labelDocument(Session& session, const ReportRows& rows)
{
    ReportDesign d = rptA4Label();
    if (session.isGujarati()) {
        const QString own = gujaratiFontFamily(session, QStringLiteral("Own"));
        for (ReportControl& c : d.detail.controls) {
            if (!own.isEmpty())
                c.font.name = own;
            c.font.size = 12;
        }
    }
    return renderReport(d, rows);
}

} // namespace kovira
