#pragma once
// What the interest and the dividend payment voucher screens share: the
// voucher's own fields (txtVouNo, dtpTranDate, txtChq_No, txtDr_Ac,
// txtNarration), five editable year boxes (txtYear1..5), each with its amount
// (lblAmt1..5) and head (lblDivAcHead1..5), their total (lblTotalAmt), and
// the grid MSFlexGrid1 of every year of the account with its amount and paid
// date, then a blank row and the total of all of them. Whose voucher it is
// (the account or member field) stays with each screen.

#include "forms/QtFormBuilder.h"
#include "interest/YearVoucher.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QTableWidget;
class QWidget;

namespace kovira {

class QtYearVoucher {
public:
    // The controls of the slots, a row each: the year, its amount and its
    // head, headWidth characters wide.
    static QList<ControlSpec> slotControls(int headWidth);

    // Makes each slot editable and wide enough for a year; yearChanged(n)
    // runs when the text of slot n changes.
    QtYearVoucher(QtForm& form, QWidget* screen, std::function<void(int)> yearChanged);

    QTableWidget* grid() const { return m_grid; }
    QComboBox* slot(int n) const;
    // The years typed or chosen in the slots, in order, trimmed.
    QStringList years() const;

    // The grid's headings and column widths, without rows.
    void SetYearGridHeadings();
    // The years, a blank row and the total in bold.
    void FillYearGrid(const QList<VoucherYear>& years);

    // The account whose years the slots hold: another account's years and
    // amounts never stay on the voucher.
    void holdAccount(const QString& acNo);
    // The account's years offered in every slot; what is typed stays.
    void offerYears(const QStringList& years);
    // A stored voucher: its number, date, cheque, paying head and narration,
    // its years with their amounts and heads, and the total.
    void showVoucher(const YearVoucher& voucher, const QList<double>& amounts, const QStringList& heads);
    // The voucher as typed: a voucher number that is not a number reads as -1.
    void readVoucher(YearVoucher& voucher) const;
    // The slots' amounts added up into the total.
    void showTotal();
    void clearSlots();
    // Empty fields and slots, the working date, no account held, the grid
    // without rows.
    void clear(const QDate& workingDate);

private:
    QtForm& m_form;
    QWidget* m_screen;
    QTableWidget* m_grid;
    QString m_account;
};

} // namespace kovira
