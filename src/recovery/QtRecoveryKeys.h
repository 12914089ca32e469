#pragma once
// What the recovery screens share: Ctrl+Space or Page Down in a field opens
// the field lookup over a table and puts the chosen value into it; the member
// lists of the member order and the ID change (number, name, the value typed).

#include "recovery/RecoveryLists.h"

#include <QString>

class QLineEdit;
class QTableWidget;

namespace kovira {

class Session;

void addRecoveryLookup(Session& session, QLineEdit* field, const QString& table, const QString& searchField,
                       const QString& returnField, bool searchTyped);

// Fills a member list: one line a row, then one empty row; only the value
// column is typed into. Enter moves to the next column, from the last to the
// next row's name.
void fillMemberList(QTableWidget* grid, const QList<MemberListLine>& lines);
QList<MemberListLine> readMemberList(const QTableWidget* grid);
void addMemberListKeys(QTableWidget* grid);

} // namespace kovira
