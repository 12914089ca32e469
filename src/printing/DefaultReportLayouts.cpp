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

} // namespace

void writeDefaultReportLayouts(const QString& dataFolder)
{
    {
        const clsINI ini(settingsFilePath(dataFolder, QStringLiteral("Cust_Rept_INI.INI")));
        QList<IniEntry> entries;
        for (const DefaultKey& d : kReceiptDefaults)
            entries.append({QString::fromLatin1(d.section), QString::fromLatin1(d.key), QString::fromLatin1(d.value)});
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
