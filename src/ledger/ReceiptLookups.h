#pragma once
// What the money-receiving screens look up while a receipt is filled in: the
// next receipt number, the bank of a cheque, the agent of an account and the
// holder's picture.

#include <QImage>
#include <QString>

namespace kovira {

class Session;

// The receipt number to show on a receipt screen: the next number of the
// financial year's one series of receipts (savings, loans, deposits, members,
// multi-line receipts...; ledger/TranMast.h receiptSeries), or 0 when
// receipts are not printed at once (OnlineReceiptPrintEnabled is not "Y").
// It reserves nothing: the number is taken for good when the receipt is saved,
// NumberSeries::take(db, receiptSeries(session)) inside the saving transaction.
qint64 NextReceiptNo(Session& session);

// The bank head of the latest cheque row (a cheque number, not an opening
// row, debited to a head of type "BANK"); among rows of one date the last
// written (highest Rno). "" when there is none.
QString GetDefaultChequeBank(Session& session);

// The agent (Ano) of a daily ("PIPG") or monthly ("PIMA") deposit account,
// the kind compared exactly; "" otherwise.
QString GetAccountAgent(Session& session, const QString& AcNo, const QString& MType);

// What reading one side of an account's stored picture found.
enum class PictureRead {
    NoRow,      // no PhotoMas row for the account and kind
    EmptySide,  // a row, but nothing stored on that side
    Unreadable, // bytes stored that are not a picture
    Loaded,     // decoded into the picture
};

// Reads side 1 or 2 (PhotoMas.Side1 / Side2) of an account holder's stored
// picture and decodes it in memory into *picture (a null image unless
// Loaded). Shows nothing: the caller words what it found.
PictureRead ReadAccountPicture(Session& session, const QString& AcNo, const QString& MType, int side,
                               QImage* picture);

// Reads the stored picture (PhotoMas.Side1) of an account holder and decodes
// it in memory into *picture. False when there is no picture row or it is
// empty; a picture that cannot be read shows "Some error has been occure at
// the time of load picture" and gives false.
bool ExtractMemberPhoto(Session& session, const QString& AcNo, const QString& MType, QImage* picture);

} // namespace kovira
