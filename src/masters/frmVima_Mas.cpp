#include "masters/frmVima_Mas.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtGridCells.h"
#include "core/Notice.h"
#include "forms/QtScreenCalls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmVima_Mas");

enum Column { ColLno, ColMno, ColName, ColLoanAmt, ColLicId1, ColLicId2, ColAge, ColumnCount };

QTableWidgetItem* item(const QString& text, bool editable)
{
    auto* it = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    it->setFlags(flags);
    return it;
}

} // namespace

frmVima_Mas::frmVima_Mas(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{

    m_form = screenForm(session, this, kScreen, QStringLiteral("Vima Master"), {
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = ColumnCount},
        {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
    }, ButtonBar::Right);

    auto* grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Lno"), QStringLiteral("Mno"), QStringLiteral("Name"),
                                     QStringLiteral("Loan Amt."), QStringLiteral("Lic ID1"),
                                     QStringLiteral("Lic ID2"), QStringLiteral("Age")});
    const int widths[] = {70, 70, 237, 70, 70, 70, 64};
    for (int c = 0; c < ColumnCount; ++c)
        grid->setColumnWidth(c, widths[c]);
    QFont font(QStringLiteral("Palatino Linotype"));
    font.setPointSizeF(9.75);
    grid->setFont(font);
    QFont heading = grid->horizontalHeader()->font();
    heading.setBold(true);
    grid->horizontalHeader()->setFont(heading);
    KeepHeadingsWhole(grid);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setMinimumSize(700, 360);

    m_form->onClick(QStringLiteral("cmdSave"),
                    [this] { guarded(m_session, kScreen, QStringLiteral("Save"), [this] { save(); }); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { exitScreen(); });
    guarded(m_session, kScreen, QStringLiteral("Store"), [this] { loadLoans(); });
}

frmVima_Mas::~frmVima_Mas()
{
    screens::disconnectChildren(this);
}

void frmVima_Mas::loadLoans()
{
    auto* grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_loaded = loanInsuranceRows(m_session.db());
    grid->clearContents();
    grid->setRowCount(int(m_loaded.size()));
    for (int r = 0; r < m_loaded.size(); ++r) {
        const LoanInsuranceRow& l = m_loaded[r];
        grid->setItem(r, ColLno, item(l.lno, false));
        grid->setItem(r, ColMno, item(l.mno, false));
        grid->setItem(r, ColName, item(l.memberName, false));
        QTableWidgetItem* amount = item(gridcells::valueText(l.loanAmt), false);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(r, ColLoanAmt, amount);
        grid->setItem(r, ColLicId1, item(gridcells::valueText(l.licId1), true));
        grid->setItem(r, ColLicId2, item(gridcells::valueText(l.licId2), true));
        grid->setItem(r, ColAge, item(gridcells::valueText(l.age), true));
    }
}

void frmVima_Mas::save()
{
    auto* grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    auto text = [grid](int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };

    // Every typed value is checked before anything is written.
    QList<LoanInsuranceChange> changes;
    QList<int> changedRows;
    for (int r = 0; r < m_loaded.size() && r < grid->rowCount(); ++r) {
        const LoanInsuranceRow& l = m_loaded[r];
        LoanInsuranceChange c;
        c.lno = l.lno;
        for (int col : {ColLicId1, ColLicId2}) {
            const QString typed = text(r, col);
            if (typed == gridcells::valueText(col == ColLicId1 ? l.licId1 : l.licId2))
                continue;
            if (const QString problem = insuranceIdProblem(typed); !problem.isEmpty()) {
                grid->setCurrentCell(r, col);
                Notice(m_session, windowTitle(), QStringLiteral("Loan %1: \"%2\". %3").arg(l.lno, typed, problem));
                return;
            }
            (col == ColLicId1 ? c.licId1 : c.licId2) = typed;
        }
        const QString age = text(r, ColAge);
        if (age != gridcells::valueText(l.age)) {
            if (const QString problem = insuranceAgeProblem(age); !problem.isEmpty()) {
                grid->setCurrentCell(r, ColAge);
                Notice(m_session, windowTitle(), QStringLiteral("Loan %1: \"%2\". %3").arg(l.lno, age, problem));
                return;
            }
            c.age = *insuranceAge(age);
        }
        if (c.licId1 || c.licId2 || c.age) {
            changes << c;
            changedRows << r;
        }
    }

    saveLoanInsurance(m_session.db(), changes);

    // The list now stands as saved.
    for (int i = 0; i < changes.size(); ++i) {
        const LoanInsuranceChange& c = changes[i];
        LoanInsuranceRow& l = m_loaded[changedRows[i]];
        if (c.licId1)
            l.licId1 = *c.licId1;
        if (c.licId2)
            l.licId2 = *c.licId2;
        if (c.age) {
            l.age = *c.age;
            grid->item(changedRows[i], ColAge)->setText(gridcells::valueText(l.age));
        }
    }
    Notice(m_session, QStringLiteral("Information"), QStringLiteral("Data Saved \nProcess Over"),
           MessageIcon::Information);
}

void frmVima_Mas::exitScreen()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmVima_Mas::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        exitScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* openfrmVima_Mas(Session& session, QWidget* parent)
{
    return new frmVima_Mas(session, parent);
}

} // namespace kovira
