#pragma once
// What the screens on a member's particulars share (the member master and
// the share application): the number check of txtMno, the office fill from
// txtOid1, the opening date's checks, the pick lists of the caste, business
// type and nominee relation, the fills of the office address and the nominee
// from the member's own details, and the combo boxes that take typed text.

#include "forms/QtMasterForm.h"

#include <QKeySequence>

class QComboBox;

namespace kovira {

class QtMemberForm : public QtMasterForm {
    Q_OBJECT
public:
    // The keys that fill the office address from the residence address and
    // the nominee from the member's name.
    enum class FillKey { F1, Lookup };

    // True while a new record is being entered and not yet saved: from Add
    // until Update or Cancel, or until the number check steps into a stored
    // record.
    bool AddFlag() const { return addMode(); }

protected:
    QtMemberForm(Session& session, Setup setup, FillKey fillKey, QWidget* parent);

    // The number of a stored record of the screen's table (member,
    // application) and the column that holds it in the screen's rows.
    virtual bool numberInUse(const QString& number) = 0;
    virtual QString numberColumn() const = 0;
    // The number check turned the addition into the edit of a stored row.
    virtual void turnedToStoredRow() {}

    // Fills the caste list and the relation list (and the business types
    // when txtBType is a list); a combo's text may be any typed text.
    void fillPickLists(bool gujaratiHusband);
    // The proposal put into txtMno on Add, and whether it still stands.
    void proposeNumber(const QString& number);
    bool numberLeftAsProposed() const;
    // The date typed in a date field, invalid when empty or not a date.
    QDate dateOf(const QString& field) const;
    // Refuses an address longer than its column.
    void checkAddressLengths();

    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool numberCheck();
    void officeFill();
    bool openingDateCheck();
    bool fillFromOwnDetails(QWidget* field, int key, Qt::KeyboardModifiers mods);

    FillKey m_fillKey;
    QString m_proposedNumber;
};

} // namespace kovira
