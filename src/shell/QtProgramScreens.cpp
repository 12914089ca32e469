#include "shell/QtScreenRegistry.h"

#include "books/frmAuthorisation.h"
#include "books/frmBalanceTransfer.h"
#include "books/frmBalanceTransferMultiple.h"
#include "books/frmOldBalanceTransfer.h"
#include "books/frmPresentBalance.h"
#include "books/frmDaywiseBalance.h"
#include "books/frmPossibleLedger.h"
#include "books/frmBalanceDifferance.h"
#include "books/frmBankBook.h"
#include "books/frmBankLedger.h"
#include "books/frmBankReconsilation.h"
#include "books/frmBankSlipEntry.h"
#include "books/frmCashBook.h"
#include "books/frmChangeAcNo.h"
#include "books/frmContra.h"
#include "books/frmDayOpenClose.h"
#include "books/frmDaybook.h"
#include "books/frmMultipleLedgerPrint.h"
#include "books/frmPersonalLedger.h"
#include "books/frmInterestCalculationLoack.h"
#include "books/frmJournalEntry.h"
#include "books/frmLockUnlockInterestDate.h"
#include "books/frmRcptNoChange.h"
#include "books/ScrollRegister.h"
#include "books/frmScrollRegister.h"
#include "books/frmSuppli.h"
#include "books/frmTType.h"
#include "closing/frmDailyMonthlyClose.h"
#include "core/Dialogs.h"
#include "core/Session.h"
#include "deposits/DepositAccounts.h"
#include "closing/frmDailyMonthlyPayament.h"
#include "closing/frmDailyMonthlyPayment.h"
#include "closing/frmMemberClose.h"
#include "closing/frmMonthlyDatewiseDetail.h"
#include "closing/frmMonthlyPaymentStatus.h"
#include "deposits/frmAccountMaster.h"
#include "deposits/frmAgentMaser.h"
#include "deposits/frmDailyDepoDate.h"
#include "deposits/frmDailyDepoWithdrawalEntry.h"
#include "deposits/frmDailyBlankForm.h"
#include "deposits/frmDailyDepoWithdrawal.h"
#include "deposits/frmDailyDepositAcWiseDeposit.h"
#include "deposits/frmDailyDepositAgentAmtFlow.h"
#include "deposits/frmMAccountMaster.h"
#include "deposits/frmPigmiTran.h"
#include "deposits/frmPigmiTranAdvance.h"
#include "deposits/frmPimaTran.h"
#include "deposits/frmPipgTran.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtLayoutSettings.h"
#include "forms/QtScreenHost.h"
#include "finals/frmBalanceSheet.h"
#include "finals/frmProfitDistri.h"
#include "finals/frmTarij.h"
#include "finals/frmTrialTarij.h"
#include "finals/frmTrialTarijCommon.h"
#include "fixed_deposits/frmFDMember.h"
#include "fixed_deposits/frmFDSummary.h"
#include "fixed_deposits/frmFDTypeMast.h"
#include "fixed_deposits/frmFDTypewiseOS.h"
#include "fixed_deposits/frmFDlistAcWise.h"
#include "fixed_deposits/frmFdMaster.h"
#include "fixed_deposits/frmFdTran.h"
#include "forms/QtVoucherDrillDown.h"
#include "interest/frmCalcProduct.h"
#include "interest/frmDividandForm.h"
#include "interest/frmDividandPayment.h"
#include "interest/frmDividandUtility.h"
#include "interest/frmDividandWarrent.h"
#include "interest/frmInterestCalculation.h"
#include "interest/frmInterestTransfer.h"
#include "interest/frmInterestCertificate.h"
#include "interest/frmInterestPayment.h"
#include "interest/frmInterestRebet.h"
#include "interest/frmMultiEntry.h"
#include "interest/frmProductCalculator.h"
#include "loans/frmJaminChange.h"
#include "loans/frmInstallmentDue.h"
#include "loans/frmForm34.h"
#include "loans/frmJaminTapasaniReport.h"
#include "loans/frmLoanDayWiseTran.h"
#include "loans/frmLoanOutStanding.h"
#include "loans/frmLoanRecoveryStatus.h"
#include "loans/frmNPAStatement.h"
#include "loans/frmSecuredLoan.h"
#include "loans/frmInstallmentDueForm.h"
#include "loans/frmInsuranceCalculation.h"
#include "loans/frmJaminInDetail.h"
#include "loans/frmPenultyRecovery.h"
#include "loans/frmLo_Multi.h"
#include "loans/frmLoanMast.h"
#include "loans/frmDailyDepositLoan.h"
#include "loans/frmLoanTran.h"
#include "loans/frmLoanTranAdv.h"
#include "loans/frmLoanChqReturn.h"
#include "loans/frmLoanInstTransferableFromDaily.h"
#include "loans/frmRecuIns.h"
#include "loans/frmCentTran.h"
#include "loans/frmNewLoanReceipt.h"
#include "loans/frmTarvinLoanTran.h"
#include "loans/frmPledgeAcs.h"
#include "loans/frmTotalLimit.h"
#include "masters/frmAc_Group.h"
#include "masters/frmBalanceSheetHead.h"
#include "masters/frmByCastMaster.h"
#include "masters/frmCoTypMas.h"
#include "masters/frmCo_NrMas.h"
#include "masters/frmHetuMast.h"
#include "masters/frmOp_Balance.h"
#include "masters/frmOptoCl.h"
#include "masters/frmRecoCat.h"
#include "masters/frmRef_Mast.h"
#include "masters/frmVima_Mas.h"
#include "members/frmKYC.h"
#include "members/frmMemberMaster.h"
#include "members/frmShareApplication.h"
#include "recovery/frmIDChange.h"
#include "recovery/frmVasuVMP.h"
#include "recovery/frmVasu_Arrange.h"
#include "recovery/frmVasulat.h"
#include "recovery/frmVasulatBank.h"
#include "registers/frmClosingVoucher.h"
#include "registers/frmGridReports.h"
#include "registers/frmLabelPrint.h"
#include "registers/frmReceiptPrint.h"
#include "registers/frmRptPrint.h"
#include "registers/layouts/frmBankSlipNoSetting.h"
#include "registers/layouts/frmDesigner.h"
#include "registers/layouts/frmNoticeSetting.h"
#include "registers/layouts/frmPolicySet.h"
#include "registers/layouts/frmReportSetting.h"
#include "registers/layouts/frmSectionSetting.h"
#include "registers/layouts/frmSetReceiptVoucher.h"
#include "savings/SavingAccounts.h"
#include "savings/frmCsavMast.h"
#include "savings/frmCsavTran.h"
#include "savings/frmDSaveMast.h"
#include "savings/frmDSaveTran.h"
#include "savings/frmDethBenifit.h"
#include "savings/frmOMSaveDue.h"
#include "savings/frmOtherSavingMaster.h"
#include "savings/frmOtherSavingTran.h"
#include "savings/frmSaveTran.h"
#include "savings/frmSavingMaster.h"
#include "shares/frmAutoShareCerti.h"
#include "shares/frmCertPrint.h"
#include "shares/frmMembTran.h"
#include "shares/frmShareBalanceDifferance.h"
#include "shares/frmShareReg.h"
#include "shell/frmHelpTopic.h"
#include "shell/frmMenuDisplay.h"
#include "shell/frmPending.h"
#include "shell/frmShortCut.h"
#include "stock/frmItemMast.h"
#include "stock/frmStock.h"
#include "stock/frmStockRegisters.h"

#include "admin/frmBackUp.h"
#include "admin/frmFirmManagement.h"
#include "admin/frmRemoveAllData.h"
#include "admin/frmRunQuery.h"
#include "import/frmImportData.h"
#include "members/frmGujaratiNameEntry.h"
#include "members/frmNameAdd.h"
#include "members/frmPhotoIDMaster.h"
#include "members/frmKCCPatrak.h"
#include "members/frmMemberBalance.h"
#include "members/frmMemberList.h"
#include "members/frmMemberTarij.h"
#include "members/frmNomineePurtata.h"
#include "members/frmRegisterLayouts.h"
#include "members/frmSakhPatrak.h"
#include "members/frmSetIDInstAmt.h"

#include <QPushButton>

namespace kovira {

// One line per screen that a menu item, button or shortcut opens, by the
// name the dispatch table gives it.
void registerProgramScreens(ScreenRegistry& registry)
{
    registry.add(QStringLiteral("frmHelpTopic"), &openfrmHelpTopic);
    registry.add(QStringLiteral("frmMenuDisplay"), &openfrmMenuDisplay);
    registry.add(QStringLiteral("frmShortCut"), &openfrmShortCut);
    registry.add(QStringLiteral("frmPending"), &openfrmPending);

    // Chart of accounts and opening balances.
    registry.add(QStringLiteral("frmBalanceSheetHead"), &openfrmBalanceSheetHead);
    registry.add(QStringLiteral("frmAc_Group"), &openfrmAc_Group);
    registry.add(QStringLiteral("frmOp_Balance"), &openfrmOp_Balance);
    registry.add(QStringLiteral("frmOptoCl"), &openfrmOptoCl);

    // Common masters.
    registry.add(QStringLiteral("frmCoTypMas"), &openfrmCoTypMas);
    registry.add(QStringLiteral("frmCo_NrMas"), &openfrmCo_NrMas);
    registry.add(QStringLiteral("frmVima_Mas"), &openfrmVima_Mas);
    registry.add(QStringLiteral("frmRef_Mast"), &openfrmRef_Mast);
    registry.add(QStringLiteral("frmRecoCat"), &openfrmRecoCat);
    registry.add(QStringLiteral("frmByCastMaster"), &openfrmByCastMaster);
    registry.add(QStringLiteral("frmHetuMast"), &openfrmHetuMast);
    registry.add(QStringLiteral("frmLo_Multi"), &openfrmLo_Multi);

    // The member master: regular and nominal members (MemType set by the
    // menu), the earlier one-page form, share applications and the KYC form.
    registry.add(QStringLiteral("frmMemberMaster2"), &openfrmMemberMaster2);
    registry.add(QStringLiteral("frmMemberMaster1"), &openfrmMemberMaster1);
    registry.add(QStringLiteral("frmShareApplication"), &openfrmShareApplication);
    registry.add(QStringLiteral("frmKYC"), &openfrmKYC);

    // The society's books: the cash book and the bank book.
    registry.add(QStringLiteral("frmCashBook"), &openfrmCashBook);
    registry.add(QStringLiteral("frmBankBook"), &openfrmBankBook);

    // The cashier's counter scroll (through its date dialog) and the bank
    // reconciliation.
    registry.add(QStringLiteral("frmScrollDate"), &openfrmScrollDate);
    registry.add(QStringLiteral("frmBankReconsilation"), &openfrmBankReconsilation);

    // The ledgers: a head's or an account's (a new one each time, its kind
    // set by the menu) and a bank head's.
    registry.add(QStringLiteral("frmDaybook"), &openfrmDaybook);
    registry.add(QStringLiteral("frmBankLedger"), &openfrmBankLedger);

    // Ledger vouchers: the journal (Transactions menu), the bank slips (the
    // Bank Slip button) and the contra entries, which no menu opens.
    registry.add(QStringLiteral("frmJournalEntry"), &openfrmJournalEntry);
    registry.add(QStringLiteral("frmBankSlipEntry"), &openfrmBankSlipEntry);
    registry.add(QStringLiteral("frmContra"), &openfrmContra);

    // The T-format day book, the same printed for every day of a range, and
    // the older day book of one day.
    registry.add(QStringLiteral("frmTType"), &openfrmTType);
    registry.add(QStringLiteral("frmTTypePrint"), &openfrmTTypePrint);
    registry.add(QStringLiteral("frmTTypeDayBook"), &openfrmTTypeDayBook);

    // Day control and corrections: the open days, the authorisation of the
    // counter scroll, the daily supplementary, the receipt and account
    // number changes and the interest dates.
    registry.add(QStringLiteral("frmDayOpenClose"), &openfrmDayOpenClose);
    registry.add(QStringLiteral("frmAuthorisation"), &openfrmAuthorisation);
    registry.add(QStringLiteral("frmSuppli"), &openfrmSuppli);
    registry.add(QStringLiteral("frmRcptNoChange"), &openfrmRcptNoChange);
    registry.add(QStringLiteral("frmChangeAcNo"), &openfrmChangeAcNo);
    registry.add(QStringLiteral("frmLockUnlockInterestDate"), &openfrmLockUnlockInterestDate);
    registry.add(QStringLiteral("frmInterestCalculationLoack"), &openfrmInterestCalculationLoack);

    // The saving account masters and the death-benefit register.
    registry.add(QStringLiteral("frmSavingMaster"), &openfrmSavingMaster);
    // The compulsory saving master opens the account number change beside it.
    registry.add(QStringLiteral("frmCsavMast"), [](Session& session, QWidget* parent) -> QWidget* {
        QWidget* screen = openfrmCsavMast(session, parent);
        if (auto* change = screen->findChild<QPushButton*>(QStringLiteral("cmdChangeAcNo"))) {
            change->setEnabled(true);
            change->setToolTip(QString());
            QObject::connect(change, &QPushButton::clicked, screen, [&session, screen] {
                showSingleScreen(screen, QStringLiteral("frmChangeAcNo"),
                                 [&session] { return openfrmChangeAcNo(session, nullptr); });
            });
        }
        // Print: the compulsory saving certificates.
        if (auto* print = screen->findChild<QPushButton*>(QStringLiteral("cmdPrint"))) {
            print->setEnabled(true);
            print->setToolTip(QString());
            QObject::connect(print, &QPushButton::clicked, screen, [&session, screen] {
                QWidget* shown = showSingleScreen(screen, QStringLiteral("frmCertPrint"),
                                                  [&session] { return openfrmCertPrint(session, nullptr); });
                if (auto* certificates = qobject_cast<frmCertPrint*>(shown))
                    certificates->setCertType(QStringLiteral("CS"));
            });
        }
        return screen;
    });
    registry.add(QStringLiteral("frmCsavTran"), &openfrmCsavTran);
    registry.add(QStringLiteral("frmOtherSavingMaster"), &openfrmOtherSavingMaster);
    registry.add(QStringLiteral("frmDSaveMast"), &openfrmDSaveMast);
    registry.add(QStringLiteral("frmDethBenifit"), &openfrmDethBenifit);

    // Saving transactions.
    registry.add(QStringLiteral("frmSaveTran"), &openfrmSaveTran);
    registry.add(QStringLiteral("frmOtherSavingTran"), &openfrmOtherSavingTran);
    registry.add(QStringLiteral("frmDSaveTran"), &openfrmDSaveTran);
    // The special saving dues register (special saving reports).
    registry.add(QStringLiteral("frmOMSaveDue"), &openfrmOMSaveDue);

    // The daily and monthly deposit accounts and their agents.
    registry.add(QStringLiteral("frmAgentMaser"), &openfrmAgentMaser);
    registry.add(QStringLiteral("frmAccountMaster"), &openfrmAccountMaster);
    registry.add(QStringLiteral("frmMAccountMaster"), &openfrmMAccountMaster);
    registry.add(QStringLiteral("frmPimaTran"), &openfrmPimaTran);
    registry.add(QStringLiteral("frmPigmiTran"), &openfrmPigmiTran);
    registry.add(QStringLiteral("frmPigmiTranAdvance"),
                 [](Session& session, QWidget* parent) -> QWidget* { return new frmPigmiTranAdvance(session, parent); });
    registry.add(QStringLiteral("frmPipgTran"), &openfrmPipgTran);
    registry.add(QStringLiteral("frmDailyDepoWithdrawalEntry"), &openfrmDailyDepoWithdrawalEntry);
    // The agents' commission of a period (daily deposit reports), which opens
    // an agent's day-wise collections itself.
    registry.add(QStringLiteral("frmDailyDepoDate"), &openfrmDailyDepoDate);
    // Their statements: date-wise deposits and withdrawals, the agent's
    // hand-in against the postings, the passbook check, the collection sheets.
    registry.add(QStringLiteral("frmDailyDepoWithdrawal"), &openfrmDailyDepoWithdrawal);
    registry.add(QStringLiteral("frmDailyDepositAgentAmtFlow"), &openfrmDailyDepositAgentAmtFlow);
    registry.add(QStringLiteral("frmDailyDepositAcWiseDeposit"), &openfrmDailyDepositAcWiseDeposit);
    registry.add(QStringLiteral("frmDailyBlankForm"), &openfrmDailyBlankForm);

    // Share capital: deposits and refunds, the share register, certificates
    // and the check of the share ledger against the register.
    registry.add(QStringLiteral("frmMembTran"), &openfrmMembTran);
    registry.add(QStringLiteral("frmShareReg"), &openfrmShareReg);
    registry.add(QStringLiteral("frmCertPrint"), &openfrmCertPrint);
    registry.add(QStringLiteral("frmShareBalanceDifferance"), &openfrmShareBalanceDifferance);
    // The bulk generation of share certificates, which no menu opens.
    registry.add(QStringLiteral("frmAutoShareCerti"), &openfrmAutoShareCerti);

    // Fixed deposits: the receipts and their holders.
    registry.add(QStringLiteral("frmFdMaster"), &openfrmFdMaster);
    registry.add(QStringLiteral("frmFDMember"), &openfrmFDMember);
    registry.add(QStringLiteral("frmFDTypeMast"), &openfrmFDTypeMast);
    registry.add(QStringLiteral("frmFdTran"), &openfrmFdTran);
    // Their lists: one holder's receipts, the balance by type, and the
    // supplementary day report (also the Loan Reports button).
    registry.add(QStringLiteral("frmFDlistAcWise"), &openfrmFDlistAcWise);
    registry.add(QStringLiteral("frmFDTypewiseOS"), &openfrmFDTypewiseOS);
    registry.add(QStringLiteral("frmFDSummary"), &openfrmFDSummary);

    // The share dividend: the calculation (Tools), the payment voucher
    // (Transactions), the warrants (share dividend reports) and the register,
    // which the calculation's Dividand Transfer button opens.
    registry.add(QStringLiteral("frmDividandUtility"), &openfrmDividandUtility);
    registry.add(QStringLiteral("frmDividandPayment"), &openfrmDividandPayment);
    registry.add(QStringLiteral("frmDividandWarrent"), &openfrmDividandWarrent);
    registry.add(QStringLiteral("frmDividandForm"), &openfrmDividandForm);

    // The interest runs (interest utilities) and the transfer of their rows.
    registry.add(QStringLiteral("frmInterestCalculation"), &openfrmInterestCalculation);
    registry.add(QStringLiteral("frmInterestTransfer"), &openfrmInterestTransfer);
    // Interest payment and tools: the compulsory-saving interest voucher and
    // the multiple transaction entry (interest utilities).
    registry.add(QStringLiteral("frmInterestPayment"), &openfrmInterestPayment);
    registry.add(QStringLiteral("frmMultiEntry"), &openfrmMultiEntry);
    // A member's interest certificate (loan reports).
    registry.add(QStringLiteral("frmInterestCertificate"), &openfrmInterestCertificate);
    // The daily deposit's product over a period (the deposit closing opens it).
    registry.add(QStringLiteral("frmProductCalculator"), &openfrmProductCalculator);
    // The interest of one account (Tools) and the rebate screen (interest
    // utilities).
    registry.add(QStringLiteral("frmCalcProduct"), &openfrmCalcProduct);
    registry.add(QStringLiteral("frmInterestRebet"), &openfrmInterestRebet);

    // The final results: the statements of a period and the year-end
    // transfer.
    registry.add(QStringLiteral("frmTrialTarijCommon"), &openfrmTrialTarijCommon);
    registry.add(QStringLiteral("frmTrialTarij"), &openfrmTrialTarij);
    // The list-view trading account and trial balance (ST), and the Tarij.
    registry.add(QStringLiteral("frmBalanceSheet"), &openfrmBalanceSheet);
    registry.add(QStringLiteral("frmTarij"), &openfrmTarij);
    registry.add(QStringLiteral("frmMultipleLedgerPrint"), &openfrmMultipleLedgerPrint);
    registry.add(QStringLiteral("frmPersonalLedger"), &openfrmPersonalLedger);

    // Loan accounts: the loan master, the guarantor exposure inquiry (reports
    // menu), the pledged accounts (the loan master's button), and the
    // guarantor change and the members' loan limits, which no menu opens.
    registry.add(QStringLiteral("frmLoanMast"), &openfrmLoanMast);
    // Loans against a daily deposit (the loans menu, items 2 and 3).
    registry.add(QStringLiteral("frmDailyDepositLoan"), &openfrmDailyDepositLoan);
    registry.add(QStringLiteral("frmNewLoanReceipt"), &openfrmNewLoanReceipt);
    // A member's receipt line of the counter scroll is authorised through a
    // voucher of its own, whose save marks the line.
    setScrollReceiptScreen([](QWidget* opener, Session& session, const ScrollLine& line) {
        auto* receipt = qobject_cast<frmNewLoanReceipt*>(openScreen(
            opener, QStringLiteral("frmNewLoanReceipt"), [&session] { return new frmNewLoanReceipt(session, nullptr); }));
        if (receipt)
            receipt->startScrollReceipt(line);
    });
    registry.add(QStringLiteral("frmTarvinLoanTran"), &openfrmTarvinLoanTran);
    registry.add(QStringLiteral("frmCentTran"), &openfrmCentTran);
    registry.add(QStringLiteral("frmJaminInDetail"), &openfrmJaminInDetail);
    registry.add(QStringLiteral("frmPledgeAcs"), &openfrmPledgeAcs);
    registry.add(QStringLiteral("frmJaminChange"), &openfrmJaminChange);
    registry.add(QStringLiteral("frmTotalLimit"), &openfrmTotalLimit);
    // Instalment dues: the due register (reports menu), which opens the
    // overdue notices, and the penalty and insurance charges (interest
    // utilities). Every run of the due engine shows its progress window.
    registry.add(QStringLiteral("frmInstallmentDue"), &openfrmInstallmentDue);
    registry.add(QStringLiteral("frmPenultyRecovery"), &openfrmPenultyRecovery);
    registry.add(QStringLiteral("frmInsuranceCalculation"), &openfrmInsuranceCalculation);
    setInstalmentDueWindow(&runInstalmentDueWindow);

    // The payment reports of the daily and monthly deposits (View-Reports):
    // the closing register, the agents' collections of a month, the matured
    // deposits (PType set by the menu) and the payment status summary.
    registry.add(QStringLiteral("frmDailyMonthlyPayament"), &openfrmDailyMonthlyPayament);
    registry.add(QStringLiteral("frmMonthlyDatewiseDetail"), &openfrmMonthlyDatewiseDetail);
    registry.add(QStringLiteral("frmMonthlyPaymentStatus"), &openfrmMonthlyPaymentStatus);
    registry.add(QStringLiteral("frmDailyMonthlyPayment"), &openfrmDailyMonthlyPayment);

    // The profit distribution, which no menu opens.
    registry.add(QStringLiteral("frmProfitDistri"), &openfrmProfitDistri);

    // Loan transactions: the entry of instalments and payments (menu), its
    // batch of instalments (the entry's Advance button).
    registry.add(QStringLiteral("frmLoanTran"), &openfrmLoanTran);
    registry.add(QStringLiteral("frmLoanTranAdv"),
                 [](Session& session, QWidget* parent) -> QWidget* { return new frmLoanTranAdv(session, parent); });
    // The return of loan cheques (menu), the loans repaid from a daily
    // deposit (loan reports), and the batch of monthly deposit instalments,
    // which no menu opens.
    registry.add(QStringLiteral("frmLoanChqReturn"), &openfrmLoanChqReturn);
    registry.add(QStringLiteral("frmLoanInstTransferableFromDaily"), &openfrmLoanInstTransferableFromDaily);
    registry.add(QStringLiteral("frmRecuIns"), &openfrmRecuIns);

    // Printouts: the receipts of a range of numbers (the receipt vouchers'
    // Print), the reprint of a closing voucher (each kind's report menu).
    registry.add(QStringLiteral("frmReceiptPrint"), &openfrmReceiptPrint);
    setReceiptPrintScreen([](Session& session, const QString& from, const QString& to) -> QWidget* {
        auto* screen = new frmReceiptPrint(session, nullptr);
        // The caller shows it modally and deletes it.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->setRange(from, to);
        return screen;
    });
    registry.add(QStringLiteral("frmClosingVoucher"), &openfrmClosingVoucher);
    // The member labels (member reports), and the reports kept as queries
    // with their settings, which no menu opens.
    registry.add(QStringLiteral("frmLabelPrint"), &openfrmLabelPrint);
    registry.add(QStringLiteral("frmGridReports"), &openfrmGridReports);
    registry.add(QStringLiteral("frmReportSetting"), &openfrmReportSetting);
    // Their settings: the receipt voucher lines, the transaction types and
    // the bank slip numbers.
    registry.add(QStringLiteral("frmSetReceiptVoucher"), &openfrmSetReceiptVoucher);
    registry.add(QStringLiteral("frmPolicySet"), &openfrmPolicySet);
    registry.add(QStringLiteral("frmBankSlipNoSetting"), &openfrmBankSlipNoSetting);

    // The print layouts (Set Reports): the column reports' settings and the
    // designer of the pre-printed forms.
    registry.add(QStringLiteral("frmSectionSetting"), &openfrmSectionSetting);
    registry.add(QStringLiteral("FrmDesigner"), &openFrmDesigner);
    // The report criteria dialog of the report menus, by report code (RTyp).
    registry.add(QStringLiteral("frmRptPrint"), &openfrmRptPrint);

    // The shop: the items, the bills of each kind (TransactionType set by
    // the menu) and the registers (RepType set by the menu).
    registry.add(QStringLiteral("frmItemMast"), &openfrmItemMast);
    registry.add(QStringLiteral("frmStock"), &openfrmStock);
    registry.add(QStringLiteral("frmStockRegisters"), &openfrmStockRegisters);

    // Balance transfers: the voucher (Transactions menu), or the older
    // two-account screen when [GENERAL] BalanceTransferTransfer is "1", and
    // the multi-entry layout, which no menu opens.
    registry.add(QStringLiteral("frmBalanceTransfer"), &openfrmBalanceTransfer);
    registry.add(QStringLiteral("frmOldBalanceTransfer"), &openfrmOldBalanceTransfer);
    registry.add(QStringLiteral("frmBalanceTransferMultiple"), &openfrmBalanceTransferMultiple);

    // Offices (common masters), the Gujarati names of account holders, and
    // the members' name texts and the photo store, which screens open by
    // name (the photo store for one account through showPhotoIdentity).
    registry.add(QStringLiteral("frmFirmManagement"), &openfrmFirmManagement);
    registry.add(QStringLiteral("frmGujaratiNameEntry"), &openfrmGujaratiNameEntry);
    registry.add(QStringLiteral("frmNameAdd"), &openfrmNameAdd);
    registry.add(QStringLiteral("frmPhotoIDMaster"),
                 [](Session& session, QWidget* parent) -> QWidget* { return new frmPhotoIDMaster(session, parent); });
    // Database maintenance: the backup and the query runner (Tools), and the
    // removal of data, which the import of a former system's data opens.
    registry.add(QStringLiteral("frmBackUp"), &openfrmBackUp);
    registry.add(QStringLiteral("frmRunQuery"), &openfrmRunQuery);
    registry.add(QStringLiteral("frmRemoveAllData"), &openfrmRemoveAllData);

    // The salary-deduction recovery: the generation screen (Tools menu) and
    // the screens its utility buttons open.
    registry.add(QStringLiteral("frmVasulat"), &openfrmVasulat);
    registry.add(QStringLiteral("frmVasuVMP"), &openfrmVasuVMP);
    registry.add(QStringLiteral("frmVasu_Arrange"), &openfrmVasu_Arrange);
    registry.add(QStringLiteral("frmIDChange"), &openfrmIDChange);
    registry.add(QStringLiteral("frmVasulatBank"), &openfrmVasulatBank);

    // Account enquiry and balance checks: the present balance (toolbar).
    registry.add(QStringLiteral("frmPresentBalance"), [](Session& s, QWidget* parent) -> QWidget* {
        return new frmPresentBalance(s, parent);
    });
    // The day-wise balance of a head (General Accounting reports).
    registry.add(QStringLiteral("frmDaywiseBalance"), [](Session& s, QWidget* parent) -> QWidget* {
        return new frmDaywiseBalance(s, parent);
    });
    // Personal balances against their head (Tools).
    registry.add(QStringLiteral("frmBalanceDifferance"), [](Session& s, QWidget* parent) -> QWidget* {
        return new frmBalanceDifferance(s, parent);
    });
    // The projected ledger of a loan not yet sanctioned (Loan reports, toolbar).
    registry.add(QStringLiteral("frmPossibleLedger"), [](Session& s, QWidget* parent) -> QWidget* {
        return new frmPossibleLedger(s, parent);
    });

    // The loan statements (loan reports menu; the guarantor scrutiny sheet on
    // the member reports menu).
    registry.add(QStringLiteral("frmLoanOutStanding"), &openfrmLoanOutStanding);
    registry.add(QStringLiteral("frmLoanRecoveryStatus"), &openfrmLoanRecoveryStatus);
    registry.add(QStringLiteral("frmSecuredLoan"), &openfrmSecuredLoan);
    registry.add(QStringLiteral("frmNPAStatement"), &openfrmNPAStatement);
    registry.add(QStringLiteral("frmJaminTapasaniReport"), &openfrmJaminTapasaniReport);
    registry.add(QStringLiteral("frmForm34"), &openfrmForm34);
    registry.add(QStringLiteral("frmLoanDayWiseTran"), &openfrmLoanDayWiseTran);
    // The import of a former system's data (Database Utility).
    registry.add(QStringLiteral("frmImportData"), &openfrmImportData);

    // The member registers (member reports) and the nominee count (main
    // window's button); the office identifiers and instalments, which the
    // offices screen opens by name.
    registry.add(QStringLiteral("frmMemberBalance"), &openfrmMemberBalance);
    registry.add(QStringLiteral("frmMemberTarij"), &openfrmMemberTarij);
    registry.add(QStringLiteral("frmMemberList"), &openfrmMemberList);
    registry.add(QStringLiteral("frmNomineePurtata"), &openfrmNomineePurtata);
    registry.add(QStringLiteral("frmSetIDInstAmt"), &openfrmSetIDInstAmt);
    // The agricultural registers of a service co-operative (member master
    // and Tools); the land statement, which no menu names, by name.
    registry.add(QStringLiteral("frmKCCPatrak"), &openfrmKCCPatrak);
    registry.add(QStringLiteral("frmSakhPatrak"), &openfrmSakhPatrak);
    registry.add(QStringLiteral("frmSubsidiRegister"), &openfrmSubsidiRegister);
    registry.add(QStringLiteral("frmMilkatPatrak"), &openfrmMilkatPatrak);
    registry.add(QStringLiteral("frmEkrarRegister"), &openfrmEkrarRegister);
}

// The entry screens a ledger or day book opens on a row, by the row's writer
// code; each is given the row's Rno unless said otherwise.
void registerVoucherScreens(VoucherScreens& screens)
{
    auto byRno = [](auto make) {
        return [make](Session& session, QWidget* parent, double rcptNo) -> QWidget* {
            return make(session, parent, qint64(rcptNo));
        };
    };
    screens.add(QStringLiteral("CASH"), {QStringLiteral("frmCashBook"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmCashBook(s, p, rno); })});
    screens.add(QStringLiteral("BANK"), {QStringLiteral("frmBankBook"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmBankBook(s, p, rno); })});
    screens.add(QStringLiteral("CONT"), {QStringLiteral("frmContra"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmContra(s, p, rno); })});
    screens.add(QStringLiteral("JRNL"), {QStringLiteral("frmJournalEntry"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmJournalEntry(s, p, double(rno)); })});
    screens.add(QStringLiteral("MEMB"), {QStringLiteral("frmMembTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmMembTran(s, p, rno); })});
    screens.add(QStringLiteral("SAVE"), {QStringLiteral("frmSaveTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmSaveTran(s, p, double(rno)); })});
    screens.add(QStringLiteral("CSAV"), {QStringLiteral("frmCsavTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmCsavTran(s, p, double(rno)); })});
    screens.add(QStringLiteral("OMSV"), {QStringLiteral("frmOtherSavingTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmOtherSavingTran(s, p, double(rno)); })});
    screens.add(QStringLiteral("DSAV"), {QStringLiteral("frmDSaveTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmDSaveTran(s, p, double(rno)); })});
    screens.add(QStringLiteral("PIMA"), {QStringLiteral("frmPimaTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmPimaTran(s, p, double(rno)); })});
    screens.add(QStringLiteral("FIXD"), {QStringLiteral("frmFdTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmFdTran(s, p, double(rno)); })});
    screens.add(QStringLiteral("LOAN"), {QStringLiteral("frmLoanTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmLoanTran(s, p, double(rno)); })});
    screens.add(QStringLiteral("DLON"), {QStringLiteral("frmLoanTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmLoanTran(s, p, double(rno)); })});
    screens.add(QStringLiteral("DIVD"), {QStringLiteral("frmDividandPayment"), VoucherKey::RecNo,
        [](Session& s, QWidget* p, double vouNo) -> QWidget* { return new frmDividandPayment(s, p, qint64(vouNo)); }});
    screens.add(QStringLiteral("INTE"), {QStringLiteral("frmInterestPayment"), VoucherKey::RecNo,
        [](Session& s, QWidget* p, double vouNo) -> QWidget* { return new frmInterestPayment(s, p, qint64(vouNo)); }});
    // The day books open an agent's hand-in only while [PIPG] AutoPost is "N".
    screens.add(QStringLiteral("PENT"), {QStringLiteral("frmPigmiTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmPigmiTran(s, p, double(rno)); })});
    // The member receipt voucher opens on the row's receipt serial.
    for (const char* code : {"RCPT", "NEWL"})
        screens.add(QString::fromLatin1(code), {QStringLiteral("frmNewLoanReceipt"), VoucherKey::RecSrNo,
            [](Session& s, QWidget* p, double serial) -> QWidget* { return new frmNewLoanReceipt(s, p, serial); }});
    screens.add(QStringLiteral("LMUL"), {QStringLiteral("frmTarvinLoanTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmTarvinLoanTran(s, p, double(rno)); })});

    // A balance transfer opens on its voucher number.
    screens.add(QStringLiteral("BENT"), {QStringLiteral("frmBalanceTransfer"), VoucherKey::RecNo,
        [](Session& s, QWidget* p, double recNo) -> QWidget* { return new frmBalanceTransfer(s, p, recNo); }});

    // The day book of one day, which a dated line of the general ledger opens.
    setDayBookScreen(&openfrmTTypeForDay);
    // The ledger of one account or head, which lists and statements open on
    // a line (the dues registers, the final results).
    setAccountLedgerScreen([](Session& s, QWidget* parent) -> QWidget* { return new frmDaybook(s, parent); });
    // The closing of a deposit account, which the masters' Close opens.
    setDepositClosingScreen([](Session& s, QWidget* opener, const DepositClosingRequest& r) {
        ShowDepositClosing(s, opener, {r.ClType, r.AccountNo, r.AgentNo, r.matuDate, r.matuDate1, r.pledgeConsent});
    });
    // The passbook check, which the deposit closing opens modally on the
    // account it closes.
    setPassbookCheckScreen([](Session& s, QWidget* opener, const PassbookCheckRequest& r) {
        Q_UNUSED(opener);
        std::unique_ptr<frmDailyDepositAcWiseDeposit> check(new frmDailyDepositAcWiseDeposit(s));
        check->setAttribute(Qt::WA_DeleteOnClose, false);
        check->preset(r.acNo, r.name, r.closingDate);
        s.dlg().showModal(check.get());
    });
    setSavingClosingScreen([](Session& s, QWidget* opener, const SavingClosingRequest& r) {
        ShowDepositClosing(s, opener, {r.ClType, r.AccountNo, QString(), QDate(), QDate()});
    });
    // The member closing, which the member masters' Close opens: one
    // instance, given the member's number.
    setMemberClosingScreen([](Session& s, QWidget* opener, const QString& mno) -> QWidget* {
        QWidget* shown = showSingleScreen(opener, QStringLiteral("frmMemberClose"),
                                          [&s] { return openfrmMemberClose(s, nullptr); });
        if (auto* closing = qobject_cast<frmMemberClose*>(shown))
            closing->setMemberNo(mno);
        return shown;
    });
    // The layout of a certificate or notice, which the Setup button of the
    // screen that prints it opens.
    setLayoutSettingsScreen([](Session& s, QWidget* opener, const QString& section, const QString& heading) -> QWidget* {
        QWidget* shown = showSingleScreen(opener, QStringLiteral("frmNoticeSetting"),
                                          [&s] { return openfrmNoticeSetting(s, nullptr); });
        if (auto* settings = qobject_cast<frmNoticeSetting*>(shown)) {
            settings->setSecName(section);
            settings->setHeading(heading);
        }
        return shown;
    });
}

} // namespace kovira
