#pragma once
// The multi-entry layout of the balance transfer: the two kinds, the date,
// the narrations of both sides and the grid of the transfers under its two
// heading rows. Only its Exit acts; Show and Transfer do nothing yet.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmBalanceTransferMultiple : public QWidget {
    Q_OBJECT
public:
    explicit frmBalanceTransferMultiple(Session& session, QWidget* parent = nullptr);
    ~frmBalanceTransferMultiple() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

private:
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmBalanceTransferMultiple(Session& session, QWidget* parent);

} // namespace kovira
