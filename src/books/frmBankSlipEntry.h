#pragma once
// The bank slip screen: enters, browses and removes the society's bank
// deposit slips with their cheque lines, and prints a slip's clearing
// statement. A stored slip is not changed here.

#include "books/BankSlip.h"
#include "forms/QtMasterForm.h"

class QTableWidget;

namespace kovira {

class QtEntryGrid;

class frmBankSlipEntry : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmBankSlipEntry(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    // Prints the clearing statement of the slip whose number is in the box.
    void printStatement();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void removeRow(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    void afterSaved(bool added) override;

private:
    void prepareRows(int count);
    void showTotal();
    void lineEdited(int row);
    // The slip as typed; an amount of a kept line that cannot be read is
    // refused (said why, Refused thrown).
    BankSlip typedSlip(const QSqlRecord& row);

    QTableWidget* m_grid = nullptr;
    QtEntryGrid* m_keys = nullptr;
    bool m_filling = false;
};

QWidget* openfrmBankSlipEntry(Session& session, QWidget* parent);

} // namespace kovira
