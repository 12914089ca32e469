#include "shell/MenuDispatch.h"

#include "core/clsINI.h"

#include <QSet>

namespace kovira {

namespace {

DispatchRow screenRow(const char* array, int index, const char* screen, OpenMode mode = OpenMode::Child,
                      QList<ScreenProperty> properties = {})
{
    DispatchRow r;
    r.array = QString::fromLatin1(array);
    r.index = index;
    r.screen = QString::fromLatin1(screen);
    r.mode = mode;
    r.properties = std::move(properties);
    return r;
}

DispatchRow child(const char* array, int index, const char* screen)
{
    return screenRow(array, index, screen, OpenMode::Child);
}

DispatchRow modal(const char* array, int index, const char* screen)
{
    return screenRow(array, index, screen, OpenMode::Modal);
}

DispatchRow shellRow(const char* array, int index, const char* screen = "")
{
    DispatchRow r = screenRow(array, index, screen);
    r.kind = DispatchKind::Shell;
    return r;
}

DispatchRow choice(const char* array, int index, const char* key, const char* defaultValue, const char* match,
                   const char* onMatch, const char* otherwise)
{
    DispatchRow r = screenRow(array, index, onMatch);
    r.kind = DispatchKind::SettingChoice;
    r.settingKey = QString::fromLatin1(key);
    r.settingDefault = QString::fromLatin1(defaultValue);
    r.settingMatch = QString::fromLatin1(match);
    r.otherScreen = QString::fromLatin1(otherwise);
    return r;
}

ScreenProperty prop(const char* name, const QVariant& value)
{
    return {QString::fromLatin1(name), value};
}

QVariant text(const char* value)
{
    return QString::fromLatin1(value);
}

// A personal ledger: a new ledger screen for an account kind, its lookup over
// a table, the account label from the language settings.
DispatchRow ledger(const char* array, int index, const char* gtp, const char* labelKey, const char* table,
                   const char* returnField, bool clearName)
{
    DispatchRow r = screenRow(array, index, "frmDaybook", OpenMode::NewChild,
                              {prop("Gtp", text(gtp)), prop("Tab_Name", text(table)), prop("Ser_fild", text("NAME")),
                               prop("Ret_fild", text(returnField))});
    r.accountLabelKey = QString::fromLatin1(labelKey);
    r.clearAccountName = clearName;
    return r;
}

// A column report of the report dialog, chosen by its code.
DispatchRow report(const char* array, int index, const char* code)
{
    return screenRow(array, index, "frmRptPrint", OpenMode::Child, {prop("RTyp", text(code))});
}

// The reprint of an account kind's closing voucher.
DispatchRow closingVoucher(const char* array, int index, const char* kind, OpenMode mode = OpenMode::Child)
{
    return screenRow(array, index, "frmClosingVoucher", mode, {prop("VType", text(kind))});
}

QList<DispatchRow> buildTable()
{
    QList<DispatchRow> t;

    // ---- Masters
    t << child("optMasters", 1, "frmAccountMaster") << child("optMasters", 2, "frmMAccountMaster")
      << child("optMasters", 5, "frmCsavMast") << child("optMasters", 6, "frmSavingMaster")
      << child("optMasters", 8, "frmOtherSavingMaster") << child("optMasters", 9, "frmDSaveMast")
      << child("optMasters", 11, "frmBalanceSheetHead") << child("optMasters", 12, "frmAc_Group")
      << child("optMasters", 14, "frmAgentMaser") << shellRow("optMasters", 17);
    t << screenRow("optMemberMaster", 1, "frmMemberMaster2", OpenMode::NewChild, {prop("MemType", 1)})
      << screenRow("optMemberMaster", 2, "frmMemberMaster2", OpenMode::NewChild, {prop("MemType", 2)})
      << child("optMemberMaster", 3, "frmShareApplication") << child("optMemberMaster", 4, "frmMilkatPatrak")
      << child("optMemberMaster", 5, "frmEkrarRegister") << child("optMemberMaster", 6, "frmKYC");
    t << child("optLoans", 1, "frmLoanMast") << child("optLoans", 2, "frmDailyDepositLoan")
      << child("optLoans", 3, "frmDailyDepositLoan");
    t << child("optFixDeposit", 1, "frmFdMaster") << child("optFixDeposit", 2, "frmFDMember");
    t << child("optCommonMasters", 1, "frmLo_Multi") << child("optCommonMasters", 2, "frmFirmManagement")
      << child("optCommonMasters", 3, "frmCoTypMas") << child("optCommonMasters", 4, "frmCo_NrMas")
      << child("optCommonMasters", 5, "frmVima_Mas") << child("optCommonMasters", 6, "frmOp_Balance")
      << child("optCommonMasters", 7, "frmRef_Mast") << child("optCommonMasters", 8, "frmRecoCat")
      << child("optCommonMasters", 9, "frmGujaratiNameEntry") << child("optCommonMasters", 10, "frmByCastMaster")
      << child("optCommonMasters", 11, "frmFDTypeMast") << child("optCommonMasters", 12, "frmHetuMast")
      << child("optCommonMasters", 13, "frmDethBenifit");

    // ---- Transactions
    t << child("optTransactions", 2, "frmPimaTran") << child("optTransactions", 3, "frmMembTran")
      << child("optTransactions", 5, "frmCsavTran") << child("optTransactions", 6, "frmSaveTran")
      << child("optTransactions", 7, "frmFdTran") << child("optTransactions", 8, "frmOtherSavingTran")
      << child("optTransactions", 9, "frmDSaveTran") << child("optTransactions", 10, "frmDividandPayment")
      << child("optTransactions", 12, "frmCashBook") << child("optTransactions", 13, "frmBankBook")
      << child("optTransactions", 14, "frmJournalEntry")
      << choice("optTransactions", 16, "BalanceTransferTransfer", "0", "1", "frmOldBalanceTransfer",
                "frmBalanceTransfer")
      << screenRow("optTransactions", 17, "frmNewLoanReceipt", OpenMode::NewChild)
      << child("optTransactions", 18, "frmContra");
    t << child("optDailyDepositTR", 1, "frmPipgTran") << child("optDailyDepositTR", 2, "frmPigmiTran")
      << child("optDailyDepositTR", 3, "frmDailyDepoWithdrawalEntry");
    t << choice("optLoanTransaction", 1, "LoanTrform", "1", "1", "frmLoanTran", "frmTarvinLoanTran")
      << child("optLoanTransaction", 2, "frmLoanChqReturn");

    // ---- Stock
    t << child("optStock", 1, "frmItemMast");
    const char* bills[] = {"SAL", "PUR", "SALR", "PURR"};
    for (int i = 0; i < 4; ++i)
        t << screenRow("optStock", 3 + i, "frmStock", OpenMode::NewChild,
                       {prop("TransactionType", text(bills[i]))});
    const struct {
        int index;
        const char* type;
    } registers[] = {{1, "SR"}, {2, "PR"}, {3, "ST"}, {4, "IR"}, {7, "IL"}, {8, "PL"}};
    for (const auto& r : registers)
        t << screenRow("optStReports", r.index, "frmStockRegisters", OpenMode::NewChild,
                       {prop("RepType", text(r.type))});

    // ---- View-Reports: the kinds' sub-menus
    t << ledger("optDailyDepositR", 1, "PIPG", "lblNum", "PIPDAMAS", "NUM", true)
      << report("optDailyDepositR", 2, "P2") << child("optDailyDepositR", 3, "frmDailyMonthlyPayament")
      << screenRow("optDailyDepositR", 4, "frmDailyDepoWithdrawal", OpenMode::NewChild,
                   {prop("MType", text("PIPG"))})
      << report("optDailyDepositR", 5, "PI5") << closingVoucher("optDailyDepositR", 6, "PIPG")
      << screenRow("optDailyDepositR", 8, "frmDailyDepoDate", OpenMode::NewChild, {prop("RepoType", 1)})
      << child("optDailyDepositR", 9, "frmMonthlyDatewiseDetail")
      << child("optDailyDepositR", 10, "frmDailyDepositAcWiseDeposit")
      << screenRow("optDailyDepositR", 12, "frmMonthlyPaymentStatus", OpenMode::Child,
                   {prop("PType", text("PIPG"))})
      << child("optDailyDepositR", 13, "frmDailyBlankForm")
      << child("optDailyDepositR", 15, "frmDailyDepositAgentAmtFlow");

    t << ledger("optMonthlyDepositR", 1, "PIMA", "lblNum", "PIMAMAST", "NUM", true)
      << report("optMonthlyDepositR", 2, "PM2") << report("optMonthlyDepositR", 3, "PM3")
      << report("optMonthlyDepositR", 4, "PM4") << report("optMonthlyDepositR", 5, "PM5")
      << closingVoucher("optMonthlyDepositR", 6, "PIMA")
      << screenRow("optMonthlyDepositR", 10, "frmDailyDepoWithdrawal", OpenMode::NewChild,
                   {prop("MType", text("PIMA"))})
      << screenRow("optMonthlyDepositR", 12, "frmMonthlyPaymentStatus", OpenMode::Child,
                   {prop("PType", text("PIMA"))});

    t << ledger("optMemberR", 1, "MEMB", "", "MMMEMBER", "MNO", false) << report("optMemberR", 2, "M2")
      << report("optMemberR", 3, "M3") << report("optMemberR", 4, "M4") << report("optMemberR", 5, "M5")
      << closingVoucher("optMemberR", 6, "MEMB") << report("optMemberR", 8, "M8")
      << child("optMemberR", 9, "frmMemberBalance") << report("optMemberR", 10, "M10")
      << child("optMemberR", 11, "frmShareBalanceDifferance") << child("optMemberR", 14, "frmLabelPrint")
      << report("optMemberR", 15, "M15") << child("optMemberR", 16, "frmJaminTapasaniReport")
      << child("optMemberR", 17, "frmMemberTarij") << child("optMemberR", 18, "frmMemberList")
      << report("optMemberR", 20, "M15") << ledger("optMemberR", 21, "NIDH", "", "MMMEMBER", "MNO", false)
      << report("optMemberR", 22, "M22");

    t << ledger("optLoanR", 1, "LOAN", "lblLno", "LoanIndex", "LNO", true) << report("optLoanR", 2, "L2")
      << report("optLoanR", 3, "L3") << child("optLoanR", 5, "frmLoanOutStanding")
      << closingVoucher("optLoanR", 6, "LOAN") << report("optLoanR", 8, "L8")
      << child("optLoanR", 9, "frmLoanDayWiseTran") << child("optLoanR", 10, "frmInstallmentDue")
      << child("optLoanR", 12, "frmForm34") << report("optLoanR", 15, "L15")
      << child("optLoanR", 19, "frmNPAStatement") << child("optLoanR", 20, "frmPossibleLedger")
      << child("optLoanR", 21, "frmLoanRecoveryStatus") << child("optLoanR", 22, "frmSecuredLoan")
      << child("optLoanR", 23, "frmLoanInstTransferableFromDaily")
      << child("optLoanR", 24, "frmInterestCertificate");

    t << ledger("optCompulsorySavingR", 1, "CSAV", "", "vwCsDetail", "CsNo", false);
    const struct {
        int index;
        const char* code;
    } compulsory[] = {{2, "CS2"}, {3, "CS3"}, {4, "CS4"}, {5, "CS5"}, {6, "CS6"}, {8, "CS8"}, {9, "CS9"}};
    for (const auto& c : compulsory)
        t << report("optCompulsorySavingR", c.index, c.code);

    t << ledger("optSavingR", 1, "SAVE", "lblSno", "SAVEMAST", "SNO", true) << report("optSavingR", 2, "S2")
      << report("optSavingR", 3, "S3") << report("optSavingR", 4, "S4") << report("optSavingR", 5, "S5")
      << closingVoucher("optSavingR", 6, "SAVE") << report("optSavingR", 8, "S8");

    t << ledger("optOMSavingR", 1, "OMSV", "lblSno", "OMSAVEMAST", "SNO", true)
      << report("optOMSavingR", 2, "OMS2") << report("optOMSavingR", 3, "OMS3")
      << report("optOMSavingR", 4, "OMS4") << report("optOMSavingR", 5, "OMS5")
      << child("optOMSavingR", 10, "frmOMSaveDue");

    t << ledger("optDSavingR", 1, "DSAV", "lblSno", "DSAVEMAST", "SNO", true) << report("optDSavingR", 5, "DSAV5");

    t << ledger("optFixDepositR", 1, "FIXD", "", "vwFDList", "FDRNO", false) << report("optFixDepositR", 2, "F2")
      << report("optFixDepositR", 3, "F3") << child("optFixDepositR", 4, "frmFDlistAcWise")
      << report("optFixDepositR", 5, "F5") << report("optFixDepositR", 6, "F6")
      << closingVoucher("optFixDepositR", 7, "FIXD", OpenMode::NewChild) << report("optFixDepositR", 9, "F8")
      << child("optFixDepositR", 12, "frmFDSummary") << child("optFixDepositR", 13, "frmFDTypewiseOS");

    t << report("optShareDividandR", 1, "MD1") << report("optShareDividandR", 2, "MD2")
      << report("optShareDividandR", 3, "MD3") << report("optShareDividandR", 4, "MD4")
      << child("optShareDividandR", 8, "frmDividandWarrent");

    {
        DispatchRow generalLedger =
            screenRow("optGeneralAccounting", 2, "frmDaybook", OpenMode::NewChild, {prop("Gtp", text("G"))});
        t << screenRow("optGeneralAccounting", 1, "frmBankLedger", OpenMode::NewChild, {prop("Gtp", text("G"))})
          << generalLedger << screenRow("optGeneralAccounting", 4, "frmTType", OpenMode::NewChild)
          << screenRow("optGeneralAccounting", 5, "frmBalanceSheet", OpenMode::NewChild, {prop("ST", 4)})
          << child("optGeneralAccounting", 6, "frmTarij") << child("optGeneralAccounting", 7, "frmTrialTarijCommon")
          << child("optGeneralAccounting", 9, "frmMultipleLedgerPrint") << report("optGeneralAccounting", 10, "Income")
          << screenRow("optGeneralAccounting", 11, "frmBalanceSheet", OpenMode::NewChild, {prop("ST", 3)})
          << child("optGeneralAccounting", 13, "frmDaywiseBalance")
          << child("optGeneralAccounting", 15, "frmBankSlipNoSetting")
          << child("optGeneralAccounting", 16, "frmDeadStock");
    }

    // ---- View-Reports: its own items
    t << child("optViewReports", 13, "frmDailyMonthlyPayment") << child("optViewReports", 14, "frmShareReg")
      << child("optViewReports", 15, "frmJaminInDetail") << child("optViewReports", 16, "frmPersonalLedger");

    // ---- Tools
    t << shellRow("optTools", 1, "frmLogIn") << shellRow("optTools", 2) << shellRow("optTools", 3, "frmAskYears")
      << child("optTools", 4, "frmBackUp") << child("optTools", 5, "frmCalcProduct")
      << child("optTools", 8, "frmDividandUtility") << child("optTools", 12, "frmVasulat")
      << child("optTools", 14, "frmOptoCl") << modal("optTools", 15, "frmDayOpenClose")
      << child("optTools", 17, "frmBalanceDifferance") << child("optTools", 18, "frmSubsidiRegister")
      << child("optTools", 19, "frmKCCPatrak");
    {
        DispatchRow pension;
        pension.array = QStringLiteral("optInterestUtility");
        pension.index = 2;
        pension.kind = DispatchKind::Message;
        pension.text = QStringLiteral("Updation going on way.............");
        pension.loginRequired = false;
        t << child("optInterestUtility", 1, "frmInterestCalculation") << pension
          << child("optInterestUtility", 4, "frmInterestPayment") << child("optInterestUtility", 5, "frmInterestTransfer")
          << child("optInterestUtility", 6, "frmPenultyRecovery")
          << child("optInterestUtility", 7, "frmLockUnlockInterestDate")
          << child("optInterestUtility", 8, "frmInsuranceCalculation")
          << child("optInterestUtility", 9, "frmInterestCalculationLoack")
          << child("optInterestUtility", 10, "frmMultiEntry") << child("optInterestUtility", 11, "frmInterestRebet");
    }
    t << shellRow("optUserUtility", 1, "frmUserManagement");
    t << modal("optWorkingControlRules", 1, "frmPolicySet") << child("optWorkingControlRules", 2, "frmSetReceiptVoucher");
    t << child("optSetReports", 1, "frmSectionSetting") << child("optSetReports", 2, "FrmDesigner");
    t << child("optImportData", 2, "frmImportData") << modal("optImportData", 3, "frmRunQuery")
      << shellRow("optImportData", 6, "frmAskDataSource");

    // ---- Help: the help centre is a window of its own and touches no data.
    {
        DispatchRow help = screenRow("optHelp", 1, "frmHelpTopic", OpenMode::Window);
        help.loginRequired = false;
        t << help;
    }

    // ---- the popup menus
    t << shellRow("optLockUnlock", 1) << shellRow("optLockUnlock", 2);
    const char* languages[] = {"showInEnglish", "showInGujarati"};
    for (int i = 0; i < 2; ++i) {
        DispatchRow r = screenRow("optLenguage", i + 1, "frmTrialTarijCommon");
        r.kind = DispatchKind::Invoke;
        r.text = QString::fromLatin1(languages[i]);
        r.loginRequired = false;
        t << r;
    }
    {
        DispatchRow setup = modal("optShortCut", 1, "frmShortCut");
        setup.loginRequired = false;
        t << setup;
    }

    // ---- command buttons and the toolbar
    const struct {
        const char* name;
        const char* screen;
        OpenMode mode;
    } buttons[] = {
        {"Command9", "frmSuppli", OpenMode::Modal},          {"Command10", "frmBankSlipEntry", OpenMode::Child},
        {"cmdTransactions", "frmNomineePurtata", OpenMode::Child},
        {"Command4", "frmScrollDate", OpenMode::Modal},      {"Command6", "frmAuthorisation", OpenMode::Child},
        {"Command7", "frmMenuDisplay", OpenMode::Child},     {"Command8", "frmTTypePrint", OpenMode::Child},
        {"Command2", "frmFDSummary", OpenMode::Child},       {"Command5", "frmBankReconsilation", OpenMode::Child},
    };
    for (const auto& b : buttons) {
        DispatchRow r = screenRow(b.name, 0, b.screen, b.mode);
        r.source = DispatchSource::Button;
        t << r;
    }
    const struct {
        const char* key;
        const char* screen;
    } tools[] = {{"ToolPB", "frmPresentBalance"}, {"InstFind", "frmPossibleLedger"}};
    for (const auto& tool : tools) {
        DispatchRow r = screenRow(tool.key, 0, tool.screen);
        r.source = DispatchSource::Tool;
        t << r;
    }
    return t;
}

} // namespace

QStringList DispatchRow::screens() const
{
    QStringList s;
    if (!screen.isEmpty())
        s << screen;
    if (kind == DispatchKind::SettingChoice && !otherScreen.isEmpty())
        s << otherScreen;
    return s;
}

const QList<DispatchRow>& menuDispatchTable()
{
    static const QList<DispatchRow> table = buildTable();
    return table;
}

const DispatchRow* findDispatchRow(const QString& array, int index, DispatchSource source)
{
    for (const DispatchRow& r : menuDispatchTable())
        if (r.source == source && r.index == index && r.array == array)
            return &r;
    return nullptr;
}

QString dispatchScreen(const DispatchRow& row, const clsINI& policyIni)
{
    if (row.kind != DispatchKind::SettingChoice)
        return row.screen;
    const QString value = policyIni.GetValue(QStringLiteral("GENERAL"), row.settingKey, row.settingDefault);
    return value == row.settingMatch ? row.screen : row.otherScreen;
}

bool showsHourglass(const QString& array)
{
    static const QSet<QString> arrays = {
        QStringLiteral("optCommonMasters"), QStringLiteral("optLoans"),           QStringLiteral("optTransactions"),
        QStringLiteral("optLoanTransaction"), QStringLiteral("optTools"),         QStringLiteral("optUserUtility"),
        QStringLiteral("optWorkingControlRules"), QStringLiteral("optHelp"),      QStringLiteral("optViewReports"),
        QStringLiteral("optGeneralAccounting"),
    };
    return arrays.contains(array);
}

} // namespace kovira
