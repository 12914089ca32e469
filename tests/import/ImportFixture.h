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
    // Runs an import that must be refused, its message saying `said`.
    void expectRefused(const std::function<void()>& run, const QString& said)
    {
        try {
            run();
            ADD_FAILURE() << "the run went through";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(said)) << e.description().toStdString();
        }
    }

private:
    QTemporaryDir m_former;
};

} // namespace kovira::test
