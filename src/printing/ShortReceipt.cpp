// The short counter receipt of the special and dividend saving screens.

#include "printing/ShortReceipt.h"
#include "core/Language.h"

#include "core/AmountInWords.h"
#include "platform/Errors.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountBalance.h"
#include "printing/CounterReceipt.h"
#include "printing/VoucherReport.h"

#include <cmath>

namespace kovira {

namespace {

const QString kSection = QStringLiteral("Receipt");

// The lines the receipt's design binds.
constexpr int kLayoutLines = 10;

} // namespace

VoucherRecord shortReceiptRecord(int lines)
{
    return receiptRecord(lines, ReceiptForm::Short);
}

VoucherRecord ReadReceiptLayout(const Session& session)
{
    const QString text = session.CustReptIni.GetValue(kSection, QStringLiteral("TotalField"));
    const std::optional<int> count = text.trimmed().isEmpty() ? std::nullopt : parseReceiptLineCount(text);
    const int lines = count.value_or(0);
    if (!count)
        throw KoviraError(QStringLiteral("The receipt cannot be printed: Cust_Rept_INI.INI section Receipt needs "
                                         "TotalField, the number of receipt lines, as a whole number of at most %1 "
                                         "(it holds \"%2\").")
                              .arg(kMostReceiptLines)
                              .arg(text));
    return shortReceiptRecord(lines);
}

Voucher buildShortReceipt(Session& session, const ShortReceiptEntry& e)
{
    Voucher v;
    v.record = ReadReceiptLayout(session);
    if (!v.record.has(QStringLiteral("Desc%1").arg(kLayoutLines)))
        throw KoviraError(QStringLiteral("The receipt cannot be printed: Cust_Rept_INI.INI section Receipt needs "
                                         "TotalField, the number of receipt lines, of %1 or more (it holds \"%2\").")
                              .arg(kLayoutLines)
                              .arg(session.CustReptIni.GetValue(kSection, QStringLiteral("TotalField"))));
    // A deposit's amount, or else a withdrawal's.
    const QString typed = e.crAmt.trimmed().isEmpty() || parseTypedAmount(e.crAmt).value_or(1) == 0 ? e.drAmt : e.crAmt;
    const std::optional<double> credit = parseTypedAmount(typed);
    if (!credit)
        refuseWithNotice(session, QStringLiteral("Receipt"),
                         QStringLiteral("\"%1\" is not an amount: the receipt was not printed. Type digits with at "
                                        "most one decimal point, without commas or letters.")
                             .arg(typed));
    if (!e.tranDate.isValid())
        refuseWithNotice(session, QStringLiteral("Receipt"),
                         QStringLiteral("Type the transaction date: the receipt was not printed."));

    // The balance up to the receipt's date, the entry itself only once saved.
    const double balance = accountBalance(session.db(), e.kind, e.acNo.trimmed(), e.tranDate);

    VoucherRecord& r = v.record;
    r.setText(QStringLiteral("RecNo"), e.recNo);
    r.setText(QStringLiteral("RecDate"), dateText(e.tranDate));
    r.setText(QStringLiteral("Mno"), e.acNo);
    r.setText(QStringLiteral("Name"), e.name);
    r.setText(QStringLiteral("AcNo1"), amountText(std::abs(balance)));
    r.setText(QStringLiteral("Amt1"), moneyText(*credit));
    r.setText(QStringLiteral("Desc1"), e.narration);
    // In English words whatever the screen's language.
    r.setText(QStringLiteral("AmtInWord"), AmountInWords(*credit, QString(), QString()));

    // Every control but the rules in the language's font at 11 points, the
    // society's name at 18 and the heading under it at 14.
    QString family = session.LenguageIni.GetValue(session.Language, QStringLiteral("FontName"));
    if (session.isGujarati())
        family = gujaratiFontFamily(session, family);
    const ReportDesign design = rptReceipt();
    for (const ReportControl& c : design.detail.controls)
        if (c.kind != ControlKind::Line && c.kind != ControlKind::Box)
            v.fonts.insert(c.name, VoucherFont{family, 11});
    v.fonts.insert(QStringLiteral("lblCName"), VoucherFont{family, 18});
    // The amount column is the narrowest: its heading in a smaller size
    // stands clear of the column's rules.
    for (const char* c : {"lblAmt", "lblAmt1"})
        v.fonts.insert(QString::fromLatin1(c), VoucherFont{family, 9});
    v.fonts.insert(QStringLiteral("lblReceiptHead"), VoucherFont{family, 14});

    // The office copy's captions; the member copy keeps the design's, and
    // names the society too.
    const auto caption = [&](const char* key) {
        return LanguageCaption(session, QString::fromLatin1(key)).text;
    };
    v.captions.insert(QStringLiteral("lblRec_No"), caption("lblRec_No"));
    v.captions.insert(QStringLiteral("lblDate"), caption("lblDate"));
    v.captions.insert(QStringLiteral("lblMno"), caption("lblMno"));
    v.captions.insert(QStringLiteral("lblDesc"), caption("lblDescription"));
    v.captions.insert(QStringLiteral("Label2"), caption("lblBalance"));
    v.captions.insert(QStringLiteral("lblAmt"), caption("lblAmount"));
    v.captions.insert(QStringLiteral("lblAmtInWords"), caption("lblAmtInWords"));
    const QString name = societyName(session);
    v.captions.insert(QStringLiteral("lblCName"), name);
    v.captions.insert(QStringLiteral("lblReceiptHead"), QString());
    v.captions.insert(QStringLiteral("lblCName1"), name);
    return v;
}

void PrintShortReceipt(Session& session, const ShortReceiptEntry& entry)
{
    const Voucher v = buildShortReceipt(session, entry);
    session.dlg().previewReport(renderVoucher(rptReceipt(), v));
}

} // namespace kovira
