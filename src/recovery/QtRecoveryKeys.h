#pragma once
// What the recovery screens share: Ctrl+Space or Page Down in a field opens
// the field lookup over a table and puts the chosen value into it; the member
// lists of the member order and the ID change (number, name, the value typed);
// the choice of an office by its ID 1 or ID 2.

#include "forms/QtFormBuilder.h"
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
// A member list's headings and column widths (twips), and its keys.
void setUpMemberList(QTableWidget* grid, const QStringList& headings, const QList<int>& widths);

// The office choice: the frame "freIDwise" holding the options ID 1 and ID 2
// (column IdCol) and the office's number, txtIDNo.
QList<ControlSpec> officeChoiceControls();
// The lookup of the office number over the offices, found by `searchField`.
void addOfficeLookup(Session& session, const QtForm& form, const QString& searchField);

} // namespace kovira
