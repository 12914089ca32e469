#include "finals/frmTarij.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "finals/FinalResultsPrint.h"
#include "finals/QtStatementPeriod.h"
#include "finals/StatementLists.h"
#include "finals/TrialTarij.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmTarij");
const QString kDate = QStringLiteral("dd/MM/yyyy");
// Twips in a pixel of the screen.
constexpr int kTwipsPerPixel = 15;

} // namespace

frmTarij::frmTarij(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QString(),
        {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From Date", .tag = "1", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "UpTo Date", .tag = "1", .label = "lblUpToDt",
             .sameRow = true},
            {.name = "txtAcName", .kind = FieldKind::Display, .width = 30},
            {.name = "txtCashOp", .kind = FieldKind::Display, .width = 15, .sameRow = true},
            {.name = "txtCashCl", .kind = FieldKind::Display, .width = 15, .sameRow = true},
            {.name = "MSFTarij", .kind = FieldKind::Grid, .width = 3, .tag = "1"},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        },
        ButtonBar::Right);
    move(0, 0);
    resize(760, 520);

    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFTarij"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->setVisible(false);
    m_print = m_form->get<QPushButton>(QStringLiteral("cmdPrint"));
    m_print->setEnabled(false);
    auto* exit = m_form->get<QPushButton>(QStringLiteral("cmdExit"));
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(m_form->get<QPushButton>(QStringLiteral("cmdShow")), &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(m_print, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    for (const char* name : {"dtpFrom", "dtpTo"}) {
        const QString picker = QString::fromLatin1(name);
        connect(m_form->get<QLineEdit>(picker), &QLineEdit::editingFinished, this, [this, picker] { dateLeft(picker); });
    }

    m_form->setText(QStringLiteral("txtAcName"), QStringLiteral("Cash a/c"));
    m_form->setText(QStringLiteral("txtCashOp"), QStringLiteral("OP"));
    m_form->setText(QStringLiteral("txtCashCl"), QStringLiteral("CL"));
    guarded(session, kScreen, QStringLiteral("Load"), [&] {
        const QString cash = tarijCashHead(session.db());
        if (!cash.isEmpty())
            m_form->setText(QStringLiteral("txtAcName"), cash);
        ApplyLanguage(session, *this);
        setWindowTitle(QStringLiteral("Tarij"));
        SetGridHeadings();
    });
    m_form->setText(QStringLiteral("dtpFrom"), session.FinYearStart.isValid() ? session.FinYearStart.toString(kDate)
                                                                                : session.workingDay().toString(kDate));
    m_form->setText(QStringLiteral("dtpTo"), session.workingDay().toString(kDate));
}

frmTarij::~frmTarij() = default;

void frmTarij::SetGridHeadings()
{
    m_grid->setColumnCount(3);
    const int widths[] = {5000, 2000, 2000};
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnWidth(c, widths[c] / kTwipsPerPixel);
    // The captions of the screen's language in blue, English words where it
    // has none.
    const QStringList headings{languageCaption(m_session, m_session.Language, "lblDescription", "Description"),
                               languageCaption(m_session, m_session.Language, "lblCr_Amt", "CR Amount"),
                               languageCaption(m_session, m_session.Language, "lblDr_Amt", "DR Amount")};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(headings[c]);
        item->setForeground(QColor(0, 0, 255));
        item->setTextAlignment(Qt::AlignCenter);
        m_grid->setHorizontalHeaderItem(c, item);
        m_tarij.setText(0, c, headings[c]);
    }
}

void frmTarij::dateLeft(const QString& picker)
{
    checkPickerLeft(m_session, *m_form, picker, m_checkingDate);
}

void frmTarij::cmdShow_Click()
{
    m_checkingDate = true;
    guarded(m_session, kScreen, QStringLiteral("Show Command"), [&] {
        QDate from;
        QDate to;
        if (!readStatementPeriod(m_session, *m_form, windowTitle(), from, to))
            return;
        const QString cashHead = tarijCashHead(m_session.db());
        if (cashHead.isEmpty()) {
            m_tarij.setRowCount(1);
            showGrid();
            m_print->setEnabled(false);
            Notice(m_session, windowTitle(),
                   QStringLiteral("The chart of accounts has no head of type CASH: the Tarij opens and closes on "
                                  "the cash head. Give the cash head the type CASH in the heads' master."));
            return;
        }
        const QList<TrialTarijRow> rows = getTrialTarij(m_session.db(), from, to);
        const TarijCash cash = tarijCash(rows, cashHead);
        m_form->setText(QStringLiteral("txtAcName"), cashHead);
        m_form->setText(QStringLiteral("txtCashOp"), numberText(cash.opening));
        m_form->setText(QStringLiteral("txtCashCl"), numberText(cash.closing));
        PrepareBalSheet(m_tarij, rows, cash, languageCaption(m_session, m_session.Language, "lblTotal", "Total"));
        m_from = from;
        m_to = to;
        showGrid();
        m_print->setEnabled(true);
    });
    m_checkingDate = false;
}

void frmTarij::showGrid()
{
    m_grid->clearContents();
    m_grid->setRowCount(std::max(0, m_tarij.rowCount() - 1));
    for (int r = 1; r < m_tarij.rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            const StatementCell* cell = m_tarij.cellAt(r, c);
            if (!cell || (cell->text.isEmpty() && !cell->bold))
                continue;
            auto* item = new QTableWidgetItem(cell->text);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignTop);
            if (cell->bold) {
                QFont f = m_grid->font();
                f.setBold(true);
                item->setFont(f);
            }
            if (cell->blue)
                item->setForeground(QColor(0, 0, 255));
            else if (cell->red)
                item->setForeground(QColor(255, 0, 0));
            m_grid->setItem(r - 1, c, item);
        }
    }
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
}

void frmTarij::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Print Command"), [&] {
        if (m_tarij.rowCount() < 4)
            return;
        m_session.dlg().previewReport(renderTarijPrint(m_session, m_tarij, m_from, m_to));
    });
}

QWidget* openfrmTarij(Session& session, QWidget* parent)
{
    return new frmTarij(session, parent);
}

} // namespace kovira
