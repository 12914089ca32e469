// The former society's tables, every import of the previous version run in
// the screen's order, and before each, one damaged field at a time of a
// table it reads: an amount below 0 where no account holds one, a date no
// society's books hold, a number with more digits or decimals than its field
// declares. Each is refused naming the table, the record and the field, the
// press that meets it writes nothing, and the kept totals stay equal to a
// recount; the society then imports whole, an account of a member or holder
// the society does not hold listed by its record.

#include "ImportFixture.h"

#include "FormerSociety.h"
#include "import/ImportDispatch.h"
#include "import/ImportFrame.h"
#include "ledger/HeadDayTotals.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

// One field of one record of a former table, overwritten as a dBase program
// would hold the text (a number to the right of its field, a date as
// yyyymmdd).
struct Damage {
    const char* table;  // as the folder holds it
    const char* field;
    QByteArray text;
};

// The press of the screen that reads each former table.
QString pressOf(const char* table)
{
    static const QHash<QString, QString> presses{
        {"pipdamas", "Daily Deposit"},     {"pipgtran", "Daily Deposit"},  {"pim_mast", "Monthly Deposit"},
        {"pilonmas", "Daily Deposit Loan"}, {"pilontrn", "Daily Deposit Loan"}, {"mmmember", "Member"},
        {"mmsh_r_p", "Member"},            {"loanmast", "Loan"},           {"loantran", "Loan"},
        {"csavmast", "Compulsory Saving"}, {"csavtran", "Compulsory Saving"}, {"savemast", "Saving"},
        {"savetran", "Saving"},            {"fdmaster", "Fix Deposit"},    {"fdintpay", "Fix Deposit"},
        {"jentry00", "Account"},           {"accmas00", "Account"},        {"cashbk00", "Account"}};
    return presses.value(QString::fromLatin1(table).toLower());
}

// The path of a table of the folder, its letter case aside.
QString tablePath(const QString& folder, const char* table)
{
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.compare(QString::fromLatin1(table) + QStringLiteral(".DBF"), Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(f);
    return QString();
}

// The file with the field of record `record` (counted from 1) holding
// `text`; empty when the table has no such field.
QByteArray damaged(QByteArray file, const char* field, int record, const QByteArray& text)
{
    const int headerLength = quint8(file[8]) | quint8(file[9]) << 8;
    const int recordLength = quint8(file[10]) | quint8(file[11]) << 8;
    const qint64 records = qint64(quint8(file[4])) | quint8(file[5]) << 8 | quint8(file[6]) << 16 | qint64(quint8(file[7])) << 24;
    if (record > records)
        return QByteArray();
    int offset = 1;
    for (int at = 32; at + 32 <= headerLength && file[at] != '\x0D'; at += 32) {
        const QByteArray name(file.constData() + at, int(qstrnlen(file.constData() + at, 11)));
        const char type = file[at + 11];
        const int width = quint8(file[at + 16]);
        if (name.compare(field, Qt::CaseInsensitive) == 0) {
            const QByteArray value = type == 'N' || type == 'F' ? text.rightJustified(width, ' ', true)
                                                                : text.leftJustified(width, ' ', true);
            file.replace(headerLength + (record - 1) * recordLength + offset, width, value);
            return file;
        }
        offset += width;
    }
    return QByteArray();
}

class EveryFormerField : public ImportTest {};

TEST_P(EveryFormerField, ADamagedFieldOfAnyFormerTableIsRefusedByItsRecordAndTheRestImportsWhole)
{
    bench::writeFormerSociety(folder(), 0.01);
    bench::formerSocietyPolicy(session());
    // The generated cash book is empty: two receipts, for a damage to meet.
    table("CASHBK00",
          {{"Tran_Date", 'D', 8}, {"Cash_Bank", 'C', 30}, {"Other_Acc", 'C', 30}, {"Pay_Rec", 'C', 10},
           {"Amount", 'N', 14, 2}, {"Narration", 'C', 60}},
          {{{QDate(2010, 1, 5), "CASH A/C", "Head 001 A/c", "RECEIVED", 500.0, "Fee"}},
           {{QDate(2010, 1, 6), "CASH A/C", "Head 002 A/c", "PAID", 250.0, "Rent"}}});
    // The former books end before this working day.
    session().WorkingDate = QDate(2011, 3, 31);

    const QList<Damage> damages{
        // Amounts below 0 where no account holds one.
        {"Pim_Mast", "MontAmt", "-200.00"},
        {"Pim_Mast", "Op_Depo", "-5400.00"},
        {"PipdaMas", "Op_Depo", "-8797.00"},
        {"PiLonMas", "Lon_Amt", "-900.00"},
        {"PiLonTrn", "Tamt", "-2017.00"},
        {"MMMember", "OP_SH_AMT", "-1000.00"},
        {"MMSH_R_P", "T_amt", "-100.00"},
        {"LoanMast", "Ins_Amt", "-1777.00"},
        {"LoanTran", "Tamt", "-5803.00"},
        {"CsavMast", "Op_Depo", "-300.00"},
        {"CsavTran", "Tamt", "-40.00"},
        {"SaveMast", "Op_Baldue", "-300.00"},
        {"SaveTran", "Tamt", "-40.00"},
        {"FDMaster", "FdAmt", "-97000.00"},
        {"JENTRY00", "JDr", "-11247.00"},
        {"ACCMAS00", "Op_Dr", "-500.00"},
        {"CASHBK00", "Amount", "-1700.00"},
        // Dates no society's books hold: the marker day of undated rows, a
        // day after the books' last, a day before their first.
        {"SaveTran", "TDate", "99991231"},
        {"JENTRY00", "JDATE", "20991231"},
        {"SaveMast", "Op_Dt", "00010101"},
        {"LoanTran", "TDate", "25000101"},
        {"MMMember", "Op_Dt", "18000101"},
        {"FDMaster", "St_Date", "99991231"},
        // Numbers of more digits or decimals than their field declares.
        {"FDMaster", "FdAmt", "97000.001"},
        {"JENTRY00", "JNO", "5.5"},
        {"SaveTran", "Tamt", "1039.005"},
        {"LoanMast", "Lon_Amt", "123456789012"},
        {"PipdaMas", "Op_Depo", "1039.0049"},
    };

    const ImportProgressScope quiet([](const ImportProgress&) {});
    QSet<int> met;
    for (const ImportButton& button : importButtons()) {
        const ImportProcedure run = importProcedure(button.index, ImportSet::PreviousVersion);
        if (!run)
            continue;
        SCOPED_TRACE(button.caption.toStdString());
        for (int d = 0; d < damages.size(); ++d) {
            const Damage& damage = damages[d];
            if (pressOf(damage.table) != button.caption)
                continue;
            const QString path = tablePath(folder(), damage.table);
            ASSERT_FALSE(path.isEmpty()) << damage.table;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray whole = file.readAll();
            file.close();
            const QByteArray broken = damaged(whole, damage.field, 2, damage.text);
            ASSERT_FALSE(broken.isEmpty()) << damage.table << "." << damage.field;
            const auto write = [&](const QByteArray& bytes) {
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(bytes);
                file.close();
            };
            write(broken);
            const qint64 rowsBefore = db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong();
            const qint64 runsBefore = db().scalar("SELECT COUNT(*) FROM ImportRun").toLongLong();
            SCOPED_TRACE(QStringLiteral("%1.%2 \"%3\"")
                             .arg(QLatin1String(damage.table), QLatin1String(damage.field), QString::fromLatin1(damage.text))
                             .toStdString());
            try {
                run(session(), folder());
                write(whole);
                FAIL() << "the press took the damaged value";
            } catch (const KoviraError& e) {
                const QString said = e.description();
                write(whole);
                met.insert(d);
                SCOPED_TRACE(said.toStdString());
                EXPECT_TRUE(said.contains(QStringLiteral("%1, record 2: ").arg(QLatin1String(damage.table)),
                                          Qt::CaseInsensitive));
                EXPECT_TRUE(said.contains(QLatin1String(damage.field), Qt::CaseInsensitive));
                EXPECT_TRUE(said.endsWith(QStringLiteral("Nothing was imported.")));
            }
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong(), rowsBefore);
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ImportRun").toLongLong(), runsBefore);
            EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
        }
        // An account of an owner the society does not hold is taken and
        // listed by its record.
        const QList<Damage> owners{{"CsavMast", "mno", "999"}, {"LoanMast", "mno", "999"}, {"FDMaster", "AcNo", "999"}};
        QList<QPair<QString, QByteArray>> restore;
        QStringList listed;
        for (const Damage& o : owners) {
            if (pressOf(o.table) != button.caption)
                continue;
            const QString path = tablePath(folder(), o.table);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray whole = file.readAll();
            file.close();
            restore.append({path, whole});
            const QByteArray broken = damaged(whole, o.field, 2, o.text);
            ASSERT_FALSE(broken.isEmpty()) << o.table;
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(broken);
            file.close();
            listed << QStringLiteral("%1, record 2: the ").arg(QLatin1String(o.table));
        }
        const QString report = run(session(), folder()).text();
        for (const QString& line : listed)
            EXPECT_TRUE(report.contains(line) && report.contains(QStringLiteral("000999")))
                << report.toStdString() << "\nwants: " << line.toStdString();
        for (const auto& [path, bytes] : restore) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
    }
    for (int d = 0; d < damages.size(); ++d)
        EXPECT_TRUE(met.contains(d)) << "no press read " << damages[d].table << "." << damages[d].field << " \""
                                     << damages[d].text.toStdString() << "\"";
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(EveryFormerField);

} // namespace
