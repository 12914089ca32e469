#include "interest/frmInterestPayment.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "interest/InterestPayment.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmInterestPayment");
const QString kCaption = QStringLiteral("Interest Payment");

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s;
    s.screenName = kScreen;
    s.caption = kCaption;
    s.table = QStringLiteral("All_Inte");
    s.keyColumns = {QStringLiteral("Int_VouNo")};
    s.query = QStringLiteral("SELECT DISTINCT Int_VouNo FROM All_Inte WHERE Int_VouNo > 0 ORDER BY Int_VouNo");
    s.keyField = QStringLiteral("txtMno");
    s.lookups = {{QStringLiteral("txtMno"), {QStringLiteral("CsavMast"), QStringLiteral("MName"), QStringLiteral("CsNo")}},
                 {QStringLiteral("txtDr_Ac"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
                 {QStringLiteral("txtNarration"),
                  {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")}}};
    s.changeStatusFields = {QStringLiteral("txtName"), QStringLiteral("txtVouNo"), QStringLiteral("txtChq_No"),
                            QStringLiteral("txtDr_Ac"), QStringLiteral("txtNarration")};
    QList<ControlSpec>& c = s.controls;
    c << ControlSpec{.name = "txtVouNo", .kind = FieldKind::Number, .caption = "Voucher No", .width = 6,
                     .label = "Label7"}
      << ControlSpec{.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate",
                     .sameRow = true}
      << ControlSpec{.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .width = 6, .label = "lblYear"}
      << ControlSpec{.name = "txtName", .kind = FieldKind::Text, .width = 50, .sameRow = true}
      << ControlSpec{.name = "lblAcno", .kind = FieldKind::Label, .caption = "Year / Amount"};
    c << QtYearVoucher::slotControls(30)
      << ControlSpec{.name = "lblTotalAmt", .kind = FieldKind::Display, .caption = "Total", .width = 12,
                     .label = "txtTot", .alignRight = true}
      << ControlSpec{.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10,
                     .label = "lblChq_No"}
      << ControlSpec{.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50,
                     .label = "lblDr_Ac"}
      << ControlSpec{.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 250,
                     .label = "lblNarration"}
      << ControlSpec{.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3};
    return s;
}

// The first head of a kind ("CASH", "BANK") in the chart of accounts.
QString firstHeadOfKind(Database& db, const QString& kind)
{
    return db.scalar(QStringLiteral("SELECT MIN(Name) FROM Acc_Mast WHERE AType = ?"), {kind}).toString().trimmed();
}

} // namespace

frmInterestPayment::frmInterestPayment(Session& session, QWidget* parent, qint64 vouNo)
    : QtMasterForm(session, setup(), parent)
    , m_years(form(), this, [this](int n) { yearChanged(n); })
{
    m_years.SetYearGridHeadings();
    load();
    if (vouNo > 0)
        findAndShow(QStringLiteral("Int_VouNo"), double(vouNo));
}

QComboBox* frmInterestPayment::slot(int n) const
{
    return m_years.slot(n);
}

void frmInterestPayment::FillYearGrid(const QString& acNo)
{
    m_years.FillYearGrid(accountInterestRows(session().db(), acNo));
}

void frmInterestPayment::showRecord(const QSqlRecord& row)
{
    clearFields();
    const qint64 vouNo = qint64(row.value(QStringLiteral("Int_VouNo")).toDouble());
    const std::optional<StoredInterestVoucher> stored = readInterestVoucher(session().db(), vouNo);
    if (!stored)
        return;
    const InterestVoucher& v = stored->voucher;
    m_years.holdAccount(v.acNo);
    form().setText(QStringLiteral("txtMno"), v.acNo);
    form().setText(QStringLiteral("txtName"), GetAccountName(session(), v.acNo, stored->kind));
    m_years.showVoucher(v, stored->amounts, stored->heads);
    FillYearGrid(v.acNo);
}

void frmInterestPayment::clearFields()
{
    for (const char* name : {"txtMno", "txtName"})
        form().setText(QString::fromLatin1(name), QString());
    m_years.clear(session().WorkingDate);
}

void frmInterestPayment::yearChanged(int n)
{
    guarded(session(), kScreen, QStringLiteral("Year"), [&] {
        const QString year = slot(n)->currentText().trimmed();
        const QString acNo = form().text(QStringLiteral("txtMno")).trimmed();
        if (year.isEmpty()) {
            form().setText(QStringLiteral("lblAmt%1").arg(n), QString());
            form().setText(QStringLiteral("lblDivAcHead%1").arg(n), QString());
        } else {
            form().setText(QStringLiteral("lblAmt%1").arg(n),
                           numberText(GetYearInterestAmount(session().db(), acNo, year)));
            form().setText(QStringLiteral("lblDivAcHead%1").arg(n), GetYearInterestHead(session().db(), acNo, year));
        }
        m_years.showTotal();
        changeStatus();
    });
}

bool frmInterestPayment::checkAccount()
{
    QString acNo = form().text(QStringLiteral("txtMno")).trimmed();
    if (acNo.isEmpty())
        return !addMode();
    bool ok = true;
    guarded(session(), kScreen, QStringLiteral("Account"), [&] {
        acNo = PadAccountNo(session(), acNo, 6);
        if (acNo.isEmpty()) {
            ok = false;
            return;
        }
        form().setText(QStringLiteral("txtMno"), acNo);
        m_years.holdAccount(acNo);
        form().setText(QStringLiteral("txtName"), GetAccountName(session(), acNo, AccountKind::CSAV));
        m_years.offerYears(unpaidInterestYears(session().db(), acNo));
        FillYearGrid(acNo);
    });
    return ok;
}

bool frmInterestPayment::validateField(const QString& name)
{
    if (name == QLatin1String("txtMno"))
        return checkAccount();
    if (name == QLatin1String("dtpTranDate"))
        return entryDateCheck(name, QStringLiteral("Tran. Date"));
    if (name.startsWith(QLatin1String("txtYear"))) {
        const int n = name.mid(7).toInt();
        const QString year = slot(n)->currentText().trimmed();
        if (year.isEmpty())
            return true;
        for (int other = 1; other <= kInterestVoucherYears; ++other) {
            if (other != n && slot(other)->currentText().trimmed() == year) {
                Notice(session(), kCaption, QStringLiteral("The year %1 is already chosen.").arg(year));
                return false;
            }
        }
        return true;
    }
    if (name == QLatin1String("txtChq_No")) {
        // A cheque is paid from the bank, anything else from the cash.
        guarded(session(), kScreen, QStringLiteral("Cheque"), [&] {
            const bool cheque = !form().text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
            form().setText(QStringLiteral("txtDr_Ac"),
                           firstHeadOfKind(session().db(), cheque ? AccountKind::BANK : AccountKind::CASH));
        });
        return true;
    }
    if (name == QLatin1String("txtDr_Ac")) {
        if (fieldsLocked())
            return true;
        return HeadExists(session(), form().text(QStringLiteral("txtDr_Ac")).trimmed());
    }
    return true;
}

void frmInterestPayment::afterAdd()
{
    m_proposedVouNo = NumberSeries::propose(session().db(), interestVoucherSeries());
    form().setText(QStringLiteral("txtVouNo"), QString::number(m_proposedVouNo));
}

InterestVoucher frmInterestPayment::voucherOnScreen() const
{
    InterestVoucher v;
    v.acNo = form().text(QStringLiteral("txtMno")).trimmed();
    m_years.readVoucher(v);
    return v;
}

void frmInterestPayment::fillRecord(QSqlRecord& row)
{
    // A new voucher's number is taken at save.
    if (addMode())
        row.setValue(QStringLiteral("Int_VouNo"), QVariant());
}

void frmInterestPayment::checkRow(const QSqlRecord&, const QSqlRecord&, bool adding)
{
    // A paid voucher is never posted a second time: it is removed and
    // entered anew.
    if (!adding)
        refuseWithNotice(session(), kCaption,
                         QStringLiteral("Voucher %1 is already paid; to change it, remove it and enter it again.")
                             .arg(form().text(QStringLiteral("txtVouNo")).trimmed()));
    if (voucherOnScreen().vouNo < 0)
        refuseWithNotice(session(), kCaption,
                         QStringLiteral("The voucher number \"%1\" is not a number.")
                             .arg(form().text(QStringLiteral("txtVouNo"))));
}

QSqlRecord frmInterestPayment::writeNew(const QSqlRecord& row)
{
    const qint64 vouNo = PostInterestVoucher(session(), voucherOnScreen(), m_proposedVouNo);
    QSqlRecord saved = row;
    saved.setValue(QStringLiteral("Int_VouNo"), double(vouNo));
    return saved;
}

void frmInterestPayment::writeChanged(const QSqlRecord&, const QSqlRecord&)
{
    // checkRow refuses first; nothing of a stored voucher is written again.
}

void frmInterestPayment::removeRow(const QSqlRecord& stored)
{
    RemoveInterestVoucher(session(), qint64(stored.value(QStringLiteral("Int_VouNo")).toDouble()));
}

QWidget* openfrmInterestPayment(Session& session, QWidget* parent)
{
    return new frmInterestPayment(session, parent);
}

} // namespace kovira
