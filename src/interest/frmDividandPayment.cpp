#include "interest/frmDividandPayment.h"

#include "books/ScrollRegister.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "interest/DividendPayment.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/Validations.h"
#include "members/frmPhotoIDMaster.h"
#include "platform/Errors.h"
#include "printing/VoucherPrinters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDividandPayment");

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s;
    s.screenName = kScreen;
    s.caption = QStringLiteral("Dividand Payment");
    s.table = QStringLiteral("Dividand");
    s.keyColumns = {QStringLiteral("VouNo")};
    s.query = QStringLiteral("SELECT DISTINCT VouNo FROM Dividand WHERE VouNo > 0 ORDER BY VouNo");
    s.keyField = QStringLiteral("txtMno");
    s.focusColours = true;
    s.lookups = {{QStringLiteral("txtMno"), {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")}},
                 {QStringLiteral("txtDr_Ac"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
                 {QStringLiteral("txtNarration"),
                  {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")}}};
    s.changeStatusFields = {QStringLiteral("txtName"), QStringLiteral("txtVouNo"), QStringLiteral("txtChq_No"),
                            QStringLiteral("txtDr_Ac"), QStringLiteral("txtNarration")};
    QList<ControlSpec>& c = s.controls;
    c << ControlSpec{.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .width = 6, .label = "lblMno"}
      << ControlSpec{.name = "txtName", .kind = FieldKind::Text, .width = 50, .sameRow = true}
      << ControlSpec{.name = "txtVouNo", .kind = FieldKind::Number, .caption = "Voucher No", .width = 6,
                     .label = "Label7"}
      << ControlSpec{.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"}
      << ControlSpec{.name = "txtScrollNo", .kind = FieldKind::Number, .caption = "Scroll No", .width = 6,
                     .label = "Label4", .sameRow = true}
      << ControlSpec{.name = "lblYear", .kind = FieldKind::Label, .caption = "Year / Amount"};
    c << QtYearVoucher::slotControls(1)
      << ControlSpec{.name = "lblTotalAmt", .kind = FieldKind::Display, .caption = "Total", .width = 12,
                     .label = "txtTot", .alignRight = true}
      << ControlSpec{.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10,
                     .label = "lblChq_No"}
      << ControlSpec{.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50,
                     .label = "lblCashBkAc"}
      << ControlSpec{.name = "txtNarration", .kind = FieldKind::Memo, .caption = "Narration", .width = 150,
                     .label = "lblNarration"}
      << ControlSpec{.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3}
      << ControlSpec{.name = "Command1", .kind = FieldKind::Button, .caption = "Photo"}
      << ControlSpec{.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"};
    return s;
}

} // namespace

frmDividandPayment::frmDividandPayment(Session& session, QWidget* parent, qint64 vouNo)
    : QtMasterForm(session, setup(), parent)
    , m_years(form(), this, [this](int n) { yearChanged(n); })
{
    for (int n = 1; n <= kDividendVoucherYears; ++n)
        form().widget(QStringLiteral("lblDivAcHead%1").arg(n))->setVisible(false);
    connect(form().get<QPushButton>(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] {
        guarded(this->session(), kScreen, QStringLiteral("Print"), [&] {
            const qint64 no = parseTypedInteger(form().text(QStringLiteral("txtVouNo"))).value_or(0);
            PrintDividendVoucher(this->session(), double(no));
        });
    });
    connect(form().get<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { showPhoto(); });
    m_years.SetYearGridHeadings();
    load();
    if (vouNo > 0)
        findAndShow(QStringLiteral("VouNo"), double(vouNo));
}

QComboBox* frmDividandPayment::slot(int n) const
{
    return m_years.slot(n);
}

void frmDividandPayment::FillYearGrid(const QString& mno)
{
    m_years.FillYearGrid(memberDividendYears(session().db(), mno));
}

void frmDividandPayment::showRecord(const QSqlRecord& row)
{
    clearFields();
    const qint64 vouNo = qint64(row.value(QStringLiteral("VouNo")).toDouble());
    const std::optional<StoredDividendVoucher> stored = readDividendVoucher(session().db(), vouNo);
    if (!stored)
        return;
    const DividendVoucher& v = stored->voucher;
    m_years.holdAccount(v.mno);
    form().setText(QStringLiteral("txtMno"), v.mno);
    form().setText(QStringLiteral("txtName"), GetAccountName(session(), v.mno, QStringLiteral("MEMB")));
    form().setText(QStringLiteral("txtScrollNo"), v.scrollNo > 0 ? QString::number(v.scrollNo) : QString());
    m_years.showVoucher(v, stored->amounts, stored->heads);
    FillYearGrid(v.mno);
}

void frmDividandPayment::clearFields()
{
    for (const char* name : {"txtMno", "txtName", "txtScrollNo"})
        form().setText(QString::fromLatin1(name), QString());
    m_years.clear(session().WorkingDate);
}

void frmDividandPayment::yearChanged(int n)
{
    guarded(session(), kScreen, QStringLiteral("Year"), [&] {
        const QString year = slot(n)->currentText().trimmed();
        const QString mno = form().text(QStringLiteral("txtMno")).trimmed();
        if (year.isEmpty()) {
            form().setText(QStringLiteral("lblAmt%1").arg(n), QString());
        } else {
            form().setText(QStringLiteral("lblAmt%1").arg(n), numberText(GetYearDividend(session().db(), mno, year)));
            form().setText(QStringLiteral("lblDivAcHead%1").arg(n), GetYearDividendHead(session().db(), mno, year));
        }
        m_years.showTotal();
        changeStatus();
    });
}

bool frmDividandPayment::checkMember()
{
    QString mno = form().text(QStringLiteral("txtMno")).trimmed();
    if (mno.isEmpty())
        return !addMode();
    bool ok = true;
    guarded(session(), kScreen, QStringLiteral("Member"), [&] {
        mno = PadAccountNo(session(), mno, 6);
        if (mno.isEmpty()) {
            ok = false;
            return;
        }
        form().setText(QStringLiteral("txtMno"), mno);
        m_years.holdAccount(mno);
        form().setText(QStringLiteral("txtName"), GetAccountName(session(), mno, QStringLiteral("MEMB")));
        m_years.offerYears(unsettledDividendYears(session().db(), mno));
        FillYearGrid(mno);
    });
    return ok;
}

bool frmDividandPayment::validateField(const QString& name)
{
    if (name == QLatin1String("txtMno"))
        return checkMember();
    if (name == QLatin1String("dtpTranDate")) {
        if (!entryDateCheck(name, QStringLiteral("Tran. Date")))
            return false;
        proposeScrollNo();
        return true;
    }
    if (name == QLatin1String("txtChq_No")) {
        guarded(session(), kScreen, QStringLiteral("Cheque"), [&] {
            const bool cheque = !form().text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
            form().setText(QStringLiteral("txtDr_Ac"), cheque ? GetDefaultChequeBank(session())
                                                              : session().PolicyIni.GetValue(QStringLiteral("GENERAL"),
                                                                                             QStringLiteral("cash")));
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

void frmDividandPayment::proposeScrollNo()
{
    guarded(session(), kScreen, QStringLiteral("Scroll"), [&] {
        const std::optional<QDate> date = parseTypedDate(form().text(QStringLiteral("dtpTranDate")));
        if (!date || !date->isValid())
            return;
        m_proposedScrollNo = NextScrollNo(session().db(), QStringLiteral("Payment"), *date);
        form().setText(QStringLiteral("txtScrollNo"), QString::number(m_proposedScrollNo));
    });
}

void frmDividandPayment::afterAdd()
{
    m_proposedVouNo = NumberSeries::propose(session().db(), dividendVoucherSeries());
    form().setText(QStringLiteral("txtVouNo"), QString::number(m_proposedVouNo));
    proposeScrollNo();
}

DividendVoucher frmDividandPayment::voucherOnScreen() const
{
    DividendVoucher v;
    v.mno = form().text(QStringLiteral("txtMno")).trimmed();
    m_years.readVoucher(v);
    v.scrollNo = parseTypedInteger(form().text(QStringLiteral("txtScrollNo"))).value_or(0);
    return v;
}

void frmDividandPayment::fillRecord(QSqlRecord& row)
{
    // The key of a stored voucher stays; a new one's number is taken at save.
    if (addMode())
        row.setValue(QStringLiteral("VouNo"), QVariant());
}

void frmDividandPayment::checkRow(const QSqlRecord&, const QSqlRecord&, bool adding)
{
    const DividendVoucher v = voucherOnScreen();
    if (v.vouNo < 0)
        refuseWithNotice(session(), QStringLiteral("Dividand Payment"),
                         QStringLiteral("The voucher number \"%1\" is not a number.")
                             .arg(form().text(QStringLiteral("txtVouNo"))));
    if (!adding && v.vouNo != qint64(rows().current().value(QStringLiteral("VouNo")).toDouble()))
        refuseWithNotice(session(), QStringLiteral("Dividand Payment"),
                         QStringLiteral("The number of a stored voucher cannot be changed."));
}

QSqlRecord frmDividandPayment::writeNew(const QSqlRecord& row)
{
    m_savedVouNo = SaveDividendVoucher(session(), voucherOnScreen(), 0, m_proposedVouNo, m_proposedScrollNo);
    QSqlRecord saved = row;
    saved.setValue(QStringLiteral("VouNo"), double(m_savedVouNo));
    return saved;
}

void frmDividandPayment::writeChanged(const QSqlRecord& stored, const QSqlRecord&)
{
    const qint64 vouNo = qint64(stored.value(QStringLiteral("VouNo")).toDouble());
    m_savedVouNo = SaveDividendVoucher(session(), voucherOnScreen(), vouNo, 0, 0);
}

void frmDividandPayment::removeRow(const QSqlRecord& stored)
{
    RemoveDividendVoucher(session(), qint64(stored.value(QStringLiteral("VouNo")).toDouble()));
}

void frmDividandPayment::afterSaved(bool)
{
    // Every stored voucher is printed.
    guarded(session(), kScreen, QStringLiteral("Update"),
            [&] { PrintDividendVoucher(session(), double(m_savedVouNo)); });
}

void frmDividandPayment::showPhoto()
{
    showPhotoIdentity(session(), this, form().text(QStringLiteral("txtMno")).trimmed(), QStringLiteral("MEMB"));
}

QWidget* openfrmDividandPayment(Session& session, QWidget* parent)
{
    return new frmDividandPayment(session, parent);
}

} // namespace kovira
