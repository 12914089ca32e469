// A year end right after the former society is brought over: the rows every
// press wrote meet the year end as the program's own rows of their kind do,
// and every head's and account's balance is carried as it stood.

#include "ImportFixture.h"

#include "FormerSociety.h"
#include "import/ImportDispatch.h"
#include "import/ImportFrame.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class YearEndAfterImport : public ImportTest {};

TEST_P(YearEndAfterImport, TheWholeFormerSocietyClosesItsYear)
{
    bench::writeFormerSociety(folder(), 0.01);
    bench::formerSocietyPolicy(session());
    session().WorkingDate = QDate(2011, 3, 31);
    const ImportProgressScope quiet([](const ImportProgress&) {});
    int presses = 0;
    for (const ImportButton& button : importButtons())
        if (const ImportProcedure run = importProcedure(button.index, ImportSet::PreviousVersion)) {
            SCOPED_TRACE(button.caption.toStdString());
            run(session(), folder());
            ++presses;
        }
    EXPECT_EQ(presses, 9);
    // The loans' new-loan vouchers are among what the year end meets.
    ASSERT_GT(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'NEWL'"), 0);
    expectYearEndCarries(QDate(2011, 3, 31));
}

KOVIRA_INSTANTIATE_ENGINES(YearEndAfterImport);

} // namespace
