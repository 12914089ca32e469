#include "ledger/ReceiptPolicy.h"

#include "core/Dialogs.h"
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

    MessageRequest r;
    r.title = QStringLiteral("Confirmation");
    r.text = QStringLiteral("Do you have Online Receipt Printing Feature");
    r.buttons = MessageButtons::YesNo;
    r.icon = MessageIcon::Question;
    r.defaultButton = 0;
    const QString answer = session.dlg().message(r) == Answer::Yes ? QStringLiteral("Y") : QStringLiteral("N");
    if (!session.PolicyIni.WriteValue(section, key, answer))
        throw KoviraError(QStringLiteral("Cannot write %1 to Policy.ini").arg(key));
    return answer;
}

} // namespace kovira
