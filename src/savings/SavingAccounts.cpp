#include "savings/SavingAccounts.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

namespace kovira {

namespace {

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString("") : v.toString();
}

[[noreturn]] void refuse(Session& session, const SavingMasterDef& def, const QString& text)
{
    refuseWithNotice(session, def.what.left(1).toUpper() + def.what.mid(1), text);
}

[[noreturn]] void refuseNumbered(Session& session, int no, int icon = MsgCrit)
{
    const MessageRequest m = NumberedMessage(session, no, MsgOk, QString(), icon);
    if (session.dialogs)
        session.dialogs->message(m);
    throw Refused(m.text.trimmed().isEmpty() ? QStringLiteral("Refused (message %1)").arg(no) : m.text);
}

AccountNumbering numberingOf(const SavingMasterDef& def)
{
    return accountNumbering(def.table);
}

} // namespace

const SavingMasterDef& savingMaster(SavingMaster master)
{
    static const SavingMasterDef defs[] = {
        {SavingMaster::Ordinary, QStringLiteral("SaveMast"), QStringLiteral("Sno"), AccountKind::SAVE,
         QStringLiteral("cl_Dt"), QStringLiteral("saving account")},
        {SavingMaster::Compulsory, QStringLiteral("CsavMast"), QStringLiteral("CsNo"), AccountKind::CSAV,
         QStringLiteral("Cl_Dt"), QStringLiteral("compulsory saving account")},
        {SavingMaster::Special, QStringLiteral("OMSaveMast"), QStringLiteral("Sno"), AccountKind::OMSV,
         QStringLiteral("Cl_Dt"), QStringLiteral("special saving account")},
        {SavingMaster::Dividend, QStringLiteral("DSaveMast"), QStringLiteral("Sno"), AccountKind::DSAV,
         QStringLiteral("cl_Dt"), QStringLiteral("dividend saving account")},
        {SavingMaster::DeathBenefit, QStringLiteral("DethBenifit"), QStringLiteral("Dno"), QString(),
         QStringLiteral("cl_Dt"), QStringLiteral("death-benefit entry")},
    };
    for (const SavingMasterDef& d : defs)
        if (d.master == master)
            return d;
    return defs[0];
}

QString NextSavingMasterNo(Database& db, SavingMaster master)
{
    return NextAccountNo(db, numberingOf(savingMaster(master)));
}

bool SavingMasterNoInUse(Database& db, SavingMaster master, const QString& number)
{
    return AccountNoInUse(db, numberingOf(savingMaster(master)), number);
}

QString TakeSavingMasterNo(Database& db, SavingMaster master, const QString& number, bool proposed)
{
    const SavingMasterDef& def = savingMaster(master);
    LockNumbering(db, def.table);
    QString no = number.trimmed();
    if (proposed)
        no = NextSavingMasterNo(db, master);
    else if (SavingMasterNoInUse(db, master, no))
        throw KoviraError(QStringLiteral("The %1 number %2 was given to another account at another desk; nothing "
                                         "was saved.")
                              .arg(def.what, no));
    if (no.size() != 6)
        throw KoviraError(QStringLiteral("No %1 number is free after %2; nothing was saved.").arg(def.what, no));
    return no;
}

QString CompulsoryAccountOfMember(Database& db, const QString& mno, const QString& except)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT CsNo FROM CsavMast WHERE MemNo = ? ORDER BY CsNo"), {mno.trimmed()});
    while (q.next()) {
        const QString csNo = q.value(0).toString().trimmed();
        if (!SameName(csNo, except.trimmed()))
            return csNo;
    }
    return QString();
}

bool SavingAccountClosed(Database& db, SavingMaster master, const QString& number)
{
    const SavingMasterDef& def = savingMaster(master);
    QSqlQuery q = db.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(def.closedColumn, def.table, def.keyColumn),
        {number.trimmed()});
    return q.next() && storedDate(q.value(0)).isValid();
}

void CheckSavingAccountSave(Session& session, SavingMaster master, const QSqlRecord& stored, const QSqlRecord& row,
                            bool adding)
{
    const SavingMasterDef& def = savingMaster(master);
    Database& db = session.db();
    const QString number = textOf(row.value(def.keyColumn)).trimmed();

    if (!adding && SavingAccountClosed(db, master, textOf(stored.value(def.keyColumn))))
        refuseNumbered(session, 8, MsgEx2);
    if (adding) {
        if (number.isEmpty())
            refuse(session, def, QStringLiteral("Type the number of the %1.").arg(def.what));
        if (number.size() != 6)
            refuse(session, def,
                   QStringLiteral("A number has 6 characters: \"%1\" cannot be the number of a %2.").arg(number, def.what));
    }

    const QDate opened = storedDate(row.value(QStringLiteral("Op_Dt")));
    if (!opened.isValid())
        refuse(session, def, QStringLiteral("Type the opening date."));
    if (!CheckDayOpen(session, opened))
        throw Refused(QStringLiteral("day not open"));
    if (opened > session.WorkingDate)
        refuseNumbered(session, 43);

    const QString mno = textOf(row.value(QStringLiteral("MemNo"))).trimmed();
    const bool memberChanged = adding || !SameName(mno, textOf(stored.value(QStringLiteral("MemNo"))).trimmed());
    if (memberChanged) {
        if (mno.isEmpty())
            refuse(session, def, QStringLiteral("Type the member number of the holder."));
        const auto member = ReadMemberForAccount(db, mno);
        if (!member)
            refuseNumbered(session, MemberRegisterEmpty(db) ? 17 : 16);
        if (member->closed.isValid())
            refuse(session, def,
                   QStringLiteral("The member %1 is closed since %2: a %3 cannot be given to a closed member.")
                       .arg(mno, member->closed.toString(QStringLiteral("dd/MM/yyyy")), def.what));
    }
    if (master == SavingMaster::Compulsory && !mno.isEmpty()
        && !CompulsoryAccountOfMember(db, mno, adding ? QString() : number).isEmpty())
        refuseNumbered(session, 34);
}

QStringList SavingAccountUses(Database& db, SavingMaster master, const QString& number)
{
    const SavingMasterDef& def = savingMaster(master);
    QStringList uses;
    if (!def.kind.isEmpty()) {
        const QString twin = interestTwin(def.kind);
        const int rows =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND M_Type IN (?, ?)"),
                      {number.trimmed(), def.kind, twin.isEmpty() ? def.kind : twin})
                .toInt();
        if (rows > 0)
            uses << QStringLiteral("%1 ledger row(s)").arg(rows);
    }
    const double opening =
        db.scalar(QStringLiteral("SELECT Op_Baldue FROM %1 WHERE %2 = ?").arg(def.table, def.keyColumn),
                  {number.trimmed()})
            .toDouble();
    if (qRound64(opening * 100) != 0)
        uses << QStringLiteral("an opening balance of %1").arg(opening, 0, 'f', 2);
    return uses;
}

QString SavingInterestType(Session& session, const QString& kind)
{
    const QString type = session.PolicyIni.GetValue(kind, QStringLiteral("Int_Type")).trimmed();
    return type.isEmpty() ? QStringLiteral("M") : type;
}

namespace {

SavingClosingScreen& closingScreenRef()
{
    static SavingClosingScreen screen;
    return screen;
}

} // namespace

void setSavingClosingScreen(SavingClosingScreen screen)
{
    closingScreenRef() = std::move(screen);
}

const SavingClosingScreen& savingClosingScreen()
{
    return closingScreenRef();
}

} // namespace kovira
