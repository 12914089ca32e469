#include "admin/frmRemoveAllData.h"

#include "admin/DataRemoval.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtScreenCalls.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmRemoveAllData");
const QString kTitle = QStringLiteral("Remove All Existing Data");
const QString kMark = QStringLiteral("Y");

} // namespace

frmRemoveAllData::frmRemoveAllData(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Mark"), QStringLiteral("Table")});
    m_grid->setColumnWidth(0, 645 / 15);
    m_grid->setColumnWidth(1, 2550 / 15);
    KeepHeadingsWhole(m_grid);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setMinimumSize(260, 360);
    screens::toggleMarksByKeys(m_grid, [this](int row) { toggleMark(row); });

    // The black panel holds the database's name at its own height.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Label1_0"));
    panel->setStyleSheet(QStringLiteral("background: black;"));
    auto* database = new QLabel(panel);
    database->setObjectName(QStringLiteral("Label1_1"));
    database->setStyleSheet(QStringLiteral("color: #00c000; font-weight: bold;"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(database);
    auto* ok = dialogButton(this, "cmdOK", QStringLiteral("OK"));
    auto* exit = dialogButton(this, "cmdExit", QStringLiteral("Exit"));
    auto* side = new QVBoxLayout;
    side->addWidget(panel);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(exit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(side);

    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        Database& db = m_session.db();
        database->setText(!m_session.DbName.isEmpty() ? m_session.DbName
                          : db.engine() == Engine::SQLite ? QFileInfo(db.settings().sqliteFile).completeBaseName()
                                                           : db.settings().database);
        const QStringList tables = UserTables(db);
        m_grid->setRowCount(int(tables.size()));
        for (int r = 0; r < tables.size(); ++r) {
            m_grid->setItem(r, 0, new QTableWidgetItem(MarkedForRemoval(tables[r]) ? kMark : QString()));
            m_grid->setItem(r, 1, new QTableWidgetItem(tables[r]));
        }
    });
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
}

QStringList frmRemoveAllData::markedTables() const
{
    QStringList marked;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0) && m_grid->item(r, 0)->text() == kMark)
            marked << m_grid->item(r, 1)->text();
    return marked;
}

void frmRemoveAllData::toggleMark(int row)
{
    if (QTableWidgetItem* mark = m_grid->item(row, 0))
        mark->setText(mark->text() == kMark ? QString() : kMark);
}

void frmRemoveAllData::cmdOK_Click()
{
    if (screens::runCommand(m_session, kScreen, QStringLiteral("OK"),
                            [this] { RemoveTableRows(m_session, markedTables()); }))
        screens::tell(m_session, QStringLiteral("Process Over"), kTitle);
}

void frmRemoveAllData::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        screens::closeScreen(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* openfrmRemoveAllData(Session& session, QWidget* parent)
{
    return new frmRemoveAllData(session, parent);
}

} // namespace kovira
