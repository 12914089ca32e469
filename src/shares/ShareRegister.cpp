#include "shares/ShareRegister.h"

#include "platform/Errors.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/Validations.h"
#include "members/MemberRegister.h"
#include "core/Notice.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlField>
#include <cmath>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Share Register");
const QString kLock = QStringLiteral("ShareReg");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

qint64 greatest(Database& db, const char* column, int series)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(%1) FROM ShareReg WHERE Series = ?")
                                     .arg(QString::fromLatin1(column)),
                                 {series});
    return v.isNull() ? 0 : std::max<qint64>(0, std::llround(v.toDouble()));
}

double number(const QSqlRecord& row, const char* column)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    return v.isNull() ? 0 : v.toDouble();
}

int seriesOf(const QSqlRecord& row)
{
    const QVariant v = row.value(QStringLiteral("Series"));
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

CertificateProposal ProposeCertificate(Database& db, int series)
{
    return {greatest(db, "Sh_Cert_No", series) + 1, greatest(db, "Sh_T_No", series) + 1};
}

double LastShareNo(double firstShare, double quantity)
{
    return firstShare + quantity - 1;
}

double CertificateAmount(double rate, double quantity)
{
    return roundPaise(rate * quantity);
}

bool CertificateNoInUse(Database& db, int series, double certNo, qint64 exceptUniqNo)
{
    return db.query(QStringLiteral("SELECT 1 FROM ShareReg WHERE Series = ? AND Sh_Cert_No = ? AND UniqNo <> ?"),
                    {series, certNo, exceptUniqNo})
        .next();
}

bool ShareRangeInUse(Database& db, int series, double firstShare, double lastShare, qint64 exceptUniqNo)
{
    return db.query(QStringLiteral("SELECT 1 FROM ShareReg WHERE Series = ? AND UniqNo <> ? AND Sh_F_No <= ? "
                                   "AND Sh_T_No >= ?"),
                    {series, exceptUniqNo, lastShare, firstShare})
        .next();
}

void CheckCertificateSave(Session& session, const QSqlRecord& row, qint64 uniqNo, bool certNoProposed,
                          bool sharesProposed)
{
    const QDate date = storedDate(row.value(QStringLiteral("Sh_Date")));
    if (!date.isValid())
        refuse(session, QStringLiteral("Type the date of the certificate."));
    if (!CheckDayOpen(session, date))
        throw Refused(QStringLiteral("day not open"));
    if (date > session.WorkingDate)
        refuseWithMessage(session, 43);

    const QString mno = row.value(QStringLiteral("Mno")).toString().trimmed();
    if (mno.isEmpty())
        refuse(session, QStringLiteral("Type the member number."));
    if (!MemberExists(session.db(), mno))
        refuseWithMessage(session, 16);

    const int series = seriesOf(row);
    if (series != 1 && series != 2)
        refuse(session, QStringLiteral("Choose the series of the certificate, 1 or 2."));
    const double certNo = number(row, "Sh_Cert_No");
    const double first = number(row, "Sh_F_No");
    const double last = number(row, "Sh_T_No");
    if (certNo < 1)
        refuse(session, QStringLiteral("Type the certificate number."));
    if (first < 1)
        refuse(session, QStringLiteral("Type the first share number of the certificate."));
    if (last < first)
        refuse(session, QStringLiteral("The last share number (%1) is below the first (%2).")
                            .arg(numberText(last), numberText(first)));

    Database& db = session.db();
    if (!certNoProposed && CertificateNoInUse(db, series, certNo, uniqNo))
        refuse(session, QStringLiteral("Certificate %1 of series %2 is already in the register.")
                            .arg(numberText(certNo))
                            .arg(series));
    if (!sharesProposed && ShareRangeInUse(db, series, first, last, uniqNo))
        refuse(session, QStringLiteral("Shares %1 to %2 of series %3 are already on another certificate.")
                            .arg(numberText(first), numberText(last))
                            .arg(series));
}

void RecheckCertificate(Session& session, const QSqlRecord& row, qint64 uniqNo)
{
    Database& db = session.db();
    LockNumbering(db, kLock);
    const int series = seriesOf(row);
    const double certNo = number(row, "Sh_Cert_No");
    const double first = number(row, "Sh_F_No");
    const double last = number(row, "Sh_T_No");
    if (CertificateNoInUse(db, series, certNo, uniqNo))
        throw KoviraError(QStringLiteral("Certificate %1 of series %2 was given at another desk; nothing was saved.")
                              .arg(numberText(certNo))
                              .arg(series));
    if (ShareRangeInUse(db, series, first, last, uniqNo))
        throw KoviraError(QStringLiteral("Shares %1 to %2 of series %3 were given at another desk; nothing was saved.")
                              .arg(numberText(first), numberText(last))
                              .arg(series));
}

QSqlRecord InsertCertificate(Session& session, QSqlRecord row, bool certNoProposed, bool sharesProposed)
{
    Database& db = session.db();
    LockNumbering(db, kLock);
    const int series = seriesOf(row);
    const CertificateProposal next = ProposeCertificate(db, series);
    if (certNoProposed)
        row.setValue(QStringLiteral("Sh_Cert_No"), double(next.certNo));
    if (sharesProposed) {
        const double count = number(row, "Sh_T_No") - number(row, "Sh_F_No");
        row.setValue(QStringLiteral("Sh_F_No"), double(next.firstShare));
        row.setValue(QStringLiteral("Sh_T_No"), double(next.firstShare) + count);
    }
    RecheckCertificate(session, row, 0);

    QStringList columns, marks;
    QVariantList params;
    for (int i = 0; i < row.count(); ++i) {
        const QString name = row.fieldName(i);
        if (row.isNull(i) || name.compare(QLatin1String("UniqNo"), Qt::CaseInsensitive) == 0)
            continue;
        columns << name;
        marks << QStringLiteral("?");
        params << row.value(i);
    }
    const qint64 uniqNo = db.insert(QStringLiteral("INSERT INTO ShareReg (%1) VALUES (%2)")
                                        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                    params, QStringLiteral("UniqNo"));
    QSqlQuery q = db.query(QStringLiteral("SELECT * FROM ShareReg WHERE UniqNo = ?"), {uniqNo});
    if (!q.next())
        throw KoviraError(QStringLiteral("The new certificate could not be read back."));
    QSqlRecord stored = row;
    const QSqlRecord read = q.record();
    for (int i = 0; i < stored.count(); ++i) {
        const int at = read.indexOf(stored.fieldName(i));
        if (at >= 0)
            stored.setValue(i, read.value(at));
    }
    return stored;
}

} // namespace kovira
