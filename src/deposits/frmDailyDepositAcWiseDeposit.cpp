#include "deposits/frmDailyDepositAcWiseDeposit.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/PassbookCheck.h"
#include "forms/Lookup.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtStatementGrid.h"
#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"
#include "printing/VoucherRecord.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace kovira {

using namespace statementgrid;

namespace {

const QString kScreen = QStringLiteral("frmDailyDepositAcWiseDeposit");
const QString kCaption = QStringLiteral("Daily A/c wise Deposit");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kHeadingRows = 2;
constexpr int kPosting = 1, kBalance = 2, kBook = 3, kBookBalance = 4, kDifference = 5;

void headingBlock(QTableWidget* grid, const QColor& colour)
{
    for (int r = 0; r < kHeadingRows; ++r) {
        grid->setRowHeight(r, 425 / 15);
        for (int c = 0; c < grid->columnCount(); ++c) {
            QTableWidgetItem* item = grid->item(r, c);
            QFont f(QStringLiteral("Arial"), 8);
            f.setBold(true);
            item->setFont(f);
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(colour);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
    }
}

// A cell the clerk may type into.
void setEditableCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

} // namespace

frmDailyDepositAcWiseDeposit::frmDailyDepositAcWiseDeposit(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "lblAcNo", .kind = FieldKind::Label, .caption = "AcNo"},
            {.name = "txtNum", .kind = FieldKind::Label, .sameRow = true},
            {.name = "txtName", .kind = FieldKind::Label, .sameRow = true},
            {.name = "dtpCl_Dt", .kind = FieldKind::Date, .caption = "Closing Date", .label = "lblCl_Dt",
             .sameRow = true},
            {.name = "Label2", .kind = FieldKind::Label, .caption = "Avg.Bal"},
            {.name = "lblAvg", .kind = FieldKind::Label, .sameRow = true},
            {.name = "Label4", .kind = FieldKind::Label, .caption = "Avg Last 3 Month", .sameRow = true},
            {.name = "lblAvg3", .kind = FieldKind::Label, .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 6},
            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 2, .sameRow = true},
            {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_week = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    FormatGrids();
    typeAmountsInPlace(session, m_grid, {kBook, kBookBalance, kDifference}, this);
    m_form->proposeWorkingDate({QStringLiteral("dtpCl_Dt")});

    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int, int column) {
        m_grid->setEditTriggers(column >= kBook && column <= kDifference
                                    ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->row() >= kHeadingRows && item->column() >= kBook && item->column() <= kDifference)
            bookPostingOf(item->row());
    });
    m_form->onClick(QStringLiteral("cmdLoad"), [this] { cmdLoad_Click(); });
    m_form->onClick(QStringLiteral("cmdSave"), [this] { cmdSave_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmDailyDepositAcWiseDeposit::~frmDailyDepositAcWiseDeposit()
{
    screens::disconnectChildren(this);
}

void frmDailyDepositAcWiseDeposit::FormatGrids()
{
    m_filling = true;
    const QList<std::pair<QString, QString>> heads = {
        {QStringLiteral("Date"), QStringLiteral("Date")},       {QStringLiteral("Computer"), QStringLiteral("Posting")},
        {QStringLiteral("Computer"), QStringLiteral("Balance")}, {QStringLiteral("Book"), QStringLiteral("Posting")},
        {QStringLiteral("Book"), QStringLiteral("Balance")},     {QStringLiteral("Differance"), QStringLiteral("Differance")}};
    const QList<int> widths = {2805, 1095, 1095, 1095, 15, 1095};
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFont(QFont(QStringLiteral("Courier New"), 9));
    m_grid->setRowCount(kHeadingRows);
    for (int c = 0; c < heads.size(); ++c) {
        m_grid->setColumnWidth(c, widths[c] / 15);
        setCell(m_grid, 0, c, heads[c].first);
        setCell(m_grid, 1, c, heads[c].second);
    }
    // "Computer" and "Book" over two columns each, "Date" and "Differance"
    // down both heading rows.
    m_grid->setSpan(0, 0, 2, 1);
    m_grid->setSpan(0, 1, 1, 2);
    m_grid->setSpan(0, 3, 1, 2);
    m_grid->setSpan(0, 5, 2, 1);
    headingBlock(m_grid, QColor(0, 0, 255));

    m_week->horizontalHeader()->setVisible(false);
    m_week->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_week->setRowCount(kHeadingRows);
    for (int c = 0; c < 2; ++c) {
        m_week->setColumnWidth(c, 1155 / 15);
        setCell(m_week, 0, c, QStringLiteral("Week Detail"));
        setCell(m_week, 1, c, QStringLiteral("Week Detail"));
    }
    m_week->setSpan(0, 0, 1, 2);
    m_week->setSpan(1, 0, 1, 2);
    headingBlock(m_week, QColor(255, 0, 0));
    fitToColumns(m_grid);
    m_filling = false;
}

void frmDailyDepositAcWiseDeposit::preset(const QString& acNo, const QString& name, const QDate& closingDate)
{
    m_form->get<QLabel>(QStringLiteral("txtNum"))->setText(acNo.trimmed());
    m_form->get<QLabel>(QStringLiteral("txtName"))->setText(name);
    m_form->setText(QStringLiteral("dtpCl_Dt"), closingDate.toString(kDate));
}

void frmDailyDepositAcWiseDeposit::ShowAverages(const QString& acNo, const QDate& closing)
{
    const PassbookAverages a = PassbookAveragesOf(m_session.db(), acNo, closing);
    if (a.life)
        m_form->get<QLabel>(QStringLiteral("lblAvg"))->setText(numberText(*a.life));
    if (a.lastThreeMonths)
        m_form->get<QLabel>(QStringLiteral("lblAvg3"))->setText(numberText(*a.lastThreeMonths));
}

void frmDailyDepositAcWiseDeposit::cmdLoad_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        auto* num = m_form->get<QLabel>(QStringLiteral("txtNum"));
        QString acNo = num->text().trimmed();
        if (acNo.isEmpty()) {
            // Opened from the menu: the clerk picks the account.
            acNo = ShowLookup(m_session, QStringLiteral("PipdaMas"), QStringLiteral("Num"), QString(),
                              QStringLiteral("Num"))
                       .trimmed();
            if (acNo.isEmpty())
                refuseWithNotice(m_session, kCaption, QStringLiteral("No account was chosen: nothing was loaded."));
            num->setText(acNo);
            m_form->get<QLabel>(QStringLiteral("txtName"))->setText(GetAccountName(m_session, acNo, AccountKind::PIPG));
        }
        const QDate closing = screens::typedDate(m_session, *m_form, QStringLiteral("dtpCl_Dt"), kCaption);
        const QList<PassbookWeek> weeks = LoadPassbookWeeks(m_session, acNo, kCaption);
        ShowAverages(acNo, closing);

        m_filling = true;
        // What was typed stays for the same account; another account starts clean.
        if (m_loaded != acNo) {
            m_grid->setRowCount(kHeadingRows);
            m_loaded = acNo;
        }
        m_grid->setRowCount(kHeadingRows + int(weeks.size()) + 2);
        for (int i = 0; i < weeks.size(); ++i) {
            const PassbookWeek& w = weeks[i];
            const int r = kHeadingRows + i;
            setCell(m_grid, r, 0, w.period.text());
            setAmountCell(m_grid, r, kPosting, w.compPosting ? numberText(*w.compPosting) : QString());
            setAmountCell(m_grid, r, kBalance, numberText(w.compBalance));
            if (w.bookPosting)
                setEditableCell(m_grid, r, kBook, numberText(*w.bookPosting));
            if (w.difference)
                setEditableCell(m_grid, r, kDifference, numberText(*w.difference));
        }
        m_filling = false;
    });
    m_filling = false;
}

void frmDailyDepositAcWiseDeposit::bookPostingOf(int row)
{
    m_filling = true;
    const double book = leadingNumber(cell(m_grid, row, kPosting)) - cellAmount(cell(m_grid, row, kDifference));
    setEditableCell(m_grid, row, kBook, numberText(roundPaise(book)));
    m_filling = false;
}

void frmDailyDepositAcWiseDeposit::cmdSave_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        if (m_loaded.isEmpty())
            refuseWithNotice(m_session, kCaption, QStringLiteral("Load an account first: nothing was saved."));
        QList<PassbookDifference> weeks;
        for (int r = kHeadingRows; r < m_grid->rowCount(); ++r) {
            const QString typed = cell(m_grid, r, kDifference).trimmed();
            if (typed.isEmpty())
                continue;
            const QString period = cell(m_grid, r, 0);
            if (!PassbookPeriod::fromText(period))
                refuseWithNotice(m_session, kCaption,
                                 QStringLiteral("The difference \"%1\" stands on a row without a week: clear it. "
                                                "Nothing was saved.")
                                     .arg(typed));
            const std::optional<double> difference = parseTypedAmount(typed);
            if (!difference)
                refuseWithNotice(m_session, kCaption,
                                 QStringLiteral("The difference of the week %1, \"%2\", %3 Nothing was saved.")
                                     .arg(period, typed, typedAmountRefusal(typed)));
            weeks << PassbookDifference{period, leadingNumber(cell(m_grid, r, kPosting)),
                                        leadingNumber(cell(m_grid, r, kBalance)),
                                        cellAmount(cell(m_grid, r, kBook)), *difference};
        }
        SavePassbookDifferences(m_session.db(), m_loaded, weeks);
    });
}

void frmDailyDepositAcWiseDeposit::showWeek(int row)
{
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_KeyDown"), [&] {
        const QString text = row >= kHeadingRows ? cell(m_grid, row, 0) : QString();
        m_week->setRowCount(kHeadingRows);
        setCell(m_week, 1, 0, text);
        setCell(m_week, 1, 1, text);
        const std::optional<PassbookPeriod> week = PassbookPeriod::fromText(text);
        if (!week || m_loaded.isEmpty())
            return;
        const QList<WeekPosting> lines = WeekPostings(m_session.db(), m_loaded, *week);
        if (lines.isEmpty())
            return;
        m_week->setRowCount(kHeadingRows + int(lines.size()));
        double sum = 0;
        for (int i = 0; i < lines.size(); ++i) {
            setCell(m_week, kHeadingRows + i, 0, lines[i].date.toString(kDate));
            setAmountCell(m_week, kHeadingRows + i, 1, numberText(lines[i].amount));
            sum += lines[i].amount;
        }
        const int total = addTotalRow(m_week);
        m_week->setRowCount(total + 3);
        setCell(m_week, total, 0, QStringLiteral("Total"));
        setAmountCell(m_week, total, 1, numberText(roundPaise(sum)));
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = m_week->item(total, c);
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(QColor(255, 0, 0));
        }
    });
}

bool frmDailyDepositAcWiseDeposit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        showWeek(m_grid->currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmDailyDepositAcWiseDeposit(Session& session, QWidget* parent)
{
    return new frmDailyDepositAcWiseDeposit(session, parent);
}

} // namespace kovira
