#pragma once
// Writes small dBase tables for the tests of the readers of agents' files and
// former systems' tables.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

#include <shapefil.h>

namespace kovira::test {

struct DbaseField {
    const char* name;
    char type;      // 'C', 'N', 'D', 'L'
    int width;
    int decimals = 0;
};

// One record: a value per field (QByteArray or QString for 'C', double for
// 'N', QDate for 'D', bool for 'L'; a null QVariant leaves the field empty);
// `deleted` marks the record deleted.
struct DbaseRecord {
    QVariantList values;
    bool deleted = false;
};

inline bool writeDbaseTable(const QString& path, const QList<DbaseField>& fields, const QList<DbaseRecord>& records)
{
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    if (!h)
        return false;
    for (const DbaseField& f : fields)
        DBFAddNativeFieldType(h, f.name, f.type, f.width, f.decimals);
    for (int r = 0; r < records.size(); ++r) {
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = i < records[r].values.size() ? records[r].values[i] : QVariant();
            if (v.isNull()) {
                DBFWriteNULLAttribute(h, r, i);
                continue;
            }
            switch (fields[i].type) {
            case 'N':
                DBFWriteDoubleAttribute(h, r, i, v.toDouble());
                break;
            case 'D':
                DBFWriteDoubleAttribute(h, r, i, v.toDate().toString(QStringLiteral("yyyyMMdd")).toDouble());
                break;
            case 'L':
                DBFWriteLogicalAttribute(h, r, i, v.toBool() ? 'T' : 'F');
                break;
            default: {
                const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1();
                DBFWriteStringAttribute(h, r, i, bytes.constData());
            }
            }
        }
        if (records[r].deleted)
            DBFMarkRecordDeleted(h, r, 1);
    }
    DBFClose(h);
    return true;
}

} // namespace kovira::test
