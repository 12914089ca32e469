#pragma once
// The fixed-deposit master (FDMaster): one deposit receipt per row, with its
// holder, scheme, type, dates, amount, period, rate and maturity, its
// carried-in figures and the account that takes its periodic interest. A
// receipt opened within the financial year keeps its opening entry in the
// ledger (the money received, Payment "NewFD"), saved with it in one
// transaction, and its counter receipt can be printed after the save. The
// period, maturity date and maturity amount follow one another as the
// fields are left, and are worked out again at save when what they rest on
// changed after them.

#include "forms/QtMasterForm.h"

#include <optional>

namespace kovira {

class frmFdMaster : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmFdMaster(Session& session, QWidget* parent = nullptr);

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added) override;
    void afterSaved(bool added) override;
    void checkRemove(const QSqlRecord& stored) override;
    void removeRow(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the maturity date (asOf, months, days) and the maturity amount
    // (scheme, amount, asOf, maturity, rate) were last worked out from.
    struct DateBasis {
        QDate asOf;
        qint64 months = 0, days = 0;
        bool operator==(const DateBasis&) const = default;
    };
    struct AmountBasis {
        QString scheme;
        double amount = 0;
        QDate asOf, maturity;
        double roi = 0;
        bool operator==(const AmountBasis&) const = default;
    };
    std::optional<DateBasis> typedDateBasis() const;
    std::optional<AmountBasis> typedAmountBasis() const;

    void loadTypes();
    void showHolder(const QString& acNo);
    bool receiptNoCheck();
    bool holderCheck();
    bool cashBankCheck();
    bool transferAcCheck();
    bool openingDateCheck();
    bool asOfDateCheck();
    bool maturityFromPeriod();
    bool periodFromMaturity();
    bool maturityAmountFromRate();
    void showMaturityAmount(const AmountBasis& basis);
    void typeChosen(const QString& name);
    void findReceipt();
    void closeReceipt();
    void reopenReceipt();
    void printCertificate();
    void printDepositReceipt();
    void readCurrentAgain();
    QString currentFdrNo() const;
    qint64 typedRecNo() const;

    QString m_proposedFdrNo;
    qint64 m_proposedRecNo = 0;   // the receipt number proposed in add mode
    qint64 m_storedRecNo = 0;     // the number of the shown receipt's opening entry
    std::optional<DateBasis> m_dateBasis;
    std::optional<AmountBasis> m_amountBasis;
};

QWidget* openfrmFdMaster(Session& session, QWidget* parent);

} // namespace kovira
