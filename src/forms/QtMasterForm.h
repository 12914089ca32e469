#pragma once
// The master-form navigator: the record screen that the master screens of
// every subsystem are built on. One set of rows over the screen's table,
// shown one at a time in the screen's entry fields; nine buttons (First,
// Previous, Next, Last, Add, Update, Cancel, Remove, Exit) under one command
// routine; fields locked while browsing, unlocked by Add or by Unlock Record
// of the right-button menu; lookups on Ctrl+Space and Page Down; Ctrl+Alt
// letters for the Gujarati font; Esc presses Exit; Enter moves nothing.
//
// A screen derives from it, describes itself in a Setup (table, key, query,
// control list, options) and overrides only what it does differently:
//
//   class frmNarration : public QtMasterForm {
//   public:
//       frmNarration(Session& s, QWidget* parent) : QtMasterForm(s, setup(), parent) { load(); }
//   };
//
// Every save and every removal is one database transaction together with
// whatever the screen's hooks write in it; a failure is reported through
// ShowError and leaves the data, the rows and the screen's state (typed
// values included) as they were. A stored record's key is read-only unless
// the screen carries a key change into its references (keyChangeAllowed).

#include "forms/MasterRecordset.h"
#include "forms/QtFormBuilder.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QKeyEvent;
class QPushButton;

namespace kovira {

class Session;

class QtMasterForm : public QWidget {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Add };
    enum class AfterUpdate { StayOnRow, ShowLastRow };

    struct Lookup {
        QString table;
        QString field;
        QString returnField;
    };

    struct Setup {
        QString screenName;             // "frmAc_Group": localisation and the error display
        QString caption;                // window title
        QString table;                  // the table the rows are saved to
        QStringList keyColumns;         // its key
        QString query;                  // the fixed SELECT of the rows, in their order
        QVariantList queryParams;
        QList<ControlSpec> controls;
        QString keyField;               // the key's entry field (Add begins at the first field)
        QHash<QString, Lookup> lookups; // entry field -> lookup
        bool lookupOnF1 = false;
        // A stored row whose AuditStatus is set to anything but "A" (the
        // empty text too) refuses changes and removal with message 22.
        bool auditGuard = false;
        bool focusColours = false;
        // The screen carries a change of a stored key into every reference
        // (afterWrite); otherwise the key field stays read-only once stored.
        bool keyChangeAllowed = false;
        bool lockMenu = true;
        bool keyHandler = true;
        // Which entry fields make the row savable with their first key press
        // (ChangeStatus); empty: all of them. changeStatus false: none.
        bool changeStatus = true;
        QStringList changeStatusFields;
        AfterUpdate afterUpdate = AfterUpdate::StayOnRow;
        // Remove asks numbered message 13 unless a question of its own is given.
        QString removeQuestion;
        QString removeTitle = QStringLiteral("Confirmation");

        // A screen over the rows of one table keyed by one column: every
        // column read, the rows in the order of the key; keyField, the key's
        // entry field. A screen over some of the rows, or in another order,
        // sets its own query after.
        static Setup overTable(const QString& screenName, const QString& caption, const QString& table,
                               const QString& key, const QString& keyField);
    };

    QtMasterForm(Session& session, Setup setup, QWidget* parent = nullptr);
    ~QtMasterForm() override;

    // Runs one command word: "Load", "First", "Previous", "Next", "Last",
    // "Add", "Update", "Cancel", "Remove"; any other word runs the button rule.
    // Returns false when the command stopped (after saying why).
    bool doCommand(const QString& word);
    // What the buttons do (with their preconditions): the same as pressing them.
    void pressButton(const QString& buttonName);

    // The right-button menu's items (and the main window's Lock Record and
    // Unlock Record, which act on popupForm()).
    void lockRecord();
    void unlockRecord();
    // The screen on which the right button was pressed last.
    static QtMasterForm* popupForm();
    // The main window may show its own Lock/Unlock menu instead of the
    // screen's; the handler gets the screen and the global position.
    static void setLockMenuHandler(std::function<void(QtMasterForm*, const QPoint&)> handler);

    // Moves to a row (a list grid's choice) and shows it; the state stays.
    void showRow(int index);
    // Moves to the first row whose column holds the value and shows it; false
    // when there is none (the screen stays where it was).
    bool findAndShow(const QString& column, const QVariant& value);

    // A screen that a ledger or day book opened on a posted row shows it for
    // viewing: Unlock Record, and a change or removal of the row, need the
    // right to unlock records (MayChangeStoredVoucher); a new row does not.
    void setPostedRowView(bool on) { m_postedView = on; }
    bool postedRowView() const { return m_postedView; }
    // The same view for a user whose rights do not reach the screen's menu
    // item (`right` names the screen whose item it is): the row is shown and
    // nothing is written. Add, Update and Remove stay disabled and the fields
    // locked; a command that would write (Add, Update, Remove, Unlock Record,
    // from a button, a menu or the screen itself) refuses in the words of the
    // menu while the user's rights do not reach the item.
    void setReadOnlyView(const QString& right);
    bool readOnlyView() const { return !m_readOnlyRight.isEmpty(); }

    State state() const;
    bool addMode() const { return m_addMode; }
    bool fieldsLocked() const { return m_locked; }
    const QString& screenName() const { return m_setup.screenName; }
    Session& session() const { return m_session; }
    QtForm& form() const { return *m_form; }
    MasterRecordset& rows() const { return *m_rows; }
    QPushButton* button(const QString& name) const;

    // Closes the screen (its sub-window when it has one).
    void exitScreen();

signals:
    // The row on screen changed (after a move, a save or a removal).
    void currentRowChanged(int index);
    // Rows were added or removed.
    void rowsChanged();

protected:
    // Reads the rows, shows the first, localises the screen and locks the
    // fields. The derived screen's constructor calls it last.
    void load();
    // A screen whose rows depend on what its opener sets (a member type, one
    // member) chooses its fixed query before load().
    void setQuery(const QString& query, const QVariantList& params = {});

    // Hooks of a screen. The defaults use the control list's binding.
    virtual void showRecord(const QSqlRecord& row);
    virtual void clearFields();
    // Copies the fields into the row; may refuse (show why, throw Refused).
    virtual void fillRecord(QSqlRecord& row);
    // The checks of the save (also those the fields run when left); throw
    // Refused after saying why.
    virtual void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding);
    // The questions of the save, asked once every check has passed and
    // before the transaction begins; an answer that stops the save throws
    // Refused, and nothing is written.
    virtual void confirmRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding);
    // Inside the save's transaction: write the row (new or changed), then
    // whatever else belongs to the same save.
    virtual QSqlRecord writeNew(const QSqlRecord& row);
    virtual void writeChanged(const QSqlRecord& stored, const QSqlRecord& row);
    virtual void afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added);
    // After the save has committed and the row is shown. A screen may begin
    // the next addition here (doCommand("Add")); the button rule then waits
    // for that addition to end.
    virtual void afterSaved(bool added);
    // The save's transaction did not commit (put back what it wrote outside
    // the database).
    virtual void saveFailed();
    // A row that others refer to is not removed: say why and throw Refused.
    // Runs before the question and again inside the removal's transaction.
    virtual void checkRemove(const QSqlRecord& stored);
    // Inside the removal's transaction.
    virtual void removeRow(const QSqlRecord& stored);
    virtual void afterRemoved();
    // A button's own check before its command runs ("Update", "Remove"...);
    // false stops it.
    virtual bool beforeButton(const QString& word);
    // After "Add" (e.g. propose the next number into the key field).
    virtual void afterAdd();
    // After the fields were locked or unlocked by the right-button menu.
    virtual void afterLockMenu(bool locked);
    // A field's check when the focus leaves it (and before a button command
    // when its text changed since); false keeps the focus in the field.
    virtual bool validateField(const QString& name);
    // The lookup of an entry field; the default uses Setup::lookups.
    virtual QString lookup(const QString& field, const QString& text);
    // The check of an entry date when it is left (step names it on the error
    // display): its day must be open and not after the working date (message
    // 43). A locked field, or a text that is no date yet, passes: the save
    // says what is wrong with it.
    bool entryDateCheck(const QString& field, const QString& step);
    // Before Update and Remove of a voucher screen: the day of the row must be
    // open (an update: the date typed in dateField; a removal: the stored
    // row's TranDate). Other commands pass.
    bool voucherDayOpen(const QString& word, const QString& dateField);
    // Before a button that changes a record dated `date` (its opening day as
    // stored, or a date typed for it): the day must be open, checked under
    // the guard named `step`. A record without a date passes. False stops the
    // button; the check has said why.
    bool recordDayOpen(const QDate& date, const QString& step);
    // Leaving a field that holds a number of `width` characters (an account,
    // a member): a locked field passes, an empty one as `emptyPasses` says;
    // the number is padded and put back in the field, then `check` runs with
    // it, all under the guard named `step`. False when the number cannot be
    // one (the padding said why) or `check` says so.
    bool paddedNumberCheck(const QString& field, int width, const QString& step, bool emptyPasses,
                           const std::function<bool(const QString&)>& check);
    // Before a save: the number fields typed into and not yet left are
    // padded to `width` characters as leaving them would; a number too long
    // for its field keeps the focus there and refuses the save (the padding
    // has said why).
    void padNumberFields(const QStringList& fields, int width = 6);
    // Leaving the number field of a record: an empty one passes unless
    // adding; the number is padded to `width` characters (a longer one is
    // refused, the padding has said why); the number of a stored record says
    // so (numbered message `message` with `icon`) and shows that record,
    // found by `keyColumn`, for changes instead of adding one (`shown` runs
    // before its fields open). A number not in use goes to `fresh`. `step`
    // names the check on the error display. The number the screen proposed
    // for a new record (`proposed`, when not empty) gives way instead: taken
    // at another desk since it was shown, `proposeAgain` gives the next free
    // one, which the field then shows; the save takes a free number anyway.
    struct StoredNumberCheck {
        QString field;
        QString keyColumn;
        QString step;
        int width = 6;
        std::function<bool(const QString&)> inUse;
        int message = 7;
        int icon = 0;
        std::function<void()> shown;
        QString proposed;
        std::function<QString()> proposeAgain;
        std::function<void(const QString&)> fresh;
    };
    bool storedNumberCheck(const StoredNumberCheck& check);
    // Find: a lookup over `table` by `searchField` while stored rows are
    // browsed; the row of the key chosen is shown, with nothing to save.
    void findWithLookup(const QString& table, const QString& searchField, const QString& keyColumn);
    // The closing date of a closed record in dtpCl_Dt; the field and its
    // label lblCl_Dt show only when there is one.
    void showClosingDate(const QDate& closed);

    // Puts a value the screen proposes into a field: only while the field is
    // empty or still holds what the screen proposed there before, so nothing
    // the clerk typed or a stored record shows is overwritten. A field that
    // has the focus gets it selected, to be typed over. True when the value
    // was put there.
    bool propose(const QString& field, const QString& text);

    // Runs a step that opens a question or a screen over this one (from a
    // field's check) once the focus has gone where the clerk sent it and the
    // keys already typed have reached their fields: a dialog opened at once
    // would swallow them. Not run when the screen has closed meanwhile.
    void whenTypingLands(std::function<void()> step);

    // The caption the clerk sees beside a field (its label), or the field's
    // name when it has none.
    QString fieldCaption(const QString& name) const;

    // A screen's own check may turn an Add into the edit of a stored row.
    void setAddMode(bool on) { m_addMode = on; }
    // The button rule and ChangeStatus, for screens that drive them.
    void buttonRule();
    void changeStatus();
    void lockControls(bool locked);
    // One text field read-only or editable on its own (a rule of the field),
    // without taking it for the lock of the whole record; the next
    // lockControls sets it with the others again.
    void setFieldLocked(const QString& name, bool locked);
    void setButtonEnabled(const QString& name, bool enabled);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A lookup or Gujarati key: it acts when released.
    bool actsOnRelease(const QKeyEvent* key) const;
    void runCommand(const QString& word);
    bool runButton(const QString& name);
    // A command or a field check that stopped without a word says so here.
    void sayNotDone(const QString& word);
    bool checkField(const QString& name);
    // Add: the fields emptied and unlocked for a new row, the screen's
    // proposals made; a failure puts the screen back as it was.
    void commandAdd(const QHash<QString, QString>& proposedBefore);
    void commandUpdate();
    // What follows a save that committed: the row saved shown, the buttons
    // as after a save, then afterSaved.
    void acceptSaved(const QSqlRecord& saved, bool adding);
    void commandRemove();
    void showCurrent();
    void showLockMenu(const QPoint& globalPos);
    bool validatePending();
    // A field that refused as it was left decides again (false: it still
    // refuses, has said why and has the focus).
    bool recheckRefused();
    // The check of a field being left (the focus going to `next`).
    void leaveField(QWidget* w, const QString& name, QWidget* next);
    // The audit mark of a stored row refuses it: message 22, Refused.
    void refuseIfAudited(const QSqlRecord& stored);
    // A posted row opened for viewing: false (after saying why) when the user
    // may not change it.
    bool mayChangePostedRow();
    // False (after saying so in the words of the menu) when the screen is a
    // read-only view and the user's rights still do not reach its item.
    bool mayWriteInView();
    void watch(QWidget* w);

    Session& m_session;
    Setup m_setup;
    std::unique_ptr<MasterRecordset> m_rows;
    std::unique_ptr<QtForm> m_form;
    QHash<QString, QPushButton*> m_buttons;
    bool m_addMode = false;
    bool m_postedView = false;
    QString m_readOnlyRight;  // the screen whose right a write needs; empty: none
    bool m_locked = true;
    QString m_pendingField;   // an entry field typed into since its last check
    // The field and key of the last lookup or Gujarati key pressed: its
    // release acts only where its press came (not after a box took it).
    QPointer<QWidget> m_keyDownOn;
    int m_keyDown = 0;
    bool m_validating = false;
    bool m_applyingLock = false;
    QString m_refusedField;   // a field whose check refused it as the focus left, not passed since
    QString m_refusedText;    // what it held when its refusal was said
    QHash<QString, QString> m_proposed;  // field -> the value the screen proposed there, on the record shown
};

// The Lock/Unlock popup of a record screen ("Lock Record", "Unlock Record"),
// the one checked that tells the record's state; it deletes itself when
// closed.
void showLockUnlockMenu(QWidget* owner, bool locked, const std::function<void()>& lockRecord,
                        const std::function<void()>& unlockRecord, const QPoint& globalPos);

} // namespace kovira
