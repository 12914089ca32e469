#include "books/LedgerView.h"

#include "core/StringHelpers.h"
#include "core/Language.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/ReportLayout.h"
#include "printing/SocietyHeading.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace kovira {

namespace {

const QString kShownDate = QStringLiteral("dd/MM/yyyy");
const QString kPLedger = QStringLiteral("PLedger");
const QString kEnglishDetail = QStringLiteral("EnglishDetail");

LanguageText caption(const Session& session, const char* key)
{
    return LanguageCaption(session, QString::fromLatin1(key));
}

void setParticulars(LedgerLine& line, const LanguageText& text)
{
    line.particulars = text.text;
    line.englishParticulars = text.english;
}

QString amountText(double value)
{
    return FormatRupeesPaise(value, QStringLiteral("."));
}

// The design fonts of the layouts.
ReportFont designFont(double size = 8.25, bool bold = false)
{
    ReportFont f;
    f.name = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    return f;
}

ReportControl label(const char* name, int l, int t, int w, int h, const QString& text,
                    ReportAlign align = ReportAlign::Left, const ReportFont& font = designFont())
{
    return reportLabel(QString::fromLatin1(name), l, t, w, h, text, font, align);
}

ReportControl field(const char* name, int l, int t, int w, int h, const char* dataField,
                    ReportAlign align = ReportAlign::Left)
{
    return reportTextBox(QString::fromLatin1(name), l, t, w, h, QString::fromLatin1(dataField), designFont(), align);
}

ReportControl rule(const char* name, int l, int t, int w)
{
    return reportLine(QString::fromLatin1(name), l, t, w, 0);
}

// The bands both layouts share; `x` moves the body (rptDayBook's body starts
// 504 twips further right than the statement's, and its detail columns 504).
ReportDesign ledgerDesign(const QString& name, bool personal)
{
    ReportDesign d(name);
    const int x = personal ? 0 : 504;
    const int dx = personal ? 0 : 504;  // the detail and footer columns
    d.reportHeader.height = personal ? 2316 : 1365;
    d.pageHeader.height = 585;
    d.detail.height = personal ? 354 : 360;
    d.pageFooter.height = 440;
    d.reportFooter.height = personal ? 2670 : 870;
    if (personal) {
        d.leftMargin = 0;
        d.topMargin = 0;
    } else {
        // The body is 11205 twips wide; the paper is A4.
        d.leftMargin = 300;
        d.rightMargin = 300;
    }

    ReportSection& h = d.reportHeader;
    h.add(label("lblHead1", personal ? 0 : 504, 0, personal ? 10440 : 10437, 420, QStringLiteral("Label5"),
                ReportAlign::Center));
    h.add(label("lblHead2", x, 432, personal ? 10440 : 10434, 363, QStringLiteral("Label6"), ReportAlign::Center));
    h.add(label("lblAcName", x, 936, 1362, 291, personal ? QString() : QStringLiteral("Label6")));
    h.add(label("txtAcName", personal ? 1368 : 1872, 936, 4470, 300, personal ? QString() : QStringLiteral("Label6")));
    h.add(label("lblPeriod", personal ? 5904 : 6696, 936, personal ? 4536 : 4254, 300,
                personal ? QString() : QStringLiteral("Label6"), ReportAlign::Right));
    if (personal) {
        ReportControl address = label("lblAddress", 1368, 1224, 4470, 1092, QString());
        address.canGrow = true;
        h.add(address);
        h.add(label("lblJamin1", 5904, 1368, 4536, 300, QString()));
        h.add(label("lblJamin2", 5904, 1728, 4536, 300, QString()));
    }

    const int c = personal ? 0 : 504;  // columns of the page header, detail and footer
    ReportSection& p = d.pageHeader;
    p.add(label("lblDetail", 1440 + c, 216, 4032, 291, QStringLiteral("Label1"), ReportAlign::Center));
    p.add(label("lblCrAmt", 5544 + c, 216, 1443, 276, QStringLiteral("Label2"), ReportAlign::Center));
    p.add(label("lblDrAmt", 7128 + c, 216, 1443, 276, QStringLiteral("Label4"), ReportAlign::Center));
    p.add(label("lblDate", 72 + c, 216, 1296, 276, QStringLiteral("Label2"), ReportAlign::Center));
    p.add(label("lblBalance", 8712 + c, 216, 1659, 276, QStringLiteral("Label4"), ReportAlign::Center));
    p.add(rule("Line6", x, 576, 10440));
    p.add(rule("Line12", x, 144, 10440));

    ReportSection& b = d.detail;
    b.add(field("txtDate", 72 + dx, 0, 1296, 300, "Date"));
    b.add(field("txtDetail", 1440 + dx, 0, 4032, 285, "Detail"));
    b.add(field("txtCrAmt", 5544 + dx, 0, 1443, 285, "CrAmt", ReportAlign::Right));
    b.add(field("txtDrAmt", 7128 + dx, 0, 1443, 285, "DrAmt", ReportAlign::Right));
    b.add(field("txtBalance", 8712 + dx, 0, 1659, 285, "Balance", ReportAlign::Right));

    d.pageFooter.add(rule("Line3", x, 0, 10440));

    ReportSection& f = d.reportFooter;
    f.add(label("lblDetail1", 1440 + dx, 504, 4038, 291, QStringLiteral("Closing Balance"), ReportAlign::Left,
                designFont(8.25, true)));
    f.add(label("lblCrAmt1", 5544 + dx, 504, 1443, 276, QStringLiteral("Label2"), ReportAlign::Right));
    f.add(label("lblDrAmt1", 7128 + dx, 504, 1443, 276, QStringLiteral("Label4"), ReportAlign::Right));
    f.add(rule("Line20", personal ? 5544 : 6192, 864, 3024));
    f.add(rule("Line21", personal ? 5544 : 6048, 432, 3024));
    f.add(label("lblDate1", 72 + dx, 504, 1296, 270, QStringLiteral("Label2")));
    f.add(rule("Line1", personal ? 5544 : 6192, 0, 1419));
    f.add(label("lblCrTot", 5544 + dx, 72, 1443, 276, QStringLiteral("lblCrTot"), ReportAlign::Right));
    f.add(label("lblDrTot", 7128 + dx, 72, 1443, 276, QStringLiteral("lblDrTot"), ReportAlign::Right));
    f.add(label("lblTotal", 1440 + dx, 72, 4038, 291, QStringLiteral("Total"), ReportAlign::Left,
                designFont(8.25, true)));
    f.add(rule("Line2", personal ? 7128 : 7776, 0, 1419));
    if (personal) {
        f.add(label("lblFootDegi", 72, 1656, 10278, 288, QString(), ReportAlign::Center));
        f.add(label("lblFootCName", 72, 1944, 10278, 450, QString(), ReportAlign::Center));
        f.add(label("Label1", 72, 2376, 10275, 285,
                    QStringLiteral("Unless a Constitvent Notifies The Soc. Immediately Of Any Error Within 7 Days, "
                                   "Otherwise It Will Be Your Acceptance Of The Correctness On The Statement"),
                    ReportAlign::Center, designFont(6.75)));
    }
    return d;
}

void setCaption(ReportDesign& d, const char* name, const QString& text)
{
    d.control(QString::fromLatin1(name)).caption = text;
}

void setFont(ReportDesign& d, std::initializer_list<const char*> names, const ReportFont& font)
{
    for (const char* n : names)
        if (ReportControl* c = d.findControl(QString::fromLatin1(n)))
            c->font = font;
}

} // namespace

ReportFont ledgerPrintFont(const Session& session, const char* nameKey, const char* sizeKey)
{
    ReportFont f;
    f.name = session.ReptIni.GetValue(kPLedger, QString::fromLatin1(nameKey), QStringLiteral("Arial"));
    f.size = layoutNumber(session.ReptIni.GetValue(kPLedger, QString::fromLatin1(sizeKey), QStringLiteral("10")));
    return f;
}

QString LedgerLine::dateText() const
{
    return date.isValid() ? date.toString(kShownDate) : QString();
}

QString LedgerLine::crText() const
{
    return amountText(cr);
}

QString LedgerLine::drText() const
{
    return amountText(dr);
}

QString LedgerLine::balanceText() const
{
    return showsBalance ? amountText(balance) : QString();
}

QList<LedgerEntry> ledgerEntries(Database& db, const LedgerRequest& request)
{
    const QString account = request.account.trimmed();
    if (request.kind == kHeadLedger)
        return headLedgerEntries(db, account, request.from, request.to);
    if (request.kind == QLatin1String("PIPG"))
        return dailyDepositLedgerEntries(db, account, request.from, request.to, request.detail);
    return accountLedgerEntries(db, request.kind, account, request.from, request.to);
}

QString dailyDepositParticulars(const Session& session, const LedgerEntry& entry, bool detail)
{
    const QString type = UpperKeyLetters(entry.tranType.trimmed());
    const QString month = entry.date.toString(QStringLiteral("MM-yyyy"));
    if (type == QLatin1String("D")) {
        const bool gujarati = session.isGujarati();
        if (entry.cr > 0)
            return detail ? (gujarati ? QStringLiteral("ROKDa JMa") : QStringLiteral("Cash Deposit"))
                          : (gujarati ? QStringLiteral("DIPOjIt MHINaNI ") : QStringLiteral("DEPOSIT FOR MONTH ")) +
                                month;
        if (entry.dr > 0)
            return detail ? (gujarati ? QStringLiteral("@PaD") : QStringLiteral("Withdrawal Made"))
                          : (gujarati ? QStringLiteral("MaSIK @PaD ") : QStringLiteral("WITHDRAWAL FOR MONTH ")) +
                                month;
        return {};
    }
    const bool english = session.isEnglish();
    if (type == QLatin1String("I"))
        return english ? QStringLiteral("Interest Credited") : QString::fromUtf8("\u2122YaJ JMa");
    if (type == QLatin1String("K"))
        return english ? QStringLiteral("Comm. Dibited") : QStringLiteral("KMIsN @`aR");
    if (type == QLatin1String("S"))
        return english ? QStringLiteral("St.Charge Debited") : QString::fromUtf8("\u0153tEsNRI CaJ\u00b7 @`aR");
    if (type == QLatin1String("P"))
        return english ? QStringLiteral("Net Amount Debited") : QStringLiteral("KUL CUKVEL RKM");
    return {};
}

QList<LedgerLine> ledgerLines(const Session& session, const LedgerRequest& request, double opening,
                              const QList<LedgerEntry>& entries)
{
    QList<LedgerLine> lines;
    double balance = roundPaise(opening);
    double crTotal = 0;
    double drTotal = 0;

    LedgerLine open;
    open.kind = LedgerLineKind::Opening;
    open.date = request.from;
    setParticulars(open, caption(session, "lblOpBal"));
    if (balance > 0)
        open.cr = crTotal = balance;
    else
        open.dr = drTotal = -balance;
    open.balance = balance;
    open.showsBalance = true;
    lines << open << LedgerLine{};

    const bool withRno = request.kind != kHeadLedger && request.kind != QLatin1String("PIPG");
    for (const LedgerEntry& e : entries) {
        if (!(e.cr > 0 || e.dr > 0))
            continue;
        LedgerLine l;
        l.kind = LedgerLineKind::Entry;
        l.date = e.date;
        l.particulars = request.kind == QLatin1String("PIPG") ? dailyDepositParticulars(session, e, request.detail)
                                                               : e.particulars;
        l.cr = e.cr;
        l.dr = e.dr;
        balance = roundPaise(balance + e.cr - e.dr);
        l.balance = balance;
        l.showsBalance = true;
        l.rno = withRno ? e.rno : 0;
        crTotal = roundPaise(crTotal + e.cr);
        drTotal = roundPaise(drTotal + e.dr);
        lines << l;
    }
    lines << LedgerLine{};

    LedgerLine total;
    total.kind = LedgerLineKind::Total;
    setParticulars(total, caption(session, "lblTotal"));
    total.cr = crTotal;
    total.dr = drTotal;
    LedgerLine close;
    close.kind = LedgerLineKind::Closing;
    close.date = request.to;
    setParticulars(close, caption(session, "lblClBal"));
    if (balance > 0)
        close.cr = balance;
    else
        close.dr = -balance;
    close.balance = balance;
    lines << total << close << LedgerLine{};
    return lines;
}

QList<LedgerLine> buildLedger(Session& session, const LedgerRequest& request)
{
    const double opening = ledgerOpeningBalance(session.db(), request.kind, request.account.trimmed(), request.from);
    return ledgerLines(session, request, opening, GetDaybookLedger(session.db(), request));
}

QString printedBalance(const Session& session, double balance)
{
    const bool english = session.isEnglish();
    if (balance == 0)
        return english ? QStringLiteral("NIL") : QString::fromUtf8("\u00ce\u00c9\u00cc");
    if (balance > 0)
        return amountText(balance) + (english ? QStringLiteral(" Cr") : QStringLiteral(" J"));
    return amountText(-balance) + (english ? QStringLiteral(" Dr") : QStringLiteral(" @"));
}

TextWidth ledgerTextWidth(const Session& session, const QString& nameKey, const QString& sizeKey)
{
    QFont font;
    const QString name = session.ReptIni.GetValue(kPLedger, nameKey);
    if (!name.isEmpty())
        font.setFamily(name);
    const double size = layoutNumber(session.ReptIni.GetValue(kPLedger, sizeKey));
    font.setPointSizeF(size > 0 ? size : 10);
    double dpi = 96;
    if (QGuiApplication::primaryScreen())
        dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const QFontMetricsF metrics(font);
    return [metrics, dpi](const QString& text) { return metrics.horizontalAdvance(text) * kTwipsPerInch / dpi; };
}

QStringList cutParticulars(const QString& text, const TextWidth& measure, double width)
{
    QStringList pieces;
    QString rest = text;
    const auto fits = [&](const QString& t) { return t.size() <= kLedgerParticularsChars && measure(t) <= width; };
    while (!rest.isEmpty() && !fits(rest)) {
        // The longest head that fits; at least one character, so every
        // round takes something and the cutting ends.
        qsizetype k = std::min<qsizetype>(rest.size(), kLedgerParticularsChars);
        while (k > 1 && measure(rest.left(k)) > width)
            --k;
        pieces << rest.left(k);
        rest = rest.mid(k).trimmed();
    }
    if (!rest.isEmpty() || pieces.isEmpty())
        pieces << rest;
    return pieces;
}

ReportRows ledgerPrintRows(const Session& session, const QList<LedgerLine>& lines, const TextWidth& measure,
                           LedgerFooter* footer)
{
    ReportRows rows;
    rows.addField(QStringLiteral("Date"), FieldType::Text, 12);
    rows.addField(QStringLiteral("Detail"), FieldType::Text, kLedgerParticularsChars);
    rows.addField(QStringLiteral("DrAmt"), FieldType::Text, 12);
    rows.addField(QStringLiteral("CrAmt"), FieldType::Text, 12);
    rows.addField(QStringLiteral("Balance"), FieldType::Text, 16);
    // The particulars are English words standing in for the desk's caption
    // (the opening line's): they print in an English font.
    rows.addField(kEnglishDetail, FieldType::Text, 1);
    // The last three lines are the totals, the closing and the empty last line.
    if (lines.size() < 5)
        return rows;
    const qsizetype n = lines.size() - 3;
    for (qsizetype i = 0; i < n; ++i) {
        const LedgerLine& l = lines[i];
        const int r = rows.addRow();
        if (!l.date.isValid())
            continue;
        rows.setValue(r, QStringLiteral("Date"), l.date.toString(QStringLiteral("dd/MM/yy")));
        rows.setValue(r, QStringLiteral("CrAmt"), l.crText());
        rows.setValue(r, QStringLiteral("DrAmt"), l.drText());
        rows.setValue(r, QStringLiteral("Balance"), printedBalance(session, l.balance));
        const QStringList pieces = cutParticulars(l.particulars, measure);
        rows.setValue(r, QStringLiteral("Detail"), pieces.first());
        for (qsizetype p = 1; p < pieces.size(); ++p)
            rows.setValue(rows.addRow(), QStringLiteral("Detail"), pieces[p]);
        if (l.englishParticulars)
            for (int k = r; k < rows.rowCount(); ++k)
                rows.setValue(k, kEnglishDetail, QStringLiteral("1"));
    }
    if (footer) {
        const LedgerLine& opening = lines.first();
        const LedgerLine& total = lines[n];
        const LedgerLine& closing = lines[n + 1];
        footer->crTotal = amountText(roundPaise(total.cr - opening.cr));
        footer->drTotal = amountText(roundPaise(total.dr - opening.dr));
        footer->date = closing.date.toString(QStringLiteral("dd/MM/yy"));
        footer->crClosing = closing.crText();
        footer->drClosing = closing.drText();
    }
    return rows;
}

QString ledgerPrintType(Session& session, const QString& kind)
{
    if (kind == kHeadLedger)
        return QStringLiteral("1");
    QString type = session.ReptIni.GetValue(kPLedger, QStringLiteral("PrintType"));
    if (type.isEmpty()) {
        type = QStringLiteral("1");
        session.ReptIni.WriteValue(kPLedger, QStringLiteral("PrintType"), type);
    }
    return type;
}

ReportDesign ledgerDayBookDesign()
{
    return ledgerDesign(QStringLiteral("rptDayBook"), false);
}

ReportDesign personalLedgerDesign()
{
    return ledgerDesign(QStringLiteral("rptPersonalLedgerwithAddress"), true);
}

ReportDocument ledgerPrintout(Session& session, const QList<LedgerLine>& lines, const LedgerPrintHeading& heading,
                              const TextWidth& measure)
{
    LedgerFooter footer;
    const ReportRows rows = ledgerPrintRows(session, lines, measure, &footer);
    const ReportFont first = ledgerPrintFont(session, "FontName1", "FontSize1");
    const ReportFont second = ledgerPrintFont(session, "FontName2", "FontSize2");
    const bool headLedger = heading.kind == kHeadLedger;
    const bool personal = !headLedger && heading.printType != QLatin1String("1");
    ReportDesign d = personal ? personalLedgerDesign() : ledgerDayBookDesign();
    const bool gujarati = session.isGujarati();

    // The fonts first: a caption standing in in English takes an ordinary
    // font in place of the Gujarati display font (setPrintedCaption).
    ReportControl& head1 = d.control(QStringLiteral("lblHead1"));
    head1.font.name = session.ReptIni.GetValue(kPLedger, QStringLiteral("FontName1"), QStringLiteral("Arial"));
    head1.font.size = 18;
    setFont(d, {"lblHead2", "lblAcName", "lblPeriod", "lblAddress", "lblJamin1", "lblJamin2"}, first);
    setFont(d, {"txtAcName"}, second);
    setFont(d, {"lblDetail", "txtDetail"}, second);
    setPrintedStandIns(session, d.control(QStringLiteral("txtDetail")), kEnglishDetail);
    setFont(d, {"lblDate", "lblDrAmt", "lblCrAmt", "lblBalance", "txtDate", "txtDrAmt", "txtCrAmt", "txtBalance"}, first);
    setFont(d, {"lblTotal", "lblCrTot", "lblDrTot", "lblDate1", "lblDetail1", "lblDrAmt1", "lblCrAmt1"}, first);

    // The report header.
    setSocietyHeading(session, head1);
    QString title;
    if (headLedger) {
        title = gujarati ? QString::fromUtf8("SaMa\u2039Y kaTaVHI") : QStringLiteral("GENERAL LEDGER");
    } else {
        title = (gujarati ? QString::fromUtf8("\u2122YKTIGT kaTaVHI") : QStringLiteral("PERSONAL LEDGER")) +
                QStringLiteral(" (") + LanguageCaption(session, heading.kind).text +
                QStringLiteral(")");
    }
    setCaption(d, "lblHead2", title);
    setCaption(d, "lblAcName", heading.accountLabel);
    setCaption(d, "txtAcName", heading.account.trimmed() + QStringLiteral(" - ") + heading.holderName);
    setCaption(d, "lblPeriod", heading.from.toString(kShownDate) + QStringLiteral(" - ") + heading.to.toString(kShownDate));
    if (personal) {
        setCaption(d, "lblAddress", GetAccountAddress(session, heading.account, heading.kind));
        if (heading.kind == QLatin1String("LOAN")) {
            const QList<QSqlRecord> loan = session.db().records(
                QStringLiteral("SELECT Jamin1, Jamin2 FROM LoanMast WHERE Lno = ?"), {heading.account});
            if (!loan.isEmpty()) {
                setCaption(d, "lblJamin1", GetAccountName(session, loan.first().value(0).toString(), QStringLiteral("MEMB")));
                setCaption(d, "lblJamin2", GetAccountName(session, loan.first().value(1).toString(), QStringLiteral("MEMB")));
            }
        }
    }

    // The page header, the detail and the report footer.
    for (const auto& [control, key] : {std::pair{"lblDate", "lblDate"}, std::pair{"lblDetail", "lblDescription"},
                                       std::pair{"lblDrAmt", "lblDr_Amt"}, std::pair{"lblCrAmt", "lblCr_Amt"},
                                       std::pair{"lblBalance", "lblBalance"}, std::pair{"lblTotal", "lblTotal"},
                                       std::pair{"lblDetail1", "lblClBal"}})
        setPrintedCaption(session, d.control(QString::fromLatin1(control)), caption(session, key));
    setCaption(d, "lblCrTot", footer.crTotal);
    setCaption(d, "lblDrTot", footer.drTotal);
    setCaption(d, "lblDate1", footer.date);
    setCaption(d, "lblDrAmt1", footer.drClosing);
    setCaption(d, "lblCrAmt1", footer.crClosing);

    if (personal) {
        const QString showHead = session.ReptIni.GetValue(kPLedger, QStringLiteral("ShowHead"));
        if (showHead.isEmpty())
            session.ReptIni.WriteValue(kPLedger, QStringLiteral("ShowHead"), QStringLiteral("Y"));
        head1.visible = showHead == QLatin1String("Y");
        setSigningFooter(d, session.ReptIni.GetValue(kPLedger, QStringLiteral("Degi")), societyName(session));
        setFont(d, {"lblFootDegi", "lblFootCName"}, first);
        const auto margin = [&](const char* key) {
            const double v = layoutNumber(session.ReptIni.GetValue(kPLedger, QString::fromLatin1(key)));
            return layoutNumberInRange(v) ? int(roundHalfEven(v)) : 0;
        };
        d.leftMargin = margin("LeftMargin");
        d.topMargin = margin("TopMargin");
    }

    ReportDocument doc = renderReport(d, rows);
    doc.title = QStringLiteral("Kovira - %1 (DataReport)").arg(d.name);
    return doc;
}

} // namespace kovira
