#pragma once
// The society's particulars from CompInfo.ini (kept in the society's
// database, as Session::settingsFile gives it), loaded into the session at
// start-up and again for each printout: its name in the screen language and
// in English, and the further lines (address, registration...) that
// headings, receipts and vouchers print.

#include <QString>

namespace kovira {

class Session;

// The width of each fixed-width value (CompName is index 1); 0 for key17.
int companyInfoWidth(int key);

// A text at a fixed width: cut, or padded with blanks on the right.
QString fixedWidth(const QString& text, int width);

// Fills CompName, CompNameEng, CompInfo[2..17] and CompInfo17 from the
// section of the session's language (CompNameEng from section ENGLISH); on a
// desk of another language, a line of CompInfo[2..16] that its section leaves
// empty is the English section's. A missing section or key gives blanks and 0.
void LoadCompanyInfo(Session& session);

// The particulars again, as the settings hold them now: an administrator or
// another desk may have changed them since this desk started. Each key the
// settings hold replaces the session's value; one they do not hold leaves it.
void RefreshCompanyInfo(Session& session);

} // namespace kovira
