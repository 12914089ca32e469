#include "shell/mdiBank.h"

#include "core/Session.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

namespace kovira {

mdiBank::mdiBank(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("mdiBank"));
    m_area = new QMdiArea(this);
    setCentralWidget(m_area);
    const QString name = m_session.CompNameEng.isEmpty() ? QStringLiteral("Kovira") : m_session.CompNameEng;
    setWindowTitle(m_session.FinYear.isEmpty() ? name : name + QStringLiteral(" - ") + m_session.FinYear);
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    tools->addAction(tr("E&xit"), this, &QWidget::close);
    statusBar()->showMessage(m_session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
    resize(1024, 720);
}

} // namespace kovira
