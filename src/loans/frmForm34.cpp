#include "loans/frmForm34.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtStatementGrid.h"
#include "loans/LoanStatements.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace kovira {

using namespace statementgrid;

namespace {

const QString kScreen = QStringLiteral("frmForm34");
const QString kCaption = QStringLiteral("Form no 3 and 4");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kHeadingRows = 4;

const QList<int> kWidths = {600, 6300, 2055};

// The three columns as designed, headed in the desk's language.
QList<GridPrintColumn> formColumns(const Session& session)
{
    const QStringList headings = FormColumnHeadings(session);
    QList<GridPrintColumn> columns;
    for (int c = 0; c < kWidths.size(); ++c)
        columns << GridPrintColumn{headings[c], kWidths[c]};
    return columns;
}

void writeRow(QTableWidget* grid, int row, const QStringList& cells, bool merged)
{
    for (int c = 0; c < kWidths.size(); ++c)
        setCell(grid, row, c, cells.value(c),
                merged || row < kHeadingRows ? Qt::AlignCenter
                : c == 2                     ? Qt::AlignRight | Qt::AlignVCenter
                                             : Qt::AlignLeft | Qt::AlignVCenter);
    if (merged)
        mergeCells(grid, row, 0, int(kWidths.size()));
}

} // namespace

frmForm34::frmForm34(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Due Inst. on Date", .tag = "1",
             .label = "Label1"},
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Form Type", .tag = "1", .label = "Label2",
             .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kWidths.size())},
            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = int(kWidths.size())},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print 1"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_form3 = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_form4 = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    for (QTableWidget* grid : {m_form3, m_form4}) {
        setUpGrid(grid, formColumns(session));
        grid->setFont(m_session.Font1);
        grid->setRowCount(kHeadingRows);
    }
    auto* forms = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    forms->addItems({QStringLiteral("FORM 3"), QStringLiteral("FORM 4")});
    forms->setCurrentIndex(0);
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
    // The heading rows for the proposed date before any statement is asked.
    dtpTranDate_Validate();
    Combo1_Click();
    connect(forms, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpTranDate")), &QLineEdit::editingFinished, this,
            [this] { dtpTranDate_Validate(); });
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmForm34::~frmForm34()
{
    screens::disconnectChildren(this);
}

QTableWidget* frmForm34::shownGrid() const
{
    return m_form->text(QStringLiteral("Combo1")) == QLatin1String("FORM 3") ? m_form3 : m_form4;
}

void frmForm34::Combo1_Click()
{
    m_form3->setVisible(shownGrid() == m_form3);
    m_form4->setVisible(shownGrid() == m_form4);
}

void frmForm34::dtpTranDate_Validate()
{
    const QDate date = QDate::fromString(m_form->text(QStringLiteral("dtpTranDate")).trimmed(), kDate);
    if (!date.isValid())
        return;
    int form = 3;
    for (QTableWidget* grid : {m_form3, m_form4}) {
        const QList<QStringList> rows = FormHeadingRows(m_session, form++, date);
        for (int r = 0; r < rows.size(); ++r)
            writeRow(grid, r, rows[r], r < 3);
        setHeadingRows(grid, 0, kHeadingRows - 1);
    }
}

void frmForm34::showStatement(QTableWidget* grid, const FormStatement& statement)
{
    grid->clearSpans();
    grid->setRowCount(0);
    grid->setRowCount(int(statement.rows.size()));
    for (int r = 0; r < statement.rows.size(); ++r)
        writeRow(grid, r, statement.rows[r], statement.mergedRows.contains(r));
    setHeadingRows(grid, 0, kHeadingRows - 1);
    const QFont own(QStringLiteral("Own"), 12);
    for (const int r : statement.gujaratiRows)
        for (int c = 0; c < 2; ++c)
            grid->item(r, c)->setFont(own);
}

void frmForm34::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        const QDate date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kCaption);
        // Form 4 first: Form 3 runs the instalment dues, whose window shows.
        const FormStatement form4 = Form4Statement(m_session, date);
        const std::optional<FormStatement> form3 = Form3Statement(m_session, date);
        if (!form3)
            return;   // the due run has said why; the forms stay as they were
        showStatement(m_form3, *form3);
        showStatement(m_form4, form4);
    });
}

void frmForm34::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint_Click"), [&] {
        QTableWidget* grid = shownGrid();
        GridPrintPage page;
        page.margin = 720;
        page.landscape = false;
        for (int r = 0; r < 3 && r < grid->rowCount(); ++r)
            page.titles << cell(grid, r, 0);
        // The merged lines print once, across the particulars.
        QList<QStringList> rows = gridTexts(grid, kHeadingRows);
        for (int r = kHeadingRows; r < grid->rowCount(); ++r)
            if (grid->columnSpan(r, 0) > 1)
                rows[r - kHeadingRows] = QStringList{QString(), cell(grid, r, 0), QString()};
        m_session.dlg().previewReport(gridDocument(formColumns(m_session), rows, page));
    });
}

QWidget* openfrmForm34(Session& session, QWidget* parent)
{
    return new frmForm34(session, parent);
}

} // namespace kovira
