#pragma once
// The login screen: the user picks or types a name and gives the password;
// a match opens the session at the main window with the user's rights.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kovira {

class Session;
class mdiBank;

class frmLogIn : public QWidget {
    Q_OBJECT
public:
    frmLogIn(Session& session, mdiBank& main, QWidget* parent = nullptr);

private:
    void loadNames();
    void login();
    void changePassword();

    Session& m_session;
    mdiBank& m_main;
    QComboBox* cboUserName;
    QLineEdit* txtPassword;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdChangePass;
};

} // namespace kovira
