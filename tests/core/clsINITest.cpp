#include "core/Cp1252.h"
#include "core/clsINI.h"
#include "platform/Errors.h"
#include "support/TestFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kovira;

namespace {

class IniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniTest, SettingTheFileNameCreatesAMissingFileAndLeavesAnExistingOneAlone)
{
    clsINI a(path("New.ini"));
    EXPECT_TRUE(QFileInfo::exists(path("New.ini")));
    EXPECT_EQ(QFileInfo(path("New.ini")).size(), 0);

    write("Old.ini", "[A]\r\nk=v\r\n");
    clsINI b(path("Old.ini"));
    EXPECT_EQ(read("Old.ini"), QByteArray("[A]\r\nk=v\r\n"));

    EXPECT_THROW(clsINI(path("no/such/folder/x.ini")), KoviraError);
}

TEST_F(IniTest, NamesMatchWithoutCaseAndValuesAreTrimmed)
{
    write("Lenguage.ini", "; settings\r\n[General]\r\n err_hand =  Yes  \r\nLoanTrForm=2\r\n");
    clsINI ini(path("Lenguage.ini"));
    EXPECT_EQ(ini.GetValue("GENERAL", "Err_Hand", ""), "Yes");
    EXPECT_EQ(ini.GetValue(" general ", " LoanTrform", ""), "2");
    EXPECT_EQ(ini.GetValue("GENERAL", "Missing", " N "), "N");
    EXPECT_EQ(ini.GetValue("NoSection", "Err_Hand", "x"), "x");
}

TEST_F(IniTest, AValueKeptInItsStoredFormReadsBackAsGiven)
{
    const clsINI ini(path("Stored.ini"));
    for (const char* value : {"CASH A/C", " CASH A/C ", "'Shree'", "\"Shree\"", "\"", "a\"", "'x\"", "", "  ",
                              "\"\" inside \"\""}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(ini.WriteValue("A", "k", settingsStoredForm(QString::fromLatin1(value))));
        EXPECT_EQ(ini.GetValue("A", "k"), QString::fromLatin1(value));
    }
    // A value that reads as it stands is kept as it stands.
    EXPECT_EQ(settingsStoredForm("CASH A/C"), QStringLiteral("CASH A/C"));
    EXPECT_EQ(settingsStoredForm(" CASH A/C "), QStringLiteral("\" CASH A/C \""));
}

TEST_F(IniTest, LongValuesAreReadWhole)
{
    const QString longValue(1000, 'a');
    clsINI ini(path("Rept.ini"));
    ASSERT_TRUE(ini.WriteValue("Report", "Fields", longValue));
    EXPECT_EQ(ini.GetValue("Report", "Fields"), longValue);
}

TEST_F(IniTest, WritesAreSeenByAnotherObjectAndEditsOutsideAtTheNextRead)
{
    clsINI one(path("Policy.ini"));
    clsINI two(path("Policy.ini"));
    ASSERT_TRUE(one.WriteValue("GENERAL", "DateLock", "Y"));
    EXPECT_EQ(two.GetValue("general", "datelock", "N"), "Y");
    ASSERT_TRUE(one.WriteValue("General", "DATELOCK", "N"));  // replaces, keeps one line
    EXPECT_EQ(two.GetAllKeys("GENERAL"), QStringList{"DateLock"});
    EXPECT_EQ(two.GetValue("GENERAL", "DateLock"), "N");

    write("Policy.ini", "[GENERAL]\r\nDateLock=Y\r\n[SAVE]\r\nROI=4\r\n");
    EXPECT_EQ(one.GetValue("GENERAL", "DateLock"), "Y");
    EXPECT_EQ(one.GetAllSections(), (QStringList{"GENERAL", "SAVE"}));

    ASSERT_TRUE(one.WriteValue("GENERAL", "OnlineReceiptPrint", "Y"));
    EXPECT_EQ(one.GetAllKeys("GENERAL"), (QStringList{"DateLock", "OnlineReceiptPrint"}));
    EXPECT_EQ(one.GetValue("SAVE", "ROI"), "4");
}

TEST_F(IniTest, MissingValuesAreWrittenAtOnceAndPresentOnesKept)
{
    write("Lenguage.ini", "[English]\r\nfrmMain=Kept\r\n");
    const clsINI ini(path("Lenguage.ini"));
    int written = -1;
    ASSERT_TRUE(ini.WriteMissingValues({{"english", "FRMMAIN", "Default"}, {"English", "frmSave", "Saving"},
                                        {"Gujarati", "frmSave", "Bachat"}},
                                       &written));
    EXPECT_EQ(written, 2);
    EXPECT_EQ(ini.GetValue("English", "frmMain"), "Kept");
    EXPECT_EQ(ini.GetValue("English", "frmSave"), "Saving");
    EXPECT_EQ(ini.GetValue("Gujarati", "frmSave"), "Bachat");

    // Nothing missing: the file is left as it is.
    const QByteArray before = read("Lenguage.ini");
    const QDateTime stamp = QFileInfo(path("Lenguage.ini")).lastModified();
    ASSERT_TRUE(ini.WriteMissingValues({{"English", "frmSave", "Other"}}, &written));
    EXPECT_EQ(written, 0);
    EXPECT_EQ(read("Lenguage.ini"), before);
    EXPECT_EQ(QFileInfo(path("Lenguage.ini")).lastModified(), stamp);

    // One entry refused refuses them all.
    EXPECT_FALSE(ini.WriteMissingValues({{"English", "frmNew", "New"}, {"English", "frmBad", "two\nlines"}}));
    EXPECT_FALSE(ini.lastError().isEmpty());
    EXPECT_FALSE(ini.HasKey("English", "frmNew"));
}

TEST_F(IniTest, DeleteSectionAndKey)
{
    write("a.ini", "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    clsINI ini(path("a.ini"));
    ASSERT_TRUE(ini.DeleteKey("a", "X"));
    EXPECT_EQ(ini.GetAllKeys("A"), QStringList{"y"});
    ASSERT_TRUE(ini.DeleteSection("A"));
    EXPECT_EQ(ini.GetAllSections(), QStringList{"B"});
    EXPECT_EQ(ini.GetValue("B", "z"), "3");
    EXPECT_TRUE(ini.GetAllKeys("A").isEmpty());
    EXPECT_TRUE(clsINI(path("empty.ini")).GetAllSections().isEmpty());
}

TEST_F(IniTest, GujaratiBytesPassThroughByteForByte)
{
    // Every byte value a legacy Gujarati font uses, the undefined ones included.
    QByteArray caption;
    for (int b = 0x21; b <= 0xFF; ++b)
        if (b != '=' && b != ';' && b != '[' && b != ']' && b != 0x7F)
            caption.append(char(b));
    write("Lenguage.ini", "[Gujarati]\r\ncmdSave=" + caption + "\r\n");
    clsINI ini(path("Lenguage.ini"));
    const QString text = ini.GetValue("Gujarati", "cmdSave");
    EXPECT_EQ(text, fromCp1252(caption));
    EXPECT_EQ(toCp1252(text), caption);
    ASSERT_TRUE(ini.WriteValue("Gujarati", "cmdExit", text));
    EXPECT_EQ(read("Lenguage.ini"), "[Gujarati]\r\ncmdSave=" + caption + "\r\ncmdExit=" + caption + "\r\n");
}

TEST_F(IniTest, SettingsFilesAreFoundWithoutRegardToCase)
{
    write("Lenguage.INI", "[GENERAL]\r\nLengType=Gujarati\r\n");
    EXPECT_EQ(QFileInfo(settingsFilePath(dir.path(), "Lenguage.ini")).fileName(), "Lenguage.INI");
    EXPECT_EQ(QFileInfo(settingsFilePath(dir.path(), "Policy.ini")).fileName(), "Policy.ini");
}

TEST_F(IniTest, ALineBreakInASectionKeyOrValueIsRefusedAndNothingIsWritten)
{
    const QByteArray before = "[GENERAL]\r\nCash=CASH A/C\r\n";
    write("Lenguage.ini", before);
    const clsINI ini(path("Lenguage.ini"));
    struct Case { const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {"GENERAL", "Cash", "NEW HEAD\r\n[GENERAL]\r\nYearEndPassword=x"},
        {"GENERAL", "Cash", "two\nlines"},
        {"GENERAL", "Cash", "carriage\rreturn"},
        {"GENERAL", "Ca\nsh", "x"},
        {"GEN\r\nERAL", "Cash", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ini.WriteValue(c.section, c.key, c.value)) << c.value;
        EXPECT_TRUE(ini.lastError().contains("line break")) << ini.lastError().toStdString();
        EXPECT_EQ(read("Lenguage.ini"), before) << c.value;
    }
    EXPECT_TRUE(ini.WriteValue("GENERAL", "Cash", "CASH"));
    EXPECT_TRUE(ini.lastError().isEmpty());
}

// Run by ProcessesWritingOneFileLoseNoKey, in processes of its own: waits for
// the go file, then writes its keys into the file one by one.
// A file of odd lines (NUL bytes, brackets without their pair, keys that
// look like sections) found by a fuzzer: read whole, each first section and
// key of its name as GetValue reaches it.
TEST_F(IniTest, AFileOfOddLinesIsReadAsGetValueReachesIt)
{
    ASSERT_TRUE(QFile::copy(test::fixturePath("ini/slow-unit.ini"), path("odd.ini")));
    const clsINI ini(path("odd.ini"));
    const QList<IniEntry> entries = ini.GetAllEntries();
    ASSERT_EQ(entries.size(), 13);
    for (const IniEntry& e : entries)
        EXPECT_EQ(ini.GetValue(e.section, e.key), e.value) << e.section.toStdString() << " " << e.key.toStdString();
    EXPECT_EQ(ini.GetAllSections().size(), 9);
    EXPECT_EQ(ini.GetValue("Se#e#", "k"), "=k\u00db= \u00e5vcM");
}

TEST(IniWriterProcess, WritesItsKeys)
{
    const QString file = qEnvironmentVariable("KOVIRA_INI_WRITER_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "started by IniTest.ProcessesWritingOneFileLoseNoKey";
    const QString prefix = qEnvironmentVariable("KOVIRA_INI_WRITER_PREFIX");
    const int count = qEnvironmentVariableIntValue("KOVIRA_INI_WRITER_COUNT");
    for (int wait = 0; !QFile::exists(file + ".go") && wait < 30000; ++wait)
        QThread::msleep(1);
    const clsINI ini(file);
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(ini.WriteValue("GENERAL", prefix + QString::number(i), QString::number(i)))
            << ini.lastError().toStdString();
}

TEST_F(IniTest, ProcessesWritingOneFileLoseNoKey)
{
    write("Lenguage.ini", "[GENERAL]\r\nCash=CASH A/C\r\n");
    const int processes = 4;
    const int keys = 50;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int p = 0; p < processes; ++p) {
        auto writer = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KOVIRA_INI_WRITER_FILE", path("Lenguage.ini"));
        env.insert("KOVIRA_INI_WRITER_PREFIX", QStringLiteral("Desk%1_").arg(p));
        env.insert("KOVIRA_INI_WRITER_COUNT", QString::number(keys));
        writer->setProcessEnvironment(env);
        writer->setProcessChannelMode(QProcess::MergedChannels);
        writer->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=IniWriterProcess.WritesItsKeys"});
        ASSERT_TRUE(writer->waitForStarted());
        writers.push_back(std::move(writer));
    }
    write("Lenguage.ini.go", "");

    // Meanwhile this desk reads: a file being replaced is never read as missing.
    const clsINI reader(path("Lenguage.ini"));
    const QDeadlineTimer deadline(120000);
    for (;;) {
        ASSERT_FALSE(deadline.hasExpired()) << "the writers did not finish";
        EXPECT_EQ(reader.GetValue("GENERAL", "Cash", "<missing>"), "CASH A/C");
        bool running = false;
        for (auto& w : writers) {
            if (w->state() != QProcess::NotRunning)
                w->waitForFinished(1);
            running |= w->state() != QProcess::NotRunning;
        }
        if (!running)
            break;
    }
    for (auto& w : writers) {
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w->exitCode(), 0) << w->readAll().toStdString();
    }
    EXPECT_EQ(reader.GetAllKeys("GENERAL").size(), 1 + processes * keys);
    for (int p = 0; p < processes; ++p)
        for (int i = 0; i < keys; ++i)
            EXPECT_EQ(reader.GetValue("GENERAL", QStringLiteral("Desk%1_%2").arg(p).arg(i), "<lost>"),
                      QString::number(i));
    EXPECT_FALSE(QFile::exists(path("Lenguage.ini.lock")));
}

} // namespace

