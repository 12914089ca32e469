#pragma once
// Head groups: the headings under which ledger heads stand on the balance
// sheet, each with the account type its heads take.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmAc_Group : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmAc_Group(Session& session, QWidget* parent = nullptr);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;
};

// Opens the head-group screen (Masters menu, "Balance Sheet Alias").
QWidget* openfrmAc_Group(Session& session, QWidget* parent);

} // namespace kovira
