#pragma once
// The shop's items (ItemMast): name, unit, opening stock, sales and purchase
// rates and bar code, on the record navigator, with a Find button and a check
// of a typed name against the items already kept.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmItemMast : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmItemMast(Session& session, QWidget* parent = nullptr);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;
    bool validateField(const QString& name) override;
};

QWidget* openfrmItemMast(Session& session, QWidget* parent);

} // namespace kovira
