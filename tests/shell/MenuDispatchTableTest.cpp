#include "core/clsINI.h"
#include "shell/MenuDispatch.h"
#include "core/MenuTree.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

QVariant property(const DispatchRow& row, const char* name)
{
    for (const ScreenProperty& p : row.properties)
        if (p.name == QLatin1String(name))
            return p.value;
    return {};
}

} // namespace

TEST(MenuDispatchTable, EveryMenuRowNamesAChoosableItemOnce)
{
    QSet<QString> seen;
    for (const DispatchRow& row : menuDispatchTable()) {
        const QString id = QStringLiteral("%1 %2 %3").arg(int(row.source)).arg(row.array).arg(row.index);
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(seen.contains(id)) << "listed twice";
        seen.insert(id);
        if (row.source != DispatchSource::MenuItem)
            continue;
        const MenuArraySpec* array = findMenuArray(row.array);
        ASSERT_NE(array, nullptr);
        const MenuItemSpec* item = array->item(row.index);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->subArray.isEmpty()) << "an item that opens a sub-menu has no action";
        // The one separator with an action is the Tools item that an installation may caption.
        if (item->isSeparator())
            EXPECT_TRUE(row.array == "optTools" && row.index == 3);
        if (row.kind == DispatchKind::Screen)
            EXPECT_FALSE(row.screen.isEmpty());
    }
}

// Rows that are easy to get wrong: shared screens, codes that differ from
// their item numbers, single and new instances.
TEST(MenuDispatchTable, RowsOpenTheScreensWithTheSettingsOfTheMenus)
{
    struct Case {
        const char* array;
        int index;
        const char* screen;
        OpenMode mode;
        const char* property;
        QVariant value;
    };
    const Case cases[] = {
        {"optMemberMaster", 1, "frmMemberMaster2", OpenMode::NewChild, "MemType", 1},
        {"optMemberMaster", 2, "frmMemberMaster2", OpenMode::NewChild, "MemType", 2},
        {"optLoans", 3, "frmDailyDepositLoan", OpenMode::Child, nullptr, {}},
        {"optStock", 3, "frmStock", OpenMode::NewChild, "TransactionType", "SAL"},
        {"optStock", 6, "frmStock", OpenMode::NewChild, "TransactionType", "PURR"},
        {"optStReports", 7, "frmStockRegisters", OpenMode::NewChild, "RepType", "IL"},
        {"optTransactions", 12, "frmCashBook", OpenMode::Child, nullptr, {}},
        {"optTransactions", 17, "frmNewLoanReceipt", OpenMode::NewChild, nullptr, {}},
        {"optTools", 15, "frmDayOpenClose", OpenMode::Modal, nullptr, {}},
        {"optWorkingControlRules", 1, "frmPolicySet", OpenMode::Modal, nullptr, {}},
        {"optImportData", 3, "frmRunQuery", OpenMode::Modal, nullptr, {}},
        {"optHelp", 1, "frmHelpTopic", OpenMode::Window, nullptr, {}},
        {"optMemberR", 15, "frmRptPrint", OpenMode::Child, "RTyp", "M15"},
        {"optMemberR", 20, "frmRptPrint", OpenMode::Child, "RTyp", "M15"},
        {"optFixDepositR", 9, "frmRptPrint", OpenMode::Child, "RTyp", "F8"},
        {"optCompulsorySavingR", 6, "frmRptPrint", OpenMode::Child, "RTyp", "CS6"},
        {"optGeneralAccounting", 10, "frmRptPrint", OpenMode::Child, "RTyp", "Income"},
        {"optFixDepositR", 7, "frmClosingVoucher", OpenMode::NewChild, "VType", "FIXD"},
        {"optSavingR", 6, "frmClosingVoucher", OpenMode::Child, "VType", "SAVE"},
        {"optGeneralAccounting", 5, "frmBalanceSheet", OpenMode::NewChild, "ST", 4},
        {"optGeneralAccounting", 11, "frmBalanceSheet", OpenMode::NewChild, "ST", 3},
        {"optGeneralAccounting", 1, "frmBankLedger", OpenMode::NewChild, "Gtp", "G"},
        {"optGeneralAccounting", 2, "frmDaybook", OpenMode::NewChild, "Gtp", "G"},
        {"optDailyDepositR", 8, "frmDailyDepoDate", OpenMode::NewChild, "RepoType", 1},
        {"optMonthlyDepositR", 10, "frmDailyDepoWithdrawal", OpenMode::NewChild, "MType", "PIMA"},
        {"optMonthlyDepositR", 12, "frmMonthlyPaymentStatus", OpenMode::Child, "PType", "PIMA"},
        {"optMemberR", 21, "frmDaybook", OpenMode::NewChild, "Gtp", "NIDH"},
        {"optLoanR", 1, "frmDaybook", OpenMode::NewChild, "Tab_Name", "LoanIndex"},
        {"optCompulsorySavingR", 1, "frmDaybook", OpenMode::NewChild, "Ret_fild", "CsNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.array) + " " + std::to_string(c.index));
        const DispatchRow* row = findDispatchRow(c.array, c.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->screen, QLatin1String(c.screen));
        EXPECT_EQ(row->mode, c.mode);
        if (c.property)
            EXPECT_EQ(property(*row, c.property), c.value);
    }
}

TEST(MenuDispatchTable, LedgerItemsSetTheAccountLabelOnlyWhereTheMenusSaySo)
{
    const struct {
        const char* array;
        const char* labelKey;
        bool cleared;
    } cases[] = {{"optDailyDepositR", "lblNum", true}, {"optMonthlyDepositR", "lblNum", true},
                 {"optMemberR", "", false},            {"optCompulsorySavingR", "", false},
                 {"optSavingR", "lblSno", true},       {"optOMSavingR", "lblSno", true},
                 {"optDSavingR", "lblSno", true},      {"optFixDepositR", "", false},
                 {"optLoanR", "lblLno", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.array);
        const DispatchRow* row = findDispatchRow(c.array, 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->screen, "frmDaybook");
        EXPECT_EQ(row->accountLabelKey, QLatin1String(c.labelKey));
        EXPECT_EQ(row->clearAccountName, c.cleared);
        EXPECT_EQ(property(*row, "Ser_fild"), QVariant(QStringLiteral("NAME")));
    }
}

TEST(MenuDispatchTable, ItemsWithoutAnActionHaveNoRow)
{
    const struct {
        const char* array;
        int index;
    } none[] = {{"optUserUtility", 2},  {"optUserUtility", 3},     {"optImportData", 1}, {"optImportData", 5},
                {"optHelp", 2},         {"optHelp", 3},            {"optLoanR", 14},     {"optOMSavingR", 6},
                {"optDSavingR", 8},     {"optShareDividandR", 7}, {"optStReports", 5},  {"optViewReports", 12},
                {"optGeneralAccounting", 14}, {"optOfficeMaintenance", 1}};
    for (const auto& n : none)
        EXPECT_EQ(findDispatchRow(n.array, n.index), nullptr) << n.array << " " << n.index;
}

TEST(MenuDispatchTable, PolicySettingsChooseTheLoanInstalmentAndBalanceTransferScreens)
{
    QTemporaryDir dir;
    clsINI policy(dir.filePath("Policy.ini"));
    const DispatchRow* loan = findDispatchRow("optLoanTransaction", 1);
    const DispatchRow* transfer = findDispatchRow("optTransactions", 16);
    ASSERT_TRUE(loan && transfer);

    EXPECT_EQ(dispatchScreen(*loan, policy), "frmLoanTran");  // key missing
    EXPECT_EQ(dispatchScreen(*transfer, policy), "frmBalanceTransfer");
    const struct {
        const char* value;
        const char* loanScreen;
        const char* transferScreen;
    } cases[] = {{"1", "frmLoanTran", "frmOldBalanceTransfer"},
                 {"2", "frmTarvinLoanTran", "frmBalanceTransfer"},
                 {"0", "frmTarvinLoanTran", "frmBalanceTransfer"},
                 {"01", "frmTarvinLoanTran", "frmBalanceTransfer"}};
    for (const auto& c : cases) {
        policy.WriteValue("GENERAL", "LoanTrform", c.value);
        policy.WriteValue("GENERAL", "BalanceTransferTransfer", c.value);
        EXPECT_EQ(dispatchScreen(*loan, policy), QLatin1String(c.loanScreen)) << c.value;
        EXPECT_EQ(dispatchScreen(*transfer, policy), QLatin1String(c.transferScreen)) << c.value;
    }
}
