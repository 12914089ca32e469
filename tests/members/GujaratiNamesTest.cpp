// The Gujarati names of account holders: one record per account and kind,
// kept as typed, and copied into the five masters in one transaction.

#include "members/GujaratiNames.h"
#include "members/MembersFixture.h"
#include "members/frmGujaratiNameEntry.h"

#include <QTableWidget>

namespace kovira::test {

class GujaratiNamesTest : public MembersTest {
protected:
    static void choose(QWidget& w, const char* name, const QString& item)
    {
        auto* c = w.findChild<QComboBox*>(name);
        ASSERT_NE(c, nullptr) << name;
        c->setCurrentIndex(c->findText(item));
        emit c->activated(c->currentIndex());
    }

    void SetUp() override
    {
        MembersTest::SetUp();
        db().exec("INSERT INTO MMMember (Mno, Name, RAddress, Nominee) VALUES "
                  "('000001', 'Ravi Patel', 'Anand', 'Sita Patel'), ('000002', 'Mina Shah', 'Nadiad', NULL)");
        db().exec("INSERT INTO SaveMast (Sno, Name, Address) VALUES ('000001', 'Ravi Patel', 'Anand')");
        db().exec("INSERT INTO PimaMast (Num, Name, Address) VALUES ('000009', 'Kiran Dave', 'Vasad')");
        db().exec("INSERT INTO PipdaMas (Num, Name, Address) VALUES ('000004', 'Amit Joshi', 'Karamsad')");
        db().exec("INSERT INTO FDMember (AcNo, Name, Address) VALUES ('000003', 'Nita Modi', 'Petlad')");
    }

    void save(const QString& acNo, const QString& kind, const QString& name, const QString& address)
    {
        GujaratiRecord r;
        r.AcNo = acNo;
        r.M_Type = kind;
        r.Name = name;
        r.RAddress = address;
        SaveGujaratiName(db(), r);
    }

    // The names and addresses of the five masters, one text.
    QString masters()
    {
        QStringList out;
        for (const char* sql : {"SELECT Name || '/' || COALESCE(RAddress, '') FROM MMMember ORDER BY Mno",
                                "SELECT Name || '/' || Address FROM SaveMast", "SELECT Name || '/' || Address FROM PimaMast",
                                "SELECT Name || '/' || Address FROM PipdaMas", "SELECT Name || '/' || Address FROM FDMember"}) {
            QSqlQuery q = db().query(QString::fromLatin1(sql));
            while (q.next())
                out << q.value(0).toString();
        }
        return out.join(QLatin1Char('|'));
    }
};

TEST_P(GujaratiNamesTest, TwoSavesOfAnAccountKeepOneRecordAndEveryCharacter)
{
    auto s = open<frmGujaratiNameEntry>();
    choose(*s, "Combo1", "MEMB");
    QTableWidget* grid = s->grid();
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setCurrentCell(0, 0);
    EXPECT_EQ(text(*s, "txtName"), "Ravi Patel");
    EXPECT_EQ(text(*s, "txtNominee"), "Sita Patel");

    // Gujarati letters are punctuation codes of the display font.
    const QString name = QStringLiteral("rvI{ pTeL's");
    type(*s, "txtGName", name);
    type(*s, "txtPhone1", "2411");
    click(*s, "cmdUpdate");
    type(*s, "txtGRAddress", "AaNa{d");
    click(*s, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GujaratiName WHERE AcNo = '000001' AND M_Type = 'MEMB'"), 1);
    const auto kept = ReadGujaratiName(db(), "000001", "MEMB");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Name, name);
    EXPECT_EQ(kept->RAddress, "AaNa{d");
    EXPECT_EQ(kept->Phone1, "2411");
    EXPECT_TRUE(value("SELECT Mobile FROM GujaratiName").toString().isEmpty());
    EXPECT_FALSE(value("SELECT Mobile FROM GujaratiName").isNull());

    // The other member shows empty Gujarati fields; the same number under
    // another kind is a record of its own.
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(text(*s, "txtGName"), "");
    choose(*s, "Combo1", "SAVE");
    grid->setCurrentCell(0, 0);
    type(*s, "txtGName", "sevIN{");
    click(*s, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GujaratiName WHERE AcNo = '000001'"), 2);
}

TEST_P(GujaratiNamesTest, UpdateNameCopiesIntoTheMastersAndLeavesAnEmptyValueAlone)
{
    save("000001", "MEMB", "rvI{", "AaNa{d");
    save("000002", "MEMB", "", "nDIyad");   // no name: the member keeps its own
    save("000001", "SAVE", "rvI{ s", "");   // no address: the account keeps its own
    save("000099", "PIMA", "kaeI", "kaeI"); // no such account: nothing
    auto s = open<frmGujaratiNameEntry>();

    // No leaves every master as it was.
    const QString before = masters();
    dialogs().answers.enqueue(Answer::No);
    click(*s, "cmdUpdateName");
    EXPECT_EQ(masters(), before);

    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdUpdateName");
    EXPECT_EQ(dialogs().messages.last().text, "Over");
    EXPECT_EQ(value("SELECT RAddress FROM MMMember WHERE Mno = '000001'").toString(), "AaNa{d");
    EXPECT_EQ(value("SELECT Name FROM MMMember WHERE Mno = '000001'").toString(), "rvI{");
    EXPECT_EQ(value("SELECT Name FROM MMMember WHERE Mno = '000002'").toString(), "Mina Shah");
    EXPECT_EQ(value("SELECT RAddress FROM MMMember WHERE Mno = '000002'").toString(), "nDIyad");
    EXPECT_EQ(value("SELECT Name FROM SaveMast").toString(), "rvI{ s");
    EXPECT_EQ(value("SELECT Address FROM SaveMast").toString(), "Anand");
    EXPECT_EQ(value("SELECT Name FROM PimaMast").toString(), "Kiran Dave");
}

TEST_P(GujaratiNamesTest, AFailureInTheCopyLeavesAllFiveMastersAsTheyWere)
{
    save("000001", "MEMB", "rvI{", "AaNa{d");
    save("000004", "PIPG", "AmIt", "krmsd");
    save("000009", "PIMA", "kIrN", "vasd");
    save("000003", "FIXD", "nIta", "peTlad");
    save("000001", "SAVE", "rvI{ s", "AaNa{d s");
    const QString before = masters();
    // The last master copied into refuses its write.
    db().exec("ALTER TABLE SaveMast RENAME TO SaveMastAway");
    db().exec("CREATE TABLE SaveMast (Sno VARCHAR(6))");
    EXPECT_THROW(CopyGujaratiNamesIntoMasters(db()), DbError);
    EXPECT_EQ(value("SELECT Name FROM MMMember WHERE Mno = '000001'").toString(), "Ravi Patel");
    db().exec("DROP TABLE SaveMast");
    db().exec("ALTER TABLE SaveMastAway RENAME TO SaveMast");
    EXPECT_EQ(masters(), before);
}

TEST_P(GujaratiNamesTest, SaveNeedsAKindAndAnAccount)
{
    auto s = open<frmGujaratiNameEntry>();
    type(*s, "txtGName", "rvI{");
    click(*s, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GujaratiName"), 0);
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().messages.last().text.contains("kind of account"));
}

KOVIRA_INSTANTIATE_ENGINES(GujaratiNamesTest);

} // namespace kovira::test
