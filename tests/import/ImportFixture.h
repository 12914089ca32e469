#pragma once
// A folder of former tables for the import tests, on both engines.

#include "ledger/TranMast.h"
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
    // A ledger row of 100 for the account on 1 May 2010 in each of the
    // kinds, credited to the kind's own head ("SAVE A/C"): the books a
    // converter that replaces its kind finds before it runs.
    void kindRowsBefore(const QString& acNo, const QList<const char*>& kinds, const QString& cashHead)
    {
        for (const char* kind : kinds) {
            TranRow row;
            row.M_Type = row.RptMod = QString::fromLatin1(kind);
            row.AcNo = acNo;
            row.TranDate = QDate(2010, 5, 1);
            row.Cr_Amt = 100;
            row.Cr_Ac = QString::fromLatin1(kind) + QStringLiteral(" A/C");
            row.Dr_Ac = cashHead;
            insertTranRow(db(), row);
        }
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
