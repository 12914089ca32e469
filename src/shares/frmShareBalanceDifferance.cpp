#include "shares/frmShareBalanceDifferance.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenHost.h"
#include "platform/db/StoredDate.h"
#include "shares/ShareBalanceCheck.h"

#include <QKeyEvent>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kList = QStringLiteral("frmShareBalanceDifferance");
const QString kDetail = QStringLiteral("frmShareBalanceDifferance1");
const QString kDate = QStringLiteral("dd/MM/yyyy");

void setColumns(QTableWidget* grid, const QStringList& headings, const QList<int>& twips)
{
    grid->setColumnCount(int(twips.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < twips.size(); ++c)
        grid->setColumnWidth(c, twips[c] / 15);
}

QString cellText(const QVariant& v, bool isDate)
{
    if (v.isNull())
        return QString();
    if (isDate) {
        const QDate d = storedDate(v);
        return d.isValid() ? d.toString(kDate) : QString();
    }
    return v.toString();
}

} // namespace

frmShareBalanceDifferance::frmShareBalanceDifferance(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(session, this, kList, QStringLiteral("Share Balance Differance"),
                        {
                            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
                            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
                            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
                            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
                        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    setColumns(m_grid, {"Mno", "Name", "Reg.Bale", "O/S Bal", "Differance"}, {1200, 3660, 1500, 1500, 1500});
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openDetail(row); });
    m_form->onClick(QStringLiteral("cmdShow"), [this] { showList(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] {
        guarded(m_session, kList, QStringLiteral("Print"), [&] { PrintShareBalanceDifferences(m_session); });
    });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    ApplyLanguage(session, *this);
}

frmShareBalanceDifferance::~frmShareBalanceDifferance()
{
    m_grid->removeEventFilter(this);
}

void frmShareBalanceDifferance::showList()
{
    guarded(m_session, kList, QStringLiteral("Show"), [&] {
        const QList<ShareBalanceDifference> list = ShareBalanceDifferences(m_session.db());
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(list.size()));
        for (int r = 0; r < list.size(); ++r) {
            const ShareBalanceDifference& d = list[r];
            const QStringList cells = {d.mno, d.name, numberText(d.register_), numberText(d.ledger),
                                       numberText(d.difference)};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    });
}

void frmShareBalanceDifferance::openDetail(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_grid->item(row, 0) : nullptr;
    const QString mno = item ? item->text() : QString();
    guarded(m_session, kList, QStringLiteral("Detail"), [&] {
        if (m_detail) {
            m_detail->setMemNo(mno);
            m_detail->raise();
            m_detail->activateWindow();
            return;
        }
        m_detail = qobject_cast<frmShareBalanceDifferance1*>(
            openScreen(this, kDetail, [&] { return new frmShareBalanceDifferance1(m_session, mno); }));
    });
}

bool frmShareBalanceDifferance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openDetail(m_grid->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

frmShareBalanceDifferance1::frmShareBalanceDifferance1(Session& session, const QString& memNo, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(session, this, kDetail, QString(),
                        {
                            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 7},
                            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 4},
                            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
                        });
    setColumns(m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1")),
               {"Sh_Date", "Sh_Cert_No", "Sh_F_No", "Sh_T_No", "Sh_Qty", "Sh_Amt", "Retu_Date"},
               {1605, 1350, 1350, 1350, 945, 1350, 1605});
    setColumns(m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2")), {"TranDate", "Narration", "Cr_Amt", "Dr_Amt"},
               {1200, 3660, 1500, 1500});
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    ApplyLanguage(session, *this);
    setMemNo(memNo);
}

frmShareBalanceDifferance1::~frmShareBalanceDifferance1() = default;

void frmShareBalanceDifferance1::setMemNo(const QString& memNo)
{
    m_memNo = memNo;
    setWindowTitle(memNo);
    guarded(m_session, kDetail, QStringLiteral("Load"), [&] {
        const auto fill = [&](const char* gridName, const QString& sql, const QList<int>& dateColumns) {
            auto* grid = m_form->get<QTableWidget>(QString::fromLatin1(gridName));
            const QList<QSqlRecord> rows = m_session.db().records(sql, {memNo});
            grid->setRowCount(0);
            grid->setRowCount(int(rows.size()));
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    grid->setItem(r, c, new QTableWidgetItem(cellText(rows[r].value(c), dateColumns.contains(c))));
        };
        fill("VSFlexGrid1",
             QStringLiteral("SELECT Sh_Date, Sh_Cert_No, Sh_F_No, Sh_T_No, Sh_Qty, Sh_Amt, Retu_Date FROM ShareReg "
                            "WHERE Mno = ? ORDER BY Sh_Cert_No, Sh_Date"),
             {0, 6});
        fill("VSFlexGrid2",
             QStringLiteral("SELECT TranDate, Narration, Cr_Amt, Dr_Amt FROM TranMast WHERE AcNo = ? "
                            "AND M_Type = 'MEMB' ORDER BY TranDate, Rno"),
             {0});
    });
}

QWidget* openfrmShareBalanceDifferance(Session& session, QWidget* parent)
{
    return new frmShareBalanceDifferance(session, parent);
}

} // namespace kovira
