#pragma once
// The personal balances of a scheme against the general-ledger head that
// carries them, day by day: the total of the accounts' own balances, the
// head's balance and their difference at the end of each day.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

// The schemes in the screen's list order.
const QStringList& DifferenceSchemes();

// The head(s) a scheme posts to, from the settings: one head, or for "Fix
// Deposit" the heads of the [FIXD] keys named after the deposit schemes in
// use. For "Loans" the product's head (Lo_Multi.LoanPost, else its section's
// LoanPosting); none without a product.
QStringList SchemeHeads(Session& session, const QString& scheme, const QString& loanType);

struct DifferenceDay {
    QDate day;
    double individual = 0;
    double general = 0;
    double difference = 0;
};

// Every day from `from` to `to`: the accounts of the scheme open on the day
// (opened on or before it; a daily deposit also not closed by it) with their
// balances at its end, summed; the heads' balances summed. A scheme outside
// the list throws KoviraError.
QList<DifferenceDay> PersonalGeneralDifference(Session& session, const QString& scheme, const QString& loanType,
                                               const QStringList& heads, const QDate& from, const QDate& to);

} // namespace kovira
