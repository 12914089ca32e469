#pragma once
// The screen that the interest and the dividend payment vouchers share, on
// the master-form navigator: the stored vouchers of a book one at a time, and
// a new one entered as account (or member) txtMno with its name txtName, the
// voucher's own fields (txtVouNo, dtpTranDate, txtChq_No, txtDr_Ac,
// txtNarration), five editable year boxes (txtYear1..5), each with its amount
// (lblAmt1..5) and head (lblDivAcHead1..5), their total (lblTotalAmt), and
// the grid MSFlexGrid1 of every year of the account with its amount and paid
// date, then a blank row and the total of all of them. Each screen declares
// its book, its own controls and what it saves besides (a Kind); the rules
// are in YearVoucher.h.

#include "forms/QtMasterForm.h"
#include "interest/YearVoucher.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QTableWidget;

namespace kovira {

class QtYearVoucher : public QtMasterForm {
    Q_OBJECT
public:
    QTableWidget* yearGrid() const { return m_grid; }
    // Every year of the account with its amount and paid date, then a blank
    // row and the total of all of them.
    void FillYearGrid(const QString& acNo);
    // The account check: padded, named, its unpaid years offered in every
    // slot; a change of account clears the slots.
    bool checkAccount();
    // A slot's year chosen or typed: its amount and head, and the total.
    void yearChanged(int slot);

    // What a payment screen declares of itself.
    struct Kind {
        QString screenName;
        const YearVoucherBook* book = nullptr;
        Lookup account;                 // the lookup of txtMno
        QString accountStep;            // the account check on the error display
        bool focusColours = false;
        QList<ControlSpec> lead;        // the controls above the year slots
        int headWidth = 1;              // the slots' heads, in characters
        QString payingHeadLabel;
        FieldKind narrationKind = FieldKind::Text;
        int narrationWidth = 0;
        QList<ControlSpec> buttons;     // below the grid
        QStringList ownFields;          // emptied with the voucher's fields
        // A stored voucher that is never saved again: the refusal of a save
        // (%1 its number); empty: a stored voucher is saved anew.
        QString resaveRefusal;
        // Prints a stored voucher (cmdPrint, and every voucher saved); empty: none.
        std::function<bool(Session&, double)> printer;
    };

protected:
    QtYearVoucher(Session& session, const Kind& kind, QWidget* parent);

    // Reads the stored vouchers and shows vouNo when it is above 0. The
    // screen's constructor calls it last.
    void loadVouchers(qint64 vouNo);

    QComboBox* slot(int n) const;
    const YearVoucherBook& book() const { return *m_kind.book; }
    // The account typed, trimmed.
    QString account() const;
    // The voucher as typed: a voucher number that is not a number reads as -1.
    void readVoucher(YearVoucher& voucher) const;

    // The cash or bank head that pays a voucher by cheque or in cash.
    virtual QString defaultPayingHead(bool cheque) = 0;
    // Inside the save's transaction: the voucher typed saved as a new one
    // (storedVouNo 0) or over a stored one; returns its number.
    virtual qint64 saveVoucher(qint64 storedVouNo) = 0;
    virtual void removeVoucher(qint64 vouNo) = 0;
    // A stored voucher shown: what the screen shows of it besides.
    virtual void showStored(const StoredYearVoucher&) {}

    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    void removeRow(const QSqlRecord& stored) override;
    void afterSaved(bool added) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;

    qint64 proposedVouNo() const { return m_proposedVouNo; }

    // The grid's headings and column widths, without rows.
    void SetUpYearGrid();

private:
    static Setup setup(const Kind& kind);
    qint64 storedVouNo(const QSqlRecord& row) const;
    // The account whose years the slots hold: another account's years and
    // amounts never stay on the voucher.
    void holdAccount(const QString& acNo);
    // The account's years offered in every slot; what is typed stays.
    void offerYears(const QStringList& years);
    // A stored voucher: its number, date, cheque, paying head and narration,
    // its years with their amounts and heads, and the total.
    void showVoucher(const StoredYearVoucher& stored);
    // The slots' amounts added up into the total.
    void showTotal();
    void clearSlots();

    Kind m_kind;
    QTableWidget* m_grid;
    QString m_account;
    qint64 m_proposedVouNo = 0;
    qint64 m_savedVouNo = 0;
};

} // namespace kovira
