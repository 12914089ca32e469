#include "books/frmContra.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmContra");

QtMasterForm::Setup contraSetup(qint64 rcptNo)
{
    QtMasterForm::Setup s;
    s.screenName = kScreen;
    s.caption = QStringLiteral("Contra Entry");
    s.table = QStringLiteral("TranMast");
    s.keyColumns = {QStringLiteral("Rno")};
    if (rcptNo != 0) {
        s.query = QStringLiteral("SELECT * FROM TranMast WHERE M_Type = ? AND Rno = ?");
        s.queryParams = {AccountKind::CONT, rcptNo};
    } else {
        s.query = QStringLiteral("SELECT * FROM TranMast WHERE M_Type = ? ORDER BY Rec_No, TranDate, Rno");
        s.queryParams = {AccountKind::CONT};
    }
    s.keyField = QStringLiteral("txtContra");
    const QtMasterForm::Lookup head{QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")};
    s.lookups.insert(QStringLiteral("txtCr_Ac"), head);
    s.lookups.insert(QStringLiteral("txtdr_Ac"), head);
    s.lookups.insert(QStringLiteral("txtNarration"),
                     {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.controls = {
        {.name = "Frame1", .kind = FieldKind::Frame, .width = 1},
        {.name = "txtContra", .kind = FieldKind::Number, .caption = "Contra No.", .column = "Rec_No", .width = 10,
         .tag = "1", .label = "lblContraNo", .in = "Frame1"},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .column = "TranDate", .label = "lblDate",
         .in = "Frame1"},
        {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "Cr. Ac", .column = "Cr_Ac", .width = 50,
         .tag = "2", .label = "lblCr_Ac", .in = "Frame1"},
        {.name = "txtdr_Ac", .kind = FieldKind::Text, .caption = "Dr. A/C", .column = "Dr_Ac", .width = 50,
         .tag = "2", .label = "lblDr_Ac", .in = "Frame1"},
        {.name = "txtAmt", .kind = FieldKind::Amount, .caption = "Amount", .column = "Cr_Amt", .width = 15,
         .tag = "1", .label = "lblAmount", .in = "Frame1", .noSign = true},
        {.name = "txtNarration", .kind = FieldKind::Memo, .caption = "Detail", .column = "Narration", .width = 250,
         .tag = "2", .label = "lblNarration", .in = "Frame1"},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .column = "Chq_No", .width = 10,
         .tag = "1", .label = "lblChq_No", .in = "Frame1"},
        {.name = "txtBankName", .kind = FieldKind::Text, .caption = "On Bank", .column = "BankName", .width = 50,
         .tag = "2", .label = "lblBankName", .in = "Frame1"},
        {.name = "txtBranchNm", .kind = FieldKind::Text, .caption = "On Branch", .column = "BranchNm", .width = 50,
         .tag = "2", .label = "lblBranchNm", .in = "Frame1"},
    };
    return s;
}

} // namespace

frmContra::frmContra(Session& session, QWidget* parent, qint64 RcptNo)
    : QtMasterForm(session, contraSetup(RcptNo), parent)
{
    load();
}

void frmContra::clearFields()
{
    QtMasterForm::clearFields();
    form().setText(QStringLiteral("txtAmt"), QStringLiteral("0"));
    form().setText(QStringLiteral("dtpTranDate"), session().workingDay().toString(QStringLiteral("dd/MM/yyyy")));
}

void frmContra::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add"), [&] {
        m_proposed = NumberSeries::propose(session().db(), contraSeries(session()));
        form().setText(QStringLiteral("txtContra"), QString::number(m_proposed));
    });
}

void frmContra::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    // One row carries the voucher: the amount in Cr_Amt, Dr_Amt 0.
    row.setValue(QStringLiteral("Dr_Amt"), 0.0);
    if (addMode()) {
        row.setValue(QStringLiteral("M_Type"), AccountKind::CONT);
        row.setValue(QStringLiteral("RptMod"), AccountKind::CONT);
    }
    const QVariant user = postingUser(session());
    if (!user.isNull())
        row.setValue(QStringLiteral("AddUser"), user);
}

ContraEntry frmContra::entryOf(const QSqlRecord& row) const
{
    ContraEntry e;
    e.recNo = qint64(row.value(QStringLiteral("Rec_No")).toDouble());
    e.date = storedDate(row.value(QStringLiteral("TranDate")));
    e.crAc = row.value(QStringLiteral("Cr_Ac")).toString();
    e.drAc = row.value(QStringLiteral("Dr_Ac")).toString();
    e.amount = row.value(QStringLiteral("Cr_Amt")).toDouble();
    e.narration = row.value(QStringLiteral("Narration")).toString();
    e.chqNo = row.value(QStringLiteral("Chq_No")).toString();
    e.bankName = row.value(QStringLiteral("BankName")).toString();
    e.branchNm = row.value(QStringLiteral("BranchNm")).toString();
    return e;
}

bool frmContra::numberProposed(const QSqlRecord& row) const
{
    return m_proposed != 0 && qint64(row.value(QStringLiteral("Rec_No")).toDouble()) == m_proposed;
}

void frmContra::checkRow(const QSqlRecord&, const QSqlRecord& row, bool adding)
{
    CheckContra(session(), entryOf(row), adding, adding && numberProposed(row));
}

QSqlRecord frmContra::writeNew(const QSqlRecord& row)
{
    const qint64 rno = InsertContra(session(), entryOf(row), numberProposed(row));
    const QList<QSqlRecord> saved =
        session().db().records(QStringLiteral("SELECT * FROM TranMast WHERE Rno = ?"), {rno});
    if (saved.isEmpty())
        throw KoviraError(QStringLiteral("The contra just written cannot be read back; nothing was saved."));
    return saved.front();
}

bool frmContra::beforeButton(const QString& word)
{
    if (word != QLatin1String("Remove"))
        return true;
    const QDate date = storedDate(rows().current().value(QStringLiteral("TranDate")));
    bool open = false;
    guarded(session(), screenName(), QStringLiteral("Remove"),
            [&] { open = !date.isValid() || CheckDayOpen(session(), date); });
    return open;
}

bool frmContra::validateField(const QString& name)
{
    if (name != QLatin1String("dtpTranDate"))
        return true;
    return entryDateCheck(name, QStringLiteral("Date"));
}

QWidget* openfrmContra(Session& session, QWidget* parent)
{
    return new frmContra(session, parent);
}

} // namespace kovira
