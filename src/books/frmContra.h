#pragma once
// The contra screen: enters, browses, changes and removes contra vouchers,
// one TranMast row each, on the master-form navigator (ordered by number).
// Opened for one row (RcptNo, the Rno of a contra row, as a ledger's voucher
// drill-down opens it) it holds that voucher alone.

#include "books/ContraVoucher.h"
#include "forms/QtMasterForm.h"

namespace kovira {

class frmContra : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmContra(Session& session, QWidget* parent = nullptr, qint64 RcptNo = 0);

protected:
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    ContraEntry entryOf(const QSqlRecord& row) const;
    bool numberProposed(const QSqlRecord& row) const;

    qint64 m_proposed = 0;
};

QWidget* openfrmContra(Session& session, QWidget* parent);

} // namespace kovira
