#pragma once
// Writes small dBase tables for the tests of the readers of agents' files and
// of former systems' tables (the imports), in the header of each kind of
// program that wrote them:
//
//     writeDbaseTable(dir.filePath("JENTRY00.DBF"),
//                     {{"JNO", 'N', 6}, {"JDATE", 'D', 8}, {"JACCOUNT", 'C', 30}},
//                     {{{7.0, QDate(2009, 4, 1), "Cash A/c"}},
//                      {{8.0, QDate(2009, 4, 2), "Bank"}, true}},   // deleted
//                     DbaseKind::VisualFoxPro);
//
// Values: QByteArray or QString (Latin-1) for C; double for N and F; QDate
// for D; bool for L; int for I; double for B and Y; QDateTime for T; for M
// the pointer's bytes (dbaseMemoPointer) to a block its memo file
// (dbaseMemoBytes) gives. A null QVariant writes the field blank (zeros in a
// binary field of Visual FoxPro: I, B, Y, T, M), or, in a Visual FoxPro
// field that allows null, sets its null flag.
// A QByteArray in a field of another type is written as it stands (a
// damaged value: "12a4" in an N field, "20100231" in a D field).

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace kovira::test {

enum class DbaseKind {
    DBase3,        // first byte 0x03
    DBase4,        // 0x8B: dBase IV with a memo file
    FoxPro2,       // 0xF5: FoxPro 2 with a memo file
    VisualFoxPro,  // 0x30: field flags, the hidden _NullFlags field, a back link after the fields
};

struct DbaseField {
    const char* name;
    char type;      // 'C', 'N', 'F', 'D', 'L', 'I', 'B', 'Y', 'T', 'M'
    int width;
    int decimals = 0;
    bool nullable = false;  // Visual FoxPro only
};

// One record: a value per field; `deleted` marks the record deleted.
struct DbaseRecord {
    QVariantList values;
    bool deleted = false;
};

// The table's bytes.
QByteArray dbaseTableBytes(const QList<DbaseField>& fields, const QList<DbaseRecord>& records,
                           DbaseKind kind = DbaseKind::DBase3);
// The memo file beside a table, in the form of the program that writes it:
// NAME.FPT of FoxPro (blocks of `blockSize` bytes, each text headed by its
// type and length, big-endian), NAME.DBT of dBase III (blocks of 512 bytes,
// each text ended by 0x1A 0x1A) or of dBase IV (each text headed by
// FF FF 08 00 and its length with the head, little-endian). The texts follow
// a header of 512 bytes in their order; `blocks` gets each one's first
// block, for the table's memo field to point to.
enum class MemoForm { FoxPro, DBase3, DBase4 };
QByteArray dbaseMemoBytes(MemoForm form, const QList<QByteArray>& texts, QList<int>* blocks, int blockSize = 64);
// A memo file of that form holding each text at the block given, zeros
// between them (a text at block 32, where an ordinary file's 25th lies, or
// at block 8192); blocks of `blockSize` bytes for FoxPro and dBase IV, of
// 512 for dBase III.
QByteArray dbaseMemoBytesAt(MemoForm form, const QList<std::pair<qint64, QByteArray>>& texts, int blockSize = 64);

// The bytes of a memo field pointing to the block: four bytes of a binary
// number, little-endian, in Visual FoxPro, else ten digits right-justified.
QByteArray dbaseMemoPointer(DbaseKind kind, qint64 block);

// Writes the table to a file; false when the file cannot be written.
bool writeDbaseTable(const QString& path, const QList<DbaseField>& fields, const QList<DbaseRecord>& records,
                     DbaseKind kind = DbaseKind::DBase3);

} // namespace kovira::test
