#include "shell/DefaultSettings.h"

#include "core/ConnectionString.h"
#include "core/Cp1252.h"
#include "printing/DefaultReportLayouts.h"
#include "core/Messages.h"
#include "platform/Errors.h"
#include "platform/files/WholeFile.h"
#include "core/Session.h"
#include "core/clsINI.h"
#include "platform/db/RowLocks.h"

#include <QDir>
#include <QFileInfo>

namespace kovira {

namespace {

using Keys = QList<QPair<QString, QString>>;

// The caption of Tools item 3, the year and working date.
const QString kYearMenuKey = QStringLiteral("003optTools");
const QString kYearMenuCaption = QStringLiteral("Change Year / Working Date");

// Keys with an empty value.
Keys empty(std::initializer_list<const char*> names)
{
    Keys keys;
    for (const char* n : names)
        keys.append({QString::fromLatin1(n), QString()});
    return keys;
}

void add(IniSection& section, const Keys& keys)
{
    section.keys += keys;
}

void set(IniSection& section, const QString& key, const QString& value)
{
    section.keys.append({key, value});
}

// The captions that printing and grid screens read from the language
// sections by name; empty until an installation fills them.
const char* const kPrintCaptions[] = {
    "lblAcName", "lblAcNo", "lblAmount", "lblAmtInWords", "lblAno", "lblBalance", "lblCashJama",
    "lblCashUdhar", "lblClBal", "lblClSilak", "lblClStock", "lblCr_Amt", "lblCr_Tot", "lblCsNo",
    "lblCu_Baldue", "lblDate", "lblDayBook", "lblDescription", "lblDr_Amt", "lblDr_Tot", "lblFDNo",
    "lblInstAmt", "lblJamaVigat", "lblJamin1", "lblJamin2", "lblLno", "lblLoanAmt", "lblMno", "lblNaRoj",
    "lblName", "lblNetLoss", "lblNetProfit", "lblNetTrLoss", "lblNetTrading", "lblNum", "lblOpBal",
    "lblOpSilak", "lblPahochNo", "lblRec_No", "lblScheme", "lblSno", "lblTarij", "lblTotal", "lblTotalJama",
    "lblTotalUdhar", "lblTrading", "lblTranType", "lblTransferJama", "lblTransferUdhar", "lblUdharVigat",
    "lblVoucherNo", "lbinstDue", "lblinstDue", "optAll", "optAssets", "optCredit", "optDebit", "optExpance",
    "optIncome", "optLiability", "optPurchase", "optSales", "FixAc", "cashac"};

// The captions of the column headings and lines that the receipts, the
// ledger and the day-book prints read, as the designs name them; in the
// Gujarati section only where the Gujarati display-font text is known (an
// English word in that font would print as other letters). The screens
// take the same keys for their labels of the same names, so each text
// suits both ("lblMno" is left out: the member number on the screens, the
// account number on the short receipt).
struct DefaultCaption {
    const char* key;
    const char* english;
    const char* gujarati;
};
const DefaultCaption kDefaultCaptions[] = {
    {"lblRec_No", "Receipt No", nullptr},       {"lblVoucherNo", "Voucher No", nullptr},
    {"lblDate", "Date", nullptr},               {"lblName", "Name", nullptr},
    {"lblAcNo", "A/c No.", nullptr},
    {"lblDescription", "Description", nullptr}, {"lblAmount", "Amount", nullptr},
    {"lblTotal", "Total", nullptr},             {"lblBalance", "Balance", nullptr},
    {"lblAmtInWords", "Rs.", "#a."},            {"lblDr_Amt", "DR Amount", nullptr},
    {"lblCr_Amt", "CR Amount", nullptr},           {"lblOpBal", "Opening Balance", nullptr},
    {"lblClBal", "Closing Balance", nullptr},   {"lblOpSilak", "Opening Balance", nullptr},
    {"lblClSilak", "Closing Balance", nullptr}, {"lblDayBook", "Day Book", nullptr},
    {"lblJamaVigat", "Receipts", nullptr},      {"lblUdharVigat", "Payments", nullptr},
    {"lblPahochNo", "Receipt No", nullptr},     {"lblCashJama", "Cash", nullptr},
    {"lblCashUdhar", "Cash", nullptr},          {"lblTransferJama", "Transfer", nullptr},
    {"lblTransferUdhar", "Transfer", nullptr},  {"lblTotalJama", "Total Receipts", nullptr},
    {"lblTotalUdhar", "Total Payments", nullptr},
    // The kinds' names in the personal ledger's title.
    {"SAVE", "Saving", nullptr},                {"CSAV", "Compulsory Saving", nullptr},
    {"OMSV", "Special Saving", nullptr},        {"DSAV", "Dividend Saving", nullptr},
    {"LOAN", "Loan", nullptr},                  {"MEMB", "Member", nullptr},
};

const char* defaultCaption(const DefaultCaption& c, const QString& section)
{
    return section == QLatin1String("Gujarati") ? c.gujarati : c.english;
}

// The title of every screen, by the screen's name: what the error display
// shows beside "Form".
const char* const kScreenTitles[][2] = {
    {"mdiBank", "Main Window"},
    {"frmAskYears", "Year Selection"},
    {"frmSplesh", "Splash"},
    {"frmLogIn", "Login"},
    {"frmChangePassword", "Change Password"},
    {"frmMenuDisplay", "Menu Show/ Hide"},
    {"frmShortCut", "Shortcut bar Setup"},
    {"frmPending", "Pending"},
    {"frmMessageCenter", "Message Centre"},
    {"frmHelpTopic", "Help Centre"},
    {"frmShowHelp", "Show Help"},
    {"frmUserManagement", "User Management"},
    {"frmFirstAdmin", "First Administrator"},
    {"frmAskDataSource", "Data Source"},
    {"frmAttechDataBase", "Database Attech"},
    {"frmSearch", "Field Level Sesitive Help"},
    {"frmShowPledgeAcs", "Show Pledge Acs"},
    {"frmAc_Group", "Ac_Group"},
    {"frmBalanceSheetHead", "Balance Sheet head"},
    {"frmArrangeBalanceSheet", "Arrange Balance Sheet Head"},
    {"frmAccountHeadShow", "Account Head"},
    {"frmAutoCreateHead", "Auto Create Balance Sheet Head"},
    {"frmOp_Balance", "Opening Balance"},
    {"frmOptoCl", "Current Balance to Opening Balance"},
    {"frmCoTypMas", "Transaction Type Master"},
    {"frmCo_NrMas", "Narration Master"},
    {"frmByCastMaster", "By Cast Master"},
    {"frmRef_Mast", "Referance Master"},
    {"frmRecoCat", "Set Recovery Catagorie"},
    {"frmHetuMast", "Hetu Master"},
    {"frmVima_Mas", "Vima Master"},
    {"frmMemberMaster2", "Member Master"},
    {"frmMemberMaster1", "Member Master"},
    {"frmShareApplication", "Share Application"},
    {"frmKYC", "KYC FORM"},
    {"frmMemberAddress", "Member Address"},
    {"frmCashBook", "Cash Book"},
    {"frmBankBook", "Bank Book"},
    {"frmVoucherPrint", "Voucher Print"},
    {"frmJournalEntry", "Journal Entry"},
    {"frmContra", "Contra Entry"},
    {"frmBalanceTransfer", "Balance Transfer"},
    {"frmOldBalanceTransfer", "Balance Transfer"},
    {"frmBalanceTransferMultiple", "Multi Entry - Balance Transfer"},
    {"frmBankSlipEntry", "Bank Slip Entry"},
    {"frmScrollDate", "Scroll Date"},
    {"frmScrollRegister", "Scroll Register"},
    {"frmBankReconsilation", "Bank Reconsilation"},
    {"frmTType", "Day Book"},
    {"frmTTypePrint", "Day Book"},
    {"frmTTypeDayBook", "Day Book"},
    {"frmDaybook", "Day Book/ Ledger"},
    {"frmBankLedger", "Bank Ledger"},
    {"frmDayOpenClose", "Day Open/ Close"},
    {"frmAuthorisation", "Daily Transaction Authorisation"},
    {"frmSuppli", "Daily Supplementary"},
    {"frmRcptNoChange", "Receipt No Change"},
    {"frmChangeAcNo", "Change A/c No"},
    {"frmLockUnlockInterestDate", "Lock/ Unlock Interest Date"},
    {"frmInterestCalculationLoack", "Interest Calculation Loack"},
    {"frmSavingMaster", "Saving A/c Master"},
    {"frmCsavMast", "Compulsory Saving A/c Master"},
    {"frmOtherSavingMaster", "Special Saving A/c Master"},
    {"frmDSaveMast", "Dividand Saving A/c Master"},
    {"frmDethBenifit", "Deth Benifit"},
    {"frmSaveTran", "Saving Transaction"},
    {"frmCsavTran", "Compulsory Transaction"},
    {"frmOtherSavingTran", "Special Saving Transaction"},
    {"frmDSaveTran", "Dividand Saving Transaction"},
    {"frmOMSaveDue", "Other Misc.Saving Installment Due Register"},
    {"frmAgentMaser", "Agent Master"},
    {"frmAccountMaster", "Daily Deposit A/c Master"},
    {"frmMAccountMaster", "Monthly Deposit A/c Master"},
    {"frmAgentTransfer", "Agent Transfer"},
    {"frmPigmiTran", "Daily Deposit Transaction"},
    {"frmPimaTran", "Monthly Deposit Transaction"},
    {"frmPigmiTranAdvance", "Daily Deposit Agent Collection"},
    {"frmPipgTran", "Daily Deposit Transaction"},
    {"frmDailyDepoWithdrawalEntry", "Daily Deposit Withdrawal Entry"},
    {"frmPipgTranAdvance", "Daily Deposit A/c wise Monthly Common Posting"},
    {"frmDailyDepoChecking", "Daily Deposit A/c Checking"},
    {"frmDailyMonthlyPayament", "Daily Monthly Payament"},
    {"frmMonthlyDatewiseDetail", "Monthly Date wise Agent Deposit"},
    {"frmMonthlyPaymentStatus", "Monthly Payment Status"},
    {"frmDailyDepoWithdrawal", "Daily Deposit Date wise Deposit-Withdrawal"},
    {"frmDailyDepositAgentAmtFlow", "Daily Deposit Agent Amount Flow"},
    {"frmDailyDepositAcWiseDeposit", "Daily A/c wise Deposit"},
    {"frmDailyBlankForm", "Daily Deposit Blank Statement"},
    {"frmDailyMonthlyPayment", "Daily-Monthly Payment Status"},
    {"frmMemberClose", "Member Closing Settlement"},
    {"frmMembTran", "Member Transaction"},
    {"frmShareReg", "Share Register"},
    {"frmCertPrint", "Certificate Printing"},
    {"frmNoticeSetting", "Notece Settings"},
    {"frmSectionSetting", "Report Setup Manager"},
    {"FrmDesigner", "Pri-Printed Forms"},
    {"frmShareBalanceDifferance", "Share Balance Differance"},
    {"frmAutoShareCerti", "Auto Generate Share Certificate"},
    {"frmShareBalanceDifferance1", "Share Balance Differance"},
    {"frmFdMaster", "Fix Deposit A/c Master"},
    {"frmFDMember", "Fix Deposit Member Master"},
    {"frmFDTypeMast", "Fix Deposit Type Master"},
    {"frmFdTran", "F.D. Transaction"},
    {"frmFDClose", "Fix Deposit Renew/ Close"},
    {"frmFDlistAcWise", "A/c wise F.D. List"},
    {"frmFDTypewiseOS", "F.D. Type wise O/s"},
    {"frmFDSummary", "FD/ Recuring/ Share Supplimentory"},
    {"frmPresentBalance", "Present Balance"},
    {"frmDaywiseBalance", "Day wise Balance Status"},
    {"frmBalanceDifferance", "Personal General Balance Differance"},
    {"frmPossibleLedger", "Possible Ledger"},
    {"frmDividandUtility", "Dividand Utility"},
    {"frmDividandForm", "Dividand Register"},
    {"frmDividandPayment", "Dividand Payment"},
    {"frmDividandWarrent", "Dividend Warrent"},
    {"frmInterestCalculation", "Interest Calculation"},
    {"frmInterestTransfer", "Interest Transfer"},
    {"frmInterestPayment", "Interest Payment"},
    {"frmMultiEntry", "Multi Entry"},
    {"frmInterestCertificate", "Interest Certificate"},
    {"frmCalcProduct", "Calculate Interest"},
    {"frmProductCalculator", "Product Calculator"},
    {"frmInterestRebet", "Interest Rebet"},
    {"frmTrialTarijCommon", "Final Results"},
    {"frmTrialTarij", "Trial Balance/ Tarij"},
    {"frmBalanceSheet", "Final Statements"},
    {"frmTarij", "Tarij"},
    {"frmPersonalLedger", "Personal Ledger"},
    {"frmMultipleLedgerPrint", "Multiple Ledger Print"},
    {"frmProfitDistri", "Profit Distribution"},
    {"frmLo_Multi", "Multiple Loan Master"},
    {"frmLoanMast", "Loan Master"},
    {"frmDailyDepositLoan", "Loan against Daily Deposit"},
    {"frmNewLoanReceipt", "Receipt Transactions"},
    {"frmTarvinLoanTran", "Loan Transaction"},
    {"frmCentTran", "Receipt Transaction"},
    {"frmJaminInDetail", "Jamin In Detail"},
    {"frmPledgeAcs", "Pledged Acs Information"},
    {"frmJaminChange", "Change Jamin No"},
    {"frmTotalLimit", "Member's Total Loan Limit"},
    {"frmInstallmentDue", "Installment DUE"},
    {"frmInstallmentDueForm", "Installment Due Calculation"},
    {"frmAmountOverDueNotice", "Amount OverDue Notice"},
    {"frmPenultyRecovery", "Recovery Charge"},
    {"frmInsuranceCalculation", "Insurance Calculation"},
    {"frmLoanTran", "Loan Installment"},
    {"frmLoanTranAdv", "Loan Transaction Advance"},
    {"frmLoanClose", "Loan Closing"},
    {"frmLoanChqReturn", "Loan Cheque Return Entry"},
    {"frmLoanInstTransferableFromDaily", "Loan Inst.Transferable From Daily Deposit"},
    {"frmRecuIns", "Recurring Recovery"},
    {"frmRptPrint", "Report Print"},
    {"frmReceiptPrint", "Fee Receipt Print"},
    {"frmClosingVoucher", "Closing Voucher"},
    {"frmSetReceiptVoucher", "Set Receipt/ Voucher"},
    {"frmMissMessage", "Alert"},
    {"frmPolicySet", "Policy Setup"},
    {"frmBankSlipNoSetting", "Manage Bank Slip No"},
    {"frmLabelPrint", "Member Label Print"},
    {"frmGridReports", "Reports"},
    {"frmReportSetting", "Report Setttings"},
    {"frmItemMast", "Item Master"},
    {"frmStock", "Sales/ Purchase"},
    {"frmStockRegisters", "Stock Registers"},
    {"frmFirmManagement", "Office ID / Firm Management"},
    {"frmArrangeFirm", "Arrange Firm"},
    {"frmPhotoIDMaster", "View Photo Identity"},
    {"frmGujaratiNameEntry", "GUJARATI Name Linked with ENGLISH"},
    {"frmNameAdd", "Member Name List"},
    {"frmBackUp", "Back-up Database"},
    {"frmRunQuery", "Run Database Query"},
    {"frmRemoveAllData", "Remove All Existing Data"},
    {"frmVasulat", "Vasulat Patrak"},
    {"frmVasuVMP", "Vasulat Patrak [ Vew/ Modify/ Print ]"},
    {"frmVasu_Arrange", "Arrange Recovery Statement"},
    {"frmIDChange", "ID Change"},
    {"frmVasulatBank", "Vasulat Patrak / Bank"},
    {"frmLoanOutStanding", "Loan Out-Standing"},
    {"frmLoanRecoveryStatus", "Loan Recovery Status"},
    {"frmSecuredLoan", "Secured Loan"},
    {"frmNPAStatement", "N.P.A. Register"},
    {"frmJaminTapasaniReport", "Jamin Tapasani Register"},
    {"frmForm34", "Form no 3 and 4"},
    {"frmLoanDayWiseTran", "Day wise Loan Transaction"},
    {"frmImportData", "Import Data from Previous Version of Varnik"},
    {"frmDailyDepoDate", "Daily Deposit Between Date"},
    {"frmDailyDepoDateDetail", "Daily Agent wise Deposit [ Detail }"},
    {"frmMemberBalance", "Member Balance"},
    {"frmMemberTarij", "Member Tarij"},
    {"frmMemberList", "Member List"},
    {"frmNomineePurtata", "Member wise Nominee Status"},
    {"frmSetIDInstAmt", "Set Office ID and Installment Amount"},
    {"frmKCCPatrak", "KCC/ Sakh Patrak"},
    {"frmSakhPatrak", "Sakh Patrak"},
    {"frmSubsidiRegister", "Subsidi Register"},
    {"frmMilkatPatrak", "Milkat Patrak"},
    {"frmEkrarRegister", "Member Ekrar Register"},
};

const char* const kLanguageSections[] = {"English", "Gujarati"};

IniSection languageSection(const QString& name, const QString& fontName, int size1, int size2, int size3)
{
    IniSection s{name, {}};
    set(s, "FontName", fontName);
    set(s, "FontSize", QString::number(size1));
    set(s, "FontName1", fontName);
    set(s, "FontSize1", QString::number(size1));
    set(s, "FontName2", fontName);
    set(s, "FontSize2", QString::number(size2));
    set(s, "FontName3", fontName);
    set(s, "FontSize3", QString::number(size3));
    set(s, "cmdYes", "&Yes");
    set(s, "cmdNo", "&No");
    for (const auto& t : kScreenTitles)
        set(s, QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    for (const char* c : kPrintCaptions)
        set(s, QString::fromLatin1(c), QString());
    for (const DefaultCaption& c : kDefaultCaptions) {
        const char* text = defaultCaption(c, name);
        if (!text)
            continue;
        const QString key = QString::fromLatin1(c.key);
        const auto at = std::find_if(s.keys.begin(), s.keys.end(), [&](const auto& kv) { return kv.first == key; });
        if (at != s.keys.end())
            at->second = QString::fromLatin1(text);
        else
            set(s, key, QString::fromLatin1(text));
    }
    return s;
}

} // namespace

QList<IniSection> defaultLenguageIni()
{
    QList<IniSection> file;
    IniSection general{"GENERAL", {}};
    set(general, "SoftType", QString());
    set(general, "LengType", "English");
    set(general, "MenuType", "English");
    set(general, "Err_Hand", "Yes");
    set(general, "ColoBack", "255,255,192");
    set(general, "ColoFore", "000,000,000");
    file << general;

    // The embedded database in the data folder. For a PostgreSQL server:
    // DataString=Provider=QPSQL;Port=5432;User ID=<login>;Initial Catalog=
    // DataSource=<host>, DataBaseName=<database>. The password never goes
    // here: it comes from PGPASSWORD or the user's PostgreSQL password file.
    IniSection data{"DataString", {}};
    set(data, "DataString", "Provider=QSQLITE;Initial Catalog=");
    set(data, "DataSource", QString());
    set(data, "DataBaseName", defaultDatabaseFileName());
    file << data;

    // Tools item 3 has no caption of its own: without one it stays a
    // separator, and the year and working date could only be changed by
    // starting the program again.
    file << IniSection{"MenuName", {{kYearMenuKey, kYearMenuCaption}}};
    // The numbered messages: the English texts are written at every start
    // for the numbers that have none (WriteDefaultMessages); the Gujarati
    // texts come with the installation and fall back to the English ones.
    file << IniSection{"ERRENG", {}} << IniSection{"ERRGUJ", {}};
    file << languageSection("English", "Sans Serif", 10, 10, 12);
    file << languageSection("Gujarati", "Own", 14, 14, 16);
    return file;
}

QList<IniSection> defaultPolicyIni()
{
    QList<IniSection> file;

    IniSection general{"GENERAL", {}};
    add(general, empty({"AgentDeposit", "AgentFloppy", "AgentPEN", "AutoAdd", "AutoChar", "BackupPath",
                        "BalanceTransferTransfer", "BuildingFund", "Cash", "CompulsorySaving", "DailyDeposit"}));
    set(general, "DateLock", "N");
    // The phrase typed on the import screen before it opens the removal of
    // all data.
    set(general, "EraseDataPhrase", "FIRMLY REMOVE");
    add(general, empty({"FixDeposit"}));
    set(general, "LoanPleg", "N");
    set(general, "LoanTrform", "1");
    add(general, empty({"MainAc", "Member", "MonthlyDeposit", "Nidhi", "NoticeCharge", "OnLineAddChangeonLoan",
                        "OnlineReceiptPrint", "Qtvcc", "ReserveFund", "RoundIn", "Saving"}));
    set(general, "ScrollYN", "N");
    add(general, empty({"ShareAppl", "ShowLoanDetail", "Suspense"}));
    set(general, "TrMainAc", "N");
    set(general, "TrMnoShow", "N");
    add(general, empty({"VasuLoanInt"}));
    file << general;

    // The keys of the deposit-closing screen, held in the section of each
    // kind it closes.
    const auto closingKeys = [](IniSection& s) {
        add(s, empty({"commission6", "StationeryCharges", "StationeryCharges6", "FixPolicy"}));
        set(s, "AutoAgentHawala", "N");
        add(s, empty({"ClosingHawalaType", "Dayup15", "Dayup30"}));
    };

    for (const char* kind : {"SAVE", "CSAV", "OMSV", "DSAV", "NIDH"}) {
        IniSection s{QString::fromLatin1(kind), {}};
        const QString k = s.name;
        add(s, empty({"SavePosting", "Inte_Posting"}));
        if (k != "NIDH") {
            add(s, empty({"ROI"}));
            set(s, "Int_Type", "M");
            // The day a month's balance is taken on, as the interest
            // rules count it when the section names none.
            set(s, "ProductDay", "10");
        }
        if (k == "SAVE" || k == "OMSV")
            set(s, "LinkToVasulat", "N");
        if (k == "SAVE")
            add(s, empty({"SapNo"}));
        if (k == "CSAV")
            set(s, "MaxCsAmt", "6000");
        if (k == "OMSV")
            add(s, empty({"MaxLimit", "MonthlyIns"}));
        if (k == "NIDH")
            add(s, empty({"NidhPosting", "NidhiSahay"}));
        if (k == "SAVE" || k == "OMSV" || k == "DSAV") {
            add(s, empty({"commission"}));
            closingKeys(s);
        }
        file << s;
    }

    IniSection pipg{"PIPG", {}};
    add(pipg, empty({"DailyPosting", "Inte_Posting", "Stat_Posting", "Comm_Posting", "TDSPosting", "PetrolPosting",
                     "ASF_Posting", "PipgPosting", "ROI", "commission"}));
    // A daily deposit earns on its balance day by day in the part months at
    // either end of a period and on its monthly product in the whole months
    // between, as its run on the opening product counts it.
    set(pipg, "Int_Type", "DMD");
    set(pipg, "ProductDay", "10");
    set(pipg, "ProductType", "T");
    add(pipg, empty({"ProductDiduct", "IntAftWith", "ComOnWith"}));
    set(pipg, "AutoPost", "N");
    set(pipg, "AutoNo", "N");
    add(pipg, empty({"AutoRecNo", "ComProcessType", "ComSlab1", "ComSlab2", "ComSlab3", "ComSlab4", "ComSlab5",
                     "ComSlab6", "ASF", "ASFType", "Petrol1", "Petrol2", "Petrol3"}));
    set(pipg, "PetrolTrTo", "CASH");
    closingKeys(pipg);
    file << pipg;

    IniSection pima{"PIMA", {}};
    add(pima, empty({"MonthlyPosting", "SavePosting", "Inte_Posting", "Stat_Posting", "ROI", "commission"}));
    // A monthly deposit earns on its monthly product, the balance on the
    // product day of each month, as the savings do.
    set(pima, "Int_Type", "M");
    set(pima, "ProductDay", "10");
    add(pima, empty({"ComSlab1", "ComSlab2", "ComSlab3"}));
    closingKeys(pima);
    file << pima;

    IniSection fixd{"FIXD", {}};
    add(fixd, empty({"FixdPosting", "Inte_Posting", "ProvisionAc"}));
    set(fixd, "Int_Type", "D");
    // The day of the month a monthly product of the "Simple" scheme counts
    // on: a new society has the rule's own day, so that its first deposit's
    // maturity can be worked out.
    set(fixd, "ProductDay", "10");
    set(fixd, "DuplicateNo", "N");
    set(fixd, "ManualPost", "N");
    file << fixd;

    file << IniSection{"DAILYDEPOSIT", empty({"ClosingHawalaType"})};

    for (const char* loan : {"LOAN1", "LOAN2", "LOAN3", "LOAN4", "LOAN98", "LOAN99"}) {
        IniSection s{QString::fromLatin1(loan), {}};
        const bool numbered = s.name == "LOAN1" || s.name == "LOAN2" || s.name == "LOAN3";
        if (numbered)
            add(s, empty({"LoanPosting"}));
        add(s, empty({"Inte_Posting"}));
        if (numbered)
            add(s, empty({"ClosingHawalaType"}));
        if (s.name == "LOAN1")
            set(s, "DueDay", "10");
        // The loan kinds' interest as their rules reckon it: monthly
        // products on the balance of the 10th; the month of sanction
        // charged by a factor of one month's interest (StartInt "D" would
        // count its days), a whole month for a loan sanctioned on the 1st
        // to the 15th, half a month after.
        if (numbered || s.name == "LOAN4") {
            set(s, "Int_Type", "M");
            set(s, "ProductDay", "10");
            set(s, "StartInt", "M");
            set(s, "Dayup15", "1");
            set(s, "Dayup30", "0.5");
            set(s, "DuePenTag", "N");
        }
        file << s;
    }
    return file;
}

QList<IniSection> defaultCompInfoIni()
{
    QList<IniSection> file;
    for (const char* language : {"English", "Gujarati"}) {
        IniSection s{QString::fromLatin1(language), {}};
        // The society's name, address and numbers come with the installation;
        // until then the name says what the program is for.
        set(s, "key1", s.name == "English" ? QStringLiteral("Co-operative Credit Society Ltd.") : QString());
        for (int k = 2; k <= 16; ++k)
            set(s, QStringLiteral("key%1").arg(k), QString());
        set(s, "key17", "0");
        file << s;
    }
    return file;
}

void writeIniFile(const QString& path, const QList<IniSection>& sections)
{
    QByteArray bytes;
    for (const IniSection& s : sections) {
        if (!bytes.isEmpty())
            bytes += "\r\n";
        bytes += toCp1252(QStringLiteral("[%1]").arg(s.name)) + "\r\n";
        for (const auto& kv : s.keys)
            bytes += toCp1252(kv.first + QLatin1Char('=') + kv.second) + "\r\n";
    }
    writeWholeFile(path, bytes, QStringLiteral("The settings file"), WholeFile::Whose::Program);
}

QStringList writeMissingSettingsFiles(const QString& folder)
{
    QStringList written;
    const auto ensure = [&](const QString& name, const QList<IniSection>& content) {
        const QString path = settingsFilePath(folder, name);
        if (QFileInfo::exists(path))
            return;
        writeIniFile(QDir(folder).filePath(name), content);
        written << name;
    };
    ensure(QStringLiteral("Lenguage.ini"), defaultLenguageIni());
    return written;
}

int WriteDefaultScreenTitles(const clsINI& lenguageIni)
{
    QList<IniEntry> entries;
    for (const char* section : kLanguageSections)
        for (const auto& t : kScreenTitles)
            entries.append({QString::fromLatin1(section), QString::fromLatin1(t[0]), QString::fromLatin1(t[1])});
    int written = 0;
    lenguageIni.WriteMissingValues(entries, &written);
    return written;
}

int WriteDefaultCaptions(const clsINI& lenguageIni)
{
    int written = 0;
    for (const char* section : kLanguageSections)
        for (const DefaultCaption& c : kDefaultCaptions) {
            const QString name = QString::fromLatin1(section);
            const char* text = defaultCaption(c, name);
            const QString key = QString::fromLatin1(c.key);
            // The empty captions that earlier first starts wrote count as missing.
            if (!text || !lenguageIni.GetValue(name, key).isEmpty())
                continue;
            if (lenguageIni.WriteValue(name, key, QString::fromLatin1(text)))
                ++written;
        }
    return written;
}

bool WriteDefaultMenuCaptions(const clsINI& lenguageIni)
{
    const QString section = QStringLiteral("MenuName");
    // An empty caption, as an earlier first start left the section, counts as
    // missing; a caption the society gave (even "-") is kept.
    if (!lenguageIni.GetValue(section, kYearMenuKey).isEmpty())
        return false;
    return lenguageIni.WriteValue(section, kYearMenuKey, kYearMenuCaption);
}

QStringList prepareSettingsFiles(const QString& folder)
{
    const QStringList written = writeMissingSettingsFiles(folder);
    writeDefaultReportLayouts(folder);
    const clsINI lenguageIni(settingsFilePath(folder, QStringLiteral("Lenguage.ini")));
    WriteDefaultMessages(lenguageIni);
    WriteDefaultScreenTitles(lenguageIni);
    WriteDefaultCaptions(lenguageIni);
    WriteDefaultMenuCaptions(lenguageIni);
    return written;
}

namespace {

QList<IniEntry> entriesOf(const QList<IniSection>& sections)
{
    QList<IniEntry> entries;
    for (const IniSection& s : sections)
        for (const auto& kv : s.keys)
            entries.append({s.name, kv.first, kv.second});
    return entries;
}

QList<IniSection> defaultSocietyFile(const QString& name)
{
    return name == QLatin1String("Policy.ini") ? defaultPolicyIni() : defaultCompInfoIni();
}

} // namespace

namespace {

// A new society's receipt voucher lines: the share, the saving and the
// compulsory saving, a loan's principal and its interest, and the line
// without a caption that ends them. Their heads are those Auto Create
// Balance Sheet Head makes for the kinds (or the society's own, set in
// Tools > Working Control Rules > Receipt Transaction). The Gujarati
// captions are the chart's own words for the heads.
QList<IniEntry> defaultReceiptLines(const QString& section)
{
    struct Line {
        const char* kind;
        QString english;
        QString gujarati;
    };
    const QList<Line> lines{
        {"MEMB", QStringLiteral("Share"), QStringLiteral("sER KEPItL")},
        {"SAVE", QStringLiteral("Saving"), QStringLiteral("SbaSd BCT")},
        {"CSAV", QStringLiteral("Compulsory Saving"), QStringLiteral("FR|YaT BCT")},
        {"LOAN", QStringLiteral("Loan"), QStringLiteral("SbaSd LON")},
        {"LONI", QStringLiteral("Loan Interest"), QStringLiteral("\u2122YaJ")},
    };
    const bool gujarati = section.endsWith(QLatin1String("Guj"), Qt::CaseInsensitive);
    QList<IniEntry> entries{{section, QStringLiteral("TotalField"), QString::number(lines.size())}};
    for (int i = 0; i < lines.size(); ++i) {
        const QString n = QString::number(i);
        entries << IniEntry{section, n, gujarati ? lines[i].gujarati : lines[i].english}
                << IniEntry{section, n + QStringLiteral("Type"), QString::fromLatin1(lines[i].kind)};
    }
    return entries;
}

// The database holds the society's settings files and the receipt voucher
// lines already (every start but a new database's first).
bool societySettingsStored(Session& session)
{
    for (const QString& name : societySettingsFiles())
        if (session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SocietySettings WHERE FileName = ?"), {name}).toInt()
            == 0)
            return false;
    for (const char* name : {"RCPTEng", "RCPTGuj"})
        if (session.PolicyIni.GetAllKeys(QString::fromLatin1(name)).isEmpty())
            return false;
    return true;
}

} // namespace

QStringList prepareSocietySettings(Session& session)
{
    // Read only, where nothing is missing: a start waits for no other desk.
    if (societySettingsStored(session))
        return {};
    Database& db = session.db();
    QStringList taken;
    Transaction t(db);
    // Two desks starting at once on a new database: the second waits here and
    // then finds the settings stored. On SQLite the transaction holds the
    // write lock already.
    holdSocietyLock(db, QStringLiteral("start"));
    for (const QString& name : societySettingsFiles()) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM SocietySettings WHERE FileName = ?"), {name}).toInt() > 0)
            continue;
        QList<IniEntry> entries;
        QString from = QStringLiteral(" (file)");
        const QString path = settingsFilePath(session.DataFolder, name);
        if (QFileInfo::exists(path))
            entries = clsINI(path).GetAllEntries();
        if (entries.isEmpty()) {
            entries = entriesOf(defaultSocietyFile(name));
            from = QStringLiteral(" (defaults)");
        }
        const clsINI stored = session.settingsFile(name);
        // Kept so that each value reads back as the file gave it.
        for (const IniEntry& e : entries)
            if (!stored.WriteValue(e.section, e.key, settingsStoredForm(e.value)))
                throw KoviraError(QStringLiteral("Cannot take %1 into the database: %2").arg(name, stored.lastError()));
        taken << name + from;
    }
    // The receipt voucher lines decide which heads a receipt posts to, so
    // every desk reads them with the society's Policy.ini. They were a
    // desk's Lenguage.ini sections: the first desk that starts without them
    // in the database brings its own.
    const clsINI deskFile(settingsFilePath(session.DataFolder, QStringLiteral("Lenguage.ini")));
    for (const char* name : {"RCPTEng", "RCPTGuj"}) {
        const QString section = QString::fromLatin1(name);
        if (!session.PolicyIni.GetAllKeys(section).isEmpty())
            continue;
        QList<IniEntry> entries;
        for (const IniEntry& e : deskFile.GetAllEntries())
            if (e.section.compare(section, Qt::CaseInsensitive) == 0)
                entries << e;
        QString from = QStringLiteral(" (Lenguage.ini)");
        if (entries.isEmpty()) {
            entries = defaultReceiptLines(section);
            from = QStringLiteral(" (defaults)");
        }
        for (const IniEntry& e : entries)
            if (!session.PolicyIni.WriteValue(section, e.key, settingsStoredForm(e.value)))
                throw KoviraError(QStringLiteral("Cannot take the receipt lines [%1] into the database: %2")
                                      .arg(section, session.PolicyIni.lastError()));
        taken << section + from;
    }
    t.commit();
    return taken;
}

} // namespace kovira
