#include "books/frmAuthorisation.h"

#include "books/DayControl.h"
#include "books/QtDayControl.h"
#include "books/ScrollAuthorisation.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"

#include <QHeaderView>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmAuthorisation");
const QString kTitle = QStringLiteral("Daily Transaction Authorisation");

ScrollReceiptScreen& scrollReceiptScreen()
{
    static ScrollReceiptScreen screen;
    return screen;
}

void arrange(QTableWidget* grid, const QStringList& headings, const QList<int>& twips)
{
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < twips.size(); ++c) {
        grid->setColumnWidth(c, twips[c] / 15);
        grid->setColumnHidden(c, twips[c] == 0);
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

frmAuthorisation::frmAuthorisation(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran.Date", .label = "lblTranDate"},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show", .sameRow = true},
            {.name = "MSFlexGrid2", .kind = FieldKind::Grid, .width = 1},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 12, .sameRow = true},
            {.name = "cmdAuthorised", .kind = FieldKind::Button, .caption = "Authorised"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_list = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_dates = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid2"));
    // Lines are authorised one at a time; Save has no work of its own.
    m_form->widget(QStringLiteral("cmdSave"))->setEnabled(false);
    ArrangeGrids();
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});

    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow(); });
    m_form->onClick(QStringLiteral("cmdAuthorised"), [this] { cmdAuthorised(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int, int) { cmdAuthorised(); });
    connect(m_dates, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        const QString date = daycontrol::cellText(m_dates, row, 0);
        if (date.isEmpty())
            return;
        m_form->setText(QStringLiteral("dtpTranDate"), date);
        cmdShow();
    });
    LoadPendingDates();
}

frmAuthorisation::~frmAuthorisation()
{
    daycontrol::disconnectControls(this);
}

void frmAuthorisation::ArrangeGrids()
{
    arrange(m_list,
            // The party of the line under its own heading; the line's own
            // narration after the scroll type.
            {"Rno", "Rec.No", "Srl", "Tr.Type", "A/c No", "Ano", "Date", "Cr.Amt", "Dr.Amt", "Name", "Sc.Type",
             "Narration"},
            {0, 750, 550, 850, 850, 650, 1150, 1050, 1050, 2050, 1050, 2050});
    QFont heading(QStringLiteral("Arial"), 10);
    m_list->horizontalHeader()->setFont(heading);
    m_list->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
    arrange(m_dates, {"Date"}, {1150});
}

void frmAuthorisation::LoadPendingDates()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        const QList<QDate> dates = PendingScrollDates(m_session.db());
        const QSignalBlocker quiet(m_dates);
        m_dates->setRowCount(int(dates.size()));
        for (int i = 0; i < dates.size(); ++i)
            daycontrol::setCell(m_dates, i, 0, dates[i].toString(QStringLiteral("dd/MM/yyyy")));
    });
}

void frmAuthorisation::cmdShow()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] {
        m_list->clearContents();
        m_list->setRowCount(0);
        const auto date = daycontrol::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kTitle,
                                                QStringLiteral("transaction date"));
        if (!date)
            return;
        const QList<ScrollListRow> rows = PendingScrollLines(m_session, *date);
        // the lines, then one empty row
        m_list->setRowCount(int(rows.size()) + 1);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        for (int i = 0; i < rows.size(); ++i) {
            const ScrollLine& l = rows[i].line;
            daycontrol::setCell(m_list, i, 0, QString::number(l.rno));
            daycontrol::setCell(m_list, i, 1, numberText(l.recNo), right);
            daycontrol::setCell(m_list, i, 2, QString::number(l.scrollNo), right);
            daycontrol::setCell(m_list, i, 3, l.mType);
            daycontrol::setCell(m_list, i, 4, l.acNo);
            daycontrol::setCell(m_list, i, 5, l.ano);
            daycontrol::setCell(m_list, i, 6, l.tranDate.toString(QStringLiteral("dd/MM/yyyy")));
            daycontrol::setCell(m_list, i, 7, numberText(l.crAmt), right);
            daycontrol::setCell(m_list, i, 8, numberText(l.drAmt), right);
            daycontrol::setCell(m_list, i, 9, rows[i].name);
            daycontrol::setCell(m_list, i, 10, l.scrollType);
            daycontrol::setCell(m_list, i, 11, l.narration);
        }
    });
}

void frmAuthorisation::cmdAuthorised()
{
    guarded(m_session, kScreen, QStringLiteral("cmdAuthorised_Click"), [&] {
        if (!SupervisorMay(m_session, kTitle))
            return;
        // The line is known by its identity alone: everything posted is read
        // again from the scroll under the posting's transaction.
        const qint64 rno = daycontrol::cellText(m_list, m_list->currentRow(), 0).toLongLong();
        if (rno > 0) {
            const std::optional<ScrollLine> line = ReadScrollLine(m_session.db(), rno);
            if (line && !line->authorised() && !CheckDayOpen(m_session, line->tranDate, true))
                return;
        }
        if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you SURE ?? "),
                   MessageIcon::Question, MessageButtons::YesNo)
                == Answer::Yes
            && rno > 0
            && AuthoriseScrollLine(m_session, rno) == AuthoriseOutcome::ReceiptVoucher) {
            // The line stays pending until the voucher is saved.
            if (!scrollReceiptScreen())
                throw KoviraError(QStringLiteral("The member's receipt voucher cannot be opened here."));
            if (const std::optional<ScrollLine> line = ReadScrollLine(m_session.db(), rno))
                scrollReceiptScreen()(this, m_session, *line);
        }
    });
    cmdShow();
}

void setScrollReceiptScreen(ScrollReceiptScreen screen)
{
    scrollReceiptScreen() = std::move(screen);
}

QWidget* openfrmAuthorisation(Session& session, QWidget* parent)
{
    return new frmAuthorisation(session, parent);
}

} // namespace kovira
