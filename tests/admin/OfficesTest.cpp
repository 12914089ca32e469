// The offices: kept on the record navigator by their ids, refused removal
// while members carry them, held under an audit mark, and placed in the
// office order.

#include "admin/Offices.h"
#include "admin/frmArrangeFirm.h"
#include "admin/frmFirmManagement.h"
#include "forms/QtScreenHost.h"
#include "masters/MastersFixture.h"

#include <QPlainTextEdit>
#include <QTableWidget>

namespace kovira::test {

class OfficesTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        session().LenguageIni.WriteValue("ERRENG", "7", "This ID already exists.");
        db().exec("INSERT INTO MMFirmms (OfficeID, Name, Address) VALUES ('P1', 'Post Office', 'Station Road')");
    }
    void TearDown() override { setNamedScreenOpener(nullptr); }

    QString stored(const char* column, const QString& id)
    {
        return value(QStringLiteral("SELECT %1 FROM MMFirmms WHERE OfficeID = ?").arg(QLatin1String(column)), {id})
            .toString();
    }
};

TEST_P(OfficesTest, AnOfficeIsAddedShownChangedAndKeptWhileAMemberCarriesIt)
{
    auto s = open<frmFirmManagement>();
    EXPECT_EQ(edit(*s, "txtOfficeID")->text(), "P1");
    EXPECT_TRUE(edit(*s, "txtName")->isReadOnly());

    click(*s, "cmdAdd");
    type(*s, "txtOfficeID", "R7");
    type(*s, "txtName", "Railway Workshop");
    type(*s, "txtPhone1", "0265-2411");
    type(*s, "txtTo_Whom", "The Manager");
    click(*s, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(stored("Name", "R7"), "Railway Workshop");
    EXPECT_EQ(stored("To_Whom", "R7"), "The Manager");
    // The saved office is shown, locked again; it has no place in the order yet.
    EXPECT_EQ(edit(*s, "txtOfficeID")->text(), "R7");
    EXPECT_TRUE(edit(*s, "txtName")->isReadOnly());
    EXPECT_TRUE(value("SELECT OrderID FROM MMFirmms WHERE OfficeID = 'R7'").isNull());

    // Unlocked and changed; its id stays as stored.
    s->unlockRecord();
    EXPECT_TRUE(edit(*s, "txtOfficeID")->isReadOnly());
    type(*s, "txtName", "Railway Workshop No. 2");
    click(*s, "cmdUpdate");
    EXPECT_EQ(stored("Name", "R7"), "Railway Workshop No. 2");

    // A member carries it: Remove is refused and the office stays.
    db().exec("INSERT INTO MMMember (Mno, Name, OID2) VALUES ('000001', 'Ravi Patel', 'r7')");
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms WHERE OfficeID = 'R7'"), 1);
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().messages.last().text.contains("1 member(s)")) << dialogs().messages.last().text.toStdString();

    // Once no member carries it, Remove asks (message 13) and removes it.
    db().exec("UPDATE MMMember SET OID2 = NULL");
    dialogs().clear();
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(messagesNumbered(13), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms WHERE OfficeID = 'R7'"), 0);
}

TEST_P(OfficesTest, AnIdInUseAtAddShowsThatOfficeForChanges)
{
    auto s = open<frmFirmManagement>();
    click(*s, "cmdAdd");
    type(*s, "txtOfficeID", "p1");
    focus(*s, "txtName");
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_EQ(edit(*s, "txtName")->text(), "Post Office");
    EXPECT_FALSE(s->addMode());
    EXPECT_FALSE(edit(*s, "txtName")->isReadOnly());
    type(*s, "txtName", "Head Post Office");
    click(*s, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMFirmms"), 1);
    EXPECT_EQ(stored("Name", "P1"), "Head Post Office");
}

TEST_P(OfficesTest, AnAuditMarkOtherThanAKeepsTheOfficeAsStored)
{
    struct Case {
        const char* mark;  // nullptr: no mark
        bool changed;
    };
    for (const Case& c : {Case{"X", false}, Case{"A", true}, Case{nullptr, true}, Case{"", true}}) {
        db().exec("UPDATE MMFirmms SET Name = 'Post Office', AuditStatus = ?",
                  {c.mark ? QVariant(QString::fromLatin1(c.mark)) : QVariant(QMetaType(QMetaType::QString))});
        dialogs().clear();
        auto s = open<frmFirmManagement>();
        s->unlockRecord();
        type(*s, "txtName", "Changed");
        click(*s, "cmdUpdate");
        EXPECT_EQ(stored("Name", "P1") == "Changed", c.changed) << (c.mark ? c.mark : "null");
        EXPECT_EQ(messagesNumbered(22), c.changed ? 0 : 1) << (c.mark ? c.mark : "null");
    }
}

TEST_P(OfficesTest, SetMemberIdOpensTheAssignmentByNameOrSaysItIsNotThere)
{
    auto s = open<frmFirmManagement>();
    click(*s, "cmdSetMemberID");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, frmFirmManagement::assignmentNotAvailableText());

    QString asked;
    setNamedScreenOpener([&asked](QWidget*, const QString& name) -> QWidget* {
        asked = name;
        return name == QLatin1String("frmSetIDInstAmt") ? new QWidget : nullptr;
    });
    dialogs().clear();
    click(*s, "cmdSetMemberID");
    EXPECT_EQ(asked, "frmSetIDInstAmt");
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_P(OfficesTest, TheOrderTypedOnTheOrderScreenOrdersTheOfficeLists)
{
    db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('B2', 'Bank'), ('C3', 'College')");
    frmArrangeFirm order(session());
    order.setAttribute(Qt::WA_DeleteOnClose, false);
    order.show();
    QTableWidget* grid = order.grid();
    ASSERT_EQ(grid->rowCount(), 3);
    // Unplaced offices come in id order: B2, C3, P1. Type 3, 1, 2 row by row.
    const QStringList places{"3", "1", "2"};
    for (int r = 0; r < 3; ++r) {
        grid->setCurrentCell(r, 0);
        grid->item(r, 0)->setText(places[r]);
    }
    // A place that is no whole number is refused and not written.
    grid->setCurrentCell(0, 0);
    grid->item(0, 0)->setText("2a");
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_TRUE(dialogs().messages.last().text.contains("\"2a\""));
    grid->item(0, 0)->setText("3");
    order.cmdOk_Click();

    QStringList ids;
    for (const OfficeOrderRow& o : OfficesInOrder(db()))
        ids << o.OfficeID;
    EXPECT_EQ(ids, (QStringList{"C3", "P1", "B2"}));
}

KOVIRA_INSTANTIATE_ENGINES(OfficesTest);

} // namespace kovira::test
