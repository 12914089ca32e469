#include "savings/frmCsavTran.h"

#include "core/StringHelpers.h"
#include "core/ErrorDisplay.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Balances.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"
#include "printing/CompWithdrawalVoucher.h"
#include "savings/CsavClearing.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

namespace {

const QString kCaption = QStringLiteral("Compulsory Transaction");

TranKind compulsoryKind()
{
    // The holder's name of an account, and its lookup, come through the
    // view of the accounts with their members' names: CsavMast has a row
    // for every account but keeps no name that the masters write.
    // The account comes first; the cheque number comes before the debit
    // head, which leaving it fills with the cheque's bank head (or the
    // cash head) for the clerk to correct.
    return {.screenName = "frmCsavTran", .caption = kCaption, .kind = AccountKind::CSAV, .masterTable = "vwCsDetail",
            .masterKey = "CsNo", .typeGroup = "COMPULSORY SAVING", .accountCaption = "Comp.No",
            .rowOrder = {"txtAcNo", "txtBalance", "txtRec_No", "dtpTranDate", "cboTranType", "txtDr_Amt", "txtCr_Amt",
                         "txtCr_Ac", "txtChq_No", "txtBankName", "txtDr_Ac", "txtNarration", "txtBranchNm"}};
}

void hideControl(QWidget* host, const char* name)
{
    if (auto* w = host->findChild<QWidget*>(QString::fromLatin1(name)))
        w->setVisible(false);
}

QString nullText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

frmCsavTran::frmCsavTran(Session& session, QWidget* parent, double RcptNo)
    : QtTranForm(session, compulsoryKind(), RcptNo, parent)
{
    // No member number, no counter receipt, no balance after the entry.
    for (const char* name : {"txtMno", "lblMno", "cmdPrint", "lblAfterTransaction"})
        hideControl(this, name);

    // The interest of a clearing, shown only while one is keyed.
    m_lblIntAmt = new QLabel(QStringLiteral("Interest"), form().widget());
    m_lblIntAmt->setObjectName(QStringLiteral("lblIntAmt"));
    m_lblInterest = new QLabel(form().widget());
    m_lblInterest->setObjectName(QStringLiteral("lblInterest"));
    const int row = form().body()->rowCount();
    form().body()->addWidget(m_lblIntAmt, row, 0);
    form().body()->addWidget(m_lblInterest, row, 1);

    auto* clear = new QPushButton(QStringLiteral("C.S. Clear"), form().widget());
    clear->setObjectName(QStringLiteral("cmdCSClose"));
    clear->setAutoDefault(false);
    auto* voucher = new QPushButton(QStringLiteral("Voucher"), form().widget());
    voucher->setObjectName(QStringLiteral("cmdVPrint"));
    voucher->setAutoDefault(false);
    form().buttonBar()->addWidget(clear);
    form().buttonBar()->addWidget(voucher);
    connect(clear, &QPushButton::clicked, this, [this] { clearAccount(); });
    connect(voucher, &QPushButton::clicked, this, [this] { printWithdrawalVoucher(); });

    // The type is applied when its box is left (eventFilter), with the head
    // and narration it proposes, not on every change of its text.
    auto* types = form().get<QComboBox>(QStringLiteral("cboTranType"));
    QObject::disconnect(types, &QComboBox::currentIndexChanged, this, nullptr);
    QObject::disconnect(types, &QComboBox::editTextChanged, this, nullptr);
    guarded(session, screenName(), QStringLiteral("Load"), [&] { loadTypes(); });

    load();
    setClosingMode(false);
}

void frmCsavTran::loadTypes()
{
    auto* types = form().get<QComboBox>(QStringLiteral("cboTranType"));
    types->clear();
    m_dbcr.clear();
    m_bhead.clear();
    m_bnarr.clear();
    // One read, so that the four lists stay aligned by position.
    QSqlQuery q = session().db().query(
        QStringLiteral("SELECT Name, DBCR, BHead, BNarr FROM CoTypMas WHERE WhichModual = ?"), {kind().typeGroup});
    while (q.next()) {
        types->addItem(q.value(0).toString());
        m_dbcr << nullText(q.value(1));
        m_bhead << nullText(q.value(2));
        m_bnarr << nullText(q.value(3));
    }
    types->setCurrentIndex(-1);
}

void frmCsavTran::setClosingMode(bool on)
{
    m_closing = on;
    m_lblIntAmt->setVisible(on);
    m_lblInterest->setVisible(on);
}

void frmCsavTran::enableAmounts()
{
    form().widget(QStringLiteral("txtDr_Amt"))->setEnabled(true);
    form().widget(QStringLiteral("txtCr_Amt"))->setEnabled(true);
}

void frmCsavTran::clearAccount()
{
    doCommand(QStringLiteral("Add"));
    if (addMode())
        setClosingMode(true);
}

void frmCsavTran::showRecord(const QSqlRecord& row)
{
    QtTranForm::showRecord(row);
    setClosingMode(false);
    form().setText(QStringLiteral("txtBalance"), QString());
    enableAmounts();
}

void frmCsavTran::clearFields()
{
    QtTranForm::clearFields();
    m_lblInterest->clear();
    m_interest.reset();
    form().setText(QStringLiteral("txtBalance"), QString());
    setClosingMode(false);
    enableAmounts();
}

void frmCsavTran::applyTranType()
{
    auto* types = form().get<QComboBox>(QStringLiteral("cboTranType"));
    const QString typed = types->currentText();
    // Every entry of that name, in any letter case; the last one counts.
    // Its head and narration, where it has them, take the place of those
    // proposed; a type without them keeps what the screen holds.
    int at = -1;
    for (int i = 0; i < types->count(); ++i)
        if (SameName(types->itemText(i), typed))
            at = i;
    if (at >= 0) {
        types->setCurrentIndex(at);
        applyTypeValue(QStringLiteral("txtDr_Ac"), m_bhead.value(at));
        applyTypeValue(QStringLiteral("txtNarration"), m_bnarr.value(at));
    }
    auto* dr = form().get<QLineEdit>(QStringLiteral("txtDr_Amt"));
    auto* cr = form().get<QLineEdit>(QStringLiteral("txtCr_Amt"));
    if (typed.isEmpty()) {
        dr->setEnabled(true);
        cr->setEnabled(true);
        return;
    }
    const bool credit = m_dbcr.value(at) == QLatin1String("CR");
    cr->setEnabled(credit);
    dr->setEnabled(!credit);
    (credit ? dr : cr)->clear();
}

bool frmCsavTran::validateAccount()
{
    return accountNoCheck([this](const QString& acNo) {
        if (!session().db().query(QStringLiteral("SELECT 1 FROM CsavMast")).next()) {
            ShowMessage(session(), 25, MsgOk, QString(), MsgCrit);
            return false;
        }
        if (!session().db().query(QStringLiteral("SELECT 1 FROM CsavMast WHERE CsNo = ?"), {acNo}).next()) {
            ShowMessage(session(), 26, MsgOk, QString(), MsgCrit);
            return false;
        }
        form().setText(QStringLiteral("lblMName"), GetAccountName(session(), acNo, AccountKind::CSAV));
        // The balance up to today, whatever the date of the entry.
        QString account = acNo;
        const double balance = GetMemberBalances(session(), QString(), CompulsorySaving,
                                                 session().workingDay(), account);
        form().setText(QStringLiteral("txtBalance"), numberText(roundPaise(balance)));
        if (const auto date = parseTypedDate(form().text(QStringLiteral("dtpTranDate"))); addMode() && date)
            CheckAccountOpenOn(session(), account, AccountKind::CSAV, *date, kCaption);
        return true;
    });
}

void frmCsavTran::showInterest(const QString& acNo, const QDate& date)
{
    const CsavClearingInterest ci = CsavInterestToDate(session(), acNo, date);
    if (!ci.found)
        return;
    if (!ci.from.isValid()) {
        m_interest.reset();
        m_lblInterest->clear();
        Notice(session(), kCaption,
               QStringLiteral("Account %1 has neither a last interest date nor an opening date: its interest "
                              "cannot be reckoned. Give the account its opening date first.")
                   .arg(acNo));
        return;
    }
    m_interest = ci.interest;
    m_interestStored = ci.stored;
    m_interestAcNo = acNo;
    m_interestDate = date;
    m_lblInterest->setText(numberText(ci.interest));
    const double balance = parseTypedAmount(form().text(QStringLiteral("txtBalance"))).value_or(0);
    form().setText(QStringLiteral("txtDr_Amt"), numberText(roundPaise(balance + ci.interest)));
}

bool frmCsavTran::validateDate()
{
    const QString name = QStringLiteral("dtpTranDate");
    if (form().isLocked(name))
        return true;
    const auto date = parseTypedDate(form().text(name));
    if (!date || !date->isValid())
        return true;  // the save says what is wrong with it
    // A date after the working date is refused (message 43) before the day
    // lock is asked about it.
    const bool later = session().WorkingDate.isValid() && *date > session().WorkingDate;
    if (later) {
        ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
    } else {
        bool open = false;
        guarded(session(), screenName(), QStringLiteral("Date"), [&] { open = CheckDayOpen(session(), *date); });
        if (!open)
            return false;
    }
    // The interest of a clearing up to that date, shown even for a date the
    // save will refuse.
    if (m_closing)
        guarded(session(), screenName(), QStringLiteral("Date"),
                [&] { showInterest(form().text(QStringLiteral("txtAcNo")).trimmed(), *date); });
    return !later;
}

bool frmCsavTran::validateField(const QString& name)
{
    if (name == QLatin1String("txtAcNo"))
        return validateAccount();
    if (name == QLatin1String("dtpTranDate"))
        return validateDate();
    if (name == QLatin1String("txtCr_Amt") || name == QLatin1String("txtDr_Amt")) {
        // No limit when the field is left: the save weighs a withdrawal.
        if (form().isLocked(name) || parseTypedAmount(form().text(name)))
            return true;
        Notice(session(), kCaption,
               QStringLiteral("\"%1\" %2")
                   .arg(form().text(name), typedAmountRefusal(form().text(name))));
        return false;
    }
    return QtTranForm::validateField(name);
}

bool frmCsavTran::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    // The clerk types the receipt number: nothing is proposed.
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtRec_No"))
        return QtMasterForm::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && name == QLatin1String("cboTranType")
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !fieldsLocked() && isVisible())
        guarded(session(), screenName(), QStringLiteral("TranType"), [&] { applyTranType(); });
    return QtTranForm::eventFilter(watched, event);
}

void frmCsavTran::fillRecord(QSqlRecord& row)
{
    QtTranForm::fillRecord(row);
    // A clearing debits the account with the amount paid less the interest,
    // which its own row pays.
    if (m_closing && addMode())
        row.setValue(QStringLiteral("Dr_Amt"),
                     roundPaise(row.value(QStringLiteral("Dr_Amt")).toDouble() - m_interest.value_or(0)));
}

void frmCsavTran::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString acNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
    if (!acNo.isEmpty()) {
        if (!session().db().query(QStringLiteral("SELECT 1 FROM CsavMast")).next())
            refuseWithMessage(session(), 25);
        if (!session().db().query(QStringLiteral("SELECT 1 FROM CsavMast WHERE CsNo = ?"), {acNo}).next())
            refuseWithMessage(session(), 26);
    }

    if (!adding) {
        // A clearing's two rows keep the account and day its period of
        // interest days names, and the interest it paid.
        const qint64 rno = stored.value(QStringLiteral("Rno")).toLongLong();
        if (const auto clearing = CsavClearingOf(session().db(), rno)) {
            const bool interestRow = clearing->interestRno == rno;
            if (!SameName(acNo, stored.value(QStringLiteral("AcNo")).toString().trimmed())
                || storedDate(stored.value(QStringLiteral("TranDate")))
                       != storedDate(row.value(QStringLiteral("TranDate")))
                || (interestRow && roundPaise(stored.value(QStringLiteral("Dr_Amt")).toDouble())
                                       != roundPaise(row.value(QStringLiteral("Dr_Amt")).toDouble())))
                refuseWithNotice(session(), kCaption,
                                 QStringLiteral("This entry is part of the clearing of account %1 on %2, which paid "
                                                "its interest to that day: its account, date and interest stay as "
                                                "they are. Remove the clearing and enter it again to change them; "
                                                "nothing was saved.")
                                     .arg(stored.value(QStringLiteral("AcNo")).toString().trimmed(),
                                          storedDate(stored.value(QStringLiteral("TranDate")))
                                              .toString(QStringLiteral("dd/MM/yyyy"))));
        }
    }

    if (m_closing && adding) {
        // The interest again, for the account and the date being saved: the
        // one shown may belong to another account or date, or none was
        // computed since the date was not left.
        const QDate date = storedDate(row.value(QStringLiteral("TranDate")));
        if (date.isValid() && !acNo.isEmpty()) {
            const CsavClearingInterest ci = CsavInterestToDate(session(), acNo, date);
            if (!ci.from.isValid())
                refuseWithNotice(session(), kCaption,
                                 QStringLiteral("Account %1 has neither a last interest date nor an opening date: "
                                                "its interest cannot be reckoned, and nothing was saved.")
                                     .arg(acNo));
            if (!m_interest || *m_interest != ci.interest || m_interestAcNo != acNo || m_interestDate != date) {
                form().setText(QStringLiteral("txtBalance"),
                               numberText(roundPaise(accountBalance(session().db(), AccountKind::CSAV, acNo,
                                                                    session().workingDay()))));
                showInterest(acNo, date);
                refuseWithNotice(session(), kCaption,
                                 QStringLiteral("The interest of account %1 up to %2 is %3: the interest and the "
                                                "amount proposed are shown again. Check them and press Update "
                                                "again.")
                                     .arg(acNo, date.toString(QStringLiteral("dd/MM/yyyy")),
                                          numberText(ci.interest)));
            }
            if (row.value(QStringLiteral("Dr_Amt")).toDouble() < 0)
                refuseWithNotice(session(), kCaption,
                                 QStringLiteral("The amount paid at a clearing cannot be less than its interest "
                                                "of %1: nothing was saved.")
                                     .arg(numberText(ci.interest)));
            if (ci.interest != 0)
                CsavInterestHead(session());
        }
    }
    QtTranForm::checkRow(stored, row, adding);
}

QSqlRecord frmCsavTran::writeNew(const QSqlRecord& row)
{
    if (!m_closing)
        return QtTranForm::writeNew(row);

    // A clearing: the interest row and the last interest date first, then the
    // entry row, all under the receipt number the clerk typed.
    const qint64 recNo = qint64(row.value(QStringLiteral("Rec_No")).toDouble());
    const bool ownSeries =
        session().PolicyIni.GetValue(AccountKind::CSAV, QStringLiteral("SapNo")) == QLatin1String("Y");
    const NumberSeriesDef series =
        ownSeries ? kindReceiptSeries(session(), AccountKind::CSAV) : receiptSeries(session());
    if (recNo != 0 && !NumberSeries::claim(session().db(), series, recNo))
        throw KoviraError(QStringLiteral("Receipt number %1 was given at another desk meanwhile; nothing was saved.")
                              .arg(recNo));
    // The balance again, inside the save: another desk may have paid out since.
    const QString acNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
    const double debit = roundPaise(row.value(QStringLiteral("Dr_Amt")).toDouble());
    const double allowed = balanceAllowed(acNo, QSqlRecord());
    if (debit > allowed)
        refuseWithNotice(session(), kCaption,
                         QStringLiteral("The withdrawal of %1 is more than the balance of account %2, %3: nothing "
                                        "was saved.")
                             .arg(numberText(debit), acNo, numberText(allowed)));
    PostCsavClearingInterest(session(), row, m_interest.value_or(0),
                             m_interest ? std::optional<double>(m_interestStored) : std::nullopt);
    return QtMasterForm::writeNew(row);
}

void frmCsavTran::checkRemove(const QSqlRecord& stored)
{
    QtTranForm::checkRemove(stored);
    if (const auto clearing = CsavClearingOf(session().db(), stored.value(QStringLiteral("Rno")).toLongLong()))
        if (const QString why = CsavClearingRemoveRefusal(session().db(), *clearing); !why.isEmpty())
            refuseWithNotice(session(), kCaption, why);
}

void frmCsavTran::removeRow(const QSqlRecord& stored)
{
    const qint64 rno = stored.value(QStringLiteral("Rno")).toLongLong();
    const auto clearing = CsavClearingOf(session().db(), rno);
    QtTranForm::removeRow(stored);
    // A clearing goes whole: its other row, and the period of the days its
    // interest paid.
    if (clearing)
        RemoveCsavClearingRest(session().db(), *clearing, rno);
}

std::optional<CompWithdrawalEntry> frmCsavTran::voucherEntry()
{
    const QString typed = form().text(QStringLiteral("txtDr_Amt"));
    const auto amount = parseTypedAmount(typed);
    if (!amount) {
        Notice(session(), kCaption,
               QStringLiteral("\"%1\" %2 No voucher was printed.")
                   .arg(typed, typedAmountRefusal(typed)));
        return std::nullopt;
    }
    double paid = *amount;
    // The stored entry row of a clearing debits the account with the amount
    // paid less the interest, which the interest row written with it paid.
    if (!addMode() && rows().onRow()) {
        const QSqlRecord stored = rows().current();
        const qint64 rno = stored.value(QStringLiteral("Rno")).toLongLong();
        if (const auto clearing = CsavClearingOf(session().db(), rno); clearing && clearing->entryRno == rno)
            if (const std::optional<TranRow> interest = readTranRow(session().db(), clearing->interestRno))
                paid = roundPaise(paid + interest->Dr_Amt);
    }
    CompWithdrawalEntry e;
    e.acNo = form().text(QStringLiteral("txtAcNo"));
    e.name = form().text(QStringLiteral("lblMName")).trimmed();
    e.tranDate = parseTypedDate(form().text(QStringLiteral("dtpTranDate"))).value_or(QDate());
    e.drAmt = paid;
    e.narration = form().text(QStringLiteral("txtNarration"));
    return e;
}

void frmCsavTran::printWithdrawalVoucher()
{
    guarded(session(), screenName(), QStringLiteral("Voucher"), [&] {
        if (const auto e = voucherEntry())
            PrintWithdrawalVoucher(session(), *e);
    });
}

QWidget* openfrmCsavTran(Session& session, QWidget* parent)
{
    return new frmCsavTran(session, parent);
}

} // namespace kovira
