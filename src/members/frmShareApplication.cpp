#include "members/frmShareApplication.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"


namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

const char* const kVoucherFields[] = {"lblRecNo",     "txtRecNo",     "lblAmount",   "txtAmount",
                                      "lblShareAppl", "txtShareAppl", "lblCashBank", "txtCashBank"};

QtMasterForm::Setup applicationSetup()
{
    auto s = QtMasterForm::Setup::overTable(QStringLiteral("frmShareApplication"), QStringLiteral("Share Application"),
                                            QStringLiteral("ShareApplicationForm"), QStringLiteral("MNO"),
                                            QStringLiteral("txtMno"));
    s.focusColours = true;
    const QtMasterForm::Lookup office{QStringLiteral("MMFirmms"), QStringLiteral("Name"), QStringLiteral("OfficeID")};
    const QtMasterForm::Lookup head{QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")};
    s.lookups.insert(QStringLiteral("txtOid1"), office);
    s.lookups.insert(QStringLiteral("txtOid2"), office);
    s.lookups.insert(QStringLiteral("txtShareAppl"), head);
    s.lookups.insert(QStringLiteral("txtCashBank"), head);
    // The receipt number and the detail do not make the record savable by themselves.
    s.changeStatusFields = {"txtMno",      "txtOid1",     "txtOid2",  "txtName",    "txtAge",      "txtRAddress",
                            "txtRPhone1",  "txtRPhone2",  "txtOAddress", "txtOPhone1", "txtOPhone2", "txtNominee",
                            "txtNAge",     "txtBType",    "txtMIncome", "dtpOp_Dt",  "txtAmount",   "txtShareAppl",
                            "txtCashBank"};
    s.controls = {
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .column = "MNO", .width = 6, .tag = "1",
         .label = "lblMno"},
        {.name = "txtOid1", .kind = FieldKind::Text, .caption = "Office ID", .column = "Oid1", .width = 3, .tag = "1",
         .label = "lblOid1"},
        {.name = "txtOid2", .kind = FieldKind::Text, .column = "Oid2", .width = 3, .tag = "1", .sameRow = true},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "NAME", .width = 50, .tag = "2",
         .label = "lblName"},
        {.name = "txtAge", .kind = FieldKind::Number, .caption = "Age", .column = "Age", .width = 10, .tag = "3",
         .label = "lblAge"},
        {.name = "txtRAddress", .kind = FieldKind::Memo, .caption = "Resi. Address", .column = "RAddress",
         .width = 150, .tag = "2", .label = "lblRAddress"},
        {.name = "txtRPhone1", .kind = FieldKind::Text, .caption = "Resi. Phone", .column = "RPhone1", .width = 25,
         .tag = "2", .label = "lblRPhone"},
        {.name = "txtRPhone2", .kind = FieldKind::Text, .column = "RPhone2", .width = 25, .tag = "2", .sameRow = true},
        {.name = "cboByCast", .kind = FieldKind::Combo, .caption = "By Cast", .column = "ByCast", .label = "lblByCast"},
        {.name = "txtOAddress", .kind = FieldKind::Memo, .caption = "Office Address", .column = "OAddress",
         .width = 150, .tag = "2", .label = "lblOAddress"},
        {.name = "txtOPhone1", .kind = FieldKind::Text, .caption = "Office Phone", .column = "OPhone1", .width = 25,
         .tag = "2", .label = "lblOPhone"},
        {.name = "txtOPhone2", .kind = FieldKind::Text, .column = "OPhone2", .width = 25, .tag = "2", .sameRow = true},
        {.name = "txtNominee", .kind = FieldKind::Text, .caption = "Nominee Name", .column = "Nominee", .width = 50,
         .tag = "2", .label = "lblNominee"},
        {.name = "txtNAge", .kind = FieldKind::Number, .caption = "Age", .column = "NAge", .width = 10, .tag = "1",
         .label = "lblNAge", .sameRow = true},
        {.name = "txtNRelation", .kind = FieldKind::Combo, .caption = "Relation", .column = "NRelation",
         .label = "lblNRelation", .sameRow = true},
        {.name = "txtBType", .kind = FieldKind::Text, .caption = "Busi.Type", .column = "BType", .width = 50,
         .tag = "2", .label = "lblBType"},
        {.name = "txtMIncome", .kind = FieldKind::Number, .caption = "Income", .column = "MIncome", .width = 10,
         .tag = "1", .label = "lblMIncome"},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail"},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Tran.Date", .column = "OP_DT", .tag = "1",
         .label = "lblOp_Dt"},
        {.name = "txtRecNo", .kind = FieldKind::Number, .caption = "Rec No.", .width = 10, .tag = "1",
         .label = "lblRecNo"},
        {.name = "txtAmount", .kind = FieldKind::Amount, .caption = "CR Amount", .width = 10, .tag = "1",
         .label = "lblAmount", .sameRow = true, .noSign = true},
        {.name = "txtShareAppl", .kind = FieldKind::Text, .caption = "Share Appl. A/c", .width = 50, .tag = "2",
         .label = "lblShareAppl"},
        {.name = "txtCashBank", .kind = FieldKind::Text, .caption = "Cash/ Bank", .width = 50, .tag = "2",
         .label = "lblCashBank"},
    };
    return s;
}

} // namespace

frmShareApplication::frmShareApplication(Session& session, QWidget* parent)
    : QtMemberForm(session, applicationSetup(), FillKey::Lookup, parent)
{
    showVoucherFields(false);
    load();
    fillPickLists(false);
}

void frmShareApplication::showVoucherFields(bool shown)
{
    for (const char* name : kVoucherFields)
        form().widget(QString::fromLatin1(name))->setVisible(shown);
}

void frmShareApplication::showRecord(const QSqlRecord& row)
{
    QtMemberForm::showRecord(row);
    const QDate d = storedDate(row.value(QStringLiteral("OP_DT")));
    form().setText(QStringLiteral("dtpOp_Dt"), d.isValid() ? d.toString(kDate) : QString());
    // A stored application posts nothing more.
    showVoucherFields(false);
}

void frmShareApplication::clearFields()
{
    QtMemberForm::clearFields();
    form().setText(QStringLiteral("dtpOp_Dt"), session().workingDay().toString(kDate));
    form().setText(QStringLiteral("txtShareAppl"),
                   session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("ShareAppl")));
    form().setText(QStringLiteral("txtCashBank"),
                   session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Cash")));
    showVoucherFields(addMode());
}

void frmShareApplication::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add"), [&] {
        proposeNumber(NextApplicationNo(session().db()));
        m_proposedRecNo = NextApplicationReceiptNo(session());
        form().setText(QStringLiteral("txtRecNo"), QString::number(m_proposedRecNo));
    });
}

ShareApplicationPayment frmShareApplication::payment()
{
    ShareApplicationPayment p;
    const auto amount = parseTypedAmount(form().text(QStringLiteral("txtAmount")));
    const auto recNo = parseTypedInteger(form().text(QStringLiteral("txtRecNo")));
    if (!amount || !recNo) {
        const bool badAmount = !amount;
        const QString text = badAmount ? QStringLiteral("CR Amount: \"%1\" %2")
                                             .arg(form().text(QStringLiteral("txtAmount")), typedAmountRefusal(form().text(QStringLiteral("txtAmount"))))
                                       : QStringLiteral("Rec No.: \"%1\" is not a whole number.")
                                             .arg(form().text(QStringLiteral("txtRecNo")));
        Notice(session(), windowTitle(), text);
        form().widget(badAmount ? QStringLiteral("txtAmount") : QStringLiteral("txtRecNo"))->setFocus();
        throw Refused(text);
    }
    p.amount = *amount;
    p.recNo = *recNo;
    p.recNoProposed = *recNo == m_proposedRecNo;
    p.shareApplHead = form().text(QStringLiteral("txtShareAppl")).trimmed();
    p.cashHead = form().text(QStringLiteral("txtCashBank")).trimmed();
    return p;
}

void frmShareApplication::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const ShareApplicationPayment p = adding ? payment() : ShareApplicationPayment{};
    CheckShareApplicationSave(session(), row, adding, numberLeftAsProposed(), p);
    if (!adding && storedDate(stored.value(QStringLiteral("CL_DT"))).isValid()) {
        // A closed application keeps what it held.
        ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
        showRecord(stored);
        throw Refused(QStringLiteral("closed application"));
    }
    checkAddressLengths();
}

QSqlRecord frmShareApplication::writeNew(const QSqlRecord& row)
{
    ShareApplicationPayment p = payment();
    const QSqlRecord saved = SaveNewShareApplication(session(), row, numberLeftAsProposed(), p);
    m_postedHead = p.shareApplHead;
    return saved;
}

void frmShareApplication::afterSaved(bool added)
{
    // The first head used becomes the one proposed from then on.
    if (added && !m_postedHead.isEmpty()
        && session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("ShareAppl")).isEmpty())
        session().PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("ShareAppl"), m_postedHead);
    m_postedHead.clear();
}

bool frmShareApplication::beforeButton(const QString& word)
{
    if (word != QLatin1String("Remove"))
        return true;
    const QDate date = storedDate(rows().current().value(QStringLiteral("OP_DT")));
    bool open = true;
    guarded(session(), screenName(), QStringLiteral("Remove"),
            [&] { open = !date.isValid() || CheckDayOpen(session(), date); });
    return open;
}

bool frmShareApplication::numberInUse(const QString& number)
{
    return ApplicationExists(session().db(), number);
}

QWidget* openfrmShareApplication(Session& session, QWidget* parent)
{
    return new frmShareApplication(session, parent);
}

} // namespace kovira
