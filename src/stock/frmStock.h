#pragma once
// The shop's bills of one kind (TransactionType "SAL", "PUR", "SALR" or
// "PURR", set by the opener before the screen is shown): the header, the item
// grid VSFlexGrid1 with each line's amount, discount, tax and line amount,
// the bill, round-up and final amounts, the sales type that decides where the
// bill is charged, and the invoice print. A bill is numbered within its kind;
// typing the number of a stored bill shows that bill for changes.

#include "forms/QtMasterForm.h"
#include "stock/StockBills.h"

class QTableWidget;

namespace kovira {

class QtEntryGrid;

class frmStock : public QtMasterForm {
    Q_OBJECT
    Q_PROPERTY(QString TransactionType READ transactionType WRITE setTransactionType)
public:
    explicit frmStock(Session& session, QWidget* parent = nullptr, const QString& kind = QString());
    ~frmStock() override;

    const QString& transactionType() const { return m_kind; }
    // Sets the kind once and opens the kind's bills.
    void setTransactionType(const QString& kind);

    QTableWidget* grid() const { return m_grid; }
    // The sales types of the "Type" list, in its order.
    const QList<SalesType>& salesTypes() const { return m_types; }
    // Prints the bill on the screen as an invoice.
    void printInvoice();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added) override;
    void removeRow(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The item grid's columns, headings and fonts.
    void ArrangeItemGrid();
    void typeChosen(int index);
    void proposeNumber(bool always);
    void cellEdited(int row, int column);
    // The bill amount of the lines, then the round-up and final amount.
    void showTotals(bool resetRoundUp);
    // The lines on the grid: numbers read whole, no line after an empty
    // row (said why, Refused thrown).
    QList<StockLine> typedLines();
    QString accountKind() const;

    QString m_kind;
    QTableWidget* m_grid = nullptr;
    QtEntryGrid* m_keys = nullptr;
    QList<SalesType> m_types;
    qint64 m_proposed = 0;
    bool m_filling = false;
    StockPosting m_posting;
    QList<StockLine> m_lines;
};

QWidget* openfrmStock(Session& session, QWidget* parent);

} // namespace kovira
