// The lookups of the imports and converters: a head by name, an account by
// its holder's name, a former deposit's interest.

#include "ImportFixture.h"

#include "import/ImportLookups.h"

#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class ImportLookups : public ImportTest {};

TEST_P(ImportLookups, FindHeadsAndAccountsByName)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('Cash A/c', 'CASH')");
    for (const auto& [mno, name] : {std::pair{"000012", "OBRIEN"}, std::pair{"A00012", "SHAH"}})
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES (?, ?)", {QString(mno), QString(name)});
    db().exec("INSERT INTO LoanMast (Lno, Mno) VALUES ('000031', '000012')");
    db().exec("INSERT INTO CsavMast (CsNo, MemNo) VALUES ('000041', '000012')");
    db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000021', 'OBRIEN')");
    db().exec("INSERT INTO SaveMast (Sno, Name) VALUES ('000022', 'D''SOUZA')");

    EXPECT_TRUE(ImportHeadExists(db(), "CASH A/C")) << "a head differing in case exists";
    EXPECT_FALSE(ImportHeadExists(db(), "Cash"));

    struct Case {
        const char* name;
        const char* kind;
        const char* memberClass;
        const char* found;
    };
    for (const Case& c : {Case{"O'BRIEN", "SAVE", "", "000021"}, Case{"D'SOUZA", "SAVE", "", ""},
                          Case{"O'BRIEN", "MEMB", "R", "000012"}, Case{"SHAH", "MEMB", "R", ""},
                          Case{"SHAH", "MEMB", "", "A00012"}, Case{"OBRIEN", "LOAN", "", "000031"},
                          Case{"OBRIEN", "CSAV", "", "000041"}, Case{"OBRIEN", "OMSV", "", ""},
                          Case{"OBRIEN", "PIPG", "", ""}})
        EXPECT_EQ(FindAccountByHolderName(db(), c.name, c.kind, c.memberClass), QString::fromLatin1(c.found))
            << c.name << " " << c.kind << " " << c.memberClass;
}

TEST_P(ImportLookups, SumTheInterestOfAFormerDeposit)
{
    table("FDnaTran", {{"FDNO", 'C', 6}, {"Type", 'C', 1}, {"FDINT", 'N', 10, 2}},
          {{{"F1", "I", 100.0}}, {{"F1", "I", 50.0}}, {{"F1", "W", 30.0}}, {{"F1", "i", 7.0}},
           {{"F1", "I", QVariant()}}, {{"F2", "W", 10.0}}});
    EXPECT_DOUBLE_EQ(GetSourceFdInterest(folder(), "F1"), 150.0);
    EXPECT_DOUBLE_EQ(GetSourceFdInterest(folder(), "F2"), 0.0) << "no \"I\" rows gives 0";
    EXPECT_THROW(GetSourceFdInterest(folder() + "/missing", "F1"), KoviraError);
}

KOVIRA_INSTANTIATE_ENGINES(ImportLookups);

} // namespace
