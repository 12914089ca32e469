#include "import/schema.h"

namespace kovira {

void ensureImportSchema(SchemaBuilder& b)
{
    // One row per kind of import that has run: the folder it read, when and
    // by whom, what it read and wrote, and its report. The key keeps each
    // kind to one run, also when two desks start it at once.
    b.table({"ImportRun",
             {nameCol("Kind", 20), longTextCol("Folder"), dateTimeCol("RunOn"), nameCol("RunBy", 50),
              intCol("RowsRead"), intCol("RowsWritten"), doubleCol("AmountRead"), doubleCol("AmountWritten"),
              longTextCol("Report")},
             {"Kind"},
             {}});
}

} // namespace kovira
