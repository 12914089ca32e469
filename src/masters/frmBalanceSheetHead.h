#pragma once
// The ledger-head master: browses the heads of Acc_Mast in name order, adds
// and changes heads with their group, type and opening balances, renames a
// head through every store that names it, removes heads no one uses, finds a
// head, and shows the opening totals.

#include "forms/QtMasterForm.h"

#include <memory>

namespace kovira {

class frmBalanceSheetHead : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmBalanceSheetHead(Session& session, QWidget* parent = nullptr);
    ~frmBalanceSheetHead() override;

    // The opening totals of all heads, into txtSumCr, txtSumDr and txtSumDiff.
    void ShowOpeningTotals();
    // cmdFind: a head chosen in the lookup is shown.
    void findHead();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added) override;
    void afterSaved(bool added) override;
    void checkRemove(const QSqlRecord& stored) override;
    void afterAdd() override;
    void afterLockMenu(bool locked) override;
    bool validateField(const QString& name) override;

private:
    bool nameCheck();
    bool groupCheck(bool atSave);
    void setTypeFrameEnabled(bool enabled);
};

// Opens the ledger-head master (Masters menu, "Balance Sheet Head").
QWidget* openfrmBalanceSheetHead(Session& session, QWidget* parent);

} // namespace kovira
