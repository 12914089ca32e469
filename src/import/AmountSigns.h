#pragma once
// The rule of every number field that the imports and converters read from
// a former system's tables, by what the field means, and the rules of their
// dates: one table (AmountSigns.cpp) beside the fields they open, so that no
// field is read as a number without one.
//
// SourceTable reads every number through it: a field the table does not
// list stops the run (a fault of the program, before anything is written),
// and a value its rule refuses (an amount below 0 where none can stand, a
// negative rate, a count of a fraction, a voucher numbered 0) refuses its
// record, naming the table, the record, the field and the text.

#include <QList>
#include <QString>

#include <optional>

namespace kovira {

enum class AmountSign {
    NotBelowZero,  // an amount no account holds below 0: a principal, an instalment, a deposit, one side of an opening
    Signed,        // an amount whose sign the import reads (a balance whose side it tells, a movement in or out)
    Rate,          // a rate in percent: from 0 up to the rule's most
    Count,         // a count, a term in months or days, an age: a whole number, 0 or more
    Serial,        // the number of a certificate or a share: a whole number above 0
    Voucher,       // the number of a voucher or a cheque: a whole number, 0 or more (openings numbered 0)
    Number,        // the number of a member, an account or a receipt: a whole number, 0 or more
    Code,          // a code the books name things by: a whole number (0 or below is "none" where the reader says so)
    Month,         // a month of the year: a whole number from 1 to 12
    Year,          // a year of four digits
};

struct NumberRule {
    AmountSign sign = AmountSign::Signed;
    double most = 0;  // of a rate: the largest it can be
    // A value the rule refuses is taken as it stands and listed by the
    // reader (SourceTable::listedFault), where the import keeps the record.
    bool listed = false;
};

// The rule of the field of a former table, the letter case of both names
// aside; nullopt when the table lists none.
std::optional<NumberRule> numberRuleOf(const QString& table, const QString& field);

// Why `value`, read from a field of the rule, is none the field can hold
// ("is below 0: ...", "is no whole number: ...", an amount of a fraction of
// a paisa); "" when it is one.
QString numberRuleFault(const NumberRule& rule, double value);

// Whether the rule is one of an amount (NotBelowZero, Signed): a figure of
// rupees and paise, whatever type of field holds it.
bool isAmountRule(const NumberRule& rule);
// Why an amount is none the books keep (a fraction of a paisa: 1039.005);
// "" when it is whole paise.
QString amountPaiseFault(double value);

// Dates. Every date a former table holds records something done (an
// opening, a closing, an issue, a payment) and lies on or before the working
// date, unless the field is one of a day to come (a maturity, the first
// instalment, a member's retirement), in the imports and the converters
// alike (kDatesAhead, AmountSigns.cpp).
bool dateMayFollowWorkingDate(const QString& table, const QString& field);

// The dates of one record of the books that stand in order: `earlier` on
// or before `later` where both are given (an opening before its closing, a
// start before its maturity), by the columns of the table the imports
// write; the import refuses a record it would write out of order.
struct DateOrder {
    QString earlier;
    QString later;
    QString what;  // "is closed before it was opened", in the words of a refusal
};
QList<DateOrder> dateOrdersOf(const QString& table);

} // namespace kovira
