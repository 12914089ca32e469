#pragma once
// The agent's collection file: the dBase table PIDATATR (fields TDate, Num,
// Ano, Tamt) that an agent's collection machine writes, in the folder of
// Policy.ini [GENERAL] AgentPEN or AgentFloppy. Its collections go onto the
// agent's collection sheet of the date, which is saved with them.

#include <QDate>
#include <QString>

#include <functional>

namespace kovira {

class Session;

enum class AgentFileSource { Pen, Floppy };

enum class AgentImportOutcome {
    Stopped,   // refused or unreadable, with a message; nothing changed
    Imported,  // the sheet was saved with the file's collections
    Unchanged, // the sheet was saved as it stood (no open account, an empty file, a file of another day)
};

// Shows the record being read: the account number, the holder once the
// account is found, the amount as the file holds it.
using AgentImportProgress = std::function<void(const QString& num, const QString& name, const QString& amount)>;

// Reads the agent's file for the sheet of `agent` and `date`: the day must be
// open and the agent known; the folder and the table must be readable. Every
// record must be of the sheet's date, or nothing is imported. A record is
// taken when its agent is the sheet's agent (letters mapped to the Gujarati
// display font's in Gujarati), its account is one of the agent's open accounts
// opened by the date, and its amount is above 0; the others are passed over.
// The records taken are added to the sheet's collections of the date and the
// sheet is saved (SaveCollectionSheet), all in one transaction.
AgentImportOutcome ImportAgentFile(Session& session, const QString& agent, const QDate& date, AgentFileSource source,
                                   const AgentImportProgress& progress = {});

} // namespace kovira
