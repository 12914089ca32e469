#include "core/schema.h"

namespace kovira {

void ensureCoreSchema(SchemaBuilder& b)
{
    // One row per session: login and logout, and the steps a user took.
    b.table({"ProcessMonitor",
             {identityCol("Rno"), nameCol("UserName", 50), dateCol("loginDate"), timeCol("logintime"),
              dateCol("logOutDate"), timeCol("logoutTime"), longTextCol("Process")},
             {},
             {}});

    // The society's settings files, one row per value (clsINI::inDatabase).
    // Sections and keys are matched by their trimmed lower-case forms, one
    // row per key; Seq keeps the order in which values were first written.
    const auto required = [](const QString& name, int width) {
        return Column{name, ColumnType::Text, width, {}, true};
    };
    b.table({"SocietySettings",
             {identityCol("Seq"), required("FileName", 50), required("SectionName", 100),
              required("KeyName", 100), longTextCol("KeyValue"), required("SectionMatch", 100),
              required("KeyMatch", 100)},
             {},
             {{"ixSocietySettingsKey", {"FileName", "SectionMatch", "KeyMatch"}, true}}});

    // The marks of the commands' commits, by which a desk whose connection
    // was lost at a COMMIT finds out whether it stands.
    b.table(commandMarkTable());

    // The locks by which the desks take turns on PostgreSQL.
    b.table(societyLockTable());
}

} // namespace kovira
