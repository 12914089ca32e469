#include "deposits/frmDailyDepoChecking.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "deposits/DailyAccountMonth.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "ledger/Balances.h"
#include "ledger/TranMast.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDailyDepoChecking");
enum DayColumn { DayDate = 0, DayAmount = 1, DayAno = 2, DayRno = 3 };

QTableWidgetItem* cellItem(const QString& text, bool right = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

frmDailyDepoChecking::frmDailyDepoChecking(Session& session, const QString& acNo, const QDate& fDate,
                                           const QDate& tDate, QWidget* parent)
    : QWidget(parent), AcNo(acNo), FDate(fDate), TDate(tDate), m_session(session)
{
    // Its title is the screen language's.
    m_form = screenForm(session, this, kScreen, QString(),
                        {
                            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 4},
                            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 4, .sameRow = true},
                            {.name = "cmdRefresh", .kind = FieldKind::Button, .caption = "Refresh"},
                            {.name = "cmdRemove", .kind = FieldKind::Button, .caption = "Remove"},
                            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
                        });
    m_months = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_days = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    m_months->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #b0c8ff; }"));
    m_days->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #ffc0c0; }"));
    for (QTableWidget* t : {m_months, m_days}) {
        t->horizontalHeader()->setVisible(true);
        t->setColumnHidden(2, true);
        t->setColumnHidden(3, true);
        t->setColumnWidth(0, 170);
        t->setColumnWidth(1, 110);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setMinimumSize(280, 360);
    }
    connect(m_months, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            FillDayList();
    });
    m_form->onClick(QStringLiteral("cmdRefresh"), [this] { FillDayList(); });
    m_form->onClick(QStringLiteral("cmdRemove"), [this] { cmdRemove_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    ApplyLanguage(session, *this);
    SetColumnHeadings(session, *m_months, {QStringLiteral("Month"), QStringLiteral("Amount"), QString(), QString()});
    SetColumnHeadings(session, *m_days, {QStringLiteral("Date"), QStringLiteral("Amount"), QString(), QString()});
    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] { load(); });
}

frmDailyDepoChecking::~frmDailyDepoChecking()
{
    m_months->disconnect(this);
}

void frmDailyDepoChecking::load()
{
    const QList<MonthSum> sums = DailyMonthSums(m_session, AcNo);
    m_filling = true;
    m_monthStarts.clear();
    m_months->setRowCount(0);
    if (sums.isEmpty()) {
        m_filling = false;
        return;
    }
    // The months, an empty line, the total and a spare line.
    m_months->setRowCount(int(sums.size()) + 3);
    double total = 0;
    for (int r = 0; r < sums.size(); ++r) {
        m_months->setItem(r, 0, cellItem(sums[r].month.toString(QStringLiteral("MM-yyyy"))));
        m_months->setItem(r, 1, cellItem(FormatRupeesPaise(sums[r].amount, QStringLiteral(".")), true));
        m_monthStarts << sums[r].month;
        total += sums[r].amount;
    }
    const int totalRow = int(sums.size()) + 1;
    m_months->setItem(totalRow, 0, cellItem(QStringLiteral("Total Amount")));
    m_months->setItem(totalRow, 1, cellItem(FormatRupeesPaise(roundPaise(total), QStringLiteral(".")), true));
    m_months->setCurrentCell(0, 0);
    m_filling = false;
    FillDayList();
}

void frmDailyDepoChecking::FillDayList()
{
    guarded(m_session, kScreen, QStringLiteral("FillDayList"), [&] {
        m_days->setRowCount(0);
        const int line = m_months->currentRow();
        // Only a month's line names a month.
        if (line < 0 || line >= m_monthStarts.size())
            return;
        FDate = m_monthStarts[line];
        TDate = FDate.addDays(DaysInMonth(FDate) - 1);
        const QList<DailyRow> rows = DailyRowsBetween(m_session, AcNo, FDate, TDate);
        if (rows.isEmpty())
            return;
        QString acNo = AcNo;
        const double opening = GetMemberBalances(m_session, AcNo, DailyDeposit, FDate.addDays(-1), acNo);
        // The opening balance, the rows, an empty line, the month's total and
        // the balance at its end.
        m_days->setRowCount(int(rows.size()) + 4);
        m_days->setItem(0, DayDate, cellItem(QStringLiteral("Opening Balance")));
        m_days->setItem(0, DayAmount, cellItem(numberText(opening), true));
        double month = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const DailyRow& r = rows[i];
            // A withdrawal shows as what it takes out.
            const double amount = roundPaise(r.crAmt - r.drAmt);
            m_days->setItem(i + 1, DayDate, cellItem(r.date.toString(QStringLiteral("dd/MM/yyyy"))));
            m_days->setItem(i + 1, DayAmount, cellItem(numberText(amount), true));
            m_days->setItem(i + 1, DayAno, cellItem(r.ano));
            m_days->setItem(i + 1, DayRno, cellItem(QString::number(r.rno)));
            month += amount;
        }
        month = roundPaise(month);
        const int totalRow = int(rows.size()) + 2;
        m_days->setItem(totalRow, DayDate, cellItem(QStringLiteral("Total for this Month")));
        m_days->setItem(totalRow, DayAmount, cellItem(numberText(month), true));
        m_days->setItem(totalRow + 1, DayDate, cellItem(QStringLiteral("Balance for this Month")));
        m_days->setItem(totalRow + 1, DayAmount, cellItem(numberText(roundPaise(opening + month)), true));
    });
}

void frmDailyDepoChecking::cmdRemove_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdRemove_Click"), [&] {
        const QString title = QStringLiteral("Confirmation");
        const int line = m_days->currentRow();
        const QTableWidgetItem* rnoItem = line >= 0 ? m_days->item(line, DayRno) : nullptr;
        const qint64 rno = rnoItem ? rnoItem->text().toLongLong() : 0;
        if (rno <= 0) {
            Notice(m_session, title,
                   QStringLiteral("Choose a row of the day list to remove; nothing was removed."));
            return;
        }
        const RowRemoval removal = RemoveCollectionRow(m_session, rno, [&] {
            return Notice(m_session, title, QStringLiteral("Are you sure to Remove it ?"), MessageIcon::Question,
                          MessageButtons::YesNo)
                   == Answer::Yes;
        });
        if (removal == RowRemoval::Declined)
            return;
        FillDayList();
        if (removal == RowRemoval::Removed)
            Notice(m_session, title, QStringLiteral("Record Deleted"), MessageIcon::Information);
        else
            Notice(m_session, title,
                   QStringLiteral("The row is no longer there (removed at another desk); nothing was removed."));
    });
}

} // namespace kovira
