#include "platform/dbase/DbaseTable.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace kovira {

namespace {

// The first header byte of the Visual FoxPro tables, whose field descriptors
// carry flags (null allowed) and whose binary types are read below.
bool isVisualFoxPro(quint8 version)
{
    return version == 0x30 || version == 0x31 || version == 0x32;
}

struct Field {
    QString name;
    char type = 'C';
    int offset = 0;   // within the record, after its deletion mark
    int width = 0;
    int nullBit = -1;     // bit of _NullFlags telling the value is null
    int lengthBit = -1;   // bit of _NullFlags telling a varchar is shorter than its width
    bool hidden = false;  // _NullFlags itself
};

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
        fields << f;
    }
    if (fields.isEmpty())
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

bool bitSet(const char* flags, int width, int bit)
{
    return bit >= 0 && bit / 8 < width && (quint8(flags[bit / 8]) >> (bit % 8)) & 1;
}

QVariant readValue(const char* raw, const Field& f, DbaseText text)
{
    const QByteArray bytes = QByteArray::fromRawData(raw, f.width);
    switch (f.type) {
    case 'N': case 'F': {
        const QByteArray t = bytes.trimmed();
        if (t.isEmpty() || t.startsWith('*'))
            return QVariant();
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case 'D': {
        const QByteArray t = bytes.trimmed();
        const QDate d = QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L': {
        const QByteArray t = bytes.trimmed();
        if (t.isEmpty() || t == "?")
            return QVariant();
        if (QByteArray("TtYy").contains(t.at(0)))
            return true;
        if (QByteArray("FfNn").contains(t.at(0)))
            return false;
        return QVariant();
    }
    case 'I':
        if (f.width != 4)
            break;
        return int(qFromLittleEndian<qint32>(raw));
    case 'B':
        // The 8-byte double of Visual FoxPro; dBase's binary memo (10
        // characters) is a memo.
        if (f.width != 8)
            return QVariant();
        return qFromLittleEndian<double>(raw);
    case 'Y':
        if (f.width != 8)
            break;
        return double(qFromLittleEndian<qint64>(raw)) / 10000.0;
    case 'T': {
        if (f.width != 8)
            break;
        const qint32 day = qFromLittleEndian<qint32>(raw);
        const qint32 ms = qFromLittleEndian<qint32>(raw + 4);
        if (day <= 0)
            return QVariant();
        const QDate d = QDate::fromJulianDay(day);
        const QTime t = QTime::fromMSecsSinceStartOfDay(ms);
        return d.isValid() && t.isValid() ? QVariant(QDateTime(d, t)) : QVariant();
    }
    case 'M': case 'G': case 'P': case 'W': case 'Q':
        return QVariant();
    case 'C': case 'V': {
        const QByteArray t = text == DbaseText::TrimRight ? trimmedRight(QByteArray(raw, f.width))
                                                          : QByteArray(raw, f.width).trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    default:
        break;
    }
    return QVariant(QByteArray(raw, f.width));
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
    const QByteArray file = f.readAll();
    if (const QString fault = headerFault(path, file); !fault.isEmpty())
        throw DbaseError(fault);
    const auto word = [&](int i) { return int(quint8(file.at(i))) | int(quint8(file.at(i + 1))) << 8; };
    const qint64 records = qFromLittleEndian<quint32>(file.constData() + 4);
    const int headerLength = word(8);
    const int recordLength = word(10);
    const QList<Field> fields = readFields(path, file, headerLength, recordLength);

    DbaseTable t;
    t.m_path = path;
    const Field* nullFlags = nullptr;
    for (const Field& fd : fields) {
        if (fd.hidden)
            nullFlags = &fd;
        else
            t.m_fields << fd.name;
    }
    t.m_records.reserve(records);
    t.m_numbers.reserve(records);
    for (qint64 r = 0; r < records; ++r) {
        const char* rec = file.constData() + headerLength + r * recordLength;
        if (rec[0] == '*')
            continue;
        QVariantList values;
        values.reserve(t.m_fields.size());
        for (const Field& fd : fields) {
            if (fd.hidden)
                continue;
            const char* raw = rec + fd.offset;
            if (nullFlags && bitSet(rec + nullFlags->offset, nullFlags->width, fd.nullBit)) {
                values << QVariant();
                continue;
            }
            Field shown = fd;
            // A varchar shorter than its width keeps its length in its last byte.
            if (nullFlags && bitSet(rec + nullFlags->offset, nullFlags->width, fd.lengthBit))
                shown.width = std::min<int>(quint8(raw[fd.width - 1]), fd.width - 1);
            values << readValue(raw, shown, text);
        }
        t.m_records << values;
        t.m_numbers << int(r + 1);
    }
    return t;
}

int DbaseTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DbaseTable::recordNumber(int record) const
{
    return record >= 0 && record < m_numbers.size() ? m_numbers[record] : 0;
}

QVariant DbaseTable::value(int record, const QString& field) const
{
    return value(record, fieldIndex(field));
}

QVariant DbaseTable::value(int record, int field) const
{
    if (record < 0 || record >= m_records.size() || field < 0 || field >= m_fields.size())
        return QVariant();
    return m_records[record][field];
}

} // namespace kovira
