#include "printing/PrinterSwitch.h"

#include "core/Dialogs.h"

namespace kovira {

cSetDfltPrinter::cSetDfltPrinter(Dialogs& dialogs)
    : m_dialogs(dialogs), m_remembered(dialogs.defaultPrinterName()), m_current(m_remembered)
{
}

bool cSetDfltPrinter::SetPrinterAsDefault(const QString& deviceName)
{
    if (deviceName == m_current)
        return true;
    if (deviceName.isEmpty() || !m_dialogs.printerNames().contains(deviceName, Qt::CaseSensitive))
        return false;
    m_current = deviceName;
    return true;
}

} // namespace kovira
