#pragma once
// The share register screen: the certificates of ShareReg in certificate
// order, with the next certificate and share numbers of a series proposed,
// the last share number and the amount worked out, and the register in a
// grid as it stood when the screen opened.

#include "forms/QtMasterForm.h"

class QTableWidget;

namespace kovira {

class frmShareReg : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmShareReg(Session& session, QWidget* parent = nullptr);

    // The next numbers of the series whose option is selected go into the
    // certificate-number and first-share fields (entering the certificate
    // number while adding does this).
    void proposeNumbers();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int series() const;
    void proposeCertificateNo(int series);
    void workOutAmount();
    void workOutLastShare();
    bool memberCheck();
    bool dateCheck();
    void fillGrid();
    void gridChosen(int row);
    void openCertificatePrinting();
    double fieldNumber(const QString& field) const;

    QTableWidget* m_grid = nullptr;
    QString m_proposedCertNo;
    QString m_proposedFirstShare;
};

QWidget* openfrmShareReg(Session& session, QWidget* parent);

} // namespace kovira
