#include "printing/DefaultReportLayouts.h"

#include "printing/DefaultReportSections.h"

#include "platform/Errors.h"
#include "core/clsINI.h"

namespace kovira {

namespace {

struct DefaultKey {
    const char* section;
    const char* key;
    const char* value;
};

// The same keys serve both languages; the Gujarati file's texts are edited by
// the society into its display font.
const DefaultKey kDefaults[] = {
    {"General", "lblPageNo", "Page No. :"},
    {"General", "SpaceField", "100"},
    {"General", "BCF", "Balance C/F"},
    {"General", "BBF", "Balance B/F"},
    {"General", "SeeBack", "Continued..."},
    {"General", "TOT", "Total"},
    {"General", "GTOT", "Grand Total"},
    {"General", "TotRecords", "Tot.Record :"},

    {"DayBook", "Type", "1"},
    {"DayBook", "DevidrStyle", "."},
    {"DayBook", "FontName1", "Arial"},
    {"DayBook", "FontSize1", "10"},
    {"DayBook", "FontName2", "Arial"},
    {"DayBook", "FontSize2", "10"},
    {"DayBook", "FontSize", "10"},
    {"DayBook", "TopMargin", "720"},
    {"DayBook", "LeftMargin", "720"},
    {"DayBook", "BottomMargin", "720"},

    {"PLedger", "PrintType", "1"},
    {"PLedger", "DevidrStyle", "."},
    {"PLedger", "FontName", "Arial"},
    {"PLedger", "FontSize", "10"},
    {"PLedger", "FontName1", "Arial"},
    {"PLedger", "FontSize1", "10"},
    {"PLedger", "FontName2", "Arial"},
    {"PLedger", "FontSize2", "10"},
    {"PLedger", "ShowHead", "Y"},
    {"PLedger", "Degi", ""},
    {"PLedger", "LeftMargin", "720"},
    {"PLedger", "TopMargin", "720"},

    {"Ledger", "Top", "0"},
    {"Ledger", "Left", "0"},

    // Two sections of their own: the list-view balance sheet reads
    // BalanceSheet, the final-results print and the new-loan voucher
    // "Balance Sheet".
    {"BalanceSheet", "DevidrStyle", "."},
    {"Balance Sheet", "Degi", ""},
    {"Balance Sheet", "PrintType", "P"},

    {"Tarij", "DevidrStyle", "."},
    {"Tarij", "FontName", "Arial"},
    {"Tarij", "FontSize", "10"},

    {"ClStock", "txtclDet1", ""},
    {"ClStock", "txtclAmt1", ""},

    {"Notice", "Name", ""},
    {"Notice", "RegNo", ""},
    {"Notice", "Address", ""},
    {"Notice", "Charge", ""},

    {"VOUCHER", "Degi", ""},

    // The day-wise column report shared by the loan reports and the
    // supplementary day report: the columns both have.
    {"optLoanR9", "Fields", "AcNo,Name,TranDate,Cr_Amt,Dr_Amt,Rec_No,"},
    {"optLoanR9", "Orderby", "0,"},
    {"optLoanR9", "Captions", "A/c No^~^Name^~^Date^~^Credit^~^Debit^~^Rec.No^~^"},
    {"optLoanR9", "Alignment", "0,0,0,1,1,1,"},
    {"optLoanR9", "Width", "900,3600,1200,1300,1300,900,"},
    {"optLoanR9", "Aggrigate", "0,0,0,0,0,0,"},
    {"optLoanR9", "FontName", "Arial"},
    {"optLoanR9", "FontSize", "9"},
    {"optLoanR9", "TitleSize", "12"},

    // The interest lists of the runs, one per kind: the account, its holder,
    // the balance before the interest, the interest and the balance after it
    // (the daily deposits' list has the interest alone).
    {"LoanInteRepo", "Fields", "AcNo,name,Balance,Interest,Lastbal,"},
    {"LoanInteRepo", "Orderby", "AcNo,"},
    {"LoanInteRepo", "Captions", "A/c No^~^Name^~^Balance^~^Interest^~^Total^~^"},
    {"LoanInteRepo", "Alignment", "0,0,1,1,1,"},
    {"LoanInteRepo", "Width", "900,3600,1500,1300,1500,"},
    {"LoanInteRepo", "Aggrigate", "0,0,1,1,1,"},
    {"LoanInteRepo", "HowManyLine", "50"},
    {"LoanInteRepo", "FooterStyle", "2"},
    {"LoanInteRepo", "DevidrStyle", "."},
    {"LoanInteRepo", "FontName", "Arial"},
    {"LoanInteRepo", "FontSize", "9"},
    {"LoanInteRepo", "TitleSize", "12"},
    {"LoanInteRepo", "TopMargin", "720"},
    {"LoanInteRepo", "LeftMargin", "720"},
    {"LoanInteRepo", "RptHeading", "Loan Interest List As On ^~^To^~^"},

    {"CsavInteRepo", "Fields", "AcNo,name,Balance,Interest,Lastbal,"},
    {"CsavInteRepo", "Orderby", "AcNo,"},
    {"CsavInteRepo", "Captions", "A/c No^~^Name^~^Balance^~^Interest^~^Total^~^"},
    {"CsavInteRepo", "Alignment", "0,0,1,1,1,"},
    {"CsavInteRepo", "Width", "900,3600,1500,1300,1500,"},
    {"CsavInteRepo", "Aggrigate", "0,0,1,1,1,"},
    {"CsavInteRepo", "HowManyLine", "50"},
    {"CsavInteRepo", "FooterStyle", "2"},
    {"CsavInteRepo", "DevidrStyle", "."},
    {"CsavInteRepo", "FontName", "Arial"},
    {"CsavInteRepo", "FontSize", "9"},
    {"CsavInteRepo", "TitleSize", "12"},
    {"CsavInteRepo", "TopMargin", "720"},
    {"CsavInteRepo", "LeftMargin", "720"},
    {"CsavInteRepo", "RptHeading", "Compulsory Saving Interest List As On ^~^To^~^"},

    {"SaveInteRepo", "Fields", "AcNo,name,Balance,Interest,Lastbal,"},
    {"SaveInteRepo", "Orderby", "AcNo,"},
    {"SaveInteRepo", "Captions", "A/c No^~^Name^~^Balance^~^Interest^~^Total^~^"},
    {"SaveInteRepo", "Alignment", "0,0,1,1,1,"},
    {"SaveInteRepo", "Width", "900,3600,1500,1300,1500,"},
    {"SaveInteRepo", "Aggrigate", "0,0,1,1,1,"},
    {"SaveInteRepo", "HowManyLine", "50"},
    {"SaveInteRepo", "FooterStyle", "2"},
    {"SaveInteRepo", "DevidrStyle", "."},
    {"SaveInteRepo", "FontName", "Arial"},
    {"SaveInteRepo", "FontSize", "9"},
    {"SaveInteRepo", "TitleSize", "12"},
    {"SaveInteRepo", "TopMargin", "720"},
    {"SaveInteRepo", "LeftMargin", "720"},
    {"SaveInteRepo", "RptHeading", "Saving Interest List As On ^~^To^~^"},

    {"PipgInteRepo", "Fields", "AcNo,name,Interest,"},
    {"PipgInteRepo", "Orderby", "AcNo,"},
    {"PipgInteRepo", "Captions", "A/c No^~^Name^~^Interest^~^"},
    {"PipgInteRepo", "Alignment", "0,0,1,"},
    {"PipgInteRepo", "Width", "900,3600,1400,"},
    {"PipgInteRepo", "Aggrigate", "0,0,1,"},
    {"PipgInteRepo", "HowManyLine", "50"},
    {"PipgInteRepo", "FooterStyle", "2"},
    {"PipgInteRepo", "DevidrStyle", "."},
    {"PipgInteRepo", "FontName", "Arial"},
    {"PipgInteRepo", "FontSize", "9"},
    {"PipgInteRepo", "TitleSize", "12"},
    {"PipgInteRepo", "TopMargin", "720"},
    {"PipgInteRepo", "LeftMargin", "720"},
    {"PipgInteRepo", "RptHeading", "Daily Deposit Interest List As On ^~^To^~^"},

    {"PimaInteRepo", "Fields", "AcNo,name,Balance,Interest,Lastbal,"},
    {"PimaInteRepo", "Orderby", "AcNo,"},
    {"PimaInteRepo", "Captions", "A/c No^~^Name^~^Balance^~^Interest^~^Total^~^"},
    {"PimaInteRepo", "Alignment", "0,0,1,1,1,"},
    {"PimaInteRepo", "Width", "900,3600,1500,1300,1500,"},
    {"PimaInteRepo", "Aggrigate", "0,0,1,1,1,"},
    {"PimaInteRepo", "HowManyLine", "50"},
    {"PimaInteRepo", "FooterStyle", "2"},
    {"PimaInteRepo", "DevidrStyle", "."},
    {"PimaInteRepo", "FontName", "Arial"},
    {"PimaInteRepo", "FontSize", "9"},
    {"PimaInteRepo", "TitleSize", "12"},
    {"PimaInteRepo", "TopMargin", "720"},
    {"PimaInteRepo", "LeftMargin", "720"},
    {"PimaInteRepo", "RptHeading", "Monthly Deposit Interest List As On ^~^To^~^"},

    {"FixdInteRepo", "Fields", "AcNo,name,Balance,Interest,Lastbal,"},
    {"FixdInteRepo", "Orderby", "AcNo,"},
    {"FixdInteRepo", "Captions", "A/c No^~^Name^~^Balance^~^Interest^~^Total^~^"},
    {"FixdInteRepo", "Alignment", "0,0,1,1,1,"},
    {"FixdInteRepo", "Width", "900,3600,1500,1300,1500,"},
    {"FixdInteRepo", "Aggrigate", "0,0,1,1,1,"},
    {"FixdInteRepo", "HowManyLine", "50"},
    {"FixdInteRepo", "FooterStyle", "2"},
    {"FixdInteRepo", "DevidrStyle", "."},
    {"FixdInteRepo", "FontName", "Arial"},
    {"FixdInteRepo", "FontSize", "9"},
    {"FixdInteRepo", "TitleSize", "12"},
    {"FixdInteRepo", "TopMargin", "720"},
    {"FixdInteRepo", "LeftMargin", "720"},
    {"FixdInteRepo", "RptHeading", "Fixed Deposit Interest List As On ^~^To^~^"},

    {"LOANClosing", "TopMargin", "720"},
    {"LOANClosing", "LeftMargin", "720"},
    {"SAVEClosing", "TopMargin", "720"},
    {"SAVEClosing", "LeftMargin", "720"},
    {"PIPGClosing", "TopMargin", "720"},
    {"PIPGClosing", "LeftMargin", "720"},
    {"FIXDClosing", "TopMargin", "720"},
    {"FIXDClosing", "LeftMargin", "720"},
};

// The counter receipt's layout (Cust_Rept_INI.INI): its ten table lines, the
// design's face, no footer. DirectPrint is left to the first print, which
// writes "N" and previews. The designer of the pre-printed forms offers the
// layouts of the receipt and the three certificates.
const DefaultKey kReceiptDefaults[] = {
    {"Receipt", "TotalField", "10"},
    {"Receipt", "ReportFont", "Arial"},
    {"Receipt", "Footer", ""},
    {"GENERAL", "SetupType", "Receipt,ShareCertificate,FDCertificate,CSCertificate,"},
};

// The plain layouts of the forms printed on stationery (the receipts of a
// range, the certificates, the overdue notices to the borrower and to each
// guarantor) until the society places the fields on its own forms: each line
// of a form holds the fields listed for it side by side, the lines one under
// the other.
struct PrePrintedDefault {
    const char* section;
    std::initializer_list<std::initializer_list<const char*>> lines;
};

const PrePrintedDefault kPrePrintedDefaults[] = {
    {"Receipt",
     {{"RecNo", "RecDate"}, {"Mno", "Name"}, {"AcNo1", "Desc1", "Amt1"}, {"AcNo2", "Desc2", "Amt2"},
      {"AcNo3", "Desc3", "Amt3"}, {"AcNo4", "Desc4", "Amt4"}, {"AcNo5", "Desc5", "Amt5"}, {"AcNo6", "Desc6", "Amt6"},
      {"AcNo7", "Desc7", "Amt7"}, {"AcNo8", "Desc8", "Amt8"}, {"AcNo9", "Desc9", "Amt9"},
      {"AcNo10", "Desc10", "Amt10"}, {"TotalAmt"}, {"AmtInWord"}}},
    {"ShareCertificate",
     {{"Cert_No", "Sh_Date"}, {"Mno", "Name"}, {"Sh_F_No", "Sh_T_No", "Sh_Qty"}, {"Sh_Amt"}, {"AmtWord1"},
      {"AmtWord2"}, {"Nominee"}, {"City", "Day", "Mahe", "Sane"}}},
    {"FDCertificate",
     {{"FdRno", "FD_Date"}, {"AcNo", "Name"}, {"Scheme", "Period"}, {"Fd_Amt", "ROI"}, {"Matu_Date", "Matu_AMt"},
      {"AmtWord1"}, {"AmtWord2"}, {"Nominee"}}},
    {"CSCertificate",
     {{"CertSerialNo", "Op_Dt"}, {"Mno", "CsNo"}, {"Name"}, {"Amount", "Roi"}, {"AmtWord1"}, {"AmtWord2"}}},
    {"Member",
     {{"NotNo", "NotDt"}, {"MNAME"}, {"ADDRESS"}, {"LNO", "OP_DT", "LON_AMT"}, {"INS_AMT", "DUEINS", "DUEAMT"},
      {"LASTDUE"}}},
    {"Jamin 1",
     {{"NotNo", "NotDt"}, {"MNAME1"}, {"ADDRESS1"}, {"MNAME", "LNO"}, {"DUEINS", "DUEAMT", "LASTDUE"}}},
    {"Jamin 2",
     {{"NotNo", "NotDt"}, {"MNAME2"}, {"ADDRESS2"}, {"MNAME", "LNO"}, {"DUEINS", "DUEAMT", "LASTDUE"}}},
};

// The keys of one plain layout: lines 400 twips apart from one inch down,
// the fields of a line sharing 6.5 inches from one inch in.
QList<IniEntry> prePrintedLayout(const PrePrintedDefault& d)
{
    constexpr int kTop = 1440, kLeft = 1440, kLine = 400, kAcross = 9360, kHeight = 300;
    QStringList names, tops, lefts, widths, heights, fonts, sizes, alignments, styles, effects;
    int row = 0;
    for (const auto& line : d.lines) {
        const int width = kAcross / int(line.size());
        int column = 0;
        for (const char* field : line) {
            names << QString::fromLatin1(field);
            tops << QString::number(kTop + row * kLine);
            lefts << QString::number(kLeft + column * width);
            widths << QString::number(width - 120);
            heights << QString::number(kHeight);
            fonts << QStringLiteral("Arial");
            sizes << QStringLiteral("10");
            alignments << QStringLiteral("0");
            styles << QStringLiteral("Normal");
            effects << QStringLiteral("Normal");
            ++column;
        }
        ++row;
    }
    const QString section = QString::fromLatin1(d.section);
    const auto list = [](const QStringList& items) { return items.join(QLatin1Char(',')) + QLatin1Char(','); };
    return {
        {section, QStringLiteral("ReportHeight"), QString::number(2 * kTop + row * kLine)},
        {section, QStringLiteral("ReportWidth"), QString::number(2 * kLeft + kAcross)},
        {section, QStringLiteral("ReportTop"), QStringLiteral("0")},
        {section, QStringLiteral("ReportLeft"), QStringLiteral("0")},
        {section, QStringLiteral("BackImageYN"), QStringLiteral("N")},
        {section, QStringLiteral("FieldName"), list(names)},
        {section, QStringLiteral("FieldTop"), list(tops)},
        {section, QStringLiteral("FieldLeft"), list(lefts)},
        {section, QStringLiteral("FieldWidth"), list(widths)},
        {section, QStringLiteral("FieldHeight"), list(heights)},
        {section, QStringLiteral("FieldFont"), list(fonts)},
        {section, QStringLiteral("FieldFontSize"), list(sizes)},
        {section, QStringLiteral("FieldAlignment"), list(alignments)},
        {section, QStringLiteral("FieldFontStyle"), list(styles)},
        {section, QStringLiteral("FieldFontEffects"), list(effects)},
    };
}

} // namespace

void writeDefaultReportLayouts(const QString& dataFolder)
{
    {
        const clsINI ini(settingsFilePath(dataFolder, QStringLiteral("Cust_Rept_INI.INI")));
        QList<IniEntry> entries;
        for (const DefaultKey& d : kReceiptDefaults)
            entries.append({QString::fromLatin1(d.section), QString::fromLatin1(d.key), QString::fromLatin1(d.value)});
        // A form the society has laid out (it names its fields) keeps its
        // layout whole; the others get the plain one.
        for (const PrePrintedDefault& d : kPrePrintedDefaults)
            if (ini.GetValue(QString::fromLatin1(d.section), QStringLiteral("FieldName")).isEmpty())
                entries << prePrintedLayout(d);
        if (!ini.WriteMissingValues(entries))
            throw KoviraError(QStringLiteral("The receipt layout %1 cannot be written.").arg(ini.FileName()));
    }
    for (const char* name : {"Rept_INIEng.ini", "Rept_INIGuj.ini"}) {
        const clsINI ini(settingsFilePath(dataFolder, QString::fromLatin1(name)));
        QList<IniEntry> entries;
        for (const DefaultKey& d : kDefaults)
            entries.append({QString::fromLatin1(d.section), QString::fromLatin1(d.key), QString::fromLatin1(d.value)});
        entries << defaultReportSections();
        if (!ini.WriteMissingValues(entries))
            throw KoviraError(QStringLiteral("The report layouts %1 cannot be written.").arg(ini.FileName()));
    }
}

} // namespace kovira
