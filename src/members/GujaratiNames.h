#pragma once
// The Gujarati names, addresses, phones and nominees of account holders
// (GujaratiName), one record per account number and kind, kept beside the
// English data of five account masters, and copied into those masters'
// names and addresses on request.
//
// The kinds and their masters: "MEMB" MMMember (Mno, Name, RAddress),
// "PIPG" PipdaMas and "PIMA" PimaMast (Num, Name, Address), "FIXD" FDMember
// (AcNo, Name, Address), "SAVE" SaveMast (Sno, Name, Address).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;

// The five kinds, in the order the kind list offers them.
QStringList GujaratiNameKinds();

struct HolderRow {
    QString AcNo;
    QString Name;
};

// The accounts of a kind's master, by account number; refuses (KoviraError)
// a kind that is none of the five.
QList<HolderRow> HoldersOfKind(Database& db, const QString& kind);

struct MasterHolder {
    QString Name;
    QString Address;
    QString Nominee;  // members only
};
// One account of a kind's master; nothing when it has no such account.
std::optional<MasterHolder> MasterHolderOf(Database& db, const QString& kind, const QString& acNo);

struct GujaratiRecord {
    QString AcNo;
    QString M_Type;
    QString Name;
    QString RAddress;
    QString Phone1;
    QString Phone2;
    QString Mobile;
    QString Nominee;
};

std::optional<GujaratiRecord> ReadGujaratiName(Database& db, const QString& acNo, const QString& kind);
// Adds the record of the account and kind, or changes the one kept; every
// character is kept as typed. Refuses (KoviraError, nothing written) a
// record without an account number or of a kind that is none of the five.
void SaveGujaratiName(Database& db, const GujaratiRecord& record);

// "Update Name": every record's Gujarati name and address into its master
// (a member's address into RAddress), in one transaction: all of them or,
// when one fails, none. An empty Gujarati name or address leaves the
// master's own; a record of another kind, or whose account the master does
// not hold, changes nothing. Returns the number of accounts changed.
int CopyGujaratiNamesIntoMasters(Database& db);

} // namespace kovira
