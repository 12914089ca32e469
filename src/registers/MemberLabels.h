#pragma once
// Member address labels: the mark for label printing is the member's column
// NRelation4 ("Y" marked, empty not), kept in the member register so that it
// lasts and every desk shares it. The labels print two to a row on A4: the
// member number, the name and the address, each on its own line.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

struct LabelMember {
    QString mark;   // "Y" or empty
    QString mno;
    QString name;
};

// The open members (no closing date) by number, with their marks.
QList<LabelMember> OpenLabelMembers(Database& db);
// Marks or unmarks one member; every member at once with SetAllLabelMarks
// (closed members too).
void SetLabelMark(Database& db, const QString& mno, bool marked);
void SetAllLabelMarks(Database& db, bool marked);

// One row per two marked members (closed members too), by number:
// RAddress_1 the left label, RAddress_2 the right one (empty for the last
// of an odd number).
ReportRows LabelRows(Database& db);

// The label page: two text boxes in the detail band, Courier New 11.25 (the
// Gujarati display font at 12 in Gujarati).
ReportDesign rptA4Label();
ReportDocument labelDocument(Session& session, const ReportRows& rows);

} // namespace kovira
