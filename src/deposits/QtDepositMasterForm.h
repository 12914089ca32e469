#pragma once
// What the daily and the monthly deposit account masters share, on the
// master-form navigator: the agent and member checks, the number proposed and
// taken afresh at save, the check of a typed number (a stored one is shown
// instead, message 7), the holder's details copied from the member register,
// the opening date's checks, Find, the closing date shown for a closed
// account, the checks of the save and of a removal, Close (handed to the
// deposit-closing screen) and Re-Open (DepositAccounts).

#include "deposits/DepositAccounts.h"
#include "forms/QtMasterForm.h"

namespace kovira {

// The member typed on a deposit or an agent master: an unknown member is
// said (message 16); a member whose name is not the holder's (`nameField`)
// gives the holder's details, the office address and phones before the
// residence ones, when `take` agrees. True for such a member.
bool offerMemberDetails(Session& session, QtForm& form, const QString& mno, const QString& nameField,
                        const std::function<bool()>& take);

class QtDepositMasterForm : public QtMasterForm {
    Q_OBJECT
public:
    DepositKind depositKind() const { return m_kind; }

    // The buttons beyond the navigator.
    void closeAccount();
    void reopenAccount();

    // What Close hands to the closing screen for the account shown.
    DepositClosingRequest closingRequest() const;

    // The controls in the order named: the screen's own, else those the
    // deposit masters share, else those of every account master
    // (QtSavingMasterForm::accountControls).
    static QList<ControlSpec> depositControls(const QStringList& names, const QList<ControlSpec>& own = {});

protected:
    QtDepositMasterForm(Session& session, DepositKind kind, const QString& screenName, const QString& caption,
                        QList<ControlSpec> controls, QWidget* parent);

    bool daily() const { return m_kind == DepositKind::Daily; }

    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterSaved(bool added) override;
    void checkRemove(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enableAccountButtons();
    bool numberCheck();
    bool agentCheck();
    bool memberCheck();
    bool openingDateCheck();
    void proposeNumber();
    void showLoan(const QString& number);
    void showLedger();
    void agentTransfer();
    // Reads the shown account again from its table (after a closing or a
    // re-opening) and shows it, browsing.
    void rereadAccount();
    QDate typedDate(const QString& field) const;
    // The stored account shown has periods in the record of its interest
    // days (ledger/InterestPeriods.h): its last interest date is the
    // record's, not the screen's.
    bool interestRecorded() const;

    DepositKind m_kind;
    QString m_proposed;
};

} // namespace kovira
