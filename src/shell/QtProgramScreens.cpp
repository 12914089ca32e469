#include "shell/QtScreenRegistry.h"

#include "books/frmBankBook.h"
#include "books/frmBankReconsilation.h"
#include "books/frmBankSlipEntry.h"
#include "books/frmCashBook.h"
#include "books/frmContra.h"
#include "books/frmJournalEntry.h"
#include "books/frmScrollRegister.h"
#include "closing/frmTrialTarijCommon.h"
#include "forms/QtVoucherDrillDown.h"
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
#include "savings/frmCsavMast.h"
#include "savings/frmDSaveMast.h"
#include "savings/frmDethBenifit.h"
#include "savings/frmOtherSavingMaster.h"
#include "savings/frmSaveTran.h"
#include "savings/frmSavingMaster.h"
#include "shares/frmCertPrint.h"
#include "shares/frmMembTran.h"
#include "shares/frmShareBalanceDifferance.h"
#include "shares/frmShareReg.h"
#include "shell/frmHelpTopic.h"
#include "shell/frmMenuDisplay.h"
#include "shell/frmPending.h"
#include "shell/frmShortCut.h"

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

    // Ledger vouchers: the journal (Transactions menu), the bank slips (the
    // Bank Slip button) and the contra entries, which no menu opens.
    registry.add(QStringLiteral("frmJournalEntry"), &openfrmJournalEntry);
    registry.add(QStringLiteral("frmBankSlipEntry"), &openfrmBankSlipEntry);
    registry.add(QStringLiteral("frmContra"), &openfrmContra);

    // The saving account masters and the death-benefit register.
    registry.add(QStringLiteral("frmSavingMaster"), &openfrmSavingMaster);
    registry.add(QStringLiteral("frmCsavMast"), &openfrmCsavMast);
    registry.add(QStringLiteral("frmOtherSavingMaster"), &openfrmOtherSavingMaster);
    registry.add(QStringLiteral("frmDSaveMast"), &openfrmDSaveMast);
    registry.add(QStringLiteral("frmDethBenifit"), &openfrmDethBenifit);

    // Saving transactions.
    registry.add(QStringLiteral("frmSaveTran"), &openfrmSaveTran);

    // Share capital: deposits and refunds, the share register, certificates
    // and the check of the share ledger against the register.
    registry.add(QStringLiteral("frmMembTran"), &openfrmMembTran);
    registry.add(QStringLiteral("frmShareReg"), &openfrmShareReg);
    registry.add(QStringLiteral("frmCertPrint"), &openfrmCertPrint);
    registry.add(QStringLiteral("frmShareBalanceDifferance"), &openfrmShareBalanceDifferance);

    // The final results: the statements of a period and the year-end
    // transfer.
    registry.add(QStringLiteral("frmTrialTarijCommon"), &openfrmTrialTarijCommon);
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
    screens.add(QStringLiteral("JRNL"), {QStringLiteral("frmJournalEntry"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmJournalEntry(s, p, double(rno)); })});
    screens.add(QStringLiteral("MEMB"), {QStringLiteral("frmMembTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmMembTran(s, p, rno); })});
    screens.add(QStringLiteral("SAVE"), {QStringLiteral("frmSaveTran"), VoucherKey::Rno,
        byRno([](Session& s, QWidget* p, qint64 rno) { return new frmSaveTran(s, p, double(rno)); })});
}

} // namespace kovira
