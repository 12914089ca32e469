#include "members/GujaratiNames.h"

#include "core/StringHelpers.h"
#include "platform/db/Database.h"

namespace kovira {

namespace {

struct KindMaster {
    const char* kind;
    const char* table;
    const char* number;
    const char* address;
};

// The masters, by kind; table and column names come only from here.
const KindMaster kMasters[] = {
    {"MEMB", "MMMember", "Mno", "RAddress"}, {"PIPG", "PipdaMas", "Num", "Address"},
    {"PIMA", "PimaMast", "Num", "Address"},  {"FIXD", "FDMember", "AcNo", "Address"},
    {"SAVE", "SaveMast", "Sno", "Address"},
};

const KindMaster* masterOf(const QString& kind)
{
    for (const KindMaster& m : kMasters)
        if (SameName(kind.trimmed(), QString::fromLatin1(m.kind)))
            return &m;
    return nullptr;
}

const KindMaster& requireMaster(const QString& kind)
{
    const KindMaster* m = masterOf(kind);
    if (!m)
        throw KoviraError(QStringLiteral("Choose the kind of account first (MEMB, PIPG, PIMA, FIXD or SAVE)."));
    return *m;
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QStringList GujaratiNameKinds()
{
    QStringList kinds;
    for (const KindMaster& m : kMasters)
        kinds << QString::fromLatin1(m.kind);
    return kinds;
}

QList<HolderRow> HoldersOfKind(Database& db, const QString& kind)
{
    const KindMaster& m = requireMaster(kind);
    QList<HolderRow> out;
    QSqlQuery q = db.query(QStringLiteral("SELECT %1, Name FROM %2 ORDER BY %1").arg(QLatin1String(m.number),
                                                                                     QLatin1String(m.table)));
    while (q.next())
        out.append({text(q.value(0)), text(q.value(1))});
    return out;
}

std::optional<MasterHolder> MasterHolderOf(Database& db, const QString& kind, const QString& acNo)
{
    const KindMaster& m = requireMaster(kind);
    const bool member = QLatin1String(m.kind) == QLatin1String("MEMB");
    QSqlQuery q = db.query(QStringLiteral("SELECT Name, %1%2 FROM %3 WHERE %4 = ?")
                               .arg(QLatin1String(m.address), member ? QStringLiteral(", Nominee") : QString(),
                                    QLatin1String(m.table), QLatin1String(m.number)),
                           {acNo.trimmed()});
    if (!q.next())
        return std::nullopt;
    return MasterHolder{text(q.value(0)), text(q.value(1)), member ? text(q.value(2)) : QString()};
}

std::optional<GujaratiRecord> ReadGujaratiName(Database& db, const QString& acNo, const QString& kind)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT AcNo, M_Type, Name, RAddress, Phone1, Phone2, Mobile, Nominee "
                                          "FROM GujaratiName WHERE AcNo = ? AND M_Type = ?"),
                           {acNo.trimmed(), kind.trimmed()});
    if (!q.next())
        return std::nullopt;
    return GujaratiRecord{text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)),
                          text(q.value(4)), text(q.value(5)), text(q.value(6)), text(q.value(7))};
}

void SaveGujaratiName(Database& db, const GujaratiRecord& r)
{
    const QString acNo = r.AcNo.trimmed();
    const KindMaster& m = requireMaster(r.M_Type);
    if (acNo.isEmpty())
        throw KoviraError(QStringLiteral("Choose an account in the list first."));
    const QString kind = QString::fromLatin1(m.kind);
    // An empty field is kept as an empty text, never as NULL.
    const QVariantList values{r.Name, r.RAddress, r.Phone1, r.Phone2, r.Mobile, r.Nominee};
    QVariantList fields;
    for (const QVariant& v : values)
        fields << (v.toString().isNull() ? QStringLiteral("") : v.toString());
    Transaction t(db);
    const int changed = db.exec(QStringLiteral("UPDATE GujaratiName SET Name = ?, RAddress = ?, Phone1 = ?, "
                                               "Phone2 = ?, Mobile = ?, Nominee = ? WHERE AcNo = ? AND M_Type = ?"),
                                fields + QVariantList{acNo, kind});
    if (changed == 0)
        db.exec(QStringLiteral("INSERT INTO GujaratiName (Name, RAddress, Phone1, Phone2, Mobile, Nominee, AcNo, "
                               "M_Type) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                fields + QVariantList{acNo, kind});
    t.commit();
}

int CopyGujaratiNamesIntoMasters(Database& db)
{
    Transaction t(db);
    int changed = 0;
    for (const KindMaster& m : kMasters) {
        QSqlQuery q = db.query(QStringLiteral("SELECT AcNo, Name, RAddress FROM GujaratiName WHERE M_Type = ? "
                                              "ORDER BY AcNo"),
                               {QString::fromLatin1(m.kind)});
        QList<QVariantList> records;
        while (q.next())
            records.append({q.value(0), q.value(1), q.value(2)});
        for (const QVariantList& r : records) {
            const QString name = text(r[1]);
            const QString address = text(r[2]);
            // An empty Gujarati value leaves the master's own.
            QStringList sets;
            QVariantList params;
            if (!name.isEmpty()) {
                sets << QStringLiteral("Name = ?");
                params << name;
            }
            if (!address.isEmpty()) {
                sets << QStringLiteral("%1 = ?").arg(QLatin1String(m.address));
                params << address;
            }
            if (sets.isEmpty())
                continue;
            params << r[0];
            changed += db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                   .arg(QLatin1String(m.table), sets.join(QStringLiteral(", ")), QLatin1String(m.number)),
                               params);
        }
    }
    t.commit();
    return changed;
}

} // namespace kovira
