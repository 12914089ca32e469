// The year-end carry-forward on a small society: no balance is lost, the
// year's rows go, and the same year cannot be closed twice.

#include "MastersFixture.h"
#include "closing/DepositClosing.h"
#include "core/Passwords.h"
#include "forms/QtFormBuilder.h"
#include "ledger/Balances.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "masters/YearEnd.h"
#include "masters/frmOptoCl.h"

#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

struct Account {
    int kind;            // GetMemberBalances kind
    const char* mType;
    const char* master;
    const char* key;
    const char* column;
    const char* acNo;
};

const Account kAccounts[] = {
    {ShareCapital, "MEMB", "MMMember", "Mno", "Op_Baldue", "000001"},
    {NidhiFund, "NIDH", "MMMember", "Mno", "Niddhi", "000001"},
    {LoanBalance, "LOAN", "LoanMast", "Lno", "Op_Baldue", "L00001"},
    {CompulsorySaving, "CSAV", "CsavMast", "CsNo", "Op_Baldue", "C00001"},
    {Saving, "SAVE", "SaveMast", "Sno", "Op_Baldue", "S00001"},
    {Saving, "SAVE", "SaveMast", "Sno", "Op_Baldue", "S00002"},
    {DailyDeposit, "PIPG", "PipdaMas", "Num", "Op_Depo", "D00001"},
    {MonthlyDeposit, "PIMA", "PimaMast", "Num", "Op_Depo", "M00001"},
    {FixedDeposit, "FIXD", "FDMaster", "FdrNo", "Op_Baldue", "F00001"},
    {SpecialSaving, "OMSV", "OMSaveMast", "Sno", "Op_Baldue", "O00001"},
    {DividendSaving, "DSAV", "DSaveMast", "Sno", "Op_Baldue", "V00001"},
};

class YearEndTest : public MastersTest {
protected:
    const QDate yearEnd{2025, 3, 31};
    const QDate later{2025, 4, 30};

    void SetUp() override
    {
        MastersTest::SetUp();
        setPasswordHashCost(PasswordHashCost::Minimum);
        // The year has ended: the society works in the next one.
        session().WorkingDate = later;
        for (const auto& [name, type, cr, dr] :
             std::initializer_list<std::tuple<const char*, const char*, double, double>>{
                 {"CASH A/C", "CASH", 0, 1000}, {"QTV BANK A/C", "BANK", 0, 0}, {"SAVING A/C", "LIABILITY", 500, 0},
                 {"MEMBERS LOAN A/C", "ASSETS", 0, 0}, {"INTEREST INCOME A/C", "INCOME", 0, 0},
                 {"PROFIT AND LOSS", "PROFIT", 0, 0}, {"SUSPENSE", "", 0, 0}})
            db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES (?, ?, ?, ?)", {name, type, cr, dr});

        db().exec("INSERT INTO MMMember (Mno, Name, Op_Baldue, Niddhi) VALUES ('000001', 'Asha', 0, 0)");
        db().exec("INSERT INTO LoanMast (Lno, Mno, Op_Baldue) VALUES ('L00001', '000001', 0)");
        db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Baldue) VALUES ('C00001', '000001', 0)");
        db().exec("INSERT INTO SaveMast (Sno, Name, Op_Baldue) VALUES ('S00001', 'Asha', 500)");
        // An opening keyed into the column alone, with no opening row.
        db().exec("INSERT INTO SaveMast (Sno, Name, Op_Baldue) VALUES ('S00002', 'Bhavin', 200)");
        db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Depo) VALUES ('D00001', '0007', 'Daxa', 50)");
        db().exec("INSERT INTO PimaMast (Num, Name, Op_Depo) VALUES ('M00001', 'Esha', 0)");
        db().exec("INSERT INTO FDMember (AcNo, Name) VALUES ('H00001', 'Chetan')");
        db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Op_Baldue) VALUES ('F00001', 'H00001', 0)");
        db().exec("INSERT INTO OMSaveMast (Sno, Name, Op_Baldue) VALUES ('O00001', 'Farah', 0)");
        db().exec("INSERT INTO DSaveMast (Sno, Name, Op_Baldue) VALUES ('V00001', 'Gita', 0)");

        // The year's ledger, and one row of the next year.
        row("SAVE", "S00001", QDate(2024, 3, 31), "**", 500, 0, "", "");
        row("SAVE", "S00001", QDate(2024, 5, 2), "C", 300, 0, "SAVING A/C", "CASH A/C");
        row("SAVE", "S00001", QDate(2024, 9, 2), "W", 0, 120.5, "SAVING A/C", "CASH A/C");
        row("LOAN", "L00001", QDate(2024, 6, 1), "D", 0, 1000, "MEMBERS LOAN A/C", "CASH A/C");
        row("LOAN", "L00001", QDate(2024, 12, 1), "C", 300, 0, "MEMBERS LOAN A/C", "CASH A/C");
        row("LONI", "L00001", QDate(2024, 12, 1), "I", 45, 0, "INTEREST INCOME A/C", "CASH A/C");
        row("MEMB", "000001", QDate(2024, 4, 10), "C", 100, 0, "SAVING A/C", "CASH A/C");
        row("NIDH", "000001", QDate(2024, 3, 31), "**", 25, 0, "Nidhi A/c", "");
        row("CSAV", "C00001", QDate(2024, 7, 1), "C", 60, 0, "SAVING A/C", "QTV BANK A/C");
        row("PIMA", "M00001", QDate(2024, 7, 1), "C", 70, 0, "SAVING A/C", "CASH A/C");
        row("FIXD", "F00001", QDate(2024, 8, 1), "C", 5000, 0, "SAVING A/C", "QTV BANK A/C");
        row("OMSV", "O00001", QDate(2024, 8, 1), "C", 80, 0, "SAVING A/C", "CASH A/C");
        row("DSAV", "V00001", QDate(2024, 8, 1), "C", 90, 0, "SAVING A/C", "CASH A/C");
        row(QString(), QString(), QDate(2024, 10, 1), "J", 15, 0, "SUSPENSE", "QTV BANK A/C");
        row("SAVE", "S00001", QDate(2025, 4, 5), "C", 40, 0, "SAVING A/C", "CASH A/C");
        db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES ('D00001', '0007', '2024-05-05', 'D', 400, 0, 'PENT')");
        db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES ('D00001', '0007', '2025-04-02', 'D', 30, 0, 'PENT')");
    }

    void row(const QString& mType, const QString& acNo, const QDate& date, const char* type, double cr, double dr,
             const QString& crAc, const QString& drAc)
    {
        db().exec("INSERT INTO TranMast (M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {mType.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(mType), acNo, date,
                   QString::fromLatin1(type), cr, dr, crAc, drAc});
        rebuildHeadDayTotals(db());
    }

    // The profit-and-loss transfer that closes the income head.
    void closeIncome()
    {
        row(QString(), QString(), yearEnd, "T", 0, 45, "INTEREST INCOME A/C", "PROFIT AND LOSS");
    }

    double balance(const Account& a, const QDate& asOf)
    {
        QString acNo = QString::fromLatin1(a.acNo);
        return GetMemberBalances(session(), QString::fromLatin1(a.acNo), a.kind, asOf, acNo);
    }
    QMap<QString, double> headBalances(const QDate& asOf)
    {
        QMap<QString, double> m;
        for (const HeadBalance& h : kovira::headBalances(db(), asOf))
            m.insert(h.name, h.balance);
        return m;
    }
};

TEST_P(YearEndTest, OpeningsOfTheNewYearEqualTheClosingBalancesOfTheOld)
{
    closeIncome();
    QMap<QString, double> before, beforeLater;
    for (const Account& a : kAccounts) {
        const QString id = QString("%1 %2").arg(a.mType, a.acNo);
        before.insert(id, balance(a, yearEnd));
        beforeLater.insert(id, balance(a, later));
    }
    // The opening keyed into S00002's column alone is part of its balance.
    before["SAVE S00002"] += 200;
    beforeLater["SAVE S00002"] += 200;
    before["PIPG D00001"] += 50;
    beforeLater["PIPG D00001"] += 50;
    const auto headsBefore = headBalances(yearEnd);
    const auto headsLater = headBalances(later);

    const YearEndResult r = carryForward(session(), yearEnd);
    EXPECT_EQ(r.heads, 7);
    EXPECT_TRUE(tableAnalysed(db(), "TranMast")) << "the ledger is vacuumed and analysed once the year's rows go";

    for (const Account& a : kAccounts) {
        const QString id = QString("%1 %2").arg(a.mType, a.acNo);
        SCOPED_TRACE(id.toStdString());
        const double opening = value(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(a.column, a.master, a.key),
                                     {a.acNo}).toDouble();
        EXPECT_NEAR(a.kind == LoanBalance ? -opening : opening, before[id], 0.001);
        EXPECT_NEAR(balance(a, yearEnd), before[id], 0.001);
        EXPECT_NEAR(balance(a, later), beforeLater[id], 0.001);
    }
    EXPECT_DOUBLE_EQ(value("SELECT Op_Baldue FROM LoanMast WHERE Lno = 'L00001'").toDouble(), 700.0)
        << "the amount owed, positive";
    for (auto it = headsBefore.begin(); it != headsBefore.end(); ++it) {
        EXPECT_NEAR(headBalances(yearEnd).value(it.key()), it.value(), 0.001) << it.key().toStdString();
        EXPECT_NEAR(headBalances(later).value(it.key()), headsLater.value(it.key()), 0.001) << it.key().toStdString();
    }
    EXPECT_DOUBLE_EQ(value("SELECT Op_Dr FROM Acc_Mast WHERE Name = 'CASH A/C'").toDouble(),
                     -headsBefore["CASH A/C"]);

    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate <= ? AND TranType <> '**'", {yearEnd}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate > ?", {yearEnd}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE TranType <> '**'"), 2) << "the daily deposit rows stay";
    // The opening keyed into D00001's column alone becomes its opening row,
    // with its agent, dated before the closed year.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PipgTran WHERE Num = 'D00001' AND TranType = '**' AND Ano = '0007' AND "
                    "Cr_Amt = 50 AND Dr_Amt = 0 AND Narration = 'Opening Balance' AND TranDate < ?",
                    {yearEnd.addYears(-1).addDays(1)}),
              1);

    // The same year, or an earlier one, is never closed twice.
    EXPECT_FALSE(yearEndObstacles(session(), yearEnd).isEmpty());
    EXPECT_FALSE(yearEndObstacles(session(), QDate(2024, 3, 31)).isEmpty());
    EXPECT_THROW(carryForward(session(), yearEnd), Refused);
    EXPECT_NEAR(balance(kAccounts[4], yearEnd), before["SAVE S00001"], 0.001);
}

TEST_P(YearEndTest, IncomeNotYetTransferredStopsTheRunAndAFailureChangesNothing)
{
    const QStringList obstacles = yearEndObstacles(session(), yearEnd);
    ASSERT_EQ(obstacles.size(), 1);
    EXPECT_TRUE(obstacles[0].contains("INTEREST INCOME A/C"));
    EXPECT_THROW(carryForward(session(), yearEnd), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 15);

    closeIncome();
    refuseUpdatesOf("DSaveMast");
    EXPECT_THROW(carryForward(session(), yearEnd), DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 16);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Dr FROM Acc_Mast WHERE Name = 'CASH A/C'").toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Baldue FROM SaveMast WHERE Sno = 'S00001'").toDouble(), 500.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM YearEndRun"), 0);
}

// Money on a head of no name (a former system's row the import took without
// its head) is carried by no head's balance: the year end names the rows
// and runs once a clerk has given each its head, losing nothing.
TEST_P(YearEndTest, ARowWithNoHeadOnOneSideStopsTheRunNamingItUntilItIsGivenItsHead)
{
    closeIncome();
    row("CASH", "", QDate(2024, 11, 5), "R", 150, 0, "", "CASH A/C");
    row("SAVE", "S00001", QDate(2024, 11, 6), "C", 20, 0, "SAVING A/C", "");
    const qint64 noCash = value("SELECT MIN(Rno) FROM TranMast WHERE Cr_Ac = '' AND Dr_Ac = 'CASH A/C'").toLongLong();
    const QStringList obstacles = yearEndObstacles(session(), yearEnd);
    ASSERT_EQ(obstacles.size(), 1);
    EXPECT_TRUE(obstacles[0].contains(QStringLiteral("row %1 of 05/11/2024, CASH (150)").arg(noCash)))
        << obstacles[0].toStdString();
    EXPECT_TRUE(obstacles[0].contains("of 06/11/2024, SAVE S00001 (20)")) << obstacles[0].toStdString();
    EXPECT_THROW(carryForward(session(), yearEnd), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM YearEndRun"), 0);

    db().exec("UPDATE TranMast SET Cr_Ac = 'SUSPENSE' WHERE Cr_Ac = ''  AND TranType <> '**'");
    db().exec("UPDATE TranMast SET Dr_Ac = 'CASH A/C' WHERE Dr_Ac = '' AND TranType <> '**'");
    rebuildHeadDayTotals(db());
    EXPECT_TRUE(yearEndObstacles(session(), yearEnd).isEmpty());
    carryForward(session(), yearEnd);
    // The suspense head carries its journal's 15 and the 150 moved to it.
    EXPECT_DOUBLE_EQ(value("SELECT Op_Cr FROM Acc_Mast WHERE Name = 'SUSPENSE'").toDouble(), 165.0);
}

// A voucher is its number and its day, whoever wrote its legs: legs under
// their accounts' kinds (as a converter writes a former voucher) or under
// two codes (as the loan import writes a new loan's voucher) that balance
// together stop nothing; a voucher out of balance is named whole, by its
// number, its rows and what it is out by.
TEST_P(YearEndTest, AVoucherIsItsNumberAndDayWhoeverWroteItsLegs)
{
    closeIncome();
    const auto leg = [&](double recNo, const char* rptMod, const QDate& day, double cr, double dr, const char* head) {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
                  "RptMod) VALUES (?, ?, '', ?, '', ?, ?, ?, '', ?)",
                  {recNo, QString::fromLatin1(rptMod), day, cr, dr, QString::fromLatin1(head),
                   QString::fromLatin1(rptMod)});
    };
    leg(17, "CSAV", QDate(2024, 7, 2), 500, 0, "SAVING A/C");
    leg(17, "", QDate(2024, 7, 2), 0, 500, "CASH A/C");
    leg(202, "LOAN", QDate(2024, 7, 3), 0, 64000, "MEMBERS LOAN A/C");
    leg(202, "NEWL", QDate(2024, 7, 3), 900, 0, "SAVING A/C");
    leg(202, "NEWL", QDate(2024, 7, 3), 63100, 0, "CASH A/C");
    rebuildHeadDayTotals(db());
    EXPECT_TRUE(yearEndObstacles(session(), yearEnd).isEmpty())
        << yearEndObstacles(session(), yearEnd).join("\n").toStdString();

    // The same number on another day is another voucher.
    leg(17, "CSAV", QDate(2024, 7, 9), 100, 0, "SAVING A/C");
    leg(18, "JRNL", QDate(2024, 7, 9), 0, 40, "CASH A/C");
    leg(18, "JRNL", QDate(2024, 7, 9), 0, 60, "CASH A/C");
    rebuildHeadDayTotals(db());
    const qint64 first = value("SELECT MIN(Rno) FROM TranMast WHERE Rec_No = 18").toLongLong();
    const qint64 single = value("SELECT MIN(Rno) FROM TranMast WHERE Rec_No = 17 AND TranDate = ?",
                                {QDate(2024, 7, 9)})
                              .toLongLong();
    const QStringList obstacles = yearEndObstacles(session(), yearEnd);
    ASSERT_EQ(obstacles.size(), 1);
    EXPECT_TRUE(obstacles[0].contains(QStringLiteral("row %1 of 09/07/2024, CSAV (100)").arg(single)))
        << obstacles[0].toStdString();
    EXPECT_TRUE(obstacles[0].contains(
        QStringLiteral("voucher 18 of 09/07/2024, 2 rows from row %1 to row %2, out by 100").arg(first).arg(first + 1)))
        << obstacles[0].toStdString();
    EXPECT_FALSE(obstacles[0].contains("02/07/2024")) << obstacles[0].toStdString();
    EXPECT_FALSE(obstacles[0].contains("03/07/2024")) << obstacles[0].toStdString();
}

// A daily deposit keeps its rows through the year end and its column takes
// the figure carried: the next year end carries an account's balance once,
// and still takes an opening keyed into a new account's column alone.
TEST_P(YearEndTest, ASecondYearEndCarriesTheDailyDepositsOnce)
{
    closeIncome();
    db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Depo) VALUES ('D00002', '0007', 'Hema', 0)");
    db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES ('D00002', '0007', '2024-05-05', 'D', 3000, 0, 'PENT')");
    carryForward(session(), yearEnd);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Depo FROM PipdaMas WHERE Num = 'D00002'").toDouble(), 3000);
    db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Depo) VALUES ('D00003', '0007', 'Isha', 70)");

    const QDate nextEnd(2026, 3, 31);
    session().setFinancialYear(2025);
    session().WorkingDate = nextEnd;
    carryForward(session(), nextEnd);
    for (const auto& [acNo, carried] : {std::pair{"D00001", 480.0}, {"D00002", 3000.0}, {"D00003", 70.0}}) {
        QString no = QString::fromLatin1(acNo);
        EXPECT_NEAR(GetMemberBalances(session(), no, DailyDeposit, nextEnd, no), carried, 0.001) << acNo;
        EXPECT_NEAR(value("SELECT Op_Depo FROM PipdaMas WHERE Num = ?", {no}).toDouble(), carried, 0.001) << acNo;
    }
}

// The interest the transfer posted to a daily deposit's ledger rows alone is
// carried on its collection sheet, and a closing after the year end pays
// what was carried once: the column the year end wrote is what the sheet's
// rows up to that day give, not an opening on top of them.
TEST_P(YearEndTest, ADailyDepositsPostedInterestIsCarriedAndItsClosingPaysTheBalanceOnce)
{
    closeIncome();
    db().exec("INSERT INTO PipdaMas (Num, Ano, Name, Op_Depo) VALUES ('D00002', '0007', 'Hema', 0)");
    db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES ('D00002', '0007', '2024-05-05', 'D', 3000, 0, 'PENT')");
    db().exec("INSERT INTO TranMast (M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod) "
              "VALUES ('PIPG', 'D00002', ?, 'I', 135, 0, 'SAVING A/C', 'SUSPENSE', 'PIPG')",
              {yearEnd});
    rebuildHeadDayTotals(db());
    ASSERT_DOUBLE_EQ(LoadClosingAccount(session(), "PIPG", "D00002").totalDeposit, 3135);
    carryForward(session(), yearEnd);
    EXPECT_DOUBLE_EQ(value("SELECT Op_Depo FROM PipdaMas WHERE Num = 'D00002'").toDouble(), 3135);
    QString no = "D00002";
    EXPECT_NEAR(GetMemberBalances(session(), no, DailyDeposit, later, no), 3135, 0.001);
    // D00001's 50 keyed into the column alone, its 400 of the year and 30 of
    // the next.
    for (const auto& [acNo, total] : {std::pair{"D00002", 3135.0}, {"D00001", 480.0}}) {
        const ClosingAccount a = LoadClosingAccount(session(), "PIPG", acNo);
        EXPECT_DOUBLE_EQ(a.totalDeposit, total) << acNo;
        EXPECT_DOUBLE_EQ(a.postedInterest, 0) << acNo;
    }
}

TEST_P(YearEndTest, AYearIsNotClosedBeforeItHasEnded)
{
    closeIncome();
    for (const QDate& working : {QDate(2024, 6, 15), yearEnd.addDays(-1), QDate()}) {
        SCOPED_TRACE(working.toString(Qt::ISODate).toStdString());
        session().WorkingDate = working;
        const QStringList obstacles = yearEndObstacles(session(), yearEnd);
        ASSERT_EQ(obstacles.size(), 1);
        EXPECT_TRUE(obstacles[0].contains("31/03/2025"));
        EXPECT_THROW(carryForward(session(), yearEnd), Refused);
        EXPECT_EQ(count("SELECT COUNT(*) FROM YearEndRun"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 16);
    }
    // Its last day is the day it is closed on.
    for (const QDate& working : {yearEnd, yearEnd.addDays(1)}) {
        session().WorkingDate = working;
        EXPECT_TRUE(yearEndObstacles(session(), yearEnd).isEmpty());
    }
}

TEST_P(YearEndTest, AnAdministratorSetsThePasswordOnTheScreen)
{
    session().FinYearEnd = yearEnd;
    auto f = open<frmOptoCl>();
    auto* change = f->findChild<QPushButton*>("cmdChangePassword");
    ASSERT_NE(change, nullptr);
    const auto typePassword = [&](const char* typed) {
        edit(*f, "txtPassWord")->setText(typed);
        f->checkPassword();
    };

    // Not for a clerk, even one who knows the password.
    session().CurrentUser = "clerk";
    session().CurrentUserIsAdmin = false;
    typePassword("MIRH");
    EXPECT_FALSE(change->isEnabled());
    f->changePassword();
    EXPECT_TRUE(dialogs().inputRequests.isEmpty());

    session().CurrentUser = "admin";
    session().CurrentUserIsAdmin = true;
    typePassword("wrong");
    EXPECT_FALSE(change->isEnabled()) << "only with the password typed";
    typePassword("mirh");
    EXPECT_TRUE(change->isEnabled());

    // Refusals change nothing: a confirmation that differs, an empty one, a cancel.
    const struct {
        QString first;
        QString second;
    } refused[] = {{"Lekha", "Lekhaa"}, {"", ""}, {"Lekha", QString()}};
    for (const auto& r : refused) {
        dialogs().clear();
        dialogs().inputs.enqueue(r.first);
        dialogs().inputs.enqueue(r.second);
        click(*f, "cmdChangePassword");
        EXPECT_TRUE(yearEndPasswordMatches(session(), "MIRH")) << r.first.toStdString();
        EXPECT_TRUE(session().PolicyIni.GetValue("GENERAL", "YearEndPassword").isEmpty());
    }

    dialogs().clear();
    dialogs().inputs.enqueue("Lekha");
    dialogs().inputs.enqueue("LEKHA");
    click(*f, "cmdChangePassword");
    ASSERT_EQ(dialogs().inputRequests.size(), 2);
    EXPECT_TRUE(dialogs().inputRequests[0].password);
    EXPECT_TRUE(isPasswordHash(session().PolicyIni.GetValue("GENERAL", "YearEndPassword")));
    EXPECT_FALSE(enabled(*f, "cmdOK")) << "the new password is typed afresh";
    for (const auto& [typed, enables] : std::initializer_list<std::pair<const char*, bool>>{
             {"MIRH", false}, {"lekha", true}, {"LeKhA", true}}) {
        typePassword(typed);
        EXPECT_EQ(enabled(*f, "cmdOK"), enables) << typed;
    }
}

TEST_P(YearEndTest, ScreenNeedsThePasswordAnAdministratorAndAConfirmation)
{
    closeIncome();
    session().FinYearEnd = yearEnd;
    session().FinYear = "2024-2025";
    auto f = open<frmOptoCl>();
    auto* ok = f->findChild<QPushButton*>("cmdOK");
    EXPECT_FALSE(ok->isEnabled());
    for (const auto& [typed, enables] :
         std::initializer_list<std::pair<const char*, bool>>{{"wrong", false}, {"mirh", true}}) {
        edit(*f, "txtPassWord")->setText(typed);
        f->checkPassword();
        EXPECT_EQ(ok->isEnabled(), enables) << typed;
    }
    // A wrong password says so.
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.startsWith("The password is not right"));
    EXPECT_TRUE(session().PolicyIni.GetValue("GENERAL", "YearEndPassword").isEmpty())
        << "the password is never written in clear";

    session().CurrentUser = "clerk";
    session().CurrentUserIsAdmin = false;
    click(*f, "cmdOK");
    EXPECT_EQ(count("SELECT COUNT(*) FROM YearEndRun"), 0);

    session().CurrentUser = "admin";
    session().CurrentUserIsAdmin = true;
    dialogs().answers.enqueue(Answer::No);
    click(*f, "cmdOK");
    EXPECT_EQ(count("SELECT COUNT(*) FROM YearEndRun"), 0);

    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdOK");
    EXPECT_EQ(count("SELECT COUNT(*) FROM YearEndRun WHERE FinYear = '2024-2025'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate <= ? AND TranType <> '**'", {yearEnd}), 0);

    dialogs().clear();
    click(*f, "cmdOK");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("already closed"));

    // A password the society sets replaces the shipped one.
    setYearEndPassword(session(), "secret");
    EXPECT_TRUE(isPasswordHash(session().PolicyIni.GetValue("GENERAL", "YearEndPassword")));
    EXPECT_TRUE(yearEndPasswordMatches(session(), "SECRET"));
    EXPECT_FALSE(yearEndPasswordMatches(session(), "mirh"));
}

TEST_P(YearEndTest, TheScreenClosesOnExitAndOnEsc)
{
    for (const char* how : {"Exit", "Esc"}) {
        SCOPED_TRACE(how);
        auto f = open<frmOptoCl>();
        ASSERT_TRUE(f->isVisible());
        if (QString(how) == "Exit") {
            click(*f, "cmdExit");
        } else {
            edit(*f, "txtPassWord")->setFocus();
            QTest::keyClick(edit(*f, "txtPassWord"), Qt::Key_Escape);
        }
        EXPECT_FALSE(f->isVisible());
    }
}

KOVIRA_INSTANTIATE_ENGINES(YearEndTest);

} // namespace
