#include "members/MemberRegister.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/ProcessLog.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LedgerDoor.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"
#include "platform/db/StoredDate.h"

#include <QChar>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

namespace kovira {

namespace {

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The master of a saving kind: fixed names of our own.
AccountNumbering savingNumbering(SavingKind kind)
{
    switch (kind) {
    case SavingKind::Compulsory: return accountNumbering(QStringLiteral("CsavMast"));
    case SavingKind::Dividend: return accountNumbering(QStringLiteral("DSaveMast"));
    case SavingKind::Ordinary: return accountNumbering(QStringLiteral("SaveMast"));
    }
    return accountNumbering(QStringLiteral("SaveMast"));
}

} // namespace

QString MemberSeries(Database& db, int memType)
{
    // The series most of the type's members are numbered in: one member
    // numbered in another series (a number typed by hand, one carried over
    // from a former system) does not move the type's numbering.
    QHash<QString, qint64> members;
    QSqlQuery q = db.query(QStringLiteral("SELECT SUBSTR(Mno, 1, 1), COUNT(*) FROM MMMember WHERE MemType = ? "
                                          "GROUP BY SUBSTR(Mno, 1, 1)"),
                           {memType});
    while (q.next()) {
        const QString first = q.value(0).toString();
        const QString series = first.isEmpty() || first.at(0).isDigit() ? QString("") : UpperKeyLetters(first);
        members[series] += q.value(1).toLongLong();
    }
    QString series("");
    qint64 most = members.value(series, 0);
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        if (it.value() > most || (it.value() == most && !series.isEmpty() && it.key() < series)) {
            series = it.key();
            most = it.value();
        }
    return series;
}

QString NextMemberNo(Database& db, int memType)
{
    return NextAccountNo(db, accountNumbering(QStringLiteral("MMMember")), MemberSeries(db, memType));
}

namespace {

// The member's name, addresses, phones, nominee and closing date as the
// register holds them (a NULL text empty), by the number as given.
std::optional<MemberForAccount> readMember(Database& db, const QString& mno)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT Name, RAddress, RPhone1, RPhone2, Nominee, cl_Dt, OAddress, OPhone1, "
                                          "OPhone2 FROM MMMember WHERE Mno = ?"),
                           {mno});
    if (!q.next())
        return std::nullopt;
    return MemberForAccount{.name = textOf(q.value(0)), .address = textOf(q.value(1)), .phone1 = textOf(q.value(2)),
                            .phone2 = textOf(q.value(3)), .nominee = textOf(q.value(4)),
                            .officeAddress = textOf(q.value(6)), .officePhone1 = textOf(q.value(7)),
                            .officePhone2 = textOf(q.value(8)), .closed = storedDate(q.value(5))};
}

} // namespace

std::optional<MemberForAccount> ReadMemberForAccount(Database& db, const QString& mno)
{
    return readMember(db, mno.trimmed());
}

bool MemberRegisterEmpty(Database& db)
{
    return !db.query(QStringLiteral("SELECT 1 FROM MMMember")).next();
}

bool MemberExists(Database& db, const QString& mno)
{
    return db.query(QStringLiteral("SELECT 1 FROM MMMember WHERE Mno = ?"), {mno.trimmed()}).next();
}

QString savingKindCode(SavingKind kind)
{
    switch (kind) {
    case SavingKind::Compulsory: return AccountKind::CSAV;
    case SavingKind::Dividend: return AccountKind::DSAV;
    case SavingKind::Ordinary: return AccountKind::SAVE;
    }
    return {};
}

QString NextSavingAccountNo(Database& db, SavingKind kind)
{
    return NextAccountNo(db, savingNumbering(kind));
}

bool SavingAccountExists(Database& db, SavingKind kind, const QString& number)
{
    return AccountNoInUse(db, savingNumbering(kind), number);
}

QStringList RelationList(const QString& language, bool gujaratiHusband)
{
    if (language == QLatin1String("English"))
        return {QStringLiteral("Wife"),     QStringLiteral("Father"),          QStringLiteral("Mother"),
                QStringLiteral("Brother"),  QStringLiteral("Sister"),          QStringLiteral("Son"),
                QStringLiteral("Daughter"), QStringLiteral("Daughter in Law"), QStringLiteral("Husband"),
                QString(""),                QStringLiteral("Friend")};
    if (language == QLatin1String("Gujarati")) {
        // Text of the Gujarati display font, as its 8-bit characters.
        QStringList list{QStringLiteral("P") + QChar(0xBB) + QStringLiteral("NI"),
                         QStringLiteral("iPTa"),   QStringLiteral("MaTa"),  QStringLiteral("ba{"),
                         QStringLiteral("BHEN"),   QStringLiteral("PU^"),   QStringLiteral("PU^I"),
                         QStringLiteral("PU^V`U"), QStringLiteral("Pea^"),  QStringLiteral("Pea^I"),
                         QStringLiteral("MI^")};
        if (gujaratiHusband)
            list.prepend(QStringLiteral("PTI"));
        return list;
    }
    return {};
}

QStringList CasteNames(Database& db)
{
    QStringList names;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM ByCastMas ORDER BY Name"));
    while (q.next())
        names << textOf(q.value(0));
    return names;
}

QStringList BusinessTypes(Database& db)
{
    QStringList types;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT BType FROM MMMember ORDER BY BType"));
    while (q.next())
        types << textOf(q.value(0));
    return types;
}

std::optional<OfficeDetails> FindOffice(Database& db, const QString& officeId)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT Address, Phone1, Phone2 FROM MMFirmms WHERE OfficeID = ?"),
                           {officeId});
    if (!q.next())
        return std::nullopt;
    return OfficeDetails{textOf(q.value(0)), textOf(q.value(1)), textOf(q.value(2))};
}

QString NomineeFromName(const QString& name)
{
    const int first = FindNth(QStringLiteral(" "), name, 1);
    const int second = FindNth(QStringLiteral(" "), name, 2);
    if (first == 0 || second == 0)
        return QString();
    return name.left(first) + name.mid(second - 1, 35);
}

QStringList MemberUses(Database& db, const QString& mno)
{
    // Every store that names a member, with what its rows are to the member.
    static const struct {
        const char* sql;
        int params;
        const char* what;
    } uses[] = {
        {"SELECT COUNT(*) FROM CsavMast WHERE MemNo = ?", 1, "compulsory saving account(s)"},
        {"SELECT COUNT(*) FROM SaveMast WHERE MemNo = ?", 1, "saving account(s)"},
        {"SELECT COUNT(*) FROM OMSaveMast WHERE MemNo = ?", 1, "special saving account(s)"},
        {"SELECT COUNT(*) FROM DSaveMast WHERE MemNo = ?", 1, "dividend saving account(s)"},
        {"SELECT COUNT(*) FROM DethBenifit WHERE MemNo = ?", 1, "death-benefit account(s)"},
        {"SELECT COUNT(*) FROM PipdaMas WHERE MemNo = ?", 1, "daily deposit account(s)"},
        {"SELECT COUNT(*) FROM PimaMast WHERE MemNo = ?", 1, "monthly deposit account(s)"},
        {"SELECT COUNT(*) FROM FDMember WHERE MemNo = ?", 1, "fixed-deposit holder(s)"},
        {"SELECT COUNT(*) FROM Pipagent WHERE MemNo = ?", 1, "agent(s)"},
        {"SELECT COUNT(*) FROM LoanMast WHERE Mno = ?", 1, "loan(s)"},
        {"SELECT COUNT(*) FROM LoanMast WHERE Jamin1 = ? OR Jamin2 = ?", 2, "loan(s) guaranteed"},
        {"SELECT COUNT(*) FROM ShareReg WHERE Mno = ?", 1, "share certificate(s)"},
        {"SELECT COUNT(*) FROM Dividand WHERE Mno = ?", 1, "dividend row(s)"},
        {"SELECT COUNT(*) FROM TranMast WHERE Mno = ? OR (M_Type IN ('MEMB', 'NIDH', 'DIVD') AND AcNo = ?)", 2,
         "ledger row(s)"},
    };
    QStringList found;
    for (const auto& u : uses) {
        QVariantList params{mno};
        if (u.params == 2)
            params << mno;
        const int n = db.scalar(QString::fromLatin1(u.sql), params).toInt();
        if (n > 0)
            found << QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(u.what));
    }
    return found;
}

void RemoveMemberPictures(Database& db, const QString& mno)
{
    db.exec(QStringLiteral("DELETE FROM PhotoMas WHERE AcNo = ? AND M_Type = ?"), {mno, AccountKind::MEMB});
}

std::optional<MemberAddress> ReadMemberAddress(Database& db, const QString& mno)
{
    const std::optional<MemberForAccount> m = readMember(db, mno);
    if (!m)
        return std::nullopt;
    return MemberAddress{m->name, m->address, m->phone1, m->phone2, m->officeAddress, m->officePhone1, m->officePhone2};
}

bool WriteMemberAddress(Database& db, const QString& mno, const MemberAddress& a)
{
    auto text = [](const QString& s) { return QVariant(s.isNull() ? QString("") : s); };
    return db.exec(QStringLiteral("UPDATE MMMember SET RAddress = ?, RPhone1 = ?, RPhone2 = ?, OAddress = ?, "
                                  "OPhone1 = ?, OPhone2 = ? WHERE Mno = ?"),
                   {text(a.rAddress), text(a.rPhone1), text(a.rPhone2), text(a.oAddress), text(a.oPhone1),
                    text(a.oPhone2), mno})
           > 0;
}

QList<ClosingLeg> MemberClosingLegs(Database& db, const QString& mno)
{
    QList<ClosingLeg> legs;
    QSqlQuery q = db.query(QStringLiteral("SELECT M_Type, AcNo, TranDate FROM TranMast WHERE RptMod = ? AND Mno = ? "
                                          "ORDER BY Rno"),
                           {WriterCode::MCLO, mno});
    while (q.next())
        legs << ClosingLeg{textOf(q.value(0)).trimmed(), textOf(q.value(1)), toDate(q.value(2))};
    return legs;
}

namespace {

bool mayReopen(const Session& session)
{
    return !session.CurrentUser.isEmpty() && session.CurrentUserIsAdmin;
}

const QString kReopenRefusal =
    QStringLiteral("Only the supervisor or an administrator may re-open a closed member.");

} // namespace

bool MayReopenMember(Session& session, const QDate& closingDate)
{
    if (!mayReopen(session)) {
        Notice(session, QStringLiteral("Re-Open"), kReopenRefusal);
        return false;
    }
    return CheckDayOpen(session, closingDate);
}

int ReopenMember(Session& session, const QString& mno, const QString& screenName)
{
    if (!mayReopen(session))
        throw KoviraError(kReopenRefusal);
    Database& db = session.db();
    Transaction t(db);
    lockRows(db, QStringLiteral("MMMember"), QStringLiteral("Mno = ?"), {mno});
    const QList<ClosingLeg> legs = MemberClosingLegs(db, mno);
    if (legs.isEmpty())
        return 0;

    // The closing stamped the member and every certificate it still held
    // with the closing date; the settlement's legs name the accounts.
    QList<QDate> closingDates;
    for (const ClosingLeg& leg : legs)
        if (leg.tranDate.isValid() && !closingDates.contains(leg.tranDate))
            closingDates << leg.tranDate;
    db.exec(QStringLiteral("UPDATE MMMember SET cl_Dt = NULL WHERE Mno = ?"), {mno});
    for (const QDate& d : closingDates)
        db.exec(QStringLiteral("UPDATE ShareReg SET Retu_Date = NULL WHERE Mno = ? AND Retu_Date = ?"), {mno, d});

    for (const ClosingLeg& leg : legs) {
        // The days the closing settled of the account are owed again.
        if (InterestMasterOf(leg.mType))
            RemoveClosingCover(db, leg.mType, leg.acNo);
        if (leg.mType == AccountKind::MEMB) {
            db.exec(QStringLiteral("UPDATE MMMember SET cl_Dt = NULL WHERE Mno = ?"), {leg.acNo});
            if (leg.tranDate.isValid())
                db.exec(QStringLiteral("UPDATE ShareReg SET Retu_Date = NULL WHERE Mno = ? AND Retu_Date = ?"),
                        {leg.acNo, leg.tranDate});
        } else if (leg.mType == AccountKind::CSAV) {
            db.exec(QStringLiteral("UPDATE CsavMast SET Cl_Dt = NULL WHERE CsNo = ?"), {leg.acNo});
        } else if (leg.mType == AccountKind::SAVE) {
            db.exec(QStringLiteral("UPDATE SaveMast SET cl_Dt = NULL WHERE Sno = ?"), {leg.acNo});
        } else if (leg.mType == AccountKind::OMSV) {
            db.exec(QStringLiteral("UPDATE OMSaveMast SET Cl_Dt = NULL WHERE Sno = ?"), {leg.acNo});
        } else if (leg.mType == AccountKind::DSAV) {
            db.exec(QStringLiteral("UPDATE DSaveMast SET cl_Dt = NULL WHERE Sno = ?"), {leg.acNo});
        } else if (leg.mType == AccountKind::LOAN) {
            // A loan the settlement repaid.
            db.exec(QStringLiteral("UPDATE LoanMast SET cl_Dt = NULL WHERE Lno = ?"), {leg.acNo});
        }
        // The nidhi and the cash legs name no master: removing the rows undoes them.
    }
    // An account the settlement closed with nothing in it has no leg: the
    // member's accounts closed on the settlement's day with no rows of their
    // own on that day are open again too.
    static const struct {
        const char* table;
        const char* key;
        const QString& kind;
    } masters[] = {{"CsavMast", "CsNo", AccountKind::CSAV},
                   {"SaveMast", "Sno", AccountKind::SAVE},
                   {"OMSaveMast", "Sno", AccountKind::OMSV},
                   {"DSaveMast", "Sno", AccountKind::DSAV}};
    for (const QDate& d : closingDates)
        for (const auto& m : masters) {
            const QString unmoved = QStringLiteral("MemNo = ? AND Cl_Dt = ? AND NOT EXISTS (SELECT 1 FROM TranMast t "
                                                   "WHERE t.M_Type = ? AND t.AcNo = %1.%2 AND t.TranDate = ? AND "
                                                   "(t.RptMod IS NULL OR t.RptMod <> ?))")
                                        .arg(QString::fromLatin1(m.table), QString::fromLatin1(m.key));
            const QVariantList params{mno, d, m.kind, d, WriterCode::MCLO};
            QStringList accounts;
            QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QString::fromLatin1(m.key),
                                                                                 QString::fromLatin1(m.table))
                                       + unmoved,
                                   params);
            while (q.next())
                accounts << textOf(q.value(0)).trimmed();
            q.finish();
            for (const QString& acNo : accounts)
                RemoveClosingCover(db, m.kind, acNo);
            db.exec(QStringLiteral("UPDATE %1 SET Cl_Dt = NULL WHERE ").arg(QString::fromLatin1(m.table)) + unmoved,
                    params);
        }
    // The settlement's rows leave the books as the re-opening's own.
    letClosingRowsStand(db, AccountKind::MEMB, mno);
    for (const ClosingLeg& leg : legs)
        letClosingRowsStand(db, leg.mType, leg.acNo);
    removeLedgerRows(db, QStringLiteral("RptMod = ? AND Mno = ?"), {WriterCode::MCLO, mno});
    LogProcessStep(session, screenName, QStringLiteral("cmdReOpen"),
                   QStringLiteral("%1 member %2 re-opened")
                       .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), mno));
    t.commit();
    return int(legs.size());
}

} // namespace kovira
