#include "fixed_deposits/frmFDTypeMast.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "fixed_deposits/FixedDeposits.h"
#include "platform/db/EngineNames.h"

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Fix Deposit Type Master");

// A figure of the list as the screen shows it; none when the column holds none.
QString figure(const QSqlRecord& row, const QString& column)
{
    const QVariant v = row.value(column);
    return v.isNull() ? QString() : numberText(v.toDouble());
}

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s = namedSetup(QStringLiteral("frmFDTypeMast"), kTitle, QStringLiteral("FDTypeMast"),
                                       QStringLiteral("SELECT Code, Name, ROI FROM FDTypeMast ORDER BY Code, Name"));
    s.keyField = QStringLiteral("txtCode");
    // A type no receipt carries yet may be renamed; the save refuses the others.
    s.keyChangeAllowed = true;
    s.changeStatusFields = {QStringLiteral("txtName")};
    s.controls = {
        {.name = "txtCode", .kind = FieldKind::Rate, .caption = "Code", .column = "Code", .width = 10, .tag = "1",
         .label = "lblCode"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "F D Type", .column = "Name", .width = 50,
         .tag = "2", .label = "lblFD_Type"},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "ROI", .column = "ROI", .width = 10, .tag = "1",
         .label = "lblROI"},
        {.name = "DataGrid1", .kind = FieldKind::Grid, .width = 3, .tag = "1"},
    };
    return s;
}

QList<QtNameListMaster::ListColumn> listColumns()
{
    return {
        {QStringLiteral("Code"), 57, [](const QSqlRecord& r) { return figure(r, QStringLiteral("Code")); }},
        {QStringLiteral("Name"), 253, [](const QSqlRecord& r) { return r.value(QStringLiteral("Name")).toString(); }},
        {QStringLiteral("ROI"), 0, [](const QSqlRecord& r) { return figure(r, QStringLiteral("ROI")); }},
    };
}

} // namespace

frmFDTypeMast::frmFDTypeMast(Session& session, QWidget* parent)
    : QtNameListMaster(session, setup(), listColumns(), parent)
{
    loadList();
}

void frmFDTypeMast::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    for (const char* f : {"Code", "ROI"})
        form().setText(QStringLiteral("txt") + QString::fromLatin1(f), figure(row, QString::fromLatin1(f)));
}

void frmFDTypeMast::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString name = row.value(QStringLiteral("Name")).toString().trimmed();
    if (name.isEmpty())
        refuseWithNotice(session(), kTitle, QStringLiteral("Type the name of the deposit type."));
    const QString old = stored.value(QStringLiteral("Name")).toString().trimmed();
    const bool renamed = !adding && !sameEngineName(old, name);
    if (adding || renamed) {
        if (session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM FDTypeMast WHERE Name = ?"), {name}).toInt() > 0)
            refuseWithNotice(session(), kTitle, QStringLiteral("The deposit type \"%1\" already exists.").arg(name));
    }
    if (renamed) {
        const int receipts = FdReceiptsOfType(session().db(), old);
        if (receipts > 0)
            refuseWithNotice(session(), kTitle,
                             QStringLiteral("The deposit type \"%1\" cannot be renamed: %2 deposit receipt(s) carry "
                                            "it.")
                                 .arg(old)
                                 .arg(receipts));
    }
}

void frmFDTypeMast::checkRemove(const QSqlRecord& stored)
{
    const QString name = stored.value(QStringLiteral("Name")).toString().trimmed();
    const int receipts = FdReceiptsOfType(session().db(), name);
    if (receipts > 0)
        refuseWithNotice(session(), kTitle,
                         QStringLiteral("The deposit type \"%1\" cannot be removed: %2 deposit receipt(s) carry it.")
                             .arg(name)
                             .arg(receipts));
}

QWidget* openfrmFDTypeMast(Session& session, QWidget* parent)
{
    return new frmFDTypeMast(session, parent);
}

} // namespace kovira
