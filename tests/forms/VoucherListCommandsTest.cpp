// The commands of a screen walking its own list of vouchers: the position
// moves along the list and stays on it, Add greys the navigation until the
// voucher is saved or dropped, a refused save keeps the voucher being typed,
// and a removal lands on the next voucher or on the first.

#include "forms/QtFormBuilder.h"
#include "forms/QtVoucherList.h"
#include "platform/Errors.h"
#include "support/TestSession.h"

#include <QPushButton>
#include <QShortcut>

using namespace kovira;
using namespace kovira::test;

namespace {

const char* const kButtons[][2] = {
    {"cmdFirst", "&First"}, {"cmdPrevious", "&Previous"}, {"cmdNext", "&Next"}, {"cmdLast", "&Last"},
    {"cmdAdd", "&Add"},     {"cmdUpdate", "&Update"},     {"cmdCancel", "&Cancel"}, {"cmdRemove", "&Remove"},
};

struct Screen {
    Screen() : ts({.createSchema = false})
    {
        QList<ControlSpec> controls;
        appendCommandButtons(controls, kButtons);
        form = std::make_unique<QtForm>(ts.session, &host, controls);
        connectCommandButtons(*form, kButtons, &host, [this](const QString& name) { pressed << name; });
        commands = std::make_unique<VoucherListCommands>(
            *form, pos, adding,
            VoucherListCommands::Steps{
                .count = [this] { return list.size(); },
                .showRecord = [this] { shown << (pos >= 0 && pos < list.size() ? list.at(pos) : 0); },
                .clearFields = [this] { shown << -1; },
                .setLocked = [this](bool on) { locked = on; },
                .startVoucher = [this] { ++started; },
                .save =
                    [this] {
                        if (refuse)
                            throw Refused(QStringLiteral("refused"));
                        if (adding) {
                            list.append(99);
                            pos = int(list.size()) - 1;
                        }
                    },
                .remove = [this] { ++removes; },
            });
    }
    bool enabled(const char* name) const { return form->get<QPushButton>(name)->isEnabled(); }

    TestSession ts;
    QWidget host;
    std::unique_ptr<QtForm> form;
    std::unique_ptr<VoucherListCommands> commands;
    QList<int> list{10, 20, 30};
    QList<int> shown;
    QStringList pressed;
    int pos = 0;
    bool adding = false;
    bool locked = true;
    bool refuse = false;
    int started = 0;
    int removes = 0;
};

TEST(VoucherListCommandsTest, NavigationStaysOnTheList)
{
    Screen s;
    s.commands->run("Load");
    s.commands->run("Previous");
    EXPECT_EQ(s.pos, 0);
    s.commands->run("Last");
    s.commands->run("Next");
    EXPECT_EQ(s.pos, 2);
    s.commands->run("Previous");
    s.commands->run("First");
    // Stepping off either end shows nothing new.
    EXPECT_EQ(s.shown, (QList<int>{10, 30, 20, 10}));
    EXPECT_TRUE(s.enabled("cmdNext"));
    EXPECT_FALSE(s.enabled("cmdUpdate"));
    EXPECT_FALSE(s.commands->run("Print"));
    s.commands->run("Remove");
    EXPECT_EQ(s.removes, 1);

    s.list.clear();
    s.commands->run("First");
    EXPECT_EQ(s.pos, -1);
    for (const char* n : {"cmdFirst", "cmdNext", "cmdRemove"})
        EXPECT_FALSE(s.enabled(n)) << n;
    EXPECT_TRUE(s.enabled("cmdAdd"));
    // Nothing shown, nothing to remove.
    s.commands->run("Remove");
    EXPECT_EQ(s.removes, 1);

    s.form->get<QPushButton>("cmdAdd")->click();
    EXPECT_EQ(s.pressed, QStringList{"cmdAdd"});
}

TEST(VoucherListCommandsTest, AddUpdateAndCancel)
{
    Screen s;
    s.commands->run("Load");
    s.commands->run("Add");
    EXPECT_TRUE(s.adding);
    EXPECT_FALSE(s.locked);
    EXPECT_EQ(s.started, 1);
    for (const char* n : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdAdd", "cmdRemove"})
        EXPECT_FALSE(s.enabled(n)) << n;
    EXPECT_TRUE(s.enabled("cmdUpdate"));

    s.refuse = true;
    s.commands->run("Update");
    EXPECT_TRUE(s.adding);
    EXPECT_FALSE(s.locked);
    EXPECT_FALSE(s.enabled("cmdAdd"));

    s.refuse = false;
    s.commands->run("Update");
    EXPECT_FALSE(s.adding);
    EXPECT_TRUE(s.locked);
    EXPECT_EQ(s.pos, 3);
    EXPECT_TRUE(s.enabled("cmdAdd"));
    EXPECT_TRUE(s.enabled("cmdPrevious"));
    EXPECT_FALSE(s.enabled("cmdUpdate"));

    s.commands->run("Add");
    s.commands->run("Cancel");
    EXPECT_FALSE(s.adding);
    EXPECT_EQ(s.shown.last(), 99);

    // Off the list and not adding there is nothing to save: nothing locks.
    s.pos = 7;
    s.locked = false;
    s.commands->run("Update");
    EXPECT_FALSE(s.locked);
}

TEST(VoucherListCommandsTest, RemovalLandsOnTheNextOrTheFirst)
{
    struct Case {
        int at;
        VoucherListCommands::AfterRemoval landing;
        int shown;
    } cases[] = {
        {1, VoucherListCommands::AfterRemoval::NextVoucher, 30},
        {2, VoucherListCommands::AfterRemoval::NextVoucher, 20},
        {2, VoucherListCommands::AfterRemoval::FirstVoucher, 10},
    };
    for (const Case& c : cases) {
        Screen s;
        s.pos = c.at;
        s.ts.dialogs.answers.enqueue(Answer::Yes);
        EXPECT_TRUE(s.commands->removeShown(s.ts.session, [&] { s.list.removeAt(s.pos); }, c.landing));
        EXPECT_EQ(s.shown, QList<int>{c.shown}) << c.at;
    }
    {
        // No keeps the voucher where it is.
        Screen s;
        s.pos = 1;
        s.ts.dialogs.answers.enqueue(Answer::No);
        EXPECT_FALSE(s.commands->removeShown(s.ts.session, [&] { s.list.removeAt(s.pos); },
                                             VoucherListCommands::AfterRemoval::NextVoucher));
        EXPECT_EQ(s.list.size(), 3);
        EXPECT_TRUE(s.shown.isEmpty());
    }
    // The last voucher gone: nothing stands but Add.
    Screen s;
    s.list.clear();
    s.commands->removed(VoucherListCommands::AfterRemoval::NextVoucher);
    EXPECT_EQ(s.pos, -1);
    EXPECT_TRUE(s.enabled("cmdAdd"));
    EXPECT_FALSE(s.enabled("cmdRemove"));
}

TEST(VoucherListCommandsTest, EscAsksBeforeAVoucherBeingTypedIsLost)
{
    Screen s;
    s.host.show();
    s.commands->closeOnEscAsking(s.ts.session, &s.host);
    auto* esc = s.host.findChild<QShortcut*>("escClose");
    ASSERT_NE(esc, nullptr);
    s.commands->run("Load");
    s.commands->run("Add");
    s.ts.dialogs.answers.enqueue(Answer::No);
    emit esc->activated();
    ASSERT_EQ(s.ts.dialogs.messages.size(), 1);
    EXPECT_TRUE(s.host.isVisible()) << "No keeps the voucher being typed";
    s.ts.dialogs.answers.enqueue(Answer::Yes);
    emit esc->activated();
    EXPECT_FALSE(s.host.isVisible());

    // A voucher only shown closes without a word.
    Screen t;
    t.host.show();
    t.commands->closeOnEscAsking(t.ts.session, &t.host);
    t.commands->run("Load");
    emit t.host.findChild<QShortcut*>("escClose")->activated();
    EXPECT_TRUE(t.ts.dialogs.messages.isEmpty());
    EXPECT_FALSE(t.host.isVisible());
}

} // namespace
