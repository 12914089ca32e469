#pragma once
// The matured deposits waiting for payment: the open daily ("PIPG") or
// monthly ("PIMA") deposit accounts, of all agents or one, whose term has
// run out by the date, with the open loan secured on each, the amount
// payable after it and a running total. The opener sets PType before the
// screen is shown. Printed as the grid shows it.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmMonthlyPaymentStatus : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString PType READ pType WRITE setPType)
public:
    explicit frmMonthlyPaymentStatus(Session& session, QWidget* parent = nullptr);
    ~frmMonthlyPaymentStatus() override;

    const QString& pType() const { return m_pType; }
    void setPType(const QString& kind) { m_pType = kind; }

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdShow_Click();
    void cmdPrint_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QString m_pType = QStringLiteral("PIPG");
};

QWidget* openfrmMonthlyPaymentStatus(Session& session, QWidget* parent);

} // namespace kovira
