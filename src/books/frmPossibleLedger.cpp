#include "books/frmPossibleLedger.h"
#include "forms/QtLanguage.h"
#include "core/Language.h"

#include "books/PossibleLedger.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtScreenCalls.h"
#include "printing/GridPrint.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPossibleLedger");
const QString kTitle = QStringLiteral("Possible Ledger");
const QList<int> kWidths{1410, 2265, 1395, 1395, 1395};   // twips
constexpr int kHeadingRows = 2;

QSqlRecord inputRecord()
{
    QSqlRecord r;
    for (const char* name : {"LoanAmt", "ROI", "InstAmt", "InstPer1000"})
        r.append(QSqlField(QString::fromLatin1(name), QMetaType(QMetaType::Double)));
    r.append(QSqlField(QStringLiteral("LimitMonth"), QMetaType(QMetaType::LongLong)));
    r.append(QSqlField(QStringLiteral("SecDate"), QMetaType(QMetaType::QDate)));
    r.append(QSqlField(QStringLiteral("Product"), QMetaType(QMetaType::QString)));
    return r;
}

} // namespace

frmPossibleLedger::frmPossibleLedger(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "txtLoanAmt", .kind = FieldKind::Amount, .caption = "Loan Amt", .column = "LoanAmt", .width = 10, .noSign = true},
            {.name = "txtLimitMonth", .kind = FieldKind::Number, .caption = "Limit Month", .column = "LimitMonth",
             .width = 3},
            {.name = "txtInstPer1000", .kind = FieldKind::Rate, .caption = "Inst/ 1000", .column = "InstPer1000",
             .width = 3},
            {.name = "txtROI", .kind = FieldKind::Rate, .caption = "ROI", .column = "ROI", .width = 5},
            {.name = "txtInstAmt", .kind = FieldKind::Amount, .caption = "Installment Amt", .column = "InstAmt",
             .width = 10, .noSign = true},
            {.name = "dtpSecDate", .kind = FieldKind::Date, .caption = "Sanctioned Date", .column = "SecDate"},
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Interest After Every"},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
            {.name = "Option3", .kind = FieldKind::Option, .caption = "Monthly Product", .column = "Product",
             .in = "Frame1", .code = "M"},
            {.name = "Option4", .kind = FieldKind::Option, .caption = "Daily Product", .column = "Product",
             .in = "Frame1", .code = "D"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
            {.name = "ARFlatBttn1", .kind = FieldKind::Button, .caption = "Print   >>"},
        },
        ButtonBar::Bottom, ScreenClosing::Keep);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    auto* intervals = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    intervals->addItems({"1", "3", "6", "12"});
    intervals->setCurrentIndex(-1);
    m_form->get<QRadioButton>(QStringLiteral("Option3"))->setChecked(true);
    m_form->proposeWorkingDate({QStringLiteral("dtpSecDate")});
    prepareLedgerGrid();

    for (const char* field : {"txtLoanAmt", "txtLimitMonth", "txtInstPer1000", "txtROI", "txtInstAmt"})
        m_form->widget(QString::fromLatin1(field))->installEventFilter(this);
    const auto button = [this](const char* name, auto handler) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    };
    button("cmdShow", [this] { cmdShow_Click(); });
    button("ARFlatBttn1", [this] { ARFlatBttn1_Click(); });
    button("cmdExit", [this] { screens::closeScreen(this); });
}

frmPossibleLedger::~frmPossibleLedger() = default;

void frmPossibleLedger::prepareLedgerGrid()
{
    m_grid->setColumnCount(int(kWidths.size()));
    m_grid->setRowCount(kHeadingRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->verticalHeader()->setVisible(false);
    for (int c = 0; c < kWidths.size(); ++c)
        m_grid->setColumnWidth(c, kWidths[c] / 15);
    m_grid->setMinimumSize(560, 220);
    const QStringList keys{"lblDate", "lblDescription", "lblCr_Amt", "lblDr_Amt", "lblBalance"};
    for (int c = 0; c < keys.size(); ++c) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(QColor(0, 0, 255));
        m_grid->setItem(1, c, item);
        SetHeading(m_session, *item, LanguageCaption(m_session, keys[c]));
    }
    m_grid->setSpan(0, 0, 1, int(kWidths.size()));
    m_grid->setRowHeight(0, 25);
    m_grid->setRowHeight(1, 25);
}

bool frmPossibleLedger::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && field->objectName() == QLatin1String("txtInstAmt"))
            guarded(m_session, kScreen, QStringLiteral("txtInstAmt_GotFocus"), [&] { suggestInstalment(); });
        SelectOnEntry(field);
    }
    return QWidget::eventFilter(watched, event);
}

void frmPossibleLedger::suggestInstalment()
{
    auto* field = m_form->get<QLineEdit>(QStringLiteral("txtInstAmt"));
    if (!field->text().trimmed().isEmpty() && field->text() != m_suggested)
        return;   // the clerk's own instalment stays
    const std::optional<double> amount = parseTypedAmount(m_form->text(QStringLiteral("txtLoanAmt")));
    const QString perThousand = m_form->text(QStringLiteral("txtInstPer1000"));
    std::optional<double> suggestion;
    if (!perThousand.isEmpty()) {
        const std::optional<double> per = parseTypedDecimal(perThousand);
        if (amount && per)
            suggestion = *amount * *per * 0.001;
    } else {
        const std::optional<qint64> months = parseTypedInteger(m_form->text(QStringLiteral("txtLimitMonth")));
        const std::optional<double> roi = parseTypedDecimal(m_form->text(QStringLiteral("txtROI")));
        if (amount && roi && months)
            suggestion = suggestedInstalment(*amount, *roi, int(*months));
    }
    if (!suggestion) {
        screens::tell(m_session,
                      QStringLiteral("No instalment can be proposed: type the loan amount and the rate, and the "
                                     "number of months (above 0) or the instalment per thousand."),
                      kTitle, MessageIcon::Information);
        return;
    }
    m_suggested = numberText(roundPaise(*suggestion));
    field->setText(m_suggested);
}

void frmPossibleLedger::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] {
        QSqlRecord in = inputRecord();
        m_form->fill(in);
        ProjectionRequest r;
        r.loanAmount = in.value(QStringLiteral("LoanAmt")).toDouble();
        r.roi = in.value(QStringLiteral("ROI")).toDouble();
        r.instalment = in.value(QStringLiteral("InstAmt")).toDouble();
        r.instalmentText = m_form->text(QStringLiteral("txtInstAmt"));
        r.sanction = in.value(QStringLiteral("SecDate")).toDate();
        r.interval = m_form->text(QStringLiteral("Combo1")).toInt();
        r.dailyProduct = m_form->get<QRadioButton>(QStringLiteral("Option4"))->isChecked();
        r.english = m_session.Language == QLatin1String("English");
        const QString refusal = projectionRefusal(r);
        if (!refusal.isEmpty()) {
            screens::tell(m_session, refusal, kTitle, MessageIcon::Warning);
            return;
        }
        const std::optional<Projection> p = projectLoanLedger(r);
        if (!p) {
            screens::tell(m_session,
                          QStringLiteral("The loan is not repaid within %1 years at this instalment; raise the "
                                         "instalment.")
                              .arg(kProjectionMonths / 12),
                          kTitle, MessageIcon::Warning);
            return;
        }
        m_title = QStringLiteral("Possible Ledger for Rs %1 and period %2 and ROI %3")
                      .arg(m_form->text(QStringLiteral("txtLoanAmt")), m_form->text(QStringLiteral("txtLimitMonth")),
                           m_form->text(QStringLiteral("txtROI")));
        m_grid->setRowCount(kHeadingRows);
        m_grid->setRowCount(kHeadingRows + int(p->rows.size()) + 1);
        for (int i = 0; i < p->rows.size(); ++i) {
            const ProjectionRow& row = p->rows[i];
            const QStringList cells{row.date, row.description, row.credit, row.debit, row.balance};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c >= 2)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grid->setItem(kHeadingRows + i, c, item);
            }
        }
        auto* title = new QTableWidgetItem(m_title);
        title->setTextAlignment(Qt::AlignCenter);
        title->setForeground(QColor(0, 0, 255));
        title->setFont(QFont(QStringLiteral("Arial"), 10));
        m_grid->setItem(0, 0, title);
    });
}

void frmPossibleLedger::ARFlatBttn1_Click()
{
    guarded(m_session, kScreen, QStringLiteral("ARFlatBttn1_Click"), [&] {
        QList<GridPrintColumn> columns;
        for (int c = 0; c < kWidths.size(); ++c) {
            const QTableWidgetItem* h = m_grid->item(1, c);
            columns.append({h ? h->text() : QString(), kWidths[c]});
        }
        QList<QStringList> rows;
        for (int r = kHeadingRows; r < m_grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < kWidths.size(); ++c)
                cells << (m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString());
            rows.append(cells);
        }
        GridPrintPage page;
        if (!m_title.isEmpty())
            page.titles = {m_title};
        m_session.dlg().printReport(gridDocument(columns, rows, page));
    });
}

} // namespace kovira
