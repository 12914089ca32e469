#include "books/BankLedger.h"

#include "books/LedgerView.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/ReportLayout.h"
#include "printing/SocietyHeading.h"

#include <cmath>

namespace kovira {

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kShownDate = QStringLiteral("dd/MM/yyyy");

LanguageText caption(const Session& session, const char* key)
{
    return LanguageCaption(session, QString::fromLatin1(key));
}

const QString kEnglishDetail = QStringLiteral("EnglishDetail");

// An amount without sign as the opening and closing lines write it: its
// decimals as it carries them, a whole amount with ".00".
QString plainAmount(double value)
{
    value = std::fabs(roundPaise(value));
    if (value == std::trunc(value))
        return numberText(value) + QStringLiteral(".00");
    return numberText(value);
}

QString rupees(double value)
{
    return FormatRupeesPaise(value, QStringLiteral("."));
}

QString orBlank(const QString& text)
{
    return text.isEmpty() ? kBlank : text;
}

int monthOf(const QDate& d)
{
    return d.year() * 12 + d.month();
}

} // namespace

BankLedger bankLedgerLines(const Session& session, double opening, const QList<BankLedgerEntry>& entries,
                           const QDate& from, const QDate& to,
                           const std::function<QString(const QString&)>& officeName)
{
    BankLedger ledger;
    double balance = roundPaise(opening);
    ledger.opening = balance;
    const LanguageText opens = caption(session, "lblOpSilak");
    const LanguageText closes = caption(session, "lblClSilak");
    const QString& openCaption = opens.text;
    const QString& closeCaption = closes.text;
    // The opening line is the first, the closing line the last.
    const auto markCaptions = [&] {
        if (opens.english)
            ledger.englishParticulars.insert(0);
        if (closes.english)
            ledger.englishParticulars.insert(ledger.lines.size() - 1);
    };
    const BankLedgerLine blankLine{kBlank, kBlank, kBlank, kBlank, kBlank};

    if (entries.isEmpty()) {
        ledger.lines << BankLedgerLine{from.toString(kShownDate), openCaption,
                                       balance <= 0 ? plainAmount(balance) : kBlank,
                                       balance > 0 ? plainAmount(balance) : kBlank, QString()}
                     << blankLine
                     << BankLedgerLine{to.toString(kShownDate), closeCaption, kBlank, kBlank,
                                       printedBalance(session, balance)};
        ledger.closing = balance;
        markCaptions();
        return ledger;
    }

    const bool gujarati = session.isGujarati();
    double debitSide = balance <= 0 ? balance : 0.0;   // zero or below
    double creditSide = balance > 0 ? balance : 0.0;
    ledger.lines << BankLedgerLine{from.toString(kShownDate), openCaption, balance <= 0 ? plainAmount(balance) : kBlank,
                                   balance > 0 ? plainAmount(balance) : kBlank, plainAmount(balance)}
                 << blankLine;

    double monthDr = 0;
    double monthCr = 0;
    BankLedgerEntry pending = entries.first();

    const auto account = [&](const BankLedgerEntry& e) {
        monthDr = roundPaise(monthDr + e.dr);
        monthCr = roundPaise(monthCr + e.cr);
        debitSide = roundPaise(debitSide - e.dr);
        creditSide = roundPaise(creditSide + e.cr);
        balance = roundPaise(balance + e.cr - e.dr);
    };
    const auto show = [&](const BankLedgerEntry& e) {
        const bool cheque = e.chqNo != QLatin1String("0");
        const bool debited = e.dr > 0;
        QString text;
        if (cheque)
            text = (debited ? (gujarati ? QStringLiteral("JMa CEK - ") : QStringLiteral("Credit Cheque - "))
                            : (gujarati ? QStringLiteral("@`aR CEK - ") : QStringLiteral("Debit Cheque - "))) +
                   e.chqNo + QStringLiteral(" - ");
        else
            text = (debited ? (gujarati ? QStringLiteral("ROKD JMa") : QStringLiteral("Cash Credited"))
                            : (gujarati ? QStringLiteral("ROKD @`aR") : QStringLiteral("Cash Debited"))) +
                   QStringLiteral(" - ");
        text += officeName ? officeName(e.oid) : QString();
        ledger.lines << BankLedgerLine{e.date.toString(kShownDate), text, e.dr > 0 ? rupees(e.dr) : kBlank,
                                       e.cr > 0 ? rupees(e.cr) : kBlank, rupees(balance)};
    };
    const auto monthTotal = [&] {
        ledger.lines << BankLedgerLine{kBlank, gujarati ? QStringLiteral("MHINa NO SRValO") : QStringLiteral("Monthly Total"),
                                       rupees(monthDr), rupees(monthCr), kBlank}
                     << blankLine;
        monthDr = monthCr = 0;
    };

    account(pending);
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const BankLedgerEntry& e = entries[i];
        if (monthOf(e.date) != monthOf(pending.date)) {
            show(pending);
            monthTotal();
            pending = e;
        } else if (e.chqNo == QLatin1String("0") || e.chqNo != pending.chqNo) {
            show(pending);
            pending = e;
        } else {
            pending.dr = roundPaise(pending.dr + e.dr);
            pending.cr = roundPaise(pending.cr + e.cr);
        }
        account(e);
    }
    if (pending.dr > 0 || pending.cr > 0)
        show(pending);
    monthTotal();

    ledger.lines << BankLedgerLine{to.toString(kShownDate), closeCaption, plainAmount(debitSide),
                                   plainAmount(creditSide), printedBalance(session, balance)};
    ledger.closing = balance;
    markCaptions();
    return ledger;
}

BankLedger buildBankLedger(Session& session, const QString& head, const QDate& from, const QDate& to)
{
    const double opening = ledgerOpeningBalance(session.db(), kHeadLedger, head, from);
    const QList<BankLedgerEntry> entries = bankLedgerEntries(session.db(), head.trimmed(), from, to);
    return bankLedgerLines(session, opening, entries, from, to,
                           [&session](const QString& oid) { return GetOfficeName(session, oid); });
}

ReportRows bankLedgerPrintRows(const Session& session, const BankLedger& ledger)
{
    ReportRows rows;
    for (const char* name : {"Date", "Detail", "DrAmt", "CrAmt", "Balance"})
        rows.addField(QString::fromLatin1(name), FieldType::Text,
                      QLatin1String(name) == QLatin1String("Detail") ? 50 : 12);
    rows.addField(kEnglishDetail, FieldType::Text, 1);
    const QString divider = session.ReptIni.GetValue(QStringLiteral("DayBook"), QStringLiteral("DevidrStyle"));
    for (qsizetype i = 0; i + 1 < ledger.lines.size(); ++i) {
        const BankLedgerLine& l = ledger.lines[i];
        const int r = rows.addRow();
        rows.setValue(r, 0, l.value(0).trimmed());
        rows.setValue(r, 1, l.value(1));
        if (ledger.englishParticulars.contains(i))
            rows.setValue(r, kEnglishDetail, QStringLiteral("1"));
        for (int c = 2; c <= 4; ++c)
            rows.setValue(r, c, FormatRupeesPaise(layoutNumber(l.value(c)), divider));
    }
    return rows;
}

ReportDocument bankLedgerPrintout(Session& session, const BankLedger& ledger, const QString& head,
                                  const QDate& from, const QDate& to)
{
    const ReportRows rows = bankLedgerPrintRows(session, ledger);
    ReportDesign d = ledgerDayBookDesign();

    ReportFont body;
    body.name = session.LenguageIni.GetValue(session.Language, QStringLiteral("FontName"));
    body.size = layoutNumber(session.LenguageIni.GetValue(session.Language, QStringLiteral("FontSize")));
    if (body.size <= 0)
        body.size = 10;
    ReportFont heading = body;
    heading.bold = true;
    ReportFont title = heading;
    title.size = body.size + 7;
    const auto font = [&d](std::initializer_list<const char*> names, const ReportFont& f) {
        for (const char* n : names)
            d.control(QString::fromLatin1(n)).font = f;
    };
    font({"txtDate", "txtDetail", "txtDrAmt", "txtCrAmt", "txtBalance"}, body);
    font({"lblDate", "lblDetail", "lblDrAmt", "lblCrAmt", "lblBalance", "lblHead2"}, heading);
    font({"lblHead1"}, title);
    font({"lblDate1", "lblDetail1", "lblDrAmt1", "lblCrAmt1", "lblTotal", "lblDrTot", "lblCrTot"}, heading);
    setPrintedStandIns(session, d.control(QStringLiteral("txtDetail")), kEnglishDetail);

    const auto set = [&d](const char* name, const QString& text) { d.control(QString::fromLatin1(name)).caption = text; };
    const auto setCaption = [&](const char* name, const char* key) {
        setPrintedCaption(session, d.control(QString::fromLatin1(name)), caption(session, key));
    };
    setSocietyHeading(session, d.control(QStringLiteral("lblHead1")));
    setCaption("lblDetail1", "lblClSilak");
    setCaption("lblDate", "lblDate");
    setCaption("lblDetail", "lblDescription");
    setCaption("lblDrAmt", "lblDr_Amt");
    setCaption("lblCrAmt", "lblCr_Amt");
    setCaption("lblBalance", "lblBalance");
    set("lblHead2", head + QStringLiteral("    ") + from.toString(kShownDate) + QStringLiteral(" - ") +
                        to.toString(kShownDate));
    // The head and period stand in the heading; the account line stays empty.
    for (const char* n : {"lblAcName", "txtAcName", "lblPeriod"})
        set(n, QString());

    // The footer: the side totals of the closing line, then the closing
    // balance in the column of its side.
    const BankLedgerLine last = ledger.lines.isEmpty() ? BankLedgerLine{} : ledger.lines.last();
    set("lblDate1", to.toString(kShownDate));
    setCaption("lblTotal", "lblTotal");
    set("lblDrTot", last.value(2).trimmed());
    set("lblCrTot", last.value(3).trimmed());
    set("lblDrAmt1", ledger.closing < 0 ? rupees(-ledger.closing) : QString());
    set("lblCrAmt1", ledger.closing > 0 ? rupees(ledger.closing) : QString());

    ReportDocument doc = renderReport(d, rows);
    doc.title = QStringLiteral("Kovira - rptDayBook (DataReport)");
    return doc;
}

} // namespace kovira
