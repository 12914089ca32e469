// The dBase table reader: fields and records in stored order, deleted
// records left out, values by the field's type, and what it says about a
// folder or file it cannot read.

#include "platform/dbase/DbaseTable.h"
#include "platform/dbase/DbaseCodePages.h"
#include "support/DbaseFiles.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
    EXPECT_TRUE(t.value(0, "Note").isNull()) << "a memo that names no block is empty";
    EXPECT_TRUE(t.value(0, "Amt").isNull()) << "its null flag is set";
    EXPECT_DOUBLE_EQ(t.value(1, "Amt").toDouble(), 15.0);
    EXPECT_TRUE(t.value(1, "Key").isNull());
    EXPECT_EQ(DbaseTable::open(dir.path(), "T").value(0, "Key").toByteArray(), QByteArray("\x05 add"))
        << "trimmed at both ends unless told otherwise";
}

// A number, date or logical field that holds no value of its type is read as
// the text it holds, never as empty, and said to be a fault of its record:
// what dBase writes for a number too wide, letters, a number too large for
// its field, a day that is none. Blanks and zeros are empty and no fault.
TEST(DbaseTableTest, AValueNotOfItsFieldsTypeIsReadAsItsTextAndIsAFault)
{
    struct Case {
        const char* field;
        QByteArray text;
        const char* fault;  // nullptr: a value of its type
        QVariant value;
    };
    const QList<Case> cases{
        {"Amt", "**************", "too wide", {}},
        {"Amt", "12a4", "is not a number", {}},
        {"Amt", "12O.50", "is not a number", {}},
        {"Amt", "-nan", "is not a number", {}},
        {"Amt", "nan", "is not a number", {}},
        {"Amt", "inf", "is not a number", {}},
        {"Amt", "1e307", "too large", {}},
        {"Amt", "1e300", "too large", {}},
        {"Amt", "-", "is not a number", {}},
        {"Amt", "1 500.00", "is not a number", {}},
        {"Amt", "-1500.25", nullptr, -1500.25},
        {"Amt", "1e5", nullptr, 100000.0},
        {"Amt", "123456789012", "more digits before its point", {}},
        {"Amt", "-12345678901", "more digits before its point", {}},
        {"Amt", "12345678901.25", nullptr, 12345678901.25},
        {"Amt", "1039.005", "more decimals than the 2", {}},
        {"Amt", "1039.0049", "more decimals than the 2", {}},
        {"Amt", "1.039005e3", "more decimals than the 2", {}},
        {"Amt", ".50", nullptr, 0.5},
        {"Count", "5.5", "has decimals, which its whole-number field does not hold", {}},
        {"Count", "12345678", nullptr, 12345678.0},
        // Decimals declared beyond the field's width are told as declared.
        {"Wide", "12.5", "(12 wide, declared with 14 decimals, of which it holds 10)", {}},
        {"Wide", "1.0000000001", nullptr, 1.0000000001},
        {"Amt", "", nullptr, {}},
        {"Opened", "2010AB01", "is not a date", {}},
        {"Opened", "20100231", "is not a date", {}},
        {"Opened", "2010-3-", "is not a date", {}},
        {"Opened", "99999999", "is not a date", {}},
        {"Opened", "20101301", "is not a date", {}},
        {"Opened", "20100331", nullptr, QDate(2010, 3, 31)},
        {"Opened", "00000000", nullptr, {}},
        {"Opened", "", nullptr, {}},
        {"Paid", "X", "is not a logical value", {}},
        {"Paid", "?", nullptr, {}},
        {"Paid", QByteArray(1, '\0'), nullptr, {}},
    };
    for (const DbaseKind kind : {DbaseKind::DBase3, DbaseKind::VisualFoxPro}) {
        QTemporaryDir dir;
        QList<DbaseRecord> records;
        for (const Case& c : cases) {
            const QString field = QString::fromLatin1(c.field);
            records.append({{field == "Amt" ? QVariant(c.text) : QVariant(), field == "Opened" ? QVariant(c.text) : QVariant(),
                             field == "Paid" ? QVariant(c.text) : QVariant(), field == "Count" ? QVariant(c.text) : QVariant(),
                             field == "Wide" ? QVariant(c.text) : QVariant()}});
        }
        ASSERT_TRUE(writeDbaseTable(dir.filePath("T.DBF"),
                                    {{"Amt", 'N', 14, 2}, {"Opened", 'D', 8}, {"Paid", 'L', 1}, {"Count", 'N', 8},
                                     {"Wide", 'N', 12, 14}},
                                    records, kind));
        const DbaseTable t = DbaseTable::open(dir.path(), "T");
        ASSERT_EQ(t.recordCount(), cases.size());
        for (int r = 0; r < cases.size(); ++r) {
            const Case& c = cases[r];
            const int f = t.fieldIndex(QString::fromLatin1(c.field));
            SCOPED_TRACE(c.text.toStdString());
            if (!c.fault) {
                EXPECT_EQ(t.value(r, f), c.value);
                EXPECT_EQ(t.fault(r, f), QString());
                continue;
            }
            EXPECT_EQ(t.value(r, f).toByteArray(), c.text) << "read as the text it holds";
            EXPECT_TRUE(t.fault(r, f).contains(QLatin1String(c.fault))) << t.fault(r, f).toStdString();
            EXPECT_TRUE(t.faultText(r, f).startsWith(QStringLiteral("record %1: the field %2 holds \"%3\", which ")
                                                         .arg(r + 1)
                                                         .arg(QLatin1String(c.field), QString::fromLatin1(c.text))))
                << t.faultText(r, f).toStdString();
        }
    }
}

// The binary double of Visual FoxPro that is not finite is a fault too.
TEST(DbaseTableTest, ABinaryNumberThatIsNotFiniteIsAFault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeDbaseTable(dir.filePath("T.DBF"), {{"Rate", 'B', 8, 2}},
                                {{{std::numeric_limits<double>::infinity()}}, {{std::nan("")}}, {{7.5}}},
                                DbaseKind::VisualFoxPro));
    const DbaseTable t = DbaseTable::open(dir.path(), "T");
    EXPECT_EQ(t.fault(0, 0), "is not a number");
    EXPECT_EQ(t.fault(1, 0), "is not a number");
    EXPECT_EQ(t.fault(2, 0), QString());
    EXPECT_DOUBLE_EQ(t.value(2, 0).toDouble(), 7.5);
}

// A header that cannot describe its records is refused naming the file: a
// field of no width (a few kilobytes of records would be thousands of
// fields), a varchar of no width (its value would run to the end of the
// file), a table whose only field is the hidden null flags, records past
// the count of its header.
TEST(DbaseTableTest, AHeaderThatCannotDescribeItsRecordsIsRefused)
{
    QTemporaryDir dir;
    const QList<DbaseField> fields{{"Num", 'C', 6}, {"Tamt", 'N', 10, 2}};
    QByteArray more = dbaseTableBytes(fields, {{{QByteArray("000001"), 10.0}}, {{QByteArray("000002"), 20.0}},
                                               {{QByteArray("000003"), 30.0}, true}, {{QByteArray("000004"), 40.0}}});
    more[4] = char(1);  // the header counts one record of four
    QFile file(dir.filePath("more.dbf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(more);
    file.close();
    struct Case {
        QString path;
        const char* said;
    };
    for (const Case& c : {Case{file.fileName(), "the file holds 3 records more than the 1 its header counts"},
                          Case{fixturePath("former/width0-20x100.dbf"), "is 0 bytes wide"},
                          Case{fixturePath("former/varchar0-100.dbf"), "is 0 bytes wide"},
                          Case{fixturePath("former/varchar-fuzz.dbf"), "is 0 bytes wide"},
                          Case{fixturePath("former/nullflags-only.dbf"), "names no field"},
                          Case{fixturePath("former/nullflags-fuzz-1.dbf"), "names no field"},
                          Case{fixturePath("former/nullflags-fuzz-2.dbf"), "names no field"}}) {
        try {
            DbaseTable::openFile(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const DbaseError& e) {
            EXPECT_TRUE(e.text().contains(c.path)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QLatin1String(c.said))) << e.text().toStdString();
        }
    }
}

// A memo is read by its own pointer in every memo form and block length:
// the four bytes of Visual FoxPro are a block's number, blanks (0x20) and
// NULs among them, and only 0 is none; the ten characters of dBase and
// FoxPro 2 are digits padded by blanks, NULs or zeros. A block inside the
// file's header, or past its end, is a fault of its record.
TEST(DbaseTableTest, AMemoIsReadByItsOwnPointerInEveryFormAndBlockLength)
{
    struct Form {
        DbaseKind kind;
        MemoForm memo;
        const char* file;
        QList<int> blockLengths;
    };
    struct Text {
        qint64 block;
        QByteArray text;
    };
    const QList<Text> texts{{32, "RAMESH PATEL"}, {8192, "JV 2 INTEREST BOOKED"}, {8224, "OPENING ADJ"}};
    for (const Form& form : {Form{DbaseKind::DBase3, MemoForm::DBase3, "T.DBT", {512}},
                             Form{DbaseKind::DBase4, MemoForm::DBase4, "T.DBT", {512, 1024}},
                             Form{DbaseKind::FoxPro2, MemoForm::FoxPro, "T.FPT", {1, 32, 64, 512}},
                             Form{DbaseKind::VisualFoxPro, MemoForm::FoxPro, "T.FPT", {1, 32, 64, 512}}}) {
        const bool binary = form.kind == DbaseKind::VisualFoxPro;
        for (const int length : form.blockLengths) {
            SCOPED_TRACE(QStringLiteral("%1, blocks of %2").arg(form.file).arg(length).toStdString());
            QTemporaryDir dir;
            QList<std::pair<qint64, QByteArray>> held;
            for (const Text& t : texts)
                if (t.block * length >= 512)
                    held.append({t.block, t.text});
            QFile memo(dir.filePath(form.file));
            ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
            memo.write(dbaseMemoBytesAt(form.memo, held, length));
            memo.close();
            // Pointers to the three texts (block 32 is 20 00 00 00 in four
            // bytes, 8192 is 00 20 00 00, 8224 is 20 20 00 00), then to none.
            const QList<QByteArray> pointers =
                binary ? QList<QByteArray>{dbaseMemoPointer(form.kind, 32), dbaseMemoPointer(form.kind, 8192),
                                           dbaseMemoPointer(form.kind, 8224), QByteArray(4, '\0'), QByteArray(4, ' ')}
                       : QList<QByteArray>{"        32", QByteArray("8192") + QByteArray(6, '\0'), "0000008224",
                                           QByteArray(10, '\0'), QByteArray(10, ' ')};
            QList<DbaseRecord> records;
            for (const QByteArray& p : pointers)
                records.append({{QByteArray("V") + QByteArray::number(records.size() + 1), p}});
            ASSERT_TRUE(writeDbaseTable(dir.filePath("T.DBF"), {{"Vno", 'C', 4}, {"Narr", 'M', binary ? 4 : 10}},
                                        records, form.kind));
            const DbaseTable t = DbaseTable::open(dir.path(), "T");
            for (int r = 0; r < texts.size(); ++r) {
                SCOPED_TRACE(texts[r].block);
                if (texts[r].block * length >= 512) {
                    EXPECT_EQ(t.fault(r, 1), QString());
                    EXPECT_EQ(t.value(r, 1).toByteArray(), texts[r].text);
                } else {
                    EXPECT_TRUE(t.fault(r, 1).contains(QStringLiteral("names block %1 of its memo file %2: the file "
                                                                      "holds no such block")
                                                           .arg(texts[r].block)
                                                           .arg(QLatin1String(form.file))))
                        << t.fault(r, 1).toStdString();
                }
            }
            EXPECT_TRUE(t.value(3, 1).isNull()) << "block 0, or a blank pointer, is no memo";
            EXPECT_EQ(t.fault(3, 1), QString());
            if (binary) {
                // Four blanks are block 538976288, which the file does not hold.
                EXPECT_TRUE(t.faultText(4, 1).startsWith("record 5: the field Narr holds \"538976288\", which names "
                                                         "block 538976288 of its memo file T.FPT"))
                    << t.faultText(4, 1).toStdString();
            } else {
                EXPECT_TRUE(t.value(4, 1).isNull());
                EXPECT_EQ(t.fault(4, 1), QString());
            }
        }
    }
}

// Each text of a memo file is one record's: a record that points to the
// block of an earlier record's text, or to a block inside a text of more
// blocks, is a fault naming the file, the record whose text it is and its
// field; the earlier record keeps its text.
TEST(DbaseTableTest, AMemoBlockTakenByOneRecordIsAFaultOfAnother)
{
    struct Form {
        DbaseKind kind;
        MemoForm memo;
        const char* file;
    };
    const QByteArray opening("OPENING ADJ \x96 MEMBER\x92S A/C");
    const QByteArray interest = QByteArray("JV 2 INTEREST BOOKED ") + QByteArray(700, '.');
    for (const Form& form : {Form{DbaseKind::DBase3, MemoForm::DBase3, "T.DBT"},
                             Form{DbaseKind::DBase4, MemoForm::DBase4, "T.DBT"},
                             Form{DbaseKind::FoxPro2, MemoForm::FoxPro, "T.FPT"},
                             Form{DbaseKind::VisualFoxPro, MemoForm::FoxPro, "T.FPT"}}) {
        SCOPED_TRACE(form.file);
        QTemporaryDir dir;
        QList<int> blocks;
        QFile memo(dir.filePath(form.file));
        ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
        memo.write(dbaseMemoBytes(form.memo, {opening, interest}, &blocks));
        memo.close();
        const auto to = [&](qint64 block) { return dbaseMemoPointer(form.kind, block); };
        const int width = form.kind == DbaseKind::VisualFoxPro ? 4 : 10;
        ASSERT_TRUE(writeDbaseTable(dir.filePath("T.DBF"), {{"Narr", 'M', width}, {"Note", 'M', width}},
                                    {{{to(blocks[0]), QVariant()}},
                                     {{to(blocks[1]), QVariant()}},
                                     {{to(blocks[0]), QVariant()}},
                                     {{QVariant(), to(blocks[1] + 1)}}},
                                    form.kind));
        const DbaseTable t = DbaseTable::open(dir.path(), "T");
        EXPECT_EQ(t.value(0, 0).toByteArray(), opening);
        EXPECT_EQ(t.value(1, 0).toByteArray(), interest);
        EXPECT_EQ(t.fault(0, 0), QString());
        EXPECT_EQ(t.fault(1, 0), QString());
        EXPECT_EQ(t.fault(2, 0), QStringLiteral("names block %1 of its memo file %2, which holds the text of record 1's "
                                                "Narr")
                                     .arg(blocks[0])
                                     .arg(QLatin1String(form.file)));
        EXPECT_FALSE(t.value(2, 0).toByteArray().contains("OPENING"));
        // A block inside the second text, by the other memo field.
        EXPECT_TRUE(t.fault(3, 1).startsWith(QStringLiteral("names block %1 of its memo file %2")
                                                 .arg(blocks[1] + 1)
                                                 .arg(QLatin1String(form.file))))
            << t.fault(3, 1).toStdString();
        EXPECT_FALSE(t.value(3, 1).toByteArray().contains("...")) << "the tail of another record's text";
    }
}

// Each language driver byte of a header names the code page the language
// driver lists give it; every other byte is read as Windows-1252, those of
// Windows-1252 itself (and none) as known, the rest as unknown. One text per
// code page shows it read by that page.
TEST(DbaseTableTest, EachLanguageDriverByteNamesItsCodePage)
{
    struct Page {
        QList<int> drivers;
        const char* page;  // "": Windows-1252
        QByteArray bytes;
        const char16_t* text;
    };
    const QList<Page> pages{
        {{0x01, 0x09, 0x0B, 0x0D, 0x0F, 0x11, 0x15, 0x18, 0x19, 0x1B}, "IBM437", "M\x9ALLER", u"MÜLLER"},
        {{0x02, 0x0A, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x1A, 0x1D, 0x25, 0x37}, "IBM850", "S\x9DREN", u"SØREN"},
        {{0x1F, 0x22, 0x23, 0x40, 0x64, 0x87}, "IBM852", "\x9D\xA2" "dz", u"Łódz"},
        {{0x08, 0x17, 0x66}, "IBM865", "J\x9BRGEN \xAF", u"JøRGEN ¤"},
        {{0x26, 0x65}, "IBM866", "\x90\x80\x8C \x8F\x80\x92\x88\x8B", u"РАМ ПАТИЛ"},
        {{0x6B, 0x88}, "IBM857", "\x98ZM\x98R", u"İZMİR"},
        {{0x6A, 0x86}, "IBM737", "\x80\x87\x86\x8C\x80", u"ΑΘΗΝΑ"},
        {{0x7C}, "windows-874", "\xA1\xA2", u"กข"},
        {{0xC8}, "windows-1250", "\x8A" "tefan", u"Štefan"},
        {{0xC9}, "windows-1251", "\xD0\xC0\xCC \xCF\xC0\xD2\xC8\xCB", u"РАМ ПАТИЛ"},
        {{0xCB}, "windows-1253", "\xC1\xC8\xC7\xCD\xC1", u"ΑΘΗΝΑ"},
        {{0xCA}, "windows-1254", "\xDDZM\xDDR", u"İZMİR"},
        {{0x7D}, "windows-1255", "\xE0\xE1", u"אב"},
        {{0x7E}, "windows-1256", "\xC7\xC8", u"اب"},
        {{0xCC}, "windows-1257", "\xD0IAULIAI", u"ŠIAULIAI"},
        {{0x00, 0x03, 0x57, 0x58, 0x59}, "", {}, nullptr},
    };
    QTemporaryDir dir;
    QByteArray bytes = dbaseTableBytes({{"MName", 'C', 10}}, {});
    for (int driver = 0; driver < 256; ++driver) {
        SCOPED_TRACE(QStringLiteral("0x%1").arg(driver, 2, 16, QLatin1Char('0')).toStdString());
        const auto page = std::find_if(pages.cbegin(), pages.cend(), [&](const Page& p) { return p.drivers.contains(driver); });
        bytes[29] = char(driver);
        QFile file(dir.filePath("T.DBF"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const DbaseTable t = DbaseTable::openFile(file.fileName());
        EXPECT_EQ(t.languageDriver(), driver);
        EXPECT_EQ(t.knowsLanguageDriver(), page != pages.cend());
        EXPECT_EQ(t.codePage(), page != pages.cend() ? QByteArray(page->page) : QByteArray());
        if (page != pages.cend() && page->text) {
            int none = -1;
            EXPECT_EQ(decodeCodePage(t.codePage(), page->bytes, &none), QString::fromUtf16(page->text));
            EXPECT_EQ(none, -1);
        }
    }
}

// A header of a form the reader does not take, and a memo file of another
// table, are refused in words that say what the file is and how to bring it
// in: a dBase 7 table (its language driver's name after the first 32 bytes,
// fields of 48 bytes), with or without a memo file; a dBase IV memo file
// whose header names another table. One that names its own table, in any
// letter case, or none, is read.
TEST(DbaseTableTest, ATableOfAnotherFormOrAMemoFileOfAnotherTableIsRefusedSayingWhatItIs)
{
    QTemporaryDir dir;
    for (const quint8 version : {quint8(0x04), quint8(0x8C)}) {
        SCOPED_TRACE(int(version));
        // A level-7 header: 68 bytes, one field descriptor of 48, its end.
        QByteArray bytes(68 + 48 + 1, '\0');
        bytes[0] = char(version);
        bytes[4] = char(1);
        bytes[8] = char(bytes.size());
        bytes[10] = char(1 + 6);
        bytes.replace(32, 8, "DBWINUS0");
        bytes.replace(68, 3, "Num");
        bytes[68 + 32] = 'C';
        bytes[68 + 33] = char(6);
        bytes[68 + 48] = '\x0D';
        bytes += " 000001";
        bytes += '\x1A';
        QFile file(dir.filePath("LEVEL7.DBF"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        try {
            DbaseTable::openFile(file.fileName());
            ADD_FAILURE() << "read";
        } catch (const DbaseError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("The table \"%1\" is a dBase 7 table").arg(file.fileName())))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains("as a dBase IV or FoxPro table")) << e.text().toStdString();
            EXPECT_FALSE(e.text().contains("DBWINUS0")) << e.text().toStdString();
        }
    }

    struct Memo {
        QByteArray names;
        bool read;
    };
    for (const Memo& m : {Memo{"CASHBK00", false}, Memo{"jentry00", true}, Memo{"", true}}) {
        SCOPED_TRACE(m.names.toStdString());
        QList<int> blocks;
        QByteArray memo = dbaseMemoBytes(MemoForm::DBase4, {"JV 7 SALARY"}, &blocks);
        memo.replace(8, m.names.size(), m.names);
        QFile file(dir.filePath("Jentry00.DBT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(memo);
        file.close();
        ASSERT_TRUE(writeDbaseTable(dir.filePath("Jentry00.DBF"), {{"JNARRATION", 'M', 10}},
                                    {{{dbaseMemoPointer(DbaseKind::DBase4, blocks[0])}}}, DbaseKind::DBase4));
        try {
            const DbaseTable t = DbaseTable::open(dir.path(), "Jentry00");
            EXPECT_TRUE(m.read);
            EXPECT_EQ(t.value(0, 0).toByteArray(), QByteArray("JV 7 SALARY"));
        } catch (const DbaseError& e) {
            EXPECT_FALSE(m.read) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("The memo file \"%1\" beside the table \"%2\" is the memo file "
                                                         "of the table CASHBK00")
                                              .arg(dir.filePath("Jentry00.DBT"), dir.filePath("Jentry00.DBF"))))
                << e.text().toStdString();
        }
    }
}

// A header that counts one record more than the file holds, over the
// padding after its last record (NULs, or the end mark and blanks), makes
// of the padding no record: each of its fields is a fault of it.
TEST(DbaseTableTest, PaddingTheHeaderCountsAsARecordIsAFaultOfThatRecord)
{
    QTemporaryDir dir;
    const QList<DbaseField> fields{{"Num", 'C', 6}, {"Tamt", 'N', 10, 2}, {"TDate", 'D', 8}};
    const QByteArray sound = dbaseTableBytes(fields, {{{QByteArray("000001"), 10.0, QDate(2009, 4, 1)}}});
    struct Case {
        const char* what;
        QByteArray padding;
        const char* byte;
    };
    for (const Case& c : {Case{"NULs", QByteArray(25, '\0'), "0x00"},
                          Case{"the end mark and blanks", QByteArray("\x1A") + QByteArray(24, ' '), "0x1a"}}) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = sound.chopped(1) + c.padding;
        bytes[4] = char(2);
        QFile file(dir.filePath("T.DBF"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const DbaseTable t = DbaseTable::openFile(file.fileName());
        ASSERT_EQ(t.recordCount(), 2);
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(t.fault(0, f), QString());
            EXPECT_TRUE(t.fault(1, f).startsWith(QStringLiteral("lies in padding, not in a record: the record begins "
                                                                "with the byte %1")
                                                     .arg(QLatin1String(c.byte))))
                << t.fault(1, f).toStdString();
        }
        EXPECT_TRUE(t.faultText(1, 1).startsWith("record 2: the field Tamt holds")) << t.faultText(1, 1).toStdString();
    }
}

// A date and time of Visual FoxPro: eight zeros or blanks are empty; a day
// number of 0 or below beside anything else is no date, and a fault.
TEST(DbaseTableTest, ADateAndTimeOfNoDayIsAFaultAndABlankOneIsEmpty)
{
    QTemporaryDir dir;
    const auto stamp = [](qint32 day, qint32 ms) {
        QByteArray b(8, '\0');
        qToLittleEndian<qint32>(day, b.data());
        qToLittleEndian<qint32>(ms, b.data() + 4);
        return b;
    };
    struct Case {
        QByteArray stored;
        QVariant read;  // null: empty, or (with fault) the stored bytes
        bool fault;
    };
    const QDate day(2010, 4, 1);
    const QList<Case> cases{
        {QByteArray(8, '\0'), QVariant(), false},
        {QByteArray(8, ' '), QVariant(), false},
        {stamp(qint32(day.toJulianDay()), 0), QDateTime(day, QTime(0, 0)), false},
        {stamp(0, 36000000), QVariant(), true},
        {stamp(-1, 0), QVariant(), true},
        {stamp(-2455288, 0), QVariant(), true},
        {stamp(qint32(day.toJulianDay()), -5), QVariant(), true},
    };
    QList<DbaseRecord> records;
    for (const Case& c : cases)
        records.append({{c.stored}});
    ASSERT_TRUE(writeDbaseTable(dir.filePath("T.DBF"), {{"TDate", 'T', 8}}, records, DbaseKind::VisualFoxPro));
    const DbaseTable t = DbaseTable::open(dir.path(), "T");
    for (int r = 0; r < cases.size(); ++r) {
        SCOPED_TRACE(r);
        if (cases[r].fault) {
            EXPECT_EQ(t.fault(r, 0), QStringLiteral("is not a date and time"));
            EXPECT_FALSE(t.value(r, 0).isNull());
        } else {
            EXPECT_EQ(t.fault(r, 0), QString());
            EXPECT_EQ(t.value(r, 0), cases[r].read);
        }
    }
}

} // namespace
