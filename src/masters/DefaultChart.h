#pragma once
// The default chart of accounts: 66 ledger heads in 70 numbered rows (rows 5,
// 27, 39 and 47 separate the types), each with an English and a Gujarati
// name, and for 23 of them the Policy.ini posting keys that receive the
// head's name when the head is created (the fixed deposit row writes the
// key of every scheme too), and the receipt voucher's lines that take them.

#include <QList>
#include <QPair>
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

// The receipt voucher's lines (RCPTEng, RCPTGuj) of the share, saving,
// compulsory saving, loan and loan interest kinds that name no head yet take
// the head of the key written for their kind ([GENERAL] Member, [SAVE] and
// [CSAV] SavePosting, [LOAN1] LoanPosting and Inte_Posting); a line that names
// a head keeps it. Part of the caller's transaction.
void fillReceiptLineHeads(Session& session, const QList<QPair<PostingKey, QString>>& keys);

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
