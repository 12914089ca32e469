#include "books/frmBankBook.h"

#include "ledger/PostingChecks.h"
#include "books/CashBankVoucher.h"
#include "books/VoucherPosting.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtFormControls.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmBankBook");
const QString kTitle = QStringLiteral("Bank Book");

QtCashBankBook::Kind bankBook()
{
    return {kScreen, kTitle, AccountKind::BANK, {
        {.name = "cboPayment", .kind = FieldKind::Combo, .caption = "Payment", .tag = "3", .label = "lblPType"},
        {.name = "txtRecNo", .kind = FieldKind::Number, .caption = "Rec No", .column = "Rec_No", .width = 10,
         .tag = "1", .label = "lblRecNo"},
        {.name = "cboBankName", .kind = FieldKind::Combo, .caption = "Bank Name", .column = "Cr_Ac", .tag = "2",
         .label = "lblFrmBank"},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .column = "TranDate",
         .label = "lblDate"},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .column = "Chq_No", .width = 10,
         .tag = "1", .label = "lblChq_No", .sameRow = true},
        {.name = "txtAmt", .kind = FieldKind::Amount, .caption = "Amount", .width = 15, .tag = "1",
         .label = "lblAmount", .noSign = true},
        {.name = "txtSub_Ac", .kind = FieldKind::Text, .caption = "Sub A/c", .column = "Dr_Ac", .width = 50,
         .tag = "2", .label = "lblSub_Ac"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Detail", .column = "Narration", .width = 250,
         .tag = "2", .label = "lblNarration"},
        {.name = "freBank", .kind = FieldKind::Frame, .width = 1},
        {.name = "txtP_Bank", .kind = FieldKind::Text, .caption = "On Bank", .column = "BankName", .width = 50,
         .tag = "2", .label = "lblBankName", .in = "freBank"},
        {.name = "txtP_Chq", .kind = FieldKind::Text, .caption = "Cheque No", .column = "P_Chq_No", .width = 10,
         .tag = "1", .label = "lblChequeNo", .in = "freBank"},
        {.name = "txtBranchNm", .kind = FieldKind::Text, .caption = "On Branch", .column = "BranchNm", .width = 50,
         .tag = "2", .label = "lblBranchNm", .in = "freBank"},
    }};
}

} // namespace

frmBankBook::frmBankBook(Session& session, QWidget* parent, qint64 RcptNo)
    : QtCashBankBook(session, bankBook(), RcptNo, parent)
{
    auto* payment = form().get<QComboBox>(QStringLiteral("cboPayment"));
    auto* bank = form().get<QComboBox>(QStringLiteral("cboBankName"));
    SayWhereListIsFilled(bank, MasterList::BankHeads);
    bank->setEditable(true);
    guarded(session, kScreen, QStringLiteral("Load"), [&] { bank->addItems(BankHeads(session.db())); });
    bank->setCurrentIndex(-1);
    connect(payment, &QComboBox::currentIndexChanged, this, [this] { showPaymentFields(); });
    connect(bank, &QComboBox::activated, this, [this] { changeStatus(); });
    loadBook();
    if (RcptNo != 0 && rows().isEmpty()) {
        Notice(session, kTitle,
               QStringLiteral("Row %1 is not a bank voucher: the bank book shows and changes bank vouchers only.")
                   .arg(RcptNo));
    }
    showPaymentFields();
}

void frmBankBook::showPaymentFields()
{
    const bool received = form().text(QStringLiteral("cboPayment")) == kReceived;
    form().widget(QStringLiteral("freBank"))->setVisible(received);
    form().widget(QStringLiteral("txtChq_No"))->setVisible(!received);
    form().widget(QStringLiteral("lblChq_No"))->setVisible(!received);
}

void frmBankBook::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    form().setText(QStringLiteral("cboPayment"), IsReceived(row) ? kReceived : kPaid);
    form().setText(QStringLiteral("txtAmt"), numberText(VoucherAmount(row)));
}

void frmBankBook::clearFields()
{
    // A new voucher starts with the bank head of the voucher shown before.
    const QString bank = form().text(QStringLiteral("cboBankName"));
    QtCashBankBook::clearFields();
    form().setText(QStringLiteral("cboBankName"), bank);
}

void frmBankBook::afterAdd()
{
    form().widget(QStringLiteral("cboPayment"))->setFocus();
    guarded(session(), kScreen, QStringLiteral("Add"), [&] {
        proposeVoucherNumber();
        form().setText(QStringLiteral("txtChq_No"), QString::number(NextChequeNo(session().db())));
    });
}

void frmBankBook::fillVoucher(QSqlRecord& row, double amount, bool)
{
    const bool received = form().text(QStringLiteral("cboPayment")) == kReceived;
    SetVoucherAmount(row, received, amount);
    row.setValue(QStringLiteral("Payment"), received ? kReceived : kPaid);
}

bool frmBankBook::validateField(const QString& name)
{
    if (name != QLatin1String("dtpTranDate"))
        return true;
    return entryDateCheck(name, QStringLiteral("Date"));
}

bool frmBankBook::bankHeadCheck()
{
    bool known = false;
    guarded(session(), kScreen, QStringLiteral("BankName"), [&] {
        const QString head = form().text(QStringLiteral("cboBankName")).trimmed();
        known = CheckHeadField(session(), head, QStringLiteral("Bank"));
    });
    return known;
}

bool frmBankBook::eventFilter(QObject* watched, QEvent* event)
{
    // The bank head is checked as the focus leaves its list, unless it goes
    // to a button: Cancel and Exit act without the check, and Update checks
    // the head again itself.
    auto* bank = form().get<QComboBox>(QStringLiteral("cboBankName"));
    if (event->type() == QEvent::FocusOut && (watched == bank || watched == bank->lineEdit()) && isVisible()
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        QWidget* next = QApplication::focusWidget();
        const bool insideList = next == bank || next == bank->lineEdit() || (next && bank->isAncestorOf(next));
        // An empty list is Update's to refuse, once, as it is pressed.
        const bool empty = form().text(QStringLiteral("cboBankName")).trimmed().isEmpty();
        if (!insideList && !empty && !qobject_cast<QAbstractButton*>(next) && !bankHeadCheck())
            KeepRefusedField(bank, QApplication::focusWidget());
    }
    // Ctrl+Space or Page Down in the list looks the bank head up among the heads.
    if (event->type() == QEvent::KeyRelease && (watched == bank || watched == bank->lineEdit())) {
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (!k->isAutoRepeat()
            && ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown)) {
            QString chosen;
            guarded(session(), kScreen, QStringLiteral("Form Click"), [&] {
                chosen = ShowLookup(session(), QStringLiteral("Acc_Mast"), QStringLiteral("Name"), bank->currentText(),
                                    QStringLiteral("Name"));
            });
            if (!chosen.isEmpty())
                bank->setEditText(chosen);
            return true;
        }
    }
    return QtMasterForm::eventFilter(watched, event);
}

QWidget* openfrmBankBook(Session& session, QWidget* parent)
{
    return new frmBankBook(session, parent);
}

} // namespace kovira
