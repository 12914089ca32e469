#include "registers/ReceiptRange.h"
#include "core/Language.h"

#include "core/AmountInWords.h"
#include "core/Dialogs.h"
#include "core/NumberFormat.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/Balances.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"
#include "platform/db/StoredDate.h"
#include "printing/CounterReceipt.h"
#include "printing/PrePrintedForm.h"
#include "printing/VoucherFrame.h"
#include "printing/runtime/ReportRenderer.h"

#include <QSqlRecord>
#include <cmath>

namespace kovira {

namespace {

const QString kSection = QStringLiteral("Receipt");
const QString kTitle = QStringLiteral("Fee Receipt Print");

// The lines the blank paper prints.
constexpr int kBlankLines = 10;

// The widths of the record's fields, in characters.
int fieldWidth(const QString& name)
{
    static const QHash<QString, int> widths{
        {QStringLiteral("RecNo"), 10},    {QStringLiteral("RecDate"), 12},   {QStringLiteral("Mno"), 10},
        {QStringLiteral("Name"), 50},     {QStringLiteral("OId1"), 10},      {QStringLiteral("OId2"), 10},
        {QStringLiteral("OName1"), 50},   {QStringLiteral("OName2"), 50},    {QStringLiteral("AmtInWord"), 150},
        {QStringLiteral("Narration"), 50}, {QStringLiteral("LoanDetail"), 250}, {QStringLiteral("BankDet"), 250}};
    if (const auto it = widths.constFind(name); it != widths.constEnd())
        return *it;
    if (name.startsWith(QLatin1String("Desc")))
        return 50;
    return 10;
}

QString text(const QSqlRecord& row, const char* column)
{
    return valueText(row.value(QString::fromLatin1(column))).trimmed();
}

// A balance as the receipt shows it.
QString balanceText(double balance)
{
    return amountText(roundPaise(balance));
}

struct Leg {
    double recNo = 0;
    QDate date;
    int sid = 0;
    QString kind;
    QString acNo;
    double amount = 0;
    QString drAc;
    QString bank;
    QString chqNo;
    QString mno;
    QString name;
    QString office;
    QString empNo;
};

// The account column of a line: the account number, or with ShowLoanDetail
// "Y" the balance of the account on the receipt date for the kinds that show
// one (a loan with its sign changed, so that what is owed shows positive).
// With [GENERAL] ShowLoanDetail "Y" the middle column of the receipt lines
// holds each account's balance after the receipt; otherwise its number.
bool linesShowBalances(Session& session)
{
    return session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("ShowLoanDetail"))
           == QLatin1String("Y");
}

QString accountColumn(Session& session, const Leg& leg, bool loanDetail, bool blank, const QString& tag)
{
    if (!loanDetail)
        return leg.acNo;
    // The kinds whose lines show a balance; a line of a loan or compulsory
    // saving whose receipt line carries a tag keeps it out on blank paper.
    static const QHash<QString, std::pair<int, bool>> kinds{
        {QStringLiteral("MEMB"), {ShareCapital, false}}, {QStringLiteral("PIPG"), {DailyDeposit, false}},
        {QStringLiteral("SAVE"), {Saving, false}},       {QStringLiteral("LOAN"), {LoanBalance, true}},
        {QStringLiteral("CSAV"), {CompulsorySaving, true}}};
    const auto found = kinds.constFind(leg.kind);
    if (found == kinds.constEnd())
        return QString();
    const auto [kind, tagged] = *found;
    if (tagged && blank && !tag.isEmpty())
        return QString();
    QString acNo = leg.acNo;
    const double balance = GetMemberBalances(session, leg.acNo, kind, leg.date, acNo);
    return balanceText(kind == LoanBalance ? -balance : balance);
}

void finishReceipt(Session& session, VoucherRecord& r, double total, const Leg& last)
{
    r.setText(QStringLiteral("TotalAmt"), amountText(total));
    r.setText(QStringLiteral("AmtInWord"), AmountInWords(total, QString(), session.Language));
    const QString mno = r.text(QStringLiteral("Mno"));
    const QDate on = last.date;
    const struct {
        const char* field;
        int kind;
        int product;
    } balances[] = {{"Share", ShareCapital, 0}, {"Csav", CompulsorySaving, 0}, {"SaveBal", Saving, 0},
                    {"FDBal", FixedDeposit, 0}, {"Nidhi", NidhiFund, 0},      {"PimaBal", MonthlyDeposit, 0},
                    {"Loan1", LoanBalance, 1},  {"Loan2", LoanBalance, 2},    {"Loan3", LoanBalance, 3}};
    for (const auto& b : balances) {
        double balance = 0;
        // A receipt without a member has no accounts.
        if (!mno.isEmpty()) {
            QString acNo;
            const QString product = b.product ? GetLoanProductName(session, b.product) : QString();
            if (!b.product || !product.isEmpty())
                balance = GetMemberBalances(session, mno, b.kind, on, acNo, product);
        }
        r.setText(QString::fromLatin1(b.field), balanceText(std::fabs(balance)));
    }
    r.setText(QStringLiteral("BankDet"),
              last.chqNo.isEmpty() ? last.drAc : last.bank + QLatin1Char('-') + last.chqNo);
}

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

} // namespace

QString GetLoanProductName(Session& session, int code)
{
    const QVariant name = session.db().scalar(QStringLiteral("SELECT Name FROM Lo_Multi WHERE Code = ?"), {code});
    return name.isNull() ? QString() : name.toString().trimmed();
}

int ReceiptSlotCount(Session& session)
{
    const QString value = session.CustReptIni.GetValue(kSection, QStringLiteral("TotalField")).trimmed();
    if (value.isEmpty())
        return kBlankLines;
    const std::optional<int> n = parseReceiptLineCount(value);
    if (!n)
        refuse(session, QStringLiteral("The receipts cannot be printed: Cust_Rept_INI.INI section Receipt key "
                                       "TotalField, the number of receipt lines, must be a whole number up to %1 "
                                       "(it holds \"%2\").")
                            .arg(kMostReceiptLines)
                            .arg(value));
    return std::max<int>(kBlankLines, int(*n));
}

QList<VoucherRecord> BuildReceiptRange(Session& session, const QString& fromText, const QString& toText,
                                       ReceiptPaper paper, QStringList* withoutLines)
{
    if (fromText.trimmed().isEmpty() || toText.trimmed().isEmpty())
        return {};
    const std::optional<qint64> from = parseTypedInteger(fromText);
    const std::optional<qint64> to = parseTypedInteger(toText);
    if (!from || !to)
        refuse(session, QStringLiteral("The receipt numbers must be whole numbers: From \"%1\", Upto \"%2\".")
                            .arg(fromText.trimmed(), toText.trimmed()));
    if (*from > *to)
        return {};
    const int slotCount = ReceiptSlotCount(session);
    const bool blank = paper == ReceiptPaper::Blank;
    const bool loanDetail = linesShowBalances(session);
    const QString lineSection = ReceiptLineSection(session);

    const QList<QSqlRecord> rows = session.db().records(
        QStringLiteral("SELECT t.Rec_No, t.Sid, t.M_Type, t.AcNo, t.TranDate, t.Cr_Amt, t.Dr_Ac, t.BankName, "
                       "t.Chq_No, m.Mno AS MemNo, m.Name, m.Oid1, m.EmpNo "
                       "FROM TranMast t LEFT JOIN MMMember m ON m.Mno = t.Mno "
                       "WHERE t.RptMod IN ('RCPT', 'NEWL') AND COALESCE(t.TranType, '') <> '**' "
                       "AND t.Rec_No >= ? AND t.Rec_No <= ? "
                       "ORDER BY t.Rec_No, t.TranDate, t.Sid, t.Rno"),
        {double(*from), double(*to)});

    QList<VoucherRecord> records;
    VoucherRecord current;
    Leg last;
    bool open = false;
    int lines = 0;
    int received = 0; // the receipt's lines, on either paper
    double total = 0;
    // A voucher that received nothing (a new loan paid out whole: only its
    // payout and cash legs, which have no line) is no receipt.
    const auto finish = [&] {
        if (received == 0) {
            if (withoutLines)
                *withoutLines << QStringLiteral("%1 of %2").arg(amountText(last.recNo), dateText(last.date));
            return;
        }
        finishReceipt(session, current, total, last);
        records.append(current);
    };
    for (const QSqlRecord& row : rows) {
        Leg leg;
        leg.recNo = row.value(QStringLiteral("Rec_No")).toDouble();
        leg.date = storedDate(row.value(QStringLiteral("TranDate")));
        leg.sid = int(std::lround(row.value(QStringLiteral("Sid")).toDouble()));
        leg.kind = text(row, "M_Type");
        leg.acNo = text(row, "AcNo");
        leg.amount = roundPaise(row.value(QStringLiteral("Cr_Amt")).toDouble());
        leg.drAc = text(row, "Dr_Ac");
        leg.bank = text(row, "BankName");
        leg.chqNo = text(row, "Chq_No");
        leg.mno = text(row, "MemNo");
        leg.name = text(row, "Name");
        leg.office = text(row, "Oid1");
        leg.empNo = text(row, "EmpNo");

        if (!open || leg.recNo != last.recNo || leg.date != last.date) {
            if (open)
                finish();
            current = receiptRecord(slotCount);
            current.setText(QStringLiteral("RecNo"), amountText(leg.recNo));
            current.setText(QStringLiteral("RecDate"), dateText(leg.date));
            current.setText(QStringLiteral("Mno"), leg.mno);
            current.setText(QStringLiteral("Name"), leg.name);
            current.setText(QStringLiteral("OId1"), leg.office);
            current.setText(QStringLiteral("OId2"), leg.empNo);
            current.setText(QStringLiteral("Narration"), leg.drAc);
            open = true;
            lines = 0;
            received = 0;
            total = 0;
        }
        last = leg;

        int slot = 0;
        if (blank) {
            if (leg.sid <= 0)
                continue;
            slot = ++lines;
            if (slot > kBlankLines)
                refuse(session, QStringLiteral("The receipt %1 of %2 has more than %3 lines; the receipt paper "
                                               "prints %3. Nothing was printed.")
                                    .arg(amountText(leg.recNo), dateText(leg.date))
                                    .arg(kBlankLines));
        } else {
            // A leg of no line (a new loan's payout and cash legs) has no
            // place on the stationery either.
            if (leg.sid <= 0)
                continue;
            slot = leg.sid;
            if (slot > slotCount)
                refuse(session, QStringLiteral("The receipt %1 of %2 has a line numbered %3, which the receipt "
                                               "stationery has no place for (lines 1 to %4). Nothing was printed.")
                                    .arg(amountText(leg.recNo), dateText(leg.date))
                                    .arg(leg.sid)
                                    .arg(slotCount));
        }
        ++received;
        const QString key = QString::number(leg.sid - 1);
        const QString tag = session.PolicyIni.GetValue(lineSection, key + QStringLiteral("Tag"));
        const QString n = QString::number(slot);
        current.setText(QStringLiteral("AcNo") + n, accountColumn(session, leg, loanDetail, blank, tag));
        current.setText(QStringLiteral("Amt") + n, amountText(leg.amount));
        current.setText(QStringLiteral("Desc") + n, session.PolicyIni.GetValue(lineSection, key));
        total = roundPaise(total + leg.amount);
    }
    if (open)
        finish();
    return records;
}

ReportRows receiptRows(const QList<VoucherRecord>& records)
{
    ReportRows rows;
    if (records.isEmpty())
        return rows;
    for (const VoucherField& f : records.first().fields())
        rows.addField(f.name, FieldType::Text, fieldWidth(f.name));
    for (const VoucherRecord& r : records) {
        const int row = rows.addRow();
        for (const VoucherField& f : r.fields())
            rows.setValue(row, f.name, f.value.isNull() ? QVariant(QString()) : f.value);
    }
    return rows;
}

ReportDocument receiptRangeDocument(Session& session, const QList<VoucherRecord>& records)
{
    clsINI& layout = session.CustReptIni;
    ReportDesign design = rptReceipt();
    ReportSection& band = design.detail;

    // Every text but the rules and the two copy labels in the layout's font
    // at 11 points; without one named, in Arial, so that both copies match.
    QString font = layout.GetValue(kSection, QStringLiteral("ReportFont"));
    if (font.isEmpty())
        font = QStringLiteral("Arial");
    for (ReportControl& c : band.controls) {
        if (c.name.startsWith(QLatin1String("Line")) || c.name == QLatin1String("lblOfficeCopy")
            || c.name == QLatin1String("lblMemberCopy"))
            continue;
        c.font.name = font;
        c.font.size = 11;
    }

    // The member number, unless the layout says "N": then the name starts
    // where the number stood, keeping its width.
    if (layout.GetValue(kSection, QStringLiteral("ShowMemNo")).isEmpty())
        layout.WriteValue(kSection, QStringLiteral("ShowMemNo"), QStringLiteral("Y"));
    if (layout.GetValue(kSection, QStringLiteral("ShowMemNo")) == QLatin1String("N")) {
        for (const auto& [number, name] : {std::pair{"txtMno", "txtName"}, std::pair{"Text15", "Text16"}}) {
            ReportControl& no = band.control(QString::fromLatin1(number));
            no.visible = false;
            band.control(QString::fromLatin1(name)).left = no.left;
        }
    }

    // The headings of both copies.
    for (const char* c : {"lblCName", "lblCName1"})
        band.control(QString::fromLatin1(c)).font.size = 12;
    for (const char* c : {"lblReceiptHead", "lblReceiptHead1"})
        band.control(QString::fromLatin1(c)).font.size = 10;
    const auto caption = [&](const char* key) {
        return LanguageCaption(session, QString::fromLatin1(key)).text;
    };
    const QString footer = layout.GetValue(kSection, QStringLiteral("Footer"));
    // The society's name and lines as the settings hold them now; each box
    // fits its line by shrinking it.
    const QString name = societyName(session);
    const struct {
        const char* office;
        const char* member;
        QString text;
    } captions[] = {
        {"lblRec_No", "lblRec_No1", caption("lblRec_No")},
        {"lblDate", "lblDate1", caption("lblDate")},
        {"lblMno", "lblMno1", caption("lblName")},
        {"lblDesc", "lblDesc1", caption("lblDescription")},
        // The middle column is headed by what it holds.
        {"Label2", "Label3", caption(linesShowBalances(session) ? "lblBalance" : "lblAcNo")},
        {"Label1", "Label11", caption("lblTotal")},
        {"lblAmt", "lblAmt1", caption("lblAmount")},
        {"lblFooter", "lblFooter1", footer},
        {"Label4", "Label5", session.CompInfo[16].trimmed()},
        {"lblCName", "lblCName1", name},
        {"lblReceiptHead", "lblReceiptHead1", session.CompInfo[2].trimmed()},
    };
    for (const auto& c : captions) {
        band.control(QString::fromLatin1(c.office)).caption = c.text;
        band.control(QString::fromLatin1(c.member)).caption = c.text;
    }

    // Gujarati: everything in the Gujarati display font but the member
    // number and the two copy labels.
    if (session.isGujarati()) {
        const QString own = gujaratiFontFamily(session, QStringLiteral("Own"));
        const auto set = [&](const QString& name, double size, bool bold) {
            ReportControl& c = band.control(name);
            if (!own.isEmpty())
                c.font.name = own;
            c.font.size = size;
            if (bold)
                c.font.bold = true;
        };
        QStringList twelve{"lblReceiptHead", "lblReceiptHead1", "Label4",   "Label5",   "lblFooter",  "lblFooter1",
                           "lblRec_No",      "lblDate",         "lblMno",   "lblDesc",  "Label2",     "lblAmt",
                           "Label1",         "lblRec_No1",      "lblDate1", "lblMno1",  "lblDesc1",   "Label3",
                           "lblAmt1",        "Label11",         "txtRec_No", "txtTranDate", "txtName", "Text12",
                           "Text13",         "Text16",          "Text28",   "Text52",   "Text14",     "Text51",
                           "lblAmtInWords",  "lblAmtInWords1"};
        for (const int first : {1, 53, 29, 17, 64, 40})
            for (int k = 0; k < 10; ++k)
                twelve << QStringLiteral("Text%1").arg(first + k);
        for (const QString& name : twelve)
            set(name, 12, false);
        for (const char* c : {"lblCName", "lblCName1"})
            set(QString::fromLatin1(c), 14, true);
        for (const char* c : {"txtBankDet1", "txtBankDet2"})
            set(QString::fromLatin1(c), 12, true);
        for (const char* c : {"lblAmtInWords", "lblAmtInWords1"})
            band.control(QString::fromLatin1(c)).caption = QStringLiteral("#a.");
    }

    ReportDocument doc = renderReport(design, receiptRows(records));
    doc.title = kTitle;
    return doc;
}

void PrintReceiptRange(Session& session, const QList<VoucherRecord>& records, ReceiptPaper paper)
{
    if (records.isEmpty())
        return;
    if (paper == ReceiptPaper::PrePrinted) {
        PrintPrePrintedForm(session, receiptRows(records), kSection);
        return;
    }
    const ReportDocument doc = receiptRangeDocument(session, records);
    if (session.CustReptIni.GetValue(kSection, QStringLiteral("DirectPrint")) == QLatin1String("Y"))
        session.dlg().printReport(doc);
    else
        session.dlg().previewReport(doc);
}

} // namespace kovira
