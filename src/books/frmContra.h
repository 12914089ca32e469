#pragma once
// The contra screen: enters, browses, changes and removes contra vouchers,
// one TranMast row each, on the master-form navigator (ordered by number).

#include "books/ContraVoucher.h"
#include "forms/QtMasterForm.h"

namespace kovira {

class frmContra : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmContra(Session& session, QWidget* parent = nullptr);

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
