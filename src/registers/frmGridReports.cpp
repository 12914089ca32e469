#include "registers/frmGridReports.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "registers/StoredQueries.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmGridReports");

QTableWidget* grid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    g->setFont(QFont(QStringLiteral("Verdana")));
    return g;
}

} // namespace

frmGridReports::frmGridReports(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Reports"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_list = grid(this, "VSFlexGrid1");
    m_result = grid(this, "VSFlexGrid2");
    auto* print = dialogButton(this, "Command1", QStringLiteral("Print"));
    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addWidget(print);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_result, 1);
    orderTabsAsLaidOut(this);
    m_list->setFixedWidth(260);
    // Captions from the language settings first: the lists' headings are the screen's own.
    ApplyLanguage(session, *this);

    loadQueries();
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showQuery(row); });
    connect(print, &QPushButton::clicked, this, [this] { printBalances(); });
}

void frmGridReports::loadQueries()
{
    m_list->setColumnCount(2);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Qry")});
    m_list->setColumnHidden(1, true);
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->setColumnWidth(0, 240);
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        const QList<StoredQuery> queries = StoredQueriesByName(m_session.db());
        const QSignalBlocker quiet(m_list);
        m_list->setRowCount(int(queries.size()));
        for (int r = 0; r < queries.size(); ++r) {
            m_list->setItem(r, 0, new QTableWidgetItem(queries[r].name));
            m_list->setItem(r, 1, new QTableWidgetItem(queries[r].qry));
        }
    });
}

void frmGridReports::showQuery(int row)
{
    m_result->clear();
    m_result->setRowCount(0);
    m_result->setColumnCount(0);
    const QTableWidgetItem* qry = m_list->item(row, 1);
    if (row < 0 || !qry)
        return;
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1"), [&] {
        const ReportRows rows = RunStoredQuery(m_session.db(), qry->text());
        m_result->setColumnCount(rows.fieldCount());
        m_result->setHorizontalHeaderLabels(rows.fieldNames());
        m_result->setRowCount(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r)
            for (int c = 0; c < rows.fieldCount(); ++c)
                m_result->setItem(r, c, new QTableWidgetItem(rows.text(r, c)));
    });
}

void frmGridReports::printBalances()
{
    guarded(m_session, kScreen, QStringLiteral("Command1"), [&] {
        QApplication::processEvents();
        PrintMemberShareBalances(m_session, m_session.workingDay());
    });
}

QWidget* openfrmGridReports(Session& session, QWidget* parent)
{
    return new frmGridReports(session, parent);
}

} // namespace kovira
