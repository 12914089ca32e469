#pragma once
// The older final results screen ("Trial Balance/ Tarij"): the final results
// screen with the two-sided statements two columns a side ("CR Perticulars",
// "CR Balance", "DR Perticulars", "DR Balance") and no group rows, printed
// on rptBalance; Enter and double-click open the ledger of the head on the
// side clicked, other keys do nothing. The statements, the cash balances,
// the year-end transfer and the prints are those of the final results
// screen; the routines below are the older screen's names for them.

#include "finals/frmTrialTarijCommon.h"

namespace kovira {

class frmTrialTarij : public frmTrialTarijCommon {
    Q_OBJECT
public:
    explicit frmTrialTarij(Session& session, QWidget* parent = nullptr);

    // The balance of the cash head (the first head of type CASH) at the end
    // of `asOn`, credit negative.
    double GetCashBalance(const QDate& asOn) { return CashHeadBalance(asOn); }
    // Shows the year-end button, captioned for the transfer or its removal,
    // when `to` is the last day of the financial year.
    void ShowYearEndState(const QDate& to) { CheckYearEndState(to); }
};

// The grid layouts of the older screen.
void SetTrialGridLayout(StatementGrid& grid);
void SetTarijGridLayout(StatementGrid& grid);
void SetTwoSidedGridLayout(StatementGrid& grid);
void SetTwoSidedTotalsGridLayout(StatementGrid& grid);

// Its loaders, two columns a side.
void LoadTrialTarij(StatementGrid& grid, const QList<TrialTarijRow>& rows, const QString& cashOp,
                    const QString& cashCl);
void LoadTarij(StatementGrid& grid, const QList<TrialTarijRow>& rows, const QString& cashOp, const QString& cashCl);
void LoadTrialBalance(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions);
void LoadBalanceSheet(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions);
void LoadProfitAndLoss(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions);

QWidget* openfrmTrialTarij(Session& session, QWidget* parent);

} // namespace kovira
