#pragma once
// What the files of the import frame (ImportFrame.h) share among them: the
// words and helpers of its messages, the progress teller, and the steps one
// file gives another. Not for the imports themselves.

#include "import/ImportFrame.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;

namespace importframe {

// The most lines of a list (keys present, numbers not padded) that a
// message or report shows; the rest are counted.
constexpr int kListedAtMost = 50;

inline const QString kNothing = QStringLiteral(" Nothing was imported.");

// What the report says of the records a run skips as damaged.
inline const QString kDamagedRecord = QStringLiteral("a value that cannot be read");

// How the books compare names and keys (importKey): " BANK A/C" and
// "bank a/c " name one head to a clerk, so two former records giving them
// give one key twice.
QString keyOf(const QString& text);
// The place of a column among `columns`, as the engines take its name; -1
// for none.
int columnIndex(const QStringList& columns, const QString& name);
QString listed(const QStringList& items);
QString money(double amount);
QString beyondLargest();
bool samePaise(double a, double b);

// The checks of a run (ImportChecks.cpp): keys present, texts the books
// cannot hold, heads not in the chart, and the figures read back.
void refuseKeysPresent(Database& db, const ImportPlan& plan);
void refuseHeadsNotInChart(Database& db, const ImportPlan& plan);
void refuseTextsThatCannotBeStored(const ImportPlan& plan);
double columnSum(Database& db, const QString& table, const QString& column);
// A withdrawal of the rows planned that takes a deposit account the run
// brings in below what it holds is noted by its record.
void noteDrawnBeyondHeld(ImportPlan& plan);
QHash<QString, double> balancesOf(Database& db, const QStringList& heads);

// The owners of the rows (ImportOwners.cpp).
void noteOwnersAbsent(ImportPlan& plan);
void holdRowsToOwners(ImportPlan& plan);

} // namespace importframe

// Tells the sink of the run's scope where the run stands: at once when a
// step or a table begins, then after each hundredth part of the table's
// records (every 50 records where their number is not known), and when the
// last is done.
class ImportProgressTeller {
public:
    explicit ImportProgressTeller(const ImportProgressSink* sink) : m_sink(sink) {}

    void begin(ImportProgress::Step step, const QString& table, int total)
    {
        m_now.step = step;
        m_now.table = table;
        m_now.done = 0;
        m_now.total = total;
        m_every = total > 0 ? std::max(1, total / 100) : 50;
        tell();
    }
    void done(const QString& table, int done, int total)
    {
        const bool fresh = table != m_now.table || m_now.step != ImportProgress::Step::Reading || total != m_now.total;
        if (fresh)
            m_every = total > 0 ? std::max(1, total / 100) : 50;
        m_now.step = ImportProgress::Step::Reading;
        m_now.table = table;
        m_now.done = total > 0 ? std::min(done, total) : done;
        m_now.total = total;
        if (fresh || ++m_since >= m_every || done == total)
            tell();
    }
    void written(int done)
    {
        m_now.done = done;
        tell();
    }
    void inHand(const QString& key)
    {
        m_now.inHand = key;
        m_inHandTold = false;
        if (++m_since >= m_every)
            tell();
    }
    // What the last records changed and no one was told yet.
    void flush()
    {
        if (m_since > 0 || !m_inHandTold)
            tell();
    }

private:
    void tell()
    {
        m_since = 0;
        m_inHandTold = true;
        if (m_sink)
            (*m_sink)(m_now);
    }

    const ImportProgressSink* m_sink;
    ImportProgress m_now;
    int m_every = 50;
    int m_since = 0;
    bool m_inHandTold = true;
};

} // namespace kovira
