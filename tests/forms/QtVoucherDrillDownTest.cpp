// Opening a ledger row's voucher: the writer code chooses the screen, the
// screen gets the value its code registered, and rows nothing opens answer
// with the message.

#include "forms/QtVoucherDrillDown.h"
#include "ledger/HeadDayTotals.h"
#include "support/TestSession.h"

#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace kovira;
using namespace kovira::test;

namespace {

class VoucherDrillDownTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        saved = voucherScreens();
        voucherScreens() = VoucherScreens();
        auto remember = [this](VoucherKey key) {
            return VoucherScreen{QStringLiteral("frmProbe"), key, [this](Session&, QWidget* parent, double rcptNo) {
                                     opened.append(rcptNo);
                                     auto* w = new QWidget(parent);
                                     w->setObjectName(QStringLiteral("frmProbe"));
                                     return w;
                                 }};
        };
        voucherScreens().add(QStringLiteral("SAVE"), remember(VoucherKey::Rno));
        voucherScreens().add(QStringLiteral("RCPT"), remember(VoucherKey::RecSrNo));
        voucherScreens().add(QStringLiteral("BENT"), remember(VoucherKey::RecNo));
    }
    void TearDown() override { voucherScreens() = saved; }

    qint64 row(const char* rptMod, const QVariant& recSrNo, double recNo)
    {
        const qint64 rno =
            ts->db().insert(QStringLiteral("INSERT INTO TranMast (Rec_No, Rec_SrNo, M_Type, AcNo, TranDate, "
                                           "Cr_Amt, Dr_Amt, RptMod) VALUES (?, ?, 'SAVE', '000001', ?, 100, 0, ?)"),
                            {recNo, recSrNo, QDate(2024, 5, 1), QString::fromLatin1(rptMod)}, QStringLiteral("Rno"));
        noteLedgerDays(ts->db(), {QDate(2024, 5, 1)});
        return rno;
    }

    VoucherScreens saved;
    QList<double> opened;
};

TEST_P(VoucherDrillDownTest, EachCodeOpensItsScreenWithItsValue)
{
    QMdiArea area;
    auto* ledger = new QWidget;
    area.addSubWindow(ledger);
    const qint64 save = row("SAVE", QVariant(), 41);
    const qint64 rcpt = row("rcpt", 17.0, 42);
    const qint64 rcptWithoutSerial = row("RCPT", QVariant(), 43);
    const qint64 bent = row("BENT", QVariant(), 44);

    EXPECT_NE(openVoucher(ts->session, ledger, save), nullptr);
    EXPECT_NE(openVoucher(ts->session, ledger, rcpt), nullptr);
    EXPECT_NE(openVoucher(ts->session, ledger, rcptWithoutSerial), nullptr);
    EXPECT_NE(openVoucher(ts->session, ledger, bent), nullptr);
    // Two double-clicks on one line: two instances.
    EXPECT_NE(openVoucher(ts->session, ledger, save), nullptr);
    EXPECT_EQ(opened, (QList<double>{double(save), 17, 0, 44, double(save)}));
    EXPECT_EQ(area.subWindowList().size(), 6); // the ledger beside the five
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
}

TEST_P(VoucherDrillDownTest, RowsNothingOpensGiveTheMessage)
{
    const qint64 interest = row("INTE", QVariant(), 1);
    const qint64 none = row("", QVariant(), 2);
    const qint64 bent = row("BENT", QVariant(), 3);

    EXPECT_EQ(openVoucher(ts->session, nullptr, interest), nullptr);
    EXPECT_EQ(openVoucher(ts->session, nullptr, none), nullptr);
    EXPECT_EQ(openVoucher(ts->session, nullptr, qint64(999999)), nullptr); // removed meanwhile
    // A code registered, but not among those the calling screen opens.
    EXPECT_EQ(openVoucher(ts->session, nullptr, bent, {QStringLiteral("SAVE")}), nullptr);
    ASSERT_EQ(ts->dialogs.messages.size(), 4);
    for (const MessageRequest& m : ts->dialogs.messages) {
        EXPECT_EQ(m.text, QStringLiteral("Un-known Transaction ID for DIRECT MODIFICATION"));
        EXPECT_EQ(m.title, QStringLiteral("Message"));
    }
    // An opening, totals or empty line carries no Rno: nothing happens.
    EXPECT_EQ(openVoucher(ts->session, nullptr, qint64(0)), nullptr);
    EXPECT_EQ(ts->dialogs.messages.size(), 4);
    EXPECT_TRUE(opened.isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(VoucherDrillDownTest);

} // namespace
