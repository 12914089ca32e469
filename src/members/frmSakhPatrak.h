#pragma once
// The land and irrigation statement of a member, one per register number:
// land held (own and other) with survey numbers and area, land under an
// agreement, farmland by source of water, each area in hectares and ares
// kept apart and totalled as typed (ares never carried into hectares); the
// land revenue, wells and pumps, and a detail. On the master-form
// navigator; Add proposes the next register number, which is taken at save.

#include "forms/QtMasterForm.h"

class QTableWidget;
class QTableWidgetItem;

namespace kovira {

class frmSakhPatrak : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmSakhPatrak(Session& session, QWidget* parent = nullptr);

    QTableWidget* landGrid(int n) const { return m_grids[n - 1]; }

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

private:
    void ArrangeLandGrids();
    void cellEdited(int grid, QTableWidgetItem* item);
    void recomputeTotals(int grid);
    bool regNoCheck();
    bool memberCheck();

    QTableWidget* m_grids[3] = {};
    QString m_proposed;   // the register number Add proposed
    bool m_filling = false;
};

QWidget* openfrmSakhPatrak(Session& session, QWidget* parent);

} // namespace kovira
