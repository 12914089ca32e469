#pragma once
// The receipt voucher line setup ("Set Receipt/ Voucher"): the lines the
// member receipt voucher offers, in the screen language's section of
// Lenguage.ini, edited in a grid: description, account kind, ledger head and
// the amounts for a new member and a new loan. Nothing is written before
// Save. The rules live in registers/layouts/ReceiptLineSetup.h.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
struct ReceiptLineEntry;
class Session;

class frmSetReceiptVoucher : public QWidget {
    Q_OBJECT
public:
    explicit frmSetReceiptVoucher(Session& session, QWidget* parent = nullptr);
    ~frmSetReceiptVoucher() override;

    // The first part of the section's name.
    QString TrnForm;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    // Fills the grid with the stored lines 0 to the number in txtTotalField
    // (the grid grows to hold them); rows filled earlier keep what they hold.
    void LoadReceiptLines();
    void save();

    // A row's cells as the grid holds them (grid row r holds line r).
    ReceiptLineEntry line(int row) const;
    void setLine(int row, const ReceiptLineEntry& entry);

private:
    void ensureRows(int lineRows);
    QString cellText(int row, int column) const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QStringList m_heads;
    bool m_loading = false;
};

// Shows the alert modally, then builds the setup screen.
QWidget* openfrmSetReceiptVoucher(Session& session, QWidget* parent);

} // namespace kovira
