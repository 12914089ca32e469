#include "platform/dbase/DbaseTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

namespace kovira {

namespace {

// The reader reports its troubles through a hook; the last one is kept to
// say why a file could not be opened.
thread_local QString lastReaderError;

void keepError(const char* message)
{
    lastReaderError = QString::fromLocal8Bit(message);
}

struct DbfCloser {
    void operator()(DBFInfo* h) const
    {
        if (h)
            DBFClose(h);
    }
};

QVariant readValue(DBFHandle h, int record, int field, char type)
{
    if (DBFIsAttributeNULL(h, record, field))
        return QVariant();
    const char* raw = DBFReadStringAttribute(h, record, field);
    if (!raw)
        return QVariant();
    const QByteArray text = QByteArray(raw).trimmed();
    switch (type) {
    case 'N': case 'F': {
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case 'D': {
        const QDate d = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L':
        if (text.isEmpty() || text == "?")
            return QVariant();
        return QVariant(QByteArray("TtYy").contains(text.at(0)));
    default:
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
}

// Why the file cannot hold what its header says (empty when it can): the
// header gives the number of records, the header's length and a record's
// length, and the file must be long enough for all of them. A file that
// claims more is cut short or damaged, and is not read at all: its records
// would come out missing or empty, and a count far beyond the file would
// take minutes and gigabytes to go through.
QString headerFault(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("The table \"%1\" cannot be read.").arg(path);
    const qint64 size = f.size();
    const QByteArray head = f.read(12);
    if (head.size() < 12 || size < 32)
        return QStringLiteral("The table \"%1\" is not a dBase table that can be read: it holds only %2 bytes.")
            .arg(path)
            .arg(size);
    const auto byte = [&](int i) { return quint64(quint8(head.at(i))); };
    const quint64 records = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    const quint64 headerLength = byte(8) | byte(9) << 8;
    const quint64 recordLength = byte(10) | byte(11) << 8;
    if (headerLength < 33 || recordLength == 0)
        return QStringLiteral("The table \"%1\" is not a dBase table that can be read: its header is damaged.")
            .arg(path);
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

} // namespace

DbaseTable DbaseTable::open(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (folder.trimmed().isEmpty() || !dir.exists() || !QFileInfo(folder).isReadable())
        throw DbaseError(QStringLiteral("The folder \"%1\" cannot be read.").arg(folder));
    const QString wanted = name + QStringLiteral(".dbf");
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return openFile(dir.filePath(entry));
    throw DbaseError(QStringLiteral("The folder \"%1\" holds no table %2 (%2.DBF).").arg(folder, name));
}

DbaseTable DbaseTable::openFile(const QString& path)
{
    if (!QFileInfo(path).isReadable())
        throw DbaseError(QStringLiteral("The table \"%1\" cannot be read.").arg(path));
    if (const QString fault = headerFault(path); !fault.isEmpty())
        throw DbaseError(fault);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.Error = &keepError;
    lastReaderError.clear();
    std::unique_ptr<DBFInfo, DbfCloser> h(DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks));
    if (!h)
        throw DbaseError(QStringLiteral("The table \"%1\" is not a dBase table that can be read%2")
                             .arg(path, lastReaderError.isEmpty() ? QStringLiteral(".")
                                                                  : QStringLiteral(": ") + lastReaderError));
    DbaseTable t;
    t.m_path = path;
    const int fields = DBFGetFieldCount(h.get());
    QByteArray types;
    for (int f = 0; f < fields; ++f) {
        char fieldName[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(h.get(), f, fieldName, &width, &decimals);
        t.m_fields << QString::fromLatin1(fieldName).trimmed();
        types.append(DBFGetNativeFieldType(h.get(), f));
    }
    const int records = DBFGetRecordCount(h.get());
    for (int r = 0; r < records; ++r) {
        if (DBFIsRecordDeleted(h.get(), r))
            continue;
        QVariantList values;
        values.reserve(fields);
        for (int f = 0; f < fields; ++f)
            values << readValue(h.get(), r, f, types.at(f));
        t.m_records << values;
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
