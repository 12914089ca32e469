#include "shell/frmMessageCenter.h"

#include "core/Session.h"
#include "shell/MonthCalendar.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

namespace kovira {

namespace {

constexpr int kTwipsPerPixel = 15;

} // namespace

frmMessageCenter::frmMessageCenter(Session& session, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMessageCenter"));
    setWindowTitle(session.CompName.trimmed() + QStringLiteral(" : ") + session.FinYear);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    cal = new QTableWidget(7, 7, this);
    cal->setObjectName(QStringLiteral("cal"));
    cal->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    cal->horizontalHeader()->hide();
    cal->verticalHeader()->hide();
    cal->setSelectionMode(QAbstractItemView::SingleSelection);
    cal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cal->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    cal->setStyleSheet(QStringLiteral("QTableWidget#cal { background: white; }"
                                      "QTableWidget#cal::item:selected { background: transparent; color: black; }"));
    cal->setFocusPolicy(Qt::NoFocus);
    cal->setMouseTracking(true);
    cal->viewport()->setMouseTracking(true);
    cal->viewport()->installEventFilter(this);

    // The month the society works in: the working date's.
    ShowMonth(session.workingDay());
}

void frmMessageCenter::ShowMonth(const QDate& date)
{
    const MonthGrid grid = monthGrid(date);
    cal->clearContents();
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            if (grid[row][column].isEmpty())
                continue;
            auto* item = new QTableWidgetItem(grid[row][column]);
            item->setTextAlignment(row == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignTop);
            cal->setItem(row, column, item);
        }
    }
    cal->setRowHeight(0, 459 / kTwipsPerPixel);
    for (int row = 1; row < 7; ++row)
        cal->setRowHeight(row, 490 / kTwipsPerPixel);
    for (int column = 0; column < 7; ++column)
        cal->setColumnWidth(column, 650 / kTwipsPerPixel);
    cal->setCurrentCell(1, 0, QItemSelectionModel::NoUpdate);
}

bool frmMessageCenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cal->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int row = cal->rowAt(pos.y());
        const int column = cal->columnAt(pos.x());
        if (row >= 0 && column >= 0)
            cal->setCurrentCell(row, column);
    }
    return QWidget::eventFilter(watched, event);
}

void frmMessageCenter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cal->setGeometry(rect());
}

} // namespace kovira
