#pragma once
// The year-end carry-forward screen: behind its password and for an
// administrator only, once the year has ended, the balances of the financial
// year become the next year's openings and the year's ledger rows are
// cleared. The administrator sets the password here too.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmOptoCl : public QWidget {
    Q_OBJECT
public:
    explicit frmOptoCl(Session& session, QWidget* parent = nullptr);
    ~frmOptoCl() override;

    QtForm& form() const { return *m_form; }
    // When the password box is left: OK is enabled by the right password only.
    void checkPassword();
    // cmdOK.
    void run();
    // cmdChangePassword: an administrator who has typed the password sets
    // another one.
    void changePassword();

private:
    bool administrator() const;

    Session& m_session;
    QString m_refusedPassword;  // the wrong password last said so
    std::unique_ptr<QtForm> m_form;
};

// Opens the year-end carry-forward (Tools menu, "Year End Process").
QWidget* openfrmOptoCl(Session& session, QWidget* parent);

} // namespace kovira
