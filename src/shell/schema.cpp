#include "shell/schema.h"

namespace kovira {

void ensureShellSchema(SchemaBuilder& b)
{
    // At most one row: the menu keys of the items marked hidden, each
    // followed by a comma.
    b.table({"MenuDetail", {textCol("Name", 5000)}, {}, {}});

    // The buttons of the shortcut bar, in Code order. A position or size of
    // 0 or less keeps the design's; SFontSize 0 or less means 10 points.
    b.table({"ShortCutBar",
             {intCol("Code"), textCol("Caption", 25), textCol("OpenForm", 25), doubleCol("STop"), doubleCol("SLeft"),
              doubleCol("SHeight"), doubleCol("SWidth"), textCol("SFontName", 25), doubleCol("SFontSize")},
             {},
             {}});

    // Dated reminders.
    b.table({"Pending",
             {identityCol("Nos"), dateTimeCol("RemDate"), textCol("RemTime", 10), textCol("RemDetail", 150),
              dateTimeCol("EntDate"), nameCol("EntBy", 50)},
             {},
             {}});
}

} // namespace kovira
