#pragma once
// The main window: the menus, the toolbar and the area where every screen
// opens as a child window.

#include <QMainWindow>

class QMdiArea;

namespace kovira {

class Session;

class mdiBank : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiBank(Session& session, QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return m_area; }

private:
    Session& m_session;
    QMdiArea* m_area;
};

} // namespace kovira
