// The counter receipt of the saving transaction screen and its design.

#include "printing/CounterReceipt.h"
#include "core/Language.h"

#include <QFileInfo>

#include "core/AmountInWords.h"
#include "platform/Errors.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "printing/VoucherReport.h"

namespace kovira {

namespace {

const QString kSection = QStringLiteral("Receipt");

// The number of lines the layout binds.
constexpr int kLayoutLines = 10;

// The controls of one copy that differ between the office and the member copy.
struct CopyNames {
    const char* regLine;
    const char* compName;
    const char* address;
    const char* recNoLabel;
    const char* recNo;
    const char* dateLabel;
    const char* date;
    const char* nameLabel;
    const char* acNo;
    const char* name;
    const char* descLabel;
    const char* acNoLabel;
    const char* amtLabel;
    int firstDesc;   // Text1 / Text17 ...
    int firstAcNo;   // Text53 / Text64 ...
    int firstAmt;    // Text29 / Text40 ...
    const char* bankDet;
    const char* totalLabel;
    const char* total;
    const char* rsLabel;
    const char* words;
    const char* copyLabel;
    const char* copyCaption;
    const char* footer;
};

const CopyNames kOffice{"Label4",  "lblCName", "lblReceiptHead", "lblRec_No",    "txtRec_No", "lblDate",
                        "txtTranDate", "lblMno", "txtMno",       "txtName",      "lblDesc",   "Label2",
                        "lblAmt",  1,          53,               29,             "txtBankDet1", "Label1",
                        "Text28",  "lblAmtInWords", "Text14",    "lblOfficeCopy", "Office Copy", "lblFooter"};
const CopyNames kMember{"Label5", "lblCName1", "lblReceiptHead1", "lblRec_No1", "Text12",  "lblDate1",
                        "Text13", "lblMno1",   "Text15",          "Text16",     "lblDesc1", "Label3",
                        "lblAmt1", 17,         64,                40,           "txtBankDet2", "Label11",
                        "Text52", "lblAmtInWords1", "Text51",     "lblMemberCopy", "Member Copy", "lblFooter1"};

QString name(int n)
{
    return QStringLiteral("Text%1").arg(n);
}

// One copy; `x` is the copy's shift to the right (0 for the office copy,
// 5328 for the member copy), `member` picks the few sizes that differ.
void addCopy(ReportSection& s, const CopyNames& c, int x, bool member)
{
    const ReportFont text = arial(8.25);
    const ReportFont caption = arial(9, true);
    const auto centre = ReportAlign::Center;
    const auto right = ReportAlign::Right;

    addLabel(s, c.regLine, 144 + x, 0, 5040, 285, QString(), arial(8.25), centre);
    ReportFont nameFont = member ? arial(8.25) : arial(12);
    if (!member)
        nameFont.name = QStringLiteral("Courier New");
    addLabel(s, c.compName, 144 + x, 288, 5040, 717, QString(), nameFont, centre);
    addLabel(s, c.address, 144 + x, 936, 5040, 360, QString(), arial(9.75), centre);
    addLabel(s, c.recNoLabel, 288 + x, 1440, 1080, 288, QStringLiteral("Receipt No"), caption);
    addText(s, c.recNo, 1368 + x, 1440, member ? 1152 : 1155, member ? 288 : 285, QStringLiteral("RecNo"), text);
    addLabel(s, c.dateLabel, 2880 + x, 1440, 576, 288, QStringLiteral("Date"), caption);
    addText(s, c.date, 3528 + x, 1440, member ? 1512 : 1506, member ? 288 : 285, QStringLiteral("RecDate"), text);
    addLabel(s, c.nameLabel, 288 + x, 1728, 648, member ? 288 : 285, QStringLiteral("Name :"), caption);
    addText(s, c.acNo, 936 + x, 1728, 870, 285, QStringLiteral("Mno"), text);
    addText(s, c.name, 1800 + x, 1728, 3237, member ? 288 : 285, QStringLiteral("Name"), text);
    addLabel(s, c.descLabel, 288 + x, 2232, 2448, 285, QStringLiteral("Description"), caption, centre);
    addLabel(s, c.acNoLabel, 2880 + x, 2232, 1086, 285, QStringLiteral("A/c No."), caption, centre);
    addLabel(s, c.amtLabel, 4032 + x, 2232, member ? 1008 : 1002, 285, QStringLiteral("Amount"), caption, centre);
    for (int n = 1; n <= kLayoutLines; ++n) {
        const int top = 2736 + 288 * (n - 1);
        addText(s, name(c.firstDesc + n - 1), 288 + x, top, 2448, 285, QStringLiteral("Desc%1").arg(n), text);
        addText(s, name(c.firstAcNo + n - 1), 2880 + x, top, 1074, 285, QStringLiteral("AcNo%1").arg(n), text,
                centre);
        const int amtWidth = c.firstAmt + n - 1 == 45 ? 1005 : 1002;
        addText(s, name(c.firstAmt + n - 1), 4032 + x, top, amtWidth, 285, QStringLiteral("Amt%1").arg(n), text,
                right);
    }
    addText(s, c.bankDet, 288 + x, 5760, member ? 2736 : 2808, 285, QStringLiteral("BankDet"), text);
    addLabel(s, c.totalLabel, 3168 + x, 5760, member ? 864 : 792, 288, QStringLiteral("Total"), caption);
    addText(s, c.total, 4032 + x, 5760, 1002, 285, QStringLiteral("TotalAmt"), text, right);
    addLabel(s, c.rsLabel, 216 + x, 6192, 372, 294, QStringLiteral("Rs."), caption);
    // Two lines of words.
    addText(s, c.words, 648 + x, 6192, 4392, 498, QStringLiteral("AmtInWord"), text).canGrow = true;
    ReportFont copyFont = arial(12, true);
    copyFont.name = QStringLiteral("Arial Black");
    addLabel(s, c.copyLabel, 144 + x, 6840, 1935, 420, QString::fromLatin1(c.copyCaption), copyFont);
    addLabel(s, c.footer, 144 + x, 7272, 5037, 285, QString(), arial(8.25), right);
}

// The doubled rules of one copy's box.
struct Rule {
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

const Rule kRules[] = {
    // Office copy: the horizontal rules, 5040 long.
    {"Line5", 144, 1296, 5040, 0}, {"Line30", 144, 1312, 5040, 0},
    {"Line1", 144, 2088, 5040, 0}, {"Line32", 144, 2104, 5040, 0},
    {"Line4", 144, 2592, 5040, 0}, {"Line34", 144, 2608, 5040, 0},
    {"Line6", 144, 5688, 5040, 0}, {"Line36", 144, 5704, 5040, 0},
    {"Line2", 144, 6120, 5040, 0}, {"Line38", 144, 6136, 5040, 0},
    {"Line40", 144, 6752, 5040, 0}, {"Line9", 144, 6768, 5040, 0},
    // Office copy: the sides and the two column rules.
    {"Line7", 144, 1296, 0, 5478}, {"Line22", 170, 1296, 0, 5478},
    {"Line8", 5184, 1296, 0, 5472}, {"Line23", 5200, 1296, 0, 5472},
    {"Line24", 2792, 2088, 0, 3606}, {"Line20", 2808, 2088, 0, 3606},
    {"Line25", 4016, 2088, 0, 4038}, {"Line3", 4032, 2088, 0, 4038},
    // Member copy.
    {"Line15", 5472, 1296, 5040, 0}, {"Line31", 5472, 1312, 5040, 0},
    {"Line11", 5472, 2088, 5040, 0}, {"Line33", 5472, 2104, 5040, 0},
    {"Line12", 5472, 2592, 5040, 0}, {"Line35", 5472, 2608, 5040, 0},
    {"Line16", 5472, 5688, 5040, 0}, {"Line37", 5472, 5704, 5040, 0},
    {"Line14", 5472, 6120, 5040, 0}, {"Line39", 5472, 6136, 5040, 0},
    {"Line41", 5472, 6752, 5040, 0}, {"Line19", 5472, 6768, 5040, 0},
    {"Line17", 5472, 1296, 0, 5478}, {"Line26", 5488, 1296, 0, 5478},
    {"Line29", 10496, 1296, 0, 5492}, {"Line18", 10512, 1296, 0, 5492},
    {"Line27", 8120, 2088, 0, 3606}, {"Line21", 8136, 2088, 0, 3606},
    {"Line28", 9344, 2088, 0, 4038}, {"Line13", 9360, 2088, 0, 4038},
    // The cutting line between the copies.
    {"Line42", 5312, 0, 0, 7515}, {"Line10", 5328, 0, 0, 7515},
};

} // namespace

std::optional<int> parseReceiptLineCount(const QString& text)
{
    const std::optional<qint64> n = parseTypedInteger(text);
    if (!n || *n < 0 || *n > kMostReceiptLines)
        return std::nullopt;
    return int(*n);
}

int ReceiptLineCountSetting(const clsINI& file, const QString& section, const QString& key)
{
    const QString text = file.GetValue(section, key);
    const std::optional<int> n = parseReceiptLineCount(text);
    if (!n)
        throw KoviraError(QStringLiteral("%1 section %2: %3, the number of receipt lines, must be a whole number from "
                                         "0 to %4 (it holds \"%5\").")
                              .arg(QFileInfo(file.FileName()).fileName(), section, key)
                              .arg(kMostReceiptLines)
                              .arg(text));
    return *n;
}

VoucherRecord receiptRecord(int lines, ReceiptForm form)
{
    VoucherRecord r;
    for (const char* f : {"RecNo", "RecDate", "Mno", "Name", "OId1", "OId2", "OName1", "OName2"})
        r.addText(QString::fromLatin1(f));
    for (int n = 1; n <= lines; ++n) {
        r.addText(QStringLiteral("AcNo%1").arg(n));
        r.addText(QStringLiteral("Amt%1").arg(n));
        r.addText(QStringLiteral("Desc%1").arg(n));
    }
    const bool full = form == ReceiptForm::Full;
    for (const char* f : {"TotalAmt", "AmtInWord", "Share", "Csav", "SaveBal", "FDBal", "Nidhi", "PimaBal", "Loan1",
                          "Loan2", "Loan3", "Narration", "LoanDetail", "BankDet"})
        if (full || (qstrcmp(f, "PimaBal") != 0 && qstrcmp(f, "Narration") != 0 && qstrcmp(f, "LoanDetail") != 0))
            r.addText(QString::fromLatin1(f));
    return r;
}

ReportDesign rptReceipt()
{
    ReportDesign d(QStringLiteral("rptReceipt"));
    // 10584 twips of receipt across A4 portrait.
    d.leftMargin = 560;
    d.rightMargin = 560;
    ReportSection& s = d.detail;
    s.height = 7560;
    for (const Rule& r : kRules)
        addLine(s, QString::fromLatin1(r.name), r.left, r.top, r.width, r.height);
    addCopy(s, kOffice, 0, false);
    addCopy(s, kMember, 5328, true);
    return d;
}

Voucher buildSavingReceipt(Session& session, const SavingReceiptEntry& e)
{
    const clsINI& layout = session.CustReptIni;
    const QString totalText = layout.GetValue(kSection, QStringLiteral("TotalField"));
    const std::optional<int> count = totalText.trimmed().isEmpty() ? std::nullopt : parseReceiptLineCount(totalText);
    const int lines = count.value_or(0);
    if (!count || lines < kLayoutLines)
        throw KoviraError(QStringLiteral("The receipt cannot be printed: Cust_Rept_INI.INI section Receipt needs "
                                         "TotalField, the number of receipt lines, from %1 to %2 (it holds \"%3\").")
                              .arg(kLayoutLines)
                              .arg(kMostReceiptLines)
                              .arg(totalText));

    const bool english = session.Language == QLatin1String("English");
    const bool gujarati = session.isGujarati();
    const bool deposit = leadingNumber(e.crAmt) > 0;
    const bool withdrawal = leadingNumber(e.drAmt) > 0;
    const bool numbered = leadingNumber(e.recNo) > 0;
    const QString amount = deposit ? e.crAmt : e.drAmt;

    Voucher v;
    v.record = receiptRecord(lines);
    VoucherRecord& r = v.record;
    r.setText(QStringLiteral("RecNo"), numbered ? e.recNo : QString());
    r.setText(QStringLiteral("RecDate"), dateText(e.tranDate));
    r.setText(QStringLiteral("Mno"), e.acNo);
    r.setText(QStringLiteral("Name"), e.name);
    r.setText(QStringLiteral("OId1"), QStringLiteral(""));
    r.setText(QStringLiteral("OId2"), QStringLiteral(""));
    r.setText(QStringLiteral("Narration"), e.narration);
    r.setText(QStringLiteral("AcNo1"), e.acNo);
    r.setText(QStringLiteral("Amt1"), amount);
    if (!e.description.isNull())
        r.setText(QStringLiteral("Desc1"), e.description);
    else if (deposit)
        r.setText(QStringLiteral("Desc1"), english ? QStringLiteral("Saving Deposit") : QStringLiteral("SEiVmG DIPOjIt"));
    else
        r.setText(QStringLiteral("Desc1"), english ? QStringLiteral("Saving Withdrawal") : QStringLiteral("SEiVmG @PaD"));
    r.setText(QStringLiteral("TotalAmt"), amount);
    r.setText(QStringLiteral("AmtInWord"), AmountInWords(leadingNumber(amount), QString(), session.Language));
    for (const char* f : {"Share", "Csav", "SaveBal", "FDBal", "Nidhi", "PimaBal", "Loan1", "Loan2", "Loan3"})
        r.setText(QString::fromLatin1(f), QStringLiteral("0"));
    r.setText(QStringLiteral("BankDet"), e.bankDet);

    // Fonts: every text but the rules and the two copy labels in the
    // layout's font at 11 points (the design's face when none is named),
    // the society's name at 12 and its address at 10; bold stays as designed.
    const ReportDesign design = rptReceipt();
    QString family = layout.GetValue(kSection, QStringLiteral("ReportFont"));
    if (gujarati)
        family = gujaratiFontFamily(session, family);
    for (const ReportControl& c : design.detail.controls) {
        if (c.name.startsWith(QLatin1String("Line")) || c.name == QLatin1String("lblOfficeCopy") ||
            c.name == QLatin1String("lblMemberCopy"))
            continue;
        v.fonts.insert(c.name, VoucherFont{family, 11});
    }
    for (const char* c : {"lblCName", "lblCName1"})
        v.fonts.insert(QString::fromLatin1(c), VoucherFont{family, 12});
    for (const char* c : {"lblReceiptHead", "lblReceiptHead1"})
        v.fonts.insert(QString::fromLatin1(c), VoucherFont{family, 10});

    // Captions of both copies.
    const auto caption = [&](const char* key) {
        return LanguageCaption(session, QString::fromLatin1(key)).text;
    };
    const QString footer = layout.GetValue(kSection, QStringLiteral("Footer"));
    const QString name = societyName(session);
    const QString address = session.CompInfo[2].trimmed();
    for (const CopyNames* c : {&kOffice, &kMember}) {
        v.captions.insert(c->recNoLabel, caption("lblRec_No"));
        v.captions.insert(c->dateLabel, caption("lblDate"));
        v.captions.insert(c->nameLabel, caption("lblName"));
        v.captions.insert(c->descLabel, caption("lblDescription"));
        v.captions.insert(c->amtLabel, caption("lblAmount"));
        v.captions.insert(c->footer, footer);
        v.captions.insert(c->regLine, session.CompInfo[16].trimmed());
        v.captions.insert(c->compName, name);
        v.captions.insert(c->address, address);
        v.captions.insert(c->acNoLabel, caption("lblAcNo"));
        v.captions.insert(c->totalLabel, caption("lblTotal"));
        if (gujarati)
            v.captions.insert(c->rsLabel, QStringLiteral("#a."));
        if (withdrawal) {
            v.captions.insert(c->recNoLabel, numbered ? caption("lblVoucherNo") : QString());
            v.captions.insert(c->footer, gujarati ? QStringLiteral("kaTEdaRNI SHI                 Nana CUKVNaR")
                                                  : QStringLiteral("A/c Holder Sign                     Cashier"));
        }
    }

    const QString direct = layout.GetValue(kSection, QStringLiteral("DirectPrint"));
    v.directPrint = direct == QLatin1String("Y");
    return v;
}

void PrintReceipt(Session& session, const SavingReceiptEntry& entry)
{
    const Voucher v = buildSavingReceipt(session, entry);
    if (!v.directPrint && session.CustReptIni.GetValue(kSection, QStringLiteral("DirectPrint")).isEmpty())
        session.CustReptIni.WriteValue(kSection, QStringLiteral("DirectPrint"), QStringLiteral("N"));
    showVoucher(session, renderVoucher(rptReceipt(), v), v);
}

void PrintReceipt(Session& session, const Voucher& receipt)
{
    if (!receipt.directPrint && session.CustReptIni.GetValue(kSection, QStringLiteral("DirectPrint")).isEmpty())
        session.CustReptIni.WriteValue(kSection, QStringLiteral("DirectPrint"), QStringLiteral("N"));
    showVoucher(session, renderVoucher(rptReceipt(), receipt), receipt);
}

} // namespace kovira
