#pragma once
// A dBase table (the .DBF files of the agents' collection machines and of
// former systems), read-only: its field names and its records in stored
// order, records marked deleted left out.
//
// The headers of dBase III and IV, FoxBASE, FoxPro 2 and Visual FoxPro are
// read alike: the fields are found by their descriptors and placed by their
// widths. A header that cannot describe its records is refused, naming the
// file: a file shorter than the records it counts, or holding more records
// than it counts, a field of no width, a table with no field to read, a
// dBase 7 table (whose header is of another form), a dBase IV memo file
// whose header names another table. So a table costs about its own size to
// read, whatever its header says. A record counted by the header that is
// the padding after the last record (it begins with the end mark 0x1A or a
// NUL, where a record begins with a blank or *) is a fault of its record in
// each of its fields.
//
// Values by the field's type, an empty value as a null QVariant:
// - C (character): the bytes the file holds, for the caller to decode;
//   blanks at both ends trimmed, or only the padding at the end
//   (DbaseText::TrimRight), so that a leading marker character or blank
//   survives; nothing left is empty;
// - N, F (numbers as text): double; blank is empty;
// - D (date as yyyymmdd): QDate; blank or zeros are empty;
// - L (logical): bool; "?" or blank is empty;
// - I (4-byte integer), B (8-byte double), Y (currency, 4 decimals) and
//   T (date and time) of Visual FoxPro: int, double, double and QDateTime;
// - M (memo): the text its memo file beside the table holds (NAME.FPT of
//   FoxPro, in blocks of a length and a type; NAME.DBT of dBase III, ended
//   by 0x1A, or of dBase IV, in blocks of a length), as its bytes, trimmed
//   as a character field; block 0 is empty, and so is a blank pointer of
//   ten characters (dBase, FoxPro 2), but not the four-byte binary pointer
//   of Visual FoxPro, whose bytes are its block's number, blanks (0x20) and
//   NULs among them. A pointer the memo file does not hold (past its end,
//   into its header, a block cut short or of a picture), any pointer where
//   no memo file lies beside the table, and a pointer to a block that the
//   text of an earlier record takes (the same block, or one inside a text
//   of more blocks: each text is one record's) is a fault of its record;
// - G, P, W, Q and any other type the reader cannot read (a general or
//   picture field, a blob): empty where the field is blank, else a fault
//   of its record naming the type.
// A value that is not one of its field's type is read as the text the field
// holds, never as empty, and `fault` says why it is none: a number field of
// asterisks (what dBase writes for a value too wide), letters, "inf" or
// "nan", or a number of more digits than the field is wide ("1e300" in a
// field of 14), of more digits before its point than the field's width and
// decimals leave room for ("123456789012" in N(12,2)) or of more decimals
// than the field declares ("1039.005" in N(10,2), "5.5" in N(8,0)); a date field that is no day of the calendar ("20100231",
// "2010-3-"); a logical field of another letter; a binary number that is
// not finite, or a binary date and time that is none (a day number of 0 or
// below beside a time; eight zeros or blanks are empty). Such a value is a
// fault of its record: the caller refuses the record, or the run, in words
// naming the file, the record, the field and the text (`faultText`).
// A Visual FoxPro field that allows null and whose bit in the hidden
// _NullFlags field is set is empty; _NullFlags itself is not a field.
//
//     const DbaseTable t = DbaseTable::open(folder, "PIDATATR");
//     for (int i = 0; i < t.recordCount(); ++i)
//         t.value(i, "Num");

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

namespace kovira {

// The folder or the table cannot be read; the text says which and why.
class DbaseError : public std::runtime_error {
public:
    explicit DbaseError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// How character fields are trimmed.
enum class DbaseText {
    TrimBoth,   // blanks at both ends
    TrimRight,  // only the padding at the end (blanks and NUL bytes)
};

class DbaseTable {
public:
    // Reads NAME.DBF of the folder, the file name's letter case aside.
    static DbaseTable open(const QString& folder, const QString& name, DbaseText text = DbaseText::TrimBoth);
    // Whether the folder holds NAME.DBF, the file name's letter case aside;
    // a folder that cannot be read throws DbaseError.
    static bool exists(const QString& folder, const QString& name);
    // Reads one .DBF file.
    static DbaseTable openFile(const QString& path, DbaseText text = DbaseText::TrimBoth);
    // Reads the table kept in the file of that name and extension in the
    // folder (a former system's "Agroup00.eng"), the letter case aside.
    static DbaseTable openNamedFile(const QString& folder, const QString& fileName,
                                    DbaseText text = DbaseText::TrimBoth);

    const QString& path() const { return m_path; }
    // The code page its character fields are written in, as its header's
    // language driver byte declares it, by the name a text decoder knows
    // ("windows-1250", "IBM866"); "" for Windows-1252, for a table that
    // declares none and for a byte this reader does not know, which are read
    // as Windows-1252.
    const QByteArray& codePage() const { return m_codePage; }
    // The language driver byte of the header (byte 29), and whether this
    // reader knows it: a byte it does not know is read as Windows-1252.
    quint8 languageDriver() const { return m_driver; }
    bool knowsLanguageDriver() const { return m_driverKnown; }
    // A field's type letter ('C', 'N', 'D'...), by its position.
    char fieldType(int field) const;
    // The type as a message names it ("text (C)").
    static QString typeName(char type);
    const QStringList& fieldNames() const { return m_fields; }
    // The field's position, the letter case of its name aside; -1 when the
    // table has no such field.
    int fieldIndex(const QString& name) const;
    int recordCount() const { return int(m_numbers.size()); }
    // The record's number in the file, counted from 1 with the deleted
    // records, as a dBase program shows it.
    int recordNumber(int record) const;
    // A record's value of a field (null for a field the table does not have).
    QVariant value(int record, const QString& field) const;
    QVariant value(int record, int field) const;
    // The value as `value` reads it, and in `fault` why it is not one of its
    // field's type ("is not a number"), or "" when it is one.
    QVariant value(int record, int field, QString* fault) const;
    // Why a record's value is not one of its field's type; "" when it is.
    QString fault(int record, int field) const;
    // The field's text as the file holds it, for a message: blanks and NUL
    // bytes at both ends aside, any other byte that is no letter shown by its
    // code ("\\x05"); a binary field's value as text.
    QString storedText(int record, int field) const;
    // "record 4: the field Tamt holds \"12a4\", which is not a number", for a
    // value whose fault is not empty.
    QString faultText(int record, int field) const;
    // Why the memo file of the table is not the one its memo fields among
    // `fields` read their texts from, in words naming the files: no memo
    // file lies beside the table while its records point into one, or the
    // file beside it holds not one text that they point to (another
    // table's memo file, or one of another form). "" when the file is the
    // table's, or no record of those fields points into a memo file; a
    // record whose pointer alone the file does not hold stays a fault of
    // that record.
    QString memoFileFault(const QStringList& fields) const;

    // How a field lies in each record, as its descriptor gives it.
    struct Field {
        QString name;
        char type = 'C';
        int offset = 0;       // within the record, after its deletion mark
        int width = 0;
        int decimals = 0;     // of a number field (N, F): the digits after its point
        int nullBit = -1;     // bit of _NullFlags telling the value is null
        int lengthBit = -1;   // bit of _NullFlags telling a varchar is shorter than its width
        bool hidden = false;  // _NullFlags itself
    };

private:
    // The records are kept as the file holds them and each value is read
    // when asked for.
    QString m_path;
    QByteArray m_codePage;
    quint8 m_driver = 0;
    bool m_driverKnown = true;
    // The memo file beside the table, when a field is a memo.
    enum class MemoForm { None, FoxPro, DBase3, DBase4 };
    MemoForm m_memoForm = MemoForm::None;
    QString m_memoPath;      // the file looked for, or read
    QByteArray m_memo;
    int m_memoBlock = 512;
    bool m_memoFound = false;
    QList<qsizetype> m_memoEnds;  // where a dBase III memo file holds its end marks (0x1A)
    // Why the memo of a record's field (record * fields + field) is none of
    // its own: its block lies in the text of an earlier record.
    QHash<qint64, QString> m_memoShared;
    QByteArray m_file;
    DbaseText m_text = DbaseText::TrimBoth;
    int m_headerLength = 0;
    int m_recordLength = 0;
    QStringList m_fields;
    QList<Field> m_columns;  // the fields of m_fields, in their order
    int m_nullFlags = -1;    // offset of _NullFlags in a record, when the table has it
    int m_nullFlagsWidth = 0;
    QList<int> m_numbers;    // the number in the file of each record kept
    QSet<int> m_padding;     // of those, the numbers of padding past the last record

    const char* record(int record) const;
    // Where the text a memo field points to lies in the memo file: its
    // block (0: no memo), its bytes, and the byte after all it takes (its
    // head and end mark with it); or why the pointer names none.
    struct MemoText {
        qint64 block = 0;
        qint64 from = 0;
        qint64 length = 0;
        qint64 end = 0;
        QString why;
    };
    MemoText memoText(const char* raw, const Field& field) const;
    QVariant memoValue(int record, int field, const char* raw, QString* fault) const;
    void openMemo();
    void claimMemoBlocks();
};

} // namespace kovira
