#include "finals/frmTrialTarij.h"

namespace kovira {

namespace {

frmTrialTarijCommon::Variant olderVariant()
{
    frmTrialTarijCommon::Variant v;
    v.name = QStringLiteral("frmTrialTarij");
    v.caption = QStringLiteral("Trial Balance/ Tarij");
    v.twoSided = TwoSidedLayout::TwoColumns;
    v.arithmeticKeys = false;
    return v;
}

} // namespace

frmTrialTarij::frmTrialTarij(Session& session, QWidget* parent) : frmTrialTarijCommon(session, olderVariant(), parent)
{
}

void SetTrialGridLayout(StatementGrid& grid)
{
    applyStatementLayout(grid, Statement::TrialBalanceTarij);
}

void SetTarijGridLayout(StatementGrid& grid)
{
    applyStatementLayout(grid, Statement::Tarij);
}

void SetTwoSidedGridLayout(StatementGrid& grid)
{
    applyStatementLayout(grid, Statement::TrialBalance, TwoSidedLayout::TwoColumns);
}

void SetTwoSidedTotalsGridLayout(StatementGrid& grid)
{
    applyStatementLayout(grid, Statement::TrialBalance, TwoSidedLayout::TwoColumnsWithTotals);
}

void LoadTrialTarij(StatementGrid& grid, const QList<TrialTarijRow>& rows, const QString& cashOp,
                    const QString& cashCl)
{
    loadTrialBalanceTarij(grid, rows, cashOp, cashCl);
}

void LoadTarij(StatementGrid& grid, const QList<TrialTarijRow>& rows, const QString& cashOp, const QString& cashCl)
{
    loadTarij(grid, rows, cashOp, cashCl);
}

void LoadTrialBalance(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions)
{
    loadTrialBalance(grid, rows, captions, TwoSidedLayout::TwoColumns);
}

void LoadBalanceSheet(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions)
{
    loadBalanceSheet(grid, rows, captions, TwoSidedLayout::TwoColumns);
}

void LoadProfitAndLoss(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions)
{
    loadProfitAndLoss(grid, rows, captions, TwoSidedLayout::TwoColumns);
}

QWidget* openfrmTrialTarij(Session& session, QWidget* parent)
{
    return new frmTrialTarij(session, parent);
}

} // namespace kovira
