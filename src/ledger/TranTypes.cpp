#include "ledger/TranTypes.h"

namespace kovira {

QString ChooseTranTypeText(const QString& module, bool typesExist)
{
    const QString where = QStringLiteral("Masters > Common Masters > Transaction Type Master");
    if (!typesExist)
        return QStringLiteral("Choose the transaction type. No type of the module %1 is set yet: set them in %2.")
            .arg(module, where);
    return QStringLiteral("Choose the transaction type. The types of the module %1 are set in %2.").arg(module, where);
}

} // namespace kovira
