#pragma once
// The fixed-deposit types (FDTypeMast): a number that orders the list, the
// type's name, which the deposit receipts carry, and the rate a receipt of
// the type is proposed; the list grid DataGrid1 shows every type.

#include "masters/QtNamedMaster.h"

namespace kovira {

class frmFDTypeMast : public QtNameListMaster {
    Q_OBJECT
public:
    explicit frmFDTypeMast(Session& session, QWidget* parent = nullptr);

protected:
    void showRecord(const QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;
};

QWidget* openfrmFDTypeMast(Session& session, QWidget* parent);

} // namespace kovira
