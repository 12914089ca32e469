#include "core/MenuRights.h"

#include "core/MenuTree.h"

#include <QHash>

namespace kovira {

namespace {

int numberOf(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

MenuKey parseMenuKey(const QString& key)
{
    MenuKey k;
    k.text = key;
    k.group = numberOf(key.mid(0, 1));
    k.module = numberOf(key.mid(1, 2));
    k.subItem = numberOf(key.mid(4, 2));
    k.caption = key.mid(6);
    return k;
}

const QStringList& rightsTreeKeys()
{
    static const QStringList keys = {
        "100 00Master", "101 00Daily Deposit", "102 00Monthly Deposit", "103 00Member Master", "104 00Loans",
        "105 00Compulsory Saving", "106 00Saving", "107 00Fix Deposit", "108 00Special Saving",
        "109 00Dividend Saving", "110 00Balance Sheet Head", "111 00Balance Sheet Alias", "112 00Agent Master",
        "115 00Common Masters", "116 00Exit", "104 01Member's Loan", "104 02Loan Against Daily Deposit",
        "104 03Loan Against Fix Deposit", "107 01Fix Deposit A/c Master", "107 02Fix Deposit Member Master",
        "115 01Multiple Loan Master", "115 02Office ID / Firm Management", "115 03Transaction Type Master",
        "115 04Narration Master", "115 05Vima Master", "115 06Opening Balance",
        "115 07Referance (Catagorie) Master", "115 08Set Recovery Catagorie", "115 09Gujarati Name Entry",
        "115 13Deth Benifit",
        "200 00Transaction", "201 00Daily Deposit", "202 00Monthly Deposit", "203 00Member", "204 00Loan",
        "205 00Compulsory Saving", "206 00Saving", "207 00Fix Deposit", "208 00Special Saving",
        "209 00Dividend Saving", "210 00Dividend Payment", "211 00Cash Book", "212 00Bank Book",
        "213 00Journal Entry", "214 00Balance Transfer", "215 00Receipt Transaction", "216 00Contra Entry",
        "201 01A/c wise Daily Deposit", "201 02Agent wise Deposit", "300 00View Reports", "301 00Daily Deposit",
        "302 00Monthly Deposit", "303 00Member", "304 00Loan", "305 00Compulsory Saving", "306 00Saving",
        "307 00Special Saving", "308 00Dividend Saving", "309 00Fix Deposit", "310 00Share Dividend",
        "311 00General Accounting", "312 00Share Register", "313 00Jamin In Detail", "400 00Tools",
        "401 00Login", "402 00Logoff", "403 00Backup Data", "405 00Interest Utility", "406 00Dividend Utility",
        "407 00Vasulat Patrak", "408 00Set Reports", "409 00Database Utility",
        "410 00Personal/ General Head Balance", "411 00Policy Setups"};
    return keys;
}

QString rightsParentKey(const QString& key)
{
    const MenuKey k = parseMenuKey(key);
    if (k.module == 0)
        return QString();
    const QString prefix = k.subItem == 0 ? key.left(1) + QStringLiteral("00 00") : key.left(3) + QStringLiteral(" 00");
    for (const QString& candidate : rightsTreeKeys())
        if (candidate.startsWith(prefix))
            return candidate;
    return QString();
}

QStringList splitRightsList(const QString& modules)
{
    QStringList pieces = modules.split(QLatin1Char(','));
    pieces.removeLast();  // text after the last comma is no key
    pieces.removeAll(QString());
    return pieces;
}

QString joinRightsList(const QStringList& keys)
{
    QString list;
    for (const QString& k : keys)
        list += k + QLatin1Char(',');
    return list;
}

QString fullRightsList()
{
    return joinRightsList(rightsTreeKeys());
}

QString arrayForRight(int group, int module, int subItem)
{
    switch (group) {
    case 1:
        if (subItem == 0)
            return QStringLiteral("optMasters");
        switch (module) {
        case 4: return QStringLiteral("optLoans");
        case 7: return QStringLiteral("optFixDeposit");
        case 15: return QStringLiteral("optCommonMasters");
        default: return QStringLiteral("optMasters");
        }
    case 2:
        if (subItem == 0)
            return QStringLiteral("optTransactions");
        return module == 1 ? QStringLiteral("optDailyDepositTR") : QString();
    case 3: {
        if (subItem == 0)
            return QStringLiteral("optViewReports");
        static const char* const reports[] = {"optDailyDepositR", "optMonthlyDepositR", "optMemberR",
                                              "optLoanR", "optCompulsorySavingR", "optSavingR",
                                              "optFixDepositR", "optShareDividandR", "optGeneralAccounting"};
        if (module >= 1 && module <= 9)
            return QString::fromLatin1(reports[module - 1]);
        return QStringLiteral("optViewReports");
    }
    case 4:
        if (subItem == 0)
            return QStringLiteral("optTools");
        switch (module) {
        case 7: return QStringLiteral("optInterestUtility");
        case 10: return QStringLiteral("optUserUtility");
        case 13: return QStringLiteral("optSetReports");
        case 16: return QStringLiteral("optImportData");
        default: return QStringLiteral("optTools");
        }
    case 6:
        return QStringLiteral("optHelp");
    default:
        return QString();
    }
}

QList<MenuItemRef> itemsForRight(const QString& key)
{
    const MenuKey k = parseMenuKey(key);
    return itemsForRight(k.group, k.module, k.caption, k.subItem);
}

QList<MenuItemRef> itemsForRight(int group, int module, const QString& caption, int subItem)
{
    const MenuArraySpec* array = findMenuArray(arrayForRight(group, module, subItem));
    QList<MenuItemRef> refs;
    if (!array || caption.isEmpty())
        return refs;
    for (const MenuItemSpec& item : array->items)
        if (!item.isSeparator() && item.caption == caption)
            refs.append({array->name, item.index});
    return refs;
}

} // namespace kovira
