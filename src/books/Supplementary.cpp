#include "books/Supplementary.h"

#include "books/ScrollRegister.h"
#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "platform/db/Database.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/SocietyHeading.h"

#include <QSqlRecord>

namespace kovira {

namespace {

const int kWidths[] = {1155, 3705, 1350, 1350, 2700};

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Appends one side's rows with an empty line and the total line; false when
// the side has no rows.
bool listSide(Session& session, const QDate& date, const SupplementaryKind& kind, bool credit, const QString& cash,
              const QString& section, QList<SupplementaryLine>& lines)
{
    Database& db = session.db();
    const QString amount = credit ? QStringLiteral("Cr_Amt") : QStringLiteral("Dr_Amt");
    // All rows first: the holders' names are read on the same connection.
    QList<QSqlRecord> found;
    if (kind.code == QLatin1String("LOAN"))
        found = db.records(QStringLiteral("SELECT t.AcNo, t.%1, t.Cr_Ac, t.Dr_Ac, t.Narration FROM TranMast t "
                                    "INNER JOIN LoanMast l ON l.Lno = t.AcNo WHERE t.TranDate = ? AND t.M_Type = ? "
                                    "AND l.LoanType = ? AND t.%1 > 0 ORDER BY t.AcNo, t.Rno")
                         .arg(amount),
                     {date, kind.code, kind.name});
    else
        found = db.records(QStringLiteral("SELECT AcNo, %1, Cr_Ac, Dr_Ac, Narration FROM TranMast WHERE TranDate = ? "
                                    "AND M_Type = ? AND %1 > 0 ORDER BY AcNo, Rno")
                         .arg(amount),
                     {date, kind.code});
    double cashTotal = 0, transferTotal = 0;
    QList<SupplementaryLine> rows;
    for (const QSqlRecord& q : found) {
        const QString acNo = text(q.value(0));
        const double value = roundPaise(q.value(1).toDouble());
        const QString crAc = text(q.value(2));
        const QString drAc = text(q.value(3));
        const bool isCash = !cash.isEmpty()
            && (SameName(crAc, cash) || SameName(drAc, cash));
        (isCash ? cashTotal : transferTotal) += value;
        rows << SupplementaryLine{SupplementaryLine::Kind::Data,
                                  {acNo, GetAccountName(session, acNo, kind.code).trimmed(),
                                   isCash ? numberText(value) : QString(), isCash ? QString() : numberText(value),
                                   drAc.isEmpty() ? text(q.value(4)) : drAc}};
    }
    if (rows.isEmpty())
        return false;
    if (!section.isEmpty())
        lines << SupplementaryLine{SupplementaryLine::Kind::Section, {section, {}, {}, {}, {}}};
    lines << rows;
    lines << SupplementaryLine{SupplementaryLine::Kind::Empty, {{}, {}, {}, {}, {}}};
    cashTotal = roundPaise(cashTotal);
    transferTotal = roundPaise(transferTotal);
    lines << SupplementaryLine{SupplementaryLine::Kind::Total,
                               {{}, QStringLiteral("Total Amount"), numberText(cashTotal), numberText(transferTotal),
                                QStringLiteral("Grand Total  : ") + numberText(roundPaise(cashTotal + transferTotal))}};
    return true;
}

} // namespace

const QList<SupplementaryKind>& SupplementaryKinds()
{
    static const QList<SupplementaryKind> kinds{
        {"SABHASAD LOAN", "LOAN"},  {"VAPRASI LOAN", "LOAN"},
        {"F.D.AGAINST LOAN", "LOAN"}, {"PIGMI AGAINST LOAN", "LOAN"},
        {"AGENTS LOAN", "LOAN"},    {"KARMACHARI LOAN", "LOAN"},
        {"HOUSING LOAN", "LOAN"},   {"OVERDRAFT LOAN", "LOAN"},
        {"SWARNIM GUJ.M.UTKAR.LOAN", "LOAN"}, {"SAVINGS", "SAVE"},
        {"COMPULSORY SAVING", "CSAV"}, {"TAMORIN", "DSAV"},
        {"FIX DEPOSIT", "FIXD"},    {"SHARE", "MEMB"},
        {"SPECIAL SAVING", "OMSV"},
    };
    return kinds;
}

bool SupplementaryKindHasEntries(Database& db, const QString& code, const QDate& date)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE M_Type = ? AND TranDate = ? "
                                    "AND (TranType IS NULL OR TranType <> '**')"),
                     {code, date})
               .toLongLong()
        > 0;
}

QList<SupplementaryLine> SupplementaryListing(Session& session, const QDate& date, const SupplementaryKind& kind,
                                              SupplementarySide side)
{
    const QString cash = ScrollCashHead(session.db());
    QList<SupplementaryLine> lines;
    if (side != SupplementarySide::Both) {
        listSide(session, date, kind, side == SupplementarySide::Credit, cash, QString(), lines);
        return lines;
    }
    QList<SupplementaryLine> credits, debits;
    const bool credit = listSide(session, date, kind, true, cash, QStringLiteral("CREDIT"), credits);
    const bool debit = listSide(session, date, kind, false, cash, QStringLiteral("DEBIT"), debits);
    if (!credit && !debit)
        return lines;
    const SupplementaryLine empty{SupplementaryLine::Kind::Empty, {{}, {}, {}, {}, {}}};
    // The debit section stands one line below the credit total, or where
    // the credit section would have begun.
    if (credit)
        lines << credits << empty;
    else
        lines << empty << empty;
    lines << debits;
    return lines;
}

QList<QStringList> SupplementaryHeadings(Session& session, const QDate& date, const SupplementaryKind& kind,
                                         const QString& sideText)
{
    return {
        {societyName(session), {}, {}, {}, {}},
        {sideText + QStringLiteral(" SUPPLIMENTORY FOR  : [ ") + kind.name + QStringLiteral(" ]"), {}, {}, {},
         QStringLiteral("DATE : ") + date.toString(QStringLiteral("dd/MM/yyyy"))},
        {"A/c No.", "Name", "Cash", "Transfer", "Cash/ Bank A/c"},
    };
}

ReportDocument SupplementaryDocument(const QList<QStringList>& headings, const QList<SupplementaryLine>& lines)
{
    ReportDocument doc;
    doc.title = QStringLiteral("Daily Supplementary");
    // The table starts at the printer's edge; each text fits its cell.
    const int left = kPrinterEdge, top = 440, bottom = doc.paperHeight - 440, rowHeight = 300;
    const ReportDesign paper;
    const int width = [] {
        int w = 0;
        for (int c : kWidths)
            w += c;
        return w;
    }();
    ReportPage page;
    int y = top;
    auto text = [&](const QString& s, int x, int w, int h, bool bold, double size, ReportAlign align) {
        if (s.isEmpty())
            return;
        ReportItem item;
        item.kind = ItemKind::Text;
        item.name = QStringLiteral("Cell");
        // A little room inside the cell, so that a figure at its right does
        // not run on into the words of the next.
        constexpr int inset = 45;
        item.rect = QRect(x + inset, y, w - 2 * inset, h);
        item.text = s;
        item.font.name = QStringLiteral("Verdana");
        item.font.size = size;
        item.font.bold = bold;
        item.alignment = align;
        fitReportText(item, paper);
        page.items << item;
    };
    auto newPageIfFull = [&](int h) {
        if (y + h > bottom && !page.items.isEmpty()) {
            doc.pages << page;
            page = ReportPage();
            y = top;
        }
    };
    const int headingHeights[] = {650, 550, 550};
    for (int r = 0; r < headings.size() && r < 3; ++r) {
        const QStringList& h = headings[r];
        if (r == 0) {
            text(h.value(0), left, width, headingHeights[r], true, 13, ReportAlign::Center);
        } else if (r == 1) {
            text(h.value(0), left, width - kWidths[4], headingHeights[r], false, 11, ReportAlign::Left);
            text(h.value(4), left + width - kWidths[4], kWidths[4], headingHeights[r], false, 11, ReportAlign::Left);
        } else {
            int x = left;
            for (int c = 0; c < 5; ++c) {
                text(h.value(c), x, kWidths[c], headingHeights[r], false, 11, ReportAlign::Center);
                x += kWidths[c];
            }
        }
        y += headingHeights[r];
    }
    for (const SupplementaryLine& line : lines) {
        const int h = line.kind == SupplementaryLine::Kind::Section ? 400 : rowHeight;
        newPageIfFull(h);
        if (line.kind == SupplementaryLine::Kind::Section) {
            text(line.cells.value(0), left, width, h, true, 9.75, ReportAlign::Center);
        } else {
            int x = left;
            for (int c = 0; c < 5; ++c) {
                const bool amount = c == 2 || c == 3;
                text(line.cells.value(c), x, kWidths[c], h, line.kind == SupplementaryLine::Kind::Total, 9.75,
                     amount ? ReportAlign::Right : ReportAlign::Left);
                x += kWidths[c];
            }
        }
        y += h;
    }
    doc.pages << page;
    return doc;
}

} // namespace kovira
