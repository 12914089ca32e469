// What the master screens share when a record's number is typed and when
// Find is pressed: the number padded, a stored number turning the addition
// into that record's change, and the record chosen in the lookup shown.

#include "core/Messages.h"
#include "forms/QtMasterForm.h"
#include "support/TestSession.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kovira;
using namespace kovira::test;

namespace {

class frmNumbered : public QtMasterForm {
public:
    static Setup numberedSetup()
    {
        Setup s;
        s.screenName = QStringLiteral("frmNumbered");
        s.caption = QStringLiteral("Numbered");
        s.table = QStringLiteral("MMMember");
        s.keyColumns = {QStringLiteral("Mno")};
        s.query = QStringLiteral("SELECT Mno, Name FROM MMMember ORDER BY Mno");
        s.keyField = QStringLiteral("txtCode");
        s.controls = {
            {.name = "txtCode", .kind = FieldKind::Text, .caption = "Code", .column = "Mno", .width = 10},
            {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 30},
        };
        return s;
    }
    explicit frmNumbered(Session& s) : QtMasterForm(s, numberedSetup()) { load(); }

    bool checkNumber()
    {
        return storedNumberCheck({
            .field = QStringLiteral("txtCode"),
            .keyColumn = QStringLiteral("Mno"),
            .step = QStringLiteral("Code Validate"),
            .inUse =
                [this](const QString& code) {
                    return session().db().query(QStringLiteral("SELECT 1 FROM MMMember WHERE Mno = ?"), {code}).next();
                },
            .icon = MsgEx2,
            .shown = [this] { ++shown; },
            .fresh = [this](const QString& code) { fresh << code; },
        });
    }
    void find() { findWithLookup(QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")); }

    int shown = 0;
    QStringList fresh;
};

class MasterFormNumberCheckTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ts->db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Asha'), ('000002', 'Bina')");
        ts->session.LenguageIni.WriteValue("ERRENG", "7", "This number already exists.");
    }
    std::unique_ptr<frmNumbered> open()
    {
        auto f = std::make_unique<frmNumbered>(ts->session);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        return f;
    }
    static void set(frmNumbered& f, const QString& text) { f.findChild<QLineEdit*>("txtCode")->setText(text); }
};

TEST_P(MasterFormNumberCheckTest, ATypedNumberIsPaddedAndAStoredOneIsShownForChanges)
{
    auto f = open();
    f->doCommand("Add");
    set(*f, "");
    EXPECT_FALSE(f->checkNumber()); // a new record needs its number

    set(*f, "7");
    EXPECT_TRUE(f->checkNumber());
    EXPECT_EQ(f->fresh, QStringList{"000007"});
    EXPECT_EQ(f->form().text("txtCode"), "000007");
    EXPECT_TRUE(f->addMode());

    set(*f, "1234567");
    EXPECT_FALSE(f->checkNumber());
    EXPECT_TRUE(f->addMode());

    set(*f, "2");
    EXPECT_TRUE(f->checkNumber());
    ASSERT_FALSE(ts->dialogs.messages.isEmpty());
    EXPECT_EQ(ts->dialogs.messages.last().text, "This number already exists.");
    EXPECT_FALSE(f->addMode());
    EXPECT_EQ(f->shown, 1);
    EXPECT_EQ(f->form().text("txtName"), "Bina");
    EXPECT_FALSE(f->fieldsLocked());
    EXPECT_EQ(f->fresh.size(), 1);

    // A locked field is not checked.
    f->doCommand("Cancel");
    set(*f, "");
    EXPECT_TRUE(f->checkNumber());
}

TEST_P(MasterFormNumberCheckTest, FindShowsTheChosenRecordWithNothingToSave)
{
    auto f = open();
    ts->dialogs.lookups.enqueue(LookupScript{.typed = "Bina"});
    f->find();
    ASSERT_EQ(ts->dialogs.lookupRequests.size(), 1);
    EXPECT_EQ(f->form().text("txtCode"), "000002");
    EXPECT_FALSE(f->button("cmdUpdate")->isEnabled());
    EXPECT_FALSE(f->button("cmdCancel")->isEnabled());

    // While a record is added Find does nothing.
    f->doCommand("Add");
    f->find();
    EXPECT_EQ(ts->dialogs.lookupRequests.size(), 1);
}

KOVIRA_INSTANTIATE_ENGINES(MasterFormNumberCheckTest);

} // namespace
