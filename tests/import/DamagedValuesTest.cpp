// Former tables whose values are damaged: a value that is not one of its
// field's type, a number beyond the largest amount, a file that holds more
// records than its header counts. No such value is imported as a figure or
// as no date: it is named by the file, the record, the field and the text.
// An account's refuses the run, which writes nothing; a transaction's leaves
// out its record, listed in the report; a converter that skips the records
// it cannot take skips such a record and lists it in its report.

#include "ImportFixture.h"

#include "import/ImportLoans.h"
#include "import/ImportSaving.h"
#include "ledger/HeadDayTotals.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QList<DbaseField> kAccounts{{"Sno", 'C', 8},     {"Name1", 'C', 30},   {"Name2", 'C', 30},  {"Name3", 'C', 30},
                                  {"Add1", 'C', 30},   {"Add2", 'C', 30},    {"Add3", 'C', 30},   {"Phone1", 'C', 15},
                                  {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},    {"cl_Dt", 'D', 8},   {"Nominee", 'C', 30},
                                  {"Op_Baldue", 'N', 14, 2}};
const QList<DbaseField> kTransactions{{"Sno", 'C', 8},       {"TDate", 'D', 8},    {"Type", 'C', 2},
                                      {"Tamt", 'N', 14, 2}, {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}};

DbaseRecord account(const char* number, const QVariant& opened, const QVariant& balance)
{
    return {{number, "Ramesh", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             opened, QVariant(), QVariant(), balance}};
}

DbaseRecord transaction(const char* number, const QVariant& day, const QVariant& amount)
{
    return {{number, day, "SD", amount, "Cash A/c", "Deposit"}};
}

class DamagedValues : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "Saving A/c");
        session().PolicyIni.WriteValue("OMSV", "SavePosting", "Special Saving A/c");
    }

    QString path(const char* table) const { return QDir(folder()).filePath(QString::fromLatin1(table) + ".DBF"); }

    // The run is refused in words that say `said`, and nothing is written.
    void expectNothingImported(const std::function<ImportReport()>& run, const QStringList& said)
    {
        try {
            run();
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            for (const QString& s : said)
                EXPECT_TRUE(e.description().contains(s)) << e.description().toStdString() << "\nwants: " << s.toStdString();
            EXPECT_TRUE(e.description().endsWith("Nothing was imported.")) << e.description().toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }

    // The run goes through, the damaged record left out and listed in words
    // that say `said`, the rest written (`rows` ledger rows); the run is then
    // undone, for the next case.
    void expectRecordLeftOut(const std::function<ImportReport()>& run, const QStringList& said, qint64 rows)
    {
        {
            Transaction undone(db());
            const QString text = run().text();
            for (const QString& s : said)
                EXPECT_TRUE(text.contains(s)) << text.toStdString() << "\nwants: " << s.toStdString();
            EXPECT_TRUE(text.contains("The record was left out")) << text.toStdString();
            EXPECT_TRUE(text.contains("(a value that cannot be read: 1)")) << text.toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
            EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), 0);
    }
};

// Each damaged form, in an account's opening balance or date, or in a
// transaction's amount or date: the second record of its table. An
// account's refuses the run; a transaction's leaves the transaction out,
// listed in the same words, and the rest comes in.
TEST_P(DamagedValues, ADamagedValueIsNamedByItsFileRecordFieldAndText)
{
    struct Case {
        const char* table;
        const char* field;
        QByteArray text;
        const char* which;
    };
    const QList<Case> cases{
        {"SaveTran", "Tamt", "**************", "is what a dBase program writes for a number too wide"},
        {"SaveTran", "Tamt", "12a4", "is not a number"},
        {"SaveTran", "Tamt", "12O.50", "is not a number"},
        {"SaveTran", "Tamt", "-nan", "is not a number"},
        {"SaveTran", "Tamt", "inf", "is not a number"},
        {"SaveTran", "Tamt", "1e307", "is too large for a number field 14 characters wide"},
        {"SaveTran", "Tamt", "99999999999999", "has more digits before its point than its field (14 wide, 2 decimals) holds"},
        {"SaveTran", "Tamt", "123456789012", "has more digits before its point than its field (14 wide, 2 decimals) holds"},
        {"SaveTran", "Tamt", "1039.005", "has more decimals than the 2 its field declares"},
        {"SaveTran", "Tamt", "1039.0049", "has more decimals than the 2 its field declares"},
        {"SaveMast", "Op_Baldue", "1e300", "is too large for a number field 14 characters wide"},
        {"SaveMast", "Op_Baldue", "6,000.00", "is not a number"},
        {"SaveTran", "TDate", "2010AB01", "is not a date"},
        {"SaveTran", "TDate", "20100231", "is not a date"},
        {"SaveTran", "TDate", "2010-3-", "is not a date"},
        {"SaveTran", "TDate", "99999999", "is not a date"},
        {"SaveMast", "Op_Dt", "20101301", "is not a date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString field = QString::fromLatin1(c.field);
        const auto damaged = [&](const char* name, const QVariant& good) {
            return field == QLatin1String(name) ? QVariant(c.text) : good;
        };
        table("SaveMast", kAccounts,
              {account("S1", QDate(2008, 5, 1), 100.0),
               account("S2", damaged("Op_Dt", QDate(2008, 6, 1)), damaged("Op_Baldue", 6000.0))});
        table("SaveTran", kTransactions,
              {transaction("S1", QDate(2009, 4, 1), 250.0),
               transaction("S2", damaged("TDate", QDate(2009, 4, 2)), damaged("Tamt", 300.0)),
               transaction("S1", QDate(2009, 4, 3), 50.0)});
        const QString said = QStringLiteral("%1, record 2: the field %2 of \"%3\" holds \"%4\", which %5")
                                 .arg(QLatin1String(c.table), field, path(c.table), QString::fromLatin1(c.text),
                                      QLatin1String(c.which));
        if (qstrcmp(c.table, "SaveTran") == 0)
            expectRecordLeftOut([&] { return ImportSaving(session(), folder()); }, {said}, 2);
        else
            expectNothingImported([&] { return ImportSaving(session(), folder()); }, {said});
    }
}

// The records past the count of the header are no less the former data's:
// such a file is refused, not read short.
TEST_P(DamagedValues, AFileHoldingMoreRecordsThanItsHeaderCountsRefusesTheRun)
{
    table("SaveMast", kAccounts, {account("S1", QDate(2008, 5, 1), 100.0)});
    QByteArray bytes = dbaseTableBytes(kTransactions, {transaction("S1", QDate(2009, 4, 1), 250.0),
                                                       transaction("S1", QDate(2009, 4, 2), 300.0)},
                                       DbaseKind::FoxPro2);
    bytes[4] = char(1);
    QFile file(path("SaveTran"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    expectNothingImported([&] { return ImportSaving(session(), folder()); },
                          {path("SaveTran"), "the file holds 1 record more than the 1 its header counts"});
}

// What a former program leaves in a table's bytes is no row: padding that
// a header counts as one record more (NULs, or the end mark and blanks),
// and a date and time of a day number of 0 or below, are listed naming the
// record and the field, and the transaction is left out: never a blank
// ledger row or an empty date.
TEST_P(DamagedValues, PaddingCountedAsARecordOrADateTimeOfNoDayLeavesOutItsRecord)
{
    table("SaveMast", kAccounts, {account("S1", QDate(2008, 5, 1), 100.0)});
    const QByteArray sound = dbaseTableBytes(kTransactions, {transaction("S1", QDate(2009, 4, 1), 250.0)},
                                             DbaseKind::FoxPro2);
    const int width = 1 + 8 + 8 + 2 + 14 + 30 + 40;
    for (const QByteArray& padding : {QByteArray(width, '\0'), QByteArray("\x1A") + QByteArray(width - 1, ' ')}) {
        QByteArray bytes = sound.chopped(1) + padding;
        bytes[4] = char(2);
        QFile file(path("SaveTran"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        expectRecordLeftOut([&] { return ImportSaving(session(), folder()); },
                            {QStringLiteral("SaveTran, record 2: the field"), QStringLiteral("lies in padding, not in a record")},
                            1);
    }

    const QList<DbaseField> stamped{{"Sno", 'C', 8},       {"TDate", 'T', 8},    {"Type", 'C', 2},
                                    {"Tamt", 'N', 14, 2}, {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}};
    for (const qint32 day : {0, -1, -2455288}) {
        SCOPED_TRACE(day);
        QByteArray stamp(8, '\0');
        qToLittleEndian<qint32>(day, stamp.data());
        qToLittleEndian<qint32>(36000000, stamp.data() + 4);
        table("SaveTran", stamped,
              {{{"S1", QDateTime(QDate(2009, 4, 1), QTime(10, 0)), "SD", 250.0, "Cash A/c", "Deposit"}},
               {{"S1", stamp, "SD", 300.0, "Cash A/c", "Deposit"}}},
              DbaseKind::VisualFoxPro);
        expectRecordLeftOut([&] { return ImportSaving(session(), folder()); },
                            {QStringLiteral("SaveTran, record 2: the field TDate of \"%1\" holds").arg(path("SaveTran")),
                             QStringLiteral("which is not a date and time")},
                            1);
    }
}

// A loan type that is no product code (a number beyond any code, or no
// number) refuses the run in words naming it: never a setting of a code
// made up by the conversion.
TEST_P(DamagedValues, ALoanTypeThatIsNoCodeRefusesTheRun)
{
    const QList<DbaseField> loans{{"Lno", 'C', 8},           {"mno", 'C', 8},       {"Jmno1", 'C', 8},
                                  {"Jmno2", 'C', 8},         {"Op_Dt", 'D', 8},     {"INST_FROM", 'D', 8},
                                  {"Lon_Amt", 'N', 12, 2},   {"cl_Dt", 'D', 8},     {"Ins_Amt", 'N', 10, 2},
                                  {"ROF_INT", 'C', 6},       {"LoType", 'N', 14, 2}, {"Op_Baldue", 'N', 12, 2},
                                  {"CashbkAc", 'C', 30},     {"CBNerra", 'C', 40}};
    const QList<DbaseField> trans{{"TDate", 'D', 8},    {"Lno", 'C', 8},       {"Type", 'C', 2},
                                  {"Tamt", 'N', 12, 2}, {"Lo_Post", 'C', 30}, {"OtherAc", 'C', 30},
                                  {"TDetail", 'C', 40}};
    struct Case {
        QByteArray type;
        QString said;
    };
    for (const Case& c : {Case{"10000000000.00", "LoType \"10000000000\" is no product code"},
                          Case{"2147483648", "LoType \"2147483648\" is no product code"},
                          Case{"1e300", "the field LoType of \"" + path("LoanMast") + "\" holds \"1e300\", which is too large"},
                          Case{"nan", "the field LoType of \"" + path("LoanMast") + "\" holds \"nan\", which is not a number"}}) {
        SCOPED_TRACE(c.type.toStdString());
        table("LoanMast", loans,
              {{{"22", "46", QVariant(), QVariant(), QDate(2010, 4, 1), QVariant(), 9000.0, QVariant(), 900.0, "12",
                 QVariant(c.type), 0.0, "CASH A/C", "PAID BY CHQ 4521"}}});
        table("LoanTran", trans, {});
        expectNothingImported([&] { return ConvertSarvelLoans(session(), folder()); },
                              {QStringLiteral("LoanMast, record 1: ") + c.said});
        EXPECT_EQ(count("SELECT COUNT(*) FROM Lo_Multi"), 0);
    }
}

// The Sarvel society's saving converter skips each record it cannot take: a
// damaged one is left out and listed, and the rest comes over.
TEST_P(DamagedValues, TheSarvelSavingSkipsADamagedRecordAndListsIt)
{
    const QList<DbaseField> saveMast{{"Sno", 'C', 8},    {"mno", 'C', 8},    {"Name1", 'C', 30},  {"Name2", 'C', 30},
                                     {"Add1", 'C', 30},  {"Add2", 'C', 30},  {"Phone1", 'C', 15}, {"Phone2", 'C', 15},
                                     {"Op_Dt", 'D', 8},  {"cl_Dt", 'D', 8},  {"Op_Baldue", 'N', 12, 2}};
    const QList<DbaseField> ext1Mast{{"Sno", 'C', 8},   {"mno", 'C', 8},     {"Name1", 'C', 30}, {"Add1", 'C', 30},
                                     {"Add2", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},
                                     {"cl_Dt", 'D', 8}, {"Op_Baldue", 'C', 12}};
    const QList<DbaseField> saveTran{{"Sno", 'C', 8},   {"TDate", 'D', 8},    {"Type", 'C', 2},
                                     {"Tamt", 'C', 12}, {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}};
    const auto account = [](const char* sno, const QVariant& opened, const QVariant& balance) {
        return DbaseRecord{{sno, "15", "Ramesh", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), opened,
                            QVariant(), balance}};
    };
    table("SaveMast", saveMast,
          {account("7", QDate(2009, 4, 1), 1250.0), account("8", QByteArray("20101301"), 15927.0),
           account("9", QDate(2009, 4, 1), QByteArray("12O.50"))});
    table("SaveTran", saveTran,
          {{{"7", QDate(2010, 4, 1), "D", "100", "Cash A/c", ""}},
           {{"7", QByteArray("20100231"), "D", "1,039.00", "Cash A/c", ""}},
           {{"7", QDate(2010, 4, 2), "W", "40", "Cash A/c", ""}}});
    table("Ext1Mast", ext1Mast, {});
    table("Ext1Tran", saveTran, {});

    const ImportReport report = ConvertSarvelSavings(session(), folder());

    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SaveMast").toInt(), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Op_Baldue FROM SaveMast WHERE Sno = '000007'").toDouble(), 1250.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 2);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    const QString text = report.text();
    EXPECT_TRUE(text.contains("SaveMast: 3 read, 1 taken, 2 skipped (a value that cannot be read: 2)")) << text.toStdString();
    EXPECT_TRUE(text.contains("SaveTran: 3 read, 2 taken, 1 skipped (a value that cannot be read: 1)")) << text.toStdString();
    for (const QString& line :
         {QStringLiteral("SaveMast, record 2: the field Op_Dt of \"%1\" holds \"20101301\", which is not a date")
              .arg(path("SaveMast")),
          QStringLiteral("SaveMast, record 3: the field Op_Baldue of \"%1\" holds \"12O.50\", which is not a number; "
                         "the record was skipped (Op_Dt 01/04/2009).")
              .arg(path("SaveMast")),
          QStringLiteral("SaveTran, record 2: the field TDate of \"%1\" holds \"20100231\"").arg(path("SaveTran")),
          QStringLiteral("the record was skipped (Tamt 1039.00).")})
        EXPECT_TRUE(text.contains(line)) << text.toStdString() << "\nwants: " << line.toStdString();

}

// An amount is kept to the paisa whatever type of field holds it: a binary
// double or currency of Visual FoxPro holding 1039.005 leaves out its
// transaction as the same text in a number field does, never rounded into
// the books.
TEST_P(DamagedValues, AnAmountOfAFractionOfAPaisaIsNoneWhateverItsFieldsType)
{
    struct Case {
        DbaseField amount;
        QVariant stored;
    };
    for (const Case& c : {Case{{"Tamt", 'B', 8, 2}, 1039.005}, Case{{"Tamt", 'Y', 8, 4}, 1039.005},
                          Case{{"Tamt", 'N', 14, 3}, QByteArray("1039.005")},
                          Case{{"Tamt", 'C', 14}, QByteArray("1039.005")}}) {
        SCOPED_TRACE(c.amount.type);
        QList<DbaseField> fields = kTransactions;
        fields[3] = c.amount;
        table("SaveMast", kAccounts, {account("S1", QDate(2008, 5, 1), 100.0), account("S2", QDate(2008, 6, 1), 6000.0)});
        table("SaveTran", fields,
              {transaction("S1", QDate(2009, 4, 1), 250.0), transaction("S2", QDate(2009, 4, 2), c.stored),
               transaction("S1", QDate(2009, 4, 3), 50.0)},
              DbaseKind::VisualFoxPro);
        expectRecordLeftOut([&] { return ImportSaving(session(), folder()); },
                            {QStringLiteral("SaveTran, record 2: the field Tamt of \"%1\" holds \"1039.005\", which "
                                            "has a fraction of a paisa")
                                 .arg(path("SaveTran"))},
                            2);
    }
}

// A narration kept in the memo file is read by its own record's pointer: a
// Visual FoxPro pointer to block 32 (bytes 20 00 00 00) is a narration, not
// none; a block that two records point to leaves out the second record,
// named, and the rest comes in.
TEST_P(DamagedValues, ANarrationIsReadByItsOwnMemoBlockAndOneBlockOfTwoRecordsLeavesOutTheSecond)
{
    QList<DbaseField> fields = kTransactions;
    fields[5] = {"TDetail", 'M', 4};
    QFile memo(QDir(folder()).filePath("SaveTran.FPT"));
    ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
    memo.write(dbaseMemoBytesAt(MemoForm::FoxPro, {{32, "RAMESH PATEL"}, {8192, "JV 2 INTEREST BOOKED"}}));
    memo.close();
    const auto former = [&](qint64 thirdBlock) {
        table("SaveMast", kAccounts, {account("S1", QDate(2008, 5, 1), 100.0)});
        QList<DbaseRecord> records{transaction("S1", QDate(2009, 4, 1), 250.0), transaction("S1", QDate(2009, 4, 2), 300.0),
                                   transaction("S1", QDate(2009, 4, 3), 50.0)};
        for (const auto& [r, block] : {std::pair{0, qint64(32)}, std::pair{1, qint64(8192)}, std::pair{2, thirdBlock}})
            records[r].values[5] = dbaseMemoPointer(DbaseKind::VisualFoxPro, block);
        table("SaveTran", fields, records, DbaseKind::VisualFoxPro);
    };
    former(32);
    expectRecordLeftOut([&] { return ImportSaving(session(), folder()); },
                        {QStringLiteral("SaveTran, record 3: the field TDetail of \"%1\" holds \"32\", which names "
                                        "block 32 of its memo file SaveTran.FPT, which holds the text of record 1's "
                                        "TDetail")
                             .arg(path("SaveTran"))},
                        2);
    former(0);
    ImportSaving(session(), folder());
    const auto narration = [&](const QDate& day) {
        return db().scalar("SELECT Narration FROM TranMast WHERE TranDate = ?", {day}).toString();
    };
    EXPECT_EQ(narration(QDate(2009, 4, 1)), "RAMESH PATEL");
    EXPECT_EQ(narration(QDate(2009, 4, 2)), "JV 2 INTEREST BOOKED");
    EXPECT_EQ(narration(QDate(2009, 4, 3)), "");
}

KOVIRA_INSTANTIATE_ENGINES(DamagedValues);

} // namespace
