#include "deposits/AgentFileImport.h"

#include "core/StringHelpers.h"
#include "core/AmountValue.h"
#include "core/Cp1252.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/CollectionSheet.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/dbase/DbaseTable.h"

#include <QHash>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Daily Deposit Transaction");
const QString kTable = QStringLiteral("PIDATATR");

QString fileText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QByteArray)
        return fromCp1252(v.toByteArray());
    return v.toString();
}

// A record's amount read as a typed one is: finite, within the largest
// amount, rounded to paise; nothing when it is none of these. An empty field
// is no amount, 0.
std::optional<double> fileAmount(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::Double)
        return amountValue(v.toDouble());
    return parseRoundedAmount(fileText(v).trimmed());
}

// Saves the sheet of the agent and date with what it holds now plus the
// amounts taken from the file, by account.
void saveSheet(Session& session, const QString& agent, const QDate& date, const QHash<QString, double>& taken)
{
    QList<SheetAmount> amounts;
    for (const SheetLine& l : LoadCollectionSheet(session, agent, date)) {
        SheetAmount a;
        a.num = l.num;
        a.crAmt = roundPaise(l.crAmt + taken.value(AccountKey(l.num), 0));
        a.drAmt = l.drAmt;
        a.recNo = l.recNo;
        amounts << a;
    }
    SaveCollectionSheet(session, agent, AgentName(session.db(), agent).value_or(QString()), date, amounts);
}

} // namespace

AgentImportOutcome ImportAgentFile(Session& session, const QString& agent, const QDate& date, AgentFileSource source,
                                   const AgentImportProgress& progress)
{
    Database& db = session.db();
    const QString ano = agent.trimmed();
    if (!date.isValid()) {
        Notice(session, kTitle, QStringLiteral("Type the date of the collection as dd/mm/yyyy."));
        return AgentImportOutcome::Stopped;
    }
    if (!CheckDayOpen(session, date))
        return AgentImportOutcome::Stopped;
    if (ano.isEmpty() || !AgentName(db, ano)) {
        Notice(session, kTitle, QStringLiteral("Agent not Exist, please verify it"));
        return AgentImportOutcome::Stopped;
    }

    const QString key = source == AgentFileSource::Pen ? QStringLiteral("AgentPEN") : QStringLiteral("AgentFloppy");
    const QString folder = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), key);
    DbaseTable file;
    try {
        if (folder.trimmed().isEmpty())
            throw DbaseError(QStringLiteral("No folder of the agents' files is set (Policy.ini [GENERAL] %1).").arg(key));
        file = DbaseTable::open(folder, kTable);
    } catch (const DbaseError& e) {
        Notice(session, kTitle, e.text() + QStringLiteral(" Nothing was imported."));
        return AgentImportOutcome::Stopped;
    }
    for (const char* field : {"TDate", "Num", "Ano", "Tamt"})
        if (file.fieldIndex(QString::fromLatin1(field)) < 0) {
            Notice(session, kTitle,
                   QStringLiteral("The table %1 has no field %2: it is not an agent's collection file. Nothing was "
                                  "imported.")
                       .arg(file.path(), QString::fromLatin1(field)));
            return AgentImportOutcome::Stopped;
        }

    // The agent's accounts open on the date.
    QHash<QString, QString> open;
    QSqlQuery q = db.query(QStringLiteral("SELECT Num, Name FROM PipdaMas WHERE Ano = ? AND Op_Dt <= ? AND cl_Dt IS NULL"),
                           {ano, date});
    while (q.next())
        open.insert(AccountKey(q.value(0).toString()), q.value(1).isNull() ? QString() : q.value(1).toString());

    QHash<QString, double> taken;
    bool imported = false;
    if (open.isEmpty()) {
        Notice(session, kTitle, QStringLiteral("Daily Deposit Master does not exist"));
    } else if (file.recordCount() > 0) {
        // Every record must be of the sheet's day: a file of another day
        // imports nothing.
        bool sameDay = true;
        for (int r = 0; r < file.recordCount() && sameDay; ++r) {
            const QVariant d = file.value(r, QStringLiteral("TDate"));
            sameDay = d.typeId() == QMetaType::QDate && d.toDate() == date;
        }
        if (!sameDay) {
            Notice(session, kTitle, QStringLiteral("Backup Date and Restore Date not match, Data not restored"));
            saveSheet(session, ano, date, taken);
            return AgentImportOutcome::Unchanged;
        }
        // A file with an amount that is no amount (infinite, not a number,
        // beyond the largest) is damaged: none of it is taken.
        for (int r = 0; r < file.recordCount(); ++r) {
            const QVariant raw = file.value(r, QStringLiteral("Tamt"));
            if (!fileAmount(raw)) {
                Notice(session, kTitle,
                       QStringLiteral("Record %1 of %2 (account %3) holds the amount \"%4\", which is not an amount. "
                                      "Nothing was imported.")
                           .arg(r + 1)
                           .arg(file.path(), fileText(file.value(r, QStringLiteral("Num"))).trimmed(),
                                raw.typeId() == QMetaType::Double ? QString::number(raw.toDouble())
                                                                  : fileText(raw).trimmed()));
                return AgentImportOutcome::Stopped;
            }
        }
        for (int r = 0; r < file.recordCount(); ++r) {
            const QVariant rawNum = file.value(r, QStringLiteral("Num"));
            const QVariant rawAno = file.value(r, QStringLiteral("Ano"));
            const QVariant rawAmount = file.value(r, QStringLiteral("Tamt"));
            const QString num = ToGujaratiLetters(session, fileText(rawNum));
            if (progress)
                progress(num, QString(), fileText(rawAmount));
            // A record without its account or agent cannot be placed.
            if (rawNum.isNull() || rawAno.isNull())
                continue;
            if (!SameName(ToGujaratiLetters(session, fileText(rawAno)), ano))
                continue;
            const auto account = open.constFind(AccountKey(num));
            if (account == open.constEnd())
                continue;
            if (progress)
                progress(num, *account, fileText(rawAmount));
            const double amount = fileAmount(rawAmount).value_or(0);
            if (amount <= 0)
                continue;
            taken[account.key()] += amount;
            imported = true;
        }
    }
    saveSheet(session, ano, date, taken);
    return imported ? AgentImportOutcome::Imported : AgentImportOutcome::Unchanged;
}

} // namespace kovira
