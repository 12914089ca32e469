#include "admin/frmRunQuery.h"

#include "admin/QueryRunner.h"
#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmRunQuery");
const QString kTitle = QStringLiteral("Run Database Query");

QString cellText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString frmRunQuery::failureText()
{
    return QStringLiteral("Please do not run un-known commands you may loose your Data it is highly Risky");
}

frmRunQuery::frmRunQuery(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* label = dialogLabel(this, "Label1", QStringLiteral("Enter Syntex :"));
    label->setStyleSheet(QStringLiteral("color: blue;"));
    m_query = new QPlainTextEdit(this);
    m_query->setObjectName(QStringLiteral("txtQry"));
    m_query->setFont(QFont(QStringLiteral("Courier New"), 10));
    m_query->setMinimumSize(460, 120);
    m_risky = dialogLabel(this, "Label2", QStringLiteral("HIGHLY RISKY"));
    m_risky->setStyleSheet(QStringLiteral("color: red; font-family: 'Courier New'; font-weight: bold;"));
    m_sign = dialogLabel(this, "Label3", QStringLiteral("\u2620"));
    m_sign->setStyleSheet(QStringLiteral("color: red; font-size: 36pt;"));
    auto* run = dialogButton(this, "cmdRun", QStringLiteral("Run"));
    auto* exit = dialogButton(this, "cmdExit", QStringLiteral("Exit"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMinimumHeight(220);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_query, 1, 0, 4, 1);
    layout->addWidget(m_sign, 1, 1, Qt::AlignCenter);
    layout->addWidget(m_risky, 2, 1, Qt::AlignCenter);
    layout->addWidget(run, 3, 1);
    layout->addWidget(exit, 4, 1);
    layout->addWidget(m_grid, 5, 0, 1, 2);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer2"));
    m_timer->setInterval(250);
    connect(m_timer, &QTimer::timeout, this, [this] { blink(); });
    m_timer->start();
    connect(run, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
}

void frmRunQuery::blink()
{
    const bool show = m_risky->isHidden();
    m_risky->setVisible(show);
    m_sign->setVisible(show);
}

void frmRunQuery::cmdRun_Click()
{
    const QString text = m_query->toPlainText();
    // Only an administrator runs statements; nothing is asked of anyone else.
    if (!m_session.CurrentUserIsAdmin) {
        screens::tell(m_session,
                      QStringLiteral("Only a user with the administrator mark may run statements on the database."),
                      kTitle, MessageIcon::Warning);
        return;
    }
    if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you Sure to Run it ?"),
               MessageIcon::Question, MessageButtons::YesNo, 1)
        == Answer::Yes) {
        QString failure;
        try {
            if (IsRowStatement(text)) {
                m_grid->setVisible(true);
                const StatementRows rows = RunRowStatement(m_session, text);
                m_grid->clear();
                m_grid->setColumnCount(int(rows.fields.size()));
                m_grid->setRowCount(int(rows.rows.size()));
                m_grid->setHorizontalHeaderLabels(rows.fields);
                for (int r = 0; r < rows.rows.size(); ++r)
                    for (int c = 0; c < rows.rows[r].size() && c < rows.fields.size(); ++c)
                        m_grid->setItem(r, c, new QTableWidgetItem(cellText(rows.rows[r][c])));
                QFont bold = m_grid->horizontalHeader()->font();
                bold.setBold(true);
                m_grid->horizontalHeader()->setFont(bold);
                m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
            } else {
                m_grid->setVisible(false);
                RunActionStatement(m_session, text);
            }
        } catch (const KoviraError& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        if (failure.isEmpty())
            screens::tell(m_session, QStringLiteral("SUCCESSFULLY COMPLETED"), kTitle);
        else
            screens::tell(m_session, failureText() + QStringLiteral("\n\n") + failure, kTitle, MessageIcon::Critical);
    }
    m_query->clear();
}

void frmRunQuery::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        screens::closeScreen(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* openfrmRunQuery(Session& session, QWidget* parent)
{
    return new frmRunQuery(session, parent);
}

} // namespace kovira
