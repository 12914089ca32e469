#include "loans/frmDailyDepositLoan.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountLookups.h"
#include "ledger/LoanProducts.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "loans/LoanAccounts.h"
#include "loans/QtLoanProductBoxes.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/CounterReceipt.h"

#include <QComboBox>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDailyDepositLoan");
const QString kTitle = QStringLiteral("Loan against Daily Deposit");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString& kProducts = kLoanProductBox;
const QString kMode = QStringLiteral("Combo3");

QString shownDate(const QDate& d)
{
    return d.isValid() ? d.toString(kDate) : QString();
}

double leadingValue(const QString& text)
{
    return parseTypedDecimal(text).value_or(0.0);
}

QtMasterForm::Setup dailyLoanSetup()
{
    auto s = QtMasterForm::Setup::overTable(kScreen, kTitle, QStringLiteral("LoanMast"), QStringLiteral("Lno"),
                                            QStringLiteral("txtLno"));
    s.query = QStringLiteral("SELECT * FROM LoanMast WHERE FrmType = 'PIPG' ORDER BY Lno");
    s.focusColours = true;
    s.changeStatusFields = {QStringLiteral("txtLno"), QStringLiteral("txtROI")};
    s.lookups = {{QStringLiteral("txtNum"), {QStringLiteral("PipdaMas"), QStringLiteral("Num"), QStringLiteral("Num")}},
                 {QStringLiteral("txtCr_Ac"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}}};
    s.controls = {
        {.name = "lblHeading", .kind = FieldKind::Label, .caption = "Loan Against Daily Deposit"},
        {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .column = "LoanType", .tag = "2",
         .label = "lblLoanType"},
        {.name = "cboCode", .kind = FieldKind::Combo, .sameRow = true},
        {.name = "txtLno", .kind = FieldKind::Text, .caption = "Loan No", .column = "Lno", .width = 6, .tag = "1",
         .label = "lblLno"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "Find", .sameRow = true},
        {.name = "txtNum", .kind = FieldKind::Text, .caption = "Num", .column = "FrmAcNo", .width = 6, .tag = "1",
         .label = "lblNum"},
        {.name = "txtName", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
        {.name = "txtANO", .kind = FieldKind::Display, .caption = "Ano", .width = 6, .tag = "1", .label = "lblANO"},
        {.name = "txtAName", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
        {.name = "txtDeposit", .kind = FieldKind::Display, .caption = "Deposit", .width = 10, .tag = "1",
         .label = "lblDeposit", .alignRight = true},
        {.name = "txtPOp_Date", .kind = FieldKind::Display, .caption = "Date", .width = 10, .tag = "1",
         .label = "lblPOp_Date", .sameRow = true},
        {.name = "txtPeriod", .kind = FieldKind::Display, .caption = "Period", .width = 10, .tag = "1",
         .label = "lblPeriod", .sameRow = true},
        {.name = "txtLoanAmt", .kind = FieldKind::Amount, .caption = "Loan Amt", .column = "LoanAmt", .width = 10,
         .tag = "1", .label = "lblLoanAmt", .noSign = true},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "ROI", .column = "Roi", .width = 5, .tag = "1",
         .label = "lblROI", .sameRow = true},
        {.name = "dtpSecDate", .kind = FieldKind::Date, .caption = "Sanctioned  Date", .column = "SecDate",
         .tag = "1", .label = "lblSecDate"},
        {.name = "dtpLastIntDate", .kind = FieldKind::Date, .caption = "Last Int.Date", .column = "LastIntDate",
         .tag = "1", .label = "lblLastIntDate", .sameRow = true},
        {.name = "txtOp_Baldue", .kind = FieldKind::Amount, .caption = "Opening Bal.", .column = "Op_Baldue",
         .width = 10, .tag = "1", .label = "lblOp_Baldue", .sameRow = true, .noSign = true},
        {.name = "Combo3", .kind = FieldKind::Combo, .caption = "Amount Paid by", .tag = "1", .label = "lblCombo3"},
        {.name = "txtClBalTrAcNo", .kind = FieldKind::Text, .caption = "Trans. A/c No.", .width = 10, .tag = "1",
         .label = "lblClBalTrAcNo", .sameRow = true},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10, .tag = "1",
         .label = "lblChq_No"},
        {.name = "txtRec_No", .kind = FieldKind::Text, .caption = "Rec. No", .width = 10, .tag = "1",
         .label = "lblRec_No", .sameRow = true},
        {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "CR A/c", .width = 50, .tag = "2",
         .label = "lblCr_Ac"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 150, .tag = "2",
         .label = "lblNarration"},
    };
    return s;
}

} // namespace

frmDailyDepositLoan::frmDailyDepositLoan(Session& session, QWidget* parent)
    : QtMasterForm(session, dailyLoanSetup(), parent)
{
    move(0, 0);
    fillLoanProductBoxes(
        session, form(), kScreen, QStringLiteral("Load"),
        [](const LoanProduct& p) { return SecuredKindOfLink(p.linkWith) == AccountKind::PIPG; },
        [this] {
            if (addMode())
                productChosen();
        },
        MasterList::DailyDepositLoanTypes);
    auto* mode = form().get<QComboBox>(kMode);
    mode->addItems(DailyLoanModes());
    connect(mode, &QComboBox::currentTextChanged, this, [this](const QString& m) { showPaymentFields(m); });

    // Never shown: they carry their columns.
    for (const char* name : {"cboCode", "dtpLastIntDate", "lblLastIntDate", "txtOp_Baldue", "lblOp_Baldue"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(false);
    form().onClick(QStringLiteral("cmdFind"), [this] { cmdFind_Click(); });

    load();
    showPaymentFields(mode->currentText());
}

QString frmDailyDepositLoan::product() const
{
    return form().text(kProducts).trimmed();
}

// The section of the product on the screen: the shown loan's own product,
// or the one chosen for a new loan.
QString frmDailyDepositLoan::productSection() const
{
    const auto p = LoanProductByName(session().db(), product());
    return p ? LoanProductSection(p->code) : QStringLiteral("LOAN");
}

void frmDailyDepositLoan::productChosen()
{
    guarded(session(), screenName(), QStringLiteral("Loan Type Validate"), [&] {
        const QString chosen = product();
        if (chosen.isEmpty())
            return;
        if (const auto next = m_number.propose(session(), chosen))
            form().setText(QStringLiteral("txtLno"), *next);
    });
}

void frmDailyDepositLoan::showPaymentFields(const QString& mode)
{
    const bool counter = mode == DailyLoanMode::CashBank;
    if (!counter && DailyLoanTransferKind(mode).isEmpty())
        return;
    for (const char* name : {"lblCr_Ac", "txtCr_Ac", "lblChq_No", "txtChq_No"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(counter);
    for (const char* name : {"lblClBalTrAcNo", "txtClBalTrAcNo"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(!counter);
}

void frmDailyDepositLoan::showDepositDetails(const DailyDepositAccount& a)
{
    form().setText(QStringLiteral("txtName"), a.name);
    form().setText(QStringLiteral("txtANO"), a.ano);
    form().setText(QStringLiteral("txtAName"), a.agentName);
    form().setText(QStringLiteral("txtPOp_Date"), shownDate(a.opened));
    form().setText(QStringLiteral("txtPeriod"),
                   QStringLiteral("%1 / %2").arg(MonthsRun(a.opened, session().WorkingDate)).arg(numberText(a.period)));
}

void frmDailyDepositLoan::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        const QString num = row.value(QStringLiteral("FrmAcNo")).toString().trimmed();
        const QString lno = row.value(QStringLiteral("Lno")).toString().trimmed();
        const QDate sanctioned = storedDate(row.value(QStringLiteral("SecDate")));
        form().setText(QStringLiteral("dtpSecDate"), shownDate(sanctioned));
        form().setText(QStringLiteral("dtpLastIntDate"), shownDate(storedDate(row.value(QStringLiteral("LastIntDate")))));
        // The deposit as it stood on the sanction day.
        form().setText(QStringLiteral("txtDeposit"), numberText(DailyDepositBalance(session(), num, sanctioned)));
        if (const auto a = ReadDailyDepositAccount(session().db(), num)) {
            showDepositDetails(*a);
        } else {
            for (const char* name : {"txtANO", "txtAName", "txtPOp_Date", "txtPeriod"})
                form().setText(QString::fromLatin1(name), QString());
        }
        form().setText(QStringLiteral("txtName"), GetAccountName(session(), num, AccountKind::PIPG));

        // How it was paid out, read back from its legs.
        const DailyLoanPayment paid = ReadDailyLoanPayment(session().db(), lno);
        form().setText(kMode, paid.mode);
        form().setText(QStringLiteral("txtCr_Ac"), paid.cashHead);
        form().setText(QStringLiteral("txtChq_No"), paid.chqNo);
        form().setText(QStringLiteral("txtClBalTrAcNo"), paid.transferAcNo);
        form().setText(QStringLiteral("txtNarration"), QString());
    });
}

void frmDailyDepositLoan::clearFields()
{
    // The payment fields and the receipt number stay as they were.
    QHash<QString, QString> kept;
    for (const char* name : {"txtClBalTrAcNo", "txtCr_Ac", "txtChq_No", "txtNarration", "txtRec_No"})
        kept.insert(QString::fromLatin1(name), form().text(QString::fromLatin1(name)));
    QtMasterForm::clearFields();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        form().setText(it.key(), it.value());
    chooseFirstLoanProduct(form());
    for (const char* name : {"txtName", "txtANO", "txtAName", "txtDeposit", "txtPOp_Date", "txtPeriod"})
        form().setText(QString::fromLatin1(name), QString());
    // A new loan is proposed the working date.
    const QDate working = session().WorkingDate;
    form().setText(QStringLiteral("dtpSecDate"), shownDate(working));
    form().setText(QStringLiteral("dtpLastIntDate"), shownDate(working.isValid() ? working.addDays(-1) : QDate()));
    m_number.clear();
    m_accepted.reset();
}

void frmDailyDepositLoan::afterAdd()
{
    form().widget(kProducts)->setFocus();
    productChosen();
}

bool frmDailyDepositLoan::validateField(const QString& name)
{
    if (name == QLatin1String("txtLno"))
        return loanNoCheck();
    if (name == QLatin1String("txtNum"))
        return depositCheck();
    if (name == QLatin1String("txtLoanAmt"))
        return amountCheck();
    if (name == QLatin1String("txtClBalTrAcNo"))
        return transferAccountCheck();
    if (name == QLatin1String("txtChq_No"))
        chequeNoCheck();
    if (name == QLatin1String("dtpSecDate"))
        return sanctionDateCheck();
    return true;
}

// Leaving the loan number: padded; the number of a stored loan against a
// daily deposit shows that loan (message 7), that of another kind of loan is
// refused.
bool frmDailyDepositLoan::loanNoCheck()
{
    StoredNumberCheck c;
    c.field = QStringLiteral("txtLno");
    c.keyColumn = QStringLiteral("Lno");
    c.step = QStringLiteral("Sno Validate");
    c.inUse = [this](const QString& lno) { return LoanNoInUse(session().db(), lno); };
    c.icon = MsgEx2;
    c.shown = [this] { m_number.clear(); };
    c.proposed = m_number.proposed();
    c.proposeAgain = [this] { return m_number.propose(session(), product()).value_or(QString()); };
    return storedNumberCheck(c);
}

// Leaving the deposit account: a loan still running on it is mentioned; the
// holder, the agent, the balance and the age are shown, and the amount and
// rate proposed.
bool frmDailyDepositLoan::depositCheck()
{
    // An empty account passes: the save asks for it.
    return paddedNumberCheck(QStringLiteral("txtNum"), 6, QStringLiteral("Num Validate"), true, [&](const QString& num) {
        Database& db = session().db();
        if (const QString running = RunningLoanOnDeposit(db, num); !running.isEmpty())
            Notice(session(), QStringLiteral("Information"),
                   QStringLiteral("Previous Loan already Continue, Old Loan No is : ") + running,
                   MessageIcon::Information);
        const auto account = ReadDailyDepositAccount(db, num);
        if (!account) {
            ShowMessage(session(), 1, MsgOk, QString(), MsgCrit);
            form().setText(QStringLiteral("txtName"), QString());
            return false;
        }
        showDepositDetails(*account);
        const double deposit = DailyDepositBalance(session(), num, session().WorkingDate);
        form().setText(QStringLiteral("txtDeposit"), numberText(deposit));
        const QString section = productSection();
        form().setText(QStringLiteral("txtROI"), session().PolicyIni.GetValue(section, QStringLiteral("ROI")));
        const double limit = DailyLoanLimit(DailyLoanPercent(session(), section), deposit);
        form().setText(QStringLiteral("txtLoanAmt"), numberText(limit));
        m_accepted.reset();
        return true;
    });
}

bool frmDailyDepositLoan::amountWithinLimitOrAccepted(const QString& num, double amount, double limit)
{
    if (amount <= limit)
        return true;
    if (m_accepted && m_accepted->first == num && m_accepted->second == amount)
        return true;
    const Answer a = Notice(session(), QStringLiteral("Confirmation"),
                            QStringLiteral("Loan amount is larger then the Maximum limit,\nAre you sure to go ahed ?"),
                            MessageIcon::Question, MessageButtons::YesNo);
    if (a != Answer::Yes)
        return false;
    m_accepted = std::make_pair(num, amount);
    return true;
}

// Leaving the amount: one above the product's share of the deposit is asked
// about.
bool frmDailyDepositLoan::amountCheck()
{
    if (form().isLocked(QStringLiteral("txtLoanAmt")))
        return true;
    const QString typed = form().text(QStringLiteral("txtLoanAmt"));
    const auto amount = parseTypedAmount(typed);
    if (!amount) {
        Notice(session(), windowTitle(),
               QStringLiteral("Loan Amt: \"%1\" %2")
                   .arg(typed, typedAmountRefusal(typed)));
        return false;
    }
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("LoanAmt Validate"), [&] {
        const double limit = DailyLoanLimit(DailyLoanPercent(session(), productSection()),
                                            leadingValue(form().text(QStringLiteral("txtDeposit"))));
        fine = amountWithinLimitOrAccepted(form().text(QStringLiteral("txtNum")).trimmed(), *amount, limit);
    });
    return fine;
}

bool frmDailyDepositLoan::transferAccountCheck()
{
    const QString mode = form().text(kMode);
    if (DailyLoanTransferKind(mode).isEmpty())
        return true;
    // An empty account passes: the save asks for it.
    return paddedNumberCheck(QStringLiteral("txtClBalTrAcNo"), 6, QStringLiteral("Trans. A/c Validate"), true,
                             [&](const QString& acNo) {
                                 const QString why = TransferAccountRefusal(session(), mode, acNo);
                                 if (!why.isEmpty())
                                     Notice(session(), windowTitle(), why);
                                 return why.isEmpty();
                             });
}

// Leaving the cheque number: paid by cheque from the first bank head, else
// in cash from the first cash head.
void frmDailyDepositLoan::chequeNoCheck()
{
    if (form().isLocked(QStringLiteral("txtChq_No")))
        return;
    guarded(session(), screenName(), QStringLiteral("Chq_No Validate"), [&] {
        const bool cheque = !form().text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
        form().setText(QStringLiteral("txtCr_Ac"), FirstHeadOfType(session(), cheque ? AccountKind::BANK : AccountKind::CASH));
    });
}

// The sanction day must be open and not after the working date; the loan's
// interest counts from the day after.
bool frmDailyDepositLoan::sanctionDateCheck()
{
    if (!entryDateCheck(QStringLiteral("dtpSecDate"), QStringLiteral("SecDate Validate")))
        return false;
    if (const auto d = parseTypedDate(form().text(QStringLiteral("dtpSecDate"))); d && d->isValid())
        form().setText(QStringLiteral("dtpLastIntDate"), shownDate(d->addDays(-1)));
    return true;
}

bool frmDailyDepositLoan::beforeButton(const QString& word)
{
    if (word == QLatin1String("Update"))
        return recordDayOpen(parseTypedDate(form().text(QStringLiteral("dtpSecDate"))).value_or(QDate()), word);
    if (word == QLatin1String("Remove"))
        return recordDayOpen(storedDate(rows().current().value(QStringLiteral("SecDate"))), word);
    return true;
}

void frmDailyDepositLoan::fillRecord(QSqlRecord& row)
{
    padNumberFields({QStringLiteral("txtLno"), QStringLiteral("txtNum"), QStringLiteral("txtClBalTrAcNo")});
    QtMasterForm::fillRecord(row);
    row.setValue(QStringLiteral("LoanType"), product());
    row.setValue(QStringLiteral("FrmType"), AccountKind::PIPG);
    row.setValue(QStringLiteral("InstAmt"), 0.0);
    for (const char* column : {"Mno", "Jamin1", "Jamin2"})
        row.setValue(QString::fromLatin1(column), QStringLiteral(""));
    if (row.value(QStringLiteral("Op_Baldue")).isNull())
        row.setValue(QStringLiteral("Op_Baldue"), 0.0);
    // Interest counts from the sanction day, whatever the hidden date held.
    const QDate sanctioned = storedDate(row.value(QStringLiteral("SecDate")));
    if (sanctioned.isValid())
        row.setValue(QStringLiteral("LastIntDate"), sanctioned.addDays(-1));
}

DailyLoanPayout frmDailyDepositLoan::payout(const QString& lno) const
{
    DailyLoanPayout p;
    p.lno = lno;
    p.product = product();
    p.mode = form().text(kMode);
    p.sanctioned = parseTypedDate(form().text(QStringLiteral("dtpSecDate"))).value_or(QDate());
    p.amount = parseTypedAmount(form().text(QStringLiteral("txtLoanAmt"))).value_or(0);
    p.cashHead = form().text(QStringLiteral("txtCr_Ac")).trimmed();
    p.chqNo = form().text(QStringLiteral("txtChq_No")).trimmed();
    p.transferAcNo = form().text(QStringLiteral("txtClBalTrAcNo")).trimmed();
    p.narration = form().text(QStringLiteral("txtNarration"));
    return p;
}

// The save runs again every check the fields run as they are left.
void frmDailyDepositLoan::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString title = windowTitle();
    Database& db = session().db();
    if (!adding)
        refuseWithNotice(session(), title,
                         QStringLiteral("The loan %1 is stored and was paid out when it was saved: a loan is paid "
                                        "out once. Nothing was saved.")
                             .arg(stored.value(QStringLiteral("Lno")).toString().trimmed()));

    const QString chosen = row.value(QStringLiteral("LoanType")).toString().trimmed();
    if (chosen.isEmpty() || !LoanProductByName(db, chosen)) {
        form().widget(kProducts)->setFocus();
        refuseWithNotice(session(), title,
                         ChooseFromMasterList(MasterList::DailyDepositLoanTypes, QStringLiteral("loan product"),
                                              form().get<QComboBox>(kProducts)->count() > 0));
    }

    const QDate sanctioned = storedDate(row.value(QStringLiteral("SecDate")));
    if (!sanctioned.isValid()) {
        form().widget(QStringLiteral("dtpSecDate"))->setFocus();
        refuseWithNotice(session(), title, QStringLiteral("Enter the sanction date."));
    }
    if (!CheckDayOpen(session(), sanctioned))
        throw Refused(QStringLiteral("day not open"));
    if (session().WorkingDate.isValid() && sanctioned > session().WorkingDate) {
        ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("after the working date"));
    }

    const QString lno = row.value(QStringLiteral("Lno")).toString().trimmed();
    if (lno.size() != 6) {
        form().widget(QStringLiteral("txtLno"))->setFocus();
        refuseWithNotice(session(), title, QStringLiteral("Enter the loan number (six characters)."));
    }
    if (m_number.typedInUse(db, lno)) {
        form().widget(QStringLiteral("txtLno"))->setFocus();
        ShowMessage(session(), 7, MsgOk, QString(), MsgEx2);
        throw Refused(QStringLiteral("number in use"));
    }

    const QString num = row.value(QStringLiteral("FrmAcNo")).toString().trimmed();
    if (num.isEmpty() || !ReadDailyDepositAccount(db, num)) {
        form().widget(QStringLiteral("txtNum"))->setFocus();
        if (num.isEmpty())
            refuseWithNotice(session(), title, QStringLiteral("Enter the daily deposit account the loan is given on."));
        ShowMessage(session(), 1, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("unknown deposit"));
    }

    const double amount = row.value(QStringLiteral("LoanAmt")).toDouble();
    if (amount <= 0) {
        form().widget(QStringLiteral("txtLoanAmt"))->setFocus();
        refuseWithNotice(session(), title, QStringLiteral("Enter the loan amount: it must be more than 0."));
    }
    const double limit = DailyLoanLimit(DailyLoanPercent(session(), productSection()),
                                        DailyDepositBalance(session(), num, session().WorkingDate));
    if (!amountWithinLimitOrAccepted(num, amount, limit))
        throw Refused(QStringLiteral("above the limit"));

    const DailyLoanPayout p = payout(lno);
    if (const QString why = TransferAccountRefusal(session(), p.mode, p.transferAcNo); !why.isEmpty()) {
        form().widget(QStringLiteral("txtClBalTrAcNo"))->setFocus();
        refuseWithNotice(session(), title, why + QStringLiteral(" Nothing was saved."));
    }
    DailyLoanPostingHeads(session(), p);

    // The receipt shows what the clerk typed.
    m_receipt = NewLoanReceiptEntry{form().text(QStringLiteral("txtRec_No")), sanctioned, lno,
                                    form().text(QStringLiteral("txtName")), p.narration,
                                    form().text(QStringLiteral("txtLoanAmt")).trimmed()};
}

QSqlRecord frmDailyDepositLoan::writeNew(const QSqlRecord& row)
{
    return rows().insertRow(m_number.numbered(session().db(), row));
}

// In the save's transaction: the loan's payout.
void frmDailyDepositLoan::afterWrite(const QSqlRecord&, const QSqlRecord& saved, bool)
{
    const QString lno = saved.value(QStringLiteral("Lno")).toString().trimmed();
    PostDailyLoanPayout(session(), payout(lno));
    m_receipt.lno = lno;
}

// After the commit: the new loan's receipt.
void frmDailyDepositLoan::afterSaved(bool added)
{
    m_number.clear();
    m_accepted.reset();
    if (!added)
        return;
    guarded(session(), screenName(), QStringLiteral("Update"),
            [&] { PrintReceipt(session(), BuildNewLoanReceipt(session(), m_receipt)); });
}

void frmDailyDepositLoan::checkRemove(const QSqlRecord& stored)
{
    const QString lno = stored.value(QStringLiteral("Lno")).toString().trimmed();
    const QStringList why = LoanRemovalRefusal(session().db(), lno, WriterCode::DLON);
    if (why.isEmpty())
        return;
    refuseWithNotice(session(), windowTitle(),
                     QStringLiteral("The loan %1 cannot be removed: beside its payout it has %2.")
                         .arg(lno, why.join(QStringLiteral(" and "))));
}

// In the removal's transaction: the loan and its payout legs.
void frmDailyDepositLoan::removeRow(const QSqlRecord& stored)
{
    RemoveDailyLoanPayout(session().db(), stored.value(QStringLiteral("Lno")).toString());
    QtMasterForm::removeRow(stored);
}

void frmDailyDepositLoan::cmdFind_Click()
{
    findWithLookup(QStringLiteral("vwDailyLoan"), QStringLiteral("Name"), QStringLiteral("Lno"));
}

QWidget* openfrmDailyDepositLoan(Session& session, QWidget* parent)
{
    return new frmDailyDepositLoan(session, parent);
}

} // namespace kovira
