#pragma once
// What the common masters kept by a name share on the navigator: the checks
// of a save and a removal, and the narration and caste screens, which are
// one name field over a list of every row.

#include "forms/QtMasterForm.h"
#include "masters/CommonMasters.h"

#include <optional>

class QTableWidget;

namespace kovira {

// The Setup of a master keyed by its Name, typed in txtName: the screen's
// name and caption, its table and the fixed query of its rows.
QtMasterForm::Setup namedSetup(const QString& screenName, const QString& caption, const QString& table,
                               const QString& query);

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
// A screen of its own fields lists its rows in the same grid, column by
// column.
class QtNameListMaster : public QtMasterForm {
    Q_OBJECT
public:
    // A column of the list grid: its heading, its width (0: the rest of the
    // grid) and the text a row shows in it.
    struct ListColumn {
        QString heading;
        int width = 0;
        std::function<QString(const QSqlRecord&)> text;
    };

    // The screen of a list kept by a name alone (the narrations, the castes).
    QtNameListMaster(Session& session, NamedList list, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

protected:
    // The screen's Setup holds the grid DataGrid1 of as many columns. The
    // screen's constructor calls loadList() last.
    QtNameListMaster(Session& session, Setup setup, QList<ListColumn> columns, QWidget* parent);
    // Reads the rows (load) and lists them.
    void loadList();

    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;

private:
    void fillGrid();
    void markRow(int index);

    std::optional<NamedList> m_list;
    QList<ListColumn> m_columns;
    QTableWidget* m_grid = nullptr;
    bool m_syncing = false;
};

} // namespace kovira
