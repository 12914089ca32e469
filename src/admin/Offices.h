#pragma once
// The offices (MMFirmms): the firms and offices the members work in, to
// which members, recovery rows and ledger rows refer by OfficeID, and their
// place in every office list (OrderID).

#include <QList>
#include <QString>
#include <QVariant>

namespace kovira {

class Database;

struct OfficeOrderRow {
    QString OfficeID;
    QString Name;
    QVariant OrderID;  // null: not placed yet (listed before the placed ones)
};

// Whether an office has the id; ids compare without regard to case.
bool OfficeExists(Database& db, const QString& officeId);

// What still carries an office's id: members (Oid1 or Oid2) and recovery
// rows (MM_Vasul.Oid1, where the recovery list is kept), in words for the
// refusal of a removal; empty when nothing does.
QString OfficeReferences(Database& db, const QString& officeId);

// Every office in the office order: by OrderID, lowest first, the offices
// not placed yet first, then by id.
QList<OfficeOrderRow> OfficesInOrder(Database& db);

// Gives an office its place (a null value clears it); the id is the stored
// one. Returns false when there is no such office.
bool SetOfficeOrder(Database& db, const QString& officeId, const QVariant& orderId);

} // namespace kovira
