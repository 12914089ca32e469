#include "platform/dbase/DbaseTable.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace kovira {

namespace {

// The first header byte of the Visual FoxPro tables, whose field descriptors
// carry flags (null allowed) and whose binary types are read below.
bool isVisualFoxPro(quint8 version)
{
    return version == 0x30 || version == 0x31 || version == 0x32;
}

using Field = DbaseTable::Field;

QString damaged(const QString& path, const QString& why)
{
    return QStringLiteral("The table \"%1\" is not a dBase table that can be read: %2.").arg(path, why);
}

// Why the file cannot hold what its header says (empty when it can): the
// header gives the number of records, the header's length and a record's
// length, and the file must be long enough for all of them. A file that
// claims more is cut short or damaged, and is not read at all: its records
// would come out missing or empty, and a count far beyond the file would
// take minutes and gigabytes to go through.
QString headerFault(const QString& path, const QByteArray& file)
{
    const qint64 size = file.size();
    if (size < 32)
        return QStringLiteral("The table \"%1\" is not a dBase table that can be read: it holds only %2 bytes.")
            .arg(path)
            .arg(size);
    const auto byte = [&](int i) { return quint64(quint8(file.at(i))); };
    const quint64 records = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    const quint64 headerLength = byte(8) | byte(9) << 8;
    const quint64 recordLength = byte(10) | byte(11) << 8;
    // dBase 7 (level 7) keeps its language driver's name after the first
    // 32 bytes and fields of 48 bytes in binary forms of its own: it is no
    // table of the forms read here, whatever its bytes would read as.
    if ((byte(0) & 0x07) == 0x04)
        return QStringLiteral("The table \"%1\" is a dBase 7 table, which the program does not read. Save it from "
                              "the former program (or dBase) as a dBase IV or FoxPro table, then import it again.")
            .arg(path);
    if (headerLength < 33 || recordLength == 0)
        return damaged(path, QStringLiteral("its header is damaged"));
    const quint64 needed = headerLength + records * recordLength;
    if (needed > quint64(size))
        return QStringLiteral("The table \"%1\" is cut short or damaged: its header speaks of %2 records of %3 "
                              "bytes, %4 bytes in all, and the file holds %5 bytes. Nothing of it was read.")
            .arg(path)
            .arg(records)
            .arg(recordLength)
            .arg(needed)
            .arg(size);
    // Records past the count (a program that stopped before it wrote the
    // count, or a damaged header) would be left out without a word: the
    // file's end mark, or the end of the file, follows the last record.
    quint64 more = 0;
    for (quint64 at = needed; at + recordLength <= quint64(size) && (file.at(at) == ' ' || file.at(at) == '*');
         at += recordLength)
        ++more;
    if (more > 0)
        return QStringLiteral("The table \"%1\" is damaged: the file holds %2 more than the %3 its header counts. "
                              "Nothing of it was read.")
            .arg(path, more == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(more))
            .arg(records);
    return QString();
}

// The field descriptors, 32 bytes each from byte 32 up to the terminator
// (0x0D), placed one after the other behind the deletion mark.
QList<Field> readFields(const QString& path, const QByteArray& file, int headerLength, int recordLength)
{
    const bool foxPro = isVisualFoxPro(quint8(file.at(0)));
    QList<Field> fields;
    int offset = 1;
    int bit = 0;
    bool shown = false;
    for (int at = 32; at + 32 <= headerLength && file.at(at) != '\x0D'; at += 32) {
        const char* d = file.constData() + at;
        Field f;
        f.name = QString::fromLatin1(d, int(qstrnlen(d, 11))).trimmed();
        f.type = char(QChar::fromLatin1(d[11]).toUpper().toLatin1());
        f.width = quint8(d[16]);
        // Character fields wider than 255 keep the high byte of their width
        // where the other types keep their decimals.
        if (f.type == 'C' && !foxPro)
            f.width += quint8(d[17]) << 8;
        if (f.type == 'N' || f.type == 'F')
            f.decimals = quint8(d[17]);
        // A field of no width holds nothing, and a header of them would make
        // a few bytes of records thousands of fields.
        if (f.width == 0)
            throw DbaseError(damaged(path, QStringLiteral("its field %1 (%2) is 0 bytes wide")
                                               .arg(fields.size() + 1)
                                               .arg(f.name.isEmpty() ? QStringLiteral("no name") : f.name)));
        f.offset = offset;
        offset += f.width;
        if (foxPro) {
            const quint8 flags = quint8(d[18]);
            f.hidden = f.type == '0' || (flags & 0x01 && f.name.compare(QLatin1String("_NullFlags"), Qt::CaseInsensitive) == 0);
            if ((f.type == 'V' || f.type == 'Q') && !f.hidden)
                f.lengthBit = bit++;
            if (flags & 0x02 && !f.hidden)
                f.nullBit = bit++;
        }
        shown = shown || !f.hidden;
        fields << f;
    }
    if (!shown)
        throw DbaseError(damaged(path, QStringLiteral("it names no field")));
    if (offset > recordLength)
        throw DbaseError(damaged(path, QStringLiteral("its fields are %1 bytes long and its records %2 bytes")
                                           .arg(offset)
                                           .arg(recordLength)));
    return fields;
}

QByteArray trimmedRight(QByteArray text)
{
    qsizetype n = text.size();
    while (n > 0 && (text.at(n - 1) == ' ' || text.at(n - 1) == '\0'))
        --n;
    text.truncate(n);
    return text;
}

// A field without its blanks and NUL bytes at both ends.
QByteArray trimmedField(const char* raw, int width)
{
    int from = 0;
    int to = width;
    while (from < to && (raw[from] == ' ' || raw[from] == '\0'))
        ++from;
    while (to > from && (raw[to - 1] == ' ' || raw[to - 1] == '\0'))
        --to;
    return QByteArray(raw + from, to - from);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number a number field holds as text: a sign, digits with at most one
// point, and an exponent; nothing for any other text.
std::optional<double> numberText(const QByteArray& t)
{
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == '-' || t[i] == '+'))
        ++i;
    int digits = 0;
    while (i < n && isDigit(t[i]))
        ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && isDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '-' || t[i] == '+'))
            ++i;
        int exponent = 0;
        while (i < n && isDigit(t[i]))
            ++i, ++exponent;
        if (exponent == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool bitSet(const char* flags, int width, int bit)
{
    return bit >= 0 && bit / 8 < width && (quint8(flags[bit / 8]) >> (bit % 8)) & 1;
}

const QString kNotANumber = QStringLiteral("is not a number");

// Why a number of a field of declared decimals is not one the field holds:
// more decimals than it declares, or more digits before the point than its
// width leaves beside the sign, the point and the decimals (a dBase program
// writes asterisks for such a number, never more digits). "" when it is one.
QString beyondItsDecimals(const QByteArray& t, double v, const Field& f)
{
    const int decimals = std::clamp(f.decimals, 0, std::max(0, f.width - 2));
    const int room = f.width - (decimals > 0 ? decimals + 1 : 0) - (v < 0 ? 1 : 0);
    qsizetype after = 0;
    if (t.contains('e') || t.contains('E')) {
        // The exponent form is held to its value: the decimals it needs.
        const double scaled = std::fabs(v) * std::pow(10.0, decimals);
        after = std::fabs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, scaled) ? decimals + 1 : 0;
    } else if (const qsizetype point = t.indexOf('.'); point >= 0) {
        after = t.size() - point - 1;
    }
    // The field as its descriptor gives it; decimals that leave no room in
    // its width are held to the most it has room for.
    const QString field = decimals == f.decimals
                              ? QStringLiteral("%1 wide, %2 decimals").arg(f.width).arg(decimals)
                              : QStringLiteral("%1 wide, declared with %2 decimals, of which it holds %3")
                                    .arg(f.width)
                                    .arg(f.decimals)
                                    .arg(decimals);
    if (after > decimals)
        return decimals == 0 ? QStringLiteral("has decimals, which its whole-number field does not hold")
                             : decimals == f.decimals
                                   ? QStringLiteral("has more decimals than the %1 its field declares").arg(decimals)
                                   : QStringLiteral("has more decimals than its field (%1) holds").arg(field);
    if (std::fabs(v) >= std::pow(10.0, room))
        return QStringLiteral("has more digits before its point than its field (%1) holds").arg(field);
    return QString();
}

QVariant readValue(const char* raw, const Field& f, DbaseText text, QString* fault)
{
    switch (f.type) {
    case 'N': case 'F': {
        const QByteArray t = trimmedField(raw, f.width);
        if (t.isEmpty())
            return QVariant();
        if (const std::optional<double> v = numberText(t)) {
            // The number must be one the field can hold written out in full:
            // "1e300" in a field of 14 is none.
            if (std::fabs(*v) >= std::pow(10.0, f.width - (*v < 0 ? 1 : 0)))
                *fault = QStringLiteral("is too large for a number field %1 characters wide").arg(f.width);
            else
                *fault = beyondItsDecimals(t, *v, f);
            if (fault->isEmpty())
                return *v;
        } else if (t.startsWith('*')) {
            *fault = QStringLiteral("is what a dBase program writes for a number too wide for its field");
        } else {
            *fault = kNotANumber;
        }
        return t;
    }
    case 'D': {
        const QByteArray t = trimmedField(raw, f.width);
        if (t.isEmpty() || t.count('0') == t.size())
            return QVariant();
        if (t.size() == 8 && std::all_of(t.cbegin(), t.cend(), isDigit)) {
            const QDate d(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
            if (d.isValid())
                return d;
        }
        *fault = QStringLiteral("is not a date (year, month and day as yyyymmdd)");
        return t;
    }
    case 'L': {
        const QByteArray t = trimmedField(raw, f.width);
        if (t.isEmpty() || t == "?")
            return QVariant();
        if (QByteArray("TtYy").contains(t.at(0)))
            return true;
        if (QByteArray("FfNn").contains(t.at(0)))
            return false;
        *fault = QStringLiteral("is not a logical value (T, F, Y, N or ?)");
        return t;
    }
    case 'I':
        if (f.width != 4)
            break;
        return int(qFromLittleEndian<qint32>(raw));
    case 'B': {
        // The 8-byte double of Visual FoxPro; dBase's binary memo (10
        // characters) is a field of another kind.
        if (f.width != 8)
            break;
        const double v = qFromLittleEndian<double>(raw);
        if (!std::isfinite(v))
            *fault = kNotANumber;
        return v;
    }
    case 'Y':
        if (f.width != 8)
            break;
        return double(qFromLittleEndian<qint64>(raw)) / 10000.0;
    case 'T': {
        if (f.width != 8)
            break;
        // A blank date and time is eight zeros (or blanks); a day number of
        // 0 or below beside anything else is no day.
        if (std::all_of(raw, raw + f.width, [](char c) { return c == '\0' || c == ' '; }))
            return QVariant();
        const qint32 day = qFromLittleEndian<qint32>(raw);
        const qint32 ms = qFromLittleEndian<qint32>(raw + 4);
        const QDate d = day > 0 ? QDate::fromJulianDay(day) : QDate();
        const QTime t = QTime::fromMSecsSinceStartOfDay(ms);
        if (d.isValid() && t.isValid() && ms >= 0)
            return QDateTime(d, t);
        *fault = QStringLiteral("is not a date and time");
        return QByteArray(raw, f.width);
    }
    case 'C': case 'V': {
        const QByteArray t = text == DbaseText::TrimRight ? trimmedRight(QByteArray(raw, f.width))
                                                          : QByteArray(raw, f.width).trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    default:
        break;
    }
    // A type the reader cannot read (a general or picture field, a blob, a
    // binary field of another width): nothing where it is blank, else a
    // fault naming the type.
    if (std::all_of(raw, raw + f.width, [](char c) { return c == ' ' || c == '\0'; }))
        return QVariant();
    *fault = QStringLiteral("is of a type the program cannot read: %1").arg(DbaseTable::typeName(f.type));
    return QVariant(QByteArray(raw, f.width));
}

// Whether the language driver byte is one this reader knows: none, the
// Windows-1252 ones, or one of codePageOf's.
bool knownDriver(quint8 driver);

// The code page of a language driver byte of the header (byte 29), by the
// name a text decoder knows; "" for Windows-1252 and for a byte not known.
QByteArray codePageOf(quint8 driver)
{
    switch (driver) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return "IBM437";
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25:
    case 0x37:
        return "IBM850";
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87:
        return "IBM852";
    case 0x08: case 0x17: case 0x66:
        return "IBM865";
    case 0x26: case 0x65:
        return "IBM866";
    case 0x6B: case 0x88:
        return "IBM857";
    case 0x6A: case 0x86:
        return "IBM737";
    case 0x7C:
        return "windows-874";
    case 0xC8:
        return "windows-1250";
    case 0xC9:
        return "windows-1251";
    case 0xCB:
        return "windows-1253";
    case 0xCA:
        return "windows-1254";
    case 0x7D:
        return "windows-1255";
    case 0x7E:
        return "windows-1256";
    case 0xCC:
        return "windows-1257";
    default:
        // 0x00 (none), 0x03 and 0x57 to 0x59 (Windows-1252), and the rest.
        return QByteArray();
    }
}

bool knownDriver(quint8 driver)
{
    return driver == 0x00 || driver == 0x03 || (driver >= 0x57 && driver <= 0x59) || !codePageOf(driver).isEmpty();
}

quint32 bigEndian32(const char* p)
{
    return qFromBigEndian<quint32>(p);
}

// The path of the file of that name in the folder, the letter case aside;
// "" when the folder holds none.
QString fileInFolder(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    if (folder.trimmed().isEmpty() || !dir.exists() || !QFileInfo(folder).isReadable())
        throw DbaseError(QStringLiteral("The folder \"%1\" cannot be read.").arg(folder));
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

} // namespace

DbaseTable DbaseTable::open(const QString& folder, const QString& name, DbaseText text)
{
    const QString path = fileInFolder(folder, name + QStringLiteral(".dbf"));
    if (path.isEmpty())
        throw DbaseError(QStringLiteral("The folder \"%1\" holds no table %2 (%2.DBF).").arg(folder, name));
    return openFile(path, text);
}

bool DbaseTable::exists(const QString& folder, const QString& name)
{
    return !fileInFolder(folder, name + QStringLiteral(".dbf")).isEmpty();
}

DbaseTable DbaseTable::openNamedFile(const QString& folder, const QString& fileName, DbaseText text)
{
    const QString path = fileInFolder(folder, fileName);
    if (path.isEmpty())
        throw DbaseError(QStringLiteral("The folder \"%1\" holds no table file %2.").arg(folder, fileName));
    return openFile(path, text);
}

DbaseTable DbaseTable::openFile(const QString& path, DbaseText text)
{
    QFile f(path);
    if (!QFileInfo(path).isReadable() || !f.open(QIODevice::ReadOnly))
        throw DbaseError(QStringLiteral("The table \"%1\" cannot be read.").arg(path));
    DbaseTable t;
    t.m_file = f.readAll();
    const QByteArray& file = t.m_file;
    if (const QString fault = headerFault(path, file); !fault.isEmpty())
        throw DbaseError(fault);
    const auto word = [&](int i) { return int(quint8(file.at(i))) | int(quint8(file.at(i + 1))) << 8; };
    const qint64 records = qFromLittleEndian<quint32>(file.constData() + 4);
    t.m_path = path;
    t.m_driver = quint8(file.at(29));
    t.m_codePage = codePageOf(t.m_driver);
    t.m_driverKnown = knownDriver(t.m_driver);
    t.m_text = text;
    t.m_headerLength = word(8);
    t.m_recordLength = word(10);
    for (const Field& fd : readFields(path, file, t.m_headerLength, t.m_recordLength)) {
        if (fd.hidden) {
            t.m_nullFlags = fd.offset;
            t.m_nullFlagsWidth = fd.width;
        } else {
            t.m_fields << fd.name;
            t.m_columns << fd;
        }
    }
    for (const Field& fd : std::as_const(t.m_columns))
        if (fd.type == 'M') {
            t.openMemo();
            break;
        }
    t.m_numbers.reserve(records);
    for (qint64 r = 0; r < records; ++r) {
        const char mark = file.at(t.m_headerLength + r * t.m_recordLength);
        if (mark == '*')
            continue;
        // A record begins with a blank (or, deleted, with *): one that
        // begins with the end mark or a NUL is the padding after the last
        // record, which a header counting one record too many takes for one.
        if (mark == '\x1A' || mark == '\0')
            t.m_padding.insert(int(r + 1));
        t.m_numbers << int(r + 1);
    }
    t.claimMemoBlocks();
    return t;
}

void DbaseTable::openMemo()
{
    // FoxPro keeps its memos in NAME.FPT, dBase in NAME.DBT; a table of
    // either is read with the file its maker writes, or else the other.
    const quint8 version = quint8(m_file.at(0));
    const bool foxPro = version == 0xF5 || version == 0xFB || isVisualFoxPro(version);
    const QFileInfo table(m_path);
    const QString base = table.completeBaseName();
    QStringList names{base + QStringLiteral(".FPT"), base + QStringLiteral(".DBT")};
    if (!foxPro)
        std::swap(names[0], names[1]);
    m_memoPath = table.dir().filePath(names[0]);
    QString found;
    for (const QString& name : std::as_const(names)) {
        for (const QString& entry : table.dir().entryList(QDir::Files | QDir::Hidden))
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                found = table.dir().filePath(entry);
        if (!found.isEmpty())
            break;
    }
    if (found.isEmpty())
        return;
    QFile f(found);
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_memoPath = found;
    m_memo = f.readAll();
    m_memoFound = true;
    if (found.endsWith(QStringLiteral(".FPT"), Qt::CaseInsensitive)) {
        m_memoForm = MemoForm::FoxPro;
        m_memoBlock = m_memo.size() >= 8 ? int(qFromBigEndian<quint16>(m_memo.constData() + 6)) : 0;
    } else {
        // dBase IV keeps its block length in its header (and marks each
        // block); dBase III's blocks are 512 bytes.
        m_memoForm = version == 0x8B || version == 0x8E ? MemoForm::DBase4 : MemoForm::DBase3;
        m_memoBlock = 512;
        if (m_memoForm == MemoForm::DBase4 && m_memo.size() >= 22)
            if (const int block = qFromLittleEndian<quint16>(m_memo.constData() + 20); block > 0)
                m_memoBlock = block;
        // dBase IV writes the name of its table (eight characters at most)
        // into its memo file's header: a file that names another table holds
        // that table's texts, which would read as this one's.
        if (m_memoForm == MemoForm::DBase4 && m_memo.size() >= 16) {
            const QString owner = QString::fromLatin1(trimmedField(m_memo.constData() + 8, 8));
            if (!owner.isEmpty() && owner.compare(base.left(8), Qt::CaseInsensitive) != 0)
                throw DbaseError(QStringLiteral("The memo file \"%1\" beside the table \"%2\" is the memo file of "
                                                "the table %3, as its header names it, not of %4: its texts are not "
                                                "this table's. Put the table's own memo file beside it, then import "
                                                "again.")
                                     .arg(found, m_path, owner, table.fileName()));
        }
        if (m_memoForm == MemoForm::DBase3)
            for (qsizetype at = m_memo.indexOf('\x1A'); at >= 0; at = m_memo.indexOf('\x1A', at + 1))
                m_memoEnds << at;
    }
}

DbaseTable::MemoText DbaseTable::memoText(const char* raw, const Field& f) const
{
    // The block the field points to: a binary number in a field of four
    // bytes (Visual FoxPro), where only 0 is none (its bytes are a number's,
    // blanks and NULs among them: 20 00 00 00 is block 32), else its digits,
    // blanks and NULs about them.
    MemoText m;
    if (f.width == 4) {
        m.block = qFromLittleEndian<quint32>(raw);
    } else {
        const QByteArray t = trimmedField(raw, f.width);
        if (t.isEmpty())
            return m;
        if (!std::all_of(t.cbegin(), t.cend(), isDigit)) {
            m.why = QStringLiteral("is no block of a memo file");
            return m;
        }
        m.block = t.toLongLong();
    }
    if (m.block == 0)
        return m;
    const QString file = QFileInfo(m_memoPath).fileName();
    const auto notHeld = [&](const QString& why) {
        m.why = QStringLiteral("names block %1 of its memo file %2: %3").arg(m.block).arg(file, why);
        return m;
    };
    if (!m_memoFound)
        return notHeld(QStringLiteral("no such file lies beside the table"));
    if (m_memoBlock <= 0)
        return notHeld(QStringLiteral("the file holds no such block"));
    const qint64 size = m_memo.size();
    const qint64 at = m.block * m_memoBlock;
    // The first blocks are the file's header (512 bytes).
    if (at < 512 || at >= size)
        return notHeld(QStringLiteral("the file holds no such block (it is %1 bytes)").arg(size));
    const char* p = m_memo.constData() + at;
    switch (m_memoForm) {
    case MemoForm::FoxPro: {
        if (at + 8 > size)
            return notHeld(QStringLiteral("the file is cut short there"));
        const quint32 type = bigEndian32(p);
        const qint64 length = bigEndian32(p + 4);
        if (type != 1)
            return notHeld(QStringLiteral("the file holds a picture or an object there, not a text"));
        if (at + 8 + length > size)
            return notHeld(QStringLiteral("the file is cut short there: %1 bytes of a text of %2").arg(size - at - 8).arg(length));
        m.from = at + 8;
        m.length = length;
        m.end = at + 8 + length;
        break;
    }
    case MemoForm::DBase4: {
        const qint64 length = at + 8 <= size ? qint64(qFromLittleEndian<quint32>(p + 4)) : -1;
        if (at + 8 > size || quint8(p[0]) != 0xFF || quint8(p[1]) != 0xFF || length < 8)
            return notHeld(QStringLiteral("the file holds no text's start there"));
        if (at + length > size)
            return notHeld(QStringLiteral("the file is cut short there: %1 bytes of a text of %2").arg(size - at - 8).arg(length - 8));
        m.from = at + 8;
        m.length = length - 8;
        m.end = at + length;
        break;
    }
    case MemoForm::DBase3:
    case MemoForm::None: {
        // The end marks were found once, as the file was read.
        const auto mark = std::lower_bound(m_memoEnds.cbegin(), m_memoEnds.cend(), at);
        if (mark == m_memoEnds.cend())
            return notHeld(QStringLiteral("the file holds no end mark (0x1A) after it"));
        m.from = at;
        m.length = *mark - at;
        m.end = *mark + 1;
        break;
    }
    }
    return m;
}

QVariant DbaseTable::memoValue(int record, int field, const char* raw, QString* fault) const
{
    const Field& f = m_columns[field];
    const MemoText m = memoText(raw, f);
    if (!m.why.isEmpty()) {
        *fault = m.why;
        const QByteArray t = trimmedField(raw, f.width);
        return f.width == 4 || t.isEmpty() ? QVariant(QByteArray(raw, f.width)) : QVariant(t);
    }
    if (m.block == 0)
        return QVariant();
    if (const auto shared = m_memoShared.constFind(qint64(record) * m_columns.size() + field);
        shared != m_memoShared.cend()) {
        *fault = *shared;
        return QByteArray(raw, f.width);
    }
    QByteArray text = m_memo.mid(m.from, m.length);
    text = m_text == DbaseText::TrimRight ? trimmedRight(text) : text.trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void DbaseTable::claimMemoBlocks()
{
    // Each text of the memo file is one record's. A pointer to a block that
    // an earlier record's text takes (its first block, or one inside a text
    // of more blocks) would read that text as its own record's: it is a
    // fault of its record, naming the record whose text it is.
    if (!m_memoFound || m_memoBlock <= 0)
        return;
    struct Claim {
        qint64 first = 0;
        qint64 last = 0;  // the block after the text's last
        int record = 0;
        int field = 0;
    };
    std::map<qint64, Claim> taken;  // by first block, none within another
    const QString file = QFileInfo(m_memoPath).fileName();
    for (int r = 0; r < m_numbers.size(); ++r) {
        const char* rec = record(r);
        const char* flags = m_nullFlags >= 0 ? rec + m_nullFlags : nullptr;
        for (int f = 0; f < m_columns.size(); ++f) {
            const Field& fd = m_columns[f];
            if (fd.type != 'M' || (flags && bitSet(flags, m_nullFlagsWidth, fd.nullBit)))
                continue;
            const MemoText m = memoText(rec + fd.offset, fd);
            if (m.block == 0 || !m.why.isEmpty())
                continue;
            const Claim mine{m.block, std::max(m.block + 1, (m.end + m_memoBlock - 1) / m_memoBlock), r, f};
            const Claim* owner = nullptr;
            const auto next = taken.lower_bound(mine.first);
            if (next != taken.end() && next->first < mine.last)
                owner = &next->second;
            else if (next != taken.begin() && std::prev(next)->second.last > mine.first)
                owner = &std::prev(next)->second;
            if (!owner) {
                taken.emplace(mine.first, mine);
                continue;
            }
            const QString whose = QStringLiteral("record %1's %2").arg(recordNumber(owner->record)).arg(m_fields[owner->field]);
            m_memoShared.insert(qint64(r) * m_columns.size() + f,
                                owner->first == mine.first
                                    ? QStringLiteral("names block %1 of its memo file %2, which holds the text of %3")
                                          .arg(mine.first)
                                          .arg(file, whose)
                                    : QStringLiteral("names block %1 of its memo file %2, inside the text of %3 "
                                                     "(from block %4)")
                                          .arg(mine.first)
                                          .arg(file, whose)
                                          .arg(owner->first));
        }
    }
}

QString DbaseTable::memoFileFault(const QStringList& fields) const
{
    QList<int> memos;
    for (const QString& name : fields)
        if (const int f = fieldIndex(name); f >= 0 && m_columns[f].type == 'M' && !memos.contains(f))
            memos << f;
    if (memos.isEmpty())
        return QString();
    int pointing = 0;
    int held = 0;
    for (int r = 0; r < m_numbers.size(); ++r) {
        const char* rec = record(r);
        const char* flags = m_nullFlags >= 0 ? rec + m_nullFlags : nullptr;
        for (const int f : std::as_const(memos)) {
            const Field& fd = m_columns[f];
            if (flags && bitSet(flags, m_nullFlagsWidth, fd.nullBit))
                continue;
            const MemoText m = memoText(rec + fd.offset, fd);
            if (m.block == 0)
                continue;
            ++pointing;
            if (m.why.isEmpty() && !m_memoShared.contains(qint64(r) * m_columns.size() + f))
                ++held;
        }
    }
    if (pointing == 0 || held > 0)
        return QString();
    QStringList names;
    for (const int f : std::as_const(memos))
        names << m_fields[f];
    const QString joined = names.join(QStringLiteral(", "));
    if (!m_memoFound)
        return QStringLiteral("The table \"%1\" keeps the texts of its field %2 in the memo file %3, which does not "
                              "lie beside it: %4 of its values point into it. Put the table's own memo file beside "
                              "it, then import again.")
            .arg(m_path, joined, QFileInfo(m_memoPath).fileName())
            .arg(pointing);
    return QStringLiteral("The memo file \"%1\" beside the table \"%2\" holds none of the texts its field %3 points "
                          "to (%4 values): it is not the table's own memo file. Put the table's own memo file beside "
                          "it, then import again.")
        .arg(m_memoPath, m_path, joined)
        .arg(pointing);
}

int DbaseTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

char DbaseTable::fieldType(int field) const
{
    return field >= 0 && field < m_columns.size() ? m_columns[field].type : '\0';
}

QString DbaseTable::typeName(char type)
{
    switch (type) {
    case 'C': case 'V':
        return QStringLiteral("text (%1)").arg(QLatin1Char(type));
    case 'N': case 'F': case 'I': case 'B': case 'Y':
        return QStringLiteral("number (%1)").arg(QLatin1Char(type));
    case 'L':
        return QStringLiteral("logical (L)");
    case 'D': case 'T':
        return QStringLiteral("date (%1)").arg(QLatin1Char(type));
    case 'M':
        return QStringLiteral("memo (M)");
    case 'G':
        return QStringLiteral("general (G)");
    case 'P':
        return QStringLiteral("picture (P)");
    case 'W': case 'Q':
        return QStringLiteral("binary (%1)").arg(QLatin1Char(type));
    default:
        return QStringLiteral("%1").arg(QLatin1Char(type));
    }
}

int DbaseTable::recordNumber(int record) const
{
    return record >= 0 && record < m_numbers.size() ? m_numbers[record] : 0;
}

const char* DbaseTable::record(int record) const
{
    return m_file.constData() + m_headerLength + qint64(m_numbers[record] - 1) * m_recordLength;
}

QVariant DbaseTable::value(int record, const QString& field) const
{
    return value(record, fieldIndex(field));
}

QVariant DbaseTable::value(int record, int field) const
{
    return value(record, field, nullptr);
}

QVariant DbaseTable::value(int record, int field, QString* fault) const
{
    QString unused;
    if (!fault)
        fault = &unused;
    fault->clear();
    if (record < 0 || record >= m_numbers.size() || field < 0 || field >= m_columns.size())
        return QVariant();
    const char* rec = this->record(record);
    const Field& fd = m_columns[field];
    if (m_padding.contains(m_numbers[record])) {
        *fault = QStringLiteral("lies in padding, not in a record: the record begins with the byte 0x%1 where a "
                                "record begins with a blank, so the header counts more records than the file holds")
                     .arg(int(quint8(rec[0])), 2, 16, QLatin1Char('0'));
        return QVariant(QByteArray(rec + fd.offset, fd.width));
    }
    const char* flags = m_nullFlags >= 0 ? rec + m_nullFlags : nullptr;
    if (flags && bitSet(flags, m_nullFlagsWidth, fd.nullBit))
        return QVariant();
    const char* raw = rec + fd.offset;
    if (fd.type == 'M')
        return memoValue(record, field, raw, fault);
    // A varchar shorter than its width keeps its length in its last byte.
    if (flags && bitSet(flags, m_nullFlagsWidth, fd.lengthBit)) {
        Field shown = fd;
        shown.width = std::min<int>(quint8(raw[fd.width - 1]), fd.width - 1);
        return readValue(raw, shown, m_text, fault);
    }
    return readValue(raw, fd, m_text, fault);
}

QString DbaseTable::fault(int record, int field) const
{
    QString fault;
    value(record, field, &fault);
    return fault;
}

QString DbaseTable::storedText(int record, int field) const
{
    if (record < 0 || record >= m_numbers.size() || field < 0 || field >= m_columns.size())
        return QString();
    const Field& fd = m_columns[field];
    if (fd.type == 'M' && fd.width == 4)
        return QString::number(qFromLittleEndian<quint32>(this->record(record) + fd.offset));
    if (QByteArray("IBYT").contains(fd.type) && fd.width == (fd.type == 'I' ? 4 : 8)) {
        const QVariant v = value(record, field);
        if (v.typeId() != QMetaType::QByteArray)
            return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest)
                                                   : v.toString();
    }
    QString out;
    for (const char c : trimmedField(this->record(record) + fd.offset, fd.width)) {
        const uchar u = uchar(c);
        if (u < 0x20 || u == 0x7F)
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QChar::fromLatin1(c);
    }
    return out;
}

QString DbaseTable::faultText(int record, int field) const
{
    return QStringLiteral("record %1: the field %2 holds \"%3\", which %4")
        .arg(recordNumber(record))
        .arg(field >= 0 && field < m_fields.size() ? m_fields[field] : QString(), storedText(record, field),
             fault(record, field));
}

} // namespace kovira
