#include "deposits/frmDailyDepoWithdrawalEntry.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/DailyWithdrawals.h"
#include "deposits/DepositReceipts.h"
#include "deposits/frmPigmiTranAdvance.h"
#include "ledger/AccountNo.h"
#include "ledger/Balances.h"
#include "platform/db/StoredDate.h"

#include <QComboBox>
#include <QPushButton>

namespace kovira {

namespace {

const QString kCaption = QStringLiteral("Daily Deposit Withdrawal Entry");

TranKind withdrawalKind()
{
    return {.screenName = "frmDailyDepoWithdrawalEntry", .caption = kCaption, .kind = AccountKind::PIPG,
            .masterTable = "PipdaMas", .masterKey = "Num", .typeGroup = "DAILY DEPOSIT", .accountCaption = "Num",
            .memberField = false, .balanceAfter = false, .proposeReceiptNo = false, .auditGuard = false,
            .debitHeadLabel = "lblCashbkAc", .rptMod = AccountKind::PIPG, .postingKey = "DailyPosting",
            .accountColumn = "Num", .accountLabel = "lblNum", .rowTable = "PipgTran",
            .ledgerOnlyFields = {"txtChq_No", "txtBankName", "txtBranchNm"}};
}

QString fieldText(const QSqlRecord& row, const char* column)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

frmDailyDepoWithdrawalEntry::frmDailyDepoWithdrawalEntry(Session& session, QWidget* parent)
    : QtTranForm(session, withdrawalKind(), 0, parent)
{
    // The receipt number, the type, the credit amount and the branch are
    // kept but never shown; the receipt is offered after Update.
    for (const char* name : {"txtRec_No", "lblRec_No", "cboTranType", "lblTranType", "txtCr_Amt", "lblCr_Amt",
                             "txtBranchNm", "lblBranchNm"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(false);
    frmPigmiTranAdvance::setUpDailyEntry(*this);
    load();
}

void frmDailyDepoWithdrawalEntry::showBalance(const QString& acNo)
{
    QString account = acNo;
    form().setText(QStringLiteral("txtBalance"),
                   numberText(GetMemberBalances(session(), acNo, DailyDeposit, session().workingDay(), account)));
}

void frmDailyDepoWithdrawalEntry::showRecord(const QSqlRecord& row)
{
    QtTranForm::showRecord(row);
    form().get<QComboBox>(QStringLiteral("cboTranType"))->setEditText(TranCode::Withdrawal);
    // The template shows the balance of ledger accounts only; a daily
    // deposit's stands in its collection rows.
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        if (const QString num = fieldText(row, "Num"); !num.trimmed().isEmpty())
            showBalance(num);
    });
    // The cheque, bank and branch stand on the ledger row only.
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        const std::optional<TranRow> ledger =
            WithdrawalLedgerRow(session().db(), fieldText(row, "Num"), row.value(QStringLiteral("Rec_No")).toDouble());
        form().setText(QStringLiteral("txtChq_No"), ledger ? ledger->Chq_No : QString());
        form().setText(QStringLiteral("txtBankName"), ledger ? ledger->BankName : QString());
        form().setText(QStringLiteral("txtBranchNm"), ledger ? ledger->BranchNm : QString());
    });
}

void frmDailyDepoWithdrawalEntry::clearFields()
{
    QtTranForm::clearFields();
    form().setText(QStringLiteral("dtpTranDate"), session().WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
    for (const char* name : {"txtChq_No", "txtBankName", "txtBranchNm", "lblMName"})
        form().setText(QString::fromLatin1(name), QString());
}

void frmDailyDepoWithdrawalEntry::afterAdd()
{
    if (QWidget* acNo = form().widget(QStringLiteral("txtAcNo")))
        acNo->setFocus();
}

void frmDailyDepoWithdrawalEntry::fillRecord(QSqlRecord& row)
{
    QtTranForm::fillRecord(row);
    row.setValue(QStringLiteral("TranType"), TranCode::Withdrawal);
}

void frmDailyDepoWithdrawalEntry::check(const QSqlRecord& stored, const QSqlRecord& row)
{
    CheckDailyWithdrawal(session(), kCaption, fieldText(row, "Num"), storedDate(row.value(QStringLiteral("TranDate"))),
                         row.value(QStringLiteral("Cr_Amt")).toDouble(), row.value(QStringLiteral("Dr_Amt")).toDouble(),
                         stored.value(QStringLiteral("Rno")).toLongLong());
}

void frmDailyDepoWithdrawalEntry::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    QtTranForm::checkRow(stored, row, adding);
    check(stored, row);
}

QSqlRecord frmDailyDepoWithdrawalEntry::writeNew(const QSqlRecord& row)
{
    QSqlRecord r = row;
    // The number is taken now, under the series' lock.
    r.setValue(QStringLiteral("Rec_No"), double(NumberSeries::take(session().db(), dailyWithdrawalSeries())));
    // The balance again, inside the save: another desk may have paid out since.
    check(QSqlRecord(), r);
    return QtMasterForm::writeNew(r);
}

void frmDailyDepoWithdrawalEntry::writeChanged(const QSqlRecord& stored, const QSqlRecord& row)
{
    check(stored, row);
    QtMasterForm::writeChanged(stored, row);
}

// The withdrawal's ledger row, replaced in the save's transaction: the row it
// had under its stored account and number goes, the new one comes.
void frmDailyDepoWithdrawalEntry::afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added)
{
    const QSqlRecord& was = added ? saved : stored;
    TranRow t;
    t.Rec_No = saved.value(QStringLiteral("Rec_No")).toDouble();
    t.Sid = 0;
    t.M_Type = AccountKind::PIPG;
    t.AcNo = fieldText(saved, "Num");
    t.TranDate = storedDate(saved.value(QStringLiteral("TranDate")));
    t.TranType = TranCode::Withdrawal;
    t.Cr_Amt = saved.value(QStringLiteral("Cr_Amt")).toDouble();
    t.Dr_Amt = saved.value(QStringLiteral("Dr_Amt")).toDouble();
    t.Cr_Ac = fieldText(saved, "Cr_Ac");
    t.Dr_Ac = fieldText(saved, "Dr_Ac");
    t.Narration = saved.value(QStringLiteral("Narration")).toString();
    t.Chq_No = form().text(QStringLiteral("txtChq_No"));
    t.BankName = form().text(QStringLiteral("txtBankName"));
    t.BranchNm = form().text(QStringLiteral("txtBranchNm"));
    t.RptMod = AccountKind::PIPG;
    t.Payment = QStringLiteral("");
    t.AddUser = postingUser(session());
    ReplaceWithdrawalLedgerRow(session().db(), fieldText(was, "Num"), was.value(QStringLiteral("Rec_No")).toDouble(), t);
}

void frmDailyDepoWithdrawalEntry::removeRow(const QSqlRecord& stored)
{
    RemoveWithdrawalLedgerRow(session().db(), fieldText(stored, "Num"), stored.value(QStringLiteral("Rec_No")).toDouble());
    QtTranForm::removeRow(stored);
}

void frmDailyDepoWithdrawalEntry::afterSaved(bool)
{
    const QString acNo = form().text(QStringLiteral("txtAcNo")).trimmed();
    guarded(session(), screenName(), QStringLiteral("Update"), [&] {
        if (!acNo.isEmpty())
            showBalance(acNo);
    });
    offerReceipt();
}

void frmDailyDepoWithdrawalEntry::offerReceipt()
{
    if (!rows().onRow())
        return;
    const QSqlRecord row = rows().current();
    guarded(session(), screenName(), QStringLiteral("Print"), [&] {
        OfferReceipt(session(), [&] {
            return buildDailyWithdrawalReceipt(session(), fieldText(row, "Num"),
                                               row.value(QStringLiteral("Rec_No")).toDouble());
        });
    });
}

// Leaving the account number: padded to six characters; an account the
// master does not hold keeps the focus; a known one shows its holder, its
// balance, and the holder's name as the narration.
bool frmDailyDepoWithdrawalEntry::validateField(const QString& name)
{
    if (name == QLatin1String("txtDr_Amt")) {
        if (form().isLocked(name))
            return true;
        const QString typed = form().text(name);
        const auto amount = parseTypedAmount(typed);
        if (!amount) {
            Notice(session(), kCaption,
                   QStringLiteral("\"%1\" %2")
                       .arg(typed, typedAmountRefusal(typed)));
            return false;
        }
        const double balance = parseTypedAmount(form().text(QStringLiteral("txtBalance"))).value_or(0);
        if (*amount > roundPaise(balance)) {
            Notice(session(), kCaption,
                   QStringLiteral("The withdrawal of %1 is more than the balance of the account, %2.")
                       .arg(numberText(*amount), numberText(balance)));
            return false;
        }
        return true;
    }
    if (name != QLatin1String("txtAcNo"))
        return QtTranForm::validateField(name);
    return accountNoCheck([this](const QString& acNo) {
        QSqlQuery q = session().db().query(QStringLiteral("SELECT Name FROM PipdaMas WHERE Num = ?"), {acNo});
        if (!q.next())
            return false;
        const QString holder = q.value(0).isNull() ? QString() : q.value(0).toString();
        form().setText(QStringLiteral("lblMName"), holder);
        showBalance(acNo);
        form().setText(QStringLiteral("txtNarration"), holder);
        return true;
    });
}

QWidget* openfrmDailyDepoWithdrawalEntry(Session& session, QWidget* parent)
{
    return new frmDailyDepoWithdrawalEntry(session, parent);
}

} // namespace kovira
