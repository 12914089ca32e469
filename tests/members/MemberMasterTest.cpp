// The member master: numbering, admission with the saving accounts in one
// save, the checks of the fields and of the save, removal, re-opening, the
// earlier one-page form and the menu items that open it.

#include "MembersFixture.h"

#include "core/ProcessLog.h"
#include "ledger/TranMast.h"
#include "support/SocietyRows.h"
#include "members/MemberAdmission.h"
#include "members/MemberRegister.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/mdiBank.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace kovira;
using namespace kovira::test;

namespace {

TEST(MemberNumbers, TheNextNumberKeepsTheSeriesLetterAndFiveDigits)
{
    const struct {
        const char* greatest;
        const char* next;
    } cases[] = {{"", "000001"},        {"0", "000001"},        {"000120", "000121"}, {"000099", "000100"},
                 {"A00012", "A00013"}, {"C00123 ", "C00124"}, {"A99999", "A100000"}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberAfter(c.greatest), c.next) << c.greatest;
    EXPECT_EQ(NomineeFromName("Ramesh Kumar Patel"), "Ramesh  Patel");
    EXPECT_TRUE(NomineeFromName("Ramesh Patel").isNull()) << "fewer than two blanks: no proposal";

    const QStringList gujarati = RelationList("Gujarati", true);
    ASSERT_EQ(gujarati.size(), 12);
    EXPECT_EQ(gujarati[0], "PTI");
    EXPECT_EQ(gujarati[1], QStringLiteral("P") + QChar(0xBB) + QStringLiteral("NI"));
    EXPECT_EQ(RelationList("Gujarati", false).size(), 11) << "the share application's list has no husband";
    EXPECT_TRUE(RelationList("Hindi", true).isEmpty());
}

using MemberMasterTest = MembersTest;

TEST_P(MemberMasterTest, AddProposesTheNumberAfterEveryMemberOfTheSeriesAndSavesTheType)
{
    addTypedMember("000001", "Asha Patel", RegularMember);
    addTypedMember("000005", "Closed Member", RegularMember, QDate(2023, 3, 31));
    addTypedMember("000003", "Nominal One", NominalMember);
    auto f = openMembers(RegularMember);
    EXPECT_EQ(f->rows().count(), 2) << "the regular members only";

    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtMno"), "000006") << "closed members and the other type count";
    typeNewMember(*f, "Bharat Shah", "01/06/2024");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(f->state(), QtMasterForm::State::Browse);
    EXPECT_EQ(value("SELECT MemType FROM MMMember WHERE Mno = '000006'").toInt(), RegularMember);
    EXPECT_EQ(toDate(value("SELECT Op_Dt FROM MMMember WHERE Mno = '000006'")), QDate(2024, 6, 1));
    for (const char* column : {"BirthDate", "PDate", "NBirthDate", "cl_Dt"})
        EXPECT_TRUE(value(QStringLiteral("SELECT %1 FROM MMMember WHERE Mno = '000006'").arg(column)).isNull())
            << column << ": a date nobody entered stays empty";

    // The nominal members number in the same series; AutoAdd begins the next
    // member at once.
    session().PolicyIni.WriteValue("GENERAL", "AutoAdd", "Y");
    auto n = openMembers(NominalMember);
    click(*n, "cmdAdd");
    EXPECT_EQ(text(*n, "txtMno"), "000007");
    typeNewMember(*n, "Chetan Joshi", "01/06/2024");
    click(*n, "cmdUpdate");
    EXPECT_EQ(value("SELECT MemType FROM MMMember WHERE Mno = '000007'").toInt(), NominalMember);
    EXPECT_EQ(n->state(), QtMasterForm::State::Add);
    EXPECT_EQ(text(*n, "txtMno"), "000008");
    EXPECT_FALSE(enabled(*n, "cmdFirst"));
    EXPECT_TRUE(enabled(*n, "cmdUpdate"));
}

TEST_P(MemberMasterTest, ATypesSeriesLetterComesFromItsMembersNotFromTheNumberThatSortsLast)
{
    addTypedMember("000001", "Asha Patel", RegularMember);
    addTypedMember("000700", "Bharat Shah", RegularMember);
    addTypedMember("N00009", "Typed By Hand", RegularMember);
    EXPECT_EQ(MemberSeries(db(), RegularMember), "");
    EXPECT_EQ(NextMemberNo(db(), RegularMember), "000701");

    // A type numbered with a letter keeps it, one digits-only number aside.
    addTypedMember("N00003", "Nominal One", NominalMember);
    addTypedMember("n00004", "Nominal Two", NominalMember);
    addTypedMember("000650", "Nominal Three", NominalMember);
    EXPECT_EQ(MemberSeries(db(), NominalMember), "N");
    EXPECT_EQ(NextMemberNo(db(), NominalMember), "N00010");
    EXPECT_EQ(NextMemberNo(db(), 3), "000701") << "a type without members numbers in digits";
}

TEST_P(MemberMasterTest, CompulsorySavingAndSavingOpenWithTheMemberWithTheirDatesAndRates)
{
    session().PolicyIni.WriteValue("CSAV", "ROI", "7.5");
    db().exec("INSERT INTO CsavMast (CsNo, MemNo) VALUES ('C00123', '000099')");
    auto f = openMembers(RegularMember);
    EXPECT_FALSE(shown(*f, "chkCSAV"));
    click(*f, "cmdAdd");
    typeNewMember(*f, "Dinesh Rao", "01/04/2024");
    EXPECT_TRUE(shown(*f, "chkCSAV"));
    EXPECT_TRUE(shown(*f, "chkSAVE"));
    EXPECT_FALSE(shown(*f, "chkDSAV"));
    click(*f, "chkCSAV");
    EXPECT_EQ(text(*f, "txtCSNO"), "C00124");
    click(*f, "chkSAVE");
    EXPECT_EQ(text(*f, "txtSAVE"), "000001");
    click(*f, "chkSAVE");
    EXPECT_EQ(text(*f, "txtSAVE"), "") << "unticking empties the box";
    click(*f, "chkSAVE");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());

    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Mno = '000001' AND MemType = 1"), 1);
    QSqlQuery c = db().query("SELECT MemNo, Op_Dt, LastIntDate, Roi, Op_Baldue, Cu_Baldue, MonthlyAmt FROM CsavMast "
                             "WHERE CsNo = 'C00124'");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "000001");
    EXPECT_EQ(toDate(c.value(1)), QDate(2024, 4, 1));
    EXPECT_EQ(toDate(c.value(2)), QDate(2024, 3, 31));
    EXPECT_DOUBLE_EQ(c.value(3).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(c.value(4).toDouble() + c.value(5).toDouble() + c.value(6).toDouble(), 0.0);
    QSqlQuery s = db().query("SELECT MemNo, Name, Address, Phone1, Op_Dt, LastIntDate, AType, Operated, NBDate "
                             "FROM SaveMast WHERE Sno = '000001'");
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString(), "000001");
    EXPECT_EQ(s.value(1).toString(), "Dinesh Rao");
    EXPECT_EQ(s.value(2).toString(), "Dinesh Rao, Station Road");
    EXPECT_EQ(s.value(3).toString(), "2345");
    EXPECT_EQ(toDate(s.value(4)), QDate(2024, 4, 1)) << "opened on the admission date";
    EXPECT_EQ(toDate(s.value(5)), QDate(2024, 3, 31));
    EXPECT_EQ(s.value(6).toString(), "Individual");
    EXPECT_EQ(s.value(7).toString(), "Self");
    EXPECT_TRUE(s.value(8).isNull());
    EXPECT_FALSE(shown(*f, "chkCSAV")) << "the choices end with the admission";
}

TEST_P(MemberMasterTest, ATakenAccountNumberOrAClosedDayWritesNothingAtAll)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo) VALUES ('000007', '000050')");
    auto f = openMembers(RegularMember);
    click(*f, "cmdAdd");
    typeNewMember(*f, "Esha Mehta", "01/06/2024");
    click(*f, "chkCSAV");
    click(*f, "chkSAVE");
    type(*f, "txtSAVE", "7");
    focus(*f, "txtExtDetail");
    EXPECT_EQ(text(*f, "txtSAVE"), "000007");
    EXPECT_EQ(messagesNumbered(7), 1);
    QApplication::processEvents();
    EXPECT_TRUE(edit(*f, "txtSAVE")->hasFocus()) << "the taken number keeps the focus";

    // The save checks it again and writes neither the member nor the other account.
    f->doCommand("Update");
    EXPECT_EQ(messagesNumbered(7), 2);
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 1);

    // With the day lock on and the day not open, nothing is written either.
    type(*f, "txtSAVE", "8");
    focus(*f, "txtExtDetail");
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].title, "Day Open");
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast") + count("SELECT COUNT(*) FROM SaveMast"), 1);

    openDay(QDate(2024, 6, 1));
    f->doCommand("Update");
    EXPECT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast WHERE MemNo = '000001'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast WHERE Sno = '000008' AND MemNo = '000001'"), 1);
}

TEST_P(MemberMasterTest, NumbersTakenMeanwhileAreTakenAfreshOrRefuseTheWholeSave)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo) VALUES ('000007', '000050')");
    QSqlRecord member = db().query("SELECT * FROM MMMember WHERE 1 = 0").record();
    member.setValue("Mno", "000010");
    member.setValue("Name", "Farah Khan");
    member.setValue("Op_Dt", QDate(2024, 4, 1));

    // A typed number that another desk took before the write: nothing at all.
    NewMemberAccounts typed;
    typed.compulsory = {"000001", false};
    typed.ordinary = {"000007", false};
    EXPECT_THROW(AdmitMember(session(), member, RegularMember, false, typed), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast"), 0);

    // Numbers left as proposed are taken afresh at the write.
    addTypedMember("000010", "Other Desk", RegularMember);
    NewMemberAccounts proposed;
    proposed.ordinary = {"000007", true};
    const QSqlRecord saved = AdmitMember(session(), member, RegularMember, true, proposed);
    EXPECT_EQ(saved.value("Mno").toString(), "000011");
    EXPECT_EQ(proposed.ordinary.number, "000008");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast WHERE Sno = '000008' AND MemNo = '000011'"), 1);
}

TEST_P(MemberMasterTest, MemberNumberIsPaddedAndCheckedAgainstEveryMember)
{
    addTypedMember("000020", "Nominal Twenty", NominalMember);
    addTypedMember("000030", "Regular Thirty", RegularMember);
    addTypedMember("000031", "Another Regular", RegularMember);
    auto f = openMembers(RegularMember);

    // Find by name: a member of this list is shown; one of the other type changes nothing.
    dialogs().lookups.enqueue(LookupScript{.typed = "Another"});
    click(*f, "cmdFind");
    EXPECT_EQ(text(*f, "txtMno"), "000031");
    dialogs().lookups.enqueue(LookupScript{.typed = "Nominal"});
    click(*f, "cmdFind");
    EXPECT_EQ(text(*f, "txtMno"), "000031");

    click(*f, "cmdAdd");
    for (const auto& [typedNo, padded] : {std::pair{"12", "000012"}, std::pair{"a12", "A00012"}}) {
        type(*f, "txtMno", typedNo);
        focus(*f, "txtOid1");
        EXPECT_EQ(text(*f, "txtMno"), padded);
    }
    EXPECT_TRUE(dialogs().messages.isEmpty());

    erase(*f, "txtMno");
    focus(*f, "txtOid1");
    QApplication::processEvents();
    EXPECT_TRUE(edit(*f, "txtMno")->hasFocus()) << "an empty number keeps the focus";
    ASSERT_EQ(dialogs().messages.size(), 1) << "and says why";
    EXPECT_TRUE(dialogs().messages.last().text.contains("is needed")) << dialogs().messages.last().text.toStdString();
    dialogs().clear();

    // A member of the other type: message 7 and the focus stays.
    type(*f, "txtMno", "20");
    focus(*f, "txtOid1");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_TRUE(edit(*f, "txtMno")->hasFocus());
    EXPECT_TRUE(f->addMode());

    // A member of this screen: message 7, then that member is edited.
    type(*f, "txtMno", "30");
    focus(*f, "txtOid1");
    EXPECT_EQ(messagesNumbered(7), 2);
    EXPECT_FALSE(f->addMode());
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
    EXPECT_EQ(text(*f, "txtName"), "Regular Thirty");
    EXPECT_TRUE(edit(*f, "txtMno")->isReadOnly());
    type(*f, "txtName", "Regular 30");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 3);
    EXPECT_EQ(value("SELECT Name FROM MMMember WHERE Mno = '000030'").toString(), "Regular 30");
}

TEST_P(MemberMasterTest, OfficeNomineeAndAddressFillsAndTheTabJumps)
{
    db().exec("INSERT INTO MMFirmms (OfficeID, Name, Address, Phone1, Phone2) VALUES ('001', 'Head Office', "
              "'Collector Office, Anand', '111', NULL)");
    auto f = openMembers(RegularMember);
    click(*f, "cmdAdd");
    showTab(*f, 0);
    typeMemo(*f, "txtOAddress", "typed before");
    type(*f, "txtOPhone2", "999");
    type(*f, "txtOid1", "009");
    focus(*f, "txtEmpNo");
    EXPECT_EQ(text(*f, "txtOAddress"), "typed before") << "an unknown office changes nothing";
    type(*f, "txtOid1", "001");
    focus(*f, "txtEmpNo");
    EXPECT_EQ(text(*f, "txtOAddress"), "Collector Office, Anand");
    EXPECT_EQ(text(*f, "txtOPhone1"), "111");
    EXPECT_EQ(text(*f, "txtOPhone2"), "");

    typeMemo(*f, "txtRAddress", "12 Lake View");
    typeMemo(*f, "txtOAddress", "");
    QTest::keyClick(f->findChild<QPlainTextEdit*>("txtOAddress"), Qt::Key_F1);
    EXPECT_EQ(text(*f, "txtOAddress"), "12 Lake View");

    // Leaving the last field of a tab carries entry to the next tab.
    type(*f, "txtName", "Ramesh Kumar Patel");
    focus(*f, "txtOPhone2");
    focus(*f, "txtName");
    QApplication::processEvents();
    EXPECT_EQ(f->findChild<QTabWidget*>("SSTab1")->currentIndex(), 1);
    EXPECT_TRUE(edit(*f, "txtNominee")->hasFocus());
    QTest::keyClick(edit(*f, "txtNominee"), Qt::Key_F1);
    EXPECT_EQ(text(*f, "txtNominee"), "Ramesh  Patel");

    auto* relations = f->findChild<QComboBox*>("txtNRelation");
    ASSERT_EQ(relations->count(), 11);
    EXPECT_EQ(relations->itemText(8), "Husband");
    EXPECT_EQ(relations->itemText(9), "");
    EXPECT_EQ(relations->itemText(10), "Friend");
    // The further nominees' lists offer the same relations.
    for (const char* further : {"txtNRelation1", "txtNRelation2"}) {
        auto* list = f->findChild<QComboBox*>(further);
        ASSERT_NE(list, nullptr) << further;
        EXPECT_EQ(list->count(), 11) << further;
    }
}

TEST_P(MemberMasterTest, AClosedMemberIsNotChangedAndAMemberInUseIsNotRemoved)
{
    addTypedMember("000050", "Closed Fifty", RegularMember, QDate(2024, 5, 10));
    addTypedMember("000051", "With Account", RegularMember);
    addTypedMember("000052", "Without Anything", RegularMember);
    db().exec("INSERT INTO CsavMast (CsNo, MemNo) VALUES ('000001', '000051')");
    db().exec("INSERT INTO PhotoMas (AcNo, M_Type) VALUES ('000052', 'MEMB')");
    auto f = openMembers(RegularMember);
    // A closed member says so whichever tab is in front.
    EXPECT_EQ(f->windowTitle(), "Member Master  [ Closed on 10/05/2024 ]");
    showTab(*f, 2);
    EXPECT_TRUE(shown(*f, "dtpCl_Dt"));
    EXPECT_EQ(text(*f, "dtpCl_Dt"), "10/05/2024");

    f->unlockRecord();
    showTab(*f, 0);
    type(*f, "txtName", "Changed");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(8), 1);
    EXPECT_EQ(text(*f, "txtName"), "Closed Fifty") << "the stored values come back";
    EXPECT_EQ(value("SELECT Name FROM MMMember WHERE Mno = '000050'").toString(), "Closed Fifty");
    click(*f, "cmdCancel");

    click(*f, "cmdNext");
    EXPECT_FALSE(shown(*f, "dtpCl_Dt"));
    EXPECT_EQ(f->windowTitle(), "Member Master");
    dialogs().clear();
    click(*f, "cmdRemove");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("1 compulsory saving account(s)"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Mno = '000051'"), 1);

    click(*f, "cmdNext");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Mno = '000052'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PhotoMas"), 0) << "its pictures go with it";
}

class MemberReopenTest : public MembersTest {
protected:
    void SetUp() override
    {
        MembersTest::SetUp();
        const QDate closed(2024, 5, 10);
        addTypedMember("000040", "Closed Forty", RegularMember, closed);
        db().exec("INSERT INTO CsavMast (CsNo, MemNo, Cl_Dt) VALUES ('C00001', '000040', ?)", {closed});
        db().exec("INSERT INTO SaveMast (Sno, MemNo, cl_Dt) VALUES ('000002', '000040', ?)", {closed});
        db().exec("INSERT INTO ShareReg (Mno, Sh_Cert_No, Retu_Date) VALUES ('000040', 1, ?)", {closed});
        db().exec("INSERT INTO ShareReg (Mno, Sh_Cert_No, Retu_Date) VALUES ('000040', 2, '2023-01-01')");
        for (const auto& [kind, acNo] : {std::pair{"MEMB", "000040"}, std::pair{"CSAV", "C00001"},
                                         std::pair{"SAVE", "000002"}, std::pair{"NIDH", "000040"},
                                         std::pair{"CASH", ""}}) {
            TranRow r;
            r.M_Type = kind;
            r.AcNo = acNo;
            r.Mno = "000040";
            r.TranDate = closed;
            r.RptMod = WriterCode::MCLO;
            r.Rec_No = 1;
            r.Dr_Amt = 100;
            if (r.AcNo.isEmpty())
                r.Dr_Ac = "Cash";
            // The member closing's own rows, on the accounts it closed.
            insertPastRow(db(), r);
        }
        TranRow deposit;
        deposit.M_Type = AccountKind::SAVE;
        deposit.AcNo = "000002";
        deposit.Mno = "000040";
        deposit.TranDate = QDate(2024, 4, 2);
        deposit.RptMod = AccountKind::SAVE;
        deposit.Cr_Amt = 100;
        insertPastRow(db(), deposit);
        session().CurrentUser = "Admin";
        RecordLogin(session(), "Admin");
    }

    int closedRows()
    {
        return count("SELECT COUNT(*) FROM MMMember WHERE cl_Dt IS NOT NULL")
               + count("SELECT COUNT(*) FROM CsavMast WHERE Cl_Dt IS NOT NULL")
               + count("SELECT COUNT(*) FROM SaveMast WHERE cl_Dt IS NOT NULL")
               + count("SELECT COUNT(*) FROM ShareReg WHERE Retu_Date IS NOT NULL")
               + count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'MCLO'");
    }
};

TEST_P(MemberReopenTest, ReOpenRestoresMemberAccountsAndSharesTogether)
{
    // Only the supervisor or an administrator re-opens.
    session().CurrentUserIsAdmin = false;
    auto clerk = openMembers(RegularMember);
    click(*clerk, "cmdReOpen");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("administrator"));
    EXPECT_EQ(closedRows(), 10);
    EXPECT_FALSE(clerk->isVisible()) << "Re-Open closes the screen whatever it did";

    // A failure half-way puts everything back.
    session().CurrentUserIsAdmin = true;
    refuseUpdatesOf("SaveMast");
    auto failing = openMembers(RegularMember);
    dialogs().answers.enqueue(Answer::Yes);
    click(*failing, "cmdReOpen");
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_EQ(closedRows(), 10);
    allowUpdatesOf("SaveMast");

    auto f = openMembers(RegularMember);
    dialogs().clear();
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdReOpen");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Are you sure to Re-Open it ? ");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE cl_Dt IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast WHERE Cl_Dt IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast WHERE cl_Dt IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ShareReg WHERE Retu_Date IS NULL"), 1);
    EXPECT_EQ(toDate(value("SELECT Retu_Date FROM ShareReg WHERE Sh_Cert_No = 2")), QDate(2023, 1, 1))
        << "a certificate returned on another day stays returned";
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'MCLO'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1) << "the member's other rows stay";
    EXPECT_TRUE(value("SELECT Process FROM ProcessMonitor WHERE Rno = ?", {session().ProcessLogRow})
                    .toString()
                    .contains("ReOpen"));
    EXPECT_FALSE(f->isVisible());
}

TEST_P(MemberMasterTest, TheEarlierFormKeepsTheSameRulesOnOnePage)
{
    session().LenguageIni.WriteValue("GENERAL", "SoftType", "EMPL");
    auto f = openMembers<frmMemberMaster1>(RegularMember);
    EXPECT_EQ(f->objectName(), "frmMemberMaster1");
    EXPECT_EQ(f->findChild<QTabWidget*>("SSTab1"), nullptr);
    EXPECT_EQ(f->findChild<QLineEdit*>("txtNominee1"), nullptr);

    click(*f, "cmdAdd");
    EXPECT_TRUE(shown(*f, "dtpBirthDate")) << "an employees' society keeps birth dates";
    typeNewMember(*f, "Gita Desai", "01/04/2024");
    type(*f, "dtpBirthDate", "10/05/1960");
    focus(*f, "txtAge");
    EXPECT_EQ(text(*f, "dtpPDate"), "10/05/2020") << "the pension falls due at sixty";
    type(*f, "txtEmpNo", "12A");
    click(*f, "chkCSAV");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 0) << "12A is no employee number";
    type(*f, "txtEmpNo", "12");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(toDate(value("SELECT BirthDate FROM MMMember WHERE Mno = '000001'")), QDate(1960, 5, 10));
    EXPECT_EQ(toDate(value("SELECT PDate FROM MMMember WHERE Mno = '000001'")), QDate(2020, 5, 10));
    EXPECT_EQ(value("SELECT EmpNo FROM MMMember WHERE Mno = '000001'").toInt(), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast WHERE CsNo = '000001' AND MemNo = '000001'"), 1);
}

TEST_P(MemberMasterTest, OpenedForOneMemberAndFromTheMenus)
{
    addTypedMember("000060", "Sixty", RegularMember);
    addTypedMember("000061", "Sixty One", RegularMember);
    addTypedMember("000062", "Nominal Sixty Two", NominalMember);
    auto one = openMembers(0, "000061");
    EXPECT_EQ(one->rows().count(), 1);
    click(*one, "cmdNext");
    EXPECT_EQ(text(*one, "txtMno"), "000061");

    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    installShellMenus(main, registry);
    session().CurrentUser = "Clerk";
    main.ApplyMenuRight(1, 3, "Member Master", 0);
    const struct {
        int item;
        const char* screen;
        int rows;
    } items[] = {{1, "frmMemberMaster2", 2}, {2, "frmMemberMaster2", 1}, {3, "frmShareApplication", -1},
                 {6, "frmKYC", -1}};
    for (const auto& it : items) {
        SCOPED_TRACE(it.item);
        main.runItem("optMemberMaster", it.item);
        QApplication::processEvents();
        QMdiSubWindow* sub = main.mdiArea()->subWindowList().last();
        ASSERT_EQ(sub->widget()->objectName(), it.screen);
        if (it.rows >= 0)
            EXPECT_EQ(qobject_cast<QtMemberMaster*>(sub->widget())->rows().count(), it.rows);
    }
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(MemberMasterTest);
KOVIRA_INSTANTIATE_ENGINES(MemberReopenTest);

} // namespace
