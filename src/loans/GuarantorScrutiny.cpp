#include "loans/GuarantorScrutiny.h"
#include "printing/SocietyHeading.h"

#include "core/AmountInWords.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/Balances.h"
#include "ledger/LoanOverdue.h"
#include "ledger/Validations.h"
#include "loans/GuarantorExposure.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherRecord.h"
#include "printing/VoucherReport.h"
#include "printing/runtime/ReportRenderer.h"

#include <QSqlQuery>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QStringList kLoanColumns = {QStringLiteral("Lno"),     QStringLiteral("LDate"),   QStringLiteral("LoanAmt"),
                                  QStringLiteral("InstAmt"), QStringLiteral("InstDue"), QStringLiteral("LastBal")};
constexpr int kGuaranteedShown = 4;

QString amountText(const QVariant& v)
{
    return v.isNull() ? QString() : numberText(v.toDouble());
}

// The figures of one loan as the sheet prints them: number, sanction date,
// sanctioned amount, instalment, instalments overdue and the amount owed.
QStringList loanCells(const QString& lno, const QDate& secDate, const QVariant& loanAmt, const QVariant& instAmt,
                      double overdue, double owed)
{
    return {lno, secDate.toString(kDate), amountText(loanAmt), amountText(instAmt), numberText(overdue),
            numberText(roundPaise(owed))};
}

void fillPerson(Session& session, ReportRows& rows, int n, const ScrutinyPerson& person, const QDate& d)
{
    Database& db = session.db();
    const QString m = person.mno.trimmed();
    if (m.isEmpty())
        return;
    QSqlQuery member = db.query(QStringLiteral("SELECT Op_Dt FROM MMMember WHERE Mno = ? AND cl_Dt IS NULL"), {m});
    if (!member.next())
        return;
    const auto set = [&](const QString& column, const QString& value) {
        rows.setValue(0, column + QString::number(n), value);
    };
    QString own = m;
    set(QStringLiteral("Mno"), m);
    set(QStringLiteral("MOpDt"), storedDateText(member.value(0)));
    set(QStringLiteral("MBal"), numberText(GetMemberBalances(session, m, ShareCapital, d, own)));
    set(QStringLiteral("tJamin"), person.guarantees);

    QSqlQuery csav = db.query(
        QStringLiteral("SELECT CsNo, Op_Dt FROM CsavMast WHERE MemNo = ? AND Cl_Dt IS NULL ORDER BY CsNo"), {m});
    if (csav.next()) {
        QString csNo = csav.value(0).toString().trimmed();
        set(QStringLiteral("CsNo"), csNo);
        set(QStringLiteral("COpDt"), storedDateText(csav.value(1)));
        set(QStringLiteral("CBal"), numberText(GetMemberBalances(session, csNo, CompulsorySaving, d, csNo)));
    }

    QSqlQuery loan = db.query(QStringLiteral("SELECT Lno, SecDate, LoanAmt, InstAmt FROM LoanMast WHERE Mno = ? "
                                             "AND cl_Dt IS NULL AND SecDate <= ? ORDER BY SecDate, Lno"),
                              {m, d});
    if (loan.next()) {
        QString lno = loan.value(0).toString().trimmed();
        const QStringList cells =
            loanCells(lno, storedDate(loan.value(1)), loan.value(2), loan.value(3), GetLoanOverdue(session, lno, d, 0),
                      -GetMemberBalances(session, lno, LoanBalance, d, lno));
        const QStringList names = {QStringLiteral("PLno"),      QStringLiteral("PLDate"),    QStringLiteral("PLLoanAmt"),
                                   QStringLiteral("PLInstAmt"), QStringLiteral("PLInstDue"), QStringLiteral("PLLastBal")};
        for (int i = 0; i < names.size(); ++i)
            set(names[i], cells[i]);
    }

    int k = 0;
    for (const ExposureLine& g : GuaranteedLoans(session, m, d)) {
        if (!g.secDate.isValid() || g.secDate > d)
            continue;
        if (++k > kGuaranteedShown)
            break;
        const QStringList cells = loanCells(g.lno, g.secDate, g.loanAmt, g.instAmt, g.overdue, -g.balance);
        for (int i = 0; i < kLoanColumns.size(); ++i)
            rows.setValue(0, QStringLiteral("J%1%2%3").arg(n).arg(kLoanColumns[i]).arg(k), cells[i]);
    }
}

} // namespace

QStringList scrutinyColumns()
{
    QStringList columns = {QStringLiteral("EntDate"), QStringLiteral("Name1"),     QStringLiteral("Name2"),
                           QStringLiteral("Name3"),   QStringLiteral("ApplyLoan"), QStringLiteral("LoanWord")};
    const QStringList block = {QStringLiteral("Mno"),       QStringLiteral("MOpDt"),     QStringLiteral("MBal"),
                               QStringLiteral("CsNo"),      QStringLiteral("COpDt"),     QStringLiteral("CBal"),
                               QStringLiteral("PLno"),      QStringLiteral("PLDate"),    QStringLiteral("PLLoanAmt"),
                               QStringLiteral("PLInstAmt"), QStringLiteral("PLInstDue"), QStringLiteral("PLLastBal"),
                               QStringLiteral("tJamin")};
    for (int n = 1; n <= 3; ++n) {
        for (const QString& c : block)
            columns << c + QString::number(n);
        for (int k = 1; k <= kGuaranteedShown; ++k)
            for (const QString& c : kLoanColumns)
                columns << QStringLiteral("J%1%2%3").arg(n).arg(c).arg(k);
    }
    return columns;
}

ReportRows GuarantorScrutinyRecord(Session& session, const ScrutinyRequest& request)
{
    ReportRows rows;
    for (const QString& c : scrutinyColumns())
        rows.addField(c, FieldType::Text, c == QLatin1String("LoanWord") ? 250 : 50);
    rows.addRow();
    rows.setValue(0, QStringLiteral("EntDate"), request.asOn.toString(kDate));
    for (int n = 1; n <= 3; ++n)
        rows.setValue(0, QStringLiteral("Name%1").arg(n), request.persons[n - 1].name);
    rows.setValue(0, QStringLiteral("ApplyLoan"), request.applyLoan);
    rows.setValue(0, QStringLiteral("LoanWord"),
                  AmountInWords(parseTypedAmount(request.applyLoan).value_or(0), QString(), session.Language));
    for (int n = 1; n <= 3; ++n)
        fillPerson(session, rows, n, request.persons[n - 1], request.asOn);
    return rows;
}

namespace {

// The two layouts differ only in fonts, three captions and two widths.
ReportDesign scrutinyLayout(bool gujarati)
{
    ReportDesign d(gujarati ? QStringLiteral("rptJaminTapasaniReportGUJ") : QStringLiteral("rptJaminTapasaniReport"));
    d.leftMargin = d.rightMargin = 0;
    d.topMargin = d.bottomMargin = 360;
    for (ReportSection* s : d.allSections())
        s->height = 0;
    ReportSection& s = d.detail;
    s.height = 31533;

    const ReportFont system{QStringLiteral("System"), 9.75, true};
    const ReportFont own{QStringLiteral("Own"), 12, false};
    const ReportFont field = gujarati ? own : system;
    int labels = 0, fields = 0, lines = 0, boxes = 0;
    const auto label = [&](int left, int top, int width, int height, const QString& caption,
                           const ReportFont& font = ReportFont{QStringLiteral("System"), 9.75, true},
                           ReportAlign align = ReportAlign::Left) {
        addLabel(s, QStringLiteral("Label%1").arg(++labels), left, top, width, height, caption, font, align);
    };
    const auto text = [&](int left, int top, int width, int height, const QString& column,
                          ReportAlign align = ReportAlign::Left, const ReportFont* font = nullptr) {
        ++fields;
        addText(s, QStringLiteral("txt") + column, left, top, width, height, column, font ? *font : field, align);
    };
    const auto line = [&](int left, int top, int width, int height) {
        addLine(s, QStringLiteral("Line%1").arg(++lines), left, top, width, height);
    };
    const auto box = [&](int left, int top, int width, int height) {
        addBox(s, QStringLiteral("Shape%1").arg(++boxes), left, top, width, height);
    };

    // The header.
    addLabel(s, QStringLiteral("lblCName"), 720, 0, 7326, 285, QString(), system);
    ++labels;
    if (gujarati) {
        label(8352, 0, 1020, 285, QStringLiteral("FOM· Nm."), own);
        label(720, 288, 7320, 285, QStringLiteral("}MIN TPaSnI RIPOt·"), own);
    } else {
        label(8352, 0, 1020, 285, QStringLiteral("Form No."));
        label(720, 288, 7326, 285, QStringLiteral("Loan Requisition Checking Report"));
    }
    label(8352, 288, 1020, 285, QStringLiteral("Date :"));
    text(9360, 288, 1440, 285, QStringLiteral("EntDate"));
    box(720, 720, 10368, 30);
    if (gujarati)
        label(720, 1008, 1440, 285, QStringLiteral("¥I/ ¥IMiT"), own);
    else
        label(720, 1008, 1440, 285, QStringLiteral("Mr/ Mrs/ Miss"));
    text(2160, 1008, 4608, 288, QStringLiteral("Name1"));
    label(6912, 1008, gujarati ? 4173 : 2445, 285, QStringLiteral("had giving two gurantor"));
    label(720, 1440, 579, 285, QStringLiteral("First"));
    text(1296, 1440, 4176, 288, QStringLiteral("Name2"));
    label(5472, 1440, 1299, 285, QStringLiteral("and Second"));
    text(6912, 1440, 4176, 288, QStringLiteral("Name3"));
    label(720, 1728, 2019, 285, QStringLiteral("and Requesting Loan Rs."));
    text(2880, 1728, 1440, 285, QStringLiteral("ApplyLoan"));
    text(4464, 1728, 6624, 285, QStringLiteral("LoanWord"));
    label(720, 2592, 4608, 285, QStringLiteral("all details for this member as under."),
          ReportFont{QStringLiteral("Arial"), 9.75, true});
    line(720, 3024, 10368, 0);

    // The three persons' blocks.
    const QStringList headings = {QStringLiteral("Loan No."),  QStringLiteral("Loan Date"), QStringLiteral("Loan Amt."),
                                  QStringLiteral("Inst.Amt."), QStringLiteral("Inst.Due"),  QStringLiteral("Balance")};
    const int columnsLeft[] = {864, 2304, 3744, 5184, 6624, 8064};
    const int rulesLeft[] = {720, 2160, 3600, 5040, 6480, 7920, 9504};
    const int offsets[] = {0, 5760, 18288};
    for (int n = 1; n <= 3; ++n) {
        const int o = offsets[n - 1];
        const QString N = QString::number(n);
        const auto headingRow = [&](int top) {
            for (int i = 0; i < 6; ++i) {
                const bool last = i == 5;
                const int left = last && n == 3 ? 7920 : columnsLeft[i];
                const int width = last ? (n == 3 ? 1440 : 1296) : 1155;
                label(left, top, width, 285, headings[i], system, ReportAlign::Center);
            }
        };
        const auto loanRow = [&](int top, const QStringList& columns, int k) {
            for (int i = 0; i < 6; ++i) {
                const int width = i == 5 ? 1296 : (i == 0 && k == 2 ? 1140 : 1152);
                text(columnsLeft[i], top, width, 285, columns[i], i >= 2 ? ReportAlign::Right : ReportAlign::Left);
            }
        };
        // An account of the person: its number, opening date and balance.
        const auto accountRow = [&](int top, const QString& caption, const QString& number, const QString& opened,
                                    const QString& balance) {
            label(720, top, 1155, 285, caption);
            text(2016, top, 1440, 285, number + N);
            label(3744, top, 1155, 285, QStringLiteral("Op.Date"));
            text(5040, top, 1440, 285, opened + N);
            label(6768, top, 1155, 285, QStringLiteral("Balance"));
            text(8064, top, 1440, 285, balance + N, ReportAlign::Right);
        };
        accountRow(o + 3168, QStringLiteral("Share A/c"), QStringLiteral("Mno"), QStringLiteral("MOpDt"),
                   QStringLiteral("MBal"));
        accountRow(o + 3456, QStringLiteral("Comp.A/c"), QStringLiteral("CsNo"), QStringLiteral("COpDt"),
                   QStringLiteral("CBal"));
        label(720, o + 3888, 3597, 285, QStringLiteral("Personal Loan Detail for Member :-"));
        // The member number is printed twice; the report names its boxes
        // after the column, so the second carries a suffix.
        ++fields;
        addText(s, QStringLiteral("txtMno%1_Loan").arg(n), 4464, o + 3888, 1440, 285, QStringLiteral("Mno") + N, field);
        headingRow(o + 4464);
        loanRow(o + 5040,
                {QStringLiteral("PLno") + N, QStringLiteral("PLDate") + N, QStringLiteral("PLLoanAmt") + N,
                 QStringLiteral("PLInstAmt") + N, QStringLiteral("PLInstDue") + N, QStringLiteral("PLLastBal") + N},
                0);
        label(720, o + 5616, 3015, 288, QStringLiteral("Jamin In Detail for Member :-"));
        ++fields;
        addText(s, QStringLiteral("txtMno%1_Jamin").arg(n), 3888, o + 5616, 1440, 285, QStringLiteral("Mno") + N,
                system);
        label(6768, o + 5616, 2007, 288, QStringLiteral("Jamin in No.of Loans"));
        text(8784, o + 5616, 720, 288, QStringLiteral("tJamin") + N, ReportAlign::Right, n == 2 ? &system : nullptr);
        headingRow(o + 6192);
        for (int k = 1; k <= kGuaranteedShown; ++k) {
            QStringList columns;
            for (const QString& c : kLoanColumns)
                columns << QStringLiteral("J%1%2%3").arg(n).arg(c).arg(k);
            loanRow(o + 6768 + (k - 1) * 288, columns, k);
        }
        // The rules of the two tables.
        for (const int top : {4320, 4896, 5472, 6048, 6624, 8064})
            line(720, o + top, 8784, 0);
        for (const int left : rulesLeft) {
            line(left, o + 4320, 0, 1152);
            line(left, o + 6048, 0, 2016);
        }
    }
    line(720, 8784, 10368, 0);
    box(720, 20160, 10368, 30);

    // The sanction part, written by hand.
    box(5328, 26784, 2592, 576);
    label(720, 26928, 4320, 285, QStringLiteral("Loan Amt. Recommanded by Secretary :"));
    label(7632, 27936, 1290, 285, QStringLiteral("Secretary"));
    box(5328, 28944, 2592, 576);
    label(720, 29088, 4329, 285, QStringLiteral("Loan Amt.Senctioned by Exe. Commitee :"));
    label(720, 29664, 1878, 285, QStringLiteral("Loan Amt.in word. :"));
    line(2736, 30096, 6768, 0);
    label(7632, 30960, 1722, 285, QStringLiteral("C H A I R M A N"));
    return d;
}

// Nothing stands between the end of the first guarantor's block and the bar
// above the second's: the sheet's second page starts at that bar.
constexpr int kSecondPageFrom = 14400;
constexpr int kSecondPageTop = 20160;

} // namespace

ReportDesign rptJaminTapasaniReport()
{
    return scrutinyLayout(false);
}

ReportDesign rptJaminTapasaniReportGUJ()
{
    return scrutinyLayout(true);
}

ReportDocument GuarantorScrutinyReport(Session& session, const ReportRows& record)
{
    ReportDesign design = session.Language == QLatin1String("English") ? rptJaminTapasaniReport()
                                                                        : rptJaminTapasaniReportGUJ();
    setSocietyHeading(session, design.detail.control(QStringLiteral("lblCName")));
    ReportDocument doc = renderReport(design, record);
    doc.title = QStringLiteral("Kovira - %1 (DataReport)").arg(design.name);
    // The band prints whole on the first page; what lies below the first
    // guarantor's block moves to a second one.
    ReportPage first, second;
    const int cut = design.topMargin + kSecondPageFrom;
    for (const ReportPage& page : doc.pages) {
        for (ReportItem item : page.items) {
            if (item.rect.top() >= cut) {
                item.rect.translate(0, -kSecondPageTop);
                second.items << item;
            } else {
                first.items << item;
            }
        }
    }
    doc.pages = {first};
    if (!second.items.isEmpty())
        doc.pages << second;
    return doc;
}

} // namespace kovira
