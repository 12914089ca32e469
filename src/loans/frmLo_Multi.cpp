#include "loans/frmLo_Multi.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "ledger/LoanProducts.h"
#include "ledger/NumberSeries.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>

namespace kovira {

namespace {

// The loan types' codes: one series over the whole table.
NumberSeriesDef loanTypeCodes()
{
    NumberSeriesDef def;
    def.name = QStringLiteral("Lo_Multi.Code");
    def.table = QStringLiteral("Lo_Multi");
    def.valueExpr = QStringLiteral("Code");
    return def;
}

} // namespace

namespace {

const QString kScreen = QStringLiteral("frmLo_Multi");
const QString kTitle = QStringLiteral("Multiple Loan Master");

QtMasterForm::Setup productSetup()
{
    auto s = QtMasterForm::Setup::overTable(kScreen, kTitle, QStringLiteral("Lo_Multi"), QStringLiteral("Code"),
                                            QStringLiteral("txtCode"));
    // The code may be corrected while no loan names the product (checkRow).
    s.keyChangeAllowed = true;
    s.auditGuard = true;
    s.afterUpdate = QtMasterForm::AfterUpdate::StayOnRow;
    s.controls = {
        {.name = "Frame1", .kind = FieldKind::Frame, .width = 1},
        {.name = "txtCode", .kind = FieldKind::Number, .caption = "Code", .column = "Code", .width = 3, .tag = "1",
         .label = "lblCode", .in = "Frame1"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Loan Name", .column = "Name", .width = 50,
         .tag = "2", .label = "lblName", .in = "Frame1"},
        {.name = "txtLoanPost", .kind = FieldKind::Text, .caption = "Posting A/c", .column = "LoanPost",
         .width = 50, .tag = "2", .label = "lblLoanPost", .in = "Frame1"},
        {.name = "cboLinkWith", .kind = FieldKind::Combo, .caption = "Loan Type", .column = "LinkWith", .tag = "2",
         .label = "lblLinkWith", .in = "Frame1"},
        {.name = "Frame2", .kind = FieldKind::Frame, .width = 2},
        {.name = "txtROI", .kind = FieldKind::Display, .caption = "ROI", .tag = "1", .label = "lblROI",
         .in = "Frame2"},
        {.name = "txtInte_Posting", .kind = FieldKind::Display, .caption = "Interest Posting", .tag = "1",
         .label = "lblInte_Posting", .in = "Frame2"},
        {.name = "txtInt_Type", .kind = FieldKind::Display, .caption = "Interest Type", .tag = "1",
         .label = "lblInt_Type", .in = "Frame2"},
        {.name = "txtProductDay", .kind = FieldKind::Display, .caption = "Product Day", .tag = "1",
         .label = "lblProductDay", .in = "Frame2"},
        {.name = "txtIntOnInst", .kind = FieldKind::Display, .caption = "Int.on Inst.", .tag = "1",
         .label = "lblIntOnInst", .in = "Frame2"},
        {.name = "txtClosingHawalaType", .kind = FieldKind::Display, .caption = "Cl.Hawala Type", .tag = "1",
         .label = "lblClosingHawalaType", .in = "Frame2"},
        {.name = "txtInstMulti", .kind = FieldKind::Display, .caption = "Installmet Multiplier", .tag = "1",
         .label = "lblInstMulti", .in = "Frame2"},
        {.name = "txtLimitMonth", .kind = FieldKind::Display, .caption = "Limit (Month)", .tag = "1",
         .label = "lblLimitMonth", .in = "Frame2"},
    };
    return s;
}

const QStringList kPolicyFields{
    QStringLiteral("txtROI"),        QStringLiteral("txtInte_Posting"),      QStringLiteral("txtInt_Type"),
    QStringLiteral("txtProductDay"), QStringLiteral("txtIntOnInst"),         QStringLiteral("txtClosingHawalaType"),
    QStringLiteral("txtInstMulti"),  QStringLiteral("txtLimitMonth"),
};

} // namespace

const QStringList& frmLo_Multi::policyKeys()
{
    static const QStringList keys{
        QStringLiteral("ROI"),        QStringLiteral("Inte_Posting"),      QStringLiteral("Int_Type"),
        QStringLiteral("ProductDay"), QStringLiteral("IntOnInst"),         QStringLiteral("ClosingHawalaType"),
        QStringLiteral("InstMulti"),  QStringLiteral("LimitMonth"),
    };
    return keys;
}

frmLo_Multi::frmLo_Multi(Session& session, QWidget* parent) : QtMasterForm(session, productSetup(), parent)
{
    move(0, 0);
    auto* link = form().get<QComboBox>(QStringLiteral("cboLinkWith"));
    link->addItems({QStringLiteral("Fix Deposit"), QStringLiteral("Daily Deposit")});
    link->setEditable(true);
    link->setInsertPolicy(QComboBox::NoInsert);
    link->setCurrentIndex(-1);
    load();
    link->setFont(QFont(QStringLiteral("Arial"), 10));
}

void frmLo_Multi::showPolicy(const QString& code)
{
    const QString section = LoanProductSection(code);
    for (int i = 0; i < kPolicyFields.size(); ++i)
        form().setText(kPolicyFields[i], session().PolicyIni.GetValue(section, policyKeys()[i]));
}

void frmLo_Multi::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    form().setText(QStringLiteral("cboLinkWith"), row.value(QStringLiteral("LinkWith")).toString());
    showPolicy(form().text(QStringLiteral("txtCode")));
}

void frmLo_Multi::clearFields()
{
    QtMasterForm::clearFields();
    form().get<QComboBox>(QStringLiteral("cboLinkWith"))->setEditText(QString());
    for (const QString& f : kPolicyFields)
        form().setText(f, QString());
}

void frmLo_Multi::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    // The link as typed into the list, which may be a text outside its entries.
    row.setValue(QStringLiteral("LinkWith"), form().text(QStringLiteral("cboLinkWith")));
}

// The save checks again what the fields check as they are left, and keeps
// each code and name to one product; a product that loans name keeps both.
void frmLo_Multi::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString name = row.value(QStringLiteral("Name")).toString().trimmed();
    if (name.isEmpty())
        refuseWithNotice(session(), windowTitle(), QStringLiteral("Enter the name of the loan product."));
    if (const QString why = typedNameRefusal(name, QStringLiteral("loan name")); !why.isEmpty())
        refuseWithNotice(session(), windowTitle(), why);
    if (!postingHeadCheck(true))
        throw Refused(QStringLiteral("posting head"));
    if (!IsLoanLinkText(row.value(QStringLiteral("LinkWith")).toString())) {
        form().widget(QStringLiteral("cboLinkWith"))->setFocus();
        refuseWithNotice(session(), windowTitle(),
                         QStringLiteral("The loan type must be \"Fix Deposit\", \"Daily Deposit\", \"Monthly "
                                        "Deposit\" or empty."));
    }
    // A code left as proposed is taken afresh at the save: the next free one
    // is the one to check.
    const bool proposedCode =
        adding && !m_proposed.isEmpty() && row.value(QStringLiteral("Code")).toString().trimmed() == m_proposed;
    const int code = proposedCode ? int(NumberSeries::propose(session().db(), loanTypeCodes()))
                                  : row.value(QStringLiteral("Code")).toInt();
    std::optional<int> storedCode;
    if (!adding) {
        storedCode = stored.value(QStringLiteral("Code")).toInt();
        const QString storedName = stored.value(QStringLiteral("Name")).toString().trimmed();
        const bool renamed = !sameEngineName(storedName, name) || *storedCode != code;
        if (renamed) {
            if (const int loans = LoansOfProduct(session().db(), storedName); loans > 0)
                refuseWithNotice(session(), windowTitle(),
                                 QStringLiteral("%1 loan accounts name the product \"%2\": its code and name stay "
                                                "as they are.")
                                     .arg(loans)
                                     .arg(storedName));
        }
    }
    if (const QString clash = LoanProductClash(session().db(), code, name, storedCode); !clash.isEmpty())
        refuseWithNotice(session(), windowTitle(), clash + QStringLiteral(" Nothing was saved."));
}

// Inside the save's transaction: a product saved at another desk meanwhile
// with the same name is not doubled.
void frmLo_Multi::afterWrite(const QSqlRecord&, const QSqlRecord& saved, bool)
{
    const QString name = saved.value(QStringLiteral("Name")).toString().trimmed();
    if (session().db().scalar(QStringLiteral("SELECT COUNT(*) FROM Lo_Multi WHERE Name = ?"), {name}).toInt() > 1)
        refuseWithNotice(session(), windowTitle(),
                         QStringLiteral("The name \"%1\" belongs to another loan product. Nothing was saved.")
                             .arg(name));
}


// Add proposes the code after the greatest one (1 for the first type).
void frmLo_Multi::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add Command"), [&] {
        m_proposed = QString::number(NumberSeries::propose(session().db(), loanTypeCodes()));
        propose(QStringLiteral("txtCode"), m_proposed);
    });
}

// Inside the save's transaction: the code left as proposed is taken afresh,
// the next free one, so that two desks adding at once never share it.
QSqlRecord frmLo_Multi::writeNew(const QSqlRecord& row)
{
    QSqlRecord r = row;
    if (!m_proposed.isEmpty() && row.value(QStringLiteral("Code")).toString().trimmed() == m_proposed)
        r.setValue(QStringLiteral("Code"), NumberSeries::take(session().db(), loanTypeCodes()));
    return QtMasterForm::writeNew(r);
}

void frmLo_Multi::checkRemove(const QSqlRecord& stored)
{
    const QString name = stored.value(QStringLiteral("Name")).toString().trimmed();
    if (const int loans = LoansOfProduct(session().db(), name); loans > 0)
        refuseWithNotice(session(), windowTitle(),
                         QStringLiteral("The product \"%1\" cannot be removed: %2 loan accounts name it.")
                             .arg(name)
                             .arg(loans));
}

bool frmLo_Multi::validateField(const QString& name)
{
    if (name == QLatin1String("txtLoanPost"))
        return postingHeadCheck(false);
    return true;
}

// The posting head must be an existing head: message 18 when there are no
// heads at all, 19 when the name is none of them.
bool frmLo_Multi::postingHeadCheck(bool atSave)
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtLoanPost"));
    if (!atSave && e->isReadOnly())
        return true;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("Loan Post Validate"), [&] {
        if (!session().db().query(QStringLiteral("SELECT 1 FROM Acc_Mast")).next()) {
            ShowMessage(session(), 18, MsgOk, QString(), MsgCrit);
            return;
        }
        if (!HeadExists(session(), e->text().trimmed())) {
            ShowMessage(session(), 19, MsgOk, QString(), MsgCrit);
            e->setSelection(0, int(e->text().trimmed().size()));
            return;
        }
        fine = true;
    });
    if (!fine && atSave)
        e->setFocus();
    return fine;
}

QString frmLo_Multi::lookup(const QString& field, const QString& text)
{
    if (field == QLatin1String("txtLoanPost"))
        return ShowLookup(session(), QStringLiteral("Acc_Mast"), QStringLiteral("Name"), text, QStringLiteral("Name"));
    return QString();
}

QWidget* openfrmLo_Multi(Session& session, QWidget* parent)
{
    return new frmLo_Multi(session, parent);
}

} // namespace kovira
