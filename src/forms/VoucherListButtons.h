#pragma once
// The navigation buttons of a screen that walks a list of vouchers itself
// (the journal, the member receipt voucher, the voucher by receipt number):
// with no voucher only Add stands; before the first voucher First and
// Previous go grey, past the last Last and Next, and the position is brought
// back onto the list; Remove stands while a voucher is shown.

#include <QString>

#include <functional>

namespace kovira {

// Sets the buttons through `setButton` and returns the position held within
// the list (unchanged when the list is empty).
inline qsizetype VoucherListButtons(qsizetype count, qsizetype pos,
                                    const std::function<void(const QString&, bool)>& setButton)
{
    if (count == 0) {
        for (const char* n : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdUpdate", "cmdCancel", "cmdRemove"})
            setButton(QString::fromLatin1(n), false);
        setButton(QStringLiteral("cmdAdd"), true);
        return pos;
    }
    const bool before = pos < 0;
    setButton(QStringLiteral("cmdFirst"), !before);
    setButton(QStringLiteral("cmdPrevious"), !before);
    if (before)
        pos = 0;
    const bool after = pos >= count;
    setButton(QStringLiteral("cmdLast"), !after);
    setButton(QStringLiteral("cmdNext"), !after);
    if (after)
        pos = count - 1;
    setButton(QStringLiteral("cmdRemove"), true);
    return pos;
}

} // namespace kovira
