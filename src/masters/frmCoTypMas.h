#pragma once
// The transaction type master: the types (CoTypMas) that the entry screens
// of each account kind offer, each a two-letter code under a module, with
// its side, and optionally a default head and a default narration.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmCoTypMas : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmCoTypMas(Session& session, QWidget* parent = nullptr);

protected:
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void afterAdd() override;
    void afterLockMenu(bool locked) override;
};

// Opens the transaction type master (common masters menu).
QWidget* openfrmCoTypMas(Session& session, QWidget* parent);

} // namespace kovira
