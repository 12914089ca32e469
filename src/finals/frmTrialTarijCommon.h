#pragma once
// The final results screen: the society's final statements for a period,
// one at a time in one grid (the trial balance, the Tarij, both together, the
// balance sheet and the profit and loss), with the cash head's opening and
// closing balances, the drill-down from a head to its ledger, quick arithmetic
// on an amount, the head names in Gujarati, the print of the statement on
// show, and, with the profit and loss of a whole year, the year-end transfer
// and its removal.

#include "finals/FinalStatements.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmTrialTarijCommon : public QWidget {
    Q_OBJECT
public:
    explicit frmTrialTarijCommon(Session& session, QWidget* parent = nullptr);
    ~frmTrialTarijCommon() override;

    // What sets the older final results screen apart: its name and caption,
    // the two-sided statements two columns a side, and no arithmetic keys.
    struct Variant {
        QString name = QStringLiteral("frmTrialTarijCommon");
        QString caption = QStringLiteral("Final Results");
        TwoSidedLayout twoSided = TwoSidedLayout::Grouped;
        bool arithmeticKeys = true;
    };
    frmTrialTarijCommon(Session& session, const Variant& variant, QWidget* parent = nullptr);
    TwoSidedLayout twoSidedLayout() const { return m_variant.twoSided; }

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    // The statement as the grid shows it.
    const StatementGrid& statementGrid() const { return m_statementGrid; }
    Statement statement() const { return m_statement; }
    const QString& StatementLanguage() const { return m_statementLanguage; }

    // The click of the statement list: loads the statement its text names.
    void cboShowType_Click();
    // The From date left: the To date becomes the end of its financial year.
    void dtpFrom_LostFocus();
    // The grid's double-click and key press on the current cell.
    void gridDoubleClick(int row, int column);
    void gridKeyPress(QChar key);
    void cmdYearEnd_Click();
    void cmdPrint_Click();

public slots:
    // The main window's language menu.
    void showInEnglish();
    void showInGujarati();

protected:
    double CashHeadBalance(const QDate& asOn);
    void CheckYearEndState(const QDate& to);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadCashHead();
    bool readDates(QDate& from, QDate& to);
    void loadStatement();
    void showStatement();
    void openLedger(const QString& head);
    QString sectionCaption(const QString& language, const char* key) const;

    Session& m_session;
    Variant m_variant;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QComboBox* m_showType = nullptr;
    QPushButton* m_yearEnd = nullptr;
    QPushButton* m_print = nullptr;
    StatementGrid m_statementGrid;
    Statement m_statement = Statement::None;
    Statement m_layout = Statement::TrialBalance;
    QString m_statementLanguage;
    QDate m_from;
    QDate m_to;
    bool m_fromTyped = false;  // From typed into since it was last left
    bool m_toTyped = false;    // UpTo typed into by the clerk
};

QWidget* openfrmTrialTarijCommon(Session& session, QWidget* parent);

} // namespace kovira
