#pragma once
// Chooses the printer of one print job. A report layout may name a printer of
// its own; a printing procedure creates one switch, asks it for that printer
// and prints to printerName(). The system's default printer is never changed:
// the choice lasts as long as the switch and concerns only the jobs that ask
// it, so another program, or another report printed meanwhile, still prints
// where it did.

#include <QString>

namespace kovira {

class Dialogs;

class cSetDfltPrinter {
public:
    // Remembers the system's default printer (empty when there is none).
    explicit cSetDfltPrinter(Dialogs& dialogs);

    // Makes `deviceName` this job's printer. True when it already is, or when
    // a printer of that name (compared exactly) is installed; false, with the
    // choice unchanged, for an empty name or a printer that is not installed.
    bool SetPrinterAsDefault(const QString& deviceName);

    // The printer the job goes to: the system's default until a switch succeeds.
    const QString& printerName() const { return m_current; }
    const QString& rememberedDefault() const { return m_remembered; }

private:
    Dialogs& m_dialogs;
    QString m_remembered;
    QString m_current;
};

} // namespace kovira
