#pragma once
// Day control (DateMast) and the cashier's counter scroll (ScrollMast).

#include "platform/db/Schema.h"

namespace kovira {

void ensureBooksSchema(SchemaBuilder& b);

} // namespace kovira
