#pragma once
// The recovery ID change ("ID Change"): the members that carry an office ID,
// for good (the member master) or in one month's recovery list; the clerk
// types the new office ID, or double-clicks an office to put its ID there,
// and Save writes the IDs that changed.

#include "recovery/RecoveryLists.h"

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmIDChange : public QWidget {
    Q_OBJECT
public:
    explicit frmIDChange(Session& session, QWidget* parent = nullptr);
    ~frmIDChange() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* members() const { return m_members; }
    QTableWidget* offices() const { return m_offices; }
    void cmdShow_Click();
    void cmdSave_Click();
    void officeChosen(int officeRow);

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_members = nullptr;
    QTableWidget* m_offices = nullptr;
    QList<MemberListLine> m_shown;
    IdChangeList m_list;
    bool m_hasList = false;
};

QWidget* openfrmIDChange(Session& session, QWidget* parent);

} // namespace kovira
