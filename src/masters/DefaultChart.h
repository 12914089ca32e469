#pragma once
// The default chart of accounts: 66 ledger heads in 70 numbered rows (rows 5,
// 27, 39 and 47 separate the types), each with an English and a Gujarati
// name, and for 23 of them the Policy.ini posting keys that receive the
// head's name when the head is created.

#include <QList>
#include <QSet>
#include <QString>

namespace kovira {

class Session;

struct DefaultHead {
    int row = 0;          // 1..70
    QString english;
    QString gujarati;     // text of the Gujarati display font
    QString type;         // AType, English in both languages
};

// The 66 heads, by row.
const QList<DefaultHead>& defaultHeads();
// The head of a row, or nullptr for a separator row.
const DefaultHead* defaultHead(int row);

struct PostingKey {
    QString section;
    QString key;
    bool operator==(const PostingKey& o) const { return section == o.section && key == o.key; }
};

// The keys a row writes, in order. Row 41 writes the loan sections whose
// loan-head rows (29, 30, 33) are ticked.
QList<PostingKey> postingKeys(int row, const QSet<int>& tickedRows);

// One ticked row as the screen hands it over.
struct ChartChoice {
    int row = 0;
    QString name;       // in the screen's language
    QString type;
    double opCr = 0;
    double opDr = 0;
};

struct ChartResult {
    QStringList created;
    QStringList skipped;   // already stood in Acc_Mast
};

// Creates the heads of the ticked rows that do not exist yet (a head of the
// same name, letter case aside, is kept as it stands and its row writes no
// key) and writes the posting keys of the created ones, row by row, so that a
// later row overwrites an earlier one's key. All or nothing: the heads and the
// keys (Policy.ini is kept in the database) in one transaction.
ChartResult createDefaultHeads(Session& session, const QList<ChartChoice>& ticked);

} // namespace kovira
