#include "admin/UserAccounts.h"

#include "core/Passwords.h"
#include "core/StringHelpers.h"
#include "core/TypedInput.h"
#include "core/MenuRights.h"

namespace kovira {

namespace {

const QString kColumns = QStringLiteral(
    "Name, Address, City, Phone1, Phone2, Email, Password, Op_Dt, rights, Modules, UserShortName, IsAdmin");

QString text(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

UserRecord fromRecord(const QSqlRecord& r)
{
    UserRecord u;
    u.Name = text(r, "Name");
    u.Address = text(r, "Address");
    u.City = text(r, "City");
    u.Phone1 = text(r, "Phone1");
    u.Phone2 = text(r, "Phone2");
    u.Email = text(r, "Email");
    u.Password = text(r, "Password");
    u.Op_Dt = toDate(r.value(QStringLiteral("Op_Dt")));
    u.rights = text(r, "rights");
    u.Modules = text(r, "Modules");
    u.UserShortName = text(r, "UserShortName");
    u.IsAdmin = r.value(QStringLiteral("IsAdmin")).toInt() != 0;
    return u;
}

QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

void refuseBadName(const QString& name)
{
    if (name.trimmed().isEmpty())
        throw KoviraError(QStringLiteral("Please enter the user name."));
    if (name.size() > kUserNameLength)
        throw KoviraError(QStringLiteral("The user name may have at most %1 characters.").arg(kUserNameLength));
    const QString refusal = typedNameRefusal(name, QStringLiteral("user name"));
    if (!refusal.isEmpty())
        throw KoviraError(refusal);
}

void refuseBadPassword(const QString& password)
{
    const QString why = passwordRefusal(password);
    if (!why.isEmpty())
        throw KoviraError(why);
}

bool nameTaken(Database& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM UserMaster WHERE Name = ?"), {name}).toInt() > 0;
}

void insertRow(Database& db, const UserRecord& u, const QString& hash)
{
    db.exec(QStringLiteral("INSERT INTO UserMaster (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kColumns),
            {u.Name, u.Address, u.City, u.Phone1, u.Phone2, u.Email, hash, dateValue(u.Op_Dt), u.rights, u.Modules,
             u.UserShortName.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(u.UserShortName),
             u.IsAdmin ? 1 : 0});
}

} // namespace

QString rightsLetters(bool add, bool update, bool view, bool remove)
{
    QString s;
    if (add) s += QLatin1Char('A');
    if (remove) s += QLatin1Char('R');
    if (update) s += QLatin1Char('U');
    if (view) s += QLatin1Char('V');
    return s;
}

QStringList userNames(Database& db)
{
    QStringList names;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM UserMaster ORDER BY Name"));
    while (q.next())
        names << (q.value(0).isNull() ? QString() : q.value(0).toString());
    return names;
}

QList<UserRecord> listUsers(Database& db)
{
    QList<UserRecord> users;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT %1 FROM UserMaster ORDER BY Name").arg(kColumns)))
        users << fromRecord(r);
    return users;
}

bool hasUsers(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM UserMaster")).toInt() > 0;
}

std::optional<UserRecord> findUser(Database& db, const QString& name)
{
    const QList<QSqlRecord> rows =
        db.records(QStringLiteral("SELECT %1 FROM UserMaster WHERE Name = ? ORDER BY Name").arg(kColumns),
                   {TrimTrailingBlanks(name)});
    if (rows.isEmpty())
        return std::nullopt;
    return fromRecord(rows.first());
}

int administratorCount(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM UserMaster WHERE IsAdmin <> 0")).toInt();
}

QString passwordRefusal(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("The password cannot be empty.");
    if (password.size() > kPasswordLength)
        return QStringLiteral("The password may have at most %1 characters.").arg(kPasswordLength);
    return QString();
}

void insertUser(Database& db, const UserRecord& typed, const QString& password)
{
    // A user name is stored without trailing blanks, as every name is.
    UserRecord user = typed;
    user.Name = TrimTrailingBlanks(user.Name);
    refuseBadName(user.Name);
    refuseBadPassword(password);
    const QString hash = hashPassword(password);
    Transaction t(db);
    if (nameTaken(db, user.Name))
        throw KoviraError(QStringLiteral("A user named \"%1\" exists already.").arg(user.Name));
    insertRow(db, user, hash);
    t.commit();
}

void updateUser(Database& db, const QString& name, const UserRecord& user, const std::optional<QString>& newPassword)
{
    QString hash;
    if (newPassword) {
        refuseBadPassword(*newPassword);
        hash = hashPassword(*newPassword);
    }
    Transaction t(db);
    const std::optional<UserRecord> stored = findUser(db, name);
    if (!stored)
        throw KoviraError(QStringLiteral("The user \"%1\" no longer exists.").arg(name));
    if (stored->IsAdmin && !user.IsAdmin && administratorCount(db) <= 1)
        throw KoviraError(QStringLiteral("\"%1\" is the only administrator and keeps the administrator mark.").arg(name));
    db.exec(QStringLiteral("UPDATE UserMaster SET Address = ?, City = ?, Phone1 = ?, Phone2 = ?, Email = ?, "
                           "Op_Dt = ?, rights = ?, Modules = ?, IsAdmin = ? WHERE Name = ?"),
            {user.Address, user.City, user.Phone1, user.Phone2, user.Email, dateValue(user.Op_Dt), user.rights,
             user.Modules, user.IsAdmin ? 1 : 0, name});
    if (newPassword)
        db.exec(QStringLiteral("UPDATE UserMaster SET Password = ? WHERE Name = ?"), {hash, name});
    t.commit();
}

void deleteUser(Database& db, const QString& name)
{
    Transaction t(db);
    const std::optional<UserRecord> stored = findUser(db, name);
    if (!stored)
        return;
    if (stored->IsAdmin && administratorCount(db) <= 1)
        throw KoviraError(QStringLiteral("\"%1\" is the only administrator and cannot be removed.").arg(name));
    db.exec(QStringLiteral("DELETE FROM UserMaster WHERE Name = ?"), {name});
    t.commit();
}

void setUserPassword(Database& db, const QString& name, const QString& password)
{
    refuseBadPassword(password);
    const QString hash = hashPassword(password);
    if (db.exec(QStringLiteral("UPDATE UserMaster SET Password = ? WHERE Name = ?"), {hash, name}) == 0)
        throw KoviraError(QStringLiteral("The user \"%1\" no longer exists.").arg(name));
}

void createFirstAdministrator(Database& db, const QString& typedName, const QString& password, const QDate& opened)
{
    const QString name = TrimTrailingBlanks(typedName);
    refuseBadName(name);
    refuseBadPassword(password);
    const QString hash = hashPassword(password);
    Transaction t(db);
    if (hasUsers(db))
        throw KoviraError(QStringLiteral("The database has users already: log in through Tools, Login."));
    UserRecord u;
    u.Name = name;
    u.Op_Dt = opened;
    u.rights = rightsLetters(true, true, true, true);
    u.Modules = fullRightsList();
    u.IsAdmin = true;
    insertRow(db, u, hash);
    t.commit();
}

} // namespace kovira
