#include "deposits/frmPimaTran.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/DepositReceipts.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"

#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

TranKind monthlyKind()
{
    return {.screenName = "frmPimaTran", .caption = "Monthly Deposit Transaction", .kind = AccountKind::PIMA,
            .masterTable = "PimaMast", .masterKey = "Num", .typeGroup = "MONTHLY DEPOSIT", .accountCaption = "A/c No",
            .memberField = false, .balanceAfter = false, .auditGuard = false, .postingKey = "MonthlyPosting",
            .accountLabel = "lblNum", .agentField = true};
}

const QString kClosingText = QStringLiteral("This row is part of the account's closing: it is changed or removed only "
                                            "by re-opening the account on its master.");

} // namespace

frmPimaTran::frmPimaTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, monthlyKind(), RcptNo, parent)
{
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { printReceipt(); });
    // The bank's branch is kept with the row but not keyed here.
    for (const char* name : {"txtBranchNm", "lblBranchNm"})
        if (QWidget* w = form().widget(QString::fromLatin1(name)))
            w->setVisible(false);
    load();
}

bool frmPimaTran::keptRowShown() const
{
    return !addMode() && rows().onRow()
           && rows().current().value(QStringLiteral("RptMod")).toString().trimmed() == WriterCode::PCLO;
}

QString frmPimaTran::keptRowText() const
{
    return kClosingText;
}

void frmPimaTran::showAccountAgent(const QString& acNo)
{
    // The holder and the account's agent, closed account or not.
    QSqlQuery q = session().db().query(QStringLiteral("SELECT Name, Ano FROM PimaMast WHERE Num = ?"), {acNo.trimmed()});
    const bool found = q.next();
    const QString ano = found && !q.value(1).isNull() ? q.value(1).toString().trimmed() : QString();
    form().setText(QStringLiteral("lblMName"), found ? q.value(0).toString() : QString());
    form().setText(QStringLiteral("txtAno"), ano);
    QSqlQuery a = session().db().query(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {ano});
    form().setText(QStringLiteral("txtAName"), a.next() ? a.value(0).toString() : QString());
}

void frmPimaTran::showRecord(const QSqlRecord& row)
{
    QtTranForm::showRecord(row);
    guarded(session(), screenName(), QStringLiteral("Store"),
            [&] { showAccountAgent(row.value(QStringLiteral("AcNo")).toString()); });
}

void frmPimaTran::fillRecord(QSqlRecord& row)
{
    QtTranForm::fillRecord(row);
    row.setValue(QStringLiteral("Ano"), form().text(QStringLiteral("txtAno")).trimmed());
}

void frmPimaTran::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    QtTranForm::checkRow(stored, row, adding);
    // Deposits and withdrawals go to open accounts only.
    const QString acNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
    if (!session().db().query(QStringLiteral("SELECT 1 FROM PimaMast WHERE Num = ? AND Cl_Dt IS NULL"), {acNo}).next()) {
        ShowMessage(session(), 1, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("closed account"));
    }
}

// Leaving the account number: padded; the balance shown; only an open
// account is taken (message 27 with none at all, message 1 for this one),
// and its holder, agent and monthly instalment are filled in.
bool frmPimaTran::validateField(const QString& name)
{
    if (name != QLatin1String("txtAcNo"))
        return QtTranForm::validateField(name);
    return accountNoCheck([this](const QString& acNo) {
        Database& db = session().db();
        form().setText(QStringLiteral("txtBalance"),
                       moneyText(accountBalance(db, AccountKind::PIMA, acNo, session().workingDay())));
        if (!db.query(QStringLiteral("SELECT 1 FROM PimaMast WHERE Cl_Dt IS NULL")).next()) {
            ShowMessage(session(), 27, MsgOk, QString(), MsgCrit);
            return false;
        }
        QSqlQuery q = db.query(QStringLiteral("SELECT Name, Ano, MonthlyAmt FROM PimaMast WHERE Num = ? AND Cl_Dt IS NULL"),
                               {acNo});
        if (!q.next()) {
            ShowMessage(session(), 1, MsgOk, QString(), MsgCrit);
            form().setText(QStringLiteral("lblMName"), QString());
            return false;
        }
        showAccountAgent(acNo);
        form().setText(QStringLiteral("txtCr_Amt"), q.value(2).isNull() ? QString() : numberText(q.value(2).toDouble()));
        return true;
    });
}

SavingReceiptEntry frmPimaTran::receiptEntry() const
{
    SavingReceiptEntry e;
    e.recNo = form().text(QStringLiteral("txtRec_No"));
    e.tranDate = parseTypedDate(form().text(QStringLiteral("dtpTranDate"))).value_or(QDate());
    e.acNo = form().text(QStringLiteral("txtAcNo"));
    e.name = form().text(QStringLiteral("lblMName"));
    e.narration = form().text(QStringLiteral("txtNarration"));
    e.crAmt = form().text(QStringLiteral("txtCr_Amt"));
    e.drAmt = form().text(QStringLiteral("txtDr_Amt"));
    return e;
}

void frmPimaTran::printReceipt()
{
    guarded(session(), screenName(), QStringLiteral("Print"),
            [&] { PrintReceipt(session(), buildMonthlyDepositReceipt(session(), receiptEntry())); });
}

QWidget* openfrmPimaTran(Session& session, QWidget* parent)
{
    return new frmPimaTran(session, parent);
}

} // namespace kovira
