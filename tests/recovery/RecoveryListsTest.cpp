#include "recovery/RecoveryFixture.h"

#include "core/NumberFormat.h"
#include "platform/db/StoredDate.h"

#include "recovery/RecoveryLists.h"

namespace kovira::test {

namespace {

class RecoveryListsTest : public RecoveryTest {
protected:
    void listed(const QString& mno, const QString& month, const QString& oid1, double csAmt = 0,
                const QVariant& lno1Amt = 0.0, const QVariant& lno1Int = 0.0)
    {
        db().exec("INSERT INTO MM_Vasul (AcNo, Name, MonthName, OID1, OID2, OrderID1, CsAmt, Lno1_Amt, Lno1_Int) "
                  "VALUES (?, 'M', ?, ?, '002', 1, ?, ?, ?)",
                  {mno, month, oid1, csAmt, lno1Amt, lno1Int});
    }
    static QList<MemberListLine> retyped(QList<MemberListLine> lines, int at, const QString& value)
    {
        lines[at].value = value;
        return lines;
    }
};

TEST_P(RecoveryListsTest, MemberOrderWritesTheChangedNumbersOnly)
{
    member("000001", "001", 2);
    member("000002", "001");
    member("000003", "001", 1);
    member("000004", "002", 1, "001", 9);
    const QList<MemberListLine> shown = MembersForOrder(session(), "001", true);
    QStringList order;
    for (const MemberListLine& l : shown)
        order << l.mno + QLatin1Char(':') + l.value;
    // Members without a number come first.
    EXPECT_EQ(order, (QStringList{"000002:", "000003:1", "000001:2"}));
    EXPECT_EQ(MembersForOrder(session(), "001", false).size(), 1);

    EXPECT_EQ(SaveMemberOrder(session(), true, shown, retyped(shown, 2, "5")), 1);
    EXPECT_EQ(db().scalar("SELECT OrderID1 FROM MMMember WHERE Mno = '000001'").toInt(), 5);
    EXPECT_THROW(SaveMemberOrder(session(), true, shown, retyped(retyped(shown, 1, "7"), 2, "7abc")), Refused);
    EXPECT_TRUE(lastMessageText().contains("000001"));
    EXPECT_EQ(db().scalar("SELECT OrderID1 FROM MMMember WHERE Mno = '000003'").toInt(), 1);
}

TEST_P(RecoveryListsTest, AOneMonthIdChangeLeavesTheMemberMasterAlone)
{
    member("000001", "001", 1);
    listed("000001", "06/2024", "001");
    listed("000001", "05/2024", "001");
    const IdChangeList oneMonth{false, true, "06/2024"};
    const QList<MemberListLine> shown = MembersForIdChange(session(), oneMonth, "001");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().value, "001");
    EXPECT_EQ(SaveIdChange(session(), oneMonth, shown, retyped(shown, 0, " 002 ")), 1);
    EXPECT_EQ(db().scalar("SELECT OID1 FROM MM_Vasul WHERE MonthName = '06/2024'").toString(), "002");
    EXPECT_EQ(db().scalar("SELECT OID1 FROM MM_Vasul WHERE MonthName = '05/2024'").toString(), "001");
    EXPECT_EQ(db().scalar("SELECT OID1 FROM MMMember").toString(), "001");

    // For good: the member master only; an office that does not exist is refused.
    const IdChangeList forGood{true, true, {}};
    const QList<MemberListLine> members = MembersForIdChange(session(), forGood, "001");
    EXPECT_THROW(SaveIdChange(session(), forGood, members, retyped(members, 0, "999")), Refused);
    EXPECT_EQ(SaveIdChange(session(), forGood, members, retyped(members, 0, "002")), 1);
    EXPECT_EQ(db().scalar("SELECT OID1 FROM MMMember").toString(), "002");
    EXPECT_EQ(db().scalar("SELECT OID1 FROM MM_Vasul WHERE MonthName = '05/2024'").toString(), "001");
    EXPECT_THROW(MembersForIdChange(session(), {false, true, "6/2024"}, "001"), Refused);
}

TEST_P(RecoveryListsTest, TheRegisterOfAMonthShowsItsOfficesAndTheNextMonthsReceipts)
{
    listed("000001", "04/2010", "001", 100, 500.0, 25.0);
    listed("000002", "04/2010", "001", 100, QVariant(QMetaType(QMetaType::Double)), 0.0);
    listed("000003", "04/2010", "002", 50, 0.0, 0.0);
    listed("000004", "04/2010", "777", 1000, 0.0, 0.0);  // an office that is not in the list
    listed("000005", "01/2011", "001", 1);
    EXPECT_EQ(RecoveryMonths(session()), (QStringList{"01/2011", "04/2010"}));
    QStringList offices;
    for (const OfficeRecoveryLine& l : MonthByOffice(session(), "04/2010"))
        offices << QStringList{l.office, l.csAmt, l.loanAmt, l.total}.join(QLatin1Char('|'));
    EXPECT_EQ(offices, (QStringList{"Post Office|50|0|50", "Water Works|200|525|725"}));

    auto receipt = [&](const QDate& day, double amount, const QString& oid, const QString& chq) {
        TranRow r;
        r.M_Type = "CSAV";
        r.AcNo = "C00001";
        r.Mno = "000001";
        r.Oid = oid;
        r.TranDate = day;
        r.Cr_Amt = amount;
        r.Cr_Ac = "CSAV Head";
        r.Dr_Ac = "Bank A";
        r.Chq_No = chq;
        r.RptMod = "RCPT";
        r.Rec_No = 1;
        insertTranRow(db(), r);
    };
    receipt(QDate(2010, 4, 30), 1, "001", "1");
    receipt(QDate(2010, 5, 1), 100, "001", "9");
    receipt(QDate(2010, 5, 1), 25, "001", "9");
    receipt(QDate(2010, 5, 31), 40, "002", "7");
    receipt(QDate(2010, 6, 1), 1, "001", "9");
    QStringList lines;
    for (const BankReceiptLine& l : BankReceipts(session(), "04/2010", "Bank A"))
        lines << QStringLiteral("%1 %2 %3 %4").arg(l.date.toString("dd/MM"), l.name, l.chqNo, numberText(l.amount));
    EXPECT_EQ(lines, (QStringList{"01/05 Water Works 9 125", "31/05 Post Office 7 40"}));
    EXPECT_EQ(ReceiptPeriodOf("12/2010"), std::make_pair(QDate(2011, 1, 1), QDate(2011, 1, 31)));
    EXPECT_TRUE(BankReceipts(session(), "", "Bank A").isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(RecoveryListsTest);

} // namespace

} // namespace kovira::test
