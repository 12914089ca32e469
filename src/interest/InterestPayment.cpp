#include "interest/InterestPayment.h"

#include "ledger/InterestOwed.h"
#include "ledger/TranMast.h"

namespace kovira {

const YearVoucherBook& interestVouchers()
{
    static const YearVoucherBook book{
        .title = QStringLiteral("Interest Payment"),
        .table = QStringLiteral("All_Inte"),
        .account = QStringLiteral("AcNo"),
        .year = QStringLiteral("Int_Year"),
        .amount = QStringLiteral("Int_Amt_Cr"),
        .head = QStringLiteral("Int_InterestAc"),
        .paid = QStringLiteral("Int_PDate"),
        // A row a closing or a clearing settled was paid with it; one a
        // receipt paid part of is not paid whole.
        .unpaid = UntouchedRunRow(),
        .vouNo = QStringLiteral("Int_VouNo"),
        .payingHead = QStringLiteral("Int_CashBkAc"),
        .chqNo = QStringLiteral("Int_ChqNo"),
        .narration = QStringLiteral("Int_PDetail"),
        .rows = QStringLiteral(" AND Int_Type = 'CSAV'"),
        .order = QStringLiteral("TnkNo"),
        .code = AccountKind::INTE,
        .accountKind = AccountKind::CSAV,
        .amountOfUnpaidOnly = true,
        .noYear = QStringLiteral("Account %1 has no unpaid interest of the year %2."),
        .yearPaid = QStringLiteral("Account %1 has no unpaid interest of the year %2."),
        .badHead = QStringLiteral("The interest head \"%1\" of the year %2 is not in the chart of accounts."),
        .nothingToPay = QStringLiteral("Choose at least one year with interest to pay."),
        .noAccount = QStringLiteral("Enter the compulsory saving account number."),
        .years = MasterList::UnpaidInterestYears,
    };
    return book;
}

double GetYearInterestAmount(Database& db, const QString& acNo, const QString& year)
{
    return yearAmount(db, interestVouchers(), acNo, year);
}

QString GetYearInterestHead(Database& db, const QString& acNo, const QString& year)
{
    return yearHead(db, interestVouchers(), acNo, year);
}

qint64 PostInterestVoucher(Session& session, const InterestVoucher& voucher, qint64 proposedVouNo)
{
    return PostYearVoucher(session, interestVouchers(), voucher, voucher.acNo, 0, proposedVouNo);
}

void RemoveInterestVoucher(Session& session, qint64 vouNo)
{
    RemoveYearVoucher(session, interestVouchers(), vouNo);
}

} // namespace kovira
