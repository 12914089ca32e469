// The dBase table reader: fields and records in stored order, deleted
// records left out, values by the field's type, and what it says about a
// folder or file it cannot read.

#include "platform/dbase/DbaseTable.h"
#include "support/DbaseFiles.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

TEST(DbaseTableTest, ReadsTheRecordsInStoredOrderByTheirFieldsTypes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeDbaseTable(dir.filePath("pidatatr.dbf"),
                                {{"TDate", 'D', 8}, {"Num", 'C', 6}, {"Tamt", 'N', 10, 2}, {"Paid", 'L', 1}},
                                {{{QDate(2024, 6, 10), QByteArray("\xC1" "12345"), 25.5, true}},
                                 {{QDate(2024, 6, 10), QByteArray("000002"), 10.0, false}, true},
                                 {{QVariant(), QByteArray("A3 "), QVariant(), QVariant()}}}));
    // The table's name in any letter case.
    const DbaseTable t = DbaseTable::open(dir.path(), "PIDATATR");
    EXPECT_EQ(t.fieldNames(), (QStringList{"TDate", "Num", "Tamt", "Paid"}));
    EXPECT_EQ(t.fieldIndex("TAMT"), 2);
    EXPECT_EQ(t.fieldIndex("Ano"), -1);
    ASSERT_EQ(t.recordCount(), 2) << "the deleted record is left out";
    EXPECT_EQ(t.value(0, "TDate").toDate(), QDate(2024, 6, 10));
    EXPECT_EQ(t.value(0, "Num").toByteArray(), QByteArray("\xC1" "12345")) << "the bytes as the file holds them";
    EXPECT_DOUBLE_EQ(t.value(0, "Tamt").toDouble(), 25.5);
    EXPECT_TRUE(t.value(0, "Paid").toBool());
    EXPECT_EQ(t.value(1, "Num").toByteArray(), QByteArray("A3"));
    EXPECT_TRUE(t.value(1, "TDate").isNull());
    EXPECT_TRUE(t.value(1, "Tamt").isNull());
    EXPECT_TRUE(t.value(1, "Ano").isNull());
}

TEST(DbaseTableTest, AFolderOrFileThatCannotBeReadIsSaidAsSuch)
{
    QTemporaryDir dir;
    struct Case {
        QString folder;
        QString expected;
    };
    QFile notATable(dir.filePath("OTHER.DBF"));
    ASSERT_TRUE(notATable.open(QIODevice::WriteOnly));
    notATable.write("this is no table");
    notATable.close();
    for (const Case& c : {Case{dir.filePath("missing"), "cannot be read"}, Case{QString(), "cannot be read"},
                          Case{dir.path(), "holds no table"}}) {
        try {
            DbaseTable::open(c.folder, "PIDATATR");
            ADD_FAILURE() << c.folder.toStdString();
        } catch (const DbaseError& e) {
            EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
        }
    }
    EXPECT_THROW(DbaseTable::open(dir.path(), "OTHER"), DbaseError);
}

// A header that claims more records than the file holds (cut short, or a
// count that would take minutes and gigabytes to go through) is refused in
// words before anything is read.
TEST(DbaseTableTest, AFileShorterThanItsHeaderSaysIsRefused)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath("whole.dbf");
    ASSERT_TRUE(writeDbaseTable(whole, {{"Num", 'C', 6}, {"Tamt", 'N', 10, 2}},
                                {{{QByteArray("000001"), 10.0}}, {{QByteArray("000002"), 20.0}}}));
    EXPECT_EQ(DbaseTable::openFile(whole).recordCount(), 2);
    QFile cut(dir.filePath("cut.dbf"));
    QFile::copy(whole, cut.fileName());
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() - 12));  // the last record loses its amount
    cut.close();
    for (const QString& path : {cut.fileName(), fixturePath("dbf/nrec-lies.dbf"), fixturePath("dbf/nrec-huge.dbf"),
                                fixturePath("dbf/count-13873-in-306-bytes.dbf")}) {
        try {
            DbaseTable::openFile(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const DbaseError& e) {
            EXPECT_TRUE(e.text().contains("cut short or damaged")) << e.text().toStdString();
        }
    }
}

// The binary fields of Visual FoxPro, its null flags and a character field
// trimmed only at its end (a leading blank and a marker character stay).
TEST(DbaseTableTest, ReadsTheBinaryFieldsAndNullFlagsOfVisualFoxPro)
{
    QTemporaryDir dir;
    const QDateTime at(QDate(2010, 4, 1), QTime(10, 30));
    ASSERT_TRUE(writeDbaseTable(dir.filePath("T.DBF"),
                                {{"Key", 'C', 8},
                                 {"Count", 'I', 4},
                                 {"Rate", 'B', 8, 2},
                                 {"Cash", 'Y', 8, 4},
                                 {"Stamp", 'T', 8},
                                 {"Note", 'M', 4},
                                 {"Amt", 'N', 10, 2, true}},
                                {{{QByteArray(" \x05 add"), 42, 7.25, 1234.5678, at, QVariant(), QVariant()}},
                                 {{QVariant(), -3, 0.5, 0.0, QVariant(), QVariant(), 15.0}}},
                                DbaseKind::VisualFoxPro));
    const DbaseTable t = DbaseTable::open(dir.path(), "t", DbaseText::TrimRight);
    EXPECT_EQ(t.fieldNames(), (QStringList{"Key", "Count", "Rate", "Cash", "Stamp", "Note", "Amt"}))
        << "the null flags are no field";
    ASSERT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.value(0, "Key").toByteArray(), QByteArray(" \x05 add"));
    EXPECT_EQ(t.value(0, "Count").toInt(), 42);
    EXPECT_EQ(t.value(1, "Count").toInt(), -3);
    EXPECT_DOUBLE_EQ(t.value(0, "Rate").toDouble(), 7.25);
    EXPECT_DOUBLE_EQ(t.value(0, "Cash").toDouble(), 1234.5678);
    EXPECT_EQ(t.value(0, "Stamp").toDateTime(), at);
    EXPECT_TRUE(t.value(1, "Stamp").isNull());
    EXPECT_TRUE(t.value(0, "Note").isNull()) << "a memo is tolerated, not read";
    EXPECT_TRUE(t.value(0, "Amt").isNull()) << "its null flag is set";
    EXPECT_DOUBLE_EQ(t.value(1, "Amt").toDouble(), 15.0);
    EXPECT_TRUE(t.value(1, "Key").isNull());
    EXPECT_EQ(DbaseTable::open(dir.path(), "T").value(0, "Key").toByteArray(), QByteArray("\x05 add"))
        << "trimmed at both ends unless told otherwise";
}

} // namespace
