#pragma once
// What the saving account masters and the death-benefit register share, on
// the master-form navigator: the number proposed on Add and taken afresh at
// save, the check of a typed number (a stored one is shown instead, message
// 7), the holder's details copied from the member register, the opening
// date's checks, Find, Close, the closing date shown for a closed account,
// and the checks of the save and of a removal (SavingAccounts).

#include "forms/QtMasterForm.h"
#include "savings/SavingAccounts.h"

namespace kovira {

class QtSavingMasterForm : public QtMasterForm {
    Q_OBJECT
public:
    // A screen's declaration: what differs between the account masters.
    struct Options {
        QString screenName;         // "frmSavingMaster"
        QString caption;            // the window title
        SavingMaster master = SavingMaster::Ordinary;
        QString keyField;           // "txtSno"
        QList<ControlSpec> controls; // accountControls
        bool copiesNominee = false; // the member's nominee into txtNominee
        bool storesHolder = true;   // name, address and phones are columns of the account
        // Find: the lookup listed, its search column (the key is returned).
        QString findSource;
        QString findColumn;
        bool keyLookup = false;     // the key field's lookup lists the Find source too
        QString closeKind;          // the Close button's kind ("SAVE"); empty: no Close button
        QString rateSection;        // a new account's rate from Policy.ini ROI of this section;
                                    // empty: the rate of the account shown before stays
        QString linkSection;        // Policy.ini section whose LinkToVasulat shows the monthly amount
        bool openingBalanceRule = false; // the opening balance only for an account opened before the year
        bool removeDayCheck = true; // Remove asks the opening date's day to be open
        // Lists of the combo boxes; a new account starts on the first entry.
        QList<QPair<QString, QStringList>> lists;
        // Controls that the screen never shows; they still carry their
        // columns, so a stored account keeps what they hold.
        QStringList hidden;
        AfterUpdate afterUpdate = AfterUpdate::StayOnRow;
    };

    // Close on a stored open account (the deposit-closing screen's place).
    static QString closingNotAvailableText();
    // The controls of an account master in the order named: each the one the
    // screen declares itself (`own`) when it does, else the one the account
    // masters share (the holder's details, the dates, the rate, Find, Close).
    static QList<ControlSpec> accountControls(const QStringList& names, const QList<ControlSpec>& own = {});

protected:
    QtSavingMasterForm(Session& session, Options options, QWidget* parent);

    const Options& options() const { return m_options; }

    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void checkRemove(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The holder's details of a member on the screen (the compulsory saving
    // screen shows them without storing them).
    void showMember(const MemberForAccount& member);

private:
    void enableAccountButtons();
    bool numberCheck();
    bool memberCheck();
    bool openingDateCheck();
    void findAccount();
    void closeAccount();
    QDate typedDate(const QString& field) const;
    bool openingBalanceOpen() const;
    // Why the opening deposit takes nothing for an account opened in the year.
    QString openingDepositRule() const;

    Options m_options;
    QString m_proposed;
    // Whether the clerk has been told, since he entered the opening deposit,
    // why it takes no typing.
    bool m_openingLockTold = false;
};

} // namespace kovira
