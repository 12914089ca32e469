#pragma once
// The pictures kept per account and kind (PhotoMas): side 1 (the holder's
// photo) and side 2 (the identity proof), each the picture file's bytes as
// they lie on disk. Reading goes through ReadAccountPicture
// (ledger/ReceiptLookups.h); this is the writing side.

#include <QByteArray>
#include <QString>

namespace kovira {

class Database;

// Stores a picture into one side (1 or 2) of an account's row, adding the
// row when the account and kind have none (its other side stays empty).
// Refuses, with KoviraError saying why and nothing written, an empty
// account number or kind and bytes that are no readable picture.
void SaveSideImage(Database& db, const QString& AcNo, const QString& MType, int side, const QByteArray& bytes);

// Empties one side of an account's row; the row stays. A missing row is no
// error. Returns whether a row was there.
bool RemoveSideImage(Database& db, const QString& AcNo, const QString& MType, int side);

} // namespace kovira
