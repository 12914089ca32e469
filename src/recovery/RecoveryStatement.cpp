#include "recovery/RecoveryStatement.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "platform/db/StoredDate.h"
#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/runtime/ReportRows.h"
#include "printing/SocietyHeading.h"
#include "recovery/RecoveryGeneration.h"

#include <QRegularExpression>
#include <QSet>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Vasulat Patrak [ Vew/ Modify/ Print ]");

QStringList vasulColumns()
{
    QStringList c{"AcNo", "Name", "CsNo", "CsAmt"};
    for (int k = 1; k <= 5; ++k)
        c << QStringLiteral("Lno%1").arg(k) << QStringLiteral("Lno%1_Amt").arg(k) << QStringLiteral("Lno%1_Int").arg(k);
    c << "Sno" << "Sno_Amt" << "Nidhi" << "TotalAmt" << "VasulDate" << "MonthName" << "OID1" << "OID2" << "OrderID1"
      << "OrderID2" << "VasuID" << "PDate" << "Rec_No";
    return c;
}

QString selectionWhere(const StatementSelection& s, QVariantList& params, bool unpostedOnly)
{
    QString where = QStringLiteral("MonthName = ?");
    params << s.month;
    if (unpostedOnly)
        where += QStringLiteral(" AND PDate IS NULL");
    if (!s.allOffices) {
        where += s.byId1 ? QStringLiteral(" AND OID1 = ?") : QStringLiteral(" AND OID2 = ?");
        params << s.officeId;
    }
    return where;
}

} // namespace

QString StatementOrder(Session& session, bool tell)
{
    const QString setting = session.settingsFile(QStringLiteral("Vasulat.ini"))
                                .GetValue(QStringLiteral("GENERAL"), QStringLiteral("Qry_Order"))
                                .trimmed();
    if (setting.isEmpty())
        return QStringLiteral("VasuID");
    // Only MM_Vasul's own columns, each with ASC or DESC, reach the query.
    QHash<QString, QString> known;
    for (const QString& c : vasulColumns())
        known.insert(c.toLower(), c);
    QStringList order;
    static const QRegularExpression item(QStringLiteral("^\\s*([A-Za-z0-9_]+)(?:\\s+(ASC|DESC))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : setting.split(QLatin1Char(','))) {
        const auto m = item.match(part);
        if (!m.hasMatch() || !known.contains(m.captured(1).toLower())) {
            if (tell)
                Notice(session, kTitle,
                       QStringLiteral("Vasulat.ini [GENERAL] Qry_Order \"%1\" is not a list of the recovery list's "
                                      "columns with ASC or DESC; the rows are shown in the order of VasuID.")
                           .arg(setting));
            return QStringLiteral("VasuID");
        }
        order << known.value(m.captured(1).toLower()) +
                     (m.captured(2).isEmpty() ? QString() : QLatin1Char(' ') + m.captured(2).toUpper());
    }
    return order.join(QStringLiteral(", "));
}

QList<QSqlRecord> StatementRecords(Session& session, const StatementSelection& selection, bool unpostedOnly)
{
    QVariantList params;
    const QString where = selectionWhere(selection, params, unpostedOnly);
    return session.db().records(QStringLiteral("SELECT %1 FROM MM_Vasul WHERE %2 ORDER BY %3, AcNo")
                                    .arg(vasulColumns().join(QStringLiteral(", ")), where,
                                         StatementOrder(session, unpostedOnly)),
                                params);
}

const QList<StatementColumn>& StatementColumns()
{
    static const QList<StatementColumn> columns = {
        {"AcNo", "AcNo", 950, false},         {"Name", "Name", 2650, false},
        {"CsNo", "CsNo", 0, false},           {"CsAmt", "CsAmt", 1350, true},
        {"Lno1", "Lno1", 0, false},           {"Lno1_Amt", "Lno1_Amt", 1350, true},
        {"Lno1_Int", "Lno1_Int", 1350, true}, {"Lno2", "Lno2", 0, false},
        {"Lno2_Amt", "Lno2_Amt", 0, true},    {"Lno2_Int", "Lno2_Int", 0, true},
        {"Lno3", "Lno3", 0, false},           {"Lno3_Amt", "Lno3_Amt", 0, true},
        {"Lno3_Int", "Lno3_Int", 0, true},    {"Lno4", "Lno4", 0, false},
        {"Lno4_Amt", "Lno4_Amt", 0, true},    {"Lno4_Int", "Lno4_Int", 0, true},
        {"Sno", "Sno", 0, false},             {"Sno_Amt", "Sno_Amt", 1050, true},
        {"Lno5_Int", "Lno5_Int", 0, true},    {"Other", "Nidhi", 0, true},
        {"TotalAmt", "TotalAmt", 1350, false}, {"VasulDate", "VasulDate", 0, false},
        {"MonthName", "MonthName", 0, false}, {"Oid1", "OID1", 0, false},
        {"Oid2", "OID2", 0, false},           {"PDate", "PDate", 0, false},
        {"Rec_No", "Rec_No", 0, false},
    };
    return columns;
}

QString StatementCellText(const QSqlRecord& row, int column)
{
    const StatementColumn& c = StatementColumns().at(column);
    const QVariant v = row.value(c.column);
    if (v.isNull())
        return {};
    if (c.column == QLatin1String("VasulDate") || c.column == QLatin1String("PDate")) {
        const QDate d = storedDate(v);
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return numberText(v.toDouble());
    default:
        return v.toString();
    }
}

int SaveStatement(Session& session, const QString& month, const QList<StatementLine>& lines)
{
    const QList<StatementColumn>& columns = StatementColumns();
    Database& db = session.db();
    // Every amount is read whole before anything is written; what is
    // recovered from a member takes no sign.
    auto amount = [&](const StatementLine& line, int c) {
        const QString text = line.value(c).trimmed();
        if (text.isEmpty())
            return 0.0;
        const auto v = parseTypedAmount(text, TypedSign::NoSign);
        if (!v)
            refuseWithNotice(session, kTitle,
                             QStringLiteral("Member %1: %2 \"%3\" %4 Nothing was saved.")
                                 .arg(line.value(0).trimmed(), columns.at(c).heading, text,
                                      typedAmountRefusal(text, TypedSign::NoSign)));
        return *v;
    };
    // The row's amounts that make up its total; those the grid has no cell
    // for (the fifth loan's) are as stored.
    QStringList amountColumns{QStringLiteral("CsAmt")};
    for (int k = 1; k <= 5; ++k)
        amountColumns << QStringLiteral("Lno%1_Amt").arg(k) << QStringLiteral("Lno%1_Int").arg(k);
    amountColumns << QStringLiteral("Sno_Amt") << QStringLiteral("Nidhi");

    struct Update {
        QString sql;
        QVariantList params;
    };
    QList<Update> updates;
    Transaction t(db);
    for (const StatementLine& line : lines) {
        const QString mno = line.value(0).trimmed();
        if (mno.isEmpty())
            continue;
        const QList<QSqlRecord> found = db.records(
            QStringLiteral("SELECT %1 FROM MM_Vasul WHERE AcNo = ? AND MonthName = ? AND PDate IS NULL")
                .arg(amountColumns.join(QStringLiteral(", "))),
            {mno, month});
        if (found.isEmpty())
            continue;
        QHash<QString, double> after;
        for (const QString& c : amountColumns)
            after.insert(c, roundPaise(found.first().value(c).toDouble()));
        QStringList sets;
        QVariantList params;
        // A group is written with its number; amounts typed in a group that
        // has none (a member with no such loan or account) belong to nothing
        // and are refused rather than dropped.
        auto group = [&](int numberCol, std::initializer_list<int> amountCols, const QString& what) {
            const QString number = line.value(numberCol).trimmed();
            if (number.isEmpty()) {
                for (int c : amountCols) {
                    if (line.value(c).trimmed().isEmpty())
                        continue;
                    const double typed = amount(line, c);
                    if (roundPaise(typed) != after.value(columns.at(c).column))
                        refuseWithNotice(session, kTitle,
                                         QStringLiteral("Member %1 has no %2 in %3: %4 \"%5\" belongs to none. Clear "
                                                        "it, or give the %3 first. Nothing was saved.")
                                             .arg(mno, what, columns.at(numberCol).heading, columns.at(c).heading,
                                                  line.value(c).trimmed()));
                }
                return;
            }
            sets << columns.at(numberCol).column + QStringLiteral(" = ?");
            params << number;
            for (int c : amountCols) {
                const double typed = amount(line, c);
                sets << columns.at(c).column + QStringLiteral(" = ?");
                params << typed;
                after.insert(columns.at(c).column, roundPaise(typed));
            }
        };
        group(2, {3}, QStringLiteral("compulsory saving account"));
        group(4, {5, 6}, QStringLiteral("loan"));
        group(7, {8, 9}, QStringLiteral("loan"));
        group(10, {11, 12}, QStringLiteral("loan"));
        group(13, {14, 15}, QStringLiteral("loan"));
        group(16, {17}, QStringLiteral("saving account"));
        const double nidhi = amount(line, 19);
        after.insert(QStringLiteral("Nidhi"), roundPaise(nidhi));
        // The member's total is the sum of what the row holds once written,
        // never a figure of its own.
        double total = 0;
        for (const QString& c : amountColumns)
            total = roundPaise(total + after.value(c));
        sets << QStringLiteral("Nidhi = ?") << QStringLiteral("TotalAmt = ?");
        params << nidhi << total;
        params << mno << month;
        updates.append({QStringLiteral("UPDATE MM_Vasul SET %1 WHERE AcNo = ? AND MonthName = ? AND PDate IS NULL")
                             .arg(sets.join(QStringLiteral(", "))),
                         params});
    }
    int written = 0;
    for (const Update& u : updates)
        written += db.exec(u.sql, u.params);
    t.commit();
    return written;
}

int ChangeStatementOffice(Session& session, const QString& month, const QString& mno, const QString& presentId,
                          const QString& changeId)
{
    const QString present = presentId.trimmed();
    const QString change = changeId.trimmed();
    if (mno.trimmed().isEmpty() || present.isEmpty() || change.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("Enter the member, the present ID and the change ID."));
    Database& db = session.db();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM MMFirmms WHERE OfficeID = ?"), {change}).toInt() == 0)
        refuseWithNotice(session, kTitle, QStringLiteral("No office has the ID \"%1\".").arg(change));
    Transaction t(db);
    const int changed = db.exec(
        QStringLiteral("UPDATE MM_Vasul SET OID1 = ? WHERE MonthName = ? AND AcNo = ? AND OID1 = ?"),
        {change, month, mno.trimmed(), present});
    if (changed == 0)
        refuseWithNotice(session, kTitle,
                         QStringLiteral("Member %1 has no row of %2 under the ID \"%3\".").arg(mno.trimmed(), month,
                                                                                              present));
    t.commit();
    return changed;
}

namespace {

// The letter's fixed texts, in the Gujarati display font's encoding.
const QString kParagraph = QStringLiteral(
    "             AaPNa Ka=aeRIMam NaekrI KrTa NIce JNaVEL SBaSdae AMarI Sm<QaMamI Aa5Na Ka=aeRINa BaHmDarI "
    "5^ "
    "uPr LaeN AaPVaMam AaVEL CE. Aa LaeNNa HpTa DR MaHE TEAONa 5GarMamI KaPI Sm<QaNE "
    "Cu=VVaNa CE. SHKarI KaYda KLM 50(1),(2) MuJB 5GarNI CuKVNI KrNar STa TrIKE AaPE Aa KPaT KrVaNI "
    "BaHmDarI AaPEL CE. TaE NIcE JNaVEL RKM KaPI LE[ Sm<QaNE CEK MaeKLVa ivNmTI CE.");
const QString kNote = QStringLiteral(
    "FR|YaT BCTNI RKM #a.6000 JE SbaSdNa JMa XYEL HsE TEAONI F.B.NI RKM KPaT KRVaMam NHI AaVE.");

ReportDesign rptVasulat()
{
    ReportDesign d(QStringLiteral("rptVasulat"));
    d.leftMargin = 360;
    d.rightMargin = 360;
    const ReportFont own12{QStringLiteral("Own"), 12};
    const ReportFont own12b{QStringLiteral("Own"), 12, true};
    const ReportFont arial{QStringLiteral("Arial"), 9.75};
    const ReportFont arialB{QStringLiteral("Arial"), 9.75, true};
    ReportSection& h = d.pageHeader;
    h.height = 4323;
    h.add(reportLabel("lblCName", 465, 150, 9975, 420, {}, {QStringLiteral("Arial"), 15.75, true}, ReportAlign::Center));
    h.add(reportLine("Line11", 468, 648, 9972, 0));
    h.add(reportLine("Line19", 468, 684, 9972, 0));
    h.add(reportLabel("Label1", 468, 864, 1080, 360, "To,", arial));
    h.add(reportLabel("lblDate", 8352, 1080, 2085, 360, {}, own12));
    h.add(reportLabel("Label8", 468, 1224, 1080, 360, QStringLiteral("AaCaY\u00C0 \u00A5I,"), own12));
    h.add(reportLabel("lblMonth", 8352, 1440, 2085, 360, {}, own12));
    h.add(reportLabel("lblFName", 468, 1584, 4170, 360, {}, arial));
    h.add(reportLabel("lblCity", 468, 1944, 1650, 360, {}, own12));
    ReportControl& para = h.add(reportLabel("Label9", 474, 2370, 9894, 1380, kParagraph, own12));
    para.canGrow = true;
    h.add(reportLine("Line20", 468, 3888, 9972, 0));
    h.add(reportLabel("Label12", 576, 3888, 714, 360, QStringLiteral("K\u00AAM"), own12b, ReportAlign::Center));
    h.add(reportLabel("Label2", 1404, 3888, 1032, 363, "S.NmBR", own12b, ReportAlign::Center));
    h.add(reportLabel("Label3", 2592, 3888, 3120, 363, "NaM", own12b, ReportAlign::Center));
    h.add(reportLabel("Label4", 5796, 3888, 987, 363, "LO.Nm", own12b, ReportAlign::Center));
    h.add(reportLabel("Label5", 6876, 3885, 987, 360, "FB RKM", own12b, ReportAlign::Center));
    h.add(reportLabel("Label6", 7992, 3888, 987, 357, "HpTO", own12b, ReportAlign::Center));
    h.add(reportLabel("Label7", 9072, 3888, 1284, 357, "KUL RKM", own12b, ReportAlign::Center));
    h.add(reportLine("Line10", 468, 4320, 9972, 0));
    const int seps[] = {468, 1368, 2520, 5760, 6840, 7956, 9072, 10440};
    const char* headSeps[] = {"Line12", "Line21", "Line13", "Line9", "Line15", "Line16", "Line17", "Line18"};
    const char* rowSeps[] = {"Line2", "Line22", "Line1", "Line3", "Line4", "Line5", "Line6", "Line7"};
    for (int i = 0; i < 8; ++i)
        h.add(reportLine(QString::fromLatin1(headSeps[i]), seps[i], 3888, 0, i == 7 ? 432 : 435));

    ReportSection& row = d.detail;
    row.height = 363;
    row.add(reportTextBox("Text7", 585, 0, 690, 360, "Nos", arial, ReportAlign::Center));
    row.add(reportTextBox("Text1", 1410, 0, 1020, 360, "AcNo", arial, ReportAlign::Center));
    row.add(reportTextBox("Text2", 2589, 0, 3120, 360, "Name", arial));
    row.add(reportTextBox("Text3", 5766, 0, 987, 360, "Lno1", arial, ReportAlign::Center));
    row.add(reportTextBox("Text4", 6876, 0, 987, 360, "CsAmt", arial, ReportAlign::Right));
    row.add(reportTextBox("Text5", 7998, 0, 987, 360, "Lno1_Amt", arial, ReportAlign::Right));
    row.add(reportTextBox("Text6", 9072, 0, 1275, 360, "TotalAmt", arial, ReportAlign::Right));
    for (int i = 0; i < 8; ++i)
        row.add(reportLine(QString::fromLatin1(rowSeps[i]), seps[i], 0, 0, 363));
    row.add(reportLine("Line8", 468, 360, 9972, 0));

    d.pageFooter.height = 879;
    ReportSection& f = d.reportFooter;
    f.height = 2196;
    f.add(reportLine("Line14", 360, 576, 9972, 0));
    f.add(reportLabel("Label10", 4500, 648, 1779, 360, "Total", {QStringLiteral("Arial"), 12, true}));
    f.add(reportLabel("lblCSTot", 6480, 648, 1131, 360, {}, arialB, ReportAlign::Right));
    f.add(reportLabel("lblLoanTot", 7776, 648, 1131, 360, {}, arialB, ReportAlign::Right));
    f.add(reportLabel("lblGTot", 9072, 648, 1275, 360, {}, arialB, ReportAlign::Right));
    ReportControl& note = f.add(reportLabel("Label13", 420, 1167, 6651, 798, kNote,
                                            {QStringLiteral("Own"), 14.25, true}));
    note.canGrow = true;
    f.add(reportLabel("Label11", 8568, 1836, 1779, 360, QStringLiteral("KaYa\u00C0LY Mm^I"), own12b,
                      ReportAlign::Right));
    return d;
}

} // namespace

ReportDocument RecoveryLetter(Session& session, const StatementSelection& selection, const QString& officeName,
                              const QDate& printDate)
{
    RequireRecoveryMonth(session, selection.month, kTitle);
    const QList<QSqlRecord> source = StatementRecords(session, selection, false);
    ReportDocument none;
    none.title = QStringLiteral("Kovira - rptVasulat");
    if (source.isEmpty())
        return none;

    ReportRows data;
    for (const auto& [field, size] : {std::pair{"Nos", 10}, {"AcNo", 10}, {"Name", 50}, {"Lno1", 10}, {"CsAmt", 10},
                                      {"Lno1_Amt", 10}, {"TotalAmt", 10}})
        data.addField(QString::fromLatin1(field), FieldType::Text, size);
    double csTotal = 0, loanTotal = 0, grandTotal = 0;
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    auto amountText = [](const QVariant& v) { return v.isNull() ? QString() : numberText(v.toDouble()); };
    for (const QSqlRecord& r : source) {
        if (!(r.value("TotalAmt").toDouble() > 0))
            continue;
        const int n = data.addRow();
        data.setValue(n, QStringLiteral("Nos"), QString::number(n + 1));
        data.setValue(n, QStringLiteral("AcNo"), text(r.value("AcNo")));
        data.setValue(n, QStringLiteral("Name"), text(r.value("Name")));
        data.setValue(n, QStringLiteral("Lno1"), text(r.value("Lno1")));
        data.setValue(n, QStringLiteral("CsAmt"), amountText(r.value("CsAmt")));
        data.setValue(n, QStringLiteral("Lno1_Amt"), amountText(r.value("Lno1_Amt")));
        data.setValue(n, QStringLiteral("TotalAmt"), amountText(r.value("TotalAmt")));
        // The totals are those of the rows printed above them.
        csTotal = roundPaise(csTotal + r.value("CsAmt").toDouble());
        loanTotal = roundPaise(loanTotal + r.value("Lno1_Amt").toDouble());
        grandTotal = roundPaise(grandTotal + r.value("TotalAmt").toDouble());
    }

    ReportDesign design = rptVasulat();
    const bool gujarati = session.isGujarati();
    setSocietyHeading(session, design.control(QStringLiteral("lblCName")));
    design.control(QStringLiteral("lblDate")).caption =
        QStringLiteral("TaRIk : ") + printDate.toString(QStringLiteral("dd/MM/yyyy"));
    design.control(QStringLiteral("lblMonth")).caption = QStringLiteral("MaHE    : ") + selection.month;
    design.control(QStringLiteral("lblFName")).caption = officeName;
    if (!selection.allOffices)
        design.control(QStringLiteral("lblCity")).caption =
            session.db()
                .scalar(QStringLiteral("SELECT Address FROM MMFirmms WHERE OfficeID = ?"), {selection.officeId})
                .toString();
    design.control(QStringLiteral("lblCSTot")).caption = numberText(csTotal);
    design.control(QStringLiteral("lblLoanTot")).caption = numberText(loanTotal);
    design.control(QStringLiteral("lblGTot")).caption = numberText(grandTotal);
    if (gujarati) {
        design.control(QStringLiteral("lblCName")).font = {QStringLiteral("Own"), 14, true};
        design.control(QStringLiteral("lblFName")).font = {QStringLiteral("Own"), 12};
        for (int i = 1; i <= 7; ++i)
            design.control(QStringLiteral("Text%1").arg(i)).font = {QStringLiteral("Own"), 12};
    }
    ReportDocument doc = renderReport(design, data);
    doc.title = none.title;
    return doc;
}

} // namespace kovira
