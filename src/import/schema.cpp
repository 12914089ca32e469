#include "import/schema.h"

namespace kovira {

void ensureImportSchema(SchemaBuilder& b)
{
    // One row per kind of import that has run: what the report calls the
    // kind, the folder it read, when and by whom, what it read and wrote,
    // and its report. The key keeps each kind to one run, also when two
    // desks start it at once.
    b.table({"ImportRun",
             {nameCol("Kind", 20), longTextCol("Folder"), dateTimeCol("RunOn"), nameCol("RunBy", 50),
              intCol("RowsRead"), intCol("RowsWritten"), doubleCol("AmountRead"), doubleCol("AmountWritten"),
              longTextCol("Report"), textCol("Caption", 60)},
             {"Kind"},
             {}});
}

} // namespace kovira
