#pragma once
// The society's heading on a printout: its name as the settings hold it at
// the moment of printing.

#include <QString>

namespace kovira {

class Session;

// The society's name for a printout's heading, as the settings hold it now
// (the session's particulars are read again first, so the rest of the
// printout takes them as they are now too), without the blanks its stored
// width pads it with. The heading's box shrinks the name to fit.
QString societyName(Session& session);

} // namespace kovira
