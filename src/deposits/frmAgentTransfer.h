#pragma once
// The agent transfer of a daily deposit account: the account, its present
// agent, the agent who takes it over and the date of the collection-sheet
// rows that move with it; OK moves them in one transaction.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmAgentTransfer : public QWidget {
    Q_OBJECT
public:
    explicit frmAgentTransfer(Session& session, QWidget* parent = nullptr);
    ~frmAgentTransfer() override;

    // The one shared screen, opened (or brought forward) beside `opener` on
    // an account; its account number and holder's name are filled in.
    static frmAgentTransfer* showFor(Session& session, QWidget* opener, const QString& number, const QString& name);

    QtForm& form() const { return *m_form; }
    void cmdOK();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accountCheck();
    void agentCheck(const QString& field, const QString& nameField);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

} // namespace kovira
