#include "stock/frmItemMast.h"

#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "stock/StockItems.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Item Master");
const QString kName = QStringLiteral("txtIName");

// The number fields and their columns; the last five are kept but not shown.
const char* const kNumbers[][2] = {
    {"txtOp_Stock", "Op_St"}, {"txtSal_Rate", "Sal_Rate"}, {"txtPur_Rate", "Pur_Rate"},
    {"txtMax_Limit", "Max_Limit"}, {"txtMin_Limit", "Min_Limit"}, {"txtCu_Stock", "Cu_St"},
    {"txtTot_Sal", "Tot_Sal"}, {"txtTot_Pur", "Tot_Pur"},
};
const char* const kHidden[][2] = {
    {"txtMax_Limit", "lblMax_Limit"}, {"txtMin_Limit", "lblMin_Limit"}, {"txtCu_Stock", "lblCu_Stock"},
    {"txtTot_Sal", "lblTot_Sal"}, {"txtTot_Pur", "lblTot_Pur"},
};

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s;
    s.screenName = QStringLiteral("frmItemMast");
    s.caption = kTitle;
    s.table = QStringLiteral("ItemMast");
    s.keyColumns = {QStringLiteral("IName")};
    // In the order the items were kept.
    s.query = QStringLiteral("SELECT IName, UOM, Op_St, Cu_St, Max_Limit, Min_Limit, Sal_Rate, Pur_Rate, Tot_Sal, "
                             "Tot_Pur, BarCode FROM ItemMast");
    s.keyField = kName;
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    s.removeQuestion = QStringLiteral("R U Sure to Remove Record ?");
    s.removeTitle = QStringLiteral("Kovira");
    s.lookups.insert(kName, {QStringLiteral("ItemMast"), QStringLiteral("IName"), QStringLiteral("IName")});
    s.controls = {
        {.name = "txtIName", .kind = FieldKind::Text, .caption = "Item Name", .column = "IName", .width = 50,
         .tag = "2", .label = "lblIName"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
        {.name = "txtUOM", .kind = FieldKind::Text, .caption = "U.O.M.", .column = "UOM", .width = 3, .tag = "2",
         .label = "lblUOM"},
        {.name = "txtOp_Stock", .kind = FieldKind::Rate, .caption = "Opening Stock", .column = "Op_St",
         .width = 15, .tag = "1", .label = "lblOp_Stock"},
        {.name = "txtMax_Limit", .kind = FieldKind::Rate, .caption = "Maximum Limit", .column = "Max_Limit",
         .width = 15, .tag = "1", .label = "lblMax_Limit"},
        {.name = "txtMin_Limit", .kind = FieldKind::Rate, .caption = "Minimum Limit", .column = "Min_Limit",
         .width = 15, .tag = "1", .label = "lblMin_Limit"},
        {.name = "txtSal_Rate", .kind = FieldKind::Rate, .caption = "Sales Rate", .column = "Sal_Rate",
         .width = 15, .tag = "1", .label = "lblSal_Rate"},
        {.name = "txtPur_Rate", .kind = FieldKind::Rate, .caption = "Purchase Rate", .column = "Pur_Rate",
         .width = 15, .tag = "1", .label = "lblPur_Rate"},
        {.name = "txtBarCode", .kind = FieldKind::Text, .caption = "Bar Code", .column = "BarCode", .width = 50,
         .tag = "2", .label = "lblBarCode"},
        {.name = "txtCu_Stock", .kind = FieldKind::Rate, .caption = "Current Stock", .column = "Cu_St",
         .width = 15, .tag = "1", .label = "lblCu_Stock"},
        {.name = "txtTot_Sal", .kind = FieldKind::Rate, .caption = "Total Selling", .column = "Tot_Sal",
         .width = 15, .tag = "1", .label = "lblTot_Sal"},
        {.name = "txtTot_Pur", .kind = FieldKind::Rate, .caption = "Total Purchase", .column = "Tot_Pur",
         .width = 15, .tag = "1", .label = "lblTot_Pur"},
    };
    return s;
}

} // namespace

frmItemMast::frmItemMast(Session& session, QWidget* parent) : QtMasterForm(session, setup(), parent)
{
    // The hidden figures are kept as read; the clerk never reaches them.
    for (const auto& h : kHidden)
        for (const char* name : h)
            if (QWidget* w = form().widget(QString::fromLatin1(name))) {
                w->setVisible(false);
                w->setFocusPolicy(Qt::NoFocus);
            }
    for (const auto& n : kNumbers)
        if (auto* e = form().get<QLineEdit>(QString::fromLatin1(n[0])))
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(form().get<QPushButton>(QStringLiteral("cmdFind")), &QPushButton::clicked, this,
            [this] { findWithLookup(QStringLiteral("ItemMast"), QStringLiteral("IName"), QStringLiteral("IName")); });
    load();
}

void frmItemMast::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    for (const auto& n : kNumbers) {
        const QVariant v = row.value(QString::fromLatin1(n[1]));
        form().setText(QString::fromLatin1(n[0]), v.isNull() ? QString() : numberText(v.toDouble()));
    }
}

void frmItemMast::clearFields()
{
    QtMasterForm::clearFields();
    for (const auto& n : kNumbers)
        form().setText(QString::fromLatin1(n[0]), QStringLiteral("0"));
}

bool frmItemMast::validateField(const QString& name)
{
    if (name != kName || form().isLocked(kName))
        return true;
    const QString typed = form().text(kName).trimmed();
    if (typed.isEmpty())
        return !addMode();
    if (!ItemExists(session().db(), typed))
        return true;
    // A name kept already: that item is shown for changes instead.
    ShowMessage(session(), 2, MsgOk, QString(), MsgCrit);
    if (!findAndShow(QStringLiteral("IName"), typed))
        return false;
    setAddMode(false);
    lockControls(false);
    return true;
}

void frmItemMast::checkRow(const QSqlRecord&, const QSqlRecord& row, bool adding)
{
    const QString name = row.value(QStringLiteral("IName")).toString().trimmed();
    if (name.isEmpty()) {
        form().widget(kName)->setFocus();
        refuseWithNotice(session(), kTitle, QStringLiteral("Type the name of the item."));
    }
    if (adding && ItemExists(session().db(), name))
        refuseWithMessage(session(), 2);
}

void frmItemMast::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    // An empty field is kept as an empty text.
    for (const char* column : {"UOM", "BarCode"})
        if (row.value(QString::fromLatin1(column)).isNull())
            row.setValue(QString::fromLatin1(column), QStringLiteral(""));
}

void frmItemMast::checkRemove(const QSqlRecord& stored)
{
    const QString name = stored.value(QStringLiteral("IName")).toString().trimmed();
    const int lines = ItemBillLines(session().db(), name);
    if (lines > 0)
        refuseWithNotice(session(), kTitle,
                         QStringLiteral("The item \"%1\" cannot be removed: %2 bill line(s) name it.")
                             .arg(name)
                             .arg(lines));
}

QWidget* openfrmItemMast(Session& session, QWidget* parent)
{
    return new frmItemMast(session, parent);
}

} // namespace kovira
