#pragma once
// The password change, reached from the login screen before logging in: the
// current password, then the new one typed twice.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovira {

class LoginThrottle;
class Session;

class frmChangePassword : public QWidget {
    Q_OBJECT
public:
    frmChangePassword(Session& session, LoginThrottle& throttle, const QString& userName, QWidget* parent = nullptr);

    // True when the new password was written.
    bool changed() const { return m_changed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    Session& m_session;
    LoginThrottle& m_throttle;
    bool m_changed = false;
    QLineEdit* txtName;
    QLineEdit* txtCurrentPassword;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirm;
    QPushButton* cmdCancel;
    QPushButton* cmdUpdate;
};

} // namespace kovira
