// The transfer of a run's interest: listing, posting to the accounts and to
// the panel's heads, correcting and removing unposted rows, and the two
// screens as a clerk drives them.

#include "interest/InterestPosting.h"
#include "interest/InterestRunFixture.h"
#include "interest/frmInterestCalculation.h"
#include "core/MasterLists.h"
#include "interest/frmInterestTransfer.h"
#include "printing/DefaultReportLayouts.h"
#include "platform/Errors.h"
#include "support/ClerkHands.h"

#include <QComboBox>
#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace kovira::test {
namespace {

const QDate kApr1(2024, 4, 1);
const QDate kSep30(2024, 9, 30);

class InterestTransfer : public InterestRunTest {
protected:
    void SetUp() override
    {
        InterestRunTest::SetUp();
        for (const char* sno : {"S00001", "S00002"}) {
            saving(sno, QDate(2020, 1, 1));
            row("SAVE", sno, QDate(2020, 1, 1), 10000, 0);
        }
        reckonedTo(kApr1.addDays(-1));
        run("SAVE", kApr1, kSep30);
    }
    InterestPosting posting(const QString& destination)
    {
        InterestPosting p{"SAVE", kSep30, "Interest for the half year", "CASH A/C", "SUSPENSE", {}};
        for (const InterestListRow& r : UnpostedInterest(session(), "SAVE", {}, kSep30))
            p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType,
                                        destination};
        return p;
    }
    qint64 ledgerRows(const QString& where = "1 = 1") { return count("SELECT COUNT(*) FROM TranMast WHERE " + where); }
    template <class Screen>
    std::unique_ptr<Screen> open()
    {
        auto s = std::make_unique<Screen>(ts->session);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        return s;
    }
    static void click(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void type(QWidget& w, const char* name, const QString& text)
    {
        auto* e = w.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        emit e->editingFinished();
    }
};

TEST_P(InterestTransfer, PostingBooksEachRowOnceInOneTransaction)
{
    const qint64 before = ledgerRows();
    const InterestPostOutcome o = PostInterest(session(), posting("SAME"));
    EXPECT_EQ(o.posted, 2);
    EXPECT_EQ(ledgerRows() - before, 2);
    const QSqlRecord r = db().records("SELECT M_Type, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod, Rec_No "
                                      "FROM TranMast WHERE TranType = 'I' AND AcNo = 'S00001'")
                             .value(0);
    EXPECT_EQ(r.value(0).toString(), "SAVE");
    EXPECT_EQ(r.value(2).toDouble(), 300);
    EXPECT_EQ(r.value(3).toDouble(), 0);
    EXPECT_EQ(r.value(4).toString(), "SAVING DEPOSIT");
    EXPECT_EQ(r.value(5).toString(), "INTEREST PAID");
    EXPECT_EQ(r.value(6).toString(), "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_PDate IS NOT NULL AND Int_CashBkAc = 'SAME'"), 2);

    // The same lines again (a list not reloaded, or a second desk): nothing.
    InterestPosting again = posting("SAME");
    EXPECT_TRUE(again.lines.isEmpty());
    db().exec("UPDATE All_Inte SET Int_PDate = NULL WHERE AcNo = 'S00002'");
    InterestPosting stale{"SAVE", kSep30, "", "", "", {}};
    for (const QSqlRecord& x : db().records("SELECT TnkNo, AcNo FROM All_Inte ORDER BY AcNo"))
        stale.lines << InterestPostLine{x.value(0).toLongLong(), x.value(1).toString(), 300, 0, "INTEREST PAID",
                                        "SAVING DEPOSIT", "", "", "SAME"};
    const InterestPostOutcome second = PostInterest(session(), stale);
    EXPECT_EQ(second.alreadyPosted, 1);
    EXPECT_EQ(second.posted, 1);
    EXPECT_EQ(ledgerRows() - before, 3);
}

TEST_P(InterestTransfer, AFailureHalfWayPostsNothing)
{
    failLedgerWritesOf("S00002");
    EXPECT_THROW(PostInterest(session(), posting("SAME")), DbError);
    EXPECT_EQ(ledgerRows("TranType = 'I'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_PDate IS NOT NULL"), 0);
}

TEST_P(InterestTransfer, CashAndOtherAreBookedAsOneRowPerDestinationTotal)
{
    InterestPosting p = posting("CASH");
    PostInterest(session(), p);
    const QList<QSqlRecord> rows =
        db().records("SELECT M_Type, Cr_Amt, Cr_Ac, Dr_Ac, AcNo FROM TranMast WHERE TranType = 'I'");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toString(), "CASH");
    EXPECT_EQ(rows[0].value(1).toDouble(), 600);
    EXPECT_EQ(rows[0].value(2).toString(), "CASH A/C");
    EXPECT_EQ(rows[0].value(3).toString(), "INTEREST PAID");
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_CashBkAc = 'CASH'"), 2);
}

// A run over more accounts than one statement takes: every line posted once,
// each destination's rows and totals as the lines give them, a row another
// posting marked first and a line given twice left out.
TEST_P(InterestTransfer, ARunOfManyAccountsPostsEachLineOnce)
{
    RemoveUnpostedInterest(session(), "SAVE", kSep30);
    constexpr int kAccounts = 1203;
    QList<QVariantList> rows;
    for (int i = 0; i < kAccounts; ++i)
        rows << QVariantList{QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')), kSep30, 4.0, 10.0 + i % 7 * 0.25,
                             0.0, "SAVING DEPOSIT", "INTEREST PAID", "SAVE"};
    db().insertRows("All_Inte", {"AcNo", "Int_Date", "Int_Rate", "Int_Amt_Cr", "Int_Amt_Dr", "Int_OtherAc",
                                 "Int_InterestAc", "Int_Type"},
                    rows);
    // Every seventh to the cash head, every eleventh (not seventh) to the
    // other head, the rest to their own accounts; the expected figures in
    // paise.
    InterestPosting p = posting("SAME");
    ASSERT_EQ(p.lines.size(), kAccounts);
    qint64 same = 0, cashPaise = 0, otherPaise = 0, cashLines = 0, otherLines = 0;
    for (int i = 0; i < kAccounts; ++i) {
        InterestPostLine& l = p.lines[i];
        const qint64 paise = std::llround(l.cr * 100);
        if (i == 600)
            continue;  // marked posted by another desk below
        if (i % 7 == 0) {
            l.destination = "CASH";
            cashPaise += paise;
            ++cashLines;
        } else if (i % 11 == 0) {
            l.destination = "OTHER";
            otherPaise += paise;
            ++otherLines;
        } else {
            ++same;
        }
    }
    db().exec("UPDATE All_Inte SET Int_PDate = ?, Int_CashBkAc = 'SAME' WHERE TnkNo = ?", {kSep30, p.lines[600].tnkNo});
    p.lines << p.lines[5];  // the same row twice
    const qint64 before = ledgerRows();
    const InterestPostOutcome o = PostInterest(session(), p);
    EXPECT_EQ(o.posted, kAccounts - 1);
    EXPECT_EQ(o.alreadyPosted, 2);
    EXPECT_EQ(o.ledgerRows, same + 2);
    EXPECT_EQ(ledgerRows() - before, same + 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE' AND TranType = 'I' AND AcNo LIKE 'M%'"), same);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT AcNo) FROM TranMast WHERE M_Type = 'SAVE' AND TranType = 'I' AND AcNo LIKE 'M%'"),
              same);
    EXPECT_EQ(std::llround(value("SELECT Cr_Amt FROM TranMast WHERE M_Type = 'CASH' AND TranType = 'I'").toDouble() * 100),
              cashPaise);
    EXPECT_EQ(std::llround(value("SELECT Cr_Amt FROM TranMast WHERE M_Type = 'JRNL' AND TranType = 'I'").toDouble() * 100),
              otherPaise);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_PDate IS NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_CashBkAc = 'CASH'"), cashLines);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_CashBkAc = 'OTHER'"), otherLines);
    // Every row credits one head what it debits another.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'I' AND (Cr_Ac IS NULL OR Dr_Ac IS NULL)"), 0);
}

TEST_P(InterestTransfer, RefusalsPostNothing)
{
    // A marked row without destination.
    InterestPosting p = posting("SAME");
    p.lines[1].destination.clear();
    EXPECT_THROW(PostInterest(session(), p), Refused);
    // The other head missing from the chart.
    p = posting("OTHER");
    p.otherHead = "NO SUCH HEAD";
    EXPECT_THROW(PostInterest(session(), p), Refused);
    // A transfer to a saving account that is not open.
    p = posting("SAME");
    p.lines[0].trType = "SAVE";
    p.lines[0].trAcNo = "S00099";
    EXPECT_THROW(PostInterest(session(), p), Refused);
    EXPECT_EQ(ledgerRows("TranType IN ('I', 'FI')"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_PDate IS NOT NULL"), 0);
    // The same transfer to an open account is booked there as "FI".
    p.lines[0].trAcNo = "S00002";
    PostInterest(session(), p);
    EXPECT_EQ(ledgerRows("TranType = 'FI' AND AcNo = 'S00002' AND M_Type = 'SAVE' AND Cr_Ac = 'SAVING DEPOSIT'"), 1);
}

TEST_P(InterestTransfer, RemoveRestoresTheLastInterestDateAndEditTouchesUnpostedRowsOnly)
{
    const QList<InterestListRow> rows = UnpostedInterest(session(), "SAVE", {}, kSep30);
    ASSERT_EQ(rows.size(), 2);
    InterestPosting p = posting("SAME");
    p.lines.removeLast();
    PostInterest(session(), p);  // S00001 posted
    EXPECT_THROW(SetInterestAmount(session(), rows[0].tnkNo, 1, 0), Refused);
    SetInterestAmount(session(), rows[1].tnkNo, 299.5, 0);
    EXPECT_EQ(interest("SAVE", "S00002"), 299.5);

    EXPECT_EQ(RemoveUnpostedInterest(session(), "SAVE", kSep30), 1);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00002"), QDate(2024, 3, 31));
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), kSep30);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte"), 1);
}

TEST_P(InterestTransfer, CalculationScreenHandsOverAndTheTransferScreenPosts)
{
    RemoveUnpostedInterest(session(), "SAVE", kSep30);
    auto calc = open<frmInterestCalculation>();
    calc->findChild<QRadioButton*>("optSA")->setChecked(true);
    EXPECT_FALSE(calc->findChild<QWidget*>("cboLoanType")->isVisible());
    type(*calc, "dtpFrom", "01/04/2024");
    type(*calc, "dtpUpTo", "30/09/2024");
    EXPECT_EQ(calc->findChild<QLineEdit*>("dtpIntDate")->text(), "30/09/2024");
    click(*calc, "cmdOK");
    // What the run did, in words.
    EXPECT_TRUE(shown("Process Over\n2 account(s) calculated; the interest of 2 of them, 600.00 in all, is stored "
                      "for posting"));
    EXPECT_EQ(interest("SAVE", "S00001"), 300);
    auto* transfer = qobject_cast<frmInterestTransfer*>(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "frmInterestTransfer")
                    return w;
            return static_cast<QWidget*>(nullptr);
        }());
    ASSERT_NE(transfer, nullptr);
    std::unique_ptr<QWidget> owned(transfer);
    transfer->setAttribute(Qt::WA_DeleteOnClose, false);
    QTableWidget* grid = transfer->grid();
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->item(0, 1)->text(), "S00001");
    EXPECT_EQ(grid->item(3, 4)->text(), "600");

    // The second row goes to cash; the totals say so.
    transfer->destinationKey(1, "c");
    click(*transfer, "cmdTransfer");
    EXPECT_TRUE(transfer->findChild<QWidget*>("Frame1")->isVisible());
    // The posting panel is shown whole beside the list, not squashed into it.
    EXPECT_GE(transfer->height(), transfer->sizeHint().height());
    EXPECT_EQ(transfer->findChild<QLineEdit*>("lblSame")->text(), "300");
    EXPECT_EQ(transfer->findChild<QLineEdit*>("lblCash")->text(), "300");
    EXPECT_EQ(transfer->findChild<QLineEdit*>("txtCashAC")->text(), "CASH A/C");
    type(*transfer, "dtpTranDate", "30/09/2024");
    click(*transfer, "cmdOK");
    EXPECT_TRUE(shown("Process Over\n2 account(s) posted, 600.00 in all, in 2 ledger row(s)."));
    EXPECT_EQ(ledgerRows("TranType = 'I'"), 2);
    EXPECT_EQ(grid->rowCount(), 3);  // reloaded: nothing left to post
    click(*transfer, "cmdOK");
    EXPECT_EQ(ledgerRows("TranType = 'I'"), 2);

    // Print lists the run's rows, posted ones too, in the kind's section.
    ASSERT_TRUE(ts->dialogs.previews.isEmpty());
    writeDefaultReportLayouts(ts->folder());
    click(*transfer, "cmdPrint");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews[0].title, "Saving Interest List As On 30-09-2024");
}

// The fixed deposits' run takes a scheme from the list of the schemes of the
// deposits opened; with none opened the list and the refusal say so.
TEST_P(InterestTransfer, AnEmptySchemeListSaysWhereItsSchemesComeFrom)
{
    db().exec("DELETE FROM FDMaster");
    auto calc = open<frmInterestCalculation>();
    calc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calc.get()));
    calc->findChild<QRadioButton*>("optFD")->setChecked(true);
    auto* schemes = calc->findChild<QComboBox*>("cboLoanType");
    ASSERT_TRUE(schemes->isVisible());
    EXPECT_EQ(schemes->count(), 0);
    type(*calc, "dtpFrom", "01/04/2024");
    type(*calc, "dtpUpTo", "30/09/2024");
    schemes->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(schemes->hasFocus());
    EXPECT_EQ(listTipShown(), NothingInMasterList(MasterList::FdSchemes));
    EXPECT_FALSE(listTipShown().contains("loan")) << listTipShown().toStdString();
    ts->dialogs.messages.clear();
    click(*calc, "cmdOK");
    ASSERT_FALSE(ts->dialogs.messages.isEmpty());
    const QString said = ts->dialogs.messages.last().text;
    EXPECT_TRUE(said.contains("the list offers none") && said.contains(NothingInMasterList(MasterList::FdSchemes)))
        << said.toStdString();
}

TEST_P(InterestTransfer, TransferScreenRemovesOnConfirmation)
{
    auto transfer = open<frmInterestTransfer>();
    transfer->loadRun("SAVE", {}, kSep30);
    EXPECT_EQ(transfer->grid()->rowCount(), 5);
    ts->dialogs.answers.enqueue(Answer::No);
    click(*transfer, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte"), 2);
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*transfer, "cmdRemove");
    EXPECT_TRUE(shown("are you sure to REMOVE this interest ? "));
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte"), 0);
    EXPECT_EQ(transfer->grid()->rowCount(), 3);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), QDate(2024, 3, 31));
}

// Edit's grid writes each amount into the run as it is typed: what the
// clerk types replaces the cell and is what the run holds; a third decimal
// or a second point is refused in words, the run keeping its amount.
TEST_P(InterestTransfer, EditWritesWhatIsTypedIntoTheRunOrRefusesItInWords)
{
    auto transfer = open<frmInterestTransfer>();
    transfer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(transfer.get()));
    transfer->loadRun("SAVE", {}, kSep30);
    click(*transfer, "cmdEdit");
    auto* edit = transfer->findChild<QTableWidget*>("DataGrid1");
    ASSERT_TRUE(edit->isVisible());
    ASSERT_EQ(edit->rowCount(), 2);
    ASSERT_EQ(edit->item(0, 1)->text(), "S00001");
    const double before = interest("SAVE", "S00001");
    const auto typeOn = [&](const QString& keys) {
        const QPoint at = edit->visualRect(edit->model()->index(0, 2)).center();
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    for (const char* typed : {"1.005", "1.2.3"}) {
        ts->dialogs.clear();
        typeOn(typed);
        EXPECT_EQ(interest("SAVE", "S00001"), before) << typed;
        ASSERT_FALSE(ts->dialogs.messages.isEmpty()) << typed;
        EXPECT_TRUE(ts->dialogs.messages.last().text.contains(QString("\"%1\"").arg(typed)))
            << ts->dialogs.messages.last().text.toStdString();
    }
    typeOn("250");
    EXPECT_EQ(interest("SAVE", "S00001"), 250);
    typeOn("99.5");
    EXPECT_EQ(interest("SAVE", "S00001"), 99.5);
}

TEST_P(InterestTransfer, LoanRowsListByTypeAndPostAsDebits)
{
    loanType(1, "Member Loan", "MEMBER LOAN");
    loanType(2, "Gold Loan");
    for (const char* section : {"LOAN1", "LOAN2"}) {
        policy(section, "Int_Type", "D");
        policy(section, "ROI", "12");
        policy(section, "Inte_Posting", "INTEREST RECEIVED");
    }
    policy("LOAN2", "LoanPosting", "MEMBER LOAN");
    loan("L00001", "Member Loan", QDate(2024, 1, 1), 36500, 0);
    loan("G00001", "Gold Loan", QDate(2024, 1, 1), 36500, 0);
    chargedTo(kApr1.addDays(-1));
    run("LOAN", kApr1, QDate(2024, 4, 30), "Member Loan");
    run("LOAN", kApr1, QDate(2024, 4, 30), "Gold Loan");
    const QDate apr30(2024, 4, 30);
    EXPECT_EQ(UnpostedInterest(session(), "LOAN", "Member Loan", apr30).size(), 1);
    const QList<InterestListRow> all = UnpostedInterest(session(), "LOAN", {}, apr30);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].acNo, "G00001");
    EXPECT_EQ(all[1].dr, 360);  // 36,500 for 30 days at 12 %

    const InterestListRow& l = all[1];
    PostInterest(session(), {"LOAN", apr30, "Loan interest", {}, {}, {{l.tnkNo, l.acNo, l.cr, l.dr, l.interestAc,
                                                                     l.otherAc, l.trAcNo, l.trType, "SAME"}}});
    const QSqlRecord r = db().records("SELECT M_Type, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac FROM TranMast "
                                      "WHERE TranType = 'I' AND AcNo = 'L00001'")
                             .value(0);
    EXPECT_EQ(r.value(0).toString(), "LOAN");
    EXPECT_EQ(r.value(1).toDouble(), 0);
    EXPECT_EQ(r.value(2).toDouble(), 360);
    EXPECT_EQ(r.value(3).toString(), "MEMBER LOAN");
    EXPECT_EQ(r.value(4).toString(), "INTEREST RECEIVED");

    // Remove takes the unposted loan interest of every type.
    EXPECT_EQ(RemoveUnpostedInterest(session(), "LOAN", apr30), 1);
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "G00001"), QDate(2024, 3, 31));
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "L00001"), apr30);

    // A pension's payment carried to a loan is booked there under the
    // loan product's head.
    PostInterest(session(), {"FIXD", apr30, "Pension", {}, {}, {{0, "000009", 500, 0, "INTEREST PAID",
                                                                "PENSION DEPOSIT", "G00001", "LOAN", "SAME"}}});
    EXPECT_EQ(ledgerRows("TranType = 'FI'"), 0);  // no such interest row: nothing marked, nothing booked
    db().exec("INSERT INTO All_Inte (AcNo, Int_Date, Int_Amt_Cr, Int_Amt_Dr, Int_Type, Int_TrAcNo, Int_TrType) "
              "VALUES ('000009', ?, 500, 0, 'FIXD', 'G00001', 'LOAN')",
              {apr30});
    const InterestListRow p = UnpostedInterest(session(), "FIXD", {}, apr30).value(0);
    PostInterest(session(), {"FIXD", apr30, "Pension", {}, {}, {{p.tnkNo, p.acNo, p.cr, p.dr, "INTEREST PAID",
                                                                p.otherAc, p.trAcNo, p.trType, "SAME"}}});
    EXPECT_EQ(ledgerRows("TranType = 'FI' AND M_Type = 'LOAN' AND AcNo = 'G00001' AND Cr_Ac = 'MEMBER LOAN' "
                         "AND Cr_Amt = 500"),
              1);
}

KOVIRA_INSTANTIATE_ENGINES(InterestTransfer);

} // namespace
} // namespace kovira::test
