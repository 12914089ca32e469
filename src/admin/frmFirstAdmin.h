#pragma once
// The first administrator of a new database: a database without users asks,
// at the program's start, for the name and password of the one who will set
// up the others. The program has no built-in user or password.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovira {

class Session;

class frmFirstAdmin : public QWidget {
    Q_OBJECT
public:
    explicit frmFirstAdmin(Session& session, QWidget* parent = nullptr);

    // True once the administrator has been created.
    bool created() const { return m_created; }
    QString createdName() const { return m_name; }

private:
    void ok();

    Session& m_session;
    bool m_created = false;
    QString m_name;
    QLineEdit* txtName;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirm;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace kovira
