#include "stock/frmStockRegisters.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "printing/GridPrint.h"
#include "stock/StockRegisters.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmStockRegisters");
const QString kTitle = QStringLiteral("Stock Registers");

} // namespace

frmStockRegisters::frmStockRegisters(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .tag = "1", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .tag = "1", .label = "lblUpToDt",
             .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show", .sameRow = true},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print", .sameRow = true},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 1},
        });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setColumnCount(0);
    m_grid->setRowCount(0);
    m_grid->setMinimumSize(720, 360);
    m_grid->setFont(m_session.isGujarati() ? QFont(QStringLiteral("Own"), 12) : QFont(QStringLiteral("Calibri"), 9));

    // The period proposed is the working day.
    m_form->proposeWorkingDate({QStringLiteral("dtpFrom"), QStringLiteral("dtpTo")});
    ApplyLanguage(m_session, *this);

    m_form->onClick(QStringLiteral("cmdShow"),
                    [this] { guarded(m_session, kScreen, QStringLiteral("Show"), [this] { showRegister(); }); });
    m_form->onClick(QStringLiteral("cmdPrint"),
                    [this] { guarded(m_session, kScreen, QStringLiteral("Print"), [this] { printRegister(); }); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { exitScreen(); });
}

frmStockRegisters::~frmStockRegisters() = default;

void frmStockRegisters::showRegister()
{
    QDate period[2];
    const char* fields[2][2] = {{"dtpFrom", "From"}, {"dtpTo", "To"}};
    for (int i = 0; i < 2; ++i) {
        const QString typed = m_form->text(QString::fromLatin1(fields[i][0]));
        const auto d = parseTypedDate(typed);
        if (!d || !d->isValid())
            refuseWithNotice(m_session, kTitle,
                             QStringLiteral("%1: \"%2\" is not a date. Type it as dd/mm/yyyy.")
                                 .arg(QString::fromLatin1(fields[i][1]), typed));
        period[i] = *d;
    }
    const StockRegister r = RunStockRegister(m_session.db(), m_repType, period[0], period[1]);
    const QSignalBlocker quiet(m_grid);
    m_grid->clear();
    m_grid->setColumnCount(int(r.headings.size()));
    m_grid->setRowCount(int(r.rows.size()));
    m_grid->setHorizontalHeaderLabels(r.headings);
    for (int c = 0; c < r.widths.size(); ++c)
        m_grid->setColumnWidth(c, r.widths[c] / 15);
    QFont heading(QStringLiteral("Calibri"), 10);
    m_grid->horizontalHeader()->setFont(heading);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    m_grid->horizontalHeader()->setFixedHeight(525 / 15);
    for (int row = 0; row < r.rows.size(); ++row)
        for (int c = 0; c < r.rows[row].size(); ++c) {
            auto* item = new QTableWidgetItem(r.rows[row][c]);
            if (c > 0 && r.headings.size() > 1 && r.headings[c] != QLatin1String("Bill Date")
                && r.headings[c] != QLatin1String("Party Name"))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, c, item);
        }
}

void frmStockRegisters::printRegister()
{
    QList<GridPrintColumn> columns;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QTableWidgetItem* h = m_grid->horizontalHeaderItem(c);
        columns.append({h ? h->text() : QString(), m_grid->columnWidth(c) * 15});
    }
    QList<QStringList> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            const QTableWidgetItem* item = m_grid->item(r, c);
            texts << (item ? item->text() : QString());
        }
        rows.append(texts);
    }
    GridPrintPage page;
    page.margin = 650;
    ReportDocument doc = gridDocument(columns, rows, page);
    doc.title = kTitle;
    m_session.dlg().previewReport(doc);
}

void frmStockRegisters::exitScreen()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmStockRegisters::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        exitScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* openfrmStockRegisters(Session& session, QWidget* parent)
{
    return new frmStockRegisters(session, parent);
}

} // namespace kovira
