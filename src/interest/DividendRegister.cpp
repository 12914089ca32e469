#include "interest/DividendRegister.h"

#include "core/Cp1252.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "interest/Dividend.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "ledger/PostingChecks.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/RowLocks.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherRecord.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/runtime/ReportRows.h"
#include "printing/SocietyHeading.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Dividand Transfer");

// "Dividend register year " in the Gujarati display font's letters.
QString gujaratiRegisterHeading()
{
    static const char heading[] = "\x44\x49\x56\x49\x44\x8B\x44\x20\x52\x7C\x9C\x74\x52\x20\x56\x66\xB7\x20";
    return fromCp1252(QByteArrayView(heading, 18));
}

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

// An unsettled dividend row as a transfer takes it.
struct Unsettled {
    QString mno;
    double amount = 0;
    QString divAc;
};

QList<Unsettled> unsettledRows(Database& db, const QString& year, const QString& office)
{
    QString sql = QStringLiteral("SELECT d.Mno, d.Div_Amt, d.Div_Ac FROM Dividand d ");
    QVariantList params;
    if (!office.trimmed().isEmpty()) {
        sql += QStringLiteral("INNER JOIN MMMember m ON m.Mno = d.Mno AND m.OID1 = ? ");
        params << office.trimmed();
    }
    sql += QStringLiteral("WHERE d.Div_Year = ? AND d.PDate IS NULL ORDER BY d.Mno");
    params << year.trimmed();
    QList<Unsettled> rows;
    for (const QSqlRecord& r : db.records(sql, params))
        rows.append({r.value(0).toString().trimmed(), roundPaise(r.value(1).toDouble()), r.value(2).toString().trimmed()});
    return rows;
}

// Every dividend head the rows post against must be a head of the books.
void checkDividendHeads(Session& session, const QList<Unsettled>& rows)
{
    QSet<QString> seen;
    for (const Unsettled& row : rows) {
        if (row.amount <= 0 || seen.contains(engineFoldedName(row.divAc)))
            continue;
        seen.insert(engineFoldedName(row.divAc));
        if (row.divAc.isEmpty() || !HeadExists(session, row.divAc))
            refuse(session, QStringLiteral("The dividend head \"%1\" of member %2 is not in the chart of accounts; "
                                           "nothing was transferred.")
                                .arg(row.divAc, row.mno));
    }
}

// The transfers of a run, written together: the ledger rows many to a
// statement, the members' dividends marked settled a few hundred a
// statement.
class Transfers {
public:
    Transfers(Database& db, const DividendTransfer& transfer) : m_db(db), m_transfer(transfer) {}

    void add(const QString& kind, const QString& acNo, const QString& crAc, const Unsettled& row)
    {
        TranRow r;
        r.M_Type = kind;
        r.AcNo = acNo;
        r.TranDate = m_transfer.date;
        r.TranType = TranCode::DividendCredit;
        r.Cr_Amt = row.amount;
        r.Dr_Amt = 0;
        r.Cr_Ac = crAc;
        r.Dr_Ac = row.divAc;
        r.Narration = m_transfer.narration.trimmed();
        r.RptMod = kind;
        m_rows << r;
        m_members << row.mno;
        m_credited[kind + QLatin1Char('|') + engineFoldedName(acNo)] += row.amount;
    }
    // What the rows added so far credit an account by.
    double credited(const QString& kind, const QString& acNo) const
    {
        return m_credited.value(kind + QLatin1Char('|') + engineFoldedName(acNo));
    }
    int finish()
    {
        insertTranRows(m_db, m_rows);
        constexpr qsizetype kMembersPerStatement = 500;
        for (qsizetype at = 0; at < m_members.size(); at += kMembersPerStatement) {
            const QStringList some = m_members.mid(at, kMembersPerStatement);
            m_db.exec(QStringLiteral("UPDATE Dividand SET PDate = ? WHERE Div_Year = ? AND PDate IS NULL AND Mno IN (%1)")
                          .arg(valueMarks(some.size())),
                      QVariantList{dateParam(m_transfer.date), m_transfer.year.trimmed()} + boundValues(some));
        }
        return int(m_rows.size());
    }

private:
    Database& m_db;
    const DividendTransfer& m_transfer;
    QList<TranRow> m_rows;
    QStringList m_members;
    QHash<QString, double> m_credited;
};

// The three saving kinds: the register's rows (its office), each member's
// open account of the kind credited with the dividend.
int transferToSavingKind(Session& session, const DividendTransfer& transfer, const QString& kind)
{
    Database& db = session.db();
    const QList<Unsettled> rows = unsettledRows(db, transfer.year, transfer.office);
    if (rows.isEmpty())
        return 0;
    const QString crAc = SettingHead(session, kind, QStringLiteral("SavePosting"));
    checkDividendHeads(session, rows);
    Transfers transfers(db, transfer);
    for (const Unsettled& row : rows) {
        if (row.amount <= 0)
            continue;
        const QString acNo = GetMemberAccountNo(session, row.mno, kind, QString()).trimmed();
        if (acNo.isEmpty())
            continue;
        transfers.add(kind, acNo, crAc, row);
    }
    return transfers.finish();
}

} // namespace

QList<DividendRegisterRow> dividendRegisterRows(Session& session, const QString& year, const QString& office)
{
    QString sql = QStringLiteral("SELECT d.Mno, m.Name, d.Sh_Amt, d.Sh_Prod, d.Div_Amt, d.Div_Ac, d.PDate, m.Mno, "
                                 "m.ExtDetail FROM Dividand d LEFT JOIN MMMember m ON m.Mno = d.Mno "
                                 "WHERE d.Div_Year = ?");
    QVariantList params{year.trimmed()};
    if (!office.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND m.OID1 = ?");
        params << office.trimmed();
    }
    sql += QStringLiteral(" ORDER BY d.Mno");
    QList<DividendRegisterRow> rows;
    for (const QSqlRecord& r : session.db().records(sql, params))
        rows.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed(), r.value(2).toDouble(),
                     r.value(3).toDouble(), r.value(4).toDouble(), r.value(5).toString().trimmed(),
                     storedDate(r.value(6)), !r.value(7).isNull(), r.value(8).toString().trimmed()});
    return rows;
}

double dividendRowsTotal(const QList<DividendRegisterRow>& rows)
{
    double total = 0;
    for (const DividendRegisterRow& r : rows)
        total += r.divAmt;
    return roundPaise(total);
}

QList<QStringList> dividendRegisterGrid(const QList<DividendRegisterRow>& rows)
{
    QList<QStringList> grid;
    if (rows.isEmpty())
        return grid;
    for (const DividendRegisterRow& r : rows)
        grid.append({r.mno, r.name, numberText(r.shAmt), numberText(r.shProd), numberText(r.divAmt), r.divAc,
                     dateText(r.pDate)});
    const QStringList blank(7, QString());
    QStringList total = blank;
    total[4] = numberText(dividendRowsTotal(rows));
    grid << blank << total << blank;
    return grid;
}

double unsettledDividendTotal(Database& db, const QString& year)
{
    return roundPaise(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Div_Amt), 0) FROM Dividand WHERE Div_Year = ? AND PDate IS NULL"),
                  {year.trimmed()})
            .toDouble());
}

int removeUnsettledDividends(Database& db, const QString& year)
{
    return db.exec(QStringLiteral("DELETE FROM Dividand WHERE Div_Year = ? AND PDate IS NULL"), {year.trimmed()});
}

ReportDesign rptDividandRegister()
{
    ReportDesign d(QStringLiteral("rptDividandRegister"));
    d.paperWidth = 11906;
    d.leftMargin = (11906 - 10080) / 2;
    d.rightMargin = d.leftMargin;
    const ReportFont caption{QStringLiteral("Arial"), 9.75, true};
    const ReportFont total{QStringLiteral("MS Serif"), 12, true};
    const auto centre = ReportAlign::Center;
    const QList<int> rules{0, 720, 1872, 5472, 6624, 8568, 10080};

    d.reportHeader.height = 0;
    ReportSection& head = d.pageHeader;
    head.height = 1590;
    head.add(reportLabel(QStringLiteral("lblHead1"), 72, 0, 10008, 420, QString(), {}, centre));
    head.add(reportLabel(QStringLiteral("lblHead2"), 72, 432, 10008, 363, QString(), {}, centre));
    head.add(reportLabel(QStringLiteral("lblSrNo"), 72, 1152, 570, 291, QStringLiteral("Sr.No."), caption, centre));
    head.add(reportLabel(QStringLiteral("Label2"), 792, 1152, 1008, 288, QStringLiteral("AcNo"), caption, centre));
    head.add(reportLabel(QStringLiteral("Label3"), 1944, 1152, 3456, 288, QStringLiteral("Name"), caption, centre));
    head.add(reportLabel(QStringLiteral("Label4"), 5544, 1152, 1008, 288, QStringLiteral("Amount"), caption, centre));
    head.add(reportLabel(QStringLiteral("Label5"), 6696, 1152, 1800, 288, QStringLiteral("Sign"), caption, centre));
    head.add(reportLabel(QStringLiteral("Label6"), 8640, 1152, 1368, 288, QStringLiteral("Date"), caption, centre));
    head.add(reportLine(QStringLiteral("Line1"), 0, 1008, 10080, 0));
    head.add(reportLine(QStringLiteral("Line2"), 0, 1512, 10080, 0));
    for (int i = 0; i < rules.size(); ++i)
        head.add(reportLine(QStringLiteral("HeadRule%1").arg(i + 1), rules[i], 1008, 0, 576));

    ReportSection& detail = d.detail;
    detail.height = 792;
    detail.add(reportTextBox(QStringLiteral("Text1"), 72, 288, 570, 360, QStringLiteral("SrNo")));
    detail.add(reportTextBox(QStringLiteral("Text2"), 792, 288, 1008, 360, QStringLiteral("Mno")));
    detail.add(reportTextBox(QStringLiteral("Text3"), 1944, 288, 3456, 360, QStringLiteral("Name")));
    detail.add(reportTextBox(QStringLiteral("Text4"), 5544, 288, 1005, 360, QStringLiteral("Div_Amt"), {},
                             ReportAlign::Right));
    detail.add(reportTextBox(QStringLiteral("Text5"), 8640, 288, 1365, 360, QStringLiteral("PDate")));
    detail.add(reportLine(QStringLiteral("RowRule"), 0, 792, 10080, 0));
    for (int i = 0; i < rules.size(); ++i)
        detail.add(reportLine(QStringLiteral("ColRule%1").arg(i + 1), rules[i], 0, 0, 792));

    d.pageFooter.height = 783;
    d.pageFooter.add(reportLine(QStringLiteral("FootRule"), 0, 0, 10080, 0));

    ReportSection& end = d.reportFooter;
    end.height = 1443;
    end.add(reportLine(QStringLiteral("TotalRule"), 0, 0, 10080, 0));
    end.add(reportLabel(QStringLiteral("Label8"), 2016, 144, 3240, 288, QStringLiteral("T O T A L"), total, centre));
    end.add(reportLabel(QStringLiteral("lblTotal"), 5328, 144, 1224, 288, QString(), total, ReportAlign::Right));
    return d;
}

ReportDocument dividendRegisterDocument(Session& session, const QString& year, const QString& office,
                                        const QString& officeName)
{
    // The printout lists only the rows whose member is on the register.
    QList<DividendRegisterRow> rows;
    for (const DividendRegisterRow& r : dividendRegisterRows(session, year, office))
        if (r.onRegister)
            rows.append(r);

    ReportRows data;
    data.addField(QStringLiteral("SrNo"), FieldType::Number);
    data.addField(QStringLiteral("Mno"), FieldType::Text, 10);
    data.addField(QStringLiteral("Name"), FieldType::Text, 50);
    data.addField(QStringLiteral("Div_Amt"), FieldType::Number);
    data.addField(QStringLiteral("PDate"), FieldType::Text, 10);
    for (int i = 0; i < rows.size(); ++i) {
        const int n = data.addRow();
        data.setValue(n, QStringLiteral("SrNo"), i + 1);
        data.setValue(n, QStringLiteral("Mno"), rows[i].mno);
        data.setValue(n, QStringLiteral("Name"), rows[i].name);
        data.setValue(n, QStringLiteral("Div_Amt"), rows[i].divAmt);
        data.setValue(n, QStringLiteral("PDate"), dateText(rows[i].pDate));
    }

    ReportDesign d = rptDividandRegister();
    d.control(QStringLiteral("lblTotal")).caption = numberText(dividendRowsTotal(rows));
    const QString tail = year + QStringLiteral(" ( ") + officeName + QStringLiteral(" )");
    const QStringList body{QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                           QStringLiteral("Text4"), QStringLiteral("Text5")};
    if (session.isGujarati()) {
        d.control(QStringLiteral("lblHead2")).caption = gujaratiRegisterHeading() + tail;
        d.control(QStringLiteral("lblHead1")).font = {QStringLiteral("Own"), 18};
        d.control(QStringLiteral("lblHead2")).font = {QStringLiteral("Own"), 14};
        for (const QString& name : body)
            d.control(name).font = {QStringLiteral("Own"), 14};
    } else {
        d.control(QStringLiteral("lblHead2")).caption = QStringLiteral("Dividand Register Year ") + tail;
        d.control(QStringLiteral("lblHead1")).font = {QStringLiteral("Arial"), 14};
        d.control(QStringLiteral("lblHead2")).font = {QStringLiteral("Arial"), 12};
        for (const QString& name : body)
            d.control(name).font = {QStringLiteral("Arial"), 12};
    }
    setSocietyHeading(session, d.control(QStringLiteral("lblHead1")));
    ReportDocument doc = renderReport(d, data);
    doc.title = QStringLiteral("Dividand Register");
    return doc;
}

ReportDesign rptDiviReg()
{
    ReportDesign d(QStringLiteral("rptDiviReg"));
    d.paperWidth = 11906;
    d.leftMargin = (11906 - 10080) / 2;
    d.rightMargin = d.leftMargin;
    const ReportFont own{QStringLiteral("Own"), 14};
    const ReportFont ownBold{QStringLiteral("Own"), 14, true};
    const auto centre = ReportAlign::Center;
    const QList<int> rules{0, 1008, 4464, 5904, 8064, 10080};

    d.reportHeader.height = 0;
    ReportSection& head = d.pageHeader;
    head.height = 1440;
    head.add(reportLabel(QStringLiteral("lblHead1"), 72, 0, 10008, 420, QString(), {QStringLiteral("Own"), 18}, centre));
    head.add(reportLabel(QStringLiteral("lblHead2"), 72, 432, 8000, 363, QString(), own, centre));
    head.add(reportLabel(QStringLiteral("lblPage"), 8136, 432, 1080, 363, QStringLiteral("PaNa NmBR"), own));
    head.add(reportPageNumber(QStringLiteral("txtPage"), 9288, 432, 720, 363, own, ReportAlign::Right));
    head.add(reportLine(QStringLiteral("Line1"), 0, 936, 10080, 0));
    head.add(reportLabel(QStringLiteral("Label1"), 72, 1008, 864, 360, QStringLiteral("SBaSd NmBR"), ownBold, centre));
    head.add(reportLabel(QStringLiteral("Label2"), 1080, 1008, 3312, 360, QStringLiteral("NaM"), ownBold, centre));
    head.add(reportLabel(QStringLiteral("Label3"), 4536, 1008, 1296, 360, QStringLiteral("RKM"), ownBold, centre));
    head.add(reportLabel(QStringLiteral("Label4"), 5976, 1008, 2016, 360, QStringLiteral("BEMK kaTa NmBR"), ownBold,
                         centre));
    head.add(reportLabel(QStringLiteral("Label5"), 8136, 1008, 1872, 360, QStringLiteral("SHI"), ownBold, centre));
    head.add(reportLine(QStringLiteral("Line2"), 0, 1404, 10080, 0));
    for (int i = 0; i < rules.size(); ++i)
        head.add(reportLine(QStringLiteral("HeadRule%1").arg(i + 1), rules[i], 936, 0, 468));

    ReportSection& detail = d.detail;
    detail.height = 720;
    detail.add(reportTextBox(QStringLiteral("Text1"), 72, 216, 864, 360, QStringLiteral("Mno"), own));
    detail.add(reportTextBox(QStringLiteral("Text2"), 1080, 216, 3312, 360, QStringLiteral("Name"), own));
    detail.add(reportTextBox(QStringLiteral("Text3"), 4536, 216, 1296, 360, QStringLiteral("Div_Amt"), own,
                             ReportAlign::Right));
    detail.add(reportTextBox(QStringLiteral("Text4"), 5976, 216, 2016, 360, QStringLiteral("ExtDetail"), own));
    detail.add(reportLine(QStringLiteral("RowRule"), 0, 720, 10080, 0));
    for (int i = 0; i < rules.size(); ++i)
        detail.add(reportLine(QStringLiteral("ColRule%1").arg(i + 1), rules[i], 0, 0, 720));

    ReportSection& end = d.reportFooter;
    end.height = 2160;
    end.add(reportLabel(QStringLiteral("Label6"), 1080, 144, 3312, 360, QStringLiteral("KUL RKM"), ownBold, centre));
    end.add(reportLabel(QStringLiteral("lblTotal"), 4536, 144, 1296, 360, QString(), ownBold, ReportAlign::Right));
    end.add(reportLabel(QStringLiteral("Label7"), 72, 720, 10008, 360, QStringLiteral("MENEJR SaHEB,"), own));
    end.add(reportLabel(QStringLiteral("Label8"), 72, 1080, 10008, 720,
                        QStringLiteral("uPR NI YaDI MuJB NI RKM TE SBaSDo Na BEMK kaTa Ma JMa KRVa ivNMTi."), own));
    return d;
}

ReportDocument dividendBankListDocument(Session& session, const QString& year, const QString& office)
{
    ReportRows data;
    data.addField(QStringLiteral("Mno"), FieldType::Text, 10);
    data.addField(QStringLiteral("Name"), FieldType::Text, 50);
    data.addField(QStringLiteral("Div_Amt"), FieldType::Number);
    data.addField(QStringLiteral("ExtDetail"), FieldType::Text, 50);
    QList<DividendRegisterRow> listed;
    for (const DividendRegisterRow& r : dividendRegisterRows(session, year, office)) {
        if (!r.onRegister)
            continue;
        const int n = data.addRow();
        data.setValue(n, QStringLiteral("Mno"), r.mno);
        data.setValue(n, QStringLiteral("Name"), r.name);
        data.setValue(n, QStringLiteral("Div_Amt"), r.divAmt);
        data.setValue(n, QStringLiteral("ExtDetail"), r.extDetail);
        listed << r;
    }
    ReportDesign d = rptDiviReg();
    setSocietyHeading(session, d.control(QStringLiteral("lblHead1")));
    d.control(QStringLiteral("lblHead2")).caption = gujaratiRegisterHeading() + year;
    if (!session.isGujarati())
        useEnglishWords(d, {{QStringLiteral("lblHead2"), QStringLiteral("Dividend List for the Bank, Year ") + year},
                            {QStringLiteral("lblPage"), QStringLiteral("Page No.")},
                            {QStringLiteral("Label1"), QStringLiteral("Member No")},
                            {QStringLiteral("Label2"), QStringLiteral("Name")},
                            {QStringLiteral("Label3"), QStringLiteral("Amount")},
                            {QStringLiteral("Label4"), QStringLiteral("Bank A/c No")},
                            {QStringLiteral("Label5"), QStringLiteral("Signature")},
                            {QStringLiteral("Label6"), QStringLiteral("Total")},
                            {QStringLiteral("Label7"), QStringLiteral("The Manager,")},
                            {QStringLiteral("Label8"),
                             QStringLiteral("Kindly credit the amounts of the list above to the members' bank "
                                            "accounts.")}});
    d.control(QStringLiteral("lblTotal")).caption = numberText(dividendRowsTotal(listed));
    ReportDocument doc = renderReport(d, data);
    doc.title = QStringLiteral("Dividend List for the Bank");
    return doc;
}

QStringList dividendTransferKinds()
{
    return {DividendTransferKind::CompulsorySaving, DividendTransferKind::Loan, DividendTransferKind::Saving,
            DividendTransferKind::DividendSaving, DividendTransferKind::ReserveFund};
}

int TransferToCompulsorySaving(Session& session, const DividendTransfer& transfer)
{
    return transferToSavingKind(session, transfer, AccountKind::CSAV);
}

int TransferToSaving(Session& session, const DividendTransfer& transfer)
{
    return transferToSavingKind(session, transfer, AccountKind::SAVE);
}

int TransferToDividendSaving(Session& session, const DividendTransfer& transfer)
{
    return transferToSavingKind(session, transfer, AccountKind::DSAV);
}

int TransferToLoan(Session& session, const DividendTransfer& transfer)
{
    Database& db = session.db();
    const QList<Unsettled> rows = unsettledRows(db, transfer.year, QString());
    if (rows.isEmpty())
        return 0;
    checkDividendHeads(session, rows);
    Transfers transfers(db, transfer);
    for (const Unsettled& row : rows) {
        if (row.amount <= 0)
            continue;
        // The member's open loan of the product; a product tied to a deposit
        // never takes a transfer. The earliest loan first.
        const QList<QSqlRecord> loans = db.records(
            QStringLiteral("SELECT l.Lno, p.LoanPost FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = l.LoanType "
                           "WHERE l.Mno = ? AND l.LoanType = ? AND l.cl_Dt IS NULL "
                           "AND (p.LinkWith IS NULL OR p.LinkWith = '') ORDER BY l.SecDate, l.Lno"),
            {row.mno, transfer.loanType.trimmed()});
        if (loans.isEmpty())
            continue;
        const QString lno = loans.first().value(0).toString().trimmed();
        const QString loanPost = loans.first().value(1).toString().trimmed();
        // The loan's outstanding principal over every row posted to it.
        // (less what this run credits it by already).
        const double outstanding = roundPaise(-accountBalance(db, AccountKind::LOAN, lno, QDate())
                                              - transfers.credited(AccountKind::LOAN, lno));
        if (row.amount > outstanding)
            continue;
        if (loanPost.isEmpty() || !HeadExists(session, loanPost))
            refuse(session, QStringLiteral("The ledger head \"%1\" of the loan product %2 is not in the chart of "
                                           "accounts; nothing was transferred.")
                                .arg(loanPost, transfer.loanType));
        transfers.add(AccountKind::LOAN, lno, loanPost, row);
    }
    return transfers.finish();
}

int TransferToReserveFund(Session& session, const DividendTransfer& transfer)
{
    return session.db().exec(QStringLiteral("UPDATE Dividand SET PDate = ? WHERE Div_Year = ? AND PDate IS NULL"),
                             {dateParam(transfer.date), transfer.year.trimmed()});
}

int RunDividendTransfer(Session& session, const DividendTransfer& transfer)
{
    if (transfer.year.trimmed().isEmpty())
        refuse(session, QStringLiteral("Choose the dividend year first."));
    if (!dividendTransferKinds().contains(transfer.kind))
        refuse(session, QStringLiteral("Choose where the dividend is transferred to."));
    if (transfer.kind == DividendTransferKind::Loan && transfer.loanType.trimmed().isEmpty())
        refuse(session, QStringLiteral("Choose the loan type."));
    if (!transfer.date.isValid())
        refuse(session, QStringLiteral("Enter the date of the transfer."));
    if (transfer.date > session.WorkingDate)
        refuse(session, QStringLiteral("The date of the transfer cannot be after the working date %1.")
                            .arg(dateText(session.WorkingDate)));
    if (!CheckDayOpen(session, transfer.date, true))
        throw Refused(QStringLiteral("day not open"));

    Database& db = session.db();
    Transaction t(db);
    // The year's unsettled rows held first: a transfer or voucher settling
    // them at another desk is waited for, and the rows it settled are passed.
    lockRows(db, QStringLiteral("Dividand"), QStringLiteral("Div_Year = ? AND PDate IS NULL"), {transfer.year.trimmed()});
    int settled = 0;
    if (transfer.kind == DividendTransferKind::CompulsorySaving)
        settled = TransferToCompulsorySaving(session, transfer);
    else if (transfer.kind == DividendTransferKind::Saving)
        settled = TransferToSaving(session, transfer);
    else if (transfer.kind == DividendTransferKind::DividendSaving)
        settled = TransferToDividendSaving(session, transfer);
    else if (transfer.kind == DividendTransferKind::Loan)
        settled = TransferToLoan(session, transfer);
    else
        settled = TransferToReserveFund(session, transfer);
    t.commit();
    return settled;
}

} // namespace kovira
