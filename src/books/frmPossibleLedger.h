#pragma once
// The counter's what-if of a loan not yet sanctioned: amount, months, rate,
// instalment (or an instalment per thousand), sanction date, how often
// interest is posted and on which product; Show lays out the ledger the loan
// would run, Print prints it.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmPossibleLedger : public QWidget {
    Q_OBJECT
public:
    explicit frmPossibleLedger(Session& session, QWidget* parent = nullptr);
    ~frmPossibleLedger() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    // Proposes the instalment as the field is entered: the per-thousand
    // figure of the loan when one is typed, else the level payment over the
    // months. An instalment the clerk typed is kept.
    void suggestInstalment();
    void cmdShow_Click();
    void ARFlatBttn1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareLedgerGrid();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QString m_suggested;   // the instalment last proposed, while the field still shows it
    QString m_title;       // the title of the projection shown
};

} // namespace kovira
