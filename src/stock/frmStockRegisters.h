#pragma once
// The shop's registers (RepType "SR", "PR", "ST", "IR", "IL" or "PL", set by
// the opener): the register of a period in the grid VSFlexGrid1, shown by
// Show and printed as it stands by Print.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmStockRegisters : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString RepType READ repType WRITE setRepType)
public:
    explicit frmStockRegisters(Session& session, QWidget* parent = nullptr);
    ~frmStockRegisters() override;

    const QString& repType() const { return m_repType; }
    void setRepType(const QString& repType) { m_repType = repType; }

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    // Runs the register for the period typed.
    void showRegister();
    // Prints the grid as it stands.
    void printRegister();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void exitScreen();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QString m_repType;
};

QWidget* openfrmStockRegisters(Session& session, QWidget* parent);

} // namespace kovira
