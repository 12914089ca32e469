// What every import shares: the posting heads a run reads from the
// settings.

#include "ImportFixture.h"

#include "import/ImportFrame.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class ImportFrame : public ImportTest {};

// A head is read once per run, however many rows need it; an empty one
// refuses the run in words naming the key, and nothing is recorded.
TEST_P(ImportFrame, APostingHeadIsReadOncePerRunAndAnEmptyOneRefusesIt)
{
    const ImportKind kind{"TEST", "test", QString()};
    QStringList heads;
    const auto build = [&](ImportPlan& plan, ImportSource&) {
        heads << plan.head("PIPG", "DailyPosting");
        session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Changed meanwhile");
        heads << plan.head("PIPG", "DailyPosting");
    };
    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "");
    try {
        runImport(session(), kind, folder(), build);
        ADD_FAILURE() << "an empty head";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("[PIPG] DailyPosting")) << e.description().toStdString();
    }
    EXPECT_FALSE(importRunOf(db(), "TEST"));

    session().PolicyIni.WriteValue("PIPG", "DailyPosting", "Daily Deposit A/c");
    heads.clear();
    runImport(session(), kind, folder(), build);
    EXPECT_EQ(heads, (QStringList{"Daily Deposit A/c", "Daily Deposit A/c"}));
    EXPECT_TRUE(importRunOf(db(), "TEST"));
}

KOVIRA_INSTANTIATE_ENGINES(ImportFrame);

} // namespace
