#include "books/QtCashBankBook.h"

#include "books/CashBankVoucher.h"
#include "books/VoucherPosting.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/StoredDate.h"

#include <QComboBox>

namespace kovira {

QtMasterForm::Setup QtCashBankBook::setup(const Kind& kind, qint64 rcptNo)
{
    Setup s;
    s.screenName = kind.screenName;
    s.caption = kind.title;
    s.table = QStringLiteral("TranMast");
    s.keyColumns = {QStringLiteral("Rno")};
    // Opened for one row, a book shows it only when it is a voucher of the book.
    if (rcptNo != 0) {
        s.query = QStringLiteral("SELECT * FROM TranMast WHERE M_Type = ? AND Rno = ?");
        s.queryParams = {kind.book, rcptNo};
    } else {
        s.query = QStringLiteral("SELECT * FROM TranMast WHERE M_Type = ? ORDER BY TranDate, Rno");
        s.queryParams = {kind.book};
    }
    // The voucher number stays as stored once the voucher is saved.
    s.keyField = QStringLiteral("txtRecNo");
    s.focusColours = true;
    s.lookups.insert(QStringLiteral("txtSub_Ac"),
                     {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.lookups.insert(QStringLiteral("txtNarration"),
                     {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.controls = kind.controls;
    return s;
}

QtCashBankBook::QtCashBankBook(Session& session, const Kind& kind, qint64 rcptNo, QWidget* parent)
    : QtMasterForm(session, setup(kind, rcptNo), parent), m_book(kind.book), m_title(kind.title)
{
    auto* payment = form().get<QComboBox>(QStringLiteral("cboPayment"));
    payment->addItems({kReceived, kPaid});
    payment->setCurrentIndex(-1);
    // A change of direction makes the voucher savable as typing does.
    connect(payment, &QComboBox::activated, this, [this] { changeStatus(); });
}

void QtCashBankBook::loadBook()
{
    load();
    form().widget(QStringLiteral("cboPayment"))->setFont(QFont(QStringLiteral("Arial"), 10));
}

void QtCashBankBook::clearFields()
{
    QtMasterForm::clearFields();
    form().setText(QStringLiteral("txtAmt"), QString());
    form().setText(QStringLiteral("dtpTranDate"), session().workingDay().toString(QStringLiteral("dd/MM/yyyy")));
    form().setText(QStringLiteral("cboPayment"), kPaid);
}

void QtCashBankBook::fillRecord(QSqlRecord& row)
{
    const bool adding = addMode();
    QtMasterForm::fillRecord(row);
    fillVoucher(row, form().typedAmount(QStringLiteral("txtAmt")), adding);
    if (adding) {
        row.setValue(QStringLiteral("M_Type"), m_book);
        row.setValue(QStringLiteral("RptMod"), m_book);
    }
    const QVariant user = postingUser(session());
    if (!user.isNull())
        row.setValue(QStringLiteral("AddUser"), user);
}

void QtCashBankBook::proposeVoucherNumber()
{
    m_proposedRecNo = NumberSeries::propose(session().db(), CashBankSeries(session(), m_book));
    form().setText(QStringLiteral("txtRecNo"), QString::number(m_proposedRecNo));
}

void QtCashBankBook::checkRow(const QSqlRecord&, const QSqlRecord& row, bool adding)
{
    if (!adding && !MayChangeStoredVoucher(session(), m_title))
        throw Refused(QStringLiteral("no right to unlock"));
    CheckCashBankVoucher(session(), row, m_title);
    if (adding)
        CheckVoucherNumber(session(), CashBankSeries(session(), m_book),
                           {qint64(row.value(QStringLiteral("Rec_No")).toDouble()), m_proposedRecNo}, m_title);
}

QSqlRecord QtCashBankBook::writeNew(const QSqlRecord& row)
{
    QSqlRecord r = row;
    const qint64 recNo = TakeVoucherNumber(session(), CashBankSeries(session(), m_book),
                                           {qint64(row.value(QStringLiteral("Rec_No")).toDouble()), m_proposedRecNo});
    r.setValue(QStringLiteral("Rec_No"), double(recNo));
    return InsertCashBankVoucher(session().db(), r);
}

void QtCashBankBook::writeChanged(const QSqlRecord& stored, const QSqlRecord& row)
{
    QtMasterForm::writeChanged(stored, row);
    LogVoucherChange(session(), screenName(), QStringLiteral("cmdUpdate"), QStringLiteral("changed"), m_book,
                     stored.value(QStringLiteral("Rec_No")).toDouble(),
                     stored.value(QStringLiteral("Rno")).toLongLong());
}

void QtCashBankBook::checkRemove(const QSqlRecord&)
{
    if (!MayChangeStoredVoucher(session(), m_title))
        throw Refused(QStringLiteral("no right to unlock"));
}

void QtCashBankBook::removeRow(const QSqlRecord& stored)
{
    QtMasterForm::removeRow(stored);
    LogVoucherChange(session(), screenName(), QStringLiteral("cmdRemove"), QStringLiteral("removed"), m_book,
                     stored.value(QStringLiteral("Rec_No")).toDouble(),
                     stored.value(QStringLiteral("Rno")).toLongLong());
}

bool QtCashBankBook::beforeButton(const QString& word)
{
    return voucherDayOpen(word, QStringLiteral("dtpTranDate"));
}

void QtCashBankBook::afterLockMenu(bool locked)
{
    // Unlock Record opens a stored voucher for change: that needs the right.
    if (!locked && !addMode() && !MayChangeStoredVoucher(session(), m_title))
        lockControls(true);
}

} // namespace kovira
