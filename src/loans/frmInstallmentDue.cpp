#include "loans/frmInstallmentDue.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "ledger/LoanProducts.h"
#include "ledger/TranMast.h"
#include "loans/DueRegister.h"
#include "loans/InstalmentDues.h"
#include "loans/QtTypedFigures.h"
#include "loans/frmAmountOverDueNotice.h"
#include "platform/db/Database.h"
#include "printing/GridPrint.h"
#include "printing/SocietyHeading.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmInstallmentDue");
const QString kCaption = QStringLiteral("Installment DUE");
constexpr int kHeadingRows = 3;

const QList<GridPrintColumn> kColumns = {
    {QStringLiteral("Lno"), 945},          {QStringLiteral("Name"), 3495},      {QStringLiteral("Op.Date"), 1020},
    {QStringLiteral("Loan Amt"), 1155},    {QStringLiteral("Inst Amt"), 750},   {QStringLiteral("Due Inst"), 555},
    {QStringLiteral("Due Amt"), 1050},     {QStringLiteral("Last Balance"), 1050},
    {QStringLiteral("Extra Detail"), 4800},
};

const QColor kMarked(255, 255, 0);
const QColor kUnmarked(255, 255, 255);

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

QTableWidgetItem* itemAt(QTableWidget* grid, int row, int column)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    return item;
}

} // namespace

frmInstallmentDue::frmInstallmentDue(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .tag = "1", .label = "lblDate"},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 2, .sameRow = true},
            {.name = "Option1", .kind = FieldKind::Option, .caption = "Ori. Inst.", .in = "Frame1", .code = "1"},
            {.name = "Option2", .kind = FieldKind::Option, .caption = "Office Inst.", .in = "Frame1", .code = "2"},
            {.name = "cmdCalculate", .kind = FieldKind::Button, .caption = "Calculate", .sameRow = true},
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Report Type", .tag = "1", .label = "Label1"},
            {.name = "Combo2", .kind = FieldKind::Combo, .caption = "Catogrie Name", .tag = "1", .label = "Label2",
             .sameRow = true},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .tag = "1", .label = "Label3",
             .sameRow = true},
            {.name = "txtFromNo", .kind = FieldKind::Text, .caption = "From Ins", .width = 6, .tag = "1",
             .label = "lblFromIns"},
            {.name = "txtToNo", .kind = FieldKind::Text, .caption = "Upto Ins", .width = 6, .tag = "1",
             .label = "lblUpToIns", .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show", .sameRow = true},
            {.name = "chkWithAddress", .kind = FieldKind::Check, .caption = "With Address", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kColumns.size())},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print >>"},
            {.name = "cmdDuePeriodBalanceStatus", .kind = FieldKind::Button, .caption = "Due Period Balance Status"},
            {.name = "cmdSelNotice", .kind = FieldKind::Button, .caption = "Selected Notice"},
            {.name = "cmdPrintNotice", .kind = FieldKind::Button, .caption = "Print Notice"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setColumnCount(int(kColumns.size()));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    // The designed widths in twips, a little wider than at 15 twips a pixel
    // so that dates and headings are not cut.
    for (int c = 0; c < kColumns.size(); ++c)
        m_grid->setColumnWidth(c, kColumns[c].width / 12);
    m_grid->installEventFilter(this);

    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
    m_form->get<QRadioButton>(QStringLiteral("Option1"))->setChecked(true);
    guarded(m_session, kScreen, QStringLiteral("Form Load"), [&] {
        auto* categories = m_form->get<QComboBox>(QStringLiteral("Combo2"));
        categories->addItem(QString());
        for (const QSqlRecord& r : m_session.db().records(QStringLiteral("SELECT Name FROM CoRefMas ORDER BY Name")))
            categories->addItem(r.value(0).toString());
        auto* types = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        types->addItem(QString());
        for (const LoanProduct& p : LoanProductList(m_session.db()))
            types->addItem(p.name);
    });
    auto* order = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    order->addItems(dueOrderItems(m_session.Language));
    order->setCurrentIndex(-1);
    m_form->setText(QStringLiteral("txtFromNo"), QStringLiteral("1"));
    m_form->setText(QStringLiteral("txtToNo"), QStringLiteral("1"));
    formatGrid();

    const auto button = [this](const char* name, auto slot) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    button("cmdCalculate", [this] { cmdCalculate_Click(); });
    button("cmdShow", [this] { cmdShow_Click(); });
    button("cmdPrint", [this] { cmdPrint_Click(); });
    button("cmdDuePeriodBalanceStatus", [this] { cmdDuePeriodBalanceStatus_Click(); });
    button("cmdSelNotice", [this] { cmdSelNotice_Click(); });
    button("cmdPrintNotice", [this] { cmdPrintNotice_Click(); });
    button("cmdExit", [this] { screens::closeScreen(this); });
    connect(m_form->get<QCheckBox>(QStringLiteral("chkWithAddress")), &QCheckBox::clicked, this,
            [this] { chkWithAddress_Click(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openLedger(row); });
}

frmInstallmentDue::~frmInstallmentDue() = default;

void frmInstallmentDue::formatGrid()
{
    m_grid->setRowCount(kHeadingRows);
    if (m_session.Language == QLatin1String("Gujarati"))
        m_grid->setFont(QFont(QStringLiteral("Own"), 12));
    m_grid->clearSpans();
    m_grid->setSpan(0, 0, 1, m_grid->columnCount());
    m_grid->setSpan(1, 0, 1, m_grid->columnCount());
    m_grid->setRowHeight(0, 425 / 15);
    m_grid->setRowHeight(1, 425 / 15);
    m_grid->setRowHeight(2, 625 / 15);
    QTableWidgetItem* society = itemAt(m_grid, 0, 0);
    society->setText(societyName(m_session));
    QFont big = m_grid->font();
    big.setPointSizeF(big.pointSizeF() + 4);
    big.setBold(true);
    society->setFont(big);
    for (int c = 0; c < kColumns.size(); ++c) {
        QTableWidgetItem* h = itemAt(m_grid, 2, c);
        h->setText(kColumns[c].heading);
        h->setForeground(QColor(0, 0, 255));
        h->setFont(QFont(QStringLiteral("Arial"), 10));
        for (int r = 0; r < kHeadingRows; ++r)
            itemAt(m_grid, r, c)->setTextAlignment(Qt::AlignCenter);
    }
}

void frmInstallmentDue::cmdCalculate_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Calculate"), [&] {
        const QDate date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kCaption);
        RunInstDue(m_session, {.InterestDate = date,
                               .Option1 = m_form->get<QRadioButton>(QStringLiteral("Option1"))->isChecked(),
                               .Option2 = m_form->get<QRadioButton>(QStringLiteral("Option2"))->isChecked()});
    });
}

void frmInstallmentDue::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Show"), [&] {
        const std::optional<DueOrder> order = dueOrderOf(m_form->text(QStringLiteral("Combo1")));
        if (!order) {
            screens::tell(m_session, QStringLiteral("Choose the Report Type: the order of the register."), kCaption,
                          MessageIcon::Warning);
            throw Refused(QStringLiteral("no order"));
        }
        DueRegisterFilter f;
        f.date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kCaption);
        f.fromIns = typedFigure(m_session, *m_form, QStringLiteral("txtFromNo"), QStringLiteral("From Ins"), kCaption);
        f.toIns = typedFigure(m_session, *m_form, QStringLiteral("txtToNo"), QStringLiteral("Upto Ins"), kCaption);
        f.category = m_form->text(QStringLiteral("Combo2")).trimmed();
        f.loanType = m_form->text(QStringLiteral("cboLoanType")).trimmed();
        f.order = *order;
        const DueRegister reg = buildDueRegister(m_session, f);

        m_grid->setRowCount(kHeadingRows);
        formatGrid();
        for (int c = 0; c < kColumns.size(); ++c)
            itemAt(m_grid, 1, c)->setText(reg.heading);
        itemAt(m_grid, 1, 0)->setFont(QFont(QStringLiteral("Arial"), 10));
        m_grid->setRowCount(kHeadingRows + int(reg.lines.size()));
        for (int i = 0; i < reg.lines.size(); ++i) {
            const DueRegisterLine& line = reg.lines[i];
            const int row = kHeadingRows + i;
            m_grid->setRowHidden(row, false);
            for (int c = 0; c < line.cells.size(); ++c)
                if (!line.cells[c].isEmpty())
                    itemAt(m_grid, row, c)->setText(line.cells[c]);
            if (line.kind == DueRegisterLine::Kind::Address) {
                m_grid->setRowHeight(row, 1050 / 15);
                m_grid->setRowHidden(row, true);
            } else if (line.kind == DueRegisterLine::Kind::GroupTotal
                       || line.kind == DueRegisterLine::Kind::GrandTotal) {
                const QColor colour = line.kind == DueRegisterLine::Kind::GroupTotal ? QColor(0, 0, 255)
                                                                                      : QColor(255, 0, 0);
                for (int c = 0; c < kColumns.size(); ++c) {
                    QTableWidgetItem* it = itemAt(m_grid, row, c);
                    QFont bold = m_grid->font();
                    bold.setBold(true);
                    it->setFont(bold);
                    it->setForeground(colour);
                }
            }
        }
        if (!reg.lines.isEmpty())
            m_grid->setCurrentCell(kHeadingRows, 0);
    });
}

void frmInstallmentDue::chkWithAddress_Click()
{
    const bool ticked = m_form->get<QCheckBox>(QStringLiteral("chkWithAddress"))->isChecked();
    for (int r = 1; r < m_grid->rowCount(); ++r) {
        if (ticked)
            m_grid->setRowHidden(r, false);
        else if (cell(m_grid, r, 6).isEmpty() && !cell(m_grid, r, 1).isEmpty() && r >= kHeadingRows)
            m_grid->setRowHidden(r, true);
    }
    if (m_grid->currentRow() >= 0)
        m_grid->scrollToItem(itemAt(m_grid, m_grid->currentRow(), 1));
}

void frmInstallmentDue::toggleMark(int row)
{
    if (row < kHeadingRows)
        return;
    guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
        const QString lno = cell(m_grid, row, 0);
        const bool marked = itemAt(m_grid, row, 0)->background().color() == kMarked;
        if (!lno.isEmpty()) {
            QDate date;
            if (!marked)
                date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kCaption);
            setNoticeMark(m_session, lno, date);
        }
        for (int c = 0; c < kColumns.size(); ++c)
            itemAt(m_grid, row, c)->setBackground(marked ? kUnmarked : kMarked);
    });
}

QWidget* frmInstallmentDue::openLedger(int row)
{
    const QString lno = row >= kHeadingRows ? cell(m_grid, row, 0) : QString();
    if (lno.isEmpty())
        return nullptr;
    QWidget* ledger = nullptr;
    guarded(m_session, kScreen, QStringLiteral("Ledger"), [&] { ledger = openLoanLedger(m_session, this, lno); });
    return ledger;
}

bool frmInstallmentDue::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            toggleMark(m_grid->currentRow());
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openLedger(m_grid->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmInstallmentDue::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        QList<QStringList> rows;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            if (m_grid->isRowHidden(r))
                continue;
            QStringList cells;
            for (int c = 0; c < m_grid->columnCount(); ++c)
                cells << (r < 2 && c > 0 ? QString() : cell(m_grid, r, c));
            rows << cells;
        }
        GridPrintPage page;
        page.margin = 440;
        m_session.dlg().previewReport(gridDocument(kColumns, rows, page));
    });
}

void frmInstallmentDue::cmdDuePeriodBalanceStatus_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Due Period Balance Status"), [&] {
        const QDate shown = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kCaption);
        printDuePeriodBalanceStatus(m_session, m_session.workingDay(), shown);
    });
}

void frmInstallmentDue::cmdSelNotice_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Selected Notice"), [&] {
        const ReportDocument doc = noticeReport(m_session);
        if (!doc.pages.isEmpty())
            m_session.dlg().previewReport(doc);
    });
}

QWidget* frmInstallmentDue::cmdPrintNotice_Click()
{
    return showSingleScreen(this, QStringLiteral("frmAmountOverDueNotice"),
                            [this] { return openfrmAmountOverDueNotice(m_session, nullptr); });
}

QWidget* openfrmInstallmentDue(Session& session, QWidget* parent)
{
    return new frmInstallmentDue(session, parent);
}

} // namespace kovira
