#include "masters/frmBalanceSheetHead.h"

#include "core/ErrorDisplay.h"
#include "forms/Lookup.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "forms/QtFormControls.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "core/TypedInput.h"
#include "masters/LedgerHeads.h"
#include "core/Notice.h"
#include "masters/QtAccountTypeControls.h"
#include "masters/QtNamedMaster.h"
#include "forms/QtScreenHost.h"
#include "masters/frmArrangeBalanceSheet.h"
#include "masters/frmAutoCreateHead.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

namespace {

const QString kName = QStringLiteral("Name");

QtMasterForm::Setup headSetup()
{
    QtMasterForm::Setup s = namedSetup(QStringLiteral("frmBalanceSheetHead"), QStringLiteral("Balance Sheet head"),
                                       QStringLiteral("Acc_Mast"),
                                       QStringLiteral("select * from Acc_Mast Order by Name"));
    s.focusColours = true;
    // A rename is carried into every store that names the head.
    s.keyChangeAllowed = true;
    s.lookups.insert(QStringLiteral("txtName"), {QStringLiteral("Acc_Mast"), kName, kName});
    s.lookups.insert(QStringLiteral("txtAliasName"), {QStringLiteral("Ac_Group"), kName, kName});
    s.controls = {
        {.name = "txtName", .kind = FieldKind::Text, .caption = "A/c Name", .column = "Name", .width = 50,
         .tag = "2", .label = "lblAcName"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
        {.name = "txtAliasName", .kind = FieldKind::Text, .caption = "Alias Name", .column = "AliasName",
         .width = 50, .tag = "2", .label = "lblAliasName"},
        {.name = "Frame1", .kind = FieldKind::Frame, .caption = "A/c Type", .width = 2, .label = "lblAcType"},
    };
    s.controls << accountTypeOptions(QStringLiteral("Frame1"));
    s.controls << QList<ControlSpec>{
        {.name = "txtOp_Cr", .kind = FieldKind::Amount, .caption = "Opening Credit", .column = "Op_Cr",
         .width = 15, .tag = "1", .label = "lblOpeningCredit", .noSign = true},
        {.name = "txtOp_Dr", .kind = FieldKind::Amount, .caption = "Opening Debit", .column = "Op_Dr",
         .width = 15, .tag = "1", .label = "lblOpeningDebit", .noSign = true},
        {.name = "Frame2", .kind = FieldKind::Frame, .width = 1},
        {.name = "txtSumCr", .kind = FieldKind::Display, .caption = "Sum of Opening Credit", .width = 18,
         .label = "lblSumCr", .in = "Frame2", .alignRight = true},
        {.name = "txtSumDr", .kind = FieldKind::Display, .caption = "Sum of Opening Debit", .width = 18,
         .label = "lblSumDr", .in = "Frame2", .alignRight = true},
        {.name = "txtSumDiff", .kind = FieldKind::Display, .caption = "Differance Credit/Debit", .width = 18,
         .label = "lblSumDiff", .in = "Frame2", .alignRight = true},
        {.name = "cmdSetup", .kind = FieldKind::Button, .caption = "Setup"},
        {.name = "cmdAutoCreate", .kind = FieldKind::Button, .caption = "Auto Create"},
    };
    return s;
}

} // namespace

frmBalanceSheetHead::frmBalanceSheetHead(Session& session, QWidget* parent)
    : QtMasterForm(session, headSetup(), parent)
{
    connectAccountTypeOptions(this);
    QPalette red;
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::Text, Qt::red);
    for (const char* n : {"lblSumDiff", "txtSumDiff"})
        form().widget(QString::fromLatin1(n))->setPalette(red);
    QPalette blue;
    blue.setColor(QPalette::WindowText, Qt::blue);
    for (const char* n : {"lblSumCr", "lblSumDr"})
        form().widget(QString::fromLatin1(n))->setPalette(blue);

    connect(form().get<QPushButton>(QStringLiteral("cmdFind")), &QPushButton::clicked, this, [this] { findHead(); });
    connect(form().get<QPushButton>(QStringLiteral("cmdSetup")), &QPushButton::clicked, this, [this] {
        // Shown modally: the numbers are written as they are typed.
        std::unique_ptr<frmArrangeBalanceSheet> arrange(new frmArrangeBalanceSheet(this->session(), this));
        arrange->setWindowFlag(Qt::Window);
        arrange->setAttribute(Qt::WA_DeleteOnClose, false);
        this->session().dlg().showModal(arrange.get());
    });
    connect(form().get<QPushButton>(QStringLiteral("cmdAutoCreate")), &QPushButton::clicked, this,
            [this] {
                openScreen(this, QStringLiteral("frmAutoCreateHead"),
                           [this] { return new frmAutoCreateHead(this->session()); });
            });
    load();
    guarded(session, screenName(), QStringLiteral("Load"), [this] { ShowOpeningTotals(); });
}

frmBalanceSheetHead::~frmBalanceSheetHead() = default;

void frmBalanceSheetHead::setTypeFrameEnabled(bool enabled)
{
    form().widget(QStringLiteral("Frame1"))->setEnabled(enabled);
}

void frmBalanceSheetHead::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    ShowAccountType(this, row.value(QStringLiteral("AType")).toString().trimmed());
}

void frmBalanceSheetHead::clearFields()
{
    QtMasterForm::clearFields();
    ShowAccountType(this, QString());
    // The totals belong to all heads, not to the row.
    ShowOpeningTotals();
}

void frmBalanceSheetHead::afterAdd()
{
    // A new head takes its type from its group; the options open only when
    // the group is left empty.
    setTypeFrameEnabled(false);
}

void frmBalanceSheetHead::afterLockMenu(bool)
{
    setTypeFrameEnabled(false);
}

bool frmBalanceSheetHead::validateField(const QString& name)
{
    if (name == QLatin1String("txtName"))
        return nameCheck();
    if (name == QLatin1String("txtAliasName")) {
        bool fine = false;
        guarded(session(), screenName(), QStringLiteral("AliasName DateVali"), [&] { fine = groupCheck(false); });
        return fine;
    }
    return true;
}

// Typing the name of a stored head while adding or editing brings that head
// up, so that a second head of the same name is never begun.
bool frmBalanceSheetHead::nameCheck()
{
    if (!button(QStringLiteral("cmdUpdate"))->isEnabled())
        return true;
    const QString typed = TrimTrailingBlanks(form().text(QStringLiteral("txtName")));
    const QSqlRecord current = rows().current();
    if (!addMode() && SameName(current.value(kName).toString(), typed))
        return true;
    guarded(session(), screenName(), QStringLiteral("Name"), [&] {
        if (session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ?"), {typed}).toInt() == 0)
            return;
        if (findAndShow(kName, typed))
            setAddMode(false);
    });
    return true;
}

// The group must be one of Ac_Group; the head takes its type. A new head may
// leave the group empty and choose its type itself.
bool frmBalanceSheetHead::groupCheck(bool atSave)
{
    auto* alias = form().get<QLineEdit>(QStringLiteral("txtAliasName"));
    if (fieldsLocked() && !atSave)
        return true;
    const QString group = TrimTrailingBlanks(alias->text());
    if (group.isEmpty() && addMode()) {
        setTypeFrameEnabled(true);
        return true;
    }
    if (session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Group")).toInt() == 0) {
        // With no groups at all there is nothing to choose from: an empty
        // group is all there can be.
        if (group.isEmpty())
            return true;
    } else {
        const QVariant type =
            session().db().scalar(QStringLiteral("SELECT COALESCE(AType, '') FROM Ac_Group WHERE Name = ?"), {group});
        if (!type.isNull()) {
            ShowAccountType(this, type.toString().trimmed());
            return true;
        }
    }
    ShowMessage(session(), 15, MsgOk, QString(), MsgEx2);
    if (atSave)
        alias->setFocus();
    return false;
}

void frmBalanceSheetHead::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString name = row.value(kName).toString();
    if (name.trimmed().isEmpty()) {
        const QString text = QStringLiteral("Type the name of the head.");
        Notice(session(), windowTitle(), text);
        form().widget(QStringLiteral("txtName"))->setFocus();
        throw Refused(text);
    }
    const QString refusal = typedNameRefusal(name, QStringLiteral("head name"));
    if (!refusal.isEmpty()) {
        Notice(session(), windowTitle(), refusal);
        form().widget(QStringLiteral("txtName"))->setFocus();
        throw Refused(refusal);
    }
    // A head with no group takes the type chosen for it: it is never saved
    // with none, whether or not the group box was left before the save.
    if (row.value(QStringLiteral("AType")).toString().trimmed().isEmpty()
        && row.value(QStringLiteral("AliasName")).toString().trimmed().isEmpty()) {
        setTypeFrameEnabled(true);
        const QString text = QStringLiteral("Choose the type of the head under A/c Type, or give it a group.");
        Notice(session(), windowTitle(), text);
        form().widget(QStringLiteral("txtAliasName"))->setFocus();
        throw Refused(text);
    }
    // Changing only the letter case of a name keeps the same head.
    const bool renamed = !adding && !SameName(stored.value(kName).toString(), name);
    if ((adding || renamed)
        && session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ?"), {name}).toInt() > 0) {
        const QString text = QStringLiteral("A head named \"%1\" already exists.").arg(name);
        Notice(session(), windowTitle(), text);
        form().widget(QStringLiteral("txtName"))->setFocus();
        throw Refused(text);
    }
}

void frmBalanceSheetHead::fillRecord(QSqlRecord& row)
{
    // The group decides the type, so it is checked before the type is read.
    if (!groupCheck(true))
        throw Refused(NumberedMessage(session(), 15, MsgOk, QString(), MsgEx2).text);
    QtMasterForm::fillRecord(row);
}

void frmBalanceSheetHead::afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added)
{
    if (added)
        return;
    const QString oldName = stored.value(kName).toString();
    const QString newName = saved.value(kName).toString();
    if (oldName == newName)
        return;
    // A rename: the policy keys, the ledger rows and the other stores, all
    // in the save's transaction.
    renameHeadInPolicy(session().PolicyIni, oldName, newName);
    renameHeadReferences(session().db(), oldName, newName);
}

void frmBalanceSheetHead::afterSaved(bool)
{
    ShowOpeningTotals();
}

void frmBalanceSheetHead::checkRemove(const QSqlRecord& stored)
{
    const QString name = stored.value(kName).toString();
    const QStringList uses = headUses(session(), name);
    if (uses.isEmpty())
        return;
    const QString text =
        QStringLiteral("The head \"%1\" is in use and cannot be removed:\n%2").arg(name, uses.join('\n'));
    Notice(session(), windowTitle(), text);
    throw Refused(text);
}

void frmBalanceSheetHead::ShowOpeningTotals()
{
    const OpeningTotals t = openingTotals(session().db());
    form().setText(QStringLiteral("txtSumCr"), FormatRupeesPaise(t.credit, QStringLiteral(".")));
    form().setText(QStringLiteral("txtSumDr"), FormatRupeesPaise(t.debit, QStringLiteral(".")));
    form().setText(QStringLiteral("txtSumDiff"), FormatRupeesPaise(t.difference(), QStringLiteral(".")));
}

void frmBalanceSheetHead::findHead()
{
    guarded(session(), screenName(), QStringLiteral("Find"), [this] {
        if (rows().isEmpty() || addMode())
            return;
        const QString chosen = ShowLookup(session(), QStringLiteral("Acc_Mast"), kName, QString(), kName);
        if (chosen.isEmpty())
            return;
        if (!findAndShow(kName, chosen))
            return;
        setButtonEnabled(QStringLiteral("cmdUpdate"), false);
        setButtonEnabled(QStringLiteral("cmdCancel"), false);
    });
}

QWidget* openfrmBalanceSheetHead(Session& session, QWidget* parent)
{
    return new frmBalanceSheetHead(session, parent);
}

} // namespace kovira
