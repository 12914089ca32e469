#include "core/MasterLists.h"

#include "core/MenuTree.h"

#include <QStringList>

namespace kovira {

namespace {

// The path below `array` to the item captioned `caption`, by depth first.
bool findPath(const QString& array, const QString& caption, QStringList& path)
{
    const MenuArraySpec* items = findMenuArray(array);
    if (!items)
        return false;
    for (const MenuItemSpec& item : items->items) {
        if (item.isSeparator() || item.hidden)
            continue;
        path << item.caption;
        if (item.subArray.isEmpty() ? item.caption == caption : findPath(item.subArray, caption, path))
            return true;
        path.removeLast();
    }
    return false;
}

struct Words {
    const char* menuItem;  // the caption of the menu item that makes the rows
    const char* nothing;   // "%1" is the item's menu path
};

Words wordsOf(MasterList list)
{
    switch (list) {
    case MasterList::LoanTypes:
        return {"Multiple Loan Master", "No loan type is set up yet: add one in %1."};
    case MasterList::DailyDepositLoanTypes:
        return {"Multiple Loan Master", "No loan type of the daily deposit's kind is set up yet: add one with Loan "
                                        "Type \"Daily Deposit\" in %1."};
    case MasterList::TranTypes:
        return {"Transaction Type Master", "No transaction type of this kind of entry is set up yet: add them in %1."};
    case MasterList::FdTypes:
        return {"F D Type Master", "No F D type is set up yet: add one in %1."};
    case MasterList::FdSchemes:
        return {"Fix Deposit A/c Master", "No fixed deposit is opened yet: the schemes are those of the deposits "
                                          "opened in %1."};
    case MasterList::DividendYears:
        return {"Dividend Utility", "No dividend is worked out yet: work out a year's dividend in %1."};
    case MasterList::UnpaidDividendYears:
        return {"Dividend Utility", "The list offers the member's years of dividend not paid yet: a year's dividend "
                                    "is worked out in %1."};
    case MasterList::UnpaidInterestYears:
        return {"Interest Calculation", "The list offers the account's years of interest not paid yet: the "
                                        "interest is worked out in %1."};
    case MasterList::BankHeads:
        return {"Balance Sheet Head", "No bank head is set up yet: add a head of type Bank in %1."};
    case MasterList::Heads:
        return {"Balance Sheet Head", "No ledger head is set up yet: add one in %1."};
    case MasterList::Agents:
        return {"Agent Master", "No agent is set up yet: add one in %1."};
    case MasterList::Casts:
        return {"Cast Master", "No cast is set up yet: add one in %1, or type it here."};
    case MasterList::References:
        return {"Referance (Catagorie) Master", "No reference is set up yet: add one in %1."};
    case MasterList::RecoveryMonths:
        return {"Vasulat Patrak", "No recovery list is made yet: make the month's list in %1."};
    case MasterList::MemberLoans:
        return {"Member's Loan", "The list offers the loans of the member entered: enter the member first; "
                                 "loans are opened in %1."};
    case MasterList::LoanReferences:
        return {"Member's Loan", "No loan has a reference name yet: a loan's reference is set in %1."};
    case MasterList::BusinessTypes:
        return {"Member Master", "The list offers the business types of the members entered: type it here; "
                                 "members are entered in %1."};
    }
    return {"", ""};
}

} // namespace

QString MenuPath(const QString& caption)
{
    for (const TopMenuSpec& top : topMenus()) {
        QStringList path{top.caption};
        if (!top.hidden && !top.array.isEmpty() && findPath(top.array, caption, path))
            return path.join(QStringLiteral(" > "));
    }
    return QString();
}

QString MasterListPath(MasterList list)
{
    return MenuPath(QString::fromLatin1(wordsOf(list).menuItem));
}

QString NothingInMasterList(MasterList list)
{
    return QString::fromLatin1(wordsOf(list).nothing).arg(MasterListPath(list));
}

QString ChooseFromMasterList(MasterList list, const QString& what, bool offered)
{
    if (offered)
        return QStringLiteral("Choose the %1 from the list.").arg(what);
    return QStringLiteral("Choose the %1: the list offers none. %2").arg(what, NothingInMasterList(list));
}

} // namespace kovira
