#pragma once
// The user screen: the accounts of the people who may log in, with their
// password (stored as a salted hash), record flags, administrator mark and
// menu rights (the rights tree). A record navigator walks the users in the
// order of their names.

#include "admin/UserAccounts.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kovira {

class Session;

class frmUserManagement : public QWidget {
    Q_OBJECT
public:
    explicit frmUserManagement(Session& session, QWidget* parent = nullptr);

    // The words of the navigator: "Load", "First", "Previous", "Next",
    // "Last", "Add", "Update", "Cancel", "Remove".
    void DoCommand(const QString& word);

    bool addMode() const { return m_addMode; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // The user shown, or an empty name when none.
    QString currentName() const;

    // The rights tree: its keys in tree order, and the ticked ones.
    QStringList treeKeys() const;
    QStringList tickedKeys() const;
    void setKeyTicked(const QString& key, bool ticked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRightsTree();
    void tickAll(bool ticked);
    void showModules(const QString& modules);
    QString savedModules() const;
    void ShowRecord();
    void ClearFields();
    UserRecord FillRecord() const;
    void EnableEditButtons();
    void setNavigator(bool beforeFirst, bool pastLast);
    void setTextsLocked(bool locked);
    void update();
    void remove();
    void checkOpeningDate();

    Session& m_session;
    QList<UserRecord> m_rows;
    int m_pos = -1;
    bool m_addMode = false;
    bool m_textsUnlocked = false;
    bool m_filling = false;

    QLineEdit* txtName;
    QLineEdit* txtAddress;
    QLineEdit* txtCity;
    QLineEdit* txtPhone1;
    QLineEdit* txtPhone2;
    QLineEdit* txtEmail;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirm;
    QDateEdit* dtpOp_Dt;
    QCheckBox* chkAdd;
    QCheckBox* chkUpdate;
    QCheckBox* chkView;
    QCheckBox* chkRemove;
    QCheckBox* chkAdministrator;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdRemove;
    QPushButton* cmdExit;
    QTreeWidget* tvwAdmin;
    QList<QTreeWidgetItem*> m_nodes;   // in tree order
};

} // namespace kovira
