#include "interest/frmDividandPayment.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/ReceiptLookups.h"
#include "members/frmPhotoIDMaster.h"
#include "printing/VoucherPrinters.h"

#include <QPushButton>

namespace kovira {

namespace {

QtYearVoucher::Kind dividendScreen()
{
    return {
        .screenName = QStringLiteral("frmDividandPayment"),
        .book = &dividendVouchers(),
        .account = {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")},
        .accountStep = QStringLiteral("Member"),
        .focusColours = true,
        .lead = {{.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .width = 6, .label = "lblMno"},
                 {.name = "txtName", .kind = FieldKind::Text, .width = 50, .sameRow = true},
                 {.name = "txtVouNo", .kind = FieldKind::Number, .caption = "Voucher No", .width = 6,
                  .label = "Label7"},
                 {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
                 {.name = "txtScrollNo", .kind = FieldKind::Number, .caption = "Scroll No", .width = 6,
                  .label = "Label4", .sameRow = true},
                 {.name = "lblYear", .kind = FieldKind::Label, .caption = "Year / Amount"}},
        .payingHeadLabel = QStringLiteral("lblCashBkAc"),
        .narrationKind = FieldKind::Memo,
        .narrationWidth = 150,
        .buttons = {{.name = "Command1", .kind = FieldKind::Button, .caption = "Photo"},
                    {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"}},
        .ownFields = {QStringLiteral("txtScrollNo")},
        .printer = &PrintDividendVoucher,
    };
}

} // namespace

frmDividandPayment::frmDividandPayment(Session& session, QWidget* parent, qint64 vouNo)
    : QtYearVoucher(session, dividendScreen(), parent)
{
    for (int n = 1; n <= kVoucherYears; ++n)
        form().widget(QStringLiteral("lblDivAcHead%1").arg(n))->setVisible(false);
    connect(form().get<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { showPhoto(); });
    loadVouchers(vouNo);
}

void frmDividandPayment::showStored(const StoredYearVoucher& stored)
{
    const std::optional<ScrollLine> line = dividendScrollLine(session().db(), stored.acNo, stored.voucher.date);
    form().setText(QStringLiteral("txtScrollNo"), line && line->scrollNo > 0 ? QString::number(line->scrollNo)
                                                                             : QString());
}

QString frmDividandPayment::defaultPayingHead(bool cheque)
{
    return cheque ? GetDefaultChequeBank(session())
                  : session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("cash"));
}

bool frmDividandPayment::validateField(const QString& name)
{
    if (!QtYearVoucher::validateField(name))
        return false;
    if (name == QLatin1String("dtpTranDate"))
        proposeScrollNo();
    return true;
}

void frmDividandPayment::proposeScrollNo()
{
    guarded(session(), screenName(), QStringLiteral("Scroll"), [&] {
        const std::optional<QDate> date = parseTypedDate(form().text(QStringLiteral("dtpTranDate")));
        if (!date || !date->isValid())
            return;
        m_proposedScrollNo = NextScrollNo(session().db(), QStringLiteral("Payment"), *date);
        form().setText(QStringLiteral("txtScrollNo"), QString::number(m_proposedScrollNo));
    });
}

void frmDividandPayment::afterAdd()
{
    QtYearVoucher::afterAdd();
    proposeScrollNo();
}

qint64 frmDividandPayment::saveVoucher(qint64 storedVouNo)
{
    DividendVoucher v;
    v.mno = account();
    readVoucher(v);
    v.scrollNo = parseTypedInteger(form().text(QStringLiteral("txtScrollNo"))).value_or(0);
    if (storedVouNo > 0)
        return SaveDividendVoucher(session(), v, storedVouNo, 0, 0);
    return SaveDividendVoucher(session(), v, 0, proposedVouNo(), m_proposedScrollNo);
}

void frmDividandPayment::removeVoucher(qint64 vouNo)
{
    RemoveDividendVoucher(session(), vouNo);
}

void frmDividandPayment::showPhoto()
{
    showPhotoIdentity(session(), this, account(), QStringLiteral("MEMB"));
}

QWidget* openfrmDividandPayment(Session& session, QWidget* parent)
{
    return new frmDividandPayment(session, parent);
}

} // namespace kovira
