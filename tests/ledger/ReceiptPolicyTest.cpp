#include "ledger/ReceiptPolicy.h"
#include "support/TestSession.h"

using namespace kovira;
using namespace kovira::test;

namespace {

TEST(ReceiptPolicyTest, AnEmptySettingAsksOnceAndKeepsTheAnswer)
{
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        TestSession ts;
        ts.dialogs.answers.enqueue(answer);
        const QString expected = answer == Answer::Yes ? "Y" : "N";
        EXPECT_EQ(OnlineReceiptPrintEnabled(*ts), expected);
        ASSERT_EQ(ts.dialogs.messages.size(), 1);
        EXPECT_EQ(ts.dialogs.messages[0].text, "Do you have Online Receipt Printing Feature");
        EXPECT_EQ(ts.dialogs.messages[0].title, "Confirmation");
        EXPECT_EQ(ts.dialogs.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(ts.dialogs.messages[0].defaultButton, 0);
        EXPECT_EQ(ts.session.PolicyIni.GetValue("GENERAL", "OnlineReceiptPrint"), expected);

        EXPECT_EQ(OnlineReceiptPrintEnabled(*ts), expected);
        EXPECT_EQ(ts.dialogs.messages.size(), 1);

        // Removing the key brings the question back.
        ts.session.PolicyIni.DeleteKey("GENERAL", "OnlineReceiptPrint");
        ts.dialogs.answers.enqueue(Answer::Yes);
        EXPECT_EQ(OnlineReceiptPrintEnabled(*ts), "Y");
        EXPECT_EQ(ts.dialogs.messages.size(), 2);
    }
}

TEST(ReceiptPolicyTest, OnlyAnExactYSwitchesItOnAndOtherValuesStayAsWritten)
{
    TestSession ts;
    const QList<QPair<QString, QString>> cases{{"Y", "Y"}, {" Y ", "Y"}, {"y", "N"}, {"Yes", "N"}, {"N", "N"}};
    for (const auto& [stored, answer] : cases) {
        ts.session.PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", stored);
        EXPECT_EQ(OnlineReceiptPrintEnabled(*ts), answer) << stored.toStdString();
        EXPECT_EQ(ts.session.PolicyIni.GetValue("GENERAL", "OnlineReceiptPrint"), stored.trimmed());
    }
    EXPECT_TRUE(ts.dialogs.messages.isEmpty());
}

} // namespace
