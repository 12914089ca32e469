#pragma once
// The member closing settlement: the member (typed, or placed by the member
// master's Close), the closing date, every balance the society owes the
// member and every open loan the member owes, each with interest to that
// date (MemberClosing.h), an interest the clerk may correct, how the net is
// settled, and Close, which posts the settlement as one voucher, prints the
// member closing voucher and closes the screen.
//
// The figures on the screen belong to one member and one date: loading
// another member (or a number that names none) blanks them, and Close posts
// only figures worked out for the member and date shown.

#include "closing/MemberClosing.h"

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmMemberClose : public QWidget {
    Q_OBJECT
public:
    explicit frmMemberClose(Session& session, QWidget* parent = nullptr);
    ~frmMemberClose() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* creditGrid() const { return m_credit; }
    QTableWidget* debitGrid() const { return m_debit; }

    // The member master's Close: the number into txtMno, then the member load.
    void setMemberNo(const QString& mno);

    // Leaving txtMno: the member, his guarantees and the closed check.
    void memberLoad();
    // Leaving the closing date: checked against the open days; false keeps the focus.
    bool closingDateCheck();
    // The figures of the member and date shown.
    void CalculateSettlement();
    // Row totals, grid totals and the difference, from the cells.
    void CalcTotals();
    // Close: posts the settlement; the screen closes after a posting.
    void cmdClose_Click();
    // The guarantees of the member, in a screen of their own.
    QWidget* showGuarantees();

    // Whether the last Close posted.
    bool posted() const { return m_posted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormatGrids();
    void blankFigures();
    void modeChosen();
    void chequeLeft();
    void lookupKey(const QString& field);
    void cellEdited(QTableWidget* grid, int row, int column);
    void currentCellChanged(QTableWidget* grid, int row, int column);
    MemberSettlement shownSettlement() const;
    QDate closingDate() const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_credit = nullptr;
    QTableWidget* m_debit = nullptr;
    QString m_calcMno;   // the member and date the figures were worked out for
    QDate m_calcDate;
    bool m_filling = false;
    bool m_checking = false;
    bool m_posted = false;
};

QWidget* openfrmMemberClose(Session& session, QWidget* parent);

} // namespace kovira
