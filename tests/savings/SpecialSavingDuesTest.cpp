// The special saving dues register: which accounts it lists on a date, their
// balance and the instalment amount due, the grid, its print and the ledger
// a double click opens.

#include "SavingsFixture.h"
#include "ledger/HeadDayTotals.h"

#include "forms/QtAccountLedger.h"
#include "savings/SpecialSavingDues.h"
#include "savings/frmOMSaveDue.h"

#include <QLabel>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

// Stands in for the ledger screen: its account label and field, and what
// it was asked to build.
class OMSaveDueLedgerStub : public QWidget {
    Q_OBJECT
public:
    OMSaveDueLedgerStub()
    {
        setObjectName(QStringLiteral("frmDaybook"));
        (new QLabel(this))->setObjectName(QStringLiteral("lblCashAc"));
        (new QLineEdit(this))->setObjectName(QStringLiteral("txtAcName"));
    }
    Q_INVOKABLE void cmdShow_Click() { shownFor = findChild<QLineEdit*>(QStringLiteral("txtAcName"))->text(); }
    QString shownFor;
};

class OMSaveDueTest : public SavingsTest {
protected:
    void SetUp() override
    {
        SavingsTest::SetUp();
        // Opened on 15 January: 150 received, and rows that do not count as
        // received (the opening row, interest, a withdrawal, a deposit after
        // the date).
        addAccount("000001", "Asha Shah", QDate(2024, 1, 15), QDate(), 0);
        addRow("000001", QDate(2024, 1, 15), "**", 1000, 0);
        addRow("000001", QDate(2024, 2, 1), "D", 150, 0);
        addRow("000001", QDate(2024, 3, 1), "I", 20, 0);
        addRow("000001", QDate(2024, 3, 2), "W", 0, 50);
        addRow("000001", QDate(2024, 3, 11), "D", 500, 0);
        // Opened in the month of the date, nothing received.
        addAccount("000002", "Bina Desai", QDate(2024, 3, 5), QDate(), 0);
        // Paid ahead: 100 before its entries here, 300 since; a credit
        // without a type counts too.
        addAccount("000003", "Chetan Modi", QDate(2024, 2, 1), QDate(), 100);
        addRow("000003", QDate(2024, 2, 10), "D", 200, 0);
        addRow("000003", QDate(2024, 2, 20), QString(), 100, 0);
        // Closed on the date, closed after it, opened after it, never opened.
        addAccount("000004", "Dev Joshi", QDate(2023, 4, 1), QDate(2024, 3, 10), 0);
        addAccount("000005", "Esha Rao", QDate(2024, 1, 31), QDate(2024, 3, 11), 0);
        addAccount("000006", "Farah Khan", QDate(2024, 3, 11), QDate(), 0);
        addAccount("000007", "Gita Nair", QDate(), QDate(), 0);
    }

    void addAccount(const QString& sno, const QString& name, const QDate& opened, const QDate& closed, double paid)
    {
        db().exec("INSERT INTO OMSaveMast (Sno, MemNo, Name, Op_Dt, Cl_Dt, Op_InsPaid) VALUES (?, ?, ?, ?, ?, ?)",
                  {sno, sno, name, dateParam(opened), dateParam(closed), paid});
    }
    void addRow(const QString& acNo, const QDate& date, const QString& type, double credit, double debit)
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, 'OMSV', ?, ?, ?, ?, ?, 'OMSV')",
                  {acNo, date, type.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(type), credit,
                   debit});
        noteLedgerDays(db(), {date});
    }
    static QStringList gridRow(QTableWidget* grid, int row)
    {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return cells;
    }
};

TEST_P(OMSaveDueTest, TheAccountsOpenOnTheDateWithTheirBalanceAndAmountDue)
{
    // The monthly instalment: 100 when the setting is missing.
    const struct {
        const char* setting;
        double monthly;
    } settings[] = {{nullptr, 100}, {"150", 150}};
    for (const auto& s : settings) {
        SCOPED_TRACE(s.setting ? s.setting : "missing");
        if (s.setting)
            session().PolicyIni.WriteValue("OMSV", "MonthlyIns", s.setting);
        const QList<SpecialSavingDue> dues = specialSavingDues(session(), QDate(2024, 3, 10));
        const struct {
            const char* sno;
            int instalments;
            double balance;
            double received;
        } expected[] = {{"000001", 3, 1120, 150}, {"000002", 1, 0, 0}, {"000003", 2, 300, 400},
                        {"000005", 3, 0, 0}};
        ASSERT_EQ(dues.size(), std::size(expected));
        for (int i = 0; i < dues.size(); ++i) {
            const auto& e = expected[i];
            EXPECT_EQ(dues[i].sno, e.sno);
            EXPECT_EQ(dues[i].instalments, e.instalments) << e.sno;
            EXPECT_DOUBLE_EQ(dues[i].balance, e.balance) << e.sno;
            EXPECT_DOUBLE_EQ(dues[i].due, s.monthly * e.instalments - e.received) << e.sno;
        }
    }
    // The days of the month play no part.
    EXPECT_EQ(instalmentsDue(QDate(2024, 1, 31), QDate(2024, 2, 1)), 2);
    EXPECT_EQ(instalmentsDue(QDate(2023, 11, 30), QDate(2024, 2, 1)), 4);
}

// What an account received is its own though another account's number looks
// like it: a long s and a KELVIN SIGN are other letters than S and K.
TEST_P(OMSaveDueTest, EachAccountCountsItsOwnReceiptsBesideALookAlikeNumber)
{
    db().exec("DELETE FROM OMSaveMast");
    const struct {
        const char* sno;  // UTF-8
        double received;
    } accounts[] = {{"S00008", 200}, {"\xc5\xbf" "00008", 300}, {"K00009", 250}, {"\xe2\x84\xaa" "00009", 50}};
    for (const auto& a : accounts) {
        addAccount(QString::fromUtf8(a.sno), "Look Alike", QDate(2024, 2, 1), QDate(), 0);
        addRow(QString::fromUtf8(a.sno), QDate(2024, 2, 10), "D", a.received, 0);
    }
    QHash<QString, double> due;
    for (const SpecialSavingDue& d : specialSavingDues(session(), QDate(2024, 3, 10)))
        due.insert(d.sno, d.due);
    ASSERT_EQ(due.size(), int(std::size(accounts)));
    for (const auto& a : accounts)
        EXPECT_DOUBLE_EQ(due.value(QString::fromUtf8(a.sno), -1), 2 * 100 - a.received) << a.sno;
}

TEST_P(OMSaveDueTest, TheScreenListsPrintsAndOpensTheLedger)
{
    auto f = open<frmOMSaveDue>();
    auto* grid = f->findChild<QTableWidget*>("VSFlexGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 0);
    type(*f, "dtpDate", "10/03/2024");
    click(*f, "cmdOK");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    // Four accounts and two empty rows.
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(gridRow(grid, 0), QStringList({"000001", "Asha Shah", "15/01/2024", "1120", "150", "", "", ""}));
    EXPECT_EQ(gridRow(grid, 2), QStringList({"000003", "Chetan Modi", "01/02/2024", "300", "-200", "", "", ""}));
    EXPECT_EQ(gridRow(grid, 5), QStringList(8, QString()));

    click(*f, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& page = dialogs().previews.last();
    EXPECT_EQ(page.texts("Heading7"), QStringList{"Extra Detail"});
    EXPECT_EQ(page.texts("Cell0"), QStringList({"000001", "000002", "000003", "000005", "", ""}));
    EXPECT_EQ(page.texts("Cell4"), QStringList({"150", "100", "-200", "300", "", ""}));

    // A double click on an account: its ledger, the account label worded
    // from the language settings; on an empty row nothing.
    session().LenguageIni.WriteValue("English", "lblSno", "Special Saving No");
    OMSaveDueLedgerStub* opened = nullptr;
    setAccountLedgerScreen([&opened](Session&, QWidget*) {
        opened = new OMSaveDueLedgerStub;
        return opened;
    });
    std::unique_ptr<QWidget> ledger(f->openLedger(2));
    setAccountLedgerScreen({});
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(ledger.get(), opened);
    EXPECT_EQ(opened->property("Gtp").toString(), "OMSV");
    EXPECT_EQ(opened->property("Tab_Name").toString(), "OMSaveMast");
    EXPECT_EQ(opened->property("Ser_fild").toString(), "NAME");
    EXPECT_EQ(opened->property("Ret_fild").toString(), "SNO");
    EXPECT_EQ(opened->findChild<QLabel*>("lblCashAc")->text(), "Special Saving No");
    EXPECT_EQ(opened->shownFor, "000003");
    EXPECT_EQ(f->openLedger(4), nullptr);

    // A date with no account open: the heading row and one empty row.
    type(*f, "dtpDate", "01/01/2023");
    click(*f, "cmdOK");
    EXPECT_EQ(grid->rowCount(), 1);
    // A date that is none: said so, the list kept.
    type(*f, "dtpDate", "31/02/2024");
    click(*f, "cmdOK");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(grid->rowCount(), 1);
}

KOVIRA_INSTANTIATE_ENGINES(OMSaveDueTest);

} // namespace

#include "SpecialSavingDuesTest.moc"
