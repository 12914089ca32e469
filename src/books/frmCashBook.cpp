#include "books/frmCashBook.h"

#include "ledger/PostingChecks.h"
#include "books/CashBankVoucher.h"
#include "books/SingleVoucher.h"
#include "books/VoucherPosting.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/HeadBalance.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmCashBook");
const QString kTitle = QStringLiteral("Cash Book");

QtCashBankBook::Kind cashBook()
{
    return {kScreen, kTitle, AccountKind::CASH, {
        {.name = "txtRecNo", .kind = FieldKind::Number, .caption = "Rec No.", .column = "Rec_No", .width = 10,
         .tag = "1", .label = "lblRecNo"},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .column = "TranDate", .tag = "1",
         .label = "lblTranDate"},
        {.name = "cboPayment", .kind = FieldKind::Combo, .caption = "Payment", .tag = "3", .label = "lblPayment"},
        {.name = "txtSub_Ac", .kind = FieldKind::Text, .caption = "Sub A/c", .column = "Dr_Ac", .width = 50,
         .tag = "2", .label = "lblSub_Ac"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Detail", .column = "Narration", .width = 250,
         .tag = "2", .label = "lblNarration"},
        {.name = "txtAmt", .kind = FieldKind::Amount, .caption = "Amount", .width = 15, .tag = "1",
         .label = "lblAmount", .noSign = true},
        {.name = "txtBalance", .kind = FieldKind::Label, .caption = "Balance", .tag = "1", .label = "Label1"},
        {.name = "lblCashBalance", .kind = FieldKind::Label, .caption = "Cash Balance", .tag = "1",
         .label = "Label3"},
        {.name = "txtAcName", .kind = FieldKind::Label},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
    }};
}

QString balanceText(Database& db, const QString& head, const QDate& date)
{
    // The balance at the close of the day before.
    return numberText(headBalance(db, head, date.addDays(-1)));
}

} // namespace

frmCashBook::frmCashBook(Session& session, QWidget* parent, qint64 RcptNo)
    : QtCashBankBook(session, cashBook(), RcptNo, parent)
{
    for (const char* name : {"txtBalance", "lblCashBalance", "txtAcName"})
        form().setText(QString::fromLatin1(name), QString());
    form().widget(QStringLiteral("txtAcName"))->setVisible(false);
    guarded(session, kScreen, QStringLiteral("Load"), [&] {
        m_cashHead = CashHead(session.db());
        m_cashHeads = CashHeads(session.db());
    });
    form().setText(QStringLiteral("txtAcName"), m_cashHead);
    connect(form().get<QPushButton>(QStringLiteral("cmdPrint")), &QPushButton::clicked, this,
            [this] { printVoucher(); });
    loadBook();
}

void frmCashBook::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    m_column = CashHeadColumnOf(row, m_cashHeads);
    const CashVoucherView v = ReadCashVoucher(row, m_column);
    m_shownPayment = v.received ? kReceived : kPaid;
    m_shownAmount = numberText(v.amount);
    form().setText(QStringLiteral("cboPayment"), m_shownPayment);
    form().setText(QStringLiteral("txtAmt"), m_shownAmount);
    form().setText(QStringLiteral("txtSub_Ac"), v.subHead);
    const QString sub = v.subHead;
    guarded(session(), kScreen, QStringLiteral("Store"), [&] {
        form().setText(QStringLiteral("txtBalance"), balanceText(session().db(), sub, session().workingDay()));
    });
}

void frmCashBook::clearFields()
{
    QtCashBankBook::clearFields();
    m_column = CashHeadColumn::Credit;
    m_shownPayment.clear();
    m_shownAmount.clear();
}

void frmCashBook::afterAdd()
{
    guarded(session(), kScreen, QStringLiteral("Add"), [&] {
        proposeVoucherNumber();
    });
}

void frmCashBook::fillVoucher(QSqlRecord& row, double amount, bool adding)
{
    const QString payment = form().text(QStringLiteral("cboPayment"));
    const CashHeadColumn column = adding ? CashHeadColumn::Credit : m_column;
    if (column == CashHeadColumn::Debit) {
        // The other head stands in Cr_Ac; the cash head stays in Dr_Ac.
        row.setValue(QStringLiteral("Cr_Ac"), form().text(QStringLiteral("txtSub_Ac")));
        row.setValue(QStringLiteral("Dr_Ac"), rows().current().value(QStringLiteral("Dr_Ac")));
    }
    const bool asShown = !adding && payment == m_shownPayment && numberText(amount) == m_shownAmount;
    if (!asShown)
        WriteCashVoucher(row, column, payment == kReceived, amount);
    // A stored voucher keeps the cash (or bank) head it was written with.
    if (adding)
        row.setValue(QStringLiteral("Cr_Ac"), m_cashHead);
}

void frmCashBook::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    if (adding && m_cashHead.isEmpty())
        refuseWithNotice(session(), title(), QStringLiteral("There is no cash head: give a ledger head the kind \"CASH\" first."));
    QtCashBankBook::checkRow(stored, row, adding);
}

bool frmCashBook::validateField(const QString& name)
{
    if (name == QLatin1String("dtpTranDate")) {
        // The cash balance at the close of the day before the voucher's day.
        const auto typed = parseTypedDate(form().text(name));
        if (typed && typed->isValid())
            guarded(session(), kScreen, QStringLiteral("Date"), [&] {
                form().setText(QStringLiteral("lblCashBalance"), balanceText(session().db(), m_cashHead, *typed));
            });
        return entryDateCheck(name, QStringLiteral("Date"));
    }
    if (name == QLatin1String("txtSub_Ac") && addMode()) {
        const QString head = form().text(name).trimmed();
        bool known = false;
        guarded(session(), kScreen, QStringLiteral("Sub A/c"), [&] {
            known = CheckHeadField(session(), head, QStringLiteral("Sub A/c"));
            if (known)
                form().setText(QStringLiteral("txtBalance"),
                               balanceText(session().db(), head, session().workingDay()));
        });
        return known;
    }
    return true;
}

void frmCashBook::printVoucher()
{
    guarded(session(), kScreen, QStringLiteral("Print"), [&] {
        auto refuse = [&](const QString& text) {
            Notice(session(), kTitle, text, MessageIcon::Information);
            throw Refused(text);
        };
        // A voucher prints once it is stored, as it is stored.
        if (addMode() || button(QStringLiteral("cmdUpdate"))->isEnabled())
            refuse(QStringLiteral("Save the voucher first: a voucher is printed as it is stored."));
        if (!rows().onRow())
            refuse(QStringLiteral("There is no voucher to print."));
        const QSqlRecord row = rows().current();
        SingleVoucher v;
        const QVariant recNo = row.value(QStringLiteral("Rec_No"));
        v.number = recNo.isNull() ? QString() : numberText(recNo.toDouble());
        v.date = storedDate(row.value(QStringLiteral("TranDate")));
        const CashVoucherView shown = ReadCashVoucher(row, CashHeadColumnOf(row, m_cashHeads));
        v.amount = shown.amount;
        v.amountText = numberText(v.amount);
        v.head = shown.subHead;
        v.narration = row.value(QStringLiteral("Narration")).toString();
        v.debit = !shown.received;
        PrintSingleVoucher(session(), v, SingleVoucherStyle::CashBook);
    });
}

QWidget* openfrmCashBook(Session& session, QWidget* parent)
{
    return new frmCashBook(session, parent);
}

} // namespace kovira
