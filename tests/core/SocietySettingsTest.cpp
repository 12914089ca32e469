#include "core/ErrorDisplay.h"
#include "core/clsINI.h"
#include "platform/Errors.h"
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

TEST_P(SocietySettingsTest, ACommandReadsASectionOnceAndSeesItsOwnWritesAtOnce)
{
    const std::unique_ptr<Database> otherDesk = ts->openAnother();
    const clsINI theirs = clsINI::inDatabase(otherDesk, "Policy.ini");
    ASSERT_TRUE(policy().WriteValue("LOAN1", "ROI", "12"));
    ASSERT_TRUE(policy().WriteValue("LOAN1", "Inte_Posting", "\" Loan Interest \""));
    ASSERT_TRUE(policy().WriteValue("SAVE", "ROI", "4"));
    {
        const SettingsReadOnce once(policy());
        EXPECT_EQ(policy().GetValue(" loan1 ", "roi"), "12");
        // Another desk's change after the command read the section is not
        // mixed into it: its keys are as they stood when it first asked.
        ASSERT_TRUE(theirs.WriteValue("LOAN1", "ROI", "13"));
        ASSERT_TRUE(theirs.WriteValue("LOAN1", "Dayup15", "1"));
        EXPECT_EQ(policy().GetValue("LOAN1", "ROI"), "12");
        EXPECT_EQ(policy().GetValue("LOAN1", "Inte_Posting"), " Loan Interest ");
        EXPECT_EQ(policy().GetValue("LOAN1", "Dayup15", " 0.5 "), "0.5");
        EXPECT_FALSE(policy().HasKey("LOAN1", "Dayup15"));
        // A section first asked now is read now.
        ASSERT_TRUE(theirs.WriteValue("SAVE", "ROI", "4.5"));
        EXPECT_EQ(policy().GetValue("SAVE", "ROI"), "4.5");
        {
            const SettingsReadOnce inner(policy());
            EXPECT_EQ(policy().GetValue("LOAN1", "ROI"), "12") << "a nested scope keeps what the command read";
        }
        EXPECT_EQ(policy().GetValue("LOAN1", "ROI"), "12");
        // The command's own write, through any copy of the file, is read back.
        const clsINI copy = policy();
        ASSERT_TRUE(copy.WriteValue("LOAN1", "StartInt", "D"));
        EXPECT_EQ(policy().GetValue("LOAN1", "StartInt"), "D");
        EXPECT_EQ(policy().GetValue("LOAN1", "ROI"), "13");
        ASSERT_TRUE(copy.DeleteKey("LOAN1", "StartInt"));
        EXPECT_FALSE(policy().HasKey("LOAN1", "StartInt"));
    }
    // Past the command every read is of the database again.
    ASSERT_TRUE(theirs.WriteValue("LOAN1", "ROI", "14"));
    EXPECT_EQ(policy().GetValue("LOAN1", "ROI"), "14");

    // A section that cannot be read stops the command, naming the key asked.
    Database& db = ts->db();
    db.exec("ALTER TABLE SocietySettings RENAME TO SocietySettingsAway");
    {
        const SettingsReadOnce once(policy());
        try {
            policy().GetValue("LOAN1", "ROI");
            ADD_FAILURE() << "read";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().startsWith("The setting [LOAN1] ROI of Policy.ini could not be read"))
                << e.description().toStdString();
        }
    }
    db.exec("ALTER TABLE SocietySettingsAway RENAME TO SocietySettings");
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
