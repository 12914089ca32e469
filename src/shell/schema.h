#pragma once
// The shell's own tables: the hidden-menu list of the menu setup, the
// shortcut bar's buttons and the dated reminders.

#include "platform/db/Schema.h"

namespace kovira {

void ensureShellSchema(SchemaBuilder& b);

} // namespace kovira
