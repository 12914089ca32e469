#include "core/Cp1252.h"
#include "core/clsINI.h"
#include "core/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
