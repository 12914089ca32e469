#pragma once
// What every closing and payment voucher shares: the one-row record with the
// run-time changes its design takes (captions, hidden labels, fonts,
// margins), the margins sections of the report-layout file, the Gujarati
// display fonts, and the choice of the latest closing among the rows of an
// account that was closed more than once.

#include "printing/SocietyHeading.h"
#include "printing/VoucherRecord.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace kovira {

class Session;

// A font a voucher gives one control at run time. An empty family keeps
// the design's family (the named font is not installed and neither is the
// session's Gujarati font); a size of 0 keeps the design's size.
struct VoucherFont {
    QString family;
    double pointSize = 0;
    bool operator==(const VoucherFont&) const = default;
};

// A voucher ready for its design: the record and what the printer changes
// on the design before the record is shown.
struct Voucher {
    VoucherRecord record;
    QHash<QString, QString> captions;      // label -> caption set at run time
    QSet<QString> hidden;                  // controls hidden at run time
    QHash<QString, VoucherFont> fonts;     // control -> font set at run time
    std::optional<int> topMargin;          // twips; none keeps the design's
    std::optional<int> leftMargin;
    bool directPrint = false;              // print at once, without preview
};

// Reads TopMargin and LeftMargin of a section of the report-layout file
// into the voucher: the number at the start of the value, rounded to whole
// twips; a missing key, an empty value or one that does not begin with a
// number gives 0.
void readVoucherMargins(const Session& session, const QString& section, Voucher& voucher);

// The font family a Gujarati voucher uses when it asks for `wanted`: the
// wanted family when it is installed, else the session's first screen font
// (the Gujarati display font the settings name) when that is installed,
// else empty (the design's family stays).
QString gujaratiFontFamily(const Session& session, const QString& wanted);

// The session's first screen font for these controls, with the fallback above.
void useFont1(const Session& session, Voucher& voucher, const QStringList& controls);
// A named font of a fixed size for these controls, with the fallback above.
void useNamedFont(const Session& session, Voucher& voucher, const QStringList& controls,
                  const QString& family, double pointSize);

// The rows of the latest closing among the closing rows of one account: the
// rows that share the transaction date and voucher number of the row with
// the latest date (the last written of that day). The rows keep their order.
// They need the columns TranDate, Rec_No and Rno.
QList<QSqlRecord> latestClosing(const QList<QSqlRecord>& rows);

// A column of a stored row as text (NULL gives the empty text), as a number
// (NULL or a text that is no number gives 0), as a date (NULL, text that is
// no date and the former systems' "no date" markers give an invalid date).
QString colText(const QSqlRecord& row, const QString& column);
double colNumber(const QSqlRecord& row, const QString& column);
QDate colDate(const QSqlRecord& row, const QString& column);

} // namespace kovira
