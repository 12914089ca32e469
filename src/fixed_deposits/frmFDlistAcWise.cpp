#include "fixed_deposits/frmFDlistAcWise.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "fixed_deposits/FdReports.h"
#include "forms/QtFormControls.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtStatementGrid.h"
#include "ledger/AccountNo.h"
#include "printing/GridPrint.h"
#include "printing/SocietyHeading.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmFDlistAcWise");
const QString kCaption = QStringLiteral("A/c wise F.D. List");
constexpr int kHeadingRows = 3;

const QList<GridPrintColumn> kColumns = {
    {QStringLiteral("FDR No."), 1245}, {QStringLiteral("FD Date"), 1305}, {QStringLiteral("Matu.Date"), 1305},
    {QStringLiteral("Mon"), 645},      {QStringLiteral("Day"), 645},      {QStringLiteral("Scheme"), 1650},
    {QStringLiteral("FD Amt"), 1200},  {QStringLiteral("Matu.Amt"), 1200}, {QStringLiteral("Pension"), 1200},
};

} // namespace

frmFDlistAcWise::frmFDlistAcWise(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "AcNo", .width = 6, .tag = "1", .label = "lblAcNo"},
            {.name = "txtName", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kColumns.size())},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    statementgrid::setUpPlainGrid(m_grid, kColumns);
    m_grid->setMinimumSize(760, 300);
    showHeadings();

    auto* ok = m_form->get<QPushButton>(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!fill())
            m_form->widget(QStringLiteral("txtAcNo"))->setFocus();
    });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { print(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    m_form->widget(QStringLiteral("txtAcNo"))->installEventFilter(this);
    ApplyLanguage(session, *this);
}

frmFDlistAcWise::~frmFDlistAcWise()
{
    if (QWidget* w = m_form->widget(QStringLiteral("txtAcNo")))
        w->removeEventFilter(this);
}

void frmFDlistAcWise::showHeadings()
{
    m_grid->clearSpans();
    m_grid->setRowCount(kHeadingRows);
    for (int c = 0; c < kColumns.size(); ++c) {
        auto* item = new QTableWidgetItem(kColumns[c].heading);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(QFont(QStringLiteral("System"), 10));
        m_grid->setItem(2, c, item);
    }
}

bool frmFDlistAcWise::fill()
{
    bool fine = false;
    guarded(m_session, kScreen, QStringLiteral("Fill"), [&] {
        const QString acNo = PadAccountNo(m_session, m_form->text(QStringLiteral("txtAcNo")), 6);
        if (acNo.size() != 6 && !acNo.isEmpty())
            return;
        m_form->setText(QStringLiteral("txtAcNo"), acNo);
        // A holder is listed by the receipts it has (open or closed).
        QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Name FROM vwFDList WHERE AcNo = ?"), {acNo});
        if (acNo.isEmpty() || !q.next()) {
            Notice(m_session, kCaption, QStringLiteral("Invalid FD A/c no, Please verify first"));
            return;
        }
        const QVariant name = q.value(0);
        const QString holder = name.isNull() ? QString() : name.toString();
        m_form->setText(QStringLiteral("txtName"), holder);
        const QList<QStringList> receipts = FdHolderReceipts(m_session, acNo);

        showHeadings();
        // The number's caption as the screen shows it (from the language's lblAcNo).
        const QString label = m_form->text(QStringLiteral("lblAcNo"));
        const QString line = label + QStringLiteral(" : ") + acNo + QStringLiteral(" --> ") + holder;
        for (int c = 0; c < kColumns.size(); ++c) {
            auto* society = new QTableWidgetItem(societyName(m_session));
            society->setTextAlignment(Qt::AlignCenter);
            society->setForeground(QColor(0, 0, 255));
            m_grid->setItem(0, c, society);
            auto* who = new QTableWidgetItem(line);
            who->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(1, c, who);
        }
        m_grid->setSpan(0, 0, 1, int(kColumns.size()));
        m_grid->setSpan(1, 0, 1, int(kColumns.size()));

        if (!receipts.isEmpty()) {
            // Receipts, an empty row, the totals, an empty row.
            m_grid->setRowCount(kHeadingRows + int(receipts.size()) + 3);
            int r = kHeadingRows;
            for (const QStringList& receipt : receipts) {
                for (int c = 0; c < receipt.size(); ++c) {
                    auto* item = new QTableWidgetItem(receipt.at(c));
                    if (c == 5)
                        item->setFont(QFont(QStringLiteral("Arial"), 10));
                    if (c >= 3 && c != 5)
                        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    m_grid->setItem(r, c, item);
                }
                ++r;
            }
            const QStringList totals = FdHolderReceiptTotals(receipts);
            const int totalRow = m_grid->rowCount() - 2;
            for (int c = 0; c < kColumns.size(); ++c) {
                auto* item = new QTableWidgetItem(c >= 6 ? totals.value(c - 6) : QString());
                item->setForeground(QColor(0, 0, 255));
                if (c >= 6)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grid->setItem(totalRow, c, item);
            }
        }
        fine = true;
    });
    return fine;
}

void frmFDlistAcWise::print()
{
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        // The society and holder lines above the receipts; the column
        // headings head every page.
        QList<QStringList> rows;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            if (r == 2)
                continue;
            QStringList row;
            for (int c = 0; c < kColumns.size(); ++c) {
                const QTableWidgetItem* item = m_grid->item(r, c);
                row << ((r < 2 && c > 0) || !item ? QString() : item->text());
            }
            rows << row;
        }
        ReportDocument doc = gridDocument(kColumns, rows);
        doc.title = kCaption;
        m_session.dlg().previewReport(doc);
    });
}

bool frmFDlistAcWise::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e)
        return false;
    if (event->type() == QEvent::FocusIn) {
        e->selectAll();
    } else if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown) {
            QString chosen;
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                chosen = ShowLookup(m_session, QStringLiteral("FDMember"), QStringLiteral("Name"), e->text(),
                                    QStringLiteral("AcNo"));
            });
            if (!chosen.isEmpty()) {
                e->setText(chosen);
                e->setCursorPosition(int(chosen.size()));
                e->deselect();
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the number fills the list; a number of no holder keeps
        // the focus. Exit leaves without it.
        QWidget* next = QApplication::focusWidget();
        if (isVisible() && next != m_form->widget(QStringLiteral("cmdExit"))
            && next != m_form->widget(QStringLiteral("cmdOK")) && !e->text().trimmed().isEmpty() && !fill())
            KeepRefusedField(e, QApplication::focusWidget());
    }
    return false;
}

QWidget* openfrmFDlistAcWise(Session& session, QWidget* parent)
{
    return new frmFDlistAcWise(session, parent);
}

} // namespace kovira
