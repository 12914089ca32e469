// Over the whole schema: every column the schema says holds an account's
// number follows an account number change, whichever table declared it; and
// every column of the database that bears the name of an account number is
// one the schema declares, or one known to hold another kind's number.

#include "books/AccountNoChange.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/Schema.h"
#include "platform/db/StoredDate.h"
#include "support/TestSession.h"

#include <QSet>
#include <QSqlQuery>
#include <QTime>

namespace kovira::test {
namespace {

class AccountNoColumnsCheck : public EngineTest {
protected:
    Database& db() { return ts->db(); }

    struct EngineColumn {
        QString name;
        QString type;   // lower case, as the engine names it
        bool required;  // to be given a value: part of the key, or NOT NULL without a default
    };
    // The columns of a table as the engine holds them.
    QList<EngineColumn> columnsOf(const QString& table)
    {
        QList<EngineColumn> out;
        if (db().engine() == Engine::SQLite) {
            QSqlQuery q = db().query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                                    "pragma_table_info(?)"),
                                     {table});
            while (q.next())
                out << EngineColumn{q.value(0).toString(), q.value(1).toString().toLower(),
                                    (q.value(2).toInt() != 0 && q.value(3).isNull()) || q.value(4).toInt() > 0};
        } else {
            QSqlQuery q = db().query(QStringLiteral("SELECT column_name, data_type, is_nullable, column_default, "
                                                    "is_identity FROM information_schema.columns WHERE "
                                                    "table_schema = current_schema() AND table_name = lower(?)"),
                                     {table});
            while (q.next())
                out << EngineColumn{q.value(0).toString(), q.value(1).toString().toLower(),
                                    q.value(2).toString() == QLatin1String("NO") && q.value(3).isNull()
                                        && q.value(4).toString() != QLatin1String("YES")};
        }
        return out;
    }
    // A value of the column's type that no other row of the test gives.
    QVariant filler(const EngineColumn& c, int n)
    {
        if (c.type.startsWith(QLatin1String("time")))
            return QTime(10, 0);
        if (c.type.contains(QLatin1String("date")) || c.type.contains(QLatin1String("timestamp")))
            return dateParam(QDate(2024, 4, 1).addDays(n));
        if (c.type.contains(QLatin1String("char")) || c.type.contains(QLatin1String("text"))
            || c.type == QLatin1String("user-defined") || c.type.isEmpty())
            return QStringLiteral("X%1").arg(n, 4, 10, QLatin1Char('0'));
        return n;
    }
    // A row of `table` naming `acNo` in `column` (and `kind` in
    // `kindColumn`), its other key and required columns filled.
    void insertNaming(const AccountNoColumn& c, const QString& acNo, const QString& kind, int& n)
    {
        QStringList names{c.column};
        QVariantList values{acNo};
        if (!c.kindColumn.isEmpty()) {
            names << c.kindColumn;
            values << kind;
        }
        for (const EngineColumn& e : columnsOf(c.table)) {
            if (names.contains(e.name, Qt::CaseInsensitive))
                continue;
            if (e.required || e.name.compare(QLatin1String("TranDate"), Qt::CaseInsensitive) == 0) {
                names << e.name;
                values << filler(e, ++n);
            }
        }
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(c.table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
                  values);
    }
};

TEST_P(AccountNoColumnsCheck, EveryColumnHoldingAnAccountNumberFollowsItsChange)
{
    const QList<AccountNoColumn> columns = AccountNoColumns(db());
    ASSERT_FALSE(columns.isEmpty());
    int n = 0;
    for (const QString& kind : RenumberableKinds()) {
        SCOPED_TRACE(kind.toStdString());
        const QString oldNo = QStringLiteral("T%1").arg(kind.left(3));
        const QString newNo = QStringLiteral("N%1").arg(kind.left(3));
        QList<AccountNoColumn> ofKind;
        for (const AccountNoColumn& c : columns)
            if (!c.kindColumn.isEmpty() || c.kind == kind)
                ofKind << c;
        for (const AccountNoColumn& c : ofKind) {
            SCOPED_TRACE((c.table + "." + c.column).toStdString());
            insertNaming(c, oldNo, kind, n);
        }
        rebuildHeadDayTotals(db());
        ChangeAccountNo(ts->session, kind, oldNo, newNo);
        for (const AccountNoColumn& c : ofKind) {
            const QString where = c.kindColumn.isEmpty()
                                      ? QStringLiteral("%1 = ?").arg(c.column)
                                      : QStringLiteral("%1 = ? AND %2 = ?").arg(c.column, c.kindColumn);
            const QVariantList kindValue = c.kindColumn.isEmpty() ? QVariantList{} : QVariantList{kind};
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(c.table) + where,
                                  QVariantList{oldNo} + kindValue)
                          .toInt(),
                      0)
                << (c.table + "." + c.column).toStdString() << " still names " << oldNo.toStdString();
            EXPECT_GE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(c.table) + where,
                                  QVariantList{newNo} + kindValue)
                          .toInt(),
                      1)
                << (c.table + "." + c.column).toStdString() << " does not name " << newNo.toStdString();
        }
    }
}

// A later table whose column bears an account number's name is declared, or
// it fails here: the names the society's tables give an account's number.
TEST_P(AccountNoColumnsCheck, EveryColumnNamedAsAnAccountNumberIsDeclared)
{
    const QStringList names{"AcNo", "Mno", "MemNo", "MemNo1", "MemNo2", "MemNo3", "MemNo4", "Lno", "Lno1", "Lno2",
                            "Lno3", "Lno4", "Lno5", "Sno", "CsNo", "Num", "LoanNo", "Jamin1", "Jamin2", "TrAcNo",
                            "Int_TrAcNo", "FrmAcNo", "SavNo"};
    // Columns of those names that hold no renumbered account's number (a
    // daily deposit's or a fixed deposit's, a holder's, an application's, a
    // bill's account chosen by its head), and the ledger's kept figures of
    // the accounts, which the ledger's own notes keep in step with its rows.
    const QStringList others{"PipdaMas.Num",  "PipgTran.Num",     "BookPostingDifferance.Num", "FDMember.AcNo",
                             "FDMaster.AcNo", "ShareApplicationForm.MNO", "S_P_Mast.TrAcNo", "AccountMonthTotal.AcNo",
                             "AccountYearTotal.AcNo"};
    QSet<QString> declared;
    for (const AccountNoColumn& c : AccountNoColumns(db()))
        declared.insert((c.table + "." + c.column).toLower());
    for (const QString& o : others)
        declared.insert(o.toLower());
    const QString tablesSql = db().engine() == Engine::SQLite
                                  ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                                  : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                   "table_schema = current_schema() AND table_type = 'BASE TABLE'");
    QStringList tables;
    QSqlQuery q = db().query(tablesSql);
    while (q.next())
        tables << q.value(0).toString();
    QStringList undeclared;
    for (const QString& table : tables) {
        const QString tableName = table;
        for (const EngineColumn& c : columnsOf(tableName))
            if (names.contains(c.name, Qt::CaseInsensitive) && !declared.contains((table + "." + c.name).toLower()))
                undeclared << table + "." + c.name;
    }
    EXPECT_EQ(undeclared.join(", ").toStdString(), "");
}

KOVIRA_INSTANTIATE_ENGINES(AccountNoColumnsCheck);

} // namespace
} // namespace kovira::test
