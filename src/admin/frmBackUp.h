#pragma once
// The backup screen ("Back-up Database"): the database, the backup folder
// kept in Policy.ini GENERAL BackupPath, and the backup's name (the
// database's name with the day and the time); OK makes the backup and
// copies the settings files beside it, Set Path chooses the folder.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmBackUp : public QWidget {
    Q_OBJECT
public:
    explicit frmBackUp(Session& session, QWidget* parent = nullptr);
    ~frmBackUp() override;

    QtForm& form() const { return *m_form; }
    // OK: the backup; a folder is asked for first when none is kept.
    void cmdOK_Click();
    // Set Path: a folder chosen becomes BackupPath; Cancel keeps the one kept.
    bool cmdSetPath_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmBackUp(Session& session, QWidget* parent);

} // namespace kovira
