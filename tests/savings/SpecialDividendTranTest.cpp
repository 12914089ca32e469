// The special and dividend saving transaction screens: their rows, the
// receipt number typed (never proposed), the withdrawal limit, their
// refusals, the audit mark (honoured by the special saving screen only), the
// drill-down from a ledger row, and the short receipt.

#include "SavingsFixture.h"

#include "core/AmountInWords.h"
#include "forms/QtVoucherDrillDown.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadDayTotals.h"
#include "printing/DefaultReportLayouts.h"
#include "printing/ShortReceipt.h"
#include "savings/frmDSaveTran.h"
#include "savings/frmOtherSavingTran.h"
#include "shell/QtScreenRegistry.h"

#include <QComboBox>
#include <QLabel>

using namespace kovira;
using namespace kovira::test;

namespace {

// One of the two screens, as a test drives it.
struct SpecialKind {
    const char* name;
    const char* kind;
    const char* master;
    const char* head;  // the kind's posting head
    std::function<std::unique_ptr<QtTranForm>(Session&, double)> make;
};

const SpecialKind kSpecial{"special", "OMSV", "OMSaveMast", "SPECIAL SAVING", [](Session& s, double rno) {
                               return std::unique_ptr<QtTranForm>(new frmOtherSavingTran(s, nullptr, rno));
                           }};
const SpecialKind kDividend{"dividend", "DSAV", "DSaveMast", "DIVIDEND SAVING", [](Session& s, double rno) {
                                return std::unique_ptr<QtTranForm>(new frmDSaveTran(s, nullptr, rno));
                            }};

class SpecialDividendTranTest : public SavingsTest {
protected:
    void SetUp() override
    {
        SavingsTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"19", "Account head not found."}, {"28", "There are no accounts."}, {"29", "Account not found."}})
            session().LenguageIni.WriteValue("ERRENG", no, message);
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CASH A/C", "CASH"}, {"SAVING DEPOSITS", "LIABILITY"}, {"SPECIAL SAVING", "LIABILITY"},
                 {"DIVIDEND SAVING", "LIABILITY"}})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {name, type});
        session().PolicyIni.WriteValue("GENERAL", "CASH", "CASH A/C");
        session().PolicyIni.WriteValue("OMSV", "SavePosting", "SPECIAL SAVING");
        session().PolicyIni.WriteValue("DSAV", "SavePosting", "DIVIDEND SAVING");
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "Y");
        // Would show the member field and propose numbers on the ordinary
        // saving screen; these screens have neither.
        session().PolicyIni.WriteValue("GENERAL", "TrMnoShow", "Y");
        session().PolicyIni.WriteValue("OMSV", "SapNo", "Y");
        session().PolicyIni.WriteValue("DSAV", "SapNo", "Y");
        for (const auto& [name, dbcr] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"D", "CR"}, {"W", "DB"}})
            db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES (?, ?, 'SAVING')", {name, dbcr});
        // Account 000012 of each kind, 1000 opening balance; 000077 only
        // in the ordinary saving master.
        for (const char* master : {"OMSaveMast", "DSaveMast"})
            db().exec(QStringLiteral("INSERT INTO %1 (Sno, MemNo, Name, Op_Dt) VALUES ('000012', '000005', "
                                     "'Ramesh Patel', ?)")
                          .arg(QString::fromLatin1(master)),
                      {QDate(2024, 4, 1)});
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000077', '000005', 'Ramesh Patel', ?)",
                  {QDate(2024, 4, 1)});
        for (const char* kind : {"OMSV", "DSAV"})
            db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                      "VALUES (0, ?, '000012', ?, '**', 1000, 0, ?)",
                      {kind, QDate(2024, 4, 1), kind});
            rebuildHeadDayTotals(db());
    }

    std::unique_ptr<QtTranForm> openScreen(const SpecialKind& k, double rno = 0)
    {
        auto s = k.make(session(), rno);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }
    static QString shown(QWidget& w, const char* name)
    {
        if (auto* e = w.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* l = w.findChild<QLabel*>(name))
            return l->text();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    static void chooseType(QWidget& w, const QString& type)
    {
        auto* c = w.findChild<QComboBox*>("cboTranType");
        c->setCurrentIndex(c->findText(type));
    }
    // A new row typed as a clerk types it, the receipt-number field entered
    // and left as it stands.
    void typeEntry(QWidget& f, const QString& type, const char* amountField, const QString& amount)
    {
        click(f, "cmdAdd");
        this->type(f, "txtAcNo", "12");
        focus(f, "txtRec_No");
        this->type(f, "dtpTranDate", "10/06/2024");
        if (!type.isEmpty())
            chooseType(f, type);
        this->type(f, amountField, amount);
        this->type(f, "txtNarration", "Counter");
        focus(f, "txtChq_No");
    }
    int rowsOf(const SpecialKind& k)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = ? AND TranType <> '**'", {k.kind});
    }
};

TEST_P(SpecialDividendTranTest, DepositsAndWithdrawalsWriteRowsOfTheKindWithTheNumberTyped)
{
    for (const SpecialKind* k : {&kSpecial, &kDividend}) {
        SCOPED_TRACE(k->name);
        auto f = openScreen(*k);
        // The member field and the balance-after label are not on these screens.
        EXPECT_EQ(f->findChild<QWidget*>("txtMno"), nullptr);
        EXPECT_EQ(f->findChild<QWidget*>("lblAfterTransaction"), nullptr);

        typeEntry(*f, "D", "txtCr_Amt", "500");
        EXPECT_EQ(shown(*f, "txtAcNo"), "000012");
        EXPECT_EQ(shown(*f, "lblMName"), " Ramesh Patel ");
        EXPECT_EQ(shown(*f, "txtBalance"), "1000.00");
        // No number is proposed, whatever the series settings say.
        EXPECT_EQ(shown(*f, "txtRec_No"), "");
        EXPECT_EQ(shown(*f, "txtDr_Ac"), "CASH A/C");
        EXPECT_EQ(shown(*f, "txtCr_Ac"), k->head);
        click(*f, "cmdUpdate");
        ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
        ASSERT_TRUE(dialogs().errors.isEmpty());
        EXPECT_EQ(shown(*f, "txtBalance"), "1500.00");

        // A withdrawal with a receipt number typed, free in the year's
        // receipts of every kind.
        const QString recNo = k == &kSpecial ? "40" : "41";
        typeEntry(*f, "W", "txtDr_Amt", "300");
        type(*f, "txtRec_No", recNo);
        focus(*f, "txtNarration");
        click(*f, "cmdUpdate");
        ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();

        // No type: refused, saying where the types are set; nothing written.
        typeEntry(*f, "", "txtCr_Amt", "100");
        focus(*f, "txtNarration");
        click(*f, "cmdUpdate");
        EXPECT_TRUE(lastMessageText().contains("Transaction Type Master")) << lastMessageText().toStdString();
        click(*f, "cmdCancel");
        dialogs().clear();

        QSqlQuery q = db().query("SELECT Rec_No, Sid, RptMod, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, "
                                 "Cr_Ac, Payment, Narration FROM TranMast WHERE M_Type = ? AND TranType <> '**' "
                                 "ORDER BY Rno",
                                 {k->kind});
        const struct {
            double recNo;
            const char* type;
            double cr, dr;
        } expected[] = {{0, "D", 500, 0}, {recNo.toDouble(), "W", 0, 300}};
        for (const auto& e : expected) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toDouble(), e.recNo);
            EXPECT_EQ(q.value(1).toDouble(), 0);
            EXPECT_EQ(q.value(2).toString(), k->kind);
            EXPECT_EQ(q.value(3).toString(), "000012");
            EXPECT_EQ(storedDate(q.value(4)), QDate(2024, 6, 10));
            EXPECT_EQ(q.value(5).toString(), e.type);
            EXPECT_DOUBLE_EQ(q.value(6).toDouble(), e.cr);
            EXPECT_DOUBLE_EQ(q.value(7).toDouble(), e.dr);
            EXPECT_EQ(q.value(8).toString(), "CASH A/C");
            EXPECT_EQ(q.value(9).toString(), k->head);
            EXPECT_EQ(q.value(10).toString(), "");
            EXPECT_EQ(q.value(11).toString(), "Counter");
        }
        EXPECT_FALSE(q.next());
        EXPECT_DOUBLE_EQ(accountBalance(db(), k->kind, "000012", QDate(2024, 6, 30)), 1200);
    }
    // The ordinary saving rows were not touched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'SAVE'"), 0);
}

TEST_P(SpecialDividendTranTest, RefusalsWriteNothing)
{
    for (const SpecialKind* k : {&kSpecial, &kDividend}) {
        SCOPED_TRACE(k->name);
        const QString recNo = k == &kSpecial ? "8" : "9";
        auto f = openScreen(*k);
        dialogs().clear();

        // An account of the ordinary saving master only: message 29.
        click(*f, "cmdAdd");
        type(*f, "txtAcNo", "77");
        focus(*f, "txtNarration");
        EXPECT_EQ(messagesNumbered(29), 1);
        EXPECT_EQ(shown(*f, "txtAcNo"), "000077");
        f->doCommand("Cancel");

        // A withdrawal above the balance: kept at the field with a word,
        // refused at save; the whole balance may be taken.
        dialogs().clear();
        typeEntry(*f, "W", "txtDr_Amt", "1000.01");
        EXPECT_EQ(dialogs().messages.size(), 1);
        dialogs().clear();
        f->doCommand("Update");
        EXPECT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(rowsOf(*k), 0);
        EXPECT_EQ(f->state(), QtMasterForm::State::Add);

        // An amount not read whole.
        dialogs().clear();
        type(*f, "txtDr_Amt", "1,000");
        f->doCommand("Update");
        EXPECT_FALSE(dialogs().messages.isEmpty());
        EXPECT_EQ(rowsOf(*k), 0);

        // A receipt number another receipt of the year already carries.
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (7, 'LOAN', 'L00001', ?, 'D', 50, 0, 'LMUL')",
                  {QDate(2024, 6, 1)});
        rebuildHeadDayTotals(db());
        dialogs().clear();
        type(*f, "txtDr_Amt", "1000");
        type(*f, "txtRec_No", "7");
        focus(*f, "txtNarration");
        f->doCommand("Update");
        EXPECT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(rowsOf(*k), 0);

        // A closed day, with the day lock on.
        session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
        dialogs().clear();
        type(*f, "txtRec_No", recNo);
        f->doCommand("Update");
        EXPECT_FALSE(dialogs().messages.isEmpty());
        EXPECT_EQ(rowsOf(*k), 0);
        EXPECT_EQ(f->state(), QtMasterForm::State::Add);

        // The day opened: the same entry goes through.
        openDay(QDate(2024, 6, 10));
        dialogs().clear();
        f->doCommand("Update");
        EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
        EXPECT_EQ(rowsOf(*k), 1);
        EXPECT_EQ(value("SELECT Rec_No FROM TranMast WHERE M_Type = ? AND TranType = 'W'", {k->kind}).toDouble(),
                  recNo.toDouble());

        session().PolicyIni.WriteValue("GENERAL", "DateLock", "N");
        db().exec("DELETE FROM DateMast");
        db().exec("DELETE FROM TranMast WHERE RptMod = 'LMUL'");
        rebuildHeadDayTotals(db());
    }

    // A master without any account: message 28.
    db().exec("DELETE FROM OMSaveMast");
    auto f = openScreen(kSpecial);
    dialogs().clear();
    click(*f, "cmdAdd");
    type(*f, "txtAcNo", "12");
    focus(*f, "txtNarration");
    EXPECT_EQ(messagesNumbered(28), 1);
}

TEST_P(SpecialDividendTranTest, TheAuditMarkHoldsOnTheSpecialSavingScreenOnly)
{
    const struct {
        const char* what;
        QVariant mark;
        bool specialChanges;
    } cases[] = {{"no mark", QVariant(QMetaType(QMetaType::QString)), true}, {"A", "A", true},
                 {"X", "X", false}, {"empty", "", false}};
    for (const auto& c : cases) {
        for (const SpecialKind* k : {&kSpecial, &kDividend}) {
            SCOPED_TRACE(std::string(c.what) + " " + k->name);
            db().exec("DELETE FROM TranMast WHERE TranType <> '**'");
            db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Dr_Ac, "
                      "Cr_Ac, RptMod, AuditStatus) VALUES (7, 0, ?, '000012', ?, 'D', 200, 0, 'CASH A/C', ?, ?, ?)",
                      {k->kind, QDate(2024, 6, 3), k->head, k->kind, c.mark});
            rebuildHeadDayTotals(db());
            auto f = openScreen(*k);
            dialogs().clear();
            f->unlockRecord();
            type(*f, "txtCr_Amt", "250");
            f->doCommand("Update");
            const bool changes = k == &kDividend || c.specialChanges;
            EXPECT_EQ(messagesNumbered(22), changes ? 0 : 1);
            EXPECT_DOUBLE_EQ(value("SELECT Cr_Amt FROM TranMast WHERE Rec_No = 7").toDouble(), changes ? 250 : 200);
        }
    }
}

TEST_P(SpecialDividendTranTest, ALedgerRowOpensItsScreenOnThatRowWithItsHolder)
{
    // A dividend credit of the share dividend, and a row whose account the
    // master does not hold.
    db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, RptMod) "
              "VALUES (0, 0, 'DSAV', '000012', ?, 'DD', 75, 0, 'DIVIDEND SAVING', 'DSAV')",
              {QDate(2024, 5, 31)});
    rebuildHeadDayTotals(db());
    db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, RptMod) "
              "VALUES (3, 0, 'OMSV', '000012', ?, 'D', 60, 0, 'SPECIAL SAVING', 'OMSV')",
              {QDate(2024, 5, 2)});
    rebuildHeadDayTotals(db());
    db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, RptMod) "
              "VALUES (4, 0, 'DSAV', '000099', ?, 'D', 10, 0, 'DIVIDEND SAVING', 'DSAV')",
              {QDate(2024, 6, 1)});
    rebuildHeadDayTotals(db());

    VoucherScreens screens;
    registerVoucherScreens(screens);
    const struct {
        const char* code;
        const char* screen;
        const char* type;
        const char* amount;
    } cases[] = {{"OMSV", "frmOtherSavingTran", "D", "60.00"}, {"DSAV", "frmDSaveTran", "DD", "75.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const VoucherScreen* s = screens.find(c.code);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->screen, c.screen);
        const qint64 rno =
            value("SELECT Rno FROM TranMast WHERE M_Type = ? AND TranType = ?", {c.code, c.type}).toLongLong();
        std::unique_ptr<QWidget> w(s->open(session(), nullptr, double(rno)));
        auto* f = qobject_cast<QtTranForm*>(w.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->rows().count(), 1);
        EXPECT_EQ(shown(*f, "txtCr_Amt"), c.amount);
        EXPECT_EQ(shown(*f, "lblMName"), c.code == QLatin1String("OMSV") ? " Ramesh Patel " : " Ramesh Patel");
    }

    // Browsing the dividend rows: an account missing from the master shows
    // the blank alone; the dividend credit may be removed here.
    auto f = openScreen(kDividend);
    EXPECT_EQ(f->rows().count(), 2);
    f->doCommand("Last");
    EXPECT_EQ(shown(*f, "txtAcNo"), "000099");
    EXPECT_EQ(shown(*f, "lblMName"), " ");
    f->doCommand("First");
    EXPECT_EQ(shown(*f, "txtCr_Amt"), "75.00");
    dialogs().answers << Answer::Yes;
    f->doCommand("Remove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'DD'"), 0);
    // The dividend screen names its debit head's label lblDr_Ac.
    EXPECT_NE(f->findChild<QLabel*>("lblDr_Ac"), nullptr);
}

TEST_P(SpecialDividendTranTest, TheShortReceiptPrintsTheDepositWithTheBalanceOfTheKind)
{
    writeDefaultReportLayouts(ts->folder());
    for (const auto& [key, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"lblRec_No", "Rec. No"}, {"lblDate", "Dated"}, {"lblMno", "A/c"}, {"lblDescription", "Particulars"},
             {"lblBalance", "Balance"}, {"lblAmount", "Rupees"}, {"FontName", "Arial"}})
        session().LenguageIni.WriteValue("English", key, caption);
    // A row after the receipt's date does not count in its balance.
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (0, 'DSAV', '000012', ?, 'D', 5000, 0, 'DSAV')",
              {QDate(2024, 6, 11)});
    rebuildHeadDayTotals(db());
    // The special saving account overdrawn on paper: its balance prints
    // without the sign.
    db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
              "VALUES (0, 'OMSV', '000012', ?, 'W', 0, 1250, 'OMSV')",
              {QDate(2024, 5, 1)});
    rebuildHeadDayTotals(db());

    const struct {
        const SpecialKind* k;
        const char* amountField;
        const char* amount;
        const char* printed;
        double words;
        const char* balance;
    } cases[] = {{&kDividend, "txtCr_Amt", "500", "500.00", 500, "1500"},
                 {&kSpecial, "txtCr_Amt", "500", "500.00", 500, "250"},
                 {&kDividend, "txtDr_Amt", "300", "300.00", 300, "700"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.k->name) + " " + c.amountField);
        db().exec("DELETE FROM TranMast WHERE Rec_No = 12");
        rebuildHeadDayTotals(db());
        auto f = openScreen(*c.k);
        dialogs().clear();
        typeEntry(*f, c.amountField == std::string("txtCr_Amt") ? "D" : "W", c.amountField, c.amount);
        type(*f, "txtRec_No", "12");
        // A receipt is for money recorded: save first.
        click(*f, "cmdPrint");
        EXPECT_TRUE(dialogs().previews.isEmpty());
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages.last().text.startsWith("Save the entry first"));
        f->doCommand("Update");
        dialogs().clear();
        click(*f, "cmdPrint");
        ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
        ASSERT_EQ(dialogs().previews.size(), 1);
        const ReportDocument& page = dialogs().previews.last();
        // Line 1 of both copies: the narration, the balance, the deposit.
        EXPECT_EQ(page.texts("Text1"), QStringList{"Counter"});
        EXPECT_EQ(page.texts("Text53"), QStringList{c.balance});
        EXPECT_EQ(page.texts("Text29"), QStringList{c.printed});
        EXPECT_EQ(page.texts("Text40"), QStringList{c.printed});
        EXPECT_EQ(page.texts("Text2"), QStringList{""});
        EXPECT_EQ(page.texts("Text28"), QStringList{""});
        EXPECT_EQ(page.texts("Text14"), QStringList{AmountInWords(c.words, QString(), "English")});
        EXPECT_EQ(page.texts("txtRec_No"), QStringList{"12"});
        EXPECT_EQ(page.texts("txtTranDate"), QStringList{"10/06/2024"});
        EXPECT_EQ(page.texts("txtMno"), QStringList{"000012"});
        EXPECT_EQ(page.texts("txtName"), QStringList{"Ramesh Patel"});
        // The office copy's captions from the language settings, a missing
        // key printing empty; the member copy keeps the design's.
        EXPECT_EQ(page.texts("Label2"), QStringList{"Balance"});
        EXPECT_EQ(page.texts("lblDesc"), QStringList{"Particulars"});
        EXPECT_EQ(page.texts("lblAmtInWords"), QStringList{""});
        EXPECT_EQ(page.texts("Label3"), QStringList{"A/c No."});
        EXPECT_EQ(page.texts("lblCName"), QStringList{session().CompName});
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 12"), 1);
    }
}

TEST_P(SpecialDividendTranTest, TheShortReceiptRefusesWhatItCannotPrintWhole)
{
    // The record holds the lines the layout names.
    session().CustReptIni.WriteValue("Receipt", "TotalField", "3");
    const VoucherRecord r = ReadReceiptLayout(session());
    QStringList names;
    for (const VoucherField& field : r.fields())
        names << field.name;
    EXPECT_EQ(names.mid(names.indexOf("OName2") + 1, 10),
              QStringList({"AcNo1", "Amt1", "Desc1", "AcNo2", "Amt2", "Desc2", "AcNo3", "Amt3", "Desc3",
                           "TotalAmt"}));
    EXPECT_FALSE(names.contains("PimaBal") || names.contains("Narration"));
    session().CustReptIni.WriteValue("Receipt", "TotalField", "0");
    EXPECT_EQ(ReadReceiptLayout(session()).fields().size(), 19);

    const struct {
        const char* what;
        const char* totalField;
        const char* amount;
    } cases[] = {{"fewer lines than the design binds", "3", "500"},
                 {"no whole number of lines", "ten", "500"},
                 {"an amount not read whole, not saved", "10", "1,500"}};
    auto f = openScreen(kSpecial);
    typeEntry(*f, "D", "txtCr_Amt", "500");
    f->doCommand("Update");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session().CustReptIni.WriteValue("Receipt", "TotalField", c.totalField);
        if (QString(c.amount) != "500")
            typeEntry(*f, "D", "txtCr_Amt", c.amount);
        dialogs().clear();
        click(*f, "cmdPrint");
        EXPECT_TRUE(dialogs().previews.isEmpty());
        // Said once, or (the amount field refusing as the focus leaves it) twice.
        EXPECT_GE(dialogs().errors.size() + dialogs().messages.size(), 1);
        EXPECT_LE(dialogs().errors.size() + dialogs().messages.size(), 2);
    }
}

KOVIRA_INSTANTIATE_ENGINES(SpecialDividendTranTest);

} // namespace
