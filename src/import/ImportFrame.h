#pragma once
// The frame that every import of a former system's data follows, whatever
// kind of account it carries over.
//
// An import is one function of the kind (ImportLedger, ImportMonthlyDeposit,
// ...) that hands runImport a plan builder:
//
//     ImportReport ImportMonthlyDeposit(Session& session, const QString& folder)
//     {
//         return runImport(session, kMonthlyDeposit, folder, [](ImportPlan& plan, ImportSource& source) {
//             const SourceTable accounts = source.open("Pim_Mast", {"Num", "Op_Dt", ...});
//             MasterTarget& target = plan.target("PimaMast", "Num", {"Num", "Op_Dt", ...});
//             for (int r = 0; r < accounts.rowCount(); ++r) {
//                 if (accounts.isNull(r, "Op_Dt")) {
//                     plan.skipped(accounts, "no opening date");
//                     continue;
//                 }
//                 plan.add(target, {plan.padded(accounts, r, "Num"), accounts.date(r, "Op_Dt"), ...},
//                          accounts.at(r));
//             }
//         });
//     }
//
// 1. Read. The builder opens every source table it reads, with the fields it
//    reads (a missing table or field stops the run before anything is
//    written), reads them whole and plans every row it will write: master
//    rows (plan.target / plan.add), ledger rows (plan.addLedgerRow), and the
//    amounts and head movements the source holds (plan.amountRead,
//    plan.headMoved) against which the writing is checked. A bad row of a
//    master (a member, an account, a head: rows others stand on) stops the
//    run: the builder throws ImportRowRefused naming it. A bad row of a
//    table the books stand without (an account's transaction, a cash-book
//    row, a dividend, a converter's ledger or journal row) is planned
//    through plan.planRecord: it is left out, with the rest of a voucher it
//    leaves out of balance (plan.leaveOutVouchersLeftShort; the journal's
//    legs alike), and listed by its record with its figures.
//    Every row planned from a former table of accounts' or members'
//    transactions (a converter's ledger or journal among them) is then held
//    to its owner, from one list of those tables and their owners: a row
//    naming none (its account number blank or null, or a code or name that
//    finds no owner), or dated before its owner was opened or after it was
//    closed, is left out with every row its record gave and listed with its
//    sums and day, for a clerk to enter it; a row naming one the masters
//    (the books and the run) do not hold is listed and written as it stands.
// 2. Write, in one transaction. A planned text that the books cannot hold
//    (a NUL or a control character, more characters than its column takes)
//    refuses the run first, naming its record. The run is recorded (one run
//    per kind: a second run imports nothing and says when the first ran); a
//    master key that the table holds already, or that the plan holds twice,
//    refuses the run, listing the keys; the master rows are inserted, many to
//    a statement; the ledger rows that the run replaces
//    (plan.removeLedgerRows) are removed and the new ones added through the
//    one bulk path (TranRowBulkWriter), and the heads' day totals of the days
//    they fall on are summed again once. A row the database refuses is named
//    by its record.
// 3. Check, before the commit: the rows written per target are the rows
//    planned, the amounts written are the amounts read, and each head's
//    balance moved by what the source says. A difference rolls the run back.
// 4. Commit, then bring the engine's statistics of the tables written up to
//    date (analyseAfterBulkWrite: at once, or once at the end of the runs
//    taken as one where a LedgerIndexesAside lives, as the import screen's).
// The report (ImportReport) says what was read, taken, skipped and written;
// the run's record keeps it.
//
// Values of the source, as the former tables hold them: texts decoded by
// the code page their table declares (Windows-1252, byte for byte, where it
// declares that, none or one unknown) with the padding at their end trimmed
// (a marker character at their start survives); numbers, dates and logical
// values as read; the marker dates of the former systems (30/12/1899,
// 1/1/1900, 1/1/1901, 1/1/1947) read as no date, and an empty date is
// written as NULL. A damaged value (one that is not of its field's type, a
// number beyond the largest amount or outside its meaning's rule, a date
// after the working date, a byte of no character of its code page) is never
// read as 0 or as no date: it is a fault of its record, which refuses the
// run or is left out as above, named by its record (see SourceTable).

#include "import/AmountSigns.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/dbase/DbaseTable.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace kovira {

class Session;

// One kind of import: its code (the run's key in ImportRun), what the report
// calls it, and the message that heads the report when the run has ended
// (empty for none).
struct ImportKind {
    QString code;
    QString caption;
    QString endMessage;
    // A converter that replaces its kind (ImportPlan::replaceTable and
    // removeLedgerRows name what goes): it runs again, each run replacing
    // what the books hold of the kind, after the clerk has confirmed it.
    bool replaces = false;
    // A converter that skips each former record it cannot take: a record
    // whose value of a field the run reads is damaged (see SourceTable) is
    // skipped and listed in the report, and the run goes on.
    bool skipsDamagedRecords = false;
};

// Where a planned row comes from: the source table and the record's number
// in its file.
struct SourceRow {
    QString table;
    int record = 0;
    QString where() const;  // "Jentry00, record 3"
};

// A row of a source table that cannot be imported; the run stops and
// nothing is written. The text names the table and the record.
class ImportRowRefused : public KoviraError {
public:
    // `ofTheField`: the fault is of the field rather than of the record (a
    // field of another type than its meaning's), alike in every record.
    ImportRowRefused(const SourceRow& row, const QString& why, bool ofTheField = false);
    // The record, and why it cannot be imported, as the refusal names them:
    // for a run that leaves the record out rather than stop.
    const SourceRow& row() const { return m_row; }
    const QString& why() const { return m_why; }
    bool ofTheField() const { return m_ofTheField; }

private:
    SourceRow m_row;
    QString m_why;
    bool m_ofTheField = false;
};

// The faults of one former record's values, each value read on its own: a
// value that cannot be read (ImportRowRefused of its record) is kept by what
// it spoils ("amount", "date") where it would refuse the run, so that the
// record, or its voucher, is left out and the run goes on (the journal's
// legs; ImportPlan::planRecord). A fault of the field itself (ofTheField)
// is every record's: it refuses the run.
class RecordFaults {
public:
    // What `value` reads; on a fault of the record, an empty value, and the
    // fault kept.
    template <class Read>
    auto read(const QString& what, const Read& value) -> decltype(value())
    {
        try {
            return value();
        } catch (const ImportRowRefused& e) {
            if (e.ofTheField())
                throw;
            m_faults[what] << e.why();
            return {};
        }
    }
    bool any() const { return !m_faults.isEmpty(); }
    // The faults kept, by what each spoils.
    const QMap<QString, QStringList>& byWhat() const { return m_faults; }
    // Every fault kept, in words, joined by "; ".
    QString all() const;

private:
    QMap<QString, QStringList> m_faults;
};

// A ledger row's texts held to the books: a text they cannot hold (a NUL or
// another control character, more characters than its column takes) throws
// ImportRowRefused naming the record `origin`. For a builder that plans a
// record's row before it hands it to the plan (ImportPlan::planRecord holds
// the rows it is handed).
void holdTextsToTheBooks(const TranRow& row, const SourceRow& origin);

// The figures of a record (SourceTable::figuresOf) as a line that lists it
// gives them: " (TDate 05/01/2010, Tamt 1700.00)", "" for none.
QString figuresListed(const QStringList& figures);

// The line that lists a voucher of a former journal or ledger left out:
// "Jentry00, records 1, 2: voucher 21 on 01/04/2009 <why>. It was left out
// with its 2 legs, for a clerk to enter it."
QString voucherLeftOutLine(const QString& table, const QList<int>& records, double number, const QDate& day,
                           const QString& why);

// One table of the former system, read whole.
//
// A damaged value is a fault of its record, never a figure: a value that is
// not one of its field's type (a number field of asterisks or letters, a
// number too large for its field, a date field that is no day; see
// DbaseTable), or a number beyond the largest amount the program keeps
// (kLargestAmount), refuses the run when it is read (ImportRowRefused naming
// the table, the record, the field, the file and the text), unless the run
// skips such records (ImportKind::skipsDamagedRecords), which it then does
// not see.
class SourceTable {
public:
    SourceTable() = default;
    // The table's records, or those of `records` (indexes of the table's).
    SourceTable(QString name, std::shared_ptr<const DbaseTable> table, std::optional<QList<int>> records = {});

    const QString& name() const { return m_name; }
    int rowCount() const { return m_records ? int(m_records->size()) : m_table ? m_table->recordCount() : 0; }
    SourceRow at(int row) const { return {m_name, m_table ? m_table->recordNumber(record(row)) : 0}; }

    // The value as read (a text as its bytes); a damaged value refuses the
    // row.
    QVariant value(int row, const QString& field) const;
    bool isNull(int row, const QString& field) const { return value(row, field).isNull(); }
    // Text: the value's text form, "" for an empty value. A blank text
    // field is read this one way by every import: the empty text, written
    // as such (never NULL, an address line kept as an empty line).
    QString text(int row, const QString& field) const;
    // Strict text: an empty value refuses the row. Either text refuses it
    // when it holds a NUL character (other than the padding at its end).
    QString strictText(int row, const QString& field) const;
    // Number: a numeric field's value, or the number at the start of a
    // text (blanks, tabs and line feeds anywhere ignored, then a sign, digits
    // and at most one point); 0 for an empty value or a text without one,
    // but for a count's (a term of "ONE YEAR", "."), which refuses the row.
    // Digits followed by a letter that stands for a digit, as a word of its
    // own ("6O MONTHS", "1l"), refuse the row: they are no number.
    // A number beyond the largest amount refuses the row, and so does one
    // that its field's rule refuses (signChecked).
    double number(int row, const QString& field) const;
    // Strict number: an empty value refuses the row.
    double strictNumber(int row, const QString& field) const;
    // A number of the field as read (`amount`, by `number` or by a reader
    // of grouped digits) held to the field's rule (AmountSigns.h): an amount
    // below 0 where no account can hold it, a rate below 0 or above its
    // most, a count below 0 or of a fraction, a voucher's number below 1
    // refuses the row, naming the table, the record, the field and the text,
    // as a damaged value does; a field without a rule stops the run. Else it
    // is returned. A number field's value is held to the rule of its
    // meaning when it is read at all (`value`): a count read as it stands is
    // a count; so is a text field's of such a meaning whose text is a
    // number; and an amount is whole paise, whatever type of field holds it
    // (N, F, B, Y, I or a text: 1039.005 is none).
    double signChecked(int row, const QString& field, double amount) const;
    // For a field whose rule lists rather than refuses (NumberRule::listed):
    // the line that lists the row's value as none of its meaning ("MASOCT,
    // record 1: the field NO_AGE holds -3, which is no count...; it is taken
    // as it stands."), "" when it is one.
    QString listedFault(int row, const QString& field, double value) const;
    // A date; invalid (no date) for an empty value or a marker date
    // (isEmptyDateMarker). A day outside those the books hold (isBookDay:
    // "00010101", "99991231"), a day after the working date (for a field of
    // something done: dateMayFollowWorkingDate), or a field that is not a
    // date field (a text holding "20091217") refuses the row.
    QDate date(int row, const QString& field) const;
    // A date as `date`, and no date either for any day up to 1 January 1900,
    // which the client societies' former systems wrote for none.
    QDate dateAfter1900(int row, const QString& field) const;

    // Why the row's value of the field is damaged, in words naming the field,
    // the file and the text; "" when it is not.
    QString damage(int row, const QString& field) const;

    // The figures of the record that can be read, for a report that lists
    // it: each amount and each day of the fields the run opened the table
    // with, in their order ("TDate 05/01/2010", "Tamt 1700.00").
    QStringList figuresOf(int row) const;

private:
    QDate storedDate(int row, const QString& field) const;
    QDate withinTheBooks(int row, const QString& field, const QDate& date) const;
    QString withoutNul(int row, const QString& field, const QString& text) const;
    // The rules of a field of the table (AmountSigns.h), found once.
    struct FieldRules {
        std::optional<NumberRule> number;
        std::optional<NumberRule> meaning;  // the rule of a number that is no amount
        bool dateAhead = false;
    };
    const FieldRules* rulesOf(const QString& field) const;
    QString numberFault(const QString& field, const QVariant& value) const;
    QString decoded(int row, const QString& field, const QVariant& value) const;

    QString m_name;
    std::shared_ptr<const DbaseTable> m_table;
    std::optional<QList<int>> m_records;
    std::shared_ptr<const QList<FieldRules>> m_rules;
    QDate m_workingDate;
    QStringList m_fields;  // those the run opened the table with

    friend class ImportSource;

    int record(int row) const { return m_records ? m_records->value(row, -1) : row; }
};

// Where a run stands, for the screen that runs it to show: reading a former
// table (its records planned so far of those it holds), writing a table of
// the books (its rows written of those planned), or checking what was
// written against what was read; and the key of the record in hand, which a
// converter shows in its screen's caption (empty until it names one).
struct ImportProgress {
    enum class Step { Reading, Writing, Checking };
    Step step = Step::Reading;
    QString table;
    int done = 0;
    int total = 0;   // 0 while not known
    QString inHand;
};
using ImportProgressSink = std::function<void(const ImportProgress&)>;

// While it lives, the imports run on this thread tell `sink` where they
// stand: as each table is opened and written, every hundredth part of a
// table's records, and at the end of each step, so that a screen can show it
// and repaint without being told of every record. A throw from the sink
// stops the run with nothing written. Scopes nest; the innermost is told.
class ImportProgressScope {
public:
    explicit ImportProgressScope(ImportProgressSink sink);
    ~ImportProgressScope();
    ImportProgressScope(const ImportProgressScope&) = delete;
    ImportProgressScope& operator=(const ImportProgressScope&) = delete;
    // The sink of the innermost scope of this thread; null when none.
    static const ImportProgressSink* current();

private:
    ImportProgressSink m_sink;
    ImportProgressScope* m_outer = nullptr;
};

// While it lives, the imports run on this thread are presses of the import
// screen that post onto the chart of heads another press brings in (`press`,
// whose runs are of the kinds `chartKinds`): a run whose ledger rows name a
// head the chart (Acc_Mast) does not hold is refused, listing the heads and
// naming that press, to be run first. Scopes nest; the innermost holds.
class ImportChartScope {
public:
    ImportChartScope(QString press, QStringList chartKinds);
    ~ImportChartScope();
    ImportChartScope(const ImportChartScope&) = delete;
    ImportChartScope& operator=(const ImportChartScope&) = delete;
    // The scope of this thread; null when none.
    static const ImportChartScope* current();
    const QString& press() const { return m_press; }
    const QStringList& chartKinds() const { return m_kinds; }

private:
    QString m_press;
    QStringList m_kinds;
    ImportChartScope* m_outer = nullptr;
};

class ImportProgressTeller;

// The folder of the former system's tables (the screen's source connection).
class ImportSource {
public:
    // A source that skips damaged records leaves out of each table it opens
    // the records whose value of one of the fields named is damaged, and
    // lists them (damaged).
    explicit ImportSource(QString folder, bool skipsDamagedRecords = false)
        : m_folder(std::move(folder)), m_skipsDamaged(skipsDamagedRecords)
    {
    }
    const QString& folder() const { return m_folder; }
    // Reads a table by its bare name, the letter case of the file's name
    // aside; a missing table, or one without a field of `fields`, throws
    // KoviraError naming it.
    SourceTable open(const QString& name, const QStringList& fields);
    // The tables opened so far, in order, and the rows each holds.
    const QStringList& opened() const { return m_opened; }
    int rowsOf(int opened) const { return m_rows.value(opened); }
    // The records of an opened table left out as damaged, each with why.
    struct Damaged {
        SourceRow row;
        QString why;
        QStringList figures;  // of the record, those that can be read (SourceTable::figuresOf)
        int index = -1;       // the record's index in its table
    };
    QList<Damaged> damagedOf(int opened) const { return m_damaged.value(opened); }
    // The records of an opened table that were left out as damaged, as a
    // table of their own: for a builder to leave out what stands on them (a
    // master's transactions).
    SourceTable skippedOf(const SourceTable& table) const;
    // What the report says of the code pages of the tables opened: each
    // table whose header marks one the program does not know (read as
    // Windows-1252), by its byte; and the code pages, when the tables
    // declare more than one (a name written in two of them may read as two
    // names).
    QStringList codePageNotes() const;
    // Whether the folder holds the table NAME.DBF, its letter case aside.
    bool holds(const QString& name) const;
    // Reads a table kept in a file of another extension than .DBF by the
    // file's name ("Agroup00.eng"), its letter case aside; refused as `open`.
    SourceTable openFile(const QString& fileName, const QStringList& fields);

    // Who is told as each table is opened (the run's progress).
    void tellProgressTo(ImportProgressTeller* teller) { m_teller = teller; }
    // The working date the dates of the tables opened are held to (none:
    // not held).
    void holdDatesTo(const QDate& workingDate) { m_workingDate = workingDate; }

private:
    ImportProgressTeller* m_teller = nullptr;
    QDate m_workingDate;
    QString m_folder;
    bool m_skipsDamaged = false;
    QStringList m_opened;
    QList<int> m_rows;
    QList<QList<Damaged>> m_damaged;
    QStringList m_codePages;      // of each table opened, as the report names it
    QStringList m_unknownDrivers;  // the report's lines
    SourceTable take(const QString& name, const std::function<DbaseTable()>& read, const QStringList& fields);
};

// Marker rows: the former tables hold rows that stand for no account; their
// key is one of these texts, each the character of code 5 and a short word.
// A key is a marker only when it equals one exactly (case and blanks count).
namespace importmarker {
inline const QString account = QStringLiteral("\x05 add");   // daily deposit accounts
inline const QString agent = QStringLiteral("\x05" "ADD");     // agents
inline const QString record = QStringLiteral("\x05 ADD");    // members, saving, compulsory saving
inline const QString loan = QStringLiteral("\x05-ADD");      // loans
} // namespace importmarker

// A name or key of former data as the books compare it once it is imported,
// on either engine: its blanks at both ends aside (a blank alone: a U+00A0
// is a character of its own, as it is to the books) and its letters A to Z
// folded, every other letter as it stands (engineFoldedName), so that two
// legacy-font heads that differ by one glyph stay two.
QString importKey(const QString& text);

// The text of a former value: Windows-1252 bytes decoded, a date as
// dd/MM/yyyy, a number as its shortest form; "" for an empty value.
QString sourceText(const QVariant& value);
// The number at the start of a former value, read as `SourceTable::number`.
double sourceNumber(const QVariant& value);
// A former amount whose text may group its digits ("1,250.00" is 1250,
// "1,00,000" is 100000): the whole text, blanks aside, is the number; 0 for
// an empty value; nullopt for a text that is not a number (a comma that
// groups no digits among them: "1,2,3"), or is one beyond the largest amount
// (kLargestAmount).
std::optional<double> sourceGroupedNumber(const QVariant& value);

// Master rows planned for one target table.
struct MasterTarget {
    QString table;
    QString key;                 // the key column, one of `columns`; empty for rows
                                 // without a key (movements, a table that numbers
                                 // its own rows), which are not checked
    QStringList columns;
    QList<QVariantList> rows;    // values in the order of `columns`
    QList<SourceRow> origins;
    // The stored rows whose keys the planned ones must not repeat, where
    // not all (the caller's fixed condition); empty: every row.
    QString storedKeysWhere;
    // The columns of dates that stand in order (AmountSigns.h), by their
    // place in `columns`.
    struct DatesInOrder {
        int earlier = 0;
        int later = 0;
        QString what;
    };
    QList<DatesInOrder> datesInOrder;
};

// The former tables whose every row stands on an account or a member, the
// field of each that names it, and whose it is by what the row becomes in
// the books: a ledger row of a kind (M_Type, and where only its closings
// and payments stand on an account, their writer: a daily deposit agent's
// rows stand on the agent) or a row of a movement table, by the column
// naming its owner. A "?" of a former table's name stands for any
// character ("01????00": the daily deposit's monthly collection sheets).
// Every run holds the rows it plans from these tables to their owners (see
// the top of this file).
struct ImportRowOwner {
    const char* source;  // the former table
    const char* field;   // its field naming the owner
    const char* table;   // "TranMast", or the movement table of the books
    const char* kind;    // of a ledger row: its M_Type
    const char* writer;  // of a ledger row: its RptMod, where only its rows are; "" for any
    const char* column;  // the column naming the owner
    const char* master;
    const char* key;
    const char* owner;   // as the report calls it
    bool blankTaken;     // a row naming none is taken as it stands (a certificate of no member)
    // Where the field is a code or a name the run finds its owner by, the
    // former table it is looked up in (a converter's party file; "" where
    // the code is turned into the number): a row it gives no owner names
    // none. Null: the field is the owner's number.
    const char* lookedUpIn = nullptr;
};
const QList<ImportRowOwner>& importRowOwners();

// A run as ImportRun records it: when it ran, who ran it and from which
// folder, its kind, and its report.
struct ImportRunRecord {
    QDateTime runOn;
    QString runBy;
    QString folder;
    QString kind;
    QString caption;  // the kind as the report calls it ("ledger"); its code for a run recorded without it
    QString report;   // ImportReport::text of the run
};

// What one run reports.
struct ImportReport {
    struct Source {
        QString table;
        int read = 0;
        int taken = 0;
        QMap<QString, int> skipped;  // by reason
    };
    struct Target {
        QString table;
        int written = 0;
    };
    struct Amount {
        QString what;      // "TranMast", "Acc_Mast.Op_Dr"
        double read = 0;
        double written = 0;
    };
    QString endMessage;
    QList<Source> sources;
    QList<Target> targets;
    QList<Amount> amounts;
    int headsReconciled = 0;
    QStringList notes;  // numbers written as they stand, rows without a head...
    // Rows changed in place (ImportPlan::change), by "Table.Column".
    QList<Target> changed;

    // Ledger rows that the run replaced (ImportPlan::removeLedgerRows).
    int ledgerRowsRemoved = 0;
    double ledgerAmountRemoved = 0;  // their Cr_Amt and Dr_Amt together
    // Master tables the run replaced (ImportPlan::replaceTable): the rows removed.
    QList<Target> replaced;

    // The run as it was recorded (its report aside).
    ImportRunRecord run;

    // The report as the screen shows it: the end message first.
    QString text() const;
};

// What a run plans to write, and what it read.
class ImportPlan {
public:
    explicit ImportPlan(Session& session);

    Session& session() const { return m_session; }

    // A source row taken, or skipped for a reason (the rows each table
    // holds are counted as it is opened).
    void taken(const SourceTable& table);
    void skipped(const SourceTable& table, const QString& reason);

    // The target table of master rows (made on first use).
    MasterTarget& target(const QString& table, const QString& key, const QStringList& columns);
    // A master row (a source row taken). A row whose dates stand out of
    // order (dateOrdersOf: closed before it was opened) refuses the run,
    // naming its record.
    void add(MasterTarget& target, const QVariantList& values, const SourceRow& origin);
    // A ledger row (a source row taken). A row without a date is listed in
    // the report by its record (naming `dateField`, the field it was dated
    // by, when given); one dated outside the books' days refuses the run.
    void addLedgerRow(const TranRow& row, const SourceRow& origin, const QString& dateField = QString());

    // An amount of the source that lands in `what`: "TranMast" for the ledger
    // rows' Cr_Amt and Dr_Amt together, "Table.Column" for a master column.
    // Each amount counts rounded to paise, as it is written.
    void amountRead(const QString& what, double amount);
    // A head's movement in the source (credits less debits), its opening
    // included, for the heads' balances to be checked against.
    void headMoved(const QString& head, double movement);

    // An account number made six characters wide (PadAccountNo's rule). A
    // number that cannot be padded stays as it stands, and the report lists
    // it with its row.
    QString padded(const SourceTable& table, int row, const QString& field);
    // The keys of a master table (its key column) that the books and this
    // plan hold, as the books compare them (letter case and blanks at either
    // end aside). Fixed names.
    QSet<QString> keysHeld(const QString& table, const QString& key) const;
    // Leaves out every row planned from the former records named (table and
    // record number), ledger and master rows alike, with what each was read
    // as (its amounts, its heads' movements): the records are counted as
    // skipped for `reason`. What each record's ledger rows were: their
    // number, sums and first day.
    struct LeftOut {
        int ledgerRows = 0;
        double credits = 0;
        double debits = 0;
        QDate day;
        QStringList amounts;  // of its master rows: "Div_Amt 500.00"
    };
    QHash<QPair<QString, int>, LeftOut> leaveOut(const QSet<QPair<QString, int>>& records, const QString& reason);
    // Plans one record of a former table whose rows the books stand without
    // (an account's transaction, a cash-book row, a dividend, a converter's
    // ledger or journal row; never a master that other rows stand on, which
    // refuses the run by its record): `build` plans its rows. A value of it
    // that cannot be read (a damaged value, a number outside its rule, a day
    // the books do not hold or after the working date, a text the books
    // cannot hold: ImportRowRefused of its record) leaves out the record with
    // everything it planned, counted as skipped for a value that cannot be
    // read and listed with the figures of it that can be read, for a clerk
    // to enter it; the run goes on. Any other refusal refuses the run.
    // Returns whether the record was planned.
    bool planRecord(const SourceTable& table, int row, const std::function<void()>& build);
    // A record of a former journal or ledger that planRecord left out, with
    // its voucher (its number and day, as its rows would have borne them in
    // Rec_No and TranDate) and what it would have moved the voucher by
    // (credits less debits; nullopt when its amounts cannot be read).
    struct RecordOfVoucher {
        SourceRow origin;
        double number = 0;
        QDate day;
        std::optional<double> net;
        // Whether its number and its day could be read.
        bool numberRead = true;
        bool dayRead = true;
    };
    // Leaves out each voucher of the ledger rows planned from `table` that
    // one of `records` leaves out of balance (the rest of it balanced with
    // the record, or the record's amounts cannot be read and the rest does
    // not balance), with the voucher's other records, listed by them with
    // its day and sums as the journal lists a voucher out of balance; a
    // voucher that never balanced, or the record alone, stands as it is.
    // A record whose voucher's number or day cannot be read is of the one
    // voucher of what can be read of it (its day, its number, or none) that
    // it would balance, which is left out with it; where it would balance
    // several, or its amounts cannot be read either, the vouchers it may be
    // of are named and stand.
    void leaveOutVouchersLeftShort(const QString& table, const QList<RecordOfVoucher>& records);
    // The legs of the ledger rows planned so far from the former table
    // `source` (Cr_Ac, Dr_Ac) that name a head the chart (Acc_Mast, as the
    // books and this plan hold it: keysHeld) does not hold, each listed by
    // its record; they are written as they stand.
    void noteHeadsNotInChart(const QString& source);
    // An owner (the key of a master of the books) whose former record the
    // run left out: the rows of the former tables of importRowOwners that
    // name it are left out with their records, listed with their sums, for
    // a clerk to enter them once the owner is.
    void ownerLeftOut(const QString& master, const QString& key, const SourceRow& origin);
    std::optional<SourceRow> ownerLeftOutAs(const QString& master, const QString& key) const;
    // Marks a former table whose ledger rows are the legs of vouchers (a
    // converter's ledger or journal: Rec_No and TranDate name the voucher):
    // a leg that the rows' owners leave out takes with it the rest of the
    // voucher it leaves out of balance (leaveOutVouchersLeftShort).
    void legsOfVouchers(const QString& source) { m_voucherTables.insert(source); }
    bool holdsLegsOfVouchers(const QString& source) const { return m_voucherTables.contains(source); }
    // Marks a former table of importRowOwners whose rows naming no owner
    // are left out in this run, where the list takes them as they stand (a
    // share certificate of no member, for a set whose former system keeps
    // none).
    void requireOwner(const QString& source) { m_ownerRequired.insert(source); }
    bool ownerRequired(const QString& source) const { return m_ownerRequired.contains(source); }
    // What the books held before the run of accounts of a kind (their
    // numbers as the books hold them), by account as the books compare
    // numbers (importKey): each day's credits and debits of its ledger rows,
    // those the run removes (removeLedgerRows) aside. For a check of the
    // rows the run writes onto accounts it does not bring.
    struct HeldDay {
        QDate day;
        double credits = 0;
        double debits = 0;
    };
    QHash<QString, QList<HeldDay>> daysHeld(const QString& kind, const QStringList& acNos) const;
    // An account's moves in the order its days took them: the planned rows
    // (their indexes into `ledger`) and the days the books hold (row -1,
    // each day's credits and its debits apart), by day, and within a day
    // the leading side first (a deposit's credits before its debits, a
    // loan's debits before its credits).
    struct Move {
        qsizetype row = -1;
        QDate day;
        double credits = 0;
        double debits = 0;
    };
    static QList<Move> inDayOrder(const QList<TranRow>& ledger, const QList<qsizetype>& planned,
                                  const QList<HeldDay>& days, bool creditsFirst);
    // A line for the report.
    void note(const QString& line);
    // The key of the former record in hand, as a converter shows it in its
    // screen's caption while it works.
    void inHand(const QString& key);
    // Who is told of the records planned (the run's progress).
    void tellProgressTo(ImportProgressTeller* teller) { m_teller = teller; }

    // A posting head of the society's settings, read once per run; an empty
    // one refuses the run in words naming the key.
    QString head(const QString& section, const QString& key);

    // What the frame reads back.
    const QList<MasterTarget>& targets() const { return m_targets; }
    const QList<TranRow>& ledgerRows() const { return m_ledger; }
    const QList<SourceRow>& ledgerOrigins() const { return m_ledgerOrigins; }
    const QMap<QString, double>& amountsRead() const { return m_amounts; }
    const QHash<QString, QPair<QString, double>>& headMovements() const { return m_heads; }
    ImportReport& report() { return m_report; }

    // A number made of more than one field ("D" and the loan's number) made
    // six characters wide as `padded` does; the report names the row and
    // the field when it cannot be padded.
    QString padded(const QString& text, const SourceRow& origin, const QString& field);

    // A column set in the rows of a table whose key column holds a value (a
    // deposit receipt's period), made in the run's transaction after the
    // master rows are written, in the order planned. A key that no row holds
    // changes nothing; the report counts the rows changed. Table and column
    // names are the caller's own fixed names.
    struct ColumnChange {
        QString table;
        QString column;
        QVariant value;
        QString keyColumn;
        QVariant key;
        SourceRow origin;
    };
    void change(const ColumnChange& change) { m_changes << change; }
    const QList<ColumnChange>& changes() const { return m_changes; }

    // Ledger rows the run replaces: the TranMast rows that a condition
    // selects (the caller's SQL with bound values, "RptMod = ? AND Ano = ?
    // AND TranDate = ?"). In the run's transaction, before the planned rows
    // are added, the frame removes them through the bulk path (the heads'
    // day totals are summed again once for the whole run), counts them in the
    // report, and checks each head's balance against what the plan moves it
    // by less what the removed rows had moved it by. Conditions are applied
    // in the order given and select rows apart: a row that two of them
    // select refuses the run.
    void removeLedgerRows(const QString& where, const QVariantList& params);
    struct LedgerRemoval {
        QString where;
        QVariantList params;
    };
    const QList<LedgerRemoval>& ledgerRemovals() const { return m_removals; }

    // A master table the run replaces, for a kind that replaces
    // (ImportKind::replaces): in the run's transaction, after the former
    // tables are read whole and the clerk has confirmed the replacement, its
    // every row is removed before the planned rows are inserted.
    void replaceTable(const QString& table);
    const QStringList& replacedTables() const { return m_replacedTables; }
    // What the clerk is told before the replacement, when the converter
    // words it itself (what it replaces, its cut-over dates); the frame adds
    // the rows to be replaced and asks whether to go ahead.
    void askBeforeReplacing(const QString& question) { m_question = question; }
    const QString& replacementQuestion() const { return m_question; }

private:
    ImportReport::Source& source(const QString& table);
    void tellCounted(const SourceTable& table, const ImportReport::Source& counted);

    Session& m_session;
    QList<MasterTarget> m_targets;
    QList<TranRow> m_ledger;
    QList<SourceRow> m_ledgerOrigins;
    QMap<QString, double> m_amounts;
    QHash<QString, QPair<QString, double>> m_heads;  // folded name -> (name, movement)
    QHash<QString, QString> m_policyHeads;
    ImportReport m_report;
    QList<ColumnChange> m_changes;
    QSet<QString> m_ownerRequired;
    QSet<QString> m_voucherTables;
    QHash<QPair<QString, QString>, SourceRow> m_ownersLeftOut;  // by master and folded key

    // While a record is planned (planRecord): every head movement, and
    // whether it made the head's entry, to be taken back when it is left out.
    struct HeadMove {
        QString key;
        double movement;
        bool made;
    };
    QList<HeadMove>* m_headLog = nullptr;

    QList<LedgerRemoval> m_removals;
    QStringList m_replacedTables;
    QString m_question;
    ImportProgressTeller* m_teller = nullptr;

public:
    // Work of the run in its transaction once its rows are written and the
    // heads' day totals summed again, before the check and the commit (the
    // closing balances of heads the run moved); it may add notes to the
    // report. A failure rolls the run back.
    using AfterWrite = std::function<void(Database& db, ImportReport& report)>;
    void afterWrite(AfterWrite step);
    const QList<AfterWrite>& afterWriteSteps() const { return m_afterWrite; }

private:
    QList<AfterWrite> m_afterWrite;

public:
    // Work of the run once its planned rows are held to their owners (see
    // the top of this file), before anything is written: a check of the
    // figures of the rows the run writes (a loan's repayments against what
    // it owes), which a row left out there does not count in. It may add
    // notes to the report.
    using OnceHeld = std::function<void(ImportPlan& plan)>;
    void onceHeldToOwners(OnceHeld step) { m_onceHeld << std::move(step); }
    const QList<OnceHeld>& onceHeldSteps() const { return m_onceHeld; }

private:
    QList<OnceHeld> m_onceHeld;
};

using ImportBuilder = std::function<void(ImportPlan& plan, ImportSource& source)>;

// Runs one import from the folder (see the top of this file). Throws
// KoviraError, having written nothing, when the run is refused: it ran
// before, the folder lacks a table or field, a row cannot be imported, a key
// is present, or what was written differs from what was read. A failure of
// the database (DbError) leaves nothing written either.
ImportReport runImport(Session& session, const ImportKind& kind, const QString& folder, const ImportBuilder& build);

// When a kind of import ran, and who ran it; nullopt when it has not run.
std::optional<ImportRunRecord> importRunOf(Database& db, const QString& kindCode);
// Every run recorded, the latest first.
QList<ImportRunRecord> importRuns(Database& db);

} // namespace kovira
