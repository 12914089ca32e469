#include "books/frmTType.h"
#include "forms/QtFormControls.h"

#include "books/DayBookPrint.h"
#include "books/frmVoucherPrint.h"
#include "core/Language.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenHost.h"
#include "forms/QtVoucherDrillDown.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <tuple>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmTType");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QColor kBlue(0, 0, 255);
const QString kWaitCaption = QStringLiteral("Please wait... the work is in progress.");

// Why a typed day is no day to show: empty, or no date; empty for a day.
QString dayRefusal(const QString& caption, const QString& typed, const std::optional<QDate>& day)
{
    if (day && day->isValid())
        return QString();
    return typed.trimmed().isEmpty() || (day && !day->isValid())
               ? QStringLiteral("%1 is empty: type the day as dd/mm/yyyy.").arg(caption)
               : QStringLiteral("%1: \"%2\" is not a date. Type it as dd/mm/yyyy.").arg(caption, typed);
}

int px(int twips)
{
    return twips / 15;
}

const int kColumnWidths[DayBookColumns] = {3300, 950, 1500, 1500, 1500, 3300, 950, 1500, 1500, 1500, 0, 0};

// The T of the day book: a blue rule between the receipts and the payments.
class RuleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() == CrTotal) {
            painter->save();
            painter->setPen(QPen(kBlue, 2));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->restore();
        }
    }
};

} // namespace

frmTType::frmTType(Session& session, QWidget* parent) : frmTType(session, parent, Mode::Day) {}

// The grid's columns: their headings in the screen's language, widths,
// hidden voucher columns and fonts; the grid's heading row alike.
void frmTType::SetUpGridHeader()
{
    QStringList headings;
    for (const QString& key : dayBookHeadingKeys())
        headings << LanguageCaption(m_session, key).text;
    headings << QString() << QString();
    m_table->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < dayBookHeadingKeys().size(); ++c)
        SetHeading(m_session, *m_table, c, LanguageCaption(m_session, dayBookHeadingKeys().at(c)));
    QFont headingFont = m_table->horizontalHeader()->font();
    m_table->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: rgb(0, 0, 255); }"));
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_table->horizontalHeader()->setMinimumHeight(px(562));
    for (int c = 0; c < DayBookColumns; ++c)
        m_table->setColumnWidth(c, px(kColumnWidths[c]));
    m_table->setColumnHidden(CrRno, true);
    m_table->setColumnHidden(DrRno, true);
    if (m_session.isGujarati()) {
        const QFont own = GujaratiDisplayFont(m_session, 12);
        m_table->setFont(own);
        m_table->horizontalHeader()->setFont(own);
    } else {
        QFont sans(QStringLiteral("MS Sans Serif"));
        sans.setPointSizeF(9.75);
        m_table->setFont(sans);
        m_table->horizontalHeader()->setFont(headingFont);
    }
    KeepHeadingsWhole(m_table);
    m_grid.rows.resize(1);
    for (int c = 0; c < DayBookColumns; ++c)
        m_grid.rows[0][c] = headings.value(c);
}

frmTType::frmTType(Session& session, QWidget* parent, Mode mode) : QWidget(parent), m_session(session), m_mode(mode)
{
    const bool batch = mode == Mode::Batch;
    const bool older = mode == Mode::Older;
    QList<ControlSpec> controls;
    if (batch)
        controls = {
            {.name = "dtpFromDate", .kind = FieldKind::Date, .caption = "From", .label = "lblFrm_Dt"},
            {.name = "dtpToDate", .kind = FieldKind::Date, .caption = "To", .label = "lblUpToDt", .sameRow = true},
            {.name = "optDetail", .kind = FieldKind::Option, .caption = "Detail", .sameRow = true},
            {.name = "optSummary", .kind = FieldKind::Option, .caption = "Summary", .sameRow = true},
            {.name = "optShort", .kind = FieldKind::Option, .caption = "Short", .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Go", .sameRow = true},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit", .sameRow = true},
            {.name = "Label1", .kind = FieldKind::Label, .caption = "Label1"},
            {.name = "dtpFrom", .kind = FieldKind::Date, .sameRow = true},
            {.name = "dtpTo", .kind = FieldKind::Date, .sameRow = true},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print", .sameRow = true},
            {.name = "lblCashAc", .kind = FieldKind::Label, .caption = "Cash A/c", .sameRow = true},
            {.name = "txtAcName", .kind = FieldKind::Display, .width = 50, .sameRow = true},
        };
    else if (older)
        controls = {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .label = "lblFrm_Dt"},
            {.name = "cmdFirst", .kind = FieldKind::Button, .caption = "&First", .sameRow = true},
            {.name = "cmdPrevious", .kind = FieldKind::Button, .caption = "&Previous", .sameRow = true},
            {.name = "cmdNext", .kind = FieldKind::Button, .caption = "&Next", .sameRow = true},
            {.name = "cmdLast", .kind = FieldKind::Button, .caption = "&Last", .sameRow = true},
            // The choice and its commands on a line of their own, within a
            // desk's least display.
            {.name = "optDetail", .kind = FieldKind::Option, .caption = "Detail"},
            {.name = "optSummary", .kind = FieldKind::Option, .caption = "Summary", .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Go", .sameRow = true},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 6},
            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 6, .sameRow = true},
            {.name = "lblCashAc", .kind = FieldKind::Label, .caption = "Cash A/c"},
            {.name = "txtAcName", .kind = FieldKind::Text, .width = 50, .sameRow = true},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Close"},
        };
    else
        controls = {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .label = "lblUpToDt", .sameRow = true},
            {.name = "cmdFirst", .kind = FieldKind::Button, .caption = "&First", .sameRow = true},
            {.name = "cmdPrevious", .kind = FieldKind::Button, .caption = "&Previous", .sameRow = true},
            {.name = "cmdNext", .kind = FieldKind::Button, .caption = "&Next", .sameRow = true},
            {.name = "cmdLast", .kind = FieldKind::Button, .caption = "&Last", .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Go", .sameRow = true},
            {.name = "lblCashAc", .kind = FieldKind::Label, .caption = "Cash A/c", .sameRow = true},
            {.name = "txtAcName", .kind = FieldKind::Display, .width = 50, .sameRow = true},
            {.name = "optDetail", .kind = FieldKind::Option, .caption = "Detail"},
            {.name = "optSummary", .kind = FieldKind::Option, .caption = "Summary", .sameRow = true},
            {.name = "optShort", .kind = FieldKind::Option, .caption = "Short", .sameRow = true},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print", .sameRow = true},
        };
    controls << ControlSpec{.name = "freWait", .kind = FieldKind::Frame, .width = 1}
             << ControlSpec{.name = "Label2", .kind = FieldKind::Label,
                            .caption = "XObO...XODI RaH JUAO...P\u00aaiK\u00aaYa CaLU cE.", .in = "freWait",
                            .gujaratiCaption = true, .english = kWaitCaption};
    if (!older)
        controls << ControlSpec{.name = "MSFDayBook", .kind = FieldKind::Grid, .width = DayBookColumns};
    const QString name = batch ? QStringLiteral("frmTTypePrint") : older ? QStringLiteral("frmTTypeDayBook") : kScreen;
    m_form = screenForm(session, this, name, QStringLiteral("Day Book"), controls);

    // The cash head: the first head of kind CASH.
    guarded(m_session, objectName(), QStringLiteral("Loading"),
            [&] { m_form->setText(QStringLiteral("txtAcName"), dayBookCashHead(m_session)); });

    if (older) {
        ApplyLanguage(m_session, *this);
        m_form->widget(QStringLiteral("freWait"))->hide();
        m_form->get<QRadioButton>(QStringLiteral("optDetail"))->setChecked(true);
        m_form->proposeWorkingDate({QStringLiteral("dtpFrom")});
        // The receipts' side and the payments' side, headed as the day
        // book heads them; the last column is a narrow margin, not shown.
        for (const int side : {0, 1}) {
            auto* grid = m_form->get<QTableWidget>(side == 0 ? QStringLiteral("VSFlexGrid1") : QStringLiteral("VSFlexGrid2"));
            for (int c = 0; c < 5; ++c)
                SetHeading(m_session, *grid, c, LanguageCaption(m_session, dayBookHeadingKeys().at(5 * side + c)));
            SetHeading(m_session, *grid, 5, LanguageText{});
            const int widths[] = {4005, 960, 1245, 1245, 1245};
            for (int c = 0; c < 5; ++c)
                grid->setColumnWidth(c, px(widths[c]));
            grid->setColumnHidden(5, true);
            grid->setFont(QFont(QStringLiteral("Courier New"), 11));
            if (m_session.isGujarati())
                grid->horizontalHeader()->setFont(GujaratiDisplayFont(m_session, 12));
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            KeepHeadingsWhole(grid);
        }
        m_form->widget(QStringLiteral("dtpFrom"))->setFocus();
        connectMoves();
        m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
        return;
    }
    m_table = m_form->get<QTableWidget>(QStringLiteral("MSFDayBook"));
    m_table->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setItemDelegate(new RuleDelegate(m_table));
    m_table->setMinimumSize(px(11745), px(5000));
    ApplyLanguage(m_session, *this);
    SetUpGridHeader();

    m_form->widget(QStringLiteral("lblCashAc"))->hide();
    m_form->widget(QStringLiteral("txtAcName"))->hide();
    if (!batch)
        m_form->widget(QStringLiteral("lblUpToDt"))->hide();
    m_form->widget(QStringLiteral("dtpTo"))->hide();
    m_form->widget(QStringLiteral("freWait"))->hide();
    ShowGujaratiCaption(m_session, m_form->widget(QStringLiteral("Label2")), kWaitCaption, 14.25);
    m_form->get<QRadioButton>(QStringLiteral("optDetail"))->setChecked(true);

    m_layoutType = m_session.ReptIni.GetValue(QStringLiteral("DayBook"), QStringLiteral("Type"), QStringLiteral("1"));
    m_detailWidth = dayBookDetailWidth(m_layoutType);

    m_form->proposeWorkingDate({QStringLiteral("dtpFrom")});
    m_form->widget(QStringLiteral("dtpFrom"))->installEventFilter(this);

    auto button = [this](const char* name) { return m_form->get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdPrint"), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    if (batch) {
        // The single day of each build is set by the batch, never typed.
        m_form->widget(QStringLiteral("dtpFrom"))->hide();
        m_form->widget(QStringLiteral("cmdPrint"))->hide();
        QFont progress(QStringLiteral("Verdana"), 12);
        progress.setBold(true);
        m_form->widget(QStringLiteral("Label1"))->setFont(progress);
        connect(button("cmdExit"), &QPushButton::clicked, this, [this] { close(); });
    } else {
        connect(button("cmdShow"), &QPushButton::clicked, this, [this] { cmdShow_Click(); });
        connectMoves();
    }
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) { openLine(row + 1, col); });
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { chooseEditability(row + 1, col); });
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling)
            numberEdited(item->row() + 1, item->column());
    });
}

frmTType::~frmTType() = default;

void frmTType::connectMoves()
{
    auto button = [this](const char* name) { return m_form->get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdFirst"), &QPushButton::clicked, this, [this] { navigate(m_session.FinYearStart); });
    connect(button("cmdPrevious"), &QPushButton::clicked, this, [this] { navigate(fromDate().addDays(-1)); });
    connect(button("cmdNext"), &QPushButton::clicked, this, [this] { navigate(fromDate().addDays(1)); });
    connect(button("cmdLast"), &QPushButton::clicked, this, [this] { navigate(m_session.workingDay()); });
}

QString frmTType::cashHead() const
{
    return m_form->text(QStringLiteral("txtAcName"));
}

QDate frmTType::fromDate() const
{
    const std::optional<QDate> d = parseTypedDate(m_form->text(QStringLiteral("dtpFrom")));
    return d ? *d : QDate();
}

void frmTType::setDay(const QDate& day)
{
    m_form->setText(QStringLiteral("dtpFrom"), day.toString(kDateFormat));
    if (m_mode != Mode::Older)
        m_form->setText(QStringLiteral("dtpTo"), day.toString(kDateFormat));
}

bool frmTType::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == m_form->widget(QStringLiteral("dtpFrom"))) {
        // The day book is of one day: the To picker follows the From picker.
        m_form->setText(QStringLiteral("dtpTo"), m_form->text(QStringLiteral("dtpFrom")));
        const QDate from = fromDate();
        if (from.isValid() && m_session.WorkingDate.isValid() && from > m_session.WorkingDate) {
            ShowMessage(m_session, 43, MsgOk, QString(), MsgCrit);
            KeepRefusedField(m_form->widget(QStringLiteral("dtpFrom")), QApplication::focusWidget());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmTType::navigate(const QDate& day)
{
    if (!day.isValid()) {
        const QString typed = m_form->text(QStringLiteral("dtpFrom"));
        Notice(m_session, windowTitle(), dayRefusal(QStringLiteral("From"), typed, std::nullopt));
        return;
    }
    setDay(day);
    // The older day book moves the day only; Go builds it.
    if (m_mode != Mode::Older)
        cmdShow_Click();
}

bool frmTType::cmdShow_Click()
{
    auto* wait = m_form->widget(QStringLiteral("freWait"));
    bool built = false;
    guarded(m_session, objectName(), QStringLiteral("Show"), [&] {
        const QString fromText = m_form->text(QStringLiteral("dtpFrom"));
        const std::optional<QDate> from = parseTypedDate(fromText);
        if (const QString why = dayRefusal(QStringLiteral("From"), fromText, from); !why.isEmpty())
            refuseWithNotice(m_session, windowTitle(), why);
        std::optional<QDate> to = parseTypedDate(m_form->text(QStringLiteral("dtpTo")));
        if (!to) {
            to = from;
            m_form->setText(QStringLiteral("dtpTo"), fromText);
        }
        // Dates out of order leave the day shown as it was.
        if (*from > *to)
            return;
        wait->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        DayBookRequest request;
        request.from = *from;
        request.to = *to;
        request.cashHead = cashHead().trimmed();
        request.balanceTransfers = m_balanceTransfers;
        if (m_form->get<QRadioButton>(QStringLiteral("optSummary"))->isChecked())
            request.style = DayBookStyle::ShortSumm;
        else if (m_form->get<QRadioButton>(QStringLiteral("optShort"))->isChecked())
            request.style = DayBookStyle::Short;
        m_grid = buildDayBook(m_session, request);
        showGrid();
        m_form->widget(QStringLiteral("cmdPrint"))->setEnabled(true);
        built = true;
    });
    wait->hide();
    return built;
}

void frmTType::showGrid()
{
    m_filling = true;
    m_table->clearContents();
    const int rows = std::max(0, m_grid.rowCount() - 1);
    m_table->setRowCount(rows);
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        const auto& row = m_grid.rows.at(r);
        const bool boldLeft = dayBookCellValue(row[CrTotal]) > 0;
        const bool boldRight = dayBookCellValue(row[DrTotal]) > 0;
        for (int c = 0; c < DayBookColumns; ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            const bool amount = c == CrCash || c == CrTransfer || c == CrTotal || c == DrCash || c == DrTransfer
                                || c == DrTotal;
            item->setTextAlignment(Qt::AlignVCenter | (amount ? Qt::AlignRight : Qt::AlignLeft));
            if ((c <= CrTotal && boldLeft) || (c >= DrParticulars && c <= DrTotal && boldRight)) {
                QFont f = m_table->font();
                f.setBold(true);
                item->setFont(f);
            }
            m_table->setItem(r - 1, c, item);
        }
    }
    m_filling = false;
}

void frmTType::cmdPrint_Click()
{
    guarded(m_session, objectName(), QStringLiteral("Printing"), [&] {
        QDate from = fromDate();
        if (!from.isValid())
            from = m_session.workingDay();
        PrintDayBook(m_session, m_grid, from, m_layoutType);
    });
}

void frmTType::openLine(int row, int col)
{
    if (row < 1 || row >= m_grid.rowCount() || col < 0 || col > DrTotal)
        return;
    guarded(m_session, objectName(), QStringLiteral("OpenVoucher"), [&] {
        const bool receipt = col <= CrTotal;
        const qint64 rno = qint64(dayBookCellValue(m_grid.cell(row, receipt ? CrRno : DrRno)));
        const QString totalText = m_grid.cell(row, receipt ? CrTotal : DrTotal);
        if (rno == 0) {
            // A line with a total and no single entry: its voucher printed.
            if (dayBookCellValue(totalText) > 0) {
                openScreen(this, QStringLiteral("frmVoucherPrint"), [&]() -> QWidget* {
                    return openfrmVoucherPrint(m_session, nullptr, receipt ? QStringLiteral("Cr") : QStringLiteral("Dr"),
                                               m_grid.cell(row, receipt ? CrParticulars : DrParticulars), totalText,
                                               fromDate());
                });
            }
            return;
        }
        const std::optional<VoucherRow> entry = readVoucherRow(m_session, rno);
        if (entry && entry->rptMod == QLatin1String("PENT")
            && m_session.PolicyIni.GetValue(QStringLiteral("PIPG"), QStringLiteral("AutoPost"), QStringLiteral("N"))
                   != QLatin1String("N")) {
            Notice(m_session, QStringLiteral("Error"), dayBookAutoPostMessage(), MessageIcon::Information);
            return;
        }
        if (entry)
            openVoucher(m_session, this, *entry, dayBookVoucherCodes());
        else
            openVoucher(m_session, this, rno, dayBookVoucherCodes());
    });
}

void frmTType::keyPressEvent(QKeyEvent* event)
{
    if (m_mode == Mode::Older && event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    if (m_mode != Mode::Older && event->key() == Qt::Key_F12) {
        toggleReceiptEditMode();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmTType::toggleReceiptEditMode()
{
    m_receiptEditMode = !m_receiptEditMode;
}

void frmTType::chooseEditability(int row, int col)
{
    bool editable = false;
    if (m_receiptEditMode && row >= 1 && row < m_grid.rowCount())
        editable = (col == CrReceiptNo && dayBookCellValue(m_grid.cell(row, CrRno)) > 0)
                   || (col == DrVoucherNo && dayBookCellValue(m_grid.cell(row, DrRno)) > 0);
    m_table->setEditTriggers(editable ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                            | QAbstractItemView::SelectedClicked
                                      : QAbstractItemView::NoEditTriggers);
}

void frmTType::numberEdited(int row, int col)
{
    if ((col != CrReceiptNo && col != DrVoucherNo) || row < 1 || row >= m_grid.rowCount())
        return;
    const qint64 rno = qint64(dayBookCellValue(m_grid.cell(row, col == CrReceiptNo ? CrRno : DrRno)));
    QTableWidgetItem* item = m_table->item(row - 1, col);
    if (rno == 0 || !item)
        return;
    const QString typed = item->text();
    if (typed == m_grid.cell(row, col))
        return;
    QList<qint64> legs;
    const bool done = guarded(m_session, objectName(), QStringLiteral("SaveRecNo"),
                              [&] { legs = renumberDayBookEntry(m_session, rno, typed); });
    m_filling = true;
    if (done && !legs.isEmpty()) {
        // Every leg of the voucher on the grid shows the number as stored.
        const QString number = numberText(double(*parseTypedInteger(typed.trimmed())));
        const QSet<QString> rnos = [&] {
            QSet<QString> set;
            for (qint64 leg : std::as_const(legs))
                set.insert(QString::number(leg));
            return set;
        }();
        for (int r = 1; r < m_grid.rowCount(); ++r) {
            for (const auto& [rnoCol, noCol] : {std::pair{CrRno, CrReceiptNo}, std::pair{DrRno, DrVoucherNo}}) {
                if (!rnos.contains(m_grid.cell(r, rnoCol)))
                    continue;
                m_grid.rows[r][noCol] = number;
                if (QTableWidgetItem* cell = m_table->item(r - 1, noCol))
                    cell->setText(number);
            }
        }
    } else {
        item->setText(m_grid.cell(row, col));
    }
    m_filling = false;
}

frmTTypePrint::frmTTypePrint(Session& session, QWidget* parent) : frmTType(session, parent, Mode::Batch)
{
    // The batch prints the rows of the balance transfers' head where they
    // still carry it, as they stand: nothing in the ledger is changed.
    m_balanceTransfers = true;
    // The range opens on the working day.
    for (const char* name : {"dtpFromDate", "dtpToDate"})
        m_form->setText(QString::fromLatin1(name), m_session.workingDay().toString(kDateFormat));
    m_form->onClick(QStringLiteral("cmdShow"), [this] { runBatch(); });
}

void frmTTypePrint::runBatch()
{
    const QString firstText = m_form->text(QStringLiteral("dtpFromDate"));
    const QString lastText = m_form->text(QStringLiteral("dtpToDate"));
    const std::optional<QDate> first = parseTypedDate(firstText);
    const std::optional<QDate> last = parseTypedDate(lastText);
    // Both days of the range are needed: an empty one is no day to count from.
    for (const auto& [caption, typed, day] : {std::tuple{QStringLiteral("From"), firstText, first},
                                              std::tuple{QStringLiteral("To"), lastText, last}}) {
        if (const QString why = dayRefusal(caption, typed, day); !why.isEmpty()) {
            Notice(m_session, windowTitle(), why + QStringLiteral(" Nothing was printed."));
            return;
        }
    }
    if (*first > *last) {
        Notice(m_session, windowTitle(),
               QStringLiteral("From %1 is after To %2: nothing was printed.")
                   .arg(first->toString(kDateFormat), last->toString(kDateFormat)));
        return;
    }
    auto* progress = m_form->get<QLabel>(QStringLiteral("Label1"));
    int printed = 0;
    QStringList failed;
    for (QDate day = *first; day <= *last; day = day.addDays(1)) {
        setDay(day);
        progress->setText(day.toString(kDateFormat));
        bool done = cmdShow_Click();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (done)
            done = guarded(m_session, objectName(), QStringLiteral("Printing"), [&] {
                ReportDocument document = dayBookDocument(m_session, grid(), day, DayBookLayoutType());
                // Straight to the default printer, without a preview.
                document.printerName.clear();
                m_session.dlg().printReport(document);
            });
        if (done)
            ++printed;
        else
            failed << day.toString(kDateFormat);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QString said = QStringLiteral("%1 of %2 days printed.").arg(printed).arg(printed + failed.size());
    if (!failed.isEmpty())
        said += QStringLiteral(" Not printed: %1.").arg(failed.join(QStringLiteral(", ")));
    Notice(m_session, windowTitle(), said, failed.isEmpty() ? MessageIcon::Information : MessageIcon::Critical);
}

frmTTypeDayBook::frmTTypeDayBook(Session& session, QWidget* parent) : frmTType(session, parent, Mode::Older)
{
    m_form->onClick(QStringLiteral("cmdShow"), [this] { buildLines(); });
}

void frmTTypeDayBook::buildLines()
{
    guarded(m_session, objectName(), QStringLiteral("Show"), [&] {
        const QString dayText = m_form->text(QStringLiteral("dtpFrom"));
        const std::optional<QDate> day = parseTypedDate(dayText);
        if (const QString why = dayRefusal(QStringLiteral("From"), dayText, day); !why.isEmpty())
            refuseWithNotice(m_session, windowTitle(), why);
        // The grids are cleared below their first row; the lines are kept
        // with the screen.
        for (const char* name : {"VSFlexGrid1", "VSFlexGrid2"}) {
            auto* grid = m_form->get<QTableWidget>(QString::fromLatin1(name));
            grid->clearContents();
            grid->setRowCount(999);
        }
        m_lines = buildOlderDayBook(m_session, m_form->text(QStringLiteral("txtAcName")), *day);
    });
}

QWidget* openfrmTTypeDayBook(Session& session, QWidget* parent)
{
    return new frmTTypeDayBook(session, parent);
}

QWidget* openfrmTTypePrint(Session& session, QWidget* parent)
{
    return new frmTTypePrint(session, parent);
}

QWidget* openfrmTType(Session& session, QWidget* parent)
{
    return new frmTType(session, parent);
}

QWidget* openfrmTTypeForDay(Session& session, QWidget* parent, const QDate& day)
{
    auto* screen = new frmTType(session, parent);
    screen->setDay(day);
    screen->cmdShow_Click();
    return screen;
}

} // namespace kovira
