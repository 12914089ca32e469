#include "books/QtCashBankBook.h"

#include "books/CashBankVoucher.h"
#include "books/VoucherPosting.h"
#include "core/ErrorDisplay.h"
#include "platform/Errors.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/NumberSeries.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"

namespace kovira {

QtCashBankBook::QtCashBankBook(Session& session, Setup setup, const QString& book, QWidget* parent)
    : QtMasterForm(session, setup, parent), m_book(book), m_title(setup.caption)
{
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
