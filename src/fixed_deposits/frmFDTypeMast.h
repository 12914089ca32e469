#pragma once
// The fixed-deposit types (FDTypeMast): a number that orders the list, the
// type's name, which the deposit receipts carry, and the rate a receipt of
// the type is proposed; the list grid DataGrid1 shows every type.

#include "forms/QtMasterForm.h"

class QTableWidget;

namespace kovira {

class frmFDTypeMast : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmFDTypeMast(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

protected:
    void showRecord(const QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;

private:
    void fillGrid();
    void markRow(int index);

    QTableWidget* m_grid = nullptr;
    bool m_syncing = false;
};

QWidget* openfrmFDTypeMast(Session& session, QWidget* parent);

} // namespace kovira
