#pragma once
// The reference master: the persons named as the reference of a loan
// (CoRefMas), with an address and two phone numbers. The same names are the
// recovery categories linked to loans ("Set ID" opens that screen).

#include "forms/QtMasterForm.h"

namespace kovira {

class frmRef_Mast : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmRef_Mast(Session& session, QWidget* parent = nullptr);

    // The Add button. The loan master opens a further copy of this screen,
    // calls it and writes the name typed there into txtName.
    void cmdAdd_Click();
    // The list of every reference name, in name order.
    void FillReferenceList();

protected:
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;
    void afterSaved(bool added) override;
    void afterRemoved() override;
};

// Opens the reference master (common masters menu).
QWidget* openfrmRef_Mast(Session& session, QWidget* parent);

} // namespace kovira
