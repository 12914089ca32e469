// The former tables as the imports read them, whichever program wrote them.

#include "import/ImportFrame.h"
#include "support/DbaseFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

// Per kind of header: a deleted record is skipped, a blank number, a null
// flag and the marker date 30/12/1899 read empty, and a text keeps its
// leading marker character, loses its padding and is decoded from
// Windows-1252.
TEST(SourceTableTest, EveryKindOfHeaderReadsAlike)
{
    for (const DbaseKind kind : {DbaseKind::DBase3, DbaseKind::DBase4, DbaseKind::FoxPro2, DbaseKind::VisualFoxPro}) {
        SCOPED_TRACE(int(kind));
        QTemporaryDir dir;
        ASSERT_TRUE(writeDbaseTable(dir.filePath("FDMASTER.DBF"),
                                    {{"Num", 'C', 10}, {"FdAmt", 'N', 10, 2}, {"Opened", 'D', 8}, {"Day", 'N', 8, 0, true}},
                                    {{{QByteArray("\x05 add"), 12.5, QDate(1899, 12, 30), QVariant()}},
                                     {{QByteArray("A12"), 1.0, QDate(2010, 4, 1), 3.0}, true},
                                     {{QByteArray("Mah\xE9sh"), QVariant(), QDate(2010, 4, 1), 4.0}}},
                                    kind));
        ImportSource source(dir.path());
        const SourceTable t = source.open("FDMaster", {"NUM", "FdAmt", "Opened"});
        ASSERT_EQ(t.rowCount(), 2);
        EXPECT_EQ(t.at(1).record, 3) << "records keep their numbers in the file";
        EXPECT_EQ(t.text(0, "Num"), QStringLiteral("\x05 add"));
        EXPECT_EQ(t.text(1, "Num"), QStringLiteral("Mah\u00E9sh"));
        EXPECT_FALSE(t.date(0, "Opened").isValid()) << "30/12/1899 is no date";
        EXPECT_EQ(t.date(1, "Opened"), QDate(2010, 4, 1));
        EXPECT_TRUE(t.isNull(1, "FdAmt"));
        EXPECT_DOUBLE_EQ(t.number(1, "FdAmt"), 0.0);
        EXPECT_THROW(t.strictNumber(1, "FdAmt"), ImportRowRefused);
        if (kind == DbaseKind::VisualFoxPro) {
            EXPECT_TRUE(t.isNull(0, "Day")) << "its null flag is set";
        }
        EXPECT_DOUBLE_EQ(t.number(1, "Day"), 4.0);
        // Every number is read by its field's sign rule: an amount no
        // account holds below 0 refuses its record, and a field the rules do
        // not list is not read as a number at all.
        EXPECT_THROW(t.signChecked(0, "FdAmt", -12.5), ImportRowRefused);
        EXPECT_DOUBLE_EQ(t.signChecked(0, "FdAmt", 12.5), 12.5);
        EXPECT_THROW(t.number(1, "Num"), KoviraError);
    }
}

// A table's texts are read by the code page its language driver byte
// declares; a table that declares Windows-1252, none or one unknown is read
// as Windows-1252, byte for byte (the Gujarati of the legacy font travels so).
// A byte that is no character of a declared code page refuses its record.
TEST(SourceTableTest, TextsAreReadByTheirTablesCodePage)
{
    struct Case {
        quint8 driver;
        QByteArray bytes;
        QString text;  // empty: refused
    };
    const QList<Case> cases{
        {0x00, "Mah\xE8sh", QStringLiteral("Mah\u00E8sh")},  {0x03, "\x81\x9D", QStringLiteral("\u0081\u009D")},
        {0x7F, "\xE8", QStringLiteral("\u00E8")},            {0xC8, "Mah\xE8sh", QStringLiteral("Mah\u010Dsh")},
        {0x66, "\xE8\x80", QStringLiteral("\u0448\u0410")}, {0xC9, "\xC0", QStringLiteral("\u0410")},
        {0xC8, "Jan\x81", QString()},                         {0xC8, "\x98", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("driver 0x%1, %2").arg(c.driver, 2, 16).arg(QString::fromLatin1(c.bytes.toHex())).toStdString());
        QTemporaryDir dir;
        QByteArray bytes = dbaseTableBytes({{"MName", 'C', 20}}, {{{QByteArray("Ramesh")}}, {{c.bytes}}});
        bytes[29] = char(c.driver);
        QFile file(dir.filePath("MMMember.DBF"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ImportSource source(dir.path());
        const SourceTable t = source.open("MMMember", {"MName"});
        EXPECT_EQ(t.text(0, "MName"), QStringLiteral("Ramesh"));
        if (!c.text.isEmpty()) {
            EXPECT_EQ(t.text(1, "MName"), c.text);
            continue;
        }
        try {
            t.text(1, "MName");
            ADD_FAILURE() << "the byte of no character was read";
        } catch (const ImportRowRefused& e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("MMMember, record 2: the field MName of")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("windows-1250"))) << e.description().toStdString();
        }
    }
}

TEST(SourceTableTest, ANumberIsReadFromTheStartOfAText)
{
    struct Case {
        QVariant value;
        double number;
    };
    for (const Case& c : {Case{QByteArray(" 1 500.25xyz"), 1500.25}, Case{QByteArray("-12.5.3"), -12.5},
                          Case{QByteArray("abc"), 0}, Case{QVariant(), 0}, Case{7.0, 7}})
        EXPECT_DOUBLE_EQ(sourceNumber(c.value), c.number) << sourceText(c.value).toStdString();
}

// Digit grouping is dropped; a text that is not a number as a whole says so.
TEST(SourceTableTest, AGroupedNumberIsReadWholeOrNotAtAll)
{
    struct Case {
        QVariant value;
        double number;
        bool isNumber;
    };
    for (const Case& c : {Case{QByteArray("1,250.00"), 1250, true}, Case{QByteArray(" -12.5 "), -12.5, true},
                          Case{QByteArray("12,34,567"), 1234567, true}, Case{QByteArray("12abc"), 0, false},
                          Case{QByteArray("1.2.3"), 0, false}, Case{QVariant(), 0, true}, Case{7.5, 7.5, true}}) {
        const std::optional<double> n = sourceGroupedNumber(c.value);
        EXPECT_EQ(n.has_value(), c.isNumber) << sourceText(c.value).toStdString();
        EXPECT_DOUBLE_EQ(n.value_or(0), c.number) << sourceText(c.value).toStdString();
    }
}

TEST(SourceTableTest, AMissingTableOrFieldIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeDbaseTable(dir.filePath("Pim_Mast.dbf"), {{"Num", 'C', 6}}, {}));
    ImportSource source(dir.path());
    for (const auto& [table, said] : {std::pair{"Pim_Tran", "holds no table Pim_Tran"}, std::pair{"Pim_Mast", "no field Op_Dt"}}) {
        try {
            source.open(table, {"Num", "Op_Dt"});
            ADD_FAILURE() << table;
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(said)) << e.description().toStdString();
        }
    }
}

} // namespace

namespace {

// A refusal names the row and its reason once, in one sentence, whether or
// not the reason (a database's own message) ends in a full stop.
TEST(SourceTableTest, ARefusedRowIsToldInOneSentence)
{
    const SourceRow row{QStringLiteral("Jentry00"), 3};
    for (const char* why : {"Amt is empty", "The key is present; nothing was saved."})
        EXPECT_EQ(ImportRowRefused(row, QString::fromLatin1(why)).description(),
                  QStringLiteral("Jentry00, record 3: %1%2 Nothing was imported.")
                      .arg(QString::fromLatin1(why), QString::fromLatin1(why).endsWith('.') ? "" : "."));
}

} // namespace
