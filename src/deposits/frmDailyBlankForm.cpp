#include "deposits/frmDailyBlankForm.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "deposits/CollectionSheetPrint.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtStatementGrid.h"
#include "forms/QtFormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>

namespace kovira {

using namespace statementgrid;

namespace {

const QString kScreen = QStringLiteral("frmDailyBlankForm");
const QString kCaption = QStringLiteral("Daily Deposit Blank Statement");
const QString kKind = QStringLiteral("SheetKind");

// The heading row the Print button prints.
QList<GridPrintColumn> printColumns()
{
    QList<GridPrintColumn> c = {{QStringLiteral("Sr. No."), 495}, {QStringLiteral("Op. Bal."), 765},
                                {QStringLiteral("Name"), 3315},   {QStringLiteral("A/c No."), 945}};
    const QStringList days = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                              QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    for (const QString& d : days)
        c << GridPrintColumn{d, 945};
    c << GridPrintColumn{QStringLiteral("A/c No"), 945};
    for (const QString& d : days)
        c << GridPrintColumn{d, 945};
    c << GridPrintColumn{QStringLiteral("Total"), 945};
    return c;
}

} // namespace

frmDailyBlankForm::frmDailyBlankForm(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFromDate"},
            {.name = "txtANO", .kind = FieldKind::Combo, .caption = "Agent No", .label = "lblAno"},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 1},
            {.name = "Option1", .kind = FieldKind::Option, .caption = "Daily", .column = kKind, .in = "Frame1",
             .code = "1"},
            {.name = "Option2", .kind = FieldKind::Option, .caption = "One Week", .column = kKind, .in = "Frame1",
             .code = "2"},
            {.name = "Option3", .kind = FieldKind::Option, .caption = "Two Week", .column = kKind, .in = "Frame1",
             .code = "3"},
            {.name = "Check1", .kind = FieldKind::Check, .caption = "Blank Statement"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 18},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        },
        ButtonBar::Right);

    // The heading grid only the Print button uses; the clerk never sees it.
    const QList<GridPrintColumn> columns = printColumns();
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->setRowCount(1);
    for (int c = 0; c < columns.size(); ++c) {
        m_grid->setColumnWidth(c, columns[c].width / 15);
        setCell(m_grid, 0, c, columns[c].heading);
    }
    m_grid->hide();

    auto* agents = m_form->get<QComboBox>(QStringLiteral("txtANO"));
    SayWhereListIsFilled(agents, MasterList::Agents);
    agents->setEditable(false);
    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Ano FROM Pipagent ORDER BY Ano"));
    while (q.next())
        agents->addItem(q.value(0).toString().trimmed());
    agents->setCurrentIndex(-1);
    m_form->selectCode(kKind, QStringLiteral("3"));
    m_form->setText(QStringLiteral("dtpFrom"), m_session.workingDay().toString(QStringLiteral("dd/MM/yyyy")));

    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmDailyBlankForm::~frmDailyBlankForm()
{
    screens::disconnectChildren(this);
}

void frmDailyBlankForm::cmdOK_Click()
{
    const QString kind = m_form->selectedCode(kKind);
    if (kind == QLatin1String("1"))
        ShowDailySheet();
    else if (kind == QLatin1String("2"))
        ShowOneWeekSheet();
    else if (kind == QLatin1String("3"))
        ShowTwoWeekSheet();
}

void frmDailyBlankForm::ShowTwoWeekSheet()
{
    showSheet(SheetKind::TwoWeek);
}

void frmDailyBlankForm::ShowOneWeekSheet()
{
    showSheet(SheetKind::OneWeek);
}

void frmDailyBlankForm::ShowDailySheet()
{
    showSheet(SheetKind::Daily);
}

void frmDailyBlankForm::showSheet(SheetKind kind)
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK"), [&] {
        SheetRequest request;
        request.kind = kind;
        request.from = screens::typedDate(m_session, *m_form, QStringLiteral("dtpFrom"), kCaption);
        request.agent = m_form->get<QComboBox>(QStringLiteral("txtANO"))->currentText().trimmed();
        request.blank = m_form->get<QCheckBox>(QStringLiteral("Check1"))->isChecked();
        m_session.dlg().previewReport(CollectionSheetDocument(m_session, request));
    });
}

void frmDailyBlankForm::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        const QList<GridPrintColumn> columns = printColumns();
        GridPrintPage page;
        page.margin = 220;
        page.landscape = true;
        m_session.dlg().previewReport(gridDocument(columns, printedRows(m_grid, columns, 1), page));
    });
}

QWidget* openfrmDailyBlankForm(Session& session, QWidget* parent)
{
    return new frmDailyBlankForm(session, parent);
}

} // namespace kovira
