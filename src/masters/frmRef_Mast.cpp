#include "masters/frmRef_Mast.h"
#include "forms/QtLanguage.h"

#include "core/Language.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtScreenHost.h"
#include "masters/QtNamedMaster.h"
#include "masters/RecoveryCategories.h"
#include "masters/frmRecoCat.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kName = QStringLiteral("Name");

QtMasterForm::Setup referenceSetup()
{
    QtMasterForm::Setup s = namedSetup(QStringLiteral("frmRef_Mast"), QStringLiteral("Referance Master"),
                                       QStringLiteral("CoRefMas"),
                                       QStringLiteral("select * from CoRefMas order by Name"));
    // A name is corrected in place unless loans hold it.
    s.keyChangeAllowed = true;
    s.changeStatusFields = {QStringLiteral("txtName")};
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    s.lookups.insert(QStringLiteral("txtName"), {QStringLiteral("CoRefMas"), kName, kName});
    s.controls = {
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Ref Name", .column = "Name", .width = 50,
         .tag = "2", .label = "lblRefName"},
        {.name = "txtRAddress", .kind = FieldKind::Memo, .caption = "Resi. Address", .column = "RAddress",
         .width = 50, .tag = "2", .label = "lblRAddress"},
        {.name = "txtRPhone1", .kind = FieldKind::Text, .caption = "Resi. Phone", .column = "RPhone1", .width = 25,
         .tag = "2", .label = "lblRPhone"},
        {.name = "txtRPhone2", .kind = FieldKind::Text, .column = "RPhone2", .width = 25, .tag = "2",
         .sameRow = true},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 1},
        {.name = "cmdSet", .kind = FieldKind::Button, .caption = "Set ID"},
    };
    return s;
}

} // namespace

frmRef_Mast::frmRef_Mast(Session& session, QWidget* parent) : QtMasterForm(session, referenceSetup(), parent)
{
    auto* list = form().get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    list->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    SetColumnHeadings(session, *list, {QStringLiteral("Description")});
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setMinimumHeight(200);
    connect(form().get<QPushButton>(QStringLiteral("cmdSet")), &QPushButton::clicked, this, [this] {
        showSingleScreen(this, QStringLiteral("frmRecoCat"), [this] { return new frmRecoCat(this->session()); });
    });
    load();
    guarded(session, screenName(), QStringLiteral("Loaning"), [this] { FillReferenceList(); });
}

void frmRef_Mast::cmdAdd_Click()
{
    pressButton(QStringLiteral("cmdAdd"));
}

void frmRef_Mast::FillReferenceList()
{
    auto* list = form().get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    QFont font = list->font();
    if (session().Language == QLatin1String("Gujarati"))
        font.setFamily(GujaratiDisplayFont(session(), 0).family());
    font.setPointSize(15);
    list->setFont(font);
    const QStringList names = referenceNames(session().db());
    list->setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i)
        list->setItem(i, 0, new QTableWidgetItem(names[i]));
}

void frmRef_Mast::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    checkNamedRow(*this, NamedList::Reference, stored, row, adding);
}

void frmRef_Mast::checkRemove(const QSqlRecord& stored)
{
    checkNamedRemove(*this, NamedList::Reference, stored);
}

void frmRef_Mast::afterSaved(bool)
{
    FillReferenceList();
}

void frmRef_Mast::afterRemoved()
{
    FillReferenceList();
}

QWidget* openfrmRef_Mast(Session& session, QWidget* parent)
{
    return new frmRef_Mast(session, parent);
}

} // namespace kovira
