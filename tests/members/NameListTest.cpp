// The members' name texts: each word completed from the kept texts' words
// of its place, and a text kept for its own member as its cell is left.

#include "members/MemberNameList.h"
#include "members/MembersFixture.h"
#include "members/frmNameAdd.h"

#include <QTableWidget>

namespace kovira::test {

TEST(NameWordLists, EachWordIsCompletedFromTheWordsOfItsPlace)
{
    const NameWordLists lists = NameWordListsOf({"ABC DE FGH IJ", "ABXY K", "ONE", QString()});
    EXPECT_EQ(lists.first, (QStringList{"ABC", "ABXY"}));
    EXPECT_EQ(lists.second, (QStringList{"DE"}));
    EXPECT_EQ(lists.rest, (QStringList{"FGH IJ", "ABXY K", "ONE"}));

    struct Case {
        NameEdit box;
        QChar typed;
        std::optional<NameEdit> after;
    };
    const Case cases[] = {
        {{"", 0, 0}, 'A', NameEdit{"ABC", 1, 2}},        // the first entry of the first-word list
        {{"ABC", 1, 2}, 'B', NameEdit{"ABC", 2, 1}},     // still ABC, one letter left chosen
        {{"ABC", 2, 1}, 'X', NameEdit{"ABXY", 3, 1}},    // the typed letter replaces the choice
        {{"ABC", 2, 1}, 'x', NameEdit{"ABx", 3, 0}},     // case counts: no entry begins so
        {{"ABC", 1, 2}, ' ', NameEdit{"ABC ", 4, 0}},    // a blank takes the completion whole
        {{"ABC ", 4, 0}, 'D', NameEdit{"ABC DE", 5, 1}}, // the second word's list
        {{"ABC DE ", 7, 0}, 'O', NameEdit{"ABC DE ONE", 8, 2}},  // the rest's list
        {{"A B C ", 6, 0}, 'F', NameEdit{"A B C F", 7, 0}},      // a fourth word has no list
        {{"ABC", 1, 2}, QChar(8), std::nullopt},          // Backspace is the box's own
        {{"ABC", 1, 0}, 'Z', std::nullopt},               // typing inside the text
    };
    for (const Case& c : cases) {
        const auto after = TypeNameCharacter(lists, c.box, c.typed);
        ASSERT_EQ(after.has_value(), c.after.has_value()) << c.box.text.toStdString();
        if (after) {
            EXPECT_EQ(after->text, c.after->text) << c.box.text.toStdString() << " + " << QString(c.typed).toStdString();
            EXPECT_EQ(after->caret, c.after->caret) << c.box.text.toStdString();
            EXPECT_EQ(after->selection, c.after->selection) << c.box.text.toStdString();
        }
    }
}

class NameListTest : public MembersTest {};

TEST_P(NameListTest, TwoMembersOfOneNameKeepTheirOwnTexts)
{
    db().exec("INSERT INTO MMMember (Mno, Name, Nominee4) VALUES ('000001', 'Ravi Patel', 'rvI{ pTeL'), "
              "('000002', 'Ravi Patel', NULL), ('000003', '', 'x'), ('000004', 'Mina Shah', NULL)");
    frmNameAdd s(session());
    s.setAttribute(Qt::WA_DeleteOnClose, false);
    s.show();
    s.Command1_Click();
    EXPECT_EQ(dialogs().messages.last().text, "Load OVER");
    QTableWidget* grid = s.grid();
    // The member without a name is not listed; two empty rows follow.
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->item(1, 0)->text(), "Ravi Patel");
    EXPECT_EQ(grid->item(1, 1)->text(), "");

    // The second Ravi Patel gets a text of his own; the first keeps his.
    grid->setCurrentCell(1, 1);
    ASSERT_TRUE(s.editBox()->isVisible());
    s.editBox()->setText("rvI{ dve");
    grid->setCurrentCell(2, 1);
    EXPECT_EQ(value("SELECT Nominee4 FROM MMMember WHERE Mno = '000002'").toString(), "rvI{ dve");
    EXPECT_EQ(value("SELECT Nominee4 FROM MMMember WHERE Mno = '000001'").toString(), "rvI{ pTeL");
    EXPECT_EQ(grid->item(1, 1)->text(), "rvI{ dve");

    // An empty row under the list keeps nothing, and a cell of another
    // column hides the box.
    grid->setCurrentCell(3, 1);
    s.editBox()->setText("nobody's");
    grid->setCurrentCell(3, 0);
    EXPECT_FALSE(s.editBox()->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Nominee4 = 'nobody''s'"), 0);

    // Typed into the box, a word is completed from the texts kept when the
    // screen opened.
    grid->setCurrentCell(2, 1);
    s.editBox()->clear();
    QTest::keyClicks(s.editBox(), "r");
    EXPECT_EQ(s.editBox()->text(), "rvI{");
    EXPECT_EQ(s.editBox()->selectedText(), "vI{");
}

KOVIRA_INSTANTIATE_ENGINES(NameListTest);

} // namespace kovira::test
