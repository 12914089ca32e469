#pragma once
// The share transaction screen: share deposits and refunds of the members as
// "MEMB" rows of TranMast. A refund lists the member's certificates, the
// clerk marks those handed in, and the save stamps them returned together
// with the row; a new refund's re-purchase voucher is printed once both are
// stored. A new entry's receipt number comes from the society's one series of
// receipts: proposed on Add and taken at save, or, typed instead, claimed
// under the series' lock when no receipt of the year carries it.

#include "forms/QtMasterForm.h"

class QTableWidget;

namespace kovira {

class frmMembTran : public QtMasterForm {
    Q_OBJECT
public:
    // `rcptNo`: the Rno of the one TranMast row to open (0 for every share row).
    explicit frmMembTran(Session& session, QWidget* parent = nullptr, qint64 rcptNo = 0);

    // The certificate grid's mark of its current row on or off.
    void toggleCertificateMark();
    // The UniqNo of every marked certificate, in the grid's order.
    QList<qint64> markedCertificates() const;

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added) override;
    void afterSaved(bool added) override;
    void removeRow(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTypes();
    void setAmountSide();
    bool memberCheck();
    bool dateCheck();
    bool headCheck(const QString& field);
    void chequeHead();
    // Leaving the debit amount: the running-loan question on a new refund,
    // then the member's certificates in the grid. False sends the focus back.
    bool repurchaseCheck();
    bool marksMatchAmount() const;
    void hideGrid();
    void printVoucher();

    QTableWidget* m_grid = nullptr;
    QList<qint64> m_savedMarks;  // the marks the save took from the grid
    qint64 m_proposedRecNo = 0;  // the receipt number Add proposed
};

QWidget* openfrmMembTran(Session& session, QWidget* parent);

} // namespace kovira
