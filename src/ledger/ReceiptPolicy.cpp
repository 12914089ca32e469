#include "ledger/ReceiptPolicy.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/Session.h"

namespace kovira {

QString OnlineReceiptPrintEnabled(Session& session)
{
    const QString section = QStringLiteral("GENERAL");
    const QString key = QStringLiteral("OnlineReceiptPrint");
    const QString value = session.PolicyIni.GetValue(section, key);
    if (value == QLatin1String("Y"))
        return QStringLiteral("Y");
    if (!value.isEmpty())
        return QStringLiteral("N");

    const QString answer =
        Notice(session, QStringLiteral("Confirmation"), QStringLiteral("Do you have Online Receipt Printing Feature"),
               MessageIcon::Question, MessageButtons::YesNo)
                == Answer::Yes
            ? QStringLiteral("Y")
            : QStringLiteral("N");
    if (!session.PolicyIni.WriteValue(section, key, answer))
        throw KoviraError(QStringLiteral("Cannot write %1 to Policy.ini").arg(key));
    return answer;
}

} // namespace kovira
