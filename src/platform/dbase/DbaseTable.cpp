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
