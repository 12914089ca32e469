// The member closing reads account numbers as the books compare them: a long
// s or a KELVIN SIGN is another letter than S or K, so a look-alike of an
// account the settlement closes is another account.

#include "closing/MemberClosingFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

class MemberClosingNumbersTest : public MemberClosingTest {
protected:
    // Typed as on a keyboard that gives the letter, then the digits.
    static void typeNumber(QWidget& f, const char* name, const QString& number)
    {
        auto* e = f.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        e->setFocus();
        e->selectAll();
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, number.left(1));
        QApplication::sendEvent(e, &letter);
        QTest::keyClicks(e, number.mid(1));
    }
};

// The net amount goes into another member's saving account whose number
// looks like the member's own saving account, which the settlement closes;
// the member's own account, typed in small letters, is refused.
TEST_P(MemberClosingNumbersTest, TheNetGoesIntoALookAlikeOfTheAccountTheSettlementCloses)
{
    const QString longS = QString::fromUtf8("\xc5\xbf" "00001");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt) VALUES (?, '000099', ?)", {longS, kClosing});

    auto f = openClosing("000001");
    chooseMode(*f, "Saving");
    typeNumber(*f, "txtClBalTrAcNo", "s00001");
    dialogs().clear();
    closeConfirmed(*f);
    EXPECT_FALSE(f->posted());
    EXPECT_TRUE(lastText().contains("is closed by this settlement")) << lastText().toStdString();
    EXPECT_EQ(closingRows(), 0);

    f = openClosing("000001");
    chooseMode(*f, "Saving");
    typeNumber(*f, "txtClBalTrAcNo", longS);
    dialogs().clear();
    closeConfirmed(*f);
    ASSERT_TRUE(f->posted()) << lastText().toStdString();
    EXPECT_EQ(legOf(11).value("M_Type").toString(), "SAVE");
    EXPECT_EQ(legOf(11).value("AcNo").toString(), longS);
    EXPECT_TRUE(closed("SELECT Cl_Dt FROM SaveMast WHERE Sno = ?", "S00001"));
    EXPECT_FALSE(closed("SELECT Cl_Dt FROM SaveMast WHERE Sno = ?", longS));
}

KOVIRA_INSTANTIATE_ENGINES(MemberClosingNumbersTest);

} // namespace
