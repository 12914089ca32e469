#pragma once
// The database-attach screen, shown at start-up when the database file that
// the settings name cannot be opened as a database: the user points the
// program at the society's database file, which is checked before it is
// taken into Lenguage.ini section DataString (DataBaseName).

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kovira {

class Session;

class frmAttechDataBase : public QWidget {
    Q_OBJECT
public:
    explicit frmAttechDataBase(Session& session, const QString& problem = QString(), QWidget* parent = nullptr);

    // True once Save has taken a database file.
    bool attached() const { return m_attached; }

private:
    void browse();
    void save();

    Session& m_session;
    bool m_attached = false;
    QLabel* lblProblem;
    QLineEdit* txtDataBaseName;
    QPushButton* Command1;
    QPushButton* cmdSave;
    QPushButton* cmdExit;
};

} // namespace kovira
