// The former society's tables, every import of the previous version run in
// the screen's order, and before each, one damaged field at a time of a
// table it reads, by what the field means: an amount below 0 where no
// account holds one, or of more digits or decimals than its field declares;
// a rate below 0 or above 100, a count below 0 or of a fraction, a voucher's
// or certificate's number of 0; a date no society's books hold, after the
// working date, out of order with the record's other dates, or in a field
// that is no date field; a code or a key given twice, up to its letter case
// and blanks; a byte that is no character of the table's code page. Each is
// named by the table, the record and the field: in a master, the press that
// meets it writes nothing and records no run; in a record the books stand
// without (a transaction, a cash-book row), the record is left out, listed,
// and the rest imports; the kept totals stay equal to a recount. The
// society then imports whole, a record the import keeps as it
// stands (an account of a member or holder the society does not hold, a
// loan of a type no product has, a saving row of an account no master
// holds, a deposit with no start date) listed by its record.

#include "ImportFixture.h"

#include "FormerSociety.h"
#include "import/ImportDispatch.h"
#include "import/ImportFrame.h"
#include "ledger/HeadDayTotals.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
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
    enum class Kind {
        Text,      // record 2 holds `text`
        Again,     // record 2 holds record 1's value, `text` before it
        Type,      // the field is declared of the type `text` ("C")
        CodePage,  // the table declares the code page of the driver byte text[0]; record 2 holds the rest
    } kind = Kind::Text;
    int record = 2;  // the record the refusal names, and that a text is written into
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
        {"mmsh_mas", "Member"},            {"mmdivide", "Member"},         {"lo_multi", "Loan"},
        {"jentry00", "Account"},           {"accmas00", "Account"},        {"cashbk00", "Account"}};
    return presses.value(QString::fromLatin1(table).toLower());
}

// Whether the books stand without a record of the former table (an
// account's transaction, a cash-book row, a member's share movement or
// dividend): a damaged value of it leaves the record out, listed, and the
// rest imports; a master's refuses the run.
bool standsWithout(const char* table)
{
    static const QSet<QString> tables{"pilontrn", "mmsh_r_p", "loantran", "csavtran", "savetran", "cashbk00",
                                      "mmdivide", "mmsh_mas"};
    return tables.contains(QString::fromLatin1(table).toLower());
}

// The path of a table of the folder, its letter case aside.
QString tablePath(const QString& folder, const char* table)
{
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.compare(QString::fromLatin1(table) + QStringLiteral(".DBF"), Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(f);
    return QString();
}

// The file with the field of record 2 damaged as `damage` says; empty when
// the table has no such field.
QByteArray damaged(QByteArray file, const Damage& damage)
{
    const int headerLength = quint8(file[8]) | quint8(file[9]) << 8;
    const int recordLength = quint8(file[10]) | quint8(file[11]) << 8;
    const qint64 records = qint64(quint8(file[4])) | quint8(file[5]) << 8 | quint8(file[6]) << 16 | qint64(quint8(file[7])) << 24;
    if (records < 2)
        return QByteArray();
    int offset = 1;
    for (int at = 32; at + 32 <= headerLength && file[at] != '\x0D'; at += 32) {
        const QByteArray name(file.constData() + at, int(qstrnlen(file.constData() + at, 11)));
        const char type = file[at + 11];
        const int width = quint8(file[at + 16]);
        if (name.compare(damage.field, Qt::CaseInsensitive) == 0) {
            const auto place = [&](int record, const QByteArray& text) {
                const QByteArray value = type == 'N' || type == 'F' ? text.rightJustified(width, ' ', true)
                                                                    : text.leftJustified(width, ' ', true);
                file.replace(headerLength + (record - 1) * recordLength + offset, width, value);
            };
            switch (damage.kind) {
            case Damage::Kind::Text:
                place(damage.record, damage.text);
                break;
            case Damage::Kind::Again:
                place(2, damage.text + file.mid(headerLength + offset, width).trimmed());
                break;
            case Damage::Kind::Type:
                file[at + 11] = damage.text[0];
                break;
            case Damage::Kind::CodePage:
                file[29] = damage.text[0];
                place(2, damage.text.mid(1));
                break;
            }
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
    // Two loan products, for a code to be given twice.
    table("Lo_Multi", {{"Code", 'N', 3}, {"Name", 'C', 30}},
          {{{3.0, QStringLiteral("SABHASAD LOAN")}}, {{4.0, QStringLiteral("HOUSING LOAN")}}});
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
        {"ACCMAS00", "Op_Dr", "-500.00"},
        {"CASHBK00", "Amount", "-1700.00"},
        // Dates no society's books hold: the marker day of undated rows, a
        // day after the books' last, a day before their first.
        {"SaveTran", "TDate", "99991231"},
        {"SaveMast", "Op_Dt", "00010101"},
        {"LoanTran", "TDate", "25000101"},
        {"MMMember", "Op_Dt", "18000101"},
        {"FDMaster", "St_Date", "99991231"},
        // Numbers of more digits or decimals than their field declares.
        {"FDMaster", "FdAmt", "97000.001"},
        {"SaveTran", "Tamt", "1039.005"},
        {"LoanMast", "Lon_Amt", "123456789012"},
        {"PipdaMas", "Op_Depo", "1039.0049"},
        // Numbers that are no amounts, by their meaning: rates, terms,
        // counts, the numbers of vouchers and certificates.
        {"FDMaster", "Roi", "-8.00"},
        {"PiLonMas", "Roi", "150.00"},
        {"PiLonMas", "Roi", "-5.00"},
        {"MMDivide", "DRate", "-12.50"},
        {"FDMaster", "Day", "-30"},
        {"FDMaster", "Month", "-12"},
        {"FDMaster", "Month", "2.5"},
        {"MMSH_Mas", "No_Of_Sh", "-5"},
        {"MMSH_Mas", "Cert_No", "0"},
        // Dates of the masters: after the working date where they record
        // something done, out of order with the record's other dates, in a
        // field that is no date field.
        {"SaveMast", "Op_Dt", "20300101"},
        {"SaveMast", "cl_Dt", "19990101"},
        {"FDMaster", "Matu_Date", "19990101"},
        {"MMSH_Mas", "Date", "20990101"},
        {"MMDivide", "DDate", "20990101"},
        {"SaveTran", "TDate", "C", Damage::Kind::Type, 1},
        // Codes and keys given twice, up to letter case and blanks.
        {"Lo_Multi", "Code", "3"},
        {"MMSH_Mas", "Cert_No", "", Damage::Kind::Again},
        {"ACCMAS00", "Name", " ", Damage::Kind::Again},
        // A byte that is no character of the table's code page (0x81 in
        // Windows-1250).
        {"MMMember", "MName", "\xC8" "Jan\x81", Damage::Kind::CodePage},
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
            const QByteArray broken = damaged(whole, damage);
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
            // A field of another type is every record's fault: it refuses
            // the run whatever the table.
            // A key given twice is the table's: it refuses the run.
            if (standsWithout(damage.table) && damage.kind != Damage::Kind::Type
                && damage.kind != Damage::Kind::Again) {
                {
                    // The run is undone, for the next damage to meet the
                    // press again.
                    Transaction undone(db());
                    try {
                        const ImportReport done = run(session(), folder());
                        met.insert(d);
                        const QRegularExpression where(
                            QStringLiteral("^%1, record %2: ").arg(QLatin1String(damage.table)).arg(damage.record),
                            QRegularExpression::CaseInsensitiveOption);
                        bool listed = false;
                        for (const QString& line : done.notes)
                            listed = listed || (line.contains(where) && line.contains(QLatin1String(damage.field))
                                                && line.contains(QLatin1String("The record was left out")));
                        EXPECT_TRUE(listed) << done.text().toStdString();
                    } catch (const KoviraError& e) {
                        ADD_FAILURE() << "the run was refused: " << e.description().toStdString();
                    }
                    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
                }
                write(whole);
                EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong(), rowsBefore);
                EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ImportRun").toLongLong(), runsBefore);
                continue;
            }
            try {
                run(session(), folder());
                write(whole);
                FAIL() << "the press took the damaged value";
            } catch (const KoviraError& e) {
                const QString said = e.description();
                write(whole);
                met.insert(d);
                SCOPED_TRACE(said.toStdString());
                EXPECT_TRUE(said.contains(QRegularExpression(
                    QStringLiteral("%1, record %2\\b").arg(QLatin1String(damage.table)).arg(damage.record),
                    QRegularExpression::CaseInsensitiveOption)));
                EXPECT_TRUE(said.contains(QLatin1String(damage.field), Qt::CaseInsensitive));
                EXPECT_TRUE(said.endsWith(QStringLiteral("Nothing was imported.")));
            }
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong(), rowsBefore);
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ImportRun").toLongLong(), runsBefore);
            EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
        }
        // An account of an owner the society does not hold is taken and
        // listed by its record.
        // So is a loan of a guarantor or a type the society does not hold,
        // an account of an agent it does not hold, a ledger row of an
        // account no master holds and a deposit with no start date.
        struct Listed {
            Damage damage;
            const char* says;
        };
        const QList<Listed> owners{{{"CsavMast", "mno", "999"}, "000999"},
                                   {{"LoanMast", "mno", "999"}, "000999"},
                                   {{"FDMaster", "AcNo", "999"}, "000999"},
                                   {{"LoanMast", "LoType", "7"}, "the loan type \"7\""},
                                   {{"LoanMast", "Jmno1", "998"}, "the guarantor 000998"},
                                   {{"PipdaMas", "Ano", "99"}, "the agent 99 "},
                                   {{"SaveTran", "Sno", "999"}, "account 000999"},
                                   {{"LoanTran", "Lno", "997"}, "names no account of LoanMast"},
                                   {{"FDMaster", "St_Date", ""}, "no start date"}};
        QList<QPair<QString, QByteArray>> restore;
        QList<QPair<QString, QString>> wanted;
        for (const Listed& l : owners) {
            const Damage& o = l.damage;
            if (pressOf(o.table) != button.caption)
                continue;
            const QString path = tablePath(folder(), o.table);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray whole = file.readAll();
            file.close();
            // A table damaged twice keeps both, and is restored once.
            bool again = false;
            for (const auto& [p, bytes] : std::as_const(restore))
                again = again || p == path;
            if (!again)
                restore.append({path, whole});
            const QByteArray broken = damaged(whole, o);
            ASSERT_FALSE(broken.isEmpty()) << o.table;
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(broken);
            file.close();
            wanted.append({QStringLiteral("%1, record 2: ").arg(QLatin1String(o.table)), QString::fromUtf8(l.says)});
        }
        const ImportReport done = run(session(), folder());
        const QString report = done.text() + QLatin1Char('\n') + done.notes.join(QLatin1Char('\n'));
        for (const auto& [where, says] : std::as_const(wanted)) {
            bool found = false;
            for (const QString& line : report.split(QLatin1Char('\n')))
                found = found || (line.contains(where) && line.contains(says));
            EXPECT_TRUE(found) << report.toStdString() << "\nwants: " << where.toStdString() << says.toStdString();
        }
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

// Every row of every former table of an account's or a member's
// transactions is held to its owner, from the one list of those tables and
// their owners (importRowOwners): a row naming none (its field blank) is
// left out with its record's every row and listed with its sums, for a
// clerk to enter it (a collection of no account on a sheet, by its
// record, its collections listed); a row naming one the masters do not hold is
// listed and written as it stands. The tables of the other sets (Ext1Tran,
// Ext2Tran, CFD_Tran through the saving press's pass, as SaveTran;
// FDnaTran and FDIntPay, which the previous version's press does not read)
// are held in their presses' own tests.
TEST_P(EveryFormerField, EveryRowOfAnAccountsTransactionsIsHeldToItsOwner)
{
    bench::writeFormerSociety(folder(), 0.01);
    bench::formerSocietyPolicy(session());
    session().WorkingDate = QDate(2011, 3, 31);
    struct Owned {
        const char* table;  // as the folder holds it
        const char* press;
        const char* blank;  // what the report says of record 2 when its field is blank
        const char* absent; // of record 1 when it names 999
    };
    const QList<Owned> owned{
        {"SaveTran", "Saving", "Sno is empty, so the row names no account. The record was left out (1 ledger row, "
                               "credits",
         "the row of special saving account 000999 names no account of OMSaveMast"},
        {"CsavTran", "Compulsory Saving", "CsNo is empty, so the row names no account. The record was left out (1 "
                                          "ledger row",
         "the row of compulsory saving account 000999 names no account of CsavMast"},
        {"LoanTran", "Loan", "Lno is empty, so the row names no account. The record was left out (1 ledger row",
         "the row of loan 000999 names no account of LoanMast"},
        {"PiLonTrn", "Daily Deposit Loan", "PiLno is empty, so the row names no account. The record was left out (1 "
                                           "ledger row",
         "the row of daily deposit loan D00999 names no account of LoanMast"},
        {"PipgTran", "Daily Deposit", "Num is empty, so the row names no account. The record was left out (4 "
                                      "ledger rows, credits 50.00, debits",
         "the row of daily deposit account 000999 names no account of PipdaMas"},
        {"01041000", "Daily Deposit", "Num is empty and Amt",
         "the row of daily deposit account 000999 names no account of PipdaMas"},
        {"MMSH_R_P", "Member", "SMNo is empty, so the row names no member. The record was left out (1 ledger row",
         "the row of member 000999 names no account of MMMember"},
        {"MMDivide", "Member", "mno is empty, so the row names no member. The record was left out (Div_Amt",
         "the row of member 000999 names no account of MMMember"},
        {"MMSH_Mas", "Member", "mno is empty, so the row names no member. The record was left out (Sh_Amt",
         "the row of member 000999 names no account of MMMember"},
    };
    // The list and this table agree: every former table of the list is here,
    // read by the other sets' saving pass, or a converter's (held in its own
    // tests).
    for (const ImportRowOwner& o : importRowOwners()) {
        const QString source = QString::fromLatin1(o.source);
        bool here = QStringList{"Ext1Tran", "Ext2Tran", "CFD_Tran", "FDnaTran", "FDIntPay", "LEDGER", "JTRN99", "Death",
                                "SM", "SHR", "Dhiran", "FB", "MF", "SAVINGS", "Recuring"}
                        .contains(source);
        for (const Owned& t : owned)
            here = here || QString::fromLatin1(t.table).contains(QRegularExpression(
                               "^" + QRegularExpression::escape(source).replace("\\?", "."), QRegularExpression::CaseInsensitiveOption));
        EXPECT_TRUE(here) << o.source;
    }

    const ImportProgressScope quiet([](const ImportProgress&) {});
    const auto rewrite = [&](const char* table, const QByteArray& bytes) {
        QFile file(tablePath(folder(), table));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const auto read = [&](const char* table) {
        QFile file(tablePath(folder(), table));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << table;
        return file.readAll();
    };
    for (const ImportButton& button : importButtons()) {
        const ImportProcedure run = importProcedure(button.index, ImportSet::PreviousVersion);
        if (!run)
            continue;
        SCOPED_TRACE(button.caption.toStdString());
        QList<const Owned*> mine;
        for (const Owned& t : owned)
            if (button.caption == QLatin1String(t.press))
                mine << &t;
        if (mine.isEmpty()) {
            run(session(), folder());
            continue;
        }
        // A collection sheet's blank number with its collections leaves out
        // the sheet's record, listed with its collections, and the rest of
        // the press comes in (undone here, for the press to run again).
        for (const Owned* t : std::as_const(mine))
            if (QByteArray(t->table).startsWith("01")) {
                const QByteArray whole = read(t->table);
                rewrite(t->table, damaged(whole, {t->table, "Num", ""}));
                const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
                {
                    Transaction undone(db());
                    const QString said = QStringLiteral("%1, record 2: %2").arg(QLatin1String(t->table),
                                                                               QLatin1String(t->blank));
                    bool listed = false;
                    for (const QString& line : run(session(), folder()).notes)
                        listed = listed || (line.startsWith(said) && line.contains("The record was left out (Amt"));
                    EXPECT_TRUE(listed) << said.toStdString();
                }
                EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
                rewrite(t->table, whole);
            }
        QList<QPair<const char*, QByteArray>> restore;
        for (const Owned* t : std::as_const(mine)) {
            const QByteArray whole = read(t->table);
            restore.append({t->table, whole});
            const char* field = nullptr;
            for (const ImportRowOwner& o : importRowOwners())
                if (QString::fromLatin1(t->table).contains(QRegularExpression(
                        "^" + QRegularExpression::escape(QString::fromLatin1(o.source)).replace("\\?", ".") + "$",
                        QRegularExpression::CaseInsensitiveOption)))
                    field = o.field;
            ASSERT_NE(field, nullptr) << t->table;
            QByteArray broken = damaged(whole, {t->table, field, "999", Damage::Kind::Text, 1});
            if (!QByteArray(t->table).startsWith("01"))
                broken = damaged(broken, {t->table, field, ""});
            ASSERT_FALSE(broken.isEmpty()) << t->table;
            rewrite(t->table, broken);
        }
        const ImportReport done = run(session(), folder());
        const QString report = done.text() + QLatin1Char('\n') + done.notes.join(QLatin1Char('\n'));
        for (const Owned* t : std::as_const(mine)) {
            const QString table = QString::fromLatin1(t->table);
            if (!table.startsWith("01")) {
                const QString blank = QStringLiteral("%1, record 2: %2").arg(table, QLatin1String(t->blank));
                EXPECT_TRUE(report.contains(blank)) << report.toStdString() << "\nwants: " << blank.toStdString();
            }
            const QString absent = QStringLiteral("%1, record 1: %2").arg(table, QLatin1String(t->absent));
            EXPECT_TRUE(report.contains(absent)) << report.toStdString() << "\nwants: " << absent.toStdString();
        }
        for (const auto& [table, bytes] : std::as_const(restore))
            rewrite(table, bytes);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type IN ('SAVE', 'OMSV', 'CSAV', 'LOAN', 'MEMB', 'DIVD') "
                    "AND COALESCE(AcNo, '') = ''"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE COALESCE(Num, '') = ''"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(EveryFormerField);

} // namespace
