#include "books/SingleVoucher.h"
#include "core/Language.h"

#include "core/AmountInWords.h"
#include "core/Session.h"
#include "printing/VoucherReport.h"

namespace kovira {

namespace {

const QString kOwn = QStringLiteral("Own");

ReportFont own(double points, bool bold = false)
{
    ReportFont f;
    f.name = kOwn;
    f.size = points;
    f.bold = bold;
    return f;
}

// The controls whose design font is the Gujarati display font.
const char* const kOwnControls[] = {"lblHead2", "Label6", "Text9", "Label1", "Text1", "Label2", "Text2",
                                    "Label3",   "Label4", "Text3", "Text4",  "Text5",  "Text6",  "Text7",
                                    "Label5",   "Text8",  "Label9", "Label7"};

} // namespace

QString CreditVoucherCaption()
{
    return QStringLiteral("JMa Va@CR");
}

QString DebitVoucherCaption()
{
    return QStringLiteral("@`aR Va@CR");
}

QString CreditVoucherNarration()
{
    return QStringLiteral("kaTE JMa AaVTa");
}

QString DebitVoucherNarration()
{
    return QStringLiteral("kaTE @`aRTa");
}

QString VoucherEnclosureDefault()
{
    // The two signs are the display font's characters 156 and 139.
    return QStringLiteral("Ba.JE.   SaMEL ") + QChar(0x0153) + QStringLiteral("tEtME") + QChar(0x2039)
           + QStringLiteral("t MUJB");
}

ReportDesign rptVoucher()
{
    ReportDesign d(QStringLiteral("rptVoucher"));
    ReportSection& s = d.detail;
    s.height = 7488;
    const auto centre = ReportAlign::Center;
    addLabel(s, "lblHead1", 144, 144, 8352, 432, QStringLiteral("Label1"), arial(12, true), centre);
    addLabel(s, "lblHead2", 144, 576, 8340, 435, QStringLiteral("Label1"), own(15.75, true), centre);
    addLine(s, "Line1", 144, 1080, 8280, 0);
    addBox(s, "Shape1", 144, 1224, 8280, 4752);
    addLabel(s, "Label6", 288, 1512, 1152, 360, QStringLiteral("kaTE  ..."), own(12));
    addText(s, "Text9", 288, 1944, 5190, 360, "VAcName", own(12));
    addLabel(s, "Label1", 5616, 1512, 1224, 357, QStringLiteral("Va@CR NmBR"), own(12));
    addText(s, "Text1", 6912, 1512, 1365, 360, "VVno", own(12));
    addLabel(s, "Label2", 5616, 1944, 1224, 357, QStringLiteral("TaRIk"), own(12));
    addText(s, "Text2", 6912, 1944, 1365, 360, "VDate", own(12));
    addLine(s, "Line2", 144, 2448, 8280, 0);
    addLabel(s, "Label3", 936, 2520, 4680, 360, QStringLiteral("iVGT"), own(12), centre);
    addLabel(s, "Label4", 6696, 2520, 1584, 360, QStringLiteral("RKM"), own(12), centre);
    addLine(s, "Line3", 144, 2952, 8280, 0);
    addLine(s, "Line4", 6480, 2448, 0, 2952);
    addText(s, "Text3", 360, 3096, 5550, 360, "VBaje", own(12));
    addText(s, "Text4", 360, 3456, 5547, 288, "VAcName", own(12));
    addText(s, "Text5", 360, 3816, 5901, 1512, "VNarration", own(12));
    addText(s, "Text6", 6768, 3168, 1515, 360, "VAmount", own(12));
    addLine(s, "Line6", 7200, 3600, 576, 1152);
    addLine(s, "Line8", 7272, 3600, 576, 1152);
    addLine(s, "Line5", 6480, 4824, 1944, 0);
    addText(s, "Text7", 6768, 4968, 1515, 360, "VAmount", own(12));
    addLine(s, "Line7", 144, 5400, 8280, 0);
    addLabel(s, "Label5", 288, 5472, 1014, 360, QStringLiteral("AmKE #iPYa."), own(12));
    addText(s, "Text8", 1440, 5472, 6915, 360, "VAmtRs", own(12));
    addLabel(s, "Label9", 216, 6912, 8070, 285, QStringLiteral("MENEJR"), own(12), centre);
    addLabel(s, "Label7", 216, 7200, 8064, 288, QStringLiteral("Va@CR NmBR"), own(12), centre);
    return d;
}

Voucher BuildSingleVoucher(Session& session, const SingleVoucher& sv, SingleVoucherStyle style)
{
    Voucher v;
    VoucherRecord& r = v.record;
    for (const char* f : {"VVno", "VDate", "VAmount", "VBaje", "VAcName", "VNarration", "VAmtRs"})
        r.addText(QString::fromLatin1(f));
    r.setText(QStringLiteral("VVno"), sv.number);
    r.setText(QStringLiteral("VDate"), dateText(sv.date));
    r.setText(QStringLiteral("VAmount"), sv.amountText);
    // A Gujarati desk prints the voucher in the display font, as its
    // stationery is headed; any other desk in English words and an ordinary
    // font.
    const bool english = !session.isGujarati();
    r.setText(QStringLiteral("VBaje"), english && sv.enclosure == VoucherEnclosureDefault()
                                           ? QStringLiteral("Enclosed: as per statement")
                                           : sv.enclosure);
    r.setText(QStringLiteral("VAcName"), sv.head);
    r.setText(QStringLiteral("VNarration"), sv.narration);
    r.setText(QStringLiteral("VAmtRs"),
              AmountInWords(sv.amount, QString(), english ? session.Language : QStringLiteral("Gujarati")));

    // The Gujarati display font where it is installed (or the session's
    // Gujarati font); otherwise the design's name stays.
    const QString gujarati = gujaratiFontFamily(session, kOwn);
    if (english) {
        for (const char* c : kOwnControls)
            v.fonts.insert(QString::fromLatin1(c), VoucherFont{QStringLiteral("Arial"), 10});
        for (const auto& [name, words] : {std::pair{"Label6", "Account :"}, std::pair{"Label1", "Voucher No"},
                                          std::pair{"Label2", "Date"}, std::pair{"Label3", "Particulars"},
                                          std::pair{"Label4", "Amount"}, std::pair{"Label5", "Rupees"},
                                          std::pair{"Label9", "Manager"}})
            v.captions.insert(QString::fromLatin1(name), QString::fromLatin1(words));
    } else if (!gujarati.isEmpty()) {
        for (const char* c : kOwnControls)
            v.fonts.insert(QString::fromLatin1(c), VoucherFont{gujarati, 0});
    }

    if (style == SingleVoucherStyle::CashBook) {
        useFont1(session, v, {QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text9"),
                              QStringLiteral("lblHead1"), QStringLiteral("Label7")});
        v.captions.insert(QStringLiteral("Label9"),
                          session.ReptIni.GetValue(QStringLiteral("VOUCHER"), QStringLiteral("Degi")));
    } else if (session.isEnglish()) {
        for (const char* c : {"Text4", "Text9", "Label7"})
            v.fonts.insert(QString::fromLatin1(c), VoucherFont{QStringLiteral("Arial"), 10});
        v.fonts.insert(QStringLiteral("lblHead1"), VoucherFont{QStringLiteral("Arial"), 12});
    }
    const LanguageText society = societyNameCaption(session);
    const QString& name = society.text;
    // An English name standing in on a desk of the display font prints in
    // an ordinary one.
    if (society.english && !english)
        for (const auto& [control, size] : {std::pair{"lblHead1", 12}, std::pair{"Label7", 10}})
            v.fonts.insert(QString::fromLatin1(control), VoucherFont{QStringLiteral("Arial"), double(size)});
    v.captions.insert(QStringLiteral("lblHead1"), name);
    // The name signed under the designation: the cash book's setting, or
    // the voucher screen's fixed one.
    v.captions.insert(QStringLiteral("Label7"),
                      style == SingleVoucherStyle::CashBook ? signingName(v.captions.value(QStringLiteral("Label9")), name)
                                                            : name);
    if (english)
        v.captions.insert(QStringLiteral("lblHead2"),
                          sv.debit ? QStringLiteral("DEBIT VOUCHER") : QStringLiteral("CREDIT VOUCHER"));
    else
        v.captions.insert(QStringLiteral("lblHead2"), sv.debit ? DebitVoucherCaption() : CreditVoucherCaption());
    return v;
}

void PrintSingleVoucher(Session& session, const SingleVoucher& voucher, SingleVoucherStyle style)
{
    printVoucher(session, BuildSingleVoucher(session, voucher, style), &rptVoucher);
}

} // namespace kovira
