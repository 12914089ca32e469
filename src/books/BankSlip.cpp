#include "books/BankSlip.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/runtime/ReportRows.h"
#include "printing/SocietyHeading.h"

namespace kovira {

namespace {

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, QStringLiteral("Bank Slip Entry"), text);
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QVariant text(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

ReportFont verdana(double points, bool bold = false)
{
    ReportFont f;
    f.name = QStringLiteral("Verdana");
    f.size = points;
    f.bold = bold;
    return f;
}

// The vertical rules of the table, from the left edge of the report area.
const int kRules[] = {806, 2390, 4507, 6624, 8219, 11177};

} // namespace

bool bankSlipLineKept(const BankSlipLine& line)
{
    return !line.bankName.trimmed().isEmpty();
}

QStringList BankSlipBanks(Database& db)
{
    QStringList banks;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = ? ORDER BY Name"),
                           {QStringLiteral("BANK")});
    while (q.next())
        banks << q.value(0).toString();
    return banks;
}

bool BankSlipExists(Database& db, qint64 slipNo)
{
    return db.query(QStringLiteral("SELECT 1 FROM BankSlipMast WHERE SlipNo = ?"), {double(slipNo)}).next();
}

QList<BankSlipLine> BankSlipLines(Database& db, qint64 slipNo)
{
    QList<BankSlipLine> lines;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT SrNo, BankName, BranchName, ChqNo, ChqAmt, PartyName, Detail FROM BankSlipTran "
                            "WHERE SlipNo = ? ORDER BY SrNo"),
             {double(slipNo)}))
        lines.append({int(r.value(0).toDouble()), textOf(r.value(1)), textOf(r.value(2)), textOf(r.value(3)),
                      r.value(4).toDouble(), textOf(r.value(5)), textOf(r.value(6))});
    return lines;
}

void CheckBankSlip(Session& session, const BankSlip& slip)
{
    if (slip.slipNo <= 0)
        refuse(session, QStringLiteral("Type the slip number, a whole number above 0."));
    if (BankSlipExists(session.db(), slip.slipNo)) {
        ShowMessage(session, 7, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("slip number in use"));
    }
    if (!slip.slipDate.isValid())
        refuse(session, QStringLiteral("Type the date of the slip."));
    for (const BankSlipLine& l : slip.lines) {
        if (!bankSlipLineKept(l))
            continue;
        const std::pair<const QString*, std::pair<const char*, int>> cells[] = {
            {&l.bankName, {"Bank Name", 50}}, {&l.branchName, {"Branch Name", 50}}, {&l.chqNo, {"Chque No", 15}},
            {&l.partyName, {"Party Name", 50}}, {&l.detail, {"Description", 50}}};
        for (const auto& [value, column] : cells)
            if (value->size() > column.second)
                refuse(session, QStringLiteral("Line %1, %2: the text is longer than the %3 characters it may hold.")
                                    .arg(l.srNo)
                                    .arg(QString::fromLatin1(column.first))
                                    .arg(column.second));
        // A cheque paid in is of an amount above 0.
        if (roundPaise(l.chqAmt) < 0)
            refuse(session, QStringLiteral("Line %1, Amount: a cheque's amount cannot be below 0.").arg(l.srNo));
    }
}

void SaveBankSlip(Session& session, const BankSlip& slip)
{
    Database& db = session.db();
    Transaction t(db);
    if (BankSlipExists(db, slip.slipNo))
        throw KoviraError(
            QStringLiteral("The slip number %1 was given at another desk; nothing was saved.").arg(slip.slipNo));
    db.exec(QStringLiteral("INSERT INTO BankSlipMast (SlipNo, SlipDate, BankName) VALUES (?, ?, ?)"),
            {double(slip.slipNo), dateParam(slip.slipDate), text(slip.bankName.trimmed())});
    // Lines under this number belong to no slip (the number was free).
    db.exec(QStringLiteral("DELETE FROM BankSlipTran WHERE SlipNo = ?"), {double(slip.slipNo)});
    for (const BankSlipLine& line : slip.lines) {
        if (!bankSlipLineKept(line))
            continue;
        db.exec(QStringLiteral("INSERT INTO BankSlipTran (SlipNo, SrNo, BankName, BranchName, ChqNo, ChqAmt, "
                               "PartyName, Detail) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {double(slip.slipNo), double(line.srNo), text(line.bankName), text(line.branchName),
                 text(line.chqNo), roundPaise(line.chqAmt), text(line.partyName), text(line.detail)});
    }
    t.commit();
}

void RemoveBankSlip(Session& session, qint64 slipNo)
{
    Database& db = session.db();
    Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM BankSlipTran WHERE SlipNo = ?"), {double(slipNo)});
    db.exec(QStringLiteral("DELETE FROM BankSlipMast WHERE SlipNo = ?"), {double(slipNo)});
    t.commit();
}

ReportDesign rptBankSlip()
{
    ReportDesign d(QStringLiteral("rptBankSlip"));
    // The report area is 11491 twips wide.
    d.leftMargin = 200;
    d.rightMargin = 200;
    const ReportFont plain = verdana(9.75);

    d.reportHeader.height = 0;

    ReportSection& head = d.pageHeader;
    head.height = 1771;
    head.add(reportLabel(QStringLiteral("Label1"), 835, 29, 10340, 300, QString(), verdana(12, true)));
    head.add(reportLabel(QStringLiteral("Label2"), 835, 435, 8357, 255, QStringLiteral("CLEARING STATEMENT FOR DATE :"),
                         plain));
    head.add(reportLabel(QStringLiteral("Label3"), 9307, 432, 1000, 255, QStringLiteral("Page No :"), plain));
    head.add(reportPageNumber(QStringLiteral("Label4"), 10425, 432, 700, 255, plain));
    head.add(reportLabel(QStringLiteral("Label11"), 835, 778, 4695, 255, QString(), plain));
    head.add(reportLine(QStringLiteral("Line1"), 806, 1233, 10365, 0));
    head.add(reportLine(QStringLiteral("Line2"), 806, 1726, 10365, 0));
    for (int i = 0; i < 6; ++i)
        head.add(reportLine(QStringLiteral("LineH%1").arg(i + 1), kRules[i], 1233, 0, 493));

    struct Column {
        const char* heading;
        const char* field;
        int left;
        int width;
        ReportAlign align;
    };
    const Column columns[] = {
        {"Chq. No.", "ChqNo", 922, 1410, ReportAlign::Left},
        {"Bank Name", "BankName", 2459, 1990, ReportAlign::Left},
        {"Branch Name", "BranchName", 4576, 1990, ReportAlign::Left},
        {"Amount", "ChqAmt", 6693, 1468, ReportAlign::Right},
        {"Detail", "PartyName", 8259, 2831, ReportAlign::Left},
    };
    ReportSection& detail = d.detail;
    detail.height = 350;
    int n = 0;
    for (const Column& c : columns) {
        ++n;
        head.add(reportLabel(QStringLiteral("lblHead%1").arg(n), c.left, 1323, c.width, 255,
                             QString::fromLatin1(c.heading), plain, ReportAlign::Center));
        ReportControl& box = detail.add(reportTextBox(QStringLiteral("txt%1").arg(QString::fromLatin1(c.field)),
                                                      c.left, 40, c.width, 255, QString::fromLatin1(c.field), plain,
                                                      c.align));
        if (QLatin1String(c.field) == QLatin1String("ChqAmt"))
            box.format = QStringLiteral("0.00");
    }
    for (int i = 0; i < 6; ++i)
        detail.add(reportLine(QStringLiteral("LineD%1").arg(i + 1), kRules[i], 0, 0, 350));

    d.pageFooter.height = 1254;
    d.pageFooter.add(reportLine(QStringLiteral("Line3"), 806, 15, 10365, 0));

    ReportSection& foot = d.reportFooter;
    foot.height = 1260;
    foot.add(reportLine(QStringLiteral("Line4"), 806, 15, 10365, 0));
    foot.add(reportLine(QStringLiteral("Line5"), 806, 508, 10365, 0));
    for (int x : {806, 6624, 8219, 11177})
        foot.add(reportLine(QStringLiteral("LineF%1").arg(x), x, 0, 0, 524));
    foot.add(reportLabel(QStringLiteral("Label7"), 3139, 105, 3388, 255, QStringLiteral("Total Amount :"), plain,
                         ReportAlign::Right));
    foot.add(reportLabel(QStringLiteral("Label12"), 6751, 105, 1400, 255, QString(), plain, ReportAlign::Right));
    return d;
}

std::optional<ReportDocument> BankSlipStatement(Session& session, qint64 slipNo)
{
    Database& db = session.db();
    const QList<QSqlRecord> slips =
        db.records(QStringLiteral("SELECT SlipDate, BankName FROM BankSlipMast WHERE SlipNo = ?"), {double(slipNo)});
    if (slips.isEmpty())
        return std::nullopt;
    const QDate date = storedDate(slips.front().value(0));
    const QList<BankSlipLine> lines = BankSlipLines(db, slipNo);

    ReportRows rows;
    rows.addField(QStringLiteral("ChqNo"), FieldType::Text, 15);
    rows.addField(QStringLiteral("BankName"), FieldType::Text, 50);
    rows.addField(QStringLiteral("BranchName"), FieldType::Text, 50);
    rows.addField(QStringLiteral("ChqAmt"), FieldType::Number);
    rows.addField(QStringLiteral("PartyName"), FieldType::Text, 50);
    double total = 0;
    for (const BankSlipLine& l : lines) {
        const int r = rows.addRow();
        rows.setValue(r, QStringLiteral("ChqNo"), l.chqNo);
        rows.setValue(r, QStringLiteral("BankName"), l.bankName);
        rows.setValue(r, QStringLiteral("BranchName"), l.branchName);
        rows.setValue(r, QStringLiteral("ChqAmt"), l.chqAmt);
        rows.setValue(r, QStringLiteral("PartyName"), l.partyName);
        total = roundPaise(total + roundPaise(l.chqAmt));
    }

    ReportDesign d = rptBankSlip();
    setSocietyHeading(session, d.control(QStringLiteral("Label1")));
    // The statement is for the slip's date and bank, with the total of the
    // lines it prints.
    d.control(QStringLiteral("Label2")).caption =
        QStringLiteral("CLEARING STATEMENT FOR DATE : %1")
            .arg(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    d.control(QStringLiteral("Label11")).caption = textOf(slips.front().value(1));
    d.control(QStringLiteral("Label12")).caption = FormatRupeesPaise(total, QStringLiteral("."));
    ReportDocument doc = renderReport(d, rows);
    doc.title = QStringLiteral("Kovira - rptBankSlip (DataReport)");
    return doc;
}

} // namespace kovira
