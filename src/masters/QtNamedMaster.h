#pragma once
// What the common masters kept by a name share on the navigator: the checks
// of a save and a removal, and the narration and caste screens, which are
// one name field over a list of every row.

#include "forms/QtMasterForm.h"
#include "masters/CommonMasters.h"

class QTableWidget;

namespace kovira {

// The checks of a save on a list kept by its Name: a name is required and
// stands once in its list, and a name that other rows hold is not renamed
// away. Says why and throws Refused.
void checkNamedRow(QtMasterForm& form, NamedList list, const QSqlRecord& stored, const QSqlRecord& row,
                   bool adding);
// A name that other rows hold is not removed: says why and throws Refused.
void checkNamedRemove(QtMasterForm& form, NamedList list, const QSqlRecord& stored);

// One name field (txtName) over the list grid DataGrid1, which shows every
// row of the table and moves the screen to the row chosen in it (while
// browsing or editing; while adding it leaves the typed name alone).
class QtNameListMaster : public QtMasterForm {
    Q_OBJECT
public:
    struct Names {
        QString screenName;
        QString caption;
        QString labelName;
        QString labelCaption;
        int width = 50;
        NamedList list = NamedList::Narration;
    };

    QtNameListMaster(Session& session, const Names& names, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

protected:
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;

private:
    void fillGrid();
    void markRow(int index);

    NamedList m_list;
    QTableWidget* m_grid = nullptr;
    bool m_syncing = false;
};

} // namespace kovira
