#include "masters/frmAutoCreateHead.h"

#include "core/Language.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtEntryGrid.h"
#include "masters/DefaultChart.h"
#include "core/Notice.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmAutoCreateHead");
constexpr int kRows = 72;   // the heading row, rows 1..70 and an empty row 71

// The grid, which can tell whether a cell is being typed into.
class ChartGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    bool editing() const { return state() == QAbstractItemView::EditingState; }
};

// The columns of the opening balances.
constexpr int kOpCr = 3, kOpDr = 4;

// Twips of the design to pixels at the usual 15 twips a pixel.
int px(int twips)
{
    return twips / 15;
}

} // namespace

frmAutoCreateHead::frmAutoCreateHead(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Auto Create Balance Sheet Head"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_grid = new ChartGrid(kRows - 1, 5, this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("A/c Head Name"), QStringLiteral("A Type"),
                                       QStringLiteral("Op. Cr."), QStringLiteral("Op. Dr.")});
    const int widths[] = {630, 3225, 1455, 1455, 1455};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, px(widths[c]));
    m_grid->verticalHeader()->setVisible(false);
    QPalette headerPalette = m_grid->horizontalHeader()->palette();
    headerPalette.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    m_grid->horizontalHeader()->setPalette(headerPalette);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setMinimumHeight(px(475));
    // Balances are typed into ticked rows, what is typed replacing what the
    // cell held; a double-click on a row ticks it, and on a balance opens
    // the balance for typing (ticking the row first).
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::DoubleClicked);
    typeAmountsInPlace(session, m_grid, {kOpCr, kOpDr}, this, TypedSign::NoSign);
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* createButton = new QPushButton(QStringLiteral("Create"), this);
    createButton->setObjectName(QStringLiteral("cmdCreate"));
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), this);
    exitButton->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(createButton);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);
    connect(createButton, &QPushButton::clicked, this, &frmAutoCreateHead::create);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column < kOpCr || !isTicked(row + 1))
            toggleMark(row + 1);
    });

    if (m_session.Language == QLatin1String("Gujarati"))
        LoadGujaratiHeads();
    else
        LoadEnglishHeads();
    // Wide enough for every column beside the scroll bar.
    int columns = 0;
    for (int c = 0; c < 5; ++c)
        columns += m_grid->columnWidth(c);
    const QMargins margins = layout->contentsMargins();
    resize(columns + m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth() + margins.left()
               + margins.right() + 4,
           600);
}

void frmAutoCreateHead::fillHeads(bool gujarati)
{
    for (int r = 1; r < kRows; ++r) {
        const DefaultHead* h = defaultHead(r);
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == 1 && h)
                item->setText(gujarati ? h->gujarati : h->english);
            if (c == 2 && h)
                item->setText(h->type);
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r - 1, c, item);
        }
    }
}

void frmAutoCreateHead::LoadEnglishHeads()
{
    fillHeads(false);
    m_grid->setCurrentCell(0, 0);
}

void frmAutoCreateHead::LoadGujaratiHeads()
{
    fillHeads(true);
    // The marks and names in the Gujarati display font, in taller rows.
    for (int r = 1; r < kRows; ++r) {
        for (int c = 0; c <= 1; ++c)
            m_grid->item(r - 1, c)->setFont(GujaratiDisplayFont(m_session, 14));
        m_grid->setRowHeight(r - 1, px(425));
    }
    m_grid->setCurrentCell(0, 0);
}

namespace {

// A caption as it reads: without the mark of its access key ("&Yes" reads
// "Yes", "&&" reads "&").
QString withoutAccessKey(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                text += caption[++i];
            continue;
        }
        text += caption[i];
    }
    return text;
}

} // namespace

QString frmAutoCreateHead::mark() const
{
    // The word for "yes" in the screen's language, as a button shows it; a
    // missing key still gives a mark, so that rows can be ticked.
    const QString yes =
        withoutAccessKey(m_session.LenguageIni.GetValue(m_session.Language, QStringLiteral("cmdYes")));
    return yes.isEmpty() ? QStringLiteral("Yes") : yes;
}

bool frmAutoCreateHead::isTicked(int row) const
{
    QTableWidgetItem* item = m_grid->item(row - 1, 0);
    return item && !item->text().isEmpty();
}

void frmAutoCreateHead::setBalanceEditable(int row, bool editable)
{
    for (int c = 3; c <= 4; ++c) {
        QTableWidgetItem* item = m_grid->item(row - 1, c);
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    }
}

void frmAutoCreateHead::toggleMark(int row)
{
    if (row < 1 || row >= kRows)
        return;
    QTableWidgetItem* name = m_grid->item(row - 1, 1);
    if (!name || name->text().isEmpty())
        return;
    const bool tick = !isTicked(row);
    m_grid->item(row - 1, 0)->setText(tick ? mark() : QString());
    setBalanceEditable(row, tick);
}

bool frmAutoCreateHead::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The Enter that ends the typing of a balance reaches the grid
            // from the cell's editor: it keeps the amount and the tick.
            if (!static_cast<ChartGrid*>(m_grid)->editing())
                toggleMark(m_grid->currentRow() + 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmAutoCreateHead::create()
{
    if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you Sure to Create it ?"),
               MessageIcon::Question, MessageButtons::YesNo)
        != Answer::Yes)
        return;

    // Every typed balance is read whole before anything is written.
    QList<ChartChoice> ticked;
    for (int r = 1; r < kRows - 1; ++r) {
        if (!isTicked(r))
            continue;
        ChartChoice c;
        c.row = r;
        c.name = m_grid->item(r - 1, 1)->text();
        c.type = m_grid->item(r - 1, 2)->text();
        for (int col = 3; col <= 4; ++col) {
            QString text = m_grid->item(r - 1, col)->text();
            text.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
            // An opening credit or debit is one side of the balance: no sign.
            const auto amount = parseTypedAmount(text, TypedSign::NoSign);
            if (!amount) {
                m_grid->setCurrentCell(r - 1, col);
                Notice(m_session, windowTitle(),
                       QStringLiteral("%1: \"%2\" %3 Nothing was created.")
                           .arg(c.name, m_grid->item(r - 1, col)->text(), typedAmountRefusal(text, TypedSign::NoSign)));
                return;
            }
            (col == 3 ? c.opCr : c.opDr) = *amount;
        }
        ticked << c;
    }
    if (ticked.isEmpty()) {
        Notice(m_session, windowTitle(),
               QStringLiteral("No head is ticked: tick each head to create by a double-click on its row, or by Space "
                              "or Enter on it (its first column then shows \"%1\"), and press Create again. Nothing "
                              "was created.")
                   .arg(mark()));
        return;
    }

    ChartResult made;
    const bool done = guarded(m_session, kScreen, QStringLiteral("Create"),
                              [&] { made = createDefaultHeads(m_session, ticked); });
    if (!done)
        return;
    m_grid->setCurrentCell(kRows - 2, 0);
    // What was made, and what stood already and was left as it was.
    QStringList said{QStringLiteral("Process Over.")};
    said << (made.created.isEmpty()
                 ? QStringLiteral("No head was created.")
                 : QStringLiteral("%1 created, with the posting settings they are meant for: %2.")
                       .arg(made.created.size() == 1 ? QStringLiteral("1 head")
                                                     : QStringLiteral("%1 heads").arg(made.created.size()),
                            made.created.join(QStringLiteral(", "))));
    if (!made.skipped.isEmpty())
        said << QStringLiteral("Already in the chart and left as they stand: %1.")
                    .arg(made.skipped.join(QStringLiteral(", ")));
    Notice(m_session, QString(), said.join(QLatin1Char('\n')), MessageIcon::Information);
}

QWidget* openfrmAutoCreateHead(Session& session, QWidget* parent)
{
    return new frmAutoCreateHead(session, parent);
}

} // namespace kovira
