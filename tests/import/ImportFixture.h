#pragma once
// A folder of former tables for the import tests, on both engines.

#include "support/DbaseFiles.h"
#include "support/TestSession.h"

#include <QTemporaryDir>

namespace kovira::test {

class ImportTest : public EngineTest {
protected:
    Session& session() { return ts->session; }
    Database& db() { return ts->db(); }
    ScriptedDialogs& dialogs() { return ts->dialogs; }
    QString folder() const { return m_former.path(); }
    // Writes NAME.DBF into the folder of former tables.
    void table(const char* name, const QList<DbaseField>& fields, const QList<DbaseRecord>& records,
               DbaseKind kind = DbaseKind::FoxPro2)
    {
        ASSERT_TRUE(writeDbaseTable(m_former.filePath(QString::fromLatin1(name) + QStringLiteral(".DBF")), fields,
                                    records, kind));
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

private:
    QTemporaryDir m_former;
};

} // namespace kovira::test
