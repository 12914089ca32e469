#pragma once
// The society's heading on a printout: its name as the settings hold it at
// the moment of printing.

#include <QString>

namespace kovira {

class Session;
class ReportDesign;
struct ReportControl;
struct LanguageText;

// The society's name for the heading as a caption, as the settings hold it
// now (the session's particulars are read again first, so the rest of the
// printout takes them as they are now too), without the blanks its stored
// width pads it with: the name of the desk's language in CompInfo.ini;
// where that is empty on a desk of another language than English, the
// English name standing in (marked English). The heading's box shrinks the
// name to fit.
LanguageText societyNameCaption(Session& session);

// Its text alone, for a box that is not drawn in the Gujarati display font.
QString societyName(Session& session);

// Puts a caption on a printout's label: its text, and where it is English
// words standing in for the desk's language while the label is drawn in the
// Gujarati display font, an ordinary font for them (ordinaryFontFor): in the
// display font the English letters would print as other letters.
void setPrintedCaption(const Session& session, ReportControl& control, const LanguageText& caption);

// A text box whose rows may hold English words standing in for captions,
// each such row marked true in the rows' field `field`: where the box is
// drawn in the Gujarati display font, those rows take an ordinary font
// (ordinaryFontFor); the box's other rows keep its font. Set the box's font
// first.
void setPrintedStandIns(const Session& session, ReportControl& control, const QString& field);

// The society's name on a heading label, as the two above give it.
void setSocietyHeading(Session& session, ReportControl& control);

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
