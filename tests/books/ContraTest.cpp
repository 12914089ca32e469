// Contra entries: one row between two heads, numbered over all years.

#include "books/LedgerVouchersFixture.h"
#include "books/frmContra.h"
#include "forms/QtVoucherDrillDown.h"
#include "shell/QtScreenRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include "support/SocietyRows.h"

#include <QPlainTextEdit>

namespace kovira::test {

class ContraTest : public LedgerVouchersTest {
protected:
    void SetUp() override
    {
        LedgerVouchersTest::SetUp();
        // Numbers 1 and 2 of last year, 7 of this one.
        postRow(db(), "CONT", "", QDate(2023, 5, 1), 100, 0, QString(), "CONT", 1);
        postRow(db(), "CONT", "", QDate(2023, 6, 1), 200, 0, QString(), "CONT", 2);
        postRow(db(), "CONT", "", QDate(2024, 5, 1), 700, 0, QString(), "CONT", 7);
    }

    void fill(frmContra& s, const QString& cr, const QString& dr, const QString& amount,
              const QString& date = "10/06/2024")
    {
        type(s, "dtpTranDate", date);
        type(s, "txtCr_Ac", cr);
        type(s, "txtdr_Ac", dr);
        type(s, "txtAmt", amount);
    }
    int contras() { return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'CONT'"); }
};

TEST_P(ContraTest, ALedgersDrillDownOpensTheContraOnItsRow)
{
    VoucherScreens screens;
    registerVoucherScreens(screens);
    ASSERT_TRUE(screens.contains("CONT"));
    EXPECT_EQ(screens.find("CONT")->screen, "frmContra");

    const VoucherScreens saved = voucherScreens();
    voucherScreens() = screens;
    const qint64 rno = value("SELECT Rno FROM TranMast WHERE M_Type = 'CONT' AND Rec_No = 2").toLongLong();
    QMdiArea area;
    auto* opener = new QWidget;
    area.addSubWindow(opener)->show();
    QWidget* opened = openVoucher(session(), opener, rno);
    voucherScreens() = saved;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
    auto* contra = qobject_cast<frmContra*>(opened);
    ASSERT_NE(contra, nullptr);
    EXPECT_EQ(contra->rows().count(), 1);
    EXPECT_EQ(edit(*contra, "txtContra")->text(), "2");
}

TEST_P(ContraTest, AContraWritesOneRowWithTheAmountInCr_AmtAndBothHeads)
{
    session().CompInfo[17] = "10";
    session().CurrentUserShortName = "RKP";
    auto s = open<frmContra>();
    click(*s, "cmdAdd");
    EXPECT_EQ(edit(*s, "txtContra")->text(), "8");
    fill(*s, "State Bank", "Cash", "12.50");
    auto* detail = s->findChild<QPlainTextEdit*>("txtNarration");
    detail->setFocus();
    QTest::keyClicks(detail, "Cash withdrawn");
    type(*s, "txtChq_No", "004512");
    click(*s, "cmdUpdate");

    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    const auto rows = db().records("SELECT * FROM TranMast WHERE M_Type = 'CONT' AND Rec_No = 8");
    ASSERT_EQ(rows.size(), 1);
    const QSqlRecord& r = rows.front();
    EXPECT_EQ(r.value("Cr_Amt").toDouble(), 12.5);
    EXPECT_EQ(r.value("Dr_Amt").toDouble(), 0);
    EXPECT_EQ(r.value("Cr_Ac").toString(), "State Bank");
    EXPECT_EQ(r.value("Dr_Ac").toString(), "Cash");
    EXPECT_EQ(r.value("RptMod").toString(), "CONT");
    EXPECT_EQ(r.value("Narration").toString(), "Cash withdrawn");
    EXPECT_EQ(r.value("Chq_No").toString(), "004512");
    EXPECT_EQ(r.value("AddUser").toString(), "RKP");
    EXPECT_EQ(storedDate(r.value("TranDate")), QDate(2024, 6, 10));
    EXPECT_EQ(s->state(), QtMasterForm::State::Browse);
}

TEST_P(ContraTest, WhatAContraRefusesWritesNothing)
{
    struct Case {
        const char* what;
        const char* number;  // nullptr: as proposed
        const char* cr;
        const char* dr;
        const char* amount;
        const char* date;
        int message;          // numbered message, or 0
        const char* warning;  // text of a plain warning
    };
    const Case cases[] = {
        {"the same head twice", nullptr, "Cash", "cash", "100", "10/06/2024", 0, "the same head"},
        {"an unknown head", nullptr, "Cash", "Bonus Bank", "100", "10/06/2024", 19, nullptr},
        {"no debit head", nullptr, "Cash", "", "100", "10/06/2024", 0, "Dr. A/C"},
        {"an amount with a comma", nullptr, "Cash", "State Bank", "1,000", "10/06/2024", 0, "is not an amount"},
        {"an amount below 0", nullptr, "Cash", "State Bank", "-5", "10/06/2024", 0, "Amount: \"-5\" is below 0"},
        {"no amount", nullptr, "Cash", "State Bank", "0", "10/06/2024", 0, "above 0"},
        {"a number in use", "7", "Cash", "State Bank", "100", "10/06/2024", 7, nullptr},
        {"a date after the working date", nullptr, "Cash", "State Bank", "100", "16/06/2024", 43, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = open<frmContra>();
        ts->dialogs.clear();
        click(*s, "cmdAdd");
        if (c.number)
            type(*s, "txtContra", c.number);
        fill(*s, c.cr, c.dr, c.amount, c.date);
        click(*s, "cmdUpdate");
        click(*s, "cmdUpdate");
        if (c.message)
            EXPECT_GE(messagesNumbered(c.message), 1);
        if (c.warning)
            EXPECT_GE(warnings(c.warning), 1);
        // Every warning in words is titled as the screen is (a numbered
        // message has its own title).
        for (const auto& m : ts->dialogs.messages)
            if (m.number == 0)
                EXPECT_EQ(m.title, s->windowTitle()) << m.text.toStdString();
        EXPECT_EQ(contras(), 3);
        EXPECT_TRUE(s->addMode());
    }
}

TEST_P(ContraTest, AFailedSaveIsReportedAndLeavesTheEntryOnScreen)
{
    refuseInsertsOf777();
    auto s = open<frmContra>();
    click(*s, "cmdAdd");
    fill(*s, "Cash", "State Bank", "777");
    click(*s, "cmdUpdate");
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_TRUE(ts->dialogs.errors.front().description.contains("refused for the test"));
    EXPECT_EQ(contras(), 3);
    EXPECT_TRUE(s->addMode());
    EXPECT_EQ(edit(*s, "txtAmt")->text(), "777");
    // The series gives its number back.
    EXPECT_EQ(NumberSeries::propose(db(), contraSeries(session())), 8);
}

KOVIRA_INSTANTIATE_ENGINES(ContraTest);

} // namespace kovira::test
