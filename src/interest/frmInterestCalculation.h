#pragma once
// Interest calculation: runs the periodic interest of one kind of account
// (of one loan type or deposit scheme) over a period, then hands the rows to
// the interest transfer screen.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmInterestCalculation : public QWidget {
    Q_OBJECT
public:
    explicit frmInterestCalculation(Session& session, QWidget* parent = nullptr);
    ~frmInterestCalculation() override;

    QtForm& form() const { return *m_form; }
    void cmdOK();
    bool running() const { return m_running; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void kindChosen(const QString& code);
    QString chosenKind() const;
    void handOver(const QString& kind, const QDate& intDate);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    bool m_running = false;
};

QWidget* openfrmInterestCalculation(Session& session, QWidget* parent);

} // namespace kovira
