#pragma once
// The society's heading on a printout: its name as the settings hold it at
// the moment of printing.

#include <QString>

namespace kovira {

class Session;
class ReportDesign;

// The society's name for a printout's heading, as the settings hold it now
// (the session's particulars are read again first, so the rest of the
// printout takes them as they are now too), without the blanks its stored
// width pads it with. The heading's box shrinks the name to fit.
QString societyName(Session& session);

// The society's name in a signing block, under the signatory's designation:
// the name when a designation is set; empty without one, since no one then
// signs for the society and the name, which heads the page, would stand a
// second time alone.
QString signingName(const QString& designation, const QString& name);

// The signing block of a report footer: the signatory's designation
// (lblFootDegi) with the society's name beneath it (lblFootCName). Without a
// designation there is no one signing for the society: both stay empty, so
// that the name, which heads the page, is not printed a second time alone.
void setSigningFooter(ReportDesign& design, const QString& designation, const QString& name);

} // namespace kovira
