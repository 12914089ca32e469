#include "members/MemberAdmission.h"

#include "core/Dialogs.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "forms/MasterRecordset.h"
#include "ledger/Validations.h"
#include "core/Notice.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Member Master");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

[[noreturn]] void refuseNumbered(Session& session, int no)
{
    refuseWithMessage(session, no);
}

QVariant textOf(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QVariant(QString("")) : QVariant(v.toString());
}

struct KindToOpen {
    SavingKind kind;
    AccountToOpen* account;
    const char* rateSection;   // nullptr: the kind has no rate on its master
    const char* what;
};

QList<KindToOpen> kindsToOpen(NewMemberAccounts& a)
{
    return {{SavingKind::Compulsory, &a.compulsory, "CSAV", "compulsory saving"},
            {SavingKind::Dividend, &a.dividend, "DSAV", "dividend saving"},
            {SavingKind::Ordinary, &a.ordinary, nullptr, "saving"}};
}

} // namespace

std::optional<double> SavingRate(Session& session, const QString& section)
{
    const QString text = session.PolicyIni.GetValue(section, QStringLiteral("ROI")).trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return rate;
}

void CheckMemberSave(Session& session, const QSqlRecord& member, bool adding, bool memberNoProposed,
                     const NewMemberAccounts& accounts)
{
    Database& db = session.db();
    const QDate opened = storedDate(member.value(QStringLiteral("Op_Dt")));
    if (!opened.isValid())
        refuse(session, QStringLiteral("Type the member's opening date."));
    if (!CheckDayOpen(session, opened))
        throw Refused(QStringLiteral("day not open"));
    if (opened > session.WorkingDate)
        refuseNumbered(session, 43);
    if (!adding)
        return;

    const QString mno = member.value(QStringLiteral("Mno")).toString().trimmed();
    if (mno.isEmpty())
        refuse(session, QStringLiteral("Type the member number."));
    if (mno.size() != 6)
        refuse(session, QStringLiteral("A member number has 6 characters: \"%1\" cannot be one.").arg(mno));
    if (!memberNoProposed && MemberExists(db, mno))
        refuseNumbered(session, 7);

    NewMemberAccounts copy = accounts;
    for (const KindToOpen& k : kindsToOpen(copy)) {
        const QString no = k.account->number.trimmed();
        if (no.isEmpty())
            continue;
        if (no.size() != 6)
            refuse(session, QStringLiteral("An account number has 6 characters: \"%1\" cannot be the %2 account.")
                                .arg(no, QLatin1String(k.what)));
        if (!k.account->proposed && SavingAccountExists(db, k.kind, no))
            refuseNumbered(session, 7);
        if (k.rateSection && !SavingRate(session, QLatin1String(k.rateSection)))
            refuse(session, QStringLiteral("The rate of interest (ROI) of %1 in the policy settings is not a "
                                           "number: \"%2\". Correct it before opening the account.")
                                .arg(QLatin1String(k.rateSection),
                                     session.PolicyIni.GetValue(QLatin1String(k.rateSection), QStringLiteral("ROI"))));
    }
}

QSqlRecord AdmitMember(Session& session, QSqlRecord member, int memType, bool memberNoProposed,
                       NewMemberAccounts& accounts)
{
    Database& db = session.db();
    Transaction t(db);
    LockNumbering(db, QStringLiteral("MMMember"));

    QString mno = member.value(QStringLiteral("Mno")).toString().trimmed();
    if (memberNoProposed)
        mno = NextMemberNo(db, memType);
    else if (MemberExists(db, mno))
        throw KoviraError(QStringLiteral("The member number %1 was given to another member at another desk; "
                                         "nothing was saved.")
                              .arg(mno));
    if (mno.size() != 6)
        throw KoviraError(QStringLiteral("No member number is free after %1; nothing was saved.").arg(mno));
    member.setValue(QStringLiteral("Mno"), mno);
    member.setValue(QStringLiteral("MemType"), memType);

    const QDate opened = storedDate(member.value(QStringLiteral("Op_Dt")));
    if (!opened.isValid())
        throw KoviraError(QStringLiteral("A member needs an opening date; nothing was saved."));
    const QDate dayBefore = opened.addDays(-1);

    for (const KindToOpen& k : kindsToOpen(accounts)) {
        QString no = k.account->number.trimmed();
        if (no.isEmpty())
            continue;
        if (k.account->proposed)
            no = NextSavingAccountNo(db, k.kind);
        else if (SavingAccountExists(db, k.kind, no))
            throw KoviraError(QStringLiteral("The %1 account number %2 is in use; nothing was saved.")
                                  .arg(QLatin1String(k.what), no));
        if (no.size() != 6)
            throw KoviraError(QStringLiteral("No %1 account number is free; nothing was saved.").arg(QLatin1String(k.what)));
        k.account->number = no;

        double rate = 0;
        if (k.rateSection) {
            const auto r = SavingRate(session, QLatin1String(k.rateSection));
            if (!r)
                throw KoviraError(QStringLiteral("The rate of interest (ROI) of %1 in the policy settings is not a "
                                                 "number; nothing was saved.")
                                      .arg(QLatin1String(k.rateSection)));
            rate = *r;
        }

        switch (k.kind) {
        case SavingKind::Compulsory:
            db.exec(QStringLiteral("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, Op_Baldue, Cu_Baldue, MonthlyAmt, Roi, "
                                   "LastIntDate, ExtDetail) VALUES (?, ?, ?, 0, 0, 0, ?, ?, ?)"),
                    {no, mno, opened, rate, dayBefore, QString("")});
            break;
        case SavingKind::Dividend:
            db.exec(QStringLiteral("INSERT INTO DSaveMast (Sno, MemNo, Name, Address, Phone1, Phone2, Op_Dt, Op_Baldue, "
                                   "LastIntDate, Roi) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                    {no, mno, textOf(member, "Name"), textOf(member, "RAddress"), textOf(member, "RPhone1"),
                     textOf(member, "RPhone2"), opened, dayBefore, rate});
            break;
        case SavingKind::Ordinary:
            // Opened on the admission date like the other kinds; the nominee's
            // birth date is not asked on this screen and stays empty.
            db.exec(QStringLiteral("INSERT INTO SaveMast (Sno, MemNo, Name, Address, Phone1, Phone2, Op_Dt, Nominee, "
                                   "AType, Operated, Op_Baldue, LastIntDate) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Individual', 'Self', 0, ?)"),
                    {no, mno, textOf(member, "Name"), textOf(member, "RAddress"), textOf(member, "RPhone1"),
                     textOf(member, "RPhone2"), opened, textOf(member, "Nominee"), dayBefore});
            break;
        }
    }

    const QSqlRecord saved = MasterRecordset(db, QStringLiteral("MMMember"), {QStringLiteral("Mno")}).insertRow(member);
    t.commit();
    return saved;
}

} // namespace kovira
