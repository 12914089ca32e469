#include "core/ErrorDisplay.h"
#include "core/clsINI.h"
#include "platform/db/Database.h"
#include "support/TestSession.h"

#include <QFile>

using namespace kovira;
using namespace kovira::test;

namespace {

class SocietySettingsTest : public EngineTest {
protected:
    Session& session() { return ts->session; }
    const clsINI& policy() { return ts->session.PolicyIni; }
};

TEST_P(SocietySettingsTest, ReadAndWrittenAsAFileWasButKeptOnceForEveryDesk)
{
    const clsINI& ini = policy();
    ASSERT_TRUE(ini.isInDatabase());
    ASSERT_TRUE(ini.WriteValue("GENERAL", "Cash", "  CASH A/C "));
    ASSERT_TRUE(ini.WriteValue("SAVE", "ROI", "4"));
    ASSERT_TRUE(ini.WriteValue("general", "DateLock", "Y"));
    EXPECT_EQ(ini.GetValue(" General ", "CASH"), "CASH A/C");
    EXPECT_EQ(ini.GetValue("GENERAL", "Missing", " N "), "N");
    EXPECT_EQ(ini.GetValue("NoSection", "Cash", "x"), "x");
    EXPECT_TRUE(ini.HasKey("save", "roi"));
    EXPECT_FALSE(ini.HasKey("SAVE", "Cash"));
    // A second write replaces the value and keeps the key's place.
    ASSERT_TRUE(ini.WriteValue("GENERAL", "DATELOCK", "N"));
    EXPECT_EQ(ini.GetAllSections(), QStringList({"GENERAL", "SAVE"}));
    EXPECT_EQ(ini.GetAllKeys("GENERAL"), QStringList({"Cash", "DateLock"}));
    EXPECT_TRUE(ini.GetAllKeys("LOAN1").isEmpty());

    // Another desk: its own data folder, its own connection, the same copy.
    const std::unique_ptr<Database> otherDesk = ts->openAnother();
    const clsINI theirs = clsINI::inDatabase(otherDesk, "POLICY.INI");
    EXPECT_EQ(theirs.GetValue("GENERAL", "DateLock"), "N");
    ASSERT_TRUE(theirs.WriteValue("SAVE", "ROI", "4.5"));
    EXPECT_EQ(ini.GetValue("SAVE", "ROI"), "4.5");
    const QList<IniEntry> entries = ini.GetAllEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[2].section + " " + entries[2].key + "=" + entries[2].value, "SAVE ROI=4.5");

    // CompInfo.ini is a file of its own.
    const clsINI company = session().settingsFile("compinfo.ini");
    ASSERT_TRUE(company.isInDatabase());
    EXPECT_TRUE(company.GetAllSections().isEmpty());

    ASSERT_TRUE(ini.DeleteKey("general", "cash"));
    EXPECT_EQ(ini.GetAllKeys("GENERAL"), QStringList{"DateLock"});
    ASSERT_TRUE(ini.DeleteSection("Save"));
    EXPECT_EQ(theirs.GetAllSections(), QStringList{"GENERAL"});
    // Nothing of it lands in the data folder.
    EXPECT_FALSE(QFile::exists(ts->path("Policy.ini")));
}

TEST_P(SocietySettingsTest, WritesCommitAndRollBackWithTheCommandThatMadeThem)
{
    const std::unique_ptr<Database> otherDesk = ts->openAnother();
    const clsINI theirs = clsINI::inDatabase(otherDesk, "Policy.ini");
    ASSERT_TRUE(policy().WriteValue("GENERAL", "Cash", "CASH A/C"));
    {
        Transaction t(ts->db());
        ASSERT_TRUE(policy().WriteValue("GENERAL", "Cash", "CASH"));
        ASSERT_TRUE(policy().WriteValue("GENERAL", "Member", "SHARE CAPITAL"));
        EXPECT_EQ(policy().GetValue("GENERAL", "Cash"), "CASH");
        EXPECT_EQ(theirs.GetValue("GENERAL", "Cash"), "CASH A/C") << "not before the commit";
        // Not committed: as if the desk had died here.
    }
    EXPECT_EQ(policy().GetValue("GENERAL", "Cash"), "CASH A/C");
    EXPECT_FALSE(policy().HasKey("GENERAL", "Member"));
    {
        Transaction t(ts->db());
        ASSERT_TRUE(policy().WriteValue("GENERAL", "Cash", "CASH"));
        t.commit();
    }
    EXPECT_EQ(theirs.GetValue("GENERAL", "Cash"), "CASH");
}

TEST_P(SocietySettingsTest, ASettingThatCannotBeReadStopsTheCommandAndWritesNothing)
{
    Database& db = ts->db();
    ASSERT_TRUE(policy().WriteValue("GENERAL", "CASH", "Cash"));
    db.exec("CREATE TABLE Written (Amt INTEGER)");
    // A command that writes, then reads the head it posts to.
    const auto command = [&] {
        return guarded(session(), "frmSaveTran", "Update", [&] {
            Transaction t(db);
            db.exec("INSERT INTO Written (Amt) VALUES (700)");
            const QString head = policy().GetValue("GENERAL", "CASH", "Default head");
            db.exec("INSERT INTO Written (Amt) VALUES (?)", {head.size()});
            t.commit();
        });
    };
    // The settings cannot be read (their table is not there for this desk).
    db.exec("ALTER TABLE SocietySettings RENAME TO SocietySettingsAway");
    EXPECT_FALSE(command());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Written").toInt(), 0);
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_TRUE(ts->dialogs.errors.last().description.startsWith(
        "The setting [GENERAL] CASH of Policy.ini could not be read, so the command stopped and nothing of it was "
        "saved"))
        << ts->dialogs.errors.last().description.toStdString();
    // Told once what became of the command.
    EXPECT_EQ(ts->dialogs.errors.last().description.count("nothing of it was saved"), 1)
        << ts->dialogs.errors.last().description.toStdString();
    // No box of its own beside the command's: the read said nothing else.
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());

    // Only a key that is absent gives its default.
    db.exec("ALTER TABLE SocietySettingsAway RENAME TO SocietySettings");
    EXPECT_EQ(policy().GetValue("GENERAL", "Absent", "Default head"), "Default head");
    EXPECT_TRUE(command());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Written").toInt(), 2);
}

TEST_P(SocietySettingsTest, ALineBreakIsRefusedOnEveryKindOfSettingsFile)
{
    ASSERT_TRUE(policy().WriteValue("GENERAL", "Cash", "CASH A/C"));
    ASSERT_TRUE(session().LenguageIni.WriteValue("GENERAL", "LengType", "English"));
    for (const clsINI* ini : std::initializer_list<const clsINI*>{&policy(), &session().LenguageIni}) {
        const QList<IniEntry> before = ini->GetAllEntries();
        EXPECT_FALSE(ini->WriteValue("GENERAL", "Cash", "NEW HEAD\r\n[GENERAL]\r\nYearEndPassword=x"));
        EXPECT_TRUE(ini->lastError().contains("line break")) << ini->lastError().toStdString();
        EXPECT_FALSE(ini->WriteValue("GENERAL\n", "Cash", "x"));
        EXPECT_FALSE(ini->WriteValue("GENERAL", "Ca\rsh", "x"));
        const QList<IniEntry> after = ini->GetAllEntries();
        ASSERT_EQ(after.size(), before.size()) << ini->FileName().toStdString();
        for (qsizetype i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].value, before[i].value);
        EXPECT_FALSE(ini->HasKey("GENERAL", "YearEndPassword"));
    }
}

KOVIRA_INSTANTIATE_ENGINES(SocietySettingsTest);

} // namespace
