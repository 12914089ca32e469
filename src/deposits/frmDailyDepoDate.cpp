#include "deposits/frmDailyDepoDate.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "deposits/frmDailyDepoDateDetail.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "printing/GridPrint.h"
#include "printing/SocietyHeading.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDailyDepoDate");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kHeadingRows = 2;
constexpr int kDesignedRows = 50;
enum Column {
    ColAno, ColName, ColDaily, ColMonthly, ColTotal, ColCommission, ColTds, ColSecurity, ColPetrol, ColNet,
    ColSavNo, ColSecuAcNo, ColumnCount
};

struct GridColumn {
    const char* top;
    const char* bottom;
    int width;   // twips
};
const GridColumn kColumns[ColumnCount] = {
    {"Ano", "Ano", 750},
    {"Agent Name", "Agent Name", 2340},
    {"Collection", "Daliy", 1050},
    {"Collection", "Monthly", 1050},
    {"Total Collection", "Total Collection", 1050},
    {"Commission", "Commission", 855},
    {"TDS", "TDS", 750},
    {"Agent Secu. Depo.", "Agent Secu. Depo.", 750},
    {"Petrol Allowance", "Petrol Allowance", 750},
    {"Net Payable", "Net Payable", 855},
    {"Saving No.", "Saving No.", 855},
    {"", "", 15},
};

// The least printed width of each column (twips), for its heading.
const int kPrintedWidth[ColumnCount] = {0, 0, 0, 0, 1350, 1100, 0, 1500, 1450, 1100, 1000, 0};

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (column >= ColDaily && column <= ColNet)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
}

QString figure(const std::optional<double>& v)
{
    return v ? numberText(*v) : QString();
}

// A line of the grid: the agent's figures as Show computed them.
QStringList lineCells(const AgentCommissionLine& l)
{
    return {l.Ano, l.AName, numberText(l.daily), numberText(l.monthly), numberText(l.total),
            numberText(l.commission), figure(l.tds), figure(l.security), numberText(l.petrol), numberText(l.net),
            l.SavNo, l.SecuAcNo};
}

} // namespace

frmDailyDepoDate::frmDailyDepoDate(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Daily Deposit Between Date"),
        periodControls() + QList<ControlSpec>{
            {.name = "txtANO", .kind = FieldKind::Text, .caption = "Agent No", .width = 4, .tag = "1",
             .label = "lblAno", .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show", .sameRow = true},
            {.name = "Check1", .kind = FieldKind::Check, .caption = "Generate Auto Entry for Security Deposit"},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = ColumnCount},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Transfer Date", .tag = "1",
             .label = "Label1"},
            {.name = "cmdTransfertoSave", .kind = FieldKind::Button, .caption = "Tran. [ SAVE ]", .sameRow = true},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_grid->setColumnCount(ColumnCount);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The designed widths, each wide enough for the longest word of its
    // headings, which wrap.
    const QFontMetrics headingFont(QFont(QStringLiteral("Arial"), 10));
    int width = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        int w = kColumns[c].width / 15;
        if (c != ColSecuAcNo)
            for (const QString& word : QString::fromLatin1(kColumns[c].bottom).split(QLatin1Char(' ')))
                w = std::max(w, headingFont.horizontalAdvance(word) + 12);
        m_grid->setColumnWidth(c, w);
        width += w;
    }
    // The security account rides along for the lines' own use, unseen.
    m_grid->setColumnHidden(ColSecuAcNo, true);
    m_grid->setMinimumSize(width + 24, 420);
    m_grid->installEventFilter(this);

    m_form->proposeWorkingDate({QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"), QStringLiteral("dtpTranDate")});
    ApplyLanguage(session, *this);
    setRepoType(0);
    formatGridHeadings();
    m_grid->setRowCount(kDesignedRows);

    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdTransfertoSave"), [this] { cmdTransfertoSave_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { printGrid(); });
}

frmDailyDepoDate::~frmDailyDepoDate()
{
    screens::disconnectChildren(this);
}

void frmDailyDepoDate::setRepoType(int type)
{
    m_repoType = type;
    const bool accountWise = type == 2;
    m_form->widget(QStringLiteral("lblAno"))->setVisible(accountWise);
    m_form->widget(QStringLiteral("txtANO"))->setVisible(accountWise);
    if (type == 1)
        setWindowTitle(QStringLiteral("Daily Agent wise Deposit"));
    else if (type == 2)
        setWindowTitle(QStringLiteral("Daily Account wise Deposit"));
}

void frmDailyDepoDate::formatGridHeadings()
{
    m_grid->setFont(m_session.Font1);
    m_grid->clearSpans();
    if (m_grid->rowCount() < kHeadingRows)
        m_grid->setRowCount(kHeadingRows);
    const QFont font(QStringLiteral("Arial"), 10);
    for (int r = 0; r < kHeadingRows; ++r) {
        m_grid->setRowHeight(r, 375 / 15);
        for (int c = 0; c < ColumnCount; ++c) {
            setCell(m_grid, r, c, QString::fromLatin1(r == 0 ? kColumns[c].top : kColumns[c].bottom));
            QTableWidgetItem* item = m_grid->item(r, c);
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(QColor(0, 0, 255));
            item->setFont(font);
            item->setBackground(palette().button());
        }
    }
    // Equal heading cells show as one: a heading over both rows, and
    // "Collection" over the daily and monthly columns.
    for (int c = 0; c < ColSecuAcNo; ++c)
        if (qstrcmp(kColumns[c].top, kColumns[c].bottom) == 0)
            m_grid->setSpan(0, c, kHeadingRows, 1);
    m_grid->setSpan(0, ColDaily, 1, 2);
    m_grid->setCurrentCell(kHeadingRows, 0);
}

void frmDailyDepoDate::fillGrid(const AgentCommission& c)
{
    m_grid->setRowCount(kHeadingRows);
    // The agents, a blank line, the grand total.
    m_grid->setRowCount(kHeadingRows + int(c.agents.size()) + 2);
    int row = kHeadingRows;
    for (const AgentCommissionLine& line : c.agents) {
        const QStringList cells = lineCells(line);
        for (int col = 0; col < ColumnCount; ++col)
            setCell(m_grid, row, col, cells[col]);
        ++row;
    }
    ++row;
    QStringList total = lineCells(c.total);
    total[ColAno] = total[ColSavNo] = total[ColSecuAcNo] = QString();
    for (int col = 0; col < ColumnCount; ++col)
        setCell(m_grid, row, col, total[col]);
    m_grid->setCurrentCell(kHeadingRows, 0);
}

void frmDailyDepoDate::cmdShow_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] {
        const auto [from, to] = screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"),
                                                     QStringLiteral("dtpTo"), windowTitle());
        m_shown.reset();
        m_grid->setRowCount(kHeadingRows);
        m_grid->setRowCount(kDesignedRows);
        AgentCommission c = ComputeAgentCommission(m_session, from, to);
        fillGrid(c);
        m_shown = std::move(c);
    });
}

void frmDailyDepoDate::cmdTransfertoSave_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdTransfertoSave_Click"), [&] {
        if (!m_shown)
            refuseWithNotice(m_session, windowTitle(),
                             QStringLiteral("Press Show first: the transfer posts the figures Show computes. "
                                            "Nothing was posted."));
        const auto [from, to] = screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"),
                                                     QStringLiteral("dtpTo"), windowTitle());
        if (from != m_shown->from || to != m_shown->to)
            refuseWithNotice(m_session, windowTitle(),
                             QStringLiteral("The dates were changed after the figures were shown for %1 - %2: "
                                            "press Show again. Nothing was posted.")
                                 .arg(m_shown->from.toString(kDate), m_shown->to.toString(kDate)));
        // A period in which no agent collected anything is said before
        // anything is asked.
        const bool anything = std::any_of(m_shown->agents.cbegin(), m_shown->agents.cend(),
                                          [](const AgentCommissionLine& l) { return l.total > 0 || l.commission > 0; });
        if (!anything)
            refuseWithNotice(m_session, windowTitle(),
                             QStringLiteral("Show found no collection for %1 - %2: there is nothing to transfer. "
                                            "Nothing was posted.")
                                 .arg(m_shown->from.toString(kDate), m_shown->to.toString(kDate)));
        const QDate tranDate = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), windowTitle());
        if (Notice(m_session, QStringLiteral("Confirmation"),
                   QStringLiteral("Are you sure to Generate Transfer entry for each ? "), MessageIcon::Question,
                   MessageButtons::YesNo)
            != Answer::Yes)
            return;
        TransferAgentCommission(m_session, *m_shown, tranDate);
        Notice(m_session, windowTitle(), QStringLiteral("Process Over"), MessageIcon::Information);
    });
}

void frmDailyDepoDate::cmdPrint_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdPrint_Click"), [&] {
        if (m_repoType != 1 && m_repoType != 2)
            return;
        const auto [from, to] = screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"),
                                                     QStringLiteral("dtpTo"), windowTitle());
        PrintAgentCollectionTotals(m_session, m_repoType, from, to, m_form->text(QStringLiteral("txtANO")));
    });
}

QWidget* frmDailyDepoDate::openAgentDetail()
{
    QWidget* detail = nullptr;
    screens::runCommand(m_session, kScreen, QStringLiteral("MSFlexGrid1_KeyDown"), [&] {
        const int row = m_grid->currentRow();
        const QString ano = row >= kHeadingRows ? cell(m_grid, row, ColAno) : QString();
        const auto period = screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"),
                                                 QStringLiteral("dtpTo"), windowTitle());
        detail = openScreen(this, QStringLiteral("frmDailyDepoDateDetail"), [&] {
            return new frmDailyDepoDateDetail(m_session, ano, period.first, period.second);
        });
    });
    return detail;
}

void frmDailyDepoDate::printGrid()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("MSFlexGrid1_DblClick"), [&] {
        // Printed a little wider than on the screen where a heading needs it.
        QList<GridPrintColumn> columns;
        for (int c = 0; c < ColSecuAcNo; ++c)
            columns.append({QString::fromLatin1(kColumns[c].bottom), std::max(kColumns[c].width, kPrintedWidth[c])});
        QList<QStringList> rows;
        for (int r = kHeadingRows; r < m_grid->rowCount(); ++r) {
            QStringList line;
            for (int c = 0; c < ColSecuAcNo; ++c)
                line << cell(m_grid, r, c);
            rows << line;
        }
        GridPrintPage page;
        page.titles = {societyName(m_session), windowTitle()};
        if (m_shown)
            page.titles.last() += QStringLiteral("  %1 - %2").arg(m_shown->from.toString(kDate),
                                                                  m_shown->to.toString(kDate));
        page.headingRows = {{GridHeadingSpan{QString::fromLatin1(kColumns[ColDaily].top), ColDaily, 2}}};
        m_session.dlg().previewReport(gridDocument(columns, rows, page));
    });
}

bool frmDailyDepoDate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        openAgentDetail();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmDailyDepoDate(Session& session, QWidget* parent)
{
    return new frmDailyDepoDate(session, parent);
}

} // namespace kovira
