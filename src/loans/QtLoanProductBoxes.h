#pragma once
// The product boxes of the loan masters: the loan type box (cboLoanType) and
// beside it the hidden box of the products' codes (cboCode), entry for
// entry, so that the product chosen always has its code beside it.

#include "core/MasterLists.h"

#include <QString>

#include <functional>

class QComboBox;

namespace kovira {

class QtForm;
class Session;
struct LoanProduct;

extern const QString kLoanProductBox;
extern const QString kLoanProductCodeBox;

// Fills both boxes with the products `admit` takes, in the order of the
// product list (under the guard of the screen's `procedure`). Choosing a
// product chooses its code, then runs `chosen`. While none is admitted the
// box says where the products of `list`'s kind are set up.
void fillLoanProductBoxes(Session& session, QtForm& form, const QString& screenName, const QString& procedure,
                          const std::function<bool(const LoanProduct&)>& admit, std::function<void()> chosen,
                          MasterList list = MasterList::LoanTypes);

// The first product and its code chosen, without running `chosen`: as a
// blank record shows them.
void chooseFirstLoanProduct(QtForm& form);

// The loan type box of a statement: an empty entry (every product) first,
// then each product's name in the order of the product list, read under the
// guard of the screen's `procedure`.
void fillLoanTypeBox(Session& session, QComboBox* box, const QString& screenName, const QString& procedure);

} // namespace kovira
