#include "loans/frmLoanTran.h"
#include "core/StringHelpers.h"
#include "core/Language.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormControls.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountNo.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "loans/LoanTransactions.h"
#include "loans/frmLoanTranAdv.h"
#include "platform/Errors.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"
#include "printing/CounterReceipt.h"
#include "printing/VoucherRecord.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

TranKind loanKind()
{
    return {.screenName = "frmLoanTran", .caption = "Loan Installment", .kind = AccountKind::LOAN,
            .masterTable = "LoanMast", .masterKey = "Lno", .masterName = "Mno", .masterMember = "Mno",
            .typeGroup = "LOAN", .accountCaption = "Loan No", .balanceAfter = false, .auditGuard = false,
            .postingKey = "LoanPosting", .accountLabel = "lblLno", .creditHeadFromSetting = false,
            .debitFromBalance = false};
}

} // namespace

frmLoanTran::frmLoanTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, loanKind(), RcptNo, parent)
{
    guarded(session, screenName(), QStringLiteral("Load"), [&] { loadTypeHeads(); });
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { printReceipt(); });
    auto* advance = new QPushButton(QStringLiteral("Advance"), form().widget());
    advance->setObjectName(QStringLiteral("cmdAdvanceLT"));
    advance->setAutoDefault(false);
    form().buttonBar()->addWidget(advance);
    connect(advance, &QPushButton::clicked, this, [this] { frmLoanTranAdv::showShared(this->session(), this); });
    if (auto* types = form().get<QComboBox>(QStringLiteral("cboTranType"))) {
        types->setFont(QFont(QStringLiteral("Arial"), 10));
        SayWhereListIsFilled(types, MasterList::TranTypes);
    }
    if (QWidget* balance = form().widget(QStringLiteral("txtBalance")))
        balance->installEventFilter(this);
    load();
}

void frmLoanTran::loadTypeHeads()
{
    m_bHead.clear();
    m_bNarr.clear();
    QSqlQuery q = session().db().query(
        QStringLiteral("SELECT Name, BHead, BNarr FROM CoTypMas WHERE WhichModual = ?"), {QStringLiteral("LOAN")});
    while (q.next()) {
        m_bHead << (q.value(1).isNull() ? QString() : q.value(1).toString());
        m_bNarr << (q.value(2).isNull() ? QString() : q.value(2).toString());
    }
}

void frmLoanTran::ApplyTranType()
{
    auto* types = form().get<QComboBox>(QStringLiteral("cboTranType"));
    const QString typed = types->currentText();
    if (typed.isEmpty())
        return;
    int chosen = -1;
    // Every entry of that name, as the list compares names; the last one wins.
    for (int i = 0; i < types->count(); ++i)
        if (SameName(types->itemText(i), typed))
            chosen = i;
    if (chosen < 0)
        return;
    types->setCurrentIndex(chosen);
    // The type's head and narration, where it has them; a type without
    // them keeps what the screen holds.
    applyTypeValue(QStringLiteral("txtDr_Ac"), m_bHead.value(chosen));
    applyTypeValue(QStringLiteral("txtNarration"), m_bNarr.value(chosen));
}

void frmLoanTran::showRecord(const QSqlRecord& row)
{
    QtTranForm::showRecord(row);
    const QString lno = row.value(QStringLiteral("AcNo")).toString();
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        form().setText(QStringLiteral("lblMName"), LoanHolderName(session(), lno));
    });
}

void frmLoanTran::clearFields()
{
    QtTranForm::clearFields();
    // The credit head comes with the loan's product.
    form().setText(QStringLiteral("txtCr_Ac"), QString());
}

void frmLoanTran::fillRecord(QSqlRecord& row)
{
    QtTranForm::fillRecord(row);
    // A new payment to the borrower is a payout of the loan.
    if (addMode() && row.value(QStringLiteral("Dr_Amt")).toDouble() > 0)
        row.setValue(QStringLiteral("Payment"), PaymentMark::Payout);
}

// In the save's transaction: a payout row as written keeps the loan within
// its sanction.
void frmLoanTran::afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool adding)
{
    QtTranForm::afterWrite(stored, saved, adding);
    // A hand charge's days follow its amount, in the save's transaction.
    if (!adding)
        if (const std::optional<double> interest = handChargeChange(stored, saved))
            ChangeCoverInterest(session().db(), CoverBy::Hand, stored.value(QStringLiteral("Rno")).toDouble(),
                                AccountKind::LOAN, *interest);
    const qint64 rno = saved.value(QStringLiteral("Rno")).toLongLong();
    QSqlQuery q = session().db().query(
        QStringLiteral("SELECT AcNo, Dr_Amt FROM TranMast WHERE Rno = ? AND ") + LoanPayoutCondition(), {rno});
    if (q.next())
        RequirePayoutWithinSanction(session(), kind().caption, q.value(0).toString(), q.value(1).toDouble(), rno);
}

namespace {

// The row as a change leaves it: the stored row with the fields' values.
TranRow changedRow(const QSqlRecord& stored, const QSqlRecord& row)
{
    QSqlRecord changed = stored;
    for (int i = 0; i < row.count(); ++i)
        if (const int at = changed.indexOf(row.fieldName(i)); at >= 0)
            changed.setValue(at, row.value(i));
    return tranRowOf(changed);
}

} // namespace

// A row that charged the loan's interest by hand keeps its days in the
// loan's interest record under its Rno, at its amount (interest/MultiEntry.h).
// A change keeps it a charge of that loan's interest: its amount (the days
// then charged that), its date or narration may change; another loan, a
// head that is not the loan's interest head, or a credit would leave the
// days covered by no charge, and is refused in words. Returns the period's
// new interest; none for a row that charged no days.
std::optional<double> frmLoanTran::handChargeChange(const QSqlRecord& stored, const QSqlRecord& row)
{
    const double rno = stored.value(QStringLiteral("Rno")).toDouble();
    const QList<CoverPeriod> days = CoversBy(session().db(), CoverBy::Hand, rno, AccountKind::LOAN);
    if (days.isEmpty())
        return std::nullopt;
    const TranRow r = changedRow(stored, row);
    const CoverPeriod& p = days.first();
    const bool sameLoan = sameEngineName(r.AcNo.trimmed(), p.acNo.trimmed()) && baseKind(r.M_Type.trimmed()) == AccountKind::LOAN;
    const bool charge = roundPaise(r.Cr_Amt) == 0 && roundPaise(r.Dr_Amt) > 0;
    if (!sameLoan || !charge || HandInterestLegs(session(), {r}).isEmpty())
        refuseWithNotice(session(), kind().caption,
                         QStringLiteral("This row charged the interest of LOAN %1 by hand for the days %2 to %3, and "
                                        "its interest record keeps those days as charged by it: a change keeps it a "
                                        "charge of that loan's interest, on its debit side, under its interest head. "
                                        "Change its amount (the days are then charged that) or its date, or remove "
                                        "the row, which gives the days back; nothing was saved.")
                             .arg(p.acNo.trimmed(), p.from.toString(QStringLiteral("dd/MM/yyyy")),
                                  p.upto.toString(QStringLiteral("dd/MM/yyyy"))));
    return roundPaise(r.Dr_Amt);
}

namespace {

// The row debits a loan under its interest head or code: a charge of the
// loan's interest by hand (InterestOwed.h). The leg, when it is one.
std::optional<HandInterestLeg> handCharge(Session& session, const TranRow& r)
{
    if (baseKind(r.M_Type.trimmed()) != AccountKind::LOAN || roundPaise(r.Dr_Amt) <= 0 || roundPaise(r.Cr_Amt) != 0)
        return std::nullopt;
    const QList<HandInterestLeg> legs = HandInterestLegs(session, {r});
    if (legs.isEmpty())
        return std::nullopt;
    return legs.first();
}

} // namespace

// A charge of a loan's interest by hand covers named days of its interest
// record, which the Multi Entry keeps under "Interest Upto"; this screen
// names no days. A new row charging interest, or a row changed into one,
// would cover none, and the next run or closing would charge those days
// again: refused in words naming the days to give and where. A stored row
// that was such a charge already stays one (handChargeChange keeps its days).
void frmLoanTran::refuseUncoveredHandCharge(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const std::optional<HandInterestLeg> leg = handCharge(session(), changedRow(stored, row));
    if (!leg || (!adding && handCharge(session(), tranRowOf(stored))))
        return;
    const InterestCover c = ReadInterestCover(session().db(), AccountKind::LOAN, leg->acNo);
    const QString days =
        c.start.isValid()
            ? QStringLiteral(": its days then run from %1, the day after its last interest date, to that day")
                  .arg(c.start.toString(QStringLiteral("dd/MM/yyyy")))
            : QString();
    refuseWithNotice(session(), kind().caption,
                     QStringLiteral("This row charges interest to LOAN %1 by hand, under %2, and names no days of its "
                                    "interest record, so the next interest run or closing would charge those days "
                                    "again. Interest charged by hand is posted through the Multi Entry, with "
                                    "\"Interest Upto\" the last day it charges%3; nothing was saved.")
                         .arg(leg->acNo, leg->what, days));
}

void frmLoanTran::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    // A stored row is changed only on an open day, whatever its new date.
    if (!adding) {
        const QDate was = storedDate(stored.value(QStringLiteral("TranDate")));
        if (was.isValid() && !CheckDayOpen(session(), was))
            throw Refused(QStringLiteral("day not open"));
    }
    // The template refuses an entry with no amount.
    QtTranForm::checkRow(stored, row, adding);
    // An instalment is received only on a loan that has been paid out.
    if (row.value(QStringLiteral("Cr_Amt")).toDouble() > 0)
        if (const QString why = LoanNotDisbursedRefusal(session().db(), row.value(QStringLiteral("AcNo")).toString(),
                                                        storedDate(row.value(QStringLiteral("TranDate"))));
            !why.isEmpty())
            refuseWithNotice(session(), kind().caption, why);
    if (!adding)
        handChargeChange(stored, row);
    refuseUncoveredHandCharge(stored, row, adding);
}

// A row that charged the loan's interest by hand keeps its days in the
// loan's interest record under its Rno (interest/MultiEntry.h): removed, the
// row gives them back, unless a later period stands after them.
void frmLoanTran::checkRemove(const QSqlRecord& stored)
{
    QtTranForm::checkRemove(stored);
    if (const QString why = RemoveCoverRefusal(session().db(), CoverBy::Hand,
                                               stored.value(QStringLiteral("Rno")).toDouble(), AccountKind::LOAN);
        !why.isEmpty())
        refuseWithNotice(session(), kind().caption, why);
}

void frmLoanTran::removeRow(const QSqlRecord& stored)
{
    QtTranForm::removeRow(stored);
    RemoveCover(session().db(), CoverBy::Hand, stored.value(QStringLiteral("Rno")).toDouble(), AccountKind::LOAN);
}

bool frmLoanTran::validateLoan()
{
    return accountNoCheck(
        [this](const QString& lno) {
            form().setText(QStringLiteral("txtBalance"),
                           moneyText(accountBalance(session().db(), AccountKind::LOAN, lno, session().workingDay())));
            if (!session().db().query(QStringLiteral("SELECT 1 FROM LoanMast")).next()) {
                ShowMessage(session(), 24, MsgOk, QString(), MsgCrit);
                return false;
            }
            QSqlQuery q =
                session().db().query(QStringLiteral("SELECT cl_Dt, LoanType FROM LoanMast WHERE Lno = ?"), {lno});
            if (!q.next()) {
                ShowMessage(session(), 23, MsgOk, QString(), MsgCrit);
                return false;
            }
            if (!q.value(0).isNull())
                Notice(session(), QStringLiteral("Error"),
                       QStringLiteral("A/c Closed earlier you should avoid to make more Transactions"),
                       MessageIcon::Critical);
            form().setText(QStringLiteral("lblMName"), LoanHolderName(session(), lno));
            const QString product = q.value(1).isNull() ? QString() : q.value(1).toString().trimmed();
            if (LoanProductByName(session().db(), product))
                form().setText(QStringLiteral("txtCr_Ac"), ProductLoanHead(session(), product));
            return true;
        },
        6, true);
}

bool frmLoanTran::validateField(const QString& name)
{
    if (name == QLatin1String("txtAcNo"))
        return validateLoan();
    if (name == QLatin1String("cboTranType")) {
        if (!form().isLocked(name))
            ApplyTranType();
        return true;
    }
    if (name == QLatin1String("txtCr_Amt") && !form().isLocked(name)) {
        const auto amount = parseTypedAmount(form().text(name));
        if (!amount) {
            Notice(session(), kind().caption,
                   QStringLiteral("\"%1\" %2")
                       .arg(form().text(name), typedAmountRefusal(form().text(name))));
            return false;
        }
        if (*amount > 0)
            form().setText(QStringLiteral("txtDr_Amt"), QString());
        const double outstanding = -leadingNumber(form().text(QStringLiteral("txtBalance")));
        if (*amount > outstanding
            && Notice(session(), QStringLiteral("Confirmation"),
                      QStringLiteral("Installment Amount is Larger then Present Balance do you want to Continue ?"),
                      MessageIcon::Question, MessageButtons::YesNo)
                   != Answer::Yes)
            return false;
        return true;
    }
    if (name == QLatin1String("txtDr_Amt") && !form().isLocked(name)) {
        const auto amount = parseTypedAmount(form().text(name));
        if (amount && *amount > 0)
            form().setText(QStringLiteral("txtCr_Amt"), QString());
    }
    return QtTranForm::validateField(name);
}

QString frmLoanTran::lookup(const QString& field, const QString& text)
{
    // The open loans, by their borrowers' names.
    if (field == QLatin1String("txtAcNo"))
        return ShowLookup(session(), QStringLiteral("vwLoanIndex"), QStringLiteral("Name"), text, QStringLiteral("Lno"));
    return QtTranForm::lookup(field, text);
}

bool frmLoanTran::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    // The instalment is offered as the credit amount is entered while adding;
    // an amount the clerk typed there stays.
    if (event->type() == QEvent::FocusIn && addMode() && name == QLatin1String("txtCr_Amt")) {
        guarded(session(), screenName(), QStringLiteral("Cr_Amt"), [&] {
            QSqlQuery q = session().db().query(QStringLiteral("SELECT InstAmt FROM LoanMast WHERE Lno = ?"),
                                               {form().text(QStringLiteral("txtAcNo")).trimmed()});
            if (q.next())
                propose(name, q.value(0).isNull() ? QString() : moneyText(q.value(0).toDouble()));
        });
    }
    // A double click on the balance opens the loan's ledger.
    if (event->type() == QEvent::MouseButtonDblClick && name == QLatin1String("txtBalance")) {
        AccountLedgerRequest r;
        r.Gtp = AccountKind::LOAN;
        r.Tab_Name = QStringLiteral("LoanIndex");
        r.Ser_fild = QStringLiteral("NAME");
        r.Ret_fild = QStringLiteral("LNO");
        r.accountLabel = LanguageCaption(session(), QStringLiteral("lblLno")).text;
        r.acNo = form().text(QStringLiteral("txtAcNo"));
        guarded(session(), screenName(), QStringLiteral("Ledger"), [&] { openAccountLedger(session(), this, r); });
        return true;
    }
    return QtTranForm::eventFilter(watched, event);
}

SavingReceiptEntry frmLoanTran::receiptEntry() const
{
    // The stored row, never what is being typed.
    SavingReceiptEntry e;
    const QSqlRecord row = rows().current();
    const auto amount = [&](const char* column) {
        const double v = row.value(QString::fromLatin1(column)).toDouble();
        return v > 0 ? moneyText(v) : QString();
    };
    const double recNo = row.value(QStringLiteral("Rec_No")).toDouble();
    e.recNo = recNo > 0 ? numberText(recNo) : QString();
    e.tranDate = storedDate(row.value(QStringLiteral("TranDate")));
    e.acNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
    e.name = LoanHolderName(session(), e.acNo);
    e.narration = row.value(QStringLiteral("Narration")).toString();
    e.crAmt = amount("Cr_Amt");
    e.drAmt = amount("Dr_Amt");
    const bool english = session().Language == QLatin1String("English");
    if (parseTypedAmount(e.crAmt).value_or(0) > 0)
        e.description = english ? QStringLiteral("Loan Installment") : QStringLiteral("LON HpTO");
    else
        e.description = english ? QStringLiteral("New Loan Given") : QStringLiteral("NVI LON");
    return e;
}

void frmLoanTran::printReceipt()
{
    guarded(session(), screenName(), QStringLiteral("Print"), [&] {
        if (addMode() || !rows().onRow())
            refuseWithNotice(session(), kind().caption,
                             QStringLiteral("Save the entry first: the receipt is printed from the entry saved."));
        const SavingReceiptEntry e = receiptEntry();
        Voucher v = buildSavingReceipt(session(), e);
        // The loan receipt carries its number as it stands, 0 or not.
        v.record.setText(QStringLiteral("RecNo"), e.recNo);
        PrintReceipt(session(), v);
    });
}

QWidget* openfrmLoanTran(Session& session, QWidget* parent)
{
    return new frmLoanTran(session, parent);
}

} // namespace kovira
